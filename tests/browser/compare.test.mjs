// The two comparison steps as a user meets them: sliders moved by keyboard
// and mouse toward the name they favour, readouts, progress, the marks of the
// consistent positions, weight tables, CR badges, the judgements to revisit
// and the criterion select.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, openPage, texts } from './lib.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

const OK_ADVICE = 'Odnos doslednosti: CR = 0,000 – poređenja su dovoljno dosledna.';
// Not judged is not "equal": the badge counts the pairs and is not the green one.
const PART_ADVICE = (judged, pairs) => `Odnos doslednosti: CR = 0,000 · ${judged} od ${pairs} procenjeno – nedostajuća ` +
  'poređenja računaju se kao jednaka; odnos doslednosti važi tek kada su sva procenjena.';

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
const marks = (page, id) => page.$$eval(`#${id} .cmp`, (rows) => rows.map((r) => r.style.getPropertyValue('--ok')));

// Moves a row's slider by key presses, as a keyboard user would.
async function keys(page, id, row, ...pressed) {
  const slider = page.locator(`#${id} .cmp`).nth(row).locator('input[type=range]');
  await slider.focus();
  for (const k of pressed) await slider.press(k);
}

test('two criteria: keyboard steps toward a name favour it, the slider stays', async () => {
  const page = await openPage(browser);
  await addNames(page, '#newCrit', ['a', 'b']);
  await step(page, 1);
  assert.equal(await page.locator('#critCmp .cmp').count(), 1);
  assert.deepEqual(await texts(page, '#critCmp .side'), ['a', 'b']);
  assert.equal(await page.$eval('#critCmp input', (e) => e.value), '0');
  // Not judged yet: said so, and counted.
  assert.deepEqual(await reads(page, 'critCmp'), ['nije ocenjeno']);
  assert.equal(await page.$eval('#critCmp .cmp', (e) => e.className), 'cmp unset');
  assert.equal(await page.textContent('#critProg'), 'Ocenjeno 0 od 1 poređenja.');
  const slider = page.getByRole('slider', { name: 'a naspram b' });
  assert.equal(await slider.getAttribute('aria-valuetext'), 'nije ocenjeno');
  assert.deepEqual(await table(page, 'critRes'), ['0,500', '0,500']);
  assert.deepEqual(await bars(page, 'critRes'), ['50%', '50%']);
  assert.deepEqual(await badge(page, 'critRes'), ['CR = 0,000 · 0 od 1 procenjeno', 'badge part']);
  assert.equal(await page.textContent('#critRes p'), PART_ADVICE(0, 1));

  await page.$eval('#critCmp input', (e) => { e.dataset.mark = 'same'; });
  // Toward a, on the left.
  await keys(page, 'critCmp', 0, 'ArrowLeft', 'ArrowLeft', 'ArrowLeft');
  assert.deepEqual(await reads(page, 'critCmp'), ['„a“ – osetno važniji (4)']);
  assert.equal(await slider.getAttribute('aria-valuetext'), '„a“ – osetno važniji (4)');
  assert.equal(await page.$eval('#critCmp .cmp', (e) => e.className), 'cmp');
  assert.equal(await page.textContent('#critProg'), 'Ocenjeno 1 od 1 poređenja.');
  assert.deepEqual(await table(page, 'critRes'), ['0,800', '0,200']);
  assert.deepEqual(await bars(page, 'critRes'), ['80%', '20%']);
  assert.equal(await page.evaluate(() => document.activeElement.dataset.mark), 'same');

  await keys(page, 'critCmp', 0, ...Array(6).fill('ArrowRight'));
  assert.deepEqual(await reads(page, 'critCmp'), ['„b“ – osetno važniji (4)']);
  assert.deepEqual(await table(page, 'critRes'), ['0,200', '0,800']);
  assert.deepEqual(await badge(page, 'critRes'), ['CR = 0,000', 'badge ok']);
  assert.equal(await page.evaluate(() => document.activeElement.dataset.mark), 'same');
  // The judgement is in the model: rebuilding the step shows it, the thumb
  // three steps toward b.
  await step(page, 0);
  await step(page, 1);
  assert.equal(await page.$eval('#critCmp input', (e) => e.value), '3');
  assert.deepEqual(await reads(page, 'critCmp'), ['„b“ – osetno važniji (4)']);
  assert.deepEqual(page.errors, []);
});

