// The page as a screen reader and a keyboard meet it: every control named,
// every refusal in the accessibility tree as the field's description, the
// focus kept where a render replaces the control that had it, and a run of
// key presses on one slider undone as one step.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, openPage, texts } from './lib.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

// The accessibility tree's view of the element a selector finds: its role,
// name, description and whether it is marked invalid, as Chromium computes them.
async function ax(page, selector) {
  const cdp = await page.context().newCDPSession(page);
  const { root } = await cdp.send('DOM.getDocument', { depth: 0 });
  const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector });
  assert.ok(nodeId, `${selector} is on the page`);
  const { nodes } = await cdp.send('Accessibility.getPartialAXTree', { nodeId, fetchRelatives: false });
  await cdp.detach();
  const node = nodes[0];
  const invalid = (node.properties || []).find((p) => p.name === 'invalid');
  return {
    role: node.role?.value,
    name: node.name?.value ?? '',
    description: node.description?.value ?? '',
    invalid: invalid ? invalid.value.value : 'false',
  };
}

// Every control of the shown step that the accessibility tree holds, without a name.
async function unnamed(page) {
  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  const controls = ['textbox', 'button', 'slider', 'combobox', 'checkbox', 'radio', 'link', 'spinbutton'];
  return nodes.filter((n) => !n.ignored && controls.includes(n.role?.value) && !(n.name?.value || '').trim())
    .map((n) => n.role.value);
}

const focused = (page) => page.evaluate(() => {
  const el = document.activeElement;
  return [el.id || el.dataset.act, el.dataset.i ?? '', el.value ?? ''];
});

test('every control has a name of its own; a × says what it removes', async () => {
  const page = await openPage(browser);
  await page.click('[data-act=demo]');
  const steps = await page.$$eval('#nav button', (b) => b.length);
  for (let step = 1; step <= steps; step++) {
    await page.click(`nav button:nth-child(${step})`);
    assert.deepEqual(await unnamed(page), [], `step ${step}`);
  }
  await page.click('nav button:nth-child(1)');
  const rows = [
    ['#goal', 'textbox', 'Cilj odlučivanja'],
    ['#newCrit', 'textbox', 'Naziv novog kriterijuma'],
    ['#newAlt', 'textbox', 'Naziv nove alternative'],
    ['#critList .row:nth-child(2) input', 'textbox', 'Naziv kriterijuma 2'],
    ['#altList .row:nth-child(3) input', 'textbox', 'Naziv alternative 3'],
    ['#critList .row:nth-child(1) [data-act=delCrit]', 'button', 'Ukloni kriterijum Cena'],
    ['#altList .row:nth-child(2) [data-act=delAlt]', 'button', 'Ukloni alternativu Rešenje B'],
  ];
  for (const [selector, role, name] of rows) {
    const node = await ax(page, selector);
    assert.deepEqual([node.role, node.name], [role, name], selector);
  }
  // A sub-criterion by its place under its parent.
  await page.getByRole('button', { name: 'Dodaj potkriterijum kriterijumu Podrška' }).click();
  await page.fill('#newSub', 'Brzina odziva');
  await page.press('#newSub', 'Enter');
  assert.equal((await ax(page, '#critList .row:nth-child(4) input')).name,
    'Naziv potkriterijuma 1 kriterijuma Podrška');
  assert.equal((await ax(page, '#critList .row:nth-child(4) [data-act=delCrit]')).name,
    'Ukloni potkriterijum Brzina odziva');
  assert.equal((await ax(page, '#critList .row:nth-child(6) input')).name, 'Naziv kriterijuma 4');
  assert.deepEqual(page.errors, []);
});

