// The two comparison steps as a user meets them: sliders moved by keyboard,
// readouts, weight tables, CR badges and the criterion select.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, openPage, texts } from './lib.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

const OK_ADVICE = 'Odnos doslednosti: CR = 0,000 – poređenja su dovoljno dosledna.';

// Types each name into the setup step's field and presses Enter.
async function addNames(page, field, names) {
  for (const name of names) {
    await page.fill(field, name);
    await page.press(field, 'Enter');
  }
}

const step = (page, n) => page.click(`nav button:nth-child(${n + 1})`);
const table = (page, id) => texts(page, `#${id} td.num`);
const bars = (page, id) => page.$$eval(`#${id} .bar > span`, (s) => s.map((e) => e.style.width));
const badge = (page, id) => page.$eval(`#${id} .badge`, (b) => [b.textContent, b.className]);
const reads = (page, id) => texts(page, `#${id} .read`);

// Moves a row's slider by key presses, as a keyboard user would.
async function keys(page, id, row, ...pressed) {
  const slider = page.locator(`#${id} .cmp`).nth(row).locator('input[type=range]');
  await slider.focus();
  for (const k of pressed) await slider.press(k);
}

test('two criteria: keyboard steps update readout and table, the slider stays', async () => {
  const page = await openPage(browser);
  await addNames(page, '#newCrit', ['a', 'b']);
  await step(page, 1);
  assert.equal(await page.locator('#critCmp .cmp').count(), 1);
  assert.deepEqual(await texts(page, '#critCmp .side'), ['a', 'b']);
  assert.equal(await page.$eval('#critCmp input', (e) => e.value), '0');
  assert.deepEqual(await reads(page, 'critCmp'), ['jednako važni']);
  assert.deepEqual(await table(page, 'critRes'), ['0,500', '0,500']);
  assert.deepEqual(await bars(page, 'critRes'), ['50%', '50%']);
  assert.deepEqual(await badge(page, 'critRes'), ['CR = 0,000', 'badge ok']);
  assert.equal(await page.textContent('#critRes p'), OK_ADVICE);

  await page.$eval('#critCmp input', (e) => { e.dataset.mark = 'same'; });
  await keys(page, 'critCmp', 0, 'ArrowRight', 'ArrowRight', 'ArrowRight');
  assert.deepEqual(await reads(page, 'critCmp'), ['a – osetno važniji (4)']);
  assert.deepEqual(await table(page, 'critRes'), ['0,800', '0,200']);
  assert.deepEqual(await bars(page, 'critRes'), ['80%', '20%']);
  assert.equal(await page.evaluate(() => document.activeElement.dataset.mark), 'same');

  await keys(page, 'critCmp', 0, ...Array(6).fill('ArrowLeft'));
  assert.deepEqual(await reads(page, 'critCmp'), ['b – osetno važniji (4)']);
  assert.deepEqual(await table(page, 'critRes'), ['0,200', '0,800']);
  assert.deepEqual(await badge(page, 'critRes'), ['CR = 0,000', 'badge ok']);
  assert.equal(await page.evaluate(() => document.activeElement.dataset.mark), 'same');
  // The judgement is in the model: rebuilding the step shows it.
  await step(page, 0);
  await step(page, 1);
  assert.equal(await page.$eval('#critCmp input', (e) => e.value), '-3');
  assert.deepEqual(page.errors, []);
});

test('a cycle of three warns, seven unjudged criteria pass', async () => {
  const page = await openPage(browser);
  await addNames(page, '#newCrit', ['a', 'b', 'c']);
  await step(page, 1);
  await keys(page, 'critCmp', 0, 'End');   // (a, b) at 8
  await keys(page, 'critCmp', 1, 'Home');  // (a, c) at -8: c over a
  await keys(page, 'critCmp', 2, 'End');   // (b, c) at 8
  assert.deepEqual(await reads(page, 'critCmp'),
    ['a – apsolutno važniji (9)', 'c – apsolutno važniji (9)', 'b – apsolutno važniji (9)']);
  assert.deepEqual(await table(page, 'critRes'), ['0,333', '0,333', '0,333']);
  assert.deepEqual(await badge(page, 'critRes'), ['CR = 6,130', 'badge warn']);
  assert.equal(await page.textContent('#critRes p'),
    'Odnos doslednosti: CR = 6,130 – preispitajte poređenja, vrednost bi trebalo da bude ispod 0,10.');

  const seven = await openPage(browser);
  await addNames(seven, '#newCrit', ['1', '2', '3', '4', '5', '6', '7']);
  await step(seven, 1);
  assert.equal(await seven.locator('#critCmp .cmp').count(), 21);
  assert.deepEqual(await badge(seven, 'critRes'), ['CR = -0,000', 'badge ok']);
  assert.deepEqual(page.errors, []);
  assert.deepEqual(seven.errors, []);
});

