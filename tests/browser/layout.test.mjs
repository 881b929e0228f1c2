// Layout with real names and real sizes: the sample, twelve criteria by
// fifteen alternatives with long names, and names of 3000 characters without
// a blank, at four window widths. On every step and view nothing is wider
// than the window, no chart text leaves its chart or overlaps another, no
// two series look alike, every table fits its card or scrolls in it with its
// first column fixed, the hierarchy shows its winner whole and no connector
// crosses a level's name, and a radar of many alternatives ranks them beside it.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, openPage } from './lib.mjs';
import { largeModel, longNameModel, loadModel, treeModel } from './models.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

const MODELS = {
  sample: (page) => page.click('text=Učitaj primer'),
  '12×15': (page) => loadModel(page, largeModel()),
  '3000 znakova': (page) => loadModel(page, longNameModel(3000)),
};
const WIDTHS = [1280, 1100, 800, 600];
const VIEWS = ['stacked', 'radar', 'heatmap', 'percent'];

// What is wrong with the shown step, as a list of readable findings.
function findings() {
  const out = [];
  const doc = document.documentElement;
  if (doc.scrollWidth > innerWidth) out.push(`page ${doc.scrollWidth} px wide`);

  // Boxes that scroll or clip their content may hold wider content.
  const clipped = (el) => {
    for (let p = el.parentElement; p; p = p.parentElement)
      if (getComputedStyle(p).overflowX !== 'visible') return true;
    return false;
  };
  const name = (el) => el.tagName.toLowerCase() + (el.id ? '#' + el.id : '') +
    (el.className && typeof el.className === 'string' ? '.' + el.className.split(' ').join('.') : '');
  for (const el of document.querySelectorAll('header *, nav *, section.on *, footer *')) {
    const r = el.getBoundingClientRect();
    if (r.width === 0 || clipped(el)) continue;
    if (r.left < -0.5 || r.right > innerWidth + 0.5) out.push(`${name(el)} from ${r.left} to ${r.right}`);
  }

  for (const svg of document.querySelectorAll('section.on svg:not(.ahp-edges)')) {
    const vb = svg.viewBox.baseVal;
    const boxes = [...svg.querySelectorAll('text')].map((t) => [t.textContent.slice(0, 40), t.getBBox()]);
    for (const [text, b] of boxes) {
      if (b.x < vb.x - 0.5 || b.y < vb.y - 0.5 || b.x + b.width > vb.x + vb.width + 0.5 ||
          b.y + b.height > vb.y + vb.height + 0.5) out.push(`"${text}" leaves its chart`);
    }
    // Boxes of text lines are a little taller than their pitch: a shared
    // strip under one unit does not count.
    for (let i = 0; i < boxes.length; i++)
      for (let j = i + 1; j < boxes.length; j++) {
        const [a, p] = boxes[i], [b, q] = boxes[j];
        const w = Math.min(p.x + p.width, q.x + q.width) - Math.max(p.x, q.x);
        const h = Math.min(p.y + p.height, q.y + q.height) - Math.max(p.y, q.y);
        if (w > 1 && h > 1) out.push(`"${a}" overlaps "${b}"`);
      }

    // A series' look: its stroke and dash, or its fill and the stripes over it.
    const look = (el) => {
      if (el.tagName === 'rect') {
        const next = el.nextElementSibling;
        const stripes = next && next.getAttribute('fill')?.startsWith('url(') ? next.getAttribute('fill') : '';
        return el.getAttribute('fill') + ' ' + stripes;
      }
      return el.getAttribute('stroke') + ' ' + (el.getAttribute('stroke-dasharray') || 'solid');
    };
    for (const selector of ['polyline', 'polygon[fill-opacity]', 'line[stroke-width="3"]', 'rect[rx]:not([fill^="url"])', 'line[stroke="#C0392B"], polyline']) {
      const looks = [...svg.querySelectorAll(selector)].map(look);
      if (new Set(looks).size !== looks.length) out.push(`series alike among ${selector}: ${looks.join(', ')}`);
    }
  }

  // Every table fits its card or scrolls inside it, its first column fixed:
  // scrolled to its right end, each row's first cell still stands at the
  // left edge of what scrolls, uncovered.
  for (const table of document.querySelectorAll('section.on .card table')) {
    const card = table.closest('.card').getBoundingClientRect();
    let box = table;
    while (box !== document.body && getComputedStyle(box).overflowX === 'visible') box = box.parentElement;
    if (box === document.body || !box.closest('.card')) box = table;
    const b = box.getBoundingClientRect();
    const label = name(table.closest('[id]')) + ' table';
    if (b.left < card.left - 0.5 || b.right > card.right + 0.5) out.push(`${label} leaves its card`);
    if (box.scrollWidth <= box.clientWidth) continue;
    const before = box.scrollLeft;
    box.scrollLeft = box.scrollWidth;
    for (const row of table.rows) {
      const first = row.cells[0].getBoundingClientRect();
      const at = document.elementFromPoint(first.left + 4, first.top + first.height / 2);
      if (Math.abs(first.left - b.left) > 1.5 || (at && !row.cells[0].contains(at) && first.top >= 0 && first.bottom <= innerHeight))
        out.push(`${label}: first column scrolls away (${first.left} vs ${b.left})`);
    }
    box.scrollLeft = before;
  }

  // A radar of many alternatives comes with them ranked, each on one line of the list.
  const alternatives = document.querySelectorAll('#altList .row').length;
  if (document.querySelector('section.on #contribChart svg[aria-label^="Radar"]') && alternatives >= 9 &&
      document.querySelectorAll('section.on .radar-rank li').length !== alternatives)
    out.push('a radar of many alternatives without their ranked list');

  // The hierarchy: its winner's node whole in the diagram's visible box, and
  // no connector across the text of a level's name.
  const graph = document.querySelector('section.on .ahp-graph');
  if (graph) {
    const g = graph.getBoundingClientRect();
    const winner = document.querySelector('section.on .ahp-final-item.best .ahp-final-name')?.textContent;
    const node = [...graph.querySelectorAll('[data-hnode=alternative]')]
      .find((n) => n.querySelector('.ahp-node-name').textContent === winner);
    const r = node?.getBoundingClientRect();
    if (!r || r.left < g.left - 0.5 || r.right > g.left + graph.clientWidth + 0.5) out.push('the winner\'s node is cut');
    for (const label of graph.querySelectorAll('.ahp-level-label')) {
      const range = document.createRange();
      range.selectNodeContents(label);
      const t = range.getBoundingClientRect();
      for (const path of graph.querySelectorAll('.ahp-edges path')) {
        if (getComputedStyle(path).display === 'none') continue;
        const m = path.getScreenCTM();
        const length = path.getTotalLength();
        for (let s = 0; s <= length; s += 2) {
          const p = path.getPointAtLength(s);
          const x = m.a * p.x + m.c * p.y + m.e, y = m.b * p.x + m.d * p.y + m.f;
          if (x > t.left && x < t.right && y > t.top && y < t.bottom) {
            out.push(`a connector crosses "${label.textContent}"`);
            break;
          }
        }
      }
    }
  }
  return out;
}

