// Prints the figures of scripts/bench.sh as tables (markdown).
// Usage: node report.mjs <browser.jsonl> [desktop.jsonl]
import fs from 'node:fs';

const [browserPath, desktopPath] = process.argv.slice(2);
const read = (p) => (p && fs.existsSync(p) ? fs.readFileSync(p, 'utf8').trim().split('\n').filter((l) => l.startsWith('{')).map((l) => JSON.parse(l)) : []);
const browser = read(browserPath);
const desktop = read(desktopPath);
const ms = (x) => (x === undefined ? '–' : x.toFixed(1));
const us = (x) => (x === undefined ? '–' : x < 10 ? x.toFixed(2) : x.toFixed(1));
const size = (r) => r.size.replace('x', '×');

const frameTable = (title, rows) => {
  if (!rows.length) return;
  console.log(`\n${title}\n`);
  console.log('| model | handler | layout | next frame | busy median | busy p95 | main-thread task / event | CPU / event | floor: busy median, CPU / event |');
  console.log('|---|---|---|---|---|---|---|---|---|');
  for (const r of rows) {
    const f = r.frame;
    const floor = r.floor ? `${ms(r.floor.busy.median)} ms, ${ms(r.floor.cpuMs)} ms` : '–';
    console.log(`| ${size(r)} | ${ms(f.handler.median)} ms | ${ms(f.layout.median)} ms | ${ms(f.frame.median)} ms | ${ms(f.busy.median)} ms | ${ms(f.busy.p95)} ms | ${ms(f.taskMs)} ms | ${ms(f.cpuMs)} ms | ${floor} |`);
  }
};

// The desktop session's services may print lines of their own: JSON lines only.
const sizes = browser.filter((l) => l.size);
frameTable('Chromium: one slider event per frame on the criteria step (medians unless marked; 200 events after 200 to warm up):', sizes);
const large = sizes.find((r) => r.size === '100x100');
if (large) {
  const p95 = large.frame.busy.p95;
  console.log(`\nChromium, 100×100: busy p95 ${ms(p95)} ms (goal: at most 16,7 ms on a quiet machine${p95 <= 16.7 ? ', met' : ', NOT met'}; the load when measured: ${large.load ?? '–'})`);
}
frameTable('Desktop window (WebKitGTK under Xvfb): the same events in the program itself:', desktop.filter((l) => l.size));

const tree = browser.find((l) => l.tree);
if (tree) {
  const f = tree.frame;
  console.log(`\nChromium, a tree of three levels (3 criteria, 12 below them, 60 leaves) and 15 alternatives, a slider of the goal's comparison (goal: busy p95 at most 16,7 ms): handler ${ms(f.handler.median)} ms, layout ${ms(f.layout.median)} ms, next frame ${ms(f.frame.median)} ms, busy median ${ms(f.busy.median)} ms, busy p95 ${ms(f.busy.p95)} ms`);
  if (tree.errors.length) console.log(`\nErrors in the tree: ${tree.errors.join('; ')}`);
}

const missing = browser.find((l) => l.missing);
if (missing) {
  const { equal: e, estimate: x } = missing.missing;
  console.log('\nChromium, 15×20 with a third of the criteria\'s pairs not judged: the slider event read as equal (the default) and estimated, alternated three times (medians; goal: the estimate within 20 % of the default):\n');
  console.log('| way | handler | busy median | busy p95 | module µs / event | native µs / event |');
  console.log('|---|---|---|---|---|---|');
  for (const [name, f] of [['jednaka', e], ['procenjuju se', x]])
    console.log(`| ${name} | ${ms(f.handler)} ms | ${ms(f.busy)} ms | ${ms(f.busyP95)} ms | ${us(f.moduleUs)} | ${us(f.nativeUs)} |`);
  const pct = (a, b) => `${a >= b ? '+' : ''}${(100 * (a / b - 1)).toFixed(0)} %`;
  console.log(`| estimated against the default | ${pct(x.handler, e.handler)} | ${pct(x.busy, e.busy)} | ${pct(x.busyP95, e.busyP95)} | ${pct(x.moduleUs, e.moduleUs)} | ${pct(x.nativeUs, e.nativeUs)} |`);
  if (missing.errors.length) console.log(`\nErrors with missing pairs: ${missing.errors.join('; ')}`);
}