test('a refused name is the field\'s description and marks it invalid until it is put right', async () => {
  const page = await openPage(browser);
  await page.click('[data-act=demo]');
  await page.click('nav button:nth-child(1)');
  const clear = { description: '', invalid: 'false' };
  const seen = async (selector) => {
    const { description, invalid } = await ax(page, selector);
    return { description, invalid };
  };
  // The new name's field and a rename in the list, each refused and put right.
  await page.fill('#newCrit', 'Cena');
  await page.press('#newCrit', 'Enter');
  assert.deepEqual(await seen('#newCrit'), { description: 'Kriterijum sa tim nazivom već postoji.', invalid: 'true' });
  await page.fill('#newCrit', 'Cena 2');
  assert.deepEqual(await seen('#newCrit'), clear);

  const rename = '#altList .row:nth-child(2) input';
  await page.fill(rename, '');
  assert.deepEqual(await seen(rename), { description: 'Naziv ne može biti prazan.', invalid: 'true' });
  await page.fill(rename, 'Rešenje A');
  assert.deepEqual(await seen(rename), { description: 'Alternativa sa tim nazivom već postoji.', invalid: 'true' });
  // The note is a text on the page, under its field.
  assert.equal(await page.locator('#altList .row:nth-child(2) .field-note').textContent(),
    'Alternativa sa tim nazivom već postoji.');
  await page.fill(rename, 'Rešenje D');
  assert.deepEqual(await seen(rename), clear);
  assert.equal(await page.locator('#altList .field-note').count(), 0);
  assert.deepEqual(page.errors, []);
});

test('the focus stays on its row after undo on a slider, a rename with Enter and a removal', async () => {
  const page = await openPage(browser);
  await page.click('[data-act=demo]');
  await page.click('nav button:nth-child(2)');
  const slider = page.locator('#critCmp .cmp input').nth(2);
  await slider.focus();
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('Control+z');
  assert.deepEqual((await focused(page)).slice(0, 2), ['critCmp', '2']);
  await page.keyboard.press('Control+y');
  assert.deepEqual((await focused(page)).slice(0, 2), ['critCmp', '2']);

  await page.click('nav button:nth-child(1)');
  const field = page.locator('#critList .row:nth-child(2) input');
  await field.fill('Funkcije');
  await field.press('Enter');
  assert.deepEqual(await focused(page), ['renCrit', '1', 'Funkcije']);

  // × of the second alternative: the focus goes to the × of the row that
  // takes its place; of the last row, to the row before; of the only one,
  // to the field of a new name.
  await page.locator('#altList .row:nth-child(2) [data-act=delAlt]').click();
  assert.deepEqual(await focused(page), ['delAlt', '1', '']);
  assert.equal((await ax(page, ':focus')).name, 'Ukloni alternativu Rešenje C');
  await page.keyboard.press('Enter');
  assert.deepEqual(await focused(page), ['delAlt', '0', '']);
  await page.keyboard.press('Enter');
  assert.deepEqual(await focused(page), ['newAlt', '', '']);
  assert.deepEqual(page.errors, []);
});

test('a run of arrow presses on one slider is one step, like a drag', async () => {
  const page = await openPage(browser);
  await page.click('[data-act=demo]');
  await page.click('nav button:nth-child(2)');
  const reads = await texts(page, '#critCmp .read');
  await page.locator('#critCmp .cmp input').first().focus();
  for (let k = 0; k < 3; k++) await page.keyboard.press('ArrowLeft');
  const once = await texts(page, '#critCmp .read');
  assert.notDeepEqual(once, reads);
  // The next slider: a run of its own.
  await page.keyboard.press('Tab');
  for (let k = 0; k < 2; k++) await page.keyboard.press('ArrowRight');
  const twice = await texts(page, '#critCmp .read');
  assert.notDeepEqual(twice, once);
  await page.keyboard.press('Control+z');
  assert.deepEqual(await texts(page, '#critCmp .read'), once);
  await page.keyboard.press('Control+z');
  assert.deepEqual(await texts(page, '#critCmp .read'), reads);
  await page.keyboard.press('Control+Shift+z');
  assert.deepEqual(await texts(page, '#critCmp .read'), once);
  assert.deepEqual(page.errors, []);
});
