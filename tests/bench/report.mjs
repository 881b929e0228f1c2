// Prints the figures of scripts/bench.sh as one table.
import fs from 'node:fs';

const [nativePath, browserPath] = process.argv.slice(2);
const native = JSON.parse(fs.readFileSync(nativePath, 'utf8')).benchmarks;
const lines = fs.readFileSync(browserPath, 'utf8').trim().split('\n').map((l) => JSON.parse(l));
const ms = (x) => (x === undefined ? '–' : x.toFixed(2));
const us = (x) => (x === undefined ? '–' : (x * 1000).toFixed(1));
// The best of the repetitions (or the only run), in milliseconds.
const nativeMs = (name) => {
  const runs = native.filter((x) => x.run_name === name && x.run_type === 'iteration');
  if (!runs.length) return undefined;
  const scale = { ns: 1e-6, us: 1e-3, ms: 1 }[runs[0].time_unit];
  return Math.min(...runs.map((b) => b.real_time)) * scale;
};

console.log('\nOne slider input event with every render (criteria step shown), 200 events per size:\n');
console.log('| model | native C++ (best mean) | wasm in Chromium (best mean) | wasm / native | input event to patched DOM: median | p95 | with layout: median | p95 | patch bytes |');
console.log('|---|---|---|---|---|---|---|---|---|');
for (const r of lines.filter((l) => l.size)) {
  const [nc, na] = r.size.split('x');
  const n = nativeMs(`BM_sliderEvent/${nc}/${na}`);
  console.log(`| ${nc}×${na} | ${us(n)} µs | ${us(r.wasm.mean)} µs | ${n ? (r.wasm.mean / n).toFixed(2) : '–'} | ${ms(r.dom.median)} ms | ${ms(r.dom.p95)} ms | ${ms(r.laidOut.median)} ms | ${ms(r.laidOut.p95)} ms | ${r.patchBytes} |`);
}
console.log('\nLoading a file (bytes to refreshed page):\n');
console.log('| model | native load + refresh | in Chromium, change event to refreshed lists |');
console.log('|---|---|---|');
for (const r of lines.filter((l) => l.size)) {
  const [nc, na] = r.size.split('x');
  const n = nativeMs(`BM_loadAndRefresh/${nc}/${na}`);
  console.log(`| ${nc}×${na} | ${ms(n)} ms | ${ms(r.loadMs)} ms |`);
}
const page = lines.find((l) => l.pageBytes);
if (page) console.log(`\nPage size: ${page.pageBytes} bytes (${(page.pageBytes / 1024).toFixed(0)} KiB)`);
console.log('\nBest mean: of ten repetitions natively; of the rounds of 200 events run in three seconds (five at least) in the browser.');
console.log('Timer resolution in the browser is 0.1 ms; the module\'s mean is over whole rounds. Native figures are wall time per event.');
