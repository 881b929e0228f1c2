// The results step as the user sees it: the ranking table and the hierarchy
// diagram whose connectors must sit on their boxes in every layout.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, openPage, texts } from './lib.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

const frames = (page) => page.evaluate(() => new Promise((done) =>
  requestAnimationFrame(() => requestAnimationFrame(done))));

async function add(page, field, text) {
  await page.fill(`#${field}`, text);
  await page.press(`#${field}`, 'Enter');
}

async function buildModel(page, crits, alts) {
  for (let i = 1; i <= crits; i++) await add(page, 'newCrit', 'Kriterijum ' + i);
  for (let i = 1; i <= alts; i++) await add(page, 'newAlt', 'Alternativa ' + i);
  await page.click('nav button:nth-child(4)');
  await frames(page);
}

// Where each connector begins and ends on screen, against the bottom centre of
// its upper box and the top centre of its lower box (in a large diagram, which
// runs from left to right: the middle of the right edge and of the left edge).
// Connectors come goal → criteria first, then per criterion to every
// alternative; those a large diagram hides are measured all the same.
function connectorEnds(page) {
  return page.evaluate(() => {
    const graph = document.getElementById('ahpGraph');
    const nodes = (kind) => [...graph.querySelectorAll(`[data-hnode=${kind}]`)];
    const [goal] = nodes('goal');
    const crits = nodes('criterion');
    const alts = nodes('alternative');
    const pairs = crits.map((c) => [goal, c]);
    for (const c of crits) for (const a of alts) pairs.push([c, a]);
    const paths = [...document.querySelectorAll('#ahpEdges path')];
    const layer = document.getElementById('ahpEdges').getScreenCTM();
    const onScreen = (path, at) => {
      const p = path.getPointAtLength(at).matrixTransform(layer);
      return [p.x, p.y];
    };
    const across = graph.classList.contains('ahp-large');
    const bottomCentre = (el) => {
      const r = el.getBoundingClientRect();
      return across ? [r.right, r.top + r.height / 2] : [r.left + r.width / 2, r.bottom];
    };
    const topCentre = (el) => {
      const r = el.getBoundingClientRect();
      return across ? [r.left, r.top + r.height / 2] : [r.left + r.width / 2, r.top];
    };
    return {
      count: paths.length,
      expected: pairs.length,
      ends: paths.map((path, i) => ({
        d: path.getAttribute('d'),
        start: onScreen(path, 0),
        end: onScreen(path, path.getTotalLength()),
        want: pairs[i] && [bottomCentre(pairs[i][0]), topCentre(pairs[i][1])],
      })),
    };
  });
}

async function assertConnectorsOnNodes(page) {
  const { count, expected, ends } = await connectorEnds(page);
  assert.equal(count, expected);
  assert.ok(count > 0);
  for (const [i, e] of ends.entries()) {
    const off = Math.max(
      Math.abs(e.start[0] - e.want[0][0]), Math.abs(e.start[1] - e.want[0][1]),
      Math.abs(e.end[0] - e.want[1][0]), Math.abs(e.end[1] - e.want[1][1]));
    assert.ok(off <= 0.5, `connector ${i} (${e.d}) is ${off.toFixed(2)} px off its nodes`);
  }
  return ends.map((e) => e.d);
}

const graphExtent = (page) => page.$eval('#ahpGraph', (g) => ({
  scrollWidth: g.scrollWidth, clientWidth: g.clientWidth,
  scrollHeight: g.scrollHeight, clientHeight: g.clientHeight,
  viewBox: document.getElementById('ahpEdges').getAttribute('viewBox'),
}));

test('at start the results step shows the note and no diagram', async () => {
  const page = await openPage(browser);
  await page.click('nav button:nth-child(4)');
  await frames(page);
  assert.equal(await page.textContent('#results'), 'Unesite bar dva kriterijuma i dve alternative.');
  assert.equal(await page.innerHTML('#hierarchy'), '');
  assert.deepEqual(page.errors, []);
});