console.log('\nThe module against native C++, alternating rounds (median of five each; µs per event):\n');
console.log('| model | native wall | native CPU | module wall | module CPU | module / native (wall) | patch bytes |');
console.log('|---|---|---|---|---|---|---|');
for (const r of sizes) {
  const p = r.paired;
  console.log(`| ${size(r)} | ${us(p.nativeUs)} | ${us(p.nativeCpuUs)} | ${us(p.moduleUs)} | ${us(p.moduleCpuUs)} | ${p.ratio.toFixed(2)} | ${p.patchBytes} |`);
}

console.log('\nLoading a model file in Chromium, change event to the lists shown, against the page\'s JSON.parse of the same text (goal at 100×100: at most 4×):\n');
console.log('| model | load | JSON.parse | load / JSON.parse |');
console.log('|---|---|---|---|');
for (const r of sizes) console.log(`| ${size(r)} | ${ms(r.loadMs)} ms | ${ms(r.parseMs)} ms | ${(r.loadMs / r.parseMs).toFixed(1)} |`);
const native = browser.find((l) => l.nativeLoad);
if (native) console.log(`\nLoading the 100×100 file natively (BM_loadModel, median of five): ${ms(native.nativeLoad.wallMs)} ms wall, ${ms(native.nativeLoad.cpuMs)} ms CPU (goal: under 150 ms)`);
const page = browser.find((l) => l.pageBytes);
const kib = (n) => `${(n / 1024).toFixed(0)} KiB`;
if (page) {
  console.log(`\nPage size: ${page.pageBytes} bytes (${kib(page.pageBytes)}; goal: at most 600 KiB${page.pageBytes <= 600 * 1024 ? ', met' : ', NOT met'})` +
    (page.moduleBytes ? `; the WebAssembly module it carries compressed: ${page.moduleBytes} bytes (${kib(page.moduleBytes)})` : ''));
}
for (const r of [...sizes, ...desktop]) if (r.errors && r.errors.length) console.log(`\nErrors at ${r.size}: ${r.errors.join('; ')}`);
const startup = desktop.find((l) => l.startup);
if (startup) {
  const s = startup.startup;
  const med = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
  console.log(`\nStart-up to the first frame, alternated five times each: the program ${s.app.map((x) => x.toFixed(0)).join(', ')} ms; ` +
    `a bare WebKitGTK window with the same page ${s.bare.map((x) => x.toFixed(0)).join(', ')} ms; ` +
    `median ratio ${s.ratioMedian.toFixed(2)} (goal: at most 1,05${s.ratioMedian <= 1.05 ? ', met' : ', NOT met'}), fastest ${s.ratioFastest.toFixed(2)} (median ${med(s.app).toFixed(0)} against ${med(s.bare).toFixed(0)} ms)`);
  const p = s.parts;
  if (p) {
    const t = (x) => (x === undefined ? '–' : `${x.toFixed(0)} ms`);
    console.log('\nWhere the program\'s start-up goes (medians of the five runs, ms since the program was started):\n');
    console.log('| page navigation starts | document parsed | loaded | first frame | module decompressed | compiled | started (first render) | that render painted |');
    console.log('|---|---|---|---|---|---|---|---|');
    console.log(`| ${t(p.navigation)} | ${t(p.parsed)} | ${t(p.loaded)} | ${t(p.firstFrame)} | ${t(p.decompressed)} | ${t(p.compiled)} | ${t(p.started)} | ${t(p.startedPainted)} |`);
  }
}
