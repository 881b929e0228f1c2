// A long scripted session in the program's own window (run by soak.sh inside
// a private X session): a 15×20 model, then, over and over, slider events one
// per frame, undo and redo, and a tour of every step. Every few seconds the
// memory of the web process (and of the program itself) goes to a CSV; at the
// end, the figure at the warm-up's end and the last one (medians of a
// minute), the growth between them and the highest after the warm-up.
// Usage: node soak.mjs <probe> <csv out>
// AHP_SOAK_SECONDS (3600), AHP_SOAK_WARMUP (300), AHP_SOAK_EVERY (5),
// AHP_SOAK_PARTS (slider,undo,tour: which parts of the stream run),
// AHP_SOAK_BURST (slider events per frame, 1), AHP_SOAK_STEPS (the steps
// the tour shows, counted from 0; all of them).
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import readline from 'node:readline';
import { makeModel } from './model_gen.mjs';

const [probePath, csvPath] = process.argv.slice(2);
const seconds = Number(process.env.AHP_SOAK_SECONDS || 3600);
const warmup = Number(process.env.AHP_SOAK_WARMUP || 300);
const every = Number(process.env.AHP_SOAK_EVERY || 5);
const parts = (process.env.AHP_SOAK_PARTS || 'slider,undo,tour').split(',');
const burst = Number(process.env.AHP_SOAK_BURST || 1);
const tourSteps = process.env.AHP_SOAK_STEPS ? process.env.AHP_SOAK_STEPS.split(',').map(Number) : null;
const wait = (ms) => new Promise((r) => setTimeout(r, ms));

const child = spawn(probePath, [], { stdio: ['pipe', 'pipe', 'ignore'] });
const lines = readline.createInterface({ input: child.stdout });
let painted;
const shown = new Promise((r) => { painted = r; });
let waiting = null;
lines.on('line', (line) => {
  if (line.startsWith('painted ')) painted();
  else if (/^[=!] /.test(line) && waiting) { waiting(line); waiting = null; }
});
function ask(script) {
  return new Promise((ok, fail) => {
    waiting = (line) => (line[0] === '=' ? ok(JSON.parse(line.slice(2))) : fail(new Error(line)));
    child.stdin.write(script.replace(/\n/g, ' ') + '\n');
  });
}

// Kilobytes from /proc: the proportional set (a process's own pages plus its
// share of shared ones) and the resident set.
function memory(pid) {
  try {
    const pss = /^Pss:\s+(\d+)/m.exec(fs.readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8'));
    const rss = /^VmRSS:\s+(\d+)/m.exec(fs.readFileSync(`/proc/${pid}/status`, 'utf8'));
    return { pss: pss ? Number(pss[1]) : NaN, rss: rss ? Number(rss[1]) : NaN };
  } catch {
    return { pss: NaN, rss: NaN };
  }
}
// The program's descendant whose command starts with prefix (the web
// process may sit below a sandbox's launcher).
function descendant(pid, prefix) {
  const kids = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
      const comm = stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')'));
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!kids.has(ppid)) kids.set(ppid, []);
      kids.get(ppid).push({ pid: Number(name), comm });
    } catch { /* gone meanwhile */ }
  }
  const stack = [...(kids.get(pid) || [])];
  while (stack.length) {
    const p = stack.pop();
    if (p.comm.startsWith(prefix)) return p.pid;
    stack.push(...(kids.get(p.pid) || []));
  }
  return 0;
}

// The stream, run inside the page until told to stop; its counts stay on
// window.ahpSoak for the samples.
const stream = `(() => {
  const parts = ${JSON.stringify(parts)};
  const soak = window.ahpSoak = { slider: 0, undo: 0, redo: 0, steps: 0, rounds: 0, stop: false };
  const frame = () => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
  const pause = (ms) => new Promise((r) => setTimeout(r, ms));
  const nav = () => [...document.querySelectorAll('#nav button')];
  const show = async (k) => { nav()[k].click(); soak.steps++; await frame(); };
  (async () => {
    while (!soak.stop) {
      if (parts.includes('slider')) {
        await show(1);
        for (let k = 0; k < 300 * ${burst} && !soak.stop; k++) {
          const slider = document.querySelector('#critCmp input[type=range]');
          slider.value = String((k % 17) - 8);
          slider.dispatchEvent(new Event('input', { bubbles: true }));
          soak.slider++;
          if (k % ${burst} === ${burst - 1}) await frame();
        }
      }
      if (parts.includes('undo')) {
        for (let k = 0; k < 20 && !document.getElementById('undo').disabled; k++) {
          document.getElementById('undo').click(); soak.undo++; await frame();
        }
        for (let k = 0; k < 20 && !document.getElementById('redo').disabled; k++) {
          document.getElementById('redo').click(); soak.redo++; await frame();
        }
      }
      if (parts.includes('tour')) {
        const steps = ${JSON.stringify(tourSteps)} || nav().map((_, k) => k);
        for (const k of steps) { if (soak.stop) break; await show(k); await pause(150); }
      }
      soak.rounds++;
      await pause(0);
    }
  })();
  return 1;
})()`;

await shown;
const json = JSON.stringify(makeModel(15, 20));
await ask(`(() => { const dt = new DataTransfer(); dt.items.add(new File([${JSON.stringify(json)}], "model.json",
  { type: "application/json" })); const input = document.getElementById("loadFile"); input.files = dt.files;
  input.dispatchEvent(new Event("change", { bubbles: true })); return 1; })()`);
while ((await ask('document.querySelectorAll("#critList input").length')) !== 15) await wait(50);

const web = descendant(child.pid, 'WebKitWebProces');
const net = descendant(child.pid, 'WebKitNetworkPr');
const csv = fs.createWriteStream(csvPath);
csv.write('seconds,web_pss_mb,web_rss_mb,ui_pss_mb,network_pss_mb,load1,slider,undo,redo,steps,rounds\n');
const mb = (kb) => (kb / 1024).toFixed(1);
const rows = [];
await ask(stream);
const t0 = Date.now();
for (;;) {
  const t = (Date.now() - t0) / 1000;
  const w = memory(web);
  const counts = await ask('window.ahpSoak');
  const row = { t, web: w.pss / 1024, rss: w.rss / 1024 };
  rows.push(row);
  csv.write([t.toFixed(0), mb(w.pss), mb(w.rss), mb(memory(child.pid).pss), mb(memory(net).pss),
    os.loadavg()[0].toFixed(2), counts.slider, counts.undo, counts.redo, counts.steps, counts.rounds].join(',') + '\n');
  if (t >= seconds) break;
  await wait(every * 1000);
}
const end = await ask('(window.ahpSoak.stop = true, window.ahpSoak)');
csv.end();
child.kill();

// The web process's memory swings by tens of megabytes with its collections:
// each figure is the median of the samples of a minute (the one ending at
// the warm-up's end, and the last).
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const minute = (end) => median(rows.filter((r) => r.t > end - 60 && r.t <= end).map((r) => r.web));
const last = rows[rows.length - 1];
const atWarmup = minute(Math.min(warmup, last.t));
const atEnd = minute(last.t);
const high = Math.max(...rows.filter((r) => r.t >= warmup).map((r) => r.web));
const whole = (x) => Math.round(x);
console.log(JSON.stringify({
  soak: {
    seconds: whole(last.t), parts, burst, events: end,
    webPssMb: {
      start: whole(rows[0].web), atWarmup: whole(atWarmup), end: whole(atEnd),
      growth: whole(atEnd - atWarmup), maxAfterWarmup: whole(high),
    },
  },
}));