test('a cycle of three warns and names what to revisit, seven unjudged criteria pass', async () => {
  const page = await openPage(browser);
  await addNames(page, '#newCrit', ['a', 'b', 'c']);
  await step(page, 1);
  await keys(page, 'critCmp', 0, 'Home');  // (a, b) at 8: the left end, a
  await keys(page, 'critCmp', 1, 'End');   // (a, c) at -8: c over a
  await keys(page, 'critCmp', 2, 'Home');  // (b, c) at 8
  assert.deepEqual(await reads(page, 'critCmp'),
    ['„a“ – apsolutno važniji (9)', '„c“ – apsolutno važniji (9)', '„b“ – apsolutno važniji (9)']);
  assert.deepEqual(await table(page, 'critRes'), ['0,333', '0,333', '0,333']);
  assert.deepEqual(await badge(page, 'critRes'), ['CR = 6,130', 'badge warn']);
  assert.equal(await page.textContent('#critRes p'),
    'Odnos doslednosti: CR = 6,130 – preispitajte poređenja, vrednost bi trebalo da bude ispod 0,10.');
  // No position of any slider is consistent while the other two stand.
  assert.deepEqual(await marks(page, 'critCmp'), ['none', 'none', 'none']);
  assert.deepEqual(await texts(page, '#critRes .guide li'), [
    'a naspram b: sada „a“ – apsolutno važniji (9), predlog „b“ – apsolutno važniji (9) (CR bi bio 0,483). Primeni',
    'a naspram c: sada „c“ – apsolutno važniji (9), predlog „a“ – apsolutno važniji (9) (CR bi bio 0,483). Primeni',
    'b naspram c: sada „b“ – apsolutno važniji (9), predlog „c“ – apsolutno važniji (9) (CR bi bio 0,483). Primeni',
  ]);
  await page.screenshot({ path: '/tmp/compare-guide.png', fullPage: true });

  // The button applies its suggestion like a slider: the thumb goes to the right end.
  await page.getByRole('button', { name: 'Primeni predlog za a naspram b: „b“ – apsolutno važniji (9)' }).click();
  assert.equal(await page.$eval('#critCmp input', (e) => e.value), '8');
  assert.equal((await reads(page, 'critCmp'))[0], '„b“ – apsolutno važniji (9)');
  assert.deepEqual(await badge(page, 'critRes'), ['CR = 0,483', 'badge warn']);
  // (a, c) now has positions that would make the step consistent: c over a no longer.
  assert.notEqual((await marks(page, 'critCmp'))[1], 'none');
  // The table and the marks, brought up to date event by event, are what
  // rendering them anew shows.
  const shown = await page.$eval('#critRes', (e) => e.innerHTML);
  const shownMarks = await marks(page, 'critCmp');
  await page.$eval('#critRes', (e) => { e.textContent = ''; });
  await step(page, 0);
  await step(page, 1);
  assert.equal(await page.$eval('#critRes', (e) => e.innerHTML), shown);
  assert.deepEqual(await marks(page, 'critCmp'), shownMarks);
  assert.equal(await page.$eval('#critCmp input', (e) => e.value), '8');

  const seven = await openPage(browser);
  await addNames(seven, '#newCrit', ['1', '2', '3', '4', '5', '6', '7']);
  await step(seven, 1);
  assert.equal(await seven.locator('#critCmp .cmp').count(), 21);
  // λmax a hair below 7: no minus on the zero.
  assert.deepEqual(await badge(seven, 'critRes'), ['CR = 0,000 · 0 od 21 procenjeno', 'badge part']);
  assert.equal(await seven.textContent('#critProg'), 'Ocenjeno 0 od 21 poređenja.');
  assert.deepEqual(page.errors, []);
  assert.deepEqual(seven.errors, []);
});

test('empty notes until there is enough to compare', async () => {
  const page = await openPage(browser);
  await addNames(page, '#newCrit', ['a']);
  await addNames(page, '#newAlt', ['x']);
  await step(page, 1);
  assert.equal(await page.textContent('#critCmp'), 'Dodajte bar dva kriterijuma u koraku „Postavka“.');
  assert.equal(await page.textContent('#critRes'), '');
  await step(page, 2);
  assert.equal(await page.textContent('#altCmp'), 'Potrebni su bar jedan kriterijum i dve alternative.');
  await step(page, 0);
  await addNames(page, '#newAlt', ['y']);
  await step(page, 2);
  assert.equal(await page.locator('#altCmp .cmp').count(), 1);
  assert.equal(await page.textContent('#altRes h3'), 'Ocene po kriterijumu „a“');
  assert.deepEqual(await badge(page, 'altRes'), ['CR = 0,000 · 0 od 1 procenjeno', 'badge part']);
  assert.equal(await page.textContent('#altRes p'), 'Odnos doslednosti: CR = 0,000 · 0 od 1 procenjeno');
  assert.deepEqual(page.errors, []);
});