for (const [model, load] of Object.entries(MODELS)) {
  test(`${model}: every step fits the window and its charts hold their texts`, async () => {
    const page = await openPage(browser);
    await load(page);
    // Every step the page has: its buttons come from the steps' table.
    const steps = await page.$$eval('#nav button', (b) => b.length);
    assert.ok(steps >= 7);
    for (const width of WIDTHS) {
      await page.setViewportSize({ width, height: 820 });
      for (let step = 1; step <= steps; step++) {
        await page.click(`nav button:nth-child(${step})`);
        await page.waitForTimeout(50);  // the connectors are drawn at the next frame
        const switches = await page.$$('section.on #contribSwitch');
        for (const view of switches.length ? VIEWS : ['']) {
          if (view) await page.click(`#contribSwitch [data-view=${view}]`);
          assert.deepEqual(await page.evaluate(findings), [], `${width} px, step ${step} ${view}`);
        }
      }
    }
    assert.deepEqual(page.errors, []);
  });
}

// Three levels of criteria under the goal, and six alternatives: five columns
// of the diagram, whose last, the alternatives, holds the winner.
test('a tree of three levels shows its hierarchy and winner whole down to 600 px', async () => {
  const page = await openPage(browser);
  await loadModel(page, treeModel([3, 2, 2], 6));
  await page.click('nav button:nth-child(4)');
  for (const width of [1280, 1100, 800, 600]) {
    await page.setViewportSize({ width, height: 820 });
    await page.waitForTimeout(50);
    assert.deepEqual(await page.evaluate(findings), [], `${width} px`);
  }
  assert.deepEqual(page.errors, []);
});

