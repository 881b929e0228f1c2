// The page in headless Chromium, per model size (JSON lines on stdout):
// - load: the file input's change event until the lists show the model, and
//   the page's JSON.parse of the same text;
// - frame: slider events one per frame as a drag sends them (frame_timing.js):
//   handler, layout, the next frame and their sum "busy" (median, p95), the
//   page's main-thread task time per event (DevTools metrics) and the CPU time
//   of all Chromium processes per event; floor: the same for a frame that
//   changes one visible text node, the least any visible update costs;
// - module against native, in alternating rounds: a second instance of the
//   page's module driven with the same events as BM_sliderEvent, then the
//   native benchmark (a process of its own), five times each, wall and CPU
//   time per event. Alternating keeps the machine's changing load from
//   falling on one side only;
// - tick: the recovery copy after a judgement (the module writes the model,
//   the patch is read, the copy goes to localStorage), median of ten;
// - missing pairs at 15×20: the slider event in the default way and with the
//   missing pairs estimated, side by side.
// Usage: AHP_PAGE=... node browser_bench.mjs <native benchmarks binary>
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launch, openPage } from '../browser/lib.mjs';
import { makeModel, makeTree, withMissing } from './model_gen.mjs';
import { descendantsCpuMs } from './cpu.mjs';

const nativeBench = process.argv[2];
const sizes = (process.env.AHP_BENCH_SIZES || '4x3,7x7,15x20,30x30,50x50,100x100')
  .split(',').map((s) => s.split('x').map(Number));
const EVENTS = 200;
const ROUNDS = 5;
const timing = fs.readFileSync(new URL('./frame_timing.js', import.meta.url), 'utf8');
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// One native round: wall and CPU microseconds per event.
function nativeRound(nc, na) {
  const out = execFileSync(nativeBench, [`--benchmark_filter=^BM_sliderEvent/${nc}/${na}$`,
    '--benchmark_min_time=0.3', '--benchmark_format=json'], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
  const b = JSON.parse(out).benchmarks[0];
  const scale = { ns: 1e-3, us: 1, ms: 1e3 }[b.time_unit];
  return { wall: b.real_time * scale, cpu: b.cpu_time * scale };
}

// The module alone in the page: set up once, then rounds of events.
const moduleSetup = async (json) => {
  const packed = Uint8Array.from(atob(document.getElementById('module').textContent.trim()), (c) => c.charCodeAt(0));
  const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream('deflate'));
  const mod = await WebAssembly.compile(await new Response(stream).arrayBuffer());
  const imports = {};
  for (const imp of WebAssembly.Module.imports(mod)) (imports[imp.module] ||= {})[imp.name] = () => 52;
  const w = new WebAssembly.Instance(mod, imports).exports;
  if (w._initialize) w._initialize();
  const enc = new TextEncoder();
  let lastPtr = 0;
  const send = (name, index, number, body) => {
    const head = enc.encode(name);
    const ptr = w.wb_input(head.length + body.length);
    const buf = new Uint8Array(w.memory.buffer, ptr, head.length + body.length);
    buf.set(head, 0);
    buf.set(body, head.length);
    lastPtr = w.wb_event(head.length, index, number);
    return w.wb_output_length();
  };
  send('start', 0, 0, new Uint8Array());
  send('read:loadFile', 0, 0, enc.encode(json));  // a file of no name: the bytes alone
  send('click:go', 1, 0, new Uint8Array());
  window.ahpModuleRound = (events) => {
    let bytesOut = 0;
    const t0 = performance.now();
    for (let k = 0; k < events; k++) bytesOut = send('input:critCmp', 0, (k % 17) - 8, new Uint8Array());
    return { ms: (performance.now() - t0) / events, bytesOut };
  };
  // The store patches of the last event: records of a code, flags, n, id and
  // text (page/patch.hpp).
  const stores = (len) => {
    const b = new Uint8Array(w.memory.buffer, lastPtr, len);
    const view = new DataView(b.buffer, b.byteOffset, b.byteLength);
    const dec = new TextDecoder();
    const out = [];
    for (let at = 0; at < b.length;) {
      const code = dec.decode(b.subarray(at + 1, at + 1 + b[at]));
      at += 1 + b[at];
      const idLength = view.getUint32(at + 5, true);
      const textLength = view.getUint32(at + 9, true);
      at += 13;
      const id = dec.decode(b.subarray(at, at + idLength));
      const text = dec.decode(b.subarray(at + idLength, at + idLength + textLength));
      at += idLength + textLength;
      if (code === 'store') out.push([id, text]);
    }
    return out;
  };
  window.ahpTicks = () => {
    // The page's own copy goes first: two copies of a 50×50 model exceed the
    // storage's quota of about 5.2 million characters.
    localStorage.clear();
    const ms = [];
    for (let k = 0; k < 10; k++) {
      send('input:critCmp', 0, (k % 17) - 8, new Uint8Array());
      send('change:critCmp', 0, 0, new Uint8Array());  // a drag's copy waits for its end
      const t0 = performance.now();
      // A copy beyond the quota is not kept (the page drops it): no figure.
      try {
        for (const [key, text] of stores(send('tick', 0, 1e12 + 1000 * k, new Uint8Array())))
          localStorage.setItem(key, text);
      } catch (e) {
        localStorage.clear();
        return null;
      }
      ms.push(performance.now() - t0);
    }
    localStorage.clear();
    return ms.sort((a, b) => a - b)[5];
  };
  // Warm up for a second: the engine's optimising tier compiles the hot code.
  for (const t0 = performance.now(); performance.now() - t0 < 1000;) window.ahpModuleRound(50);
};

