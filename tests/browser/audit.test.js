// An accessibility audit of the web page by axe-core, run in the page in
// headless Chromium: at the title menu, in play and with its panels open,
// on a laptop and on a phone, by the rules of WCAG 2.2 AA and axe's best
// practice, and with the rule that a visible label is part of its
// control's accessible name.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const s = require('./support.js');

const shared = s.setUp(test, assert);
const AXE = require.resolve('axe-core/axe.min.js');

// The violations axe finds, and what it could not decide about labels in
// names, as short lines.
async function audit(page) {
  await page.addScriptTag({path: AXE});
  const result = await page.evaluate(() => axe.run(document, {
    runOnly: {type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice']},
    rules: {'label-content-name-mismatch': {enabled: true}},
  }));
  const lines = (list) => list.flatMap((r) => r.nodes.map((n) => `${r.id}: ${n.target.join(' ')}`));
  return {
    violations: lines(result.violations),
    undecided: lines(result.incomplete.filter((r) => r.id === 'label-content-name-mismatch')),
    rules: result.passes.length + result.violations.length + result.incomplete.length,
  };
}

const ROOMS = [
  {what: 'a laptop', viewport: {width: 1366, height: 768}},
  {what: 'a phone', viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
];

test('axe finds nothing at the title menu, in play and with the panels open', async (t) => {
  for (const {what, ...room} of ROOMS) {
    const page = await shared.open(t, room);
    const check = async (where) => {
      const found = await audit(page);
      assert.ok(found.rules > 20, `${what}, ${where}: axe ran`);
      assert.deepEqual(found.violations, [], `${what}, ${where}`);
      assert.deepEqual(found.undecided, [], `${what}, ${where}: labels in names`);
    };
    await s.waitForText(page, '1 - Nová hra');
    await check('the title menu');
    const home = await s.startGame(page);
    await s.press(page, 'ArrowUp');
    await s.waitForPlaceOtherThan(page, home);
    await s.saveAs(page, 'hra');
    await check('in play');
    for (const panel of ['saves', 'transcript', 'help']) await page.click(`#${panel} summary`);
    await page.locator('#save-list li').waitFor();
    await check('the panels open');
  }
});