test('the sample model on both steps, and the criterion select', async () => {
  const page = await openPage(browser);
  await page.click('text=Učitaj primer');
  await step(page, 1);
  assert.equal(await page.locator('#critCmp .cmp').count(), 6);
  assert.deepEqual(await texts(page, '#critCmp .cmp:first-child .side'), ['Cena', 'Funkcionalnost']);
  assert.equal(await page.$eval('#critCmp input', (e) => e.value), '2');  // toward Funkcionalnost
  assert.equal((await reads(page, 'critCmp'))[0], '„Funkcionalnost“ – blago važniji (3)');
  assert.equal(await page.textContent('#critProg'), 'Ocenjeno 6 od 6 poređenja.');
  assert.deepEqual(await table(page, 'critRes'), ['0,245', '0,505', '0,157', '0,093']);
  assert.deepEqual(await bars(page, 'critRes'), ['24.5%', '50.5%', '15.7%', '9.3%']);
  assert.deepEqual(await badge(page, 'critRes'), ['CR = 0,032', 'badge ok']);
  await page.screenshot({ path: '/tmp/compare-step2.png', fullPage: true });

  await step(page, 2);
  assert.equal(await page.$eval('#critSel', (s) => s.value), 'Cena');
  assert.equal(await page.textContent('#altRes h3'), 'Ocene po kriterijumu „Cena“');
  assert.deepEqual(await page.$$eval('#altCmp input', (s) => s.map((e) => e.value)), ['-3', '-1', '2']);
  assert.deepEqual(await table(page, 'altRes'), ['0,558', '0,122', '0,320']);
  assert.deepEqual(await badge(page, 'altRes'), ['CR = 0,016', 'badge ok']);
  await page.screenshot({ path: '/tmp/compare-step3.png', fullPage: true });

  await page.selectOption('#critSel', 'Funkcionalnost');
  assert.equal(await page.textContent('#altRes h3'), 'Ocene po kriterijumu „Funkcionalnost“');
  assert.deepEqual(await page.$$eval('#altCmp input', (s) => s.map((e) => e.value)), ['3', '1', '-2']);
  assert.equal((await reads(page, 'altCmp'))[0], '„Rešenje B“ – osetno bolja (4)');
  // A judgement under Funkcionalnost lands in its own store, not in Cena's.
  const before = await table(page, 'altRes');
  await keys(page, 'altCmp', 0, 'End');
  assert.equal((await reads(page, 'altCmp'))[0], '„Rešenje B“ – apsolutno bolja (9)');
  assert.notDeepEqual(await table(page, 'altRes'), before);
  await page.selectOption('#critSel', 'Cena');
  assert.deepEqual(await page.$$eval('#altCmp input', (s) => s.map((e) => e.value)), ['-3', '-1', '2']);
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
  await keys(page, 'critCmp', 0, 'ArrowRight');
  assert.deepEqual(await reads(page, 'critCmp'), [`„${odd[1]}“ – blago važniji (2)`]);
  assert.deepEqual(await texts(page, '#critRes td:first-child'), odd);
  assert.deepEqual(await table(page, 'critRes'), ['0,333', '0,667']);

  await step(page, 2);
  await page.selectOption('#critSel', { index: 1 });
  assert.equal(await page.textContent('#altRes h3'), `Ocene po kriterijumu „${odd[1]}“`);
  await keys(page, 'altCmp', 0, 'ArrowLeft', 'ArrowLeft');
  assert.deepEqual(await reads(page, 'altCmp'), [`„${odd[0]}“ – blago bolja (3)`]);
  assert.deepEqual(await table(page, 'altRes'), ['0,750', '0,250']);
  await page.selectOption('#critSel', { index: 0 });
  assert.equal(await page.textContent('#altRes h3'), `Ocene po kriterijumu „${odd[0]}“`);
  assert.deepEqual(await table(page, 'altRes'), ['0,500', '0,500']);
  assert.deepEqual(page.errors, []);
});

// Where the thumb's centre stands for slider value v (the style sheet's
// 16px thumb on a 230px track), in page coordinates.
async function thumbAt(page, slider, v) {
  const box = await slider.boundingBox();
  return { x: box.x + 8 + ((box.width - 16) * (v + 8)) / 16, y: box.y + box.height / 2 };
}

