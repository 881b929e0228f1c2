// The desktop program's figures (run by desktop_bench.sh inside a private X
// session): start-up against a bare WebKitGTK window showing the same page,
// and slider events one per frame in the program's own window, scripted
// through the tests' flavour of the program (the probe). JSON lines.
// Usage: node desktop_bench.mjs <probe> <bare web view> <page>
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import readline from 'node:readline';
import { makeModel } from './model_gen.mjs';
import { descendantsCpuMs } from './cpu.mjs';

const [probePath, barePath, pagePath] = process.argv.slice(2);
const sizes = (process.env.AHP_DESKTOP_SIZES || '4x3,15x20,30x30,50x50').split(',').map((s) => s.split('x').map(Number));
const EVENTS = 200;
// One line of script for the probe: the timing function without comments.
const timing = fs.readFileSync(new URL('./frame_timing.js', import.meta.url), 'utf8')
  .replace(/\/\/.*$/gm, '').replace(/\s*\n\s*/g, ' ');

// A program that prints "painted <µs of the realtime clock>" at its first
// frame; resolves with the child, its output lines and the milliseconds to it.
function start(program, args = []) {
  return new Promise((resolve, reject) => {
    const t0 = Date.now() * 1000;
    const child = spawn(program, args, { stdio: ['pipe', 'pipe', 'ignore'] });
    const lines = readline.createInterface({ input: child.stdout });
    const answers = [];
    let waiting = null;
    lines.on('line', (line) => {
      if (line.startsWith('painted ')) resolve({ child, t0: t0 / 1000, ms: (Number(line.slice(8)) - t0) / 1000, ask });
      else if (/^[=!] /.test(line)) waiting ? (waiting(line), waiting = null) : answers.push(line);
    });
    child.on('error', reject);
    // One line of script in, its answer out.
    function ask(script) {
      return new Promise((ok, fail) => {
        waiting = (line) => (line[0] === '=' ? ok(JSON.parse(line.slice(2))) : fail(new Error(line)));
        child.stdin.write(script.replace(/\n/g, ' ') + '\n');
      });
    }
  });
}
const stop = async ({ child }) => {
  child.kill();
  await new Promise((r) => child.once('exit', r));
};
const sorted = (xs) => [...xs].sort((a, b) => a - b);

// Where the program's start-up goes, from the page's marks (page/web/adapter.js)
// and its navigation timing, in ms since the program was started: the page's
// navigation starts, its document is parsed and loaded, the module is
// decompressed, compiled, started (its first render) and that render painted.
const wait = (ms) => new Promise((r) => setTimeout(r, ms));
async function startupParts(app) {
  const read = `(() => { const n = performance.getEntriesByType("navigation")[0] || {}; const m = {};
    for (const e of performance.getEntriesByType("mark")) m[e.name] = e.startTime;
    return { origin: performance.timeOrigin, parsed: n.domContentLoadedEventEnd, loaded: n.loadEventEnd, ...m }; })()`;
  let t;
  for (let i = 0; i < 200 && !(t = await app.ask(read))['ahp-painted']; i++) await wait(20);
  const since = t.origin - app.t0;
  const at = (x) => (x === undefined ? undefined : since + x);
  return { navigation: since, parsed: at(t.parsed), loaded: at(t.loaded), decompressed: at(t['ahp-decompressed']),
    compiled: at(t['ahp-compiled']), started: at(t['ahp-started']), startedPainted: at(t['ahp-painted']), firstFrame: app.ms };
}

// Start-up: alternated, five runs each after one of each to warm the caches.
{
  await stop(await start(barePath, [pagePath]));
  await stop(await start(probePath));
  const bare = [];
  const app = [];
  const parts = [];
  for (let i = 0; i < 5; i++) {
    const b = await start(barePath, [pagePath]);
    bare.push(b.ms);
    await stop(b);
    const a = await start(probePath);
    app.push(a.ms);
    parts.push(await startupParts(a));
    await stop(a);
  }
  const [sb, sa] = [sorted(bare), sorted(app)];
  const medianParts = Object.fromEntries(Object.keys(parts[0]).map((k) => [k, sorted(parts.map((p) => p[k]))[2]]));
  console.log(JSON.stringify({ startup: { bare: sb, app: sa, ratioFastest: sa[0] / sb[0], ratioMedian: sa[2] / sb[2], parts: medianParts } }));
}

for (const [nc, na] of sizes) {
  const app = await start(probePath);
  const json = JSON.stringify(makeModel(nc, na));
  const t0 = Date.now();
  await app.ask(`(() => { const dt = new DataTransfer(); dt.items.add(new File([${JSON.stringify(json)}], "model.json",
    { type: "application/json" })); const input = document.getElementById("loadFile"); input.files = dt.files;
    input.dispatchEvent(new Event("change", { bubbles: true })); return 1; })()`);
  while ((await app.ask('document.querySelectorAll("#critList input").length')) !== nc) await wait(20);
  const loadMs = Date.now() - t0;
  await app.ask('document.querySelector("nav button:nth-child(2)").click(), 1');
  await app.ask(`${timing}; window.ahpFrameTiming = ahpFrameTiming; 1`);
  const timed = async (what) => {
    const cpu0 = descendantsCpuMs(process.pid);
    const r = await app.ask(`await ahpFrameTiming(${EVENTS}, "${what}")`);
    r.cpuMs = (descendantsCpuMs(process.pid) - cpu0) / (2 * EVENTS);
    return r;
  };
  const frame = await timed('slider');
  const floor = await timed('text');
  console.log(JSON.stringify({ size: `${nc}x${na}`, loadMs, frame, floor }));
  await stop(app);
}