// Loading, timed in the page: from the file input's change event until the
// lists show the model; beside it, the page's own JSON.parse of the same
// text (read from the same file beforehand), the yardstick of the load.
async function timeLoad(page, file, n) {
  await page.evaluate((n) => {
    window.ahpLoaded = new Promise((resolve) => {
      let t0 = 0;
      window.addEventListener('change', (e) => { if (e.target.id === 'loadFile') t0 = performance.now(); }, true);
      const list = document.getElementById('critList');
      new MutationObserver(() => { if (list.querySelectorAll('input').length === n) resolve(performance.now() - t0); })
        .observe(list, { childList: true, subtree: true });
    });
    const other = document.createElement('input');
    other.type = 'file';
    other.id = 'benchFile';
    other.addEventListener('change', (e) => e.stopPropagation());  // not the page's
    document.body.appendChild(other);
  }, n);
  await page.setInputFiles('#benchFile', file);
  const parseMs = await page.evaluate(async () => {
    const text = await document.getElementById('benchFile').files[0].text();
    const times = [];
    for (let k = 0; k < 3; k++) {
      const t0 = performance.now();
      JSON.parse(text);
      times.push(performance.now() - t0);
    }
    return times.sort((a, b) => a - b)[1];
  });
  await page.setInputFiles('#loadFile', file);
  const loadMs = await page.evaluate(() => window.ahpLoaded);
  return { loadMs, parseMs };
}

