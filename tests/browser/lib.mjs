// Shared set-up of the browser tests: Debian's Chromium, headless, driven by
// playwright-core, showing the built page by file://.
import { chromium } from 'playwright-core';
import { pathToFileURL } from 'node:url';
import path from 'node:path';

export const PAGE = process.env.AHP_PAGE || path.resolve('build/page/index.html');

export async function launch(extraArgs = []) {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync', ...extraArgs],
  });
}

// A fresh page with the workbench loaded; errors thrown by the page fail the test.
export async function openPage(browser, options = {}) {
  const context = await browser.newContext({ viewport: { width: 1180, height: 820 }, acceptDownloads: true, ...options });
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e));
  await page.goto(pathToFileURL(PAGE).href);
  await page.waitForSelector('#nav button');
  return page;
}

export const texts = (page, selector) => page.$$eval(selector, (els) => els.map((e) => e.textContent));
