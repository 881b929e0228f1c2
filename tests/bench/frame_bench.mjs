// What a slider event costs where the user waits for it, in headless
// Chromium: per size, a model loaded through the file input, the criteria
// step shown, then 200 events one per frame after 200 to warm up
// (frame_timing.js). Also the CPU time of every Chromium process per event
// and the page's main-thread task time per event (DevTools metrics). Prints
// JSON lines.
import fs from 'node:fs';
import { launch, openPage } from '../browser/lib.mjs';
import { makeModel } from './model_gen.mjs';
import { descendantsCpuMs } from './cpu.mjs';

const sizes = (process.env.AHP_BENCH_SIZES || '4x3,7x7,15x20,30x30,50x50,100x100')
  .split(',').map((s) => s.split('x').map(Number));
const EVENTS = 200;
const timing = fs.readFileSync(new URL('./frame_timing.js', import.meta.url), 'utf8');

const browser = await launch();
{
  const page = await openPage(browser);  // let the browser settle before timing
  await page.waitForTimeout(2000);
  await page.context().close();
}
for (const [nc, na] of sizes) {
  const page = await openPage(browser);
  const json = JSON.stringify(makeModel(nc, na), null, 2);
  const t0 = Date.now();
  await page.setInputFiles('#loadFile', { name: 'model.json', mimeType: 'application/json', buffer: Buffer.from(json) });
  await page.waitForFunction((n) => document.querySelectorAll('#critList input').length === n, nc, { timeout: 120000 });
  const loadMs = Date.now() - t0;
  const t1 = Date.now();
  await page.click('nav button:nth-child(2)');
  await page.waitForSelector('#critCmp input[type=range]');
  const showMs = Date.now() - t1;
  await page.addScriptTag({ content: timing });
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const metric = async (name) => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === name).value;
  const task0 = await metric('TaskDuration');
  const cpu0 = descendantsCpuMs(process.pid);
  const result = await page.evaluate((n) => ahpFrameTiming(n), EVENTS);
  const cpuPerEvent = (descendantsCpuMs(process.pid) - cpu0) / (2 * EVENTS);
  const taskPerEvent = ((await metric('TaskDuration')) - task0) * 1000 / (2 * EVENTS);
  console.log(JSON.stringify({ size: `${nc}x${na}`, loadMs, showMs, ...result, cpuPerEvent, taskPerEvent,
    errors: page.errors.map(String) }));
  await page.context().close();
}
await browser.close();