// Native: loading the 100×100 file (BM_loadModel), milliseconds.
function nativeLoad() {
  const out = execFileSync(nativeBench, ['--benchmark_filter=^BM_loadModel/100x100$',
    '--benchmark_repetitions=5', '--benchmark_report_aggregates_only=true', '--benchmark_format=json'],
  { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
  const median = JSON.parse(out).benchmarks.find((b) => b.aggregate_name === 'median');
  const scale = { ns: 1e-6, us: 1e-3, ms: 1 }[median.time_unit];
  return { wallMs: median.real_time * scale, cpuMs: median.cpu_time * scale };
}

const browser = await launch();
{
  const page = await openPage(browser);  // the browser settles before anything is timed
  await page.waitForTimeout(2000);
  await page.context().close();
}
for (const [nc, na] of sizes) {
  const page = await openPage(browser);
  const json = JSON.stringify(makeModel(nc, na), null, 2);
  // From a file on disk: a buffer would be carried into the page by the
  // driver's own script, which takes longer than the load at 100×100.
  const file = path.join(os.tmpdir(), `ahp-bench-${process.pid}.json`);
  fs.writeFileSync(file, json);
  const { loadMs, parseMs } = await timeLoad(page, file, nc);
  fs.rmSync(file);
  await page.click('nav button:nth-child(2)');
  await page.waitForSelector('#critCmp input[type=range]');

  await page.addScriptTag({ content: timing });
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const taskSeconds = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const timed = async (what) => {
    const task0 = await taskSeconds();
    const cpu0 = descendantsCpuMs(process.pid);
    const r = await page.evaluate(([n, w]) => ahpFrameTiming(n, w), [EVENTS, what]);
    r.cpuMs = (descendantsCpuMs(process.pid) - cpu0) / (2 * EVENTS);
    r.taskMs = ((await taskSeconds()) - task0) * 1000 / (2 * EVENTS);
    return r;
  };
  const frame = await timed('slider');
  const floor = await timed('text');

  await page.evaluate(moduleSetup, json);
  const rounds = [];
  for (let r = 0; r < ROUNDS; r++) {
    const cpuBefore = descendantsCpuMs(process.pid);
    const events = nc * na > 1000 ? 400 : 2000;
    const m = await page.evaluate((n) => window.ahpModuleRound(n), events);
    const moduleCpu = (descendantsCpuMs(process.pid) - cpuBefore) * 1000 / events;
    const native = nativeRound(nc, na);
    rounds.push({ module: m.ms * 1000, moduleCpu, native: native.wall, nativeCpu: native.cpu, bytesOut: m.bytesOut });
  }
  const tickMs = await page.evaluate(() => window.ahpTicks());
  const pick = (key) => median(rounds.map((x) => x[key]));
  const ratio = median(rounds.map((x) => x.module / x.native));
  console.log(JSON.stringify({
    size: `${nc}x${na}`, loadMs, parseMs, frame, floor, load: os.loadavg()[0].toFixed(2),
    paired: { moduleUs: pick('module'), moduleCpuUs: pick('moduleCpu'), nativeUs: pick('native'),
      nativeCpuUs: pick('nativeCpu'), ratio, patchBytes: rounds[0].bytesOut },
    tickMs,
    errors: page.errors.map(String),
  }));
  await page.context().close();
}
// A tree of three levels with 60 leaves and 15 alternatives: the same events
// on the goal's comparison, whose every change moves all 60 leaves' weights.
{
  const page = await openPage(browser);
  const file = path.join(os.tmpdir(), `ahp-bench-${process.pid}.json`);
  fs.writeFileSync(file, JSON.stringify(makeTree([3, 4, 5], 15), null, 2));
  await page.setInputFiles('#loadFile', file);
  await page.waitForFunction(() => document.querySelectorAll('#critList input[data-act=renCrit]').length === 75);
  fs.rmSync(file);
  await page.click('nav button:nth-child(2)');
  await page.waitForSelector('#critCmp input[type=range]');
  await page.addScriptTag({ content: timing });
  const frame = await page.evaluate(([n, w]) => ahpFrameTiming(n, w), [EVENTS, 'slider']);
  console.log(JSON.stringify({ tree: '3 nivoa, 60 listova × 15', frame, errors: page.errors.map(String) }));
  await page.context().close();
}
// Missing pairs at 15×20: a third of the criteria's pairs left out, read as
// equal (the default) and estimated, alternated three times: the frames as
// above, the module alone per event, and the native event
// (BM_sliderEventMissing). Both ways compute the same guide (its trials take
// the missing pairs as estimated); the estimate adds the estimate of the
// criteria's weights and the trials of the next pair.
{
  const base = makeModel(15, 20);
  const runs = { equal: [], estimate: [] };
  for (let round = 0; round < 3; round++)
    for (const way of ['equal', 'estimate']) {
      const page = await openPage(browser);
      const json = JSON.stringify(withMissing(base, way === 'estimate'), null, 2);
      const file = path.join(os.tmpdir(), `ahp-bench-${process.pid}.json`);
      fs.writeFileSync(file, json);
      await page.setInputFiles('#loadFile', file);
      await page.waitForFunction(() => document.querySelectorAll('#critList input[data-act=renCrit]').length === 15);
      fs.rmSync(file);
      await page.click('nav button:nth-child(2)');
      await page.waitForSelector('#critCmp input[type=range]');
      await page.addScriptTag({ content: timing });
      const frame = await page.evaluate(([n, w]) => ahpFrameTiming(n, w), [EVENTS, 'slider']);
      await page.evaluate(moduleSetup, json);
      const module = await page.evaluate((n) => window.ahpModuleRound(n), 1000);
      const out = execFileSync(nativeBench, [`--benchmark_filter=^BM_sliderEventMissing/15/20/${way === 'estimate' ? 1 : 0}/1$`,
        '--benchmark_min_time=0.3', '--benchmark_format=json'], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
      const b = JSON.parse(out).benchmarks[0];
      const nativeUs = b.real_time * { ns: 1e-3, us: 1, ms: 1e3 }[b.time_unit];
      runs[way].push({ frame, moduleUs: module.ms * 1000, nativeUs, errors: page.errors.map(String) });
      await page.context().close();
    }
  const mid = (way, f) => median(runs[way].map(f));
  const figures = (way) => ({
    handler: mid(way, (r) => r.frame.handler.median), busy: mid(way, (r) => r.frame.busy.median),
    busyP95: mid(way, (r) => r.frame.busy.p95), moduleUs: mid(way, (r) => r.moduleUs), nativeUs: mid(way, (r) => r.nativeUs),
  });
  console.log(JSON.stringify({ missing: { equal: figures('equal'), estimate: figures('estimate') },
    errors: [...runs.equal, ...runs.estimate].flatMap((r) => r.errors) }));
}
// The module the page carries (compressed, as base64) is built beside it.
const modulePath = path.join(path.dirname(process.env.AHP_PAGE), '..', 'wasm', 'ahp.wasm');
console.log(JSON.stringify({ pageBytes: fs.statSync(process.env.AHP_PAGE).size,
  moduleBytes: fs.existsSync(modulePath) ? fs.statSync(modulePath).size : undefined }));
console.log(JSON.stringify({ nativeLoad: nativeLoad() }));
await browser.close();
