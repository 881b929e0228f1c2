// Where a slider event's time goes in Chromium: the built page with a
// generated model (AHP_TRACE_SIZE, default 100x100) on the criteria step,
// 100 slider events one per frame after 100 to warm up (frame_timing.js),
// recorded with the DevTools trace; prints the frame timing and the main
// thread's trace events by total time per event. With AHP_TRACE_WHAT=text
// each event changes one text node instead (the floor of any update).
// Usage: AHP_PAGE=build/page/index.html node tests/bench/trace_slider.mjs
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launch, openPage } from '../browser/lib.mjs';
import { makeModel } from './model_gen.mjs';

const [nc, na] = (process.env.AHP_TRACE_SIZE || '100x100').split('x').map(Number);
const what = process.env.AHP_TRACE_WHAT || 'slider';
const EVENTS = 100;
const browser = await launch();
const page = await openPage(browser);
const file = path.join(os.tmpdir(), `ahp-trace-${process.pid}.json`);
fs.writeFileSync(file, JSON.stringify(makeModel(nc, na), null, 2));
await page.setInputFiles('#loadFile', file);
fs.rmSync(file);
await page.waitForFunction((n) => document.querySelectorAll('#critList input').length >= n, nc, { timeout: 120000 });
await page.click('nav button:nth-child(2)');
await page.waitForSelector('#critCmp input[type=range]');
await page.addScriptTag({ content: fs.readFileSync(new URL('./frame_timing.js', import.meta.url), 'utf8') });

const cdp = await page.context().newCDPSession(page);
const events = [];
cdp.on('Tracing.dataCollected', (d) => events.push(...d.value));
const complete = new Promise((resolve) => cdp.once('Tracing.tracingComplete', resolve));
await cdp.send('Tracing.start', {
  categories: 'devtools.timeline,blink,cc,v8,disabled-by-default-devtools.timeline', transferMode: 'ReportEvents',
});
const timing = await page.evaluate(([n, w]) => ahpFrameTiming(n, w), [EVENTS, what]);
await cdp.send('Tracing.end');
await complete;
await browser.close();

const ms = (x) => x.toFixed(1);
console.log(`${nc}×${na}, ${what}: busy ${ms(timing.busy.median)} / ${ms(timing.busy.p95)} ms (median / p95), ` +
  `handler ${ms(timing.handler.median)}, layout ${ms(timing.layout.median)}, next frame ${ms(timing.frame.median)} ms`);
// Nested events are counted in their parents too: read the list as a tree's
// levels, not as parts that add up.
const main = new Set(events.filter((e) => e.name === 'thread_name' && e.args.name === 'CrRendererMain')
  .map((e) => `${e.pid}:${e.tid}`));
const total = new Map();
for (const e of events) {
  if (e.ph !== 'X' || !e.dur || !main.has(`${e.pid}:${e.tid}`)) continue;
  total.set(e.name, (total.get(e.name) || 0) + e.dur);
}
for (const [name, us] of [...total].sort((a, b) => b[1] - a[1]).slice(0, 30))
  console.log(`${name.padEnd(56)} ${ms(us / 1000 / (2 * EVENTS))} ms / event`);