test('the mouse moves the thumb toward the favoured name, a drag too', async () => {
  const page = await openPage(browser);
  await addNames(page, '#newCrit', ['Cena', 'Funkcionalnost', 'Podrška']);
  await step(page, 1);
  const slider = page.getByRole('slider', { name: 'Cena naspram Funkcionalnost' });
  // A click left of the centre, toward Cena.
  let at = await thumbAt(page, slider, -5);
  await page.mouse.click(at.x, at.y);
  assert.equal((await reads(page, 'critCmp'))[0], '„Cena“ – znatno važniji (6)');
  assert.equal(await slider.inputValue(), '-5');
  // A drag from there to the right end passes every position on the way.
  const seen = [];
  await page.exposeFunction('seen', (t) => seen.push(t));
  await page.$eval('#critCmp', (c) => new MutationObserver(() => window.seen(c.querySelector('.read').textContent))
    .observe(c.querySelector('.read'), { childList: true, characterData: true, subtree: true }));
  await page.mouse.move(at.x, at.y);
  await page.mouse.down();
  for (let v = -4; v <= 8; v++) {
    at = await thumbAt(page, slider, v);
    await page.mouse.move(at.x, at.y, { steps: 2 });
  }
  await page.mouse.up();
  assert.equal((await reads(page, 'critCmp'))[0], '„Funkcionalnost“ – apsolutno važniji (9)');
  assert.ok(seen.includes('jednako važni') && seen.includes('„Funkcionalnost“ – blago važniji (2)'), seen.join(' | '));
  assert.deepEqual(await table(page, 'critRes'), ['0,135', '0,584', '0,281']);
  // The rows were never rebuilt: the same element under the pointer all along.
  assert.equal(await page.locator('#critCmp .cmp').count(), 3);
  assert.deepEqual(page.errors, []);
});

test('the results step warns about an inconsistent step and leads to it', async () => {
  const page = await openPage(browser);
  await addNames(page, '#newCrit', ['a', 'b', 'c']);
  await addNames(page, '#newAlt', ['x', 'y', 'z']);
  await step(page, 3);
  // Nothing judged: only what is missing, nothing about consistency.
  assert.equal(await page.locator('#results .cr-warn').count(), 1);
  assert.match(await page.textContent('#results .cr-warn'), /^Nisu procenjena sva poređenja\./);
  // A cycle among the alternatives under b.
  await step(page, 2);
  await page.selectOption('#critSel', 'b');
  await keys(page, 'altCmp', 0, 'Home');
  await keys(page, 'altCmp', 1, 'End');
  await keys(page, 'altCmp', 2, 'Home');
  assert.deepEqual(await badge(page, 'altRes'), ['CR = 6,130', 'badge warn']);
  assert.equal(await page.locator('#altRes .guide li').count(), 3);
  await page.selectOption('#critSel', 'a');
  await step(page, 3);
  // b is judged whole and is not in the list of what is missing; its ratio is warned about.
  const warnings = page.locator('#results .cr-warn');
  assert.equal(await warnings.count(), 2);
  assert.doesNotMatch(await warnings.first().textContent(), /„b“/);
  assert.equal(await warnings.last().locator('li').textContent(), 'Poređenje alternativa po kriterijumu „b“: CR = 6,130');
  await page.screenshot({ path: '/tmp/results-warning.png', fullPage: true });
  await page.getByRole('button', { name: 'Poređenje alternativa po kriterijumu „b“' }).click();
  assert.equal(await page.$eval('section.on', (s) => s.id), 's2');
  assert.equal(await page.$eval('#critSel', (s) => s.value), 'b');
  assert.deepEqual(await badge(page, 'altRes'), ['CR = 6,130', 'badge warn']);
  assert.deepEqual(page.errors, []);
});

// A step shown again puts its markup into the rows it showed before: the
// nodes stay (a web view that replaced them kept the old ones' memory at
// every showing), and a slider moved by hand takes the value the model has
// again, as fresh markup would give it.
test('a comparison step shown again keeps its rows and shows the model\'s values', async () => {
  const page = await openPage(browser);
  await page.click('[data-act=demo]');
  await step(page, 1);
  // The row's node carries a property of the test's own: a new node would not.
  const first = () => page.$eval('#critCmp .cmp input', (i) => [i.value, i.closest('.cmp').ahpKept || '']);
  const before = (await first())[0];
  await page.$eval('#critCmp .cmp', (row) => { row.ahpKept = 'yes'; });
  await keys(page, 'critCmp', 0, 'ArrowRight', 'ArrowRight');
  assert.notEqual((await first())[0], before);
  await step(page, 0);
  await page.click('#undo');  // the change was on the criteria step: it shows again
  await page.waitForFunction(() => document.querySelector('#s1').classList.contains('on'));
  assert.deepEqual(await first(), [before, 'yes']);
  await step(page, 3);
  await step(page, 1);
  assert.deepEqual(await first(), [before, 'yes']);
  assert.deepEqual(page.errors, []);
});
