// The setup step as a user works it: adding, renaming and removing names.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { pathToFileURL } from 'node:url';
import { launch, openPage, PAGE } from './lib.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

const names = (page, list) => page.$$eval(`#${list} input`, (els) => els.map((e) => e.value));

// A select as its step shows it: the step is opened, read, and the setup step
// shown again. Hidden steps are brought up to date when they are shown.
async function onStepOf(page, sel, read) {
  await page.click(`nav button:nth-child(${sel === 'critSel' ? 3 : 5})`);
  const value = await page.$eval(`#${sel}`, read);
  await page.click('nav button:nth-child(1)');
  return value;
}
const options = (page, sel) => onStepOf(page, sel, (s) => [...s.options].map((o) => o.textContent));
const selected = (page, sel) => onStepOf(page, sel, (s) => s.value);
const selectedIndex = (page, sel) => onStepOf(page, sel, (s) => s.selectedIndex);
// The message a field's row shows below it ('' when none), as the user sees it.
const note = (page, field) => field.evaluate((el) => {
  const row = el.closest('.row');
  const shown = row.querySelector('.field-note');
  return row.classList.contains('bad') && shown ? `"${shown.textContent}"` : '';
});

async function add(page, field, text) {
  await page.fill(`#${field}`, text);
  await page.press(`#${field}`, 'Enter');
}

test('Enter adds the trimmed name, empties the field and keeps the focus', async () => {
  const page = await openPage(browser);
  await add(page, 'newCrit', '  Cena \u00a0');
  assert.deepEqual(await names(page, 'critList'), ['Cena']);
  assert.equal(await page.inputValue('#newCrit'), '');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'newCrit');
  assert.deepEqual(await options(page, 'critSel'), ['Cena']);
  // "Dodaj" does the same.
  await page.fill('#newCrit', 'Rok');
  await page.click('#s0 .flex > .card:first-child button.btn');
  assert.deepEqual(await names(page, 'critList'), ['Cena', 'Rok']);
  // A name already in the list, blanks around set aside, is refused with a
  // message at the field, which keeps its text; typing clears the message.
  await page.fill('#newCrit', ' Cena ');
  await page.click('#s0 .flex > .card:first-child button.btn');
  assert.deepEqual(await names(page, 'critList'), ['Cena', 'Rok']);
  assert.equal(await page.inputValue('#newCrit'), ' Cena ');
  assert.equal(await note(page, page.locator('#newCrit')), '"Kriterijum sa tim nazivom već postoji."');
  await page.fill('#newCrit', 'Cena 2');
  assert.equal(await note(page, page.locator('#newCrit')), '');
  // So is one that differs only in letter case or blanks.
  await add(page, 'newCrit', 'RO K');
  assert.deepEqual(await names(page, 'critList'), ['Cena', 'Rok']);
  assert.equal(await note(page, page.locator('#newCrit')), '"Kriterijum sa tim nazivom već postoji."');
  await add(page, 'newAlt', 'A');
  await add(page, 'newAlt', 'A');
  assert.deepEqual(await names(page, 'altList'), ['A']);
  assert.equal(await note(page, page.locator('#newAlt')), '"Alternativa sa tim nazivom već postoji."');
  assert.deepEqual(page.errors, []);
});

test('blanks only are refused and stay in the field; Enter elsewhere adds nothing', async () => {
  const page = await openPage(browser);
  await page.fill('#newAlt', '  \t ');
  await page.click('#s0 .flex > .card:nth-child(2) button.btn');
  assert.equal(await page.textContent('#altList'), 'Još nema alternativa.');
  assert.equal(await page.inputValue('#newAlt'), '  \t ');
  await page.fill('#newCrit', 'X');
  await page.fill('#goal', 'Cilj');
  await page.press('#goal', 'Enter');
  assert.equal(await page.textContent('#critList'), 'Još nema kriterijuma.');
  assert.equal(await page.inputValue('#goal'), 'Cilj');
});