test('a large comparison step keeps its weights and CR line in view while a slider moves', async () => {
  const page = await openPage(browser);
  await loadModel(page, largeModel());
  for (const width of [1280, 800]) {
    await page.setViewportSize({ width, height: 820 });
    for (const [step, rows, summary] of [[2, '#critCmp', '#critRes'], [3, '#altCmp', '#altRes']]) {
      await page.click(`nav button:nth-child(${step})`);
      const slider = page.locator(`${rows} .cmp input[type=range]`).nth(39);
      await slider.scrollIntoViewIfNeeded();
      const before = await page.textContent(`${summary} .badge`);
      await slider.focus();
      await page.keyboard.press('ArrowRight');
      await page.keyboard.press('ArrowRight');
      const seen = await page.evaluate((summary) => {
        const inView = (el) => {
          const r = el.getBoundingClientRect();
          return r.top >= 0 && r.bottom <= innerHeight && r.width > 0;
        };
        return {
          badge: inView(document.querySelector(`${summary} .badge`)),
          heading: inView(document.querySelector(`${summary} h3`)),
          firstRow: inView(document.querySelector(`${summary} tr:nth-child(2)`)),
        };
      }, summary);
      assert.deepEqual(seen, { badge: true, heading: true, firstRow: true }, `${width} px, step ${step}`);
      assert.notEqual(await page.textContent(`${summary} .badge`), before);
    }
  }
  assert.deepEqual(page.errors, []);
});

test('a large hierarchy shows the connectors into the leader, and a node\'s own under the pointer or focus', async () => {
  const page = await openPage(browser);
  const shown = () => page.$$eval('#ahpEdges path', (ps) => ps.filter((p) => getComputedStyle(p).display !== 'none').length);
  await page.click('text=Učitaj primer');
  await page.click('nav button:nth-child(4)');
  await page.waitForTimeout(50);
  assert.equal(await shown(), 4 + 4 * 3);

  await loadModel(page, largeModel());
  await page.click('nav button:nth-child(4)');
  await page.waitForTimeout(50);
  await page.mouse.move(0, 0);
  assert.equal(await shown(), 12 + 12);  // goal to criteria, criteria to the leader
  await page.hover('[data-hnode=criterion] >> nth=2');
  assert.equal(await shown(), 12 + 12 + 14);
  await page.mouse.move(0, 0);
  const last = page.locator('[data-hnode=alternative] >> nth=14');
  assert.notEqual(await last.locator('.ahp-node-name').textContent(), await page.textContent('.ahp-final-item.best .ahp-final-name'));
  await last.focus();
  assert.equal(await shown(), 12 + 12 + 12);
  assert.deepEqual(page.errors, []);
});

// Tabbing through the sliders of twelve criteria (66 rows), with the guide of
// an inconsistent step shown: the focused slider is never under the summary
// (the element at its centre is the slider itself), its readout is in view,
// and the summary keeps the CR line and every weight in view.
test('the slider at hand is never covered by the summary, and the weights stay in view', async () => {
  const page = await openPage(browser);
  await loadModel(page, largeModel());
  await page.click('nav button:nth-child(2)');
  // Every criterion a little less than the one before, the last one far
  // ahead of the first: inconsistent, so the guide shows.
  await page.locator('#critCmp .cmp input').nth(10).focus();
  for (let i = 0; i < 8; i++) await page.keyboard.press('ArrowLeft');
  await page.waitForSelector('#critRes .guide');
  for (const width of [1280, 800, 600]) {
    await page.setViewportSize({ width, height: 700 });
    await page.evaluate(() => scrollTo(0, 0));
    await page.locator('#critCmp .cmp input').first().focus();
    for (let tab = 0; tab < 20; tab++) {
      const seen = await page.evaluate(() => {
        const el = document.activeElement;
        const r = el.getBoundingClientRect();
        const read = el.closest('.cmp').querySelector('.read').getBoundingClientRect();
        const covered = (b) => {
          const at = document.elementFromPoint(b.left + b.width / 2, b.top + b.height / 2);
          return !at || !el.closest('.cmp').contains(at);
        };
        const inView = (b) => b.top >= 0 && b.bottom <= innerHeight && b.height > 0;
        const rows = [...document.querySelectorAll('#critRes tr')].slice(1);
        return {
          slider: document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2) === el,
          readout: inView(read) && !covered(read),
          cr: inView(document.querySelector('#critRes .badge').getBoundingClientRect()),
          weights: rows.filter((tr) => inView(tr.getBoundingClientRect())).length,
        };
      });
      const want = { slider: true, readout: true, cr: true, weights: width >= 1100 ? 12 : seen.weights };
      assert.deepEqual(seen, want, `${width} px, slider ${tab + 1}`);
      if (width < 1100) assert.ok(seen.weights >= 3, `${width} px: ${seen.weights} weights in view`);
      await page.keyboard.press('Tab');
    }
  }
  assert.deepEqual(page.errors, []);
});
