// The web page on a phone, in headless Chromium with a phone's screen and
// touch: the reading view (what the game says as text in the browser's
// own size, the latest of it in view above the keys), the keys that fit
// the room and fold, a touch on the screen for "press a key", and the
// whole game won by touch in the reading view.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const s = require('./support.js');

const shared = s.setUp(test, assert);
const PHONE = {deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const phone = (width, height, remember) => ({viewport: {width, height}, ...PHONE, remember});

// Taps the touch key of the game's key `key` (as the browser names it).
const tap = (page, key) => page.tap(`#keys button[data-key="${key}"]`);

// Where the reading view, its latest announcement, the keys and the
// pictured screen lie, and the sizes of its text.
function readingView(page) {
  return page.evaluate(() => {
    const heard = document.getElementById('heard');
    const latest = heard.lastElementChild;
    const box = (el) => {
      const r = el.getBoundingClientRect();
      return {top: r.top, bottom: r.bottom, width: r.width, height: r.height};
    };
    const transcript = document.getElementById('transcript-text').value;
    return {
      reading: document.body.classList.contains('reading'),
      pressed: document.getElementById('view').getAttribute('aria-pressed'),
      live: heard.getAttribute('role') + ' ' + heard.getAttribute('aria-live'),
      heard: box(heard), latest: box(latest), keys: box(document.getElementById('keys')),
      screen: box(document.getElementById('screen')), innerHeight,
      size: parseFloat(getComputedStyle(latest).fontSize),
      isLatest: transcript.endsWith(latest.textContent),
    };
  });
}

test('the reading view: the browser\'s text size, the latest announcement in view above the keys', async (t) => {
  for (const [width, height] of [[390, 844], [360, 640], [320, 568]]) {
    const what = `${width}x${height}`;
    const page = await shared.open(t, phone(width, height));
    await s.startGame(page, (k) => tap(page, k));
    await page.waitForFunction(() => document.getElementById('heard').textContent.includes('Si doma'));
    const v = await readingView(page);
    assert.ok(v.reading && v.pressed === 'true', `${what}: the reading view where a cell would be narrow`);
    assert.equal(v.live, 'log polite', `${what}: the live region itself`);
    assert.equal(v.size, 16, `${what}: the browser's size of text`);
    assert.ok(v.isLatest, `${what}: the last paragraph is the latest announcement`);
    assert.ok(v.heard.bottom <= v.keys.top + 0.5 && v.keys.top < v.innerHeight, `${what}: above the keys`);
    assert.ok(v.latest.top >= v.heard.top - 0.5 && v.latest.top < v.heard.bottom - 16,
              `${what}: the latest announcement begins in view ${JSON.stringify(v)}`);
    assert.ok(v.latest.bottom <= v.heard.bottom + 0.5 || v.latest.top <= v.heard.top + 0.5,
              `${what}: in view as far as the room allows ${JSON.stringify(v)}`);
    console.log(`# ${what}: text ${v.size} CSS px, the reading view ${v.heard.height.toFixed(0)} CSS px ` +
                `high; the pictured screen ${v.screen.width.toFixed(1)} CSS px wide, a cell ${
                (v.screen.width / 80).toFixed(2)} CSS px`);
  }
  // The text follows the browser's setting of its size.
  const page = await shared.open(t, phone(390, 844));
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Page.setFontSizes', {fontSizes: {standard: 22}});
  await s.waitForText(page, '1 - Nová hra');
  assert.equal((await readingView(page)).size, 22);
});

test('the view is the player\'s choice at any size, remembered; a touch on the picture enlarges it', async (t) => {
  const page = await shared.open(t, phone(390, 844));
  await s.waitForText(page, '1 - Nová hra');
  const width = () => page.evaluate(() => document.getElementById('screen').getBoundingClientRect().width);
  const small = await width();
  assert.ok(small < 390 / 2, `${small} CSS px`);
  await page.tap('#screen');
  await page.waitForFunction(() => document.getElementById('screen').getBoundingClientRect().width > 380);
  await page.tap('#screen');
  await page.waitForFunction((w) => document.getElementById('screen').getBoundingClientRect().width === w, small);

  await page.tap('#view');
  assert.equal((await readingView(page)).reading, false);
  await page.waitForFunction(() => document.getElementById('screen').getBoundingClientRect().width > 389);
  await page.reload();
  await s.waitShown(page);
  assert.equal((await readingView(page)).reading, false, 'remembered');
  // On a laptop too.
  const laptop = await shared.open(t, {viewport: {width: 1366, height: 768}});
  await laptop.click('#view');
  await s.waitForText(laptop, '1 - Nová hra');
  const v = await readingView(laptop);
  assert.ok(v.reading && v.size === 16 && v.heard.height > 300, JSON.stringify(v));
});

// The game's keys among the touch keys that show, and where they lie.
function keysShown(page) {
  return page.locator('#keys button:visible').evaluateAll((bs) => bs.map((b) => {
    const r = b.getBoundingClientRect();
    return {key: b.dataset.key || b.id, top: r.top, bottom: r.bottom, left: r.left, right: r.right};
  }));
}
const keyNames = async (page) => (await keysShown(page)).map((k) => k.key);

test('the keys fold to one row; the keys a wait takes stay; a typed line keeps only its own', async (t) => {
  const page = await shared.open(t, phone(390, 844, {keys: 'open'}));
  await s.waitForText(page, '1 - Nová hra');
  assert.deepEqual(await keyNames(page), [...'1234567890', 'A', 'B', 'N', 'Enter', 'Escape', 'fold'],
                   'the title menu\'s answers');
  await s.startGame(page, (k) => tap(page, k));
  assert.equal((await keyNames(page)).length, 4 + 12 + 3, 'the arrows, the commands, Enter, Esc, fold');

  await page.tap('#fold');
  const row = await keysShown(page);
  assert.deepEqual(row.map((k) => k.key), ['Enter', 'Escape', 'fold']);
  assert.ok(row.every((k) => Math.abs(k.top - row[0].top) < 1), 'one row');
  assert.equal(await page.locator('#fold').getAttribute('aria-expanded'), 'false');

  // Folded, what a wait needs comes back: the quit question's A and N, a
  // choice's digits.
  await s.press(page, 'x');
  await s.waitForText(page, 'POSLEDNÉ VAROVANIE');
  for (const key of ['A', 'N']) assert.ok((await keyNames(page)).includes(key), key);
  await tap(page, 'N');
  await s.waitForText(page, 'Môžeš ísť na:');
  assert.deepEqual(await keyNames(page), ['Enter', 'Escape', 'fold']);
  await s.press(page, 'p');
  await s.waitForText(page, 'Vyber, čo chceš preskúmať:');
  assert.ok((await keyNames(page)).includes('1'), 'a choice\'s digits');
  await tap(page, 'Escape');
  await s.waitForText(page, 'Môžeš ísť na:');

  // A typed line: the field, Enter and Esc, nothing else, also with the
  // phone's keyboard taking half the screen.
  await s.press(page, 's');
  await s.waitForText(page, 'Napíš názov hry, ktorú chceš uložiť:');
  assert.deepEqual(await keyNames(page), ['Enter', 'Escape']);
  assert.ok(await page.locator('#bar').isHidden());
  await page.setViewportSize({width: 390, height: 420});
  await page.keyboard.insertText('skratka');
  const inView = await page.evaluate(() => ['line', 'heard'].map((id) => {
    const r = document.getElementById(id).getBoundingClientRect();
    return r.top >= 0 && r.bottom <= innerHeight && r.height > 0;
  }));
  assert.deepEqual(inView, [true, true], 'the field and the text');
  for (const k of await keysShown(page)) assert.ok(k.bottom <= 420, `${k.key} in view`);
  await tap(page, 'Enter');
  await s.waitForText(page, 'Súbor skratka.sav bol uložený/načítaný v poriadku.');

  // Unfolded again, remembered.
  await page.setViewportSize({width: 390, height: 844});
  await page.tap('#fold');
  await tap(page, 'Enter');
  await s.waitForText(page, 'Môžeš ísť na:');
  assert.equal((await keyNames(page)).length, 4 + 12 + 3);
  assert.equal(await page.evaluate(() => localStorage.getItem('korvan2-keys')), 'open');
});

test('on its side with the keys folded, the screen takes the full height; every key a wait takes shows', async (t) => {
  const page = await shared.open(t, phone(844, 390, {keys: 'open'}));
  await s.startGame(page, (k) => tap(page, k));
  await page.tap('#fold');
  await page.waitForFunction(() => document.getElementById('screen').getBoundingClientRect().height > 389);
  const b = await page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return {top: r.top, height: r.height, width: r.width};
  });
  assert.ok(Math.abs(b.top) < 0.5 && Math.abs(b.height - 390) < 0.5 && Math.abs(b.width - 702) < 1,
            JSON.stringify(b));

  // The smallest phone on its side: the quit question's answers in view,
  // folded or not.
  for (const keys of ['folded', 'open']) {
    const small = await shared.open(t, phone(568, 320, {keys}));
    await s.startGame(small, (k) => tap(small, k));
    await s.press(small, 'x');
    await s.waitForText(small, 'POSLEDNÉ VAROVANIE');
    const shown = await keysShown(small);
    for (const key of ['A', 'N', 'Enter', 'Escape']) {
      const k = shown.find((x) => x.key === key);
      assert.ok(k && k.top >= 0 && k.bottom <= 320 && k.right <= 568, `${keys}: ${key} in view ${JSON.stringify(k)}`);
    }
    await tap(small, 'N');
    await s.waitForText(small, 'Môžeš ísť na:');
  }
});