test('renaming takes every keystroke, keeps the caret, and re-renders on commit', async () => {
  const page = await openPage(browser);
  await add(page, 'newCrit', 'Cena');
  await add(page, 'newCrit', 'Rok');
  const field = page.locator('#critList input').first();
  await field.click();
  await page.keyboard.press('End');
  await page.$eval('#critList input', (e) => { e.dataset.mark = 'same'; });
  await page.keyboard.type(' x');
  // Not committed yet: nothing was re-rendered, the same element keeps the focus.
  assert.equal(await page.evaluate(() => document.activeElement.dataset.mark), 'same');
  await page.click('#goal');  // commit: the field loses the focus
  assert.equal(await page.$eval('#critList input', (e) => e.dataset.mark), undefined);
  assert.deepEqual(await options(page, 'critSel'), ['Cena x', 'Rok']);
  // Renaming to the empty text or to another name of the list is flagged while
  // typing and not committed: leaving the field brings the last good name back.
  const second = page.locator('#critList input').nth(1);
  await second.fill('');
  assert.equal(await note(page, second), '"Naziv ne može biti prazan."');
  await page.click('#goal');
  assert.deepEqual(await names(page, 'critList'), ['Cena x', 'Rok']);
  await second.fill('Cena x');
  assert.equal(await note(page, second), '"Kriterijum sa tim nazivom već postoji."');
  await second.press('Backspace');
  assert.equal(await note(page, second), '');
  await second.fill('Cena x');
  await page.click('#goal');
  assert.deepEqual(await names(page, 'critList'), ['Cena x', 'Rok']);
  assert.deepEqual(await options(page, 'critSel'), ['Cena x', 'Rok']);
  assert.equal(await note(page, page.locator('#critList input').nth(1)), '');
});

test('removing the middle alternative moves the third up', async () => {
  const page = await openPage(browser);
  for (const n of ['A', 'B', 'C']) await add(page, 'newAlt', n);
  await page.locator('#altList button.mini').nth(1).click();
  assert.deepEqual(await names(page, 'altList'), ['A', 'C']);
  assert.equal(await page.locator('#altList button.mini').first().getAttribute('title'), 'Ukloni');
  assert.equal(await page.locator('#altList button.mini').first().textContent(), '×');
});

test('the selects keep their criterion while it exists and fall back when it goes', async () => {
  const page = await openPage(browser);
  for (const n of ['a', 'b', 'c']) await add(page, 'newCrit', n);
  await page.click('nav button:nth-child(3)');
  await page.selectOption('#critSel', 'b');
  await page.click('nav button:nth-child(5)');
  await page.selectOption('#sensSel', 'c');
  await page.click('nav button:nth-child(1)');
  await page.locator('#critList button[title=Ukloni]').first().click();  // remove a
  assert.equal(await selected(page, 'critSel'), 'b');
  assert.equal(await selected(page, 'sensSel'), 'c');
  await add(page, 'newCrit', 'd');
  assert.equal(await selected(page, 'critSel'), 'b');
  // Renaming the chosen criterion: first option.
  await page.locator('#critList input').first().fill('B');
  await page.click('#goal');
  assert.equal(await selected(page, 'critSel'), 'B');
  assert.equal(await selectedIndex(page, 'critSel'), 0);
  assert.equal(await selected(page, 'sensSel'), 'c');
  // Several options of the chosen name, as a file may hold them: the last is shown.
  await page.setInputFiles('#loadFile', { name: 'm.json', mimeType: 'application/json',
    buffer: Buffer.from(JSON.stringify({ crits: ['B', 'c', 'd', 'c'] })) });
  await page.waitForFunction(() => document.querySelectorAll('#critList input').length === 4);
  assert.equal(await selectedIndex(page, 'sensSel'), 3);
  assert.deepEqual(page.errors, []);
});

test('names with markup and quoting characters are shown as typed', async () => {
  const page = await openPage(browser);
  const tricky = ['<b>x</b>', 'a & b', 'say "hi"', "it's", 'back\\slash', 'bar|name'];
  for (const n of tricky) await add(page, 'newCrit', n);
  assert.deepEqual(await names(page, 'critList'), tricky);
  assert.deepEqual(await options(page, 'critSel'), tricky);
  assert.deepEqual(page.errors, []);
});

// The setup step is shown while the module is still being compiled; what the
// user does then waits and reaches the module, in order, once it has started.
test('typing and Enter before the module is ready are kept', async () => {
  const context = await browser.newContext({ viewport: { width: 1180, height: 820 } });
  await context.addInitScript(() => {
    const compile = WebAssembly.compile;
    WebAssembly.compile = (bytes) => new Promise((done) => { window.compileNow = () => done(compile(bytes)); });
  });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e));
  await page.goto(pathToFileURL(PAGE).href);
  await page.waitForFunction(() => window.compileNow);
  await page.fill('#goal', 'Izbor vozila');
  await add(page, 'newCrit', 'Cena');
  await add(page, 'newCrit', 'Potrošnja');
  assert.equal(await page.$$eval('#nav button', (b) => b.length), 0);
  await page.evaluate(() => window.compileNow());
  await page.waitForSelector('#nav button');
  assert.deepEqual(await names(page, 'critList'), ['Cena', 'Potrošnja']);
  assert.equal(await page.inputValue('#goal'), 'Izbor vozila');
  assert.equal(await page.inputValue('#newCrit'), '');
  assert.deepEqual(errors, []);
  await context.close();
});