test('empty notes until there is enough to compare', async () => {
  const page = await openPage(browser);
  await addNames(page, '#newCrit', ['a']);
  await addNames(page, '#newAlt', ['x']);
  await step(page, 1);
  assert.equal(await page.textContent('#critCmp'), 'Dodajte bar dva kriterijuma u koraku „Postavka".');
  assert.equal(await page.textContent('#critRes'), '');
  await step(page, 2);
  assert.equal(await page.textContent('#altCmp'), 'Potrebni su bar jedan kriterijum i dve alternative.');
  await step(page, 0);
  await addNames(page, '#newAlt', ['y']);
  await step(page, 2);
  assert.equal(await page.locator('#altCmp .cmp').count(), 1);
  assert.equal(await page.textContent('#altRes h3'), 'Ocene po kriterijumu „a"');
  assert.deepEqual(await badge(page, 'altRes'), ['CR = 0,000', 'badge ok']);
  assert.equal(await page.textContent('#altRes p'), 'Odnos doslednosti: CR = 0,000');
  assert.deepEqual(page.errors, []);
});

test('the sample model on both steps, and the criterion select', async () => {
  const page = await openPage(browser);
  await page.click('text=Učitaj primer');
  await step(page, 1);
  assert.equal(await page.locator('#critCmp .cmp').count(), 6);
  assert.deepEqual(await texts(page, '#critCmp .cmp:first-child .side'), ['Cena', 'Funkcionalnost']);
  assert.equal(await page.$eval('#critCmp input', (e) => e.value), '-2');
  assert.equal((await reads(page, 'critCmp'))[0], 'Funkcionalnost – blago važniji (3)');
  assert.deepEqual(await table(page, 'critRes'), ['0,245', '0,505', '0,157', '0,093']);
  assert.deepEqual(await bars(page, 'critRes'), ['24.5%', '50.5%', '15.7%', '9.3%']);
  assert.deepEqual(await badge(page, 'critRes'), ['CR = 0,032', 'badge ok']);
  await page.screenshot({ path: '/tmp/compare-step2.png', fullPage: true });

  await step(page, 2);
  assert.equal(await page.$eval('#critSel', (s) => s.value), 'Cena');
  assert.equal(await page.textContent('#altRes h3'), 'Ocene po kriterijumu „Cena"');
  assert.deepEqual(await page.$$eval('#altCmp input', (s) => s.map((e) => e.value)), ['3', '1', '-2']);
  assert.deepEqual(await table(page, 'altRes'), ['0,558', '0,122', '0,320']);
  assert.deepEqual(await badge(page, 'altRes'), ['CR = 0,016', 'badge ok']);
  await page.screenshot({ path: '/tmp/compare-step3.png', fullPage: true });

  await page.selectOption('#critSel', 'Funkcionalnost');
  assert.equal(await page.textContent('#altRes h3'), 'Ocene po kriterijumu „Funkcionalnost"');
  assert.deepEqual(await page.$$eval('#altCmp input', (s) => s.map((e) => e.value)), ['-3', '-1', '2']);
  assert.equal((await reads(page, 'altCmp'))[0], 'Rešenje B – osetno važniji (4)');
  // A judgement under Funkcionalnost lands in its own store, not in Cena's.
  const before = await table(page, 'altRes');
  await keys(page, 'altCmp', 0, 'Home');
  assert.equal((await reads(page, 'altCmp'))[0], 'Rešenje B – apsolutno važniji (9)');
  assert.notDeepEqual(await table(page, 'altRes'), before);
  await page.selectOption('#critSel', 'Cena');
  assert.deepEqual(await page.$$eval('#altCmp input', (s) => s.map((e) => e.value)), ['3', '1', '-2']);
  assert.deepEqual(page.errors, []);
});

test('names with markup, quotes, backslash and bar show literally and work', async () => {
  const page = await openPage(browser);
  const odd = ['<b>x</b>', 'a&b"c\'d\\e|f'];
  await addNames(page, '#newCrit', odd);
  await addNames(page, '#newAlt', odd);
  await step(page, 1);
  assert.deepEqual(await texts(page, '#critCmp .side'), odd);
  assert.equal(await page.locator('#critCmp b').count(), 0);
  await keys(page, 'critCmp', 0, 'ArrowLeft');
  assert.deepEqual(await reads(page, 'critCmp'), [`${odd[1]} – blago važniji (2)`]);
  assert.deepEqual(await texts(page, '#critRes td:first-child'), odd);
  assert.deepEqual(await table(page, 'critRes'), ['0,333', '0,667']);

  await step(page, 2);
  await page.selectOption('#critSel', { index: 1 });
  assert.equal(await page.textContent('#altRes h3'), `Ocene po kriterijumu „${odd[1]}"`);
  await keys(page, 'altCmp', 0, 'ArrowRight', 'ArrowRight');
  assert.deepEqual(await reads(page, 'altCmp'), [`${odd[0]} – blago važniji (3)`]);
  assert.deepEqual(await table(page, 'altRes'), ['0,750', '0,250']);
  await page.selectOption('#critSel', { index: 0 });
  assert.equal(await page.textContent('#altRes h3'), `Ocene po kriterijumu „${odd[0]}"`);
  assert.deepEqual(await table(page, 'altRes'), ['0,500', '0,500']);
  assert.deepEqual(page.errors, []);
});