test('a touch on the screen is the key that a "press a key" waits for, and nothing elsewhere', async (t) => {
  const page = await shared.open(t, phone(390, 844, {view: 'screen'}));
  await s.waitForText(page, '1 - Nová hra');
  await tap(page, '1');
  await s.waitForText(page, 'Stlač ENTER');
  await page.tap('#screen');
  const home = s.place(await s.waitForText(page, 'Môžeš ísť na:'));
  // The turn screen waits for a command: a touch does nothing.
  const before = await s.cells(page);
  await page.tap('#screen');
  await page.waitForTimeout(300);
  assert.deepEqual(await s.cells(page), before);
  // A pause: the inventory.
  await tap(page, 'i');
  await page.locator('#keys[data-wait="any"]').waitFor({state: 'attached'});
  await page.tap('#screen');
  assert.deepEqual(s.place(await s.waitForText(page, 'Môžeš ísť na:')), home);
});

// The walkthrough's keys, and the texts that the screen shows on the way.
function walkthrough() {
  const steps = [];
  const file = path.join(s.SOURCE_DIR, 'tests/story/walkthrough.keys');
  const named = {'<up>': 'ArrowUp', '<down>': 'ArrowDown', '<left>': 'ArrowLeft', '<right>': 'ArrowRight',
                 '<enter>': 'Enter', '<space>': 'Enter'};
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    if (line.startsWith('? ')) {
      steps.push({shows: line.slice(2).trim()});
      continue;
    }
    if (line.startsWith('?en ')) continue;  // what an English screen shows
    for (const word of line.replace(/#.*/, '').trim().split(/\s+/).filter(Boolean)) {
      for (const key of named[word] ? [named[word]] : [...word]) steps.push({key});
    }
  }
  return steps;
}

test('the whole game is won by touch in the reading view', async (t) => {
  const page = await shared.open(t, phone(390, 844, {keys: 'open'}));
  assert.equal((await readingView(page)).reading, true);
  let taps = 0;
  for (const step of walkthrough()) {
    if (step.shows) {
      await s.waitForText(page, step.shows, 10000);
      continue;
    }
    // A touch player ends a pause with Enter where the key that comes next
    // is not among the keys of the pause (a key the DOS player would have
    // pressed to end the pause and to start what follows at once).
    await page.waitForFunction(() => document.getElementById('keys').dataset.wait !== 'delay');
    const button = page.locator(`#keys button[data-key="${step.key}"]`);
    if (!(await button.isVisible()) && await page.locator('#keys').getAttribute('data-wait') === 'any') {
      await tap(page, 'Enter');
      ++taps;
    }
    await tap(page, step.key);
    ++taps;
  }
  await page.waitForFunction(() => document.body.dataset.exitCode === '0');
  assert.match(await page.locator('#heard').textContent(), /Gratulujem Ti k dohraniu textovej hry/);
  console.log(`# the walkthrough: ${taps} taps`);
});
