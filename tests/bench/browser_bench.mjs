// Browser timing of the page in headless Chromium: for models of several sizes,
// the time of one slider input event from dispatch to patched DOM (200 events,
// median and p95), the module alone in the same browser (wasm), the time of
// loading a file (bytes to refreshed page) and of the recovery tick (model
// written, patches read, copy stored). Prints JSON lines.
import { launch, openPage, PAGE } from '../browser/lib.mjs';
import { makeModel } from './model_gen.mjs';
import fs from 'node:fs';

const sizes = (process.env.AHP_BENCH_SIZES || '4x3,7x7,15x20,30x30,50x50').split(',').map((s) => s.split('x').map(Number));
const EVENTS = 200;

const browser = await launch();
// The browser finishes starting (its other processes, the font caches) while
// it shows its first page: let it settle before anything is timed.
{
  const page = await openPage(browser);
  await page.waitForTimeout(2000);
  await page.context().close();
}
for (const [nc, na] of sizes) {
  const page = await openPage(browser);
  const json = JSON.stringify(makeModel(nc, na), null, 2);
  const result = await page.evaluate(async ({ json, EVENTS }) => {
    const stats = (xs) => {
      const s = [...xs].sort((a, b) => a - b);
      return { median: s[Math.floor(s.length / 2)], p95: s[Math.floor(s.length * 0.95)] };
    };
    // Loading: the file input's change event through to the refreshed page.
    const input = document.getElementById('loadFile');
    const file = new File([json], 'model.json', { type: 'application/json' });
    const dt = new DataTransfer();
    dt.items.add(file);
    input.files = dt.files;
    const loaded = new Promise((resolve) => {
      const obs = new MutationObserver(() => { obs.disconnect(); resolve(performance.now()); });
      obs.observe(document.getElementById('critList'), { childList: true });
    });
    const t0 = performance.now();
    input.dispatchEvent(new Event('change', { bubbles: true }));
    const loadMs = (await loaded) - t0;

    // Slider events on the criteria step, the step shown.
    document.querySelector('nav button:nth-child(2)').click();
    const slider = document.querySelector('#critCmp input[type=range]');
    // "patched": the handler has replaced every region; "laid out": also the
    // style and layout of the shown step, forced at once.
    // A first stream warms up the engine's optimising tier, as a few drags do.
    for (let k = 0; k < EVENTS; k++) {
      slider.value = String((k % 17) - 8);
      slider.dispatchEvent(new Event('input', { bubbles: true }));
    }
    const dom = [];
    const laidOut = [];
    for (let k = 0; k < EVENTS; k++) {
      slider.value = String((k % 17) - 8);
      const a = performance.now();
      slider.dispatchEvent(new Event('input', { bubbles: true }));
      const b = performance.now();
      void document.body.offsetHeight;
      laidOut.push(performance.now() - a);
      dom.push(b - a);
    }

    // The module alone, a second instance in the same page, same event stream.
    const bytes = Uint8Array.from(atob(document.getElementById('module').textContent.trim()), (c) => c.charCodeAt(0));
    const mod = new WebAssembly.Module(bytes);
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
    send('load', 0, 0, enc.encode(json));
    send('click:go', 1, 0, new Uint8Array());
    // Per event and, since the browser's clock ticks in 0.1 ms, also the
    // mean over the whole stream (what the native benchmark reports).
    // Warm up for a second of events at least: the engine compiles the hot
    // functions again with its optimising tier in the background, and the
    // stream should run on that code, as a drag of a few seconds does.
    for (let k = 0, t0 = performance.now(); k < EVENTS || performance.now() - t0 < 1000; k++)
      send('input:critCmp', 0, (k % 17) - 8, new Uint8Array());
    await new Promise((resolve) => setTimeout(resolve, 100));
    // The stream is run for three seconds (five times at least): the machine's
    // other work comes in bursts, and the best mean is the least disturbed.
    const wasm = [];
    let outBytes = 0;
    let wasmMean = Infinity;
    for (let round = 0, t0 = performance.now(); round < 5 || performance.now() - t0 < 3000; round++) {
      const start = performance.now();
      for (let k = 0; k < EVENTS; k++) {
        const a = performance.now();
        outBytes = send('input:critCmp', 0, (k % 17) - 8, new Uint8Array());
        if (round === 0) wasm.push(performance.now() - a);
      }
      wasmMean = Math.min(wasmMean, (performance.now() - start) / EVENTS);
    }
    // The recovery tick after a judgement: the module writes the model, the
    // patches are read as adapter.js reads them, the copy goes to storage.
    // The page's own copy is dropped first: two copies of a 50×50 model
    // exceed the storage's quota of about 5.2 million characters.
    const dec = new TextDecoder();
    const tick = [];
    localStorage.clear();
    for (let k = 0; k < 10; k++) {
      send('input:critCmp', 0, (k % 17) - 8, new Uint8Array());
      send('change:critCmp', 0, 0, new Uint8Array());  // a drag's copy waits for its end
      const a = performance.now();
      const len = send('tick', 0, 1e12 + 1000 * k, new Uint8Array());
      const patches = JSON.parse(dec.decode(new Uint8Array(w.memory.buffer, lastPtr, len)));
      for (const [kind, id, text] of patches) if (kind === 'store') localStorage.setItem(id, text);
      tick.push(performance.now() - a);
    }
    localStorage.clear();
    return { loadMs, dom: stats(dom), laidOut: stats(laidOut), wasm: { ...stats(wasm), mean: wasmMean }, tick: stats(tick), patchBytes: outBytes, errors: [] };
  }, { json, EVENTS });
  if (page.errors.length) result.errors = page.errors.map(String);
  console.log(JSON.stringify({ size: `${nc}x${na}`, ...result }));
  await page.context().close();
}
console.log(JSON.stringify({ pageBytes: fs.statSync(PAGE).size }));
await browser.close();
