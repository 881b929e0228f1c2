// CPU time (user + system) of a process and all its descendants, from /proc:
// a busy machine stretches wall time, not the CPU a piece of work needs.
import fs from 'node:fs';

const TICK_MS = 10;  // USER_HZ is 100 on Linux

function processes() {
  const all = [];
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      all.push({ pid: Number(name), ppid: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]) });
    } catch { /* gone meanwhile */ }
  }
  return all;
}

// Milliseconds of CPU used so far by pid's descendants (not pid itself).
export function descendantsCpuMs(pid) {
  const all = processes();
  const children = new Map();
  for (const p of all) {
    if (!children.has(p.ppid)) children.set(p.ppid, []);
    children.get(p.ppid).push(p);
  }
  let ticks = 0;
  const stack = [...(children.get(pid) || [])];
  while (stack.length) {
    const p = stack.pop();
    ticks += p.ticks;
    stack.push(...(children.get(p.pid) || []));
  }
  return ticks * TICK_MS;
}
