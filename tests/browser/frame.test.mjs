// The page frame: start-up state, step navigation and the boundary's strings.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, openPage, texts } from './lib.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

test('at start step 0 is shown with its button marked', async () => {
  const page = await openPage(browser);
  assert.equal(await page.title(), 'AHP – alat za višekriterijumsko odlučivanje');
  assert.deepEqual(await texts(page, 'nav button'), ['1. Postavka', '2. Poređenje kriterijuma',
    '3. Poređenje alternativa', '4. Rezultati', '5. Analiza osetljivosti', '6. Analiza doprinosa', '7. Grupa']);
  assert.deepEqual(await page.$$eval('section.on', (s) => s.map((e) => e.id)), ['s0']);
  assert.deepEqual(await page.$$eval('nav button.on', (b) => b.map((e) => e.textContent)), ['1. Postavka']);
  assert.equal(await page.textContent('footer'), 'Metoda: Saaty (1980). Težine se računaju metodom geometrijske sredine, doslednost preko odnosa doslednosti (CR < 0,10).');
  assert.equal(await page.textContent('#critList'), 'Još nema kriterijuma.');
  assert.equal(await page.textContent('#altList'), 'Još nema alternativa.');
  assert.equal(await page.$eval('#critSel', (s) => s.options.length + ':' + s.value), '0:');
  assert.deepEqual(page.errors, []);
});

test('a step button moves the on classes to its section and itself', async () => {
  const page = await openPage(browser);
  await page.click('nav button:nth-child(4)');
  assert.deepEqual(await page.$$eval('section.on', (s) => s.map((e) => e.id)), ['s3']);
  assert.deepEqual(await page.$$eval('nav button.on', (b) => b.map((e) => e.textContent)), ['4. Rezultati']);
  assert.equal(await page.isVisible('#s0'), false);
  await page.click('nav button:nth-child(1)');
  assert.deepEqual(await page.$$eval('section.on', (s) => s.map((e) => e.id)), ['s0']);
  assert.deepEqual(page.errors, []);
});

test('a name with markup characters and a lone surrogate comes back unchanged', async () => {
  const page = await openPage(browser);
  const name = 'a<&">\ud800z';
  await page.$eval('#newCrit', (el, v) => {
    el.value = v;
    el.dispatchEvent(new Event('input', { bubbles: true }));
  }, name);
  await page.click('[data-act=addCrit]');
  const shown = await page.$eval('#critList input', (el) => el.value);
  assert.equal(shown.length, name.length);
  assert.equal(shown, name);
  await page.click('nav button:nth-child(3)');  // its select is brought up to date when shown
  assert.equal(await page.$eval('#critSel', (s) => s.value), name);
  assert.equal(await page.$eval('#newCrit', (el) => el.value), '');
  assert.deepEqual(page.errors, []);
});