test('the sample model: table, sentence, diagram and connectors on their nodes', async () => {
  const page = await openPage(browser);
  await page.click('[data-act=demo]');
  await frames(page);
  assert.deepEqual(await page.$$eval('section.on', (s) => s.map((e) => e.id)), ['s3']);
  const rows = await page.$$eval('#results tr', (trs) => trs.slice(1).map((tr) => {
    const [rank, name, score, bar] = tr.children;
    const span = bar.querySelector('.bar > span');
    return [rank.textContent, name.textContent, name.style.fontWeight, score.textContent,
      span.style.width, span.style.background];
  }));
  assert.deepEqual(rows, [
    ['1.', 'Rešenje B', '600', '0,450', '100%', 'var(--teal)'],
    ['2.', 'Rešenje A', '', '0,316', '70.2%', 'var(--acc)'],
    ['3.', 'Rešenje C', '', '0,233', '51.8%', 'var(--acc)'],
  ]);
  assert.equal(await page.textContent('#results p'),
    'Najbolje rangirana alternativa: Rešenje B, ispred alternative Rešenje A za 0,134.');
  assert.deepEqual(await texts(page, '.ahp-node-meta strong'),
    ['24,5%', '50,5%', '15,7%', '9,3%', '31,6%', '45,0%', '23,3%']);
  assert.deepEqual(await texts(page, '.ahp-final-item.best .ahp-final-name'), ['Rešenje B']);
  assert.equal(await page.textContent('[data-hnode=goal]'), 'Izbor ERP rešenja za srednje preduzeće');

  await assertConnectorsOnNodes(page);
  const widths = await page.$$eval('#ahpEdges path', (ps) => ps.map((p) => p.getAttribute('stroke-width')));
  assert.deepEqual(widths.slice(0, 7), ['2', '2', '2', '2', '2.23', '1.27', '1.70']);
  const extent = await graphExtent(page);
  assert.equal(extent.viewBox, `0 0 ${extent.clientWidth} ${extent.clientHeight}`);
  assert.deepEqual(page.errors, []);
});

test('a window resize redraws the connectors from the new positions', async () => {
  const page = await openPage(browser);
  await page.click('[data-act=demo]');
  await frames(page);
  const before = await assertConnectorsOnNodes(page);
  await page.setViewportSize({ width: 960, height: 820 });
  await frames(page);
  const after = await assertConnectorsOnNodes(page);
  assert.notDeepEqual(after, before);
  assert.deepEqual(page.errors, []);
});

test('with six alternatives in a narrow window the connectors follow the scrolled row', async () => {
  const page = await openPage(browser, { viewport: { width: 900, height: 820 } });
  await buildModel(page, 3, 6);
  const extent = await graphExtent(page);
  assert.ok(extent.scrollWidth > extent.clientWidth, 'the alternatives row overflows');
  assert.equal(extent.viewBox, `0 0 ${extent.scrollWidth} ${Math.max(extent.scrollHeight, extent.clientHeight)}`);
  await assertConnectorsOnNodes(page);
  for (const x of [300, 10000]) {
    await page.$eval('#ahpGraph', (g, left) => { g.scrollLeft = left; }, x);
    await frames(page);
    assert.ok(await page.$eval('#ahpGraph', (g) => g.scrollLeft) > 0);
    await assertConnectorsOnNodes(page);
  }
  // A redraw while scrolled (the window resized) keeps them on their nodes too.
  await page.setViewportSize({ width: 910, height: 800 });
  await frames(page);
  await assertConnectorsOnNodes(page);
  assert.deepEqual(page.errors, []);
});

test('the connector layer shrinks with the graph when the window widens', async () => {
  // Wider, the final ranking takes more columns and the graph gets shorter.
  // With ten alternatives the diagram runs from left to right.
  const page = await openPage(browser, { viewport: { width: 900, height: 820 } });
  await buildModel(page, 2, 10);
  const narrow = await graphExtent(page);
  await page.setViewportSize({ width: 1180, height: 820 });
  await frames(page);
  const wide = await graphExtent(page);
  assert.ok(wide.clientHeight < narrow.clientHeight);
  assert.equal(wide.scrollHeight, wide.clientHeight, 'no vertical scrolling inside the graph');
  assert.equal(wide.viewBox, `0 0 ${wide.scrollWidth} ${wide.clientHeight}`);
  await assertConnectorsOnNodes(page);
  assert.deepEqual(page.errors, []);
});
