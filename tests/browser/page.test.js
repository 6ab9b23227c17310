// The game in its web page, in headless Chromium: the screen's pixels and
// its size in every room, the keys, saved games across a reload, the end of
// the game, the system information figures, a page that does nothing while
// the game waits; what a screen reader hears, a phone's touch keys and text
// field, the keyboard's way out and back, leaving, playing offline.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const s = require('./support.js');

// The file's server and browser; `open(t, options)` opens a page of its own,
// whose console errors fail the test that opened it.
const shared = s.setUp(test, assert);
const open = shared.open;

const PALETTE = [
  0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
  0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
];

const {place, startGame, waitForPlaceOtherThan} = s;

test('the title screen shows, pixel for pixel, the screen font in the VGA colours', async (t) => {
  const page = await open(t);
  const rows = await s.waitForText(page, '1 - Nová hra');
  assert.ok(rows.some((r) => r.includes('Organizácia Korvan 2')));

  const screenCells = await s.cells(page);
  // The canvas holds each of the screen's pixels as a square of whole
  // pixels; one of each square, and how many squares are not even.
  const shown = await page.evaluate(() => {
    const c = document.getElementById('screen');
    const m = c.width / 720;
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const pixels = new Array(720 * 400 * 4);
    let uneven = 0;
    for (let y = 0; y < 400; ++y) {
      for (let x = 0; x < 720; ++x) {
        const first = ((y * m) * c.width + x * m) * 4;
        for (let i = 0; i < 4; ++i) pixels[(y * 720 + x) * 4 + i] = d[first + i];
        for (let dy = 0; dy < m; ++dy) {
          for (let dx = 0; dx < m; ++dx) {
            const at = ((y * m + dy) * c.width + x * m + dx) * 4;
            if (d[at] !== d[first] || d[at + 1] !== d[first + 1] || d[at + 2] !== d[first + 2]) ++uneven;
          }
        }
      }
    }
    return {m, height: c.height, uneven, pixels};
  });
  assert.ok(Number.isInteger(shown.m) && shown.m >= 1, `factor ${shown.m}`);
  assert.equal(shown.height, 400 * shown.m);
  assert.equal(shown.uneven, 0, 'each pixel a square of one colour');
  const pixels = shown.pixels;
  const font = s.screenFont();
  let wrong = 0;
  let first = '';
  for (let row = 0; row < 25; ++row) {
    for (let col = 0; col < 80; ++col) {
      const byte = screenCells[(row * 80 + col) * 2];
      const attr = screenCells[(row * 80 + col) * 2 + 1];
      const glyph = font[byte];
      assert.ok(glyph && glyph.length === 16, `the screen font has a glyph for byte ${byte}`);
      for (let y = 0; y < 16; ++y) {
        // The line-drawing bytes repeat their eighth column in the ninth.
        const ninth = byte >= 0xC0 && byte <= 0xDF ? glyph[y] & 1 : 0;
        for (let x = 0; x < 9; ++x) {
          const on = x < 8 ? (glyph[y] >> (7 - x)) & 1 : ninth;
          const rgb = PALETTE[on ? attr & 0x0F : (attr >> 4) & 0x07];
          const at = ((row * 16 + y) * 720 + col * 9 + x) * 4;
          const got = (pixels[at] << 16) | (pixels[at + 1] << 8) | pixels[at + 2];
          if (got !== rgb || pixels[at + 3] !== 255) {
            if (!wrong++) first = `cell (${col + 1},${row + 1}) byte ${byte} pixel (${x},${y})`;
          }
        }
      }
    }
  }
  assert.equal(wrong, 0, `pixels differ, first at ${first}`);
});

// Where the screen lies in the stage, its size and how it is drawn.
function screenBox(page) {
  return page.evaluate(() => {
    const c = document.getElementById('screen');
    const r = c.getBoundingClientRect();
    const stage = document.getElementById('stage').getBoundingClientRect();
    return {w: r.width, h: r.height, top: r.top - stage.top, bottom: stage.bottom - r.bottom,
            left: r.left - stage.left, right: stage.right - r.right,
            roomW: stage.width, roomH: stage.height, canvasW: c.width, ratio: devicePixelRatio,
            rendering: getComputedStyle(c).imageRendering};
  });
}

// The screen fits its room, centred, 720:400; by a whole number of device
// pixels where that fills 80 % of the room's width or height, and else as
// large as the room allows, drawn by the whole factor above and smoothed.
function assertFitted(b, what) {
  const near = (a, e) => Math.abs(a - e) <= 1;
  assert.ok(b.top >= -0.5 && b.bottom >= -0.5 && b.left >= -0.5 && b.right >= -0.5,
            `${what}: inside the room ${JSON.stringify(b)}`);
  assert.ok(near(b.left, b.right) && near(b.top, b.bottom), `${what}: centred`);
  assert.ok(Math.abs(b.w / b.h - 720 / 400) < 0.01, `${what}: 720:400`);
  const k = Math.floor(Math.min(b.roomW * b.ratio / 720, b.roomH * b.ratio / 400));
  const wholeFills = k >= 1 && (720 * k / b.ratio >= 0.8 * b.roomW || 400 * k / b.ratio >= 0.8 * b.roomH);
  if (wholeFills) {
    assert.equal(b.rendering, 'pixelated', what);
    assert.equal(b.canvasW, 720, what);
    assert.ok(near(b.w * b.ratio, 720 * k), `${what}: ${b.w} CSS px = ${k} device px a pixel`);
  } else {
    assert.equal(b.rendering, 'auto', what);
    assert.ok(near(b.w, b.roomW) || near(b.h, b.roomH), `${what}: as large as the room allows`);
    assert.equal(b.canvasW, 720 * Math.ceil(b.w / 720 * b.ratio), `${what}: drawn by the whole factor above`);
  }
}

const PHONE = {deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const ROOMS = [
  {what: 'a large window', viewport: {width: 1600, height: 1000}},
  {what: 'a laptop', viewport: {width: 1366, height: 768}},
  {what: 'a small window', viewport: {width: 1024, height: 640}},
  {what: 'a phone in portrait', viewport: {width: 390, height: 844}, ...PHONE, fullWidth: true,
   remember: {view: 'screen'}},
  {what: 'a phone in landscape', viewport: {width: 844, height: 390}, ...PHONE},
];

test('the screen fills its room, sharp, and follows it when it changes', async (t) => {
  for (const {what, fullWidth, ...room} of ROOMS) {
    const page = await open(t, room);
    const b = await screenBox(page);
    assertFitted(b, what);
    if (fullWidth) assert.ok(Math.abs(b.w - room.viewport.width) <= 1, `${what}: ${b.w} wide`);
    // The screen follows the room: an open panel of saved games (which
    // takes room from the screen, except beside a phone on its side), a
    // window made smaller.
    await page.click('#saves summary');
    await page.waitForFunction(() => new Promise((done) => requestAnimationFrame(
      () => requestAnimationFrame(() => done(document.getElementById('saves').open)))));
    const besideTheScreen = room.hasTouch && room.viewport.width > room.viewport.height;
    if (!besideTheScreen) {
      await page.waitForFunction((was) => {
        const r = document.getElementById('stage').getBoundingClientRect();
        return r.height !== was.roomH || r.width !== was.roomW;
      }, b);
    }
    await page.waitForFunction(() => {
      const c = document.getElementById('screen').getBoundingClientRect();
      const s = document.getElementById('stage').getBoundingClientRect();
      return c.top >= s.top - 0.5 && c.bottom <= s.bottom + 0.5;
    });
    assertFitted(await screenBox(page), `${what}, saved games open`);
  }
  const page = await open(t, {viewport: {width: 1600, height: 1000}});
  await page.setViewportSize({width: 1100, height: 700});
  await page.waitForFunction(() => document.getElementById('screen').style.width !== '1440px');
  assertFitted(await screenBox(page), 'a window made smaller');
});

test('keys: 1 and Enter start the game at home, the arrow walks north', async (t) => {
  const page = await open(t);
  const home = await startGame(page);
  assert.match(home.join('\n'), /Si doma\./);
  await s.press(page, 'ArrowUp');
  await waitForPlaceOtherThan(page, home);
});

test('the game\'s keys do not reach the browser; other shortcuts do', async (t) => {
  const page = await open(t);
  await page.evaluate(() => {
    window.prevented = {};
    window.addEventListener('keydown', (e) => {
      if (e.key !== 'Control') {
        window.prevented[(e.ctrlKey ? 'Control+' : '') + e.key] = e.defaultPrevented;
      }
    });
  });
  for (const key of ['Backspace', 'F1', 'F5', 'ArrowDown', 'PageDown', 'Home', ' ', 'Control+d']) {
    await page.keyboard.press(key === ' ' ? 'Space' : key);
  }
  const prevented = await page.evaluate(() => window.prevented);
  assert.deepEqual(prevented, {
    Backspace: true, F1: true, F5: true, ArrowDown: true, PageDown: true, Home: true, ' ': true,
    'Control+d': false,
  });
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  // Still the same page: F5 did not reload it.
  assert.ok(await page.evaluate(() => 'prevented' in window));
});

test('a saved game survives a reload, downloads, uploads and loads again', async (t) => {
  const page = await open(t);
  const home = await startGame(page);
  await s.press(page, 'ArrowUp');
  const north = await waitForPlaceOtherThan(page, home);

  // Saved under a name with Slovak letters, typed as such.
  await s.press(page, 's');
  await s.waitForText(page, 'Napíš názov hry, ktorú chceš uložiť:');
  await s.press(page, ...'hráč');
  await s.press(page, 'Enter');
  await s.waitForText(page, 'Súbor hráč.sav bol uložený/načítaný v poriadku.');
  const saved = await page.evaluate(() => {
    const st = FS.stat('/saves/hráč.sav');
    return {mode: st.mode & 0o777, text: new TextDecoder('latin1').decode(FS.readFile('/saves/hráč.sav'))};
  });
  assert.equal(saved.mode, 0o644);
  assert.equal(saved.text.split('\r\n').length - 1, 44, 'a 44-line file');

  // Back after a reload, from the browser's storage.
  await page.reload();
  await s.waitShown(page);
  await s.waitForText(page, '1 - Nová hra');
  await s.press(page, '2');
  await s.waitForText(page, 'Napíš názov hry, ktorú chceš nahrať:');
  await s.press(page, ...'hráč');
  await s.press(page, 'Enter');
  await s.waitForText(page, 'Súbor hráč.sav bol uložený/načítaný v poriadku.');
  await s.press(page, 'Enter');
  assert.deepEqual(place(await s.waitForText(page, 'Môžeš ísť na:')), north);

  // The same file downloads, and comes back under another name.
  await page.click('#saves summary');
  const link = page.locator('#save-list a', {hasText: 'hráč.sav'});
  const [download] = await Promise.all([page.waitForEvent('download'), link.click()]);
  assert.equal(download.suggestedFilename(), 'hráč.sav');
  const fs = require('node:fs');
  const bytes = fs.readFileSync(await download.path());
  assert.equal(bytes.toString('latin1'), saved.text);
  await page.setInputFiles('#upload', {name: 'druha.SAV', mimeType: 'application/octet-stream',
                                       buffer: bytes});
  await page.waitForFunction(() => document.getElementById('note').textContent.includes('druha'));
  assert.ok(await page.evaluate(() => FS.readdir('/saves').includes('druha.sav')));
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  await page.reload();
  await s.waitShown(page);
  await s.waitForText(page, '1 - Nová hra');
  await s.press(page, '2');
  await s.press(page, ...'druha');
  await s.press(page, 'Enter');
  await s.waitForText(page, 'Súbor druha.sav bol uložený/načítaný v poriadku.');
  await s.press(page, 'Enter');
  assert.deepEqual(place(await s.waitForText(page, 'Môžeš ísť na:')), north);
});

test('a failed load beeps a square wave at the timer\'s pitch for its delay', async (t) => {
  const page = await open(t);
  await page.evaluate(() => {
    window.tones = [];
    const create = AudioContext.prototype.createOscillator;
    AudioContext.prototype.createOscillator = function () {
      const o = create.call(this);
      const start = o.start.bind(o);
      const stop = o.stop.bind(o);
      const tone = {type: '', hz: 0, ms: -1};
      let at = 0;
      o.start = (...a) => {
        Object.assign(tone, {type: o.type, hz: o.frequency.value});
        window.tones.push(tone);
        at = performance.now();
        start(...a);
      };
      o.stop = (...a) => { tone.ms = performance.now() - at; stop(...a); };
      return o;
    };
  });
  await s.waitForText(page, '1 - Nová hra');
  await s.press(page, '2');
  await s.press(page, ...'nikde');
  await s.press(page, 'Enter');
  await s.waitForText(page, 'Nastala chyba č.2');
  // The tone ends by itself, when its delay's deadline wakes the game.
  await page.waitForFunction(() => window.tones.length > 0 && window.tones[0].ms >= 0);
  const tones = await page.evaluate(() => window.tones);
  assert.equal(tones.length, 1);
  assert.ok(tones[0].ms >= 40 && tones[0].ms < 1000, `${tones[0].ms} ms`);
  assert.equal(tones[0].type, 'square');
  assert.ok(Math.abs(tones[0].hz - 1193180 / Math.floor(1193180 / 700)) < 0.01, `${tones[0].hz} Hz`);
});

test('the touch keys play the game', async (t) => {
  const page = await open(t, {hasTouch: true, isMobile: true, viewport: {width: 740, height: 420}});
  assert.ok(await page.locator('#keys').isVisible());
  const tap = (key) => page.tap(`#keys button[data-key="${key}"]`);
  const home = await startGame(page, tap);
  await tap('ArrowUp');
  await waitForPlaceOtherThan(page, home);
});

test('the system information screen shows what the browser tells', async (t) => {
  const page = await open(t);
  await s.waitForText(page, '1 - Nová hra');
  // (Once the files for playing offline are kept: the quota follows what
  // the page uses.)
  await page.evaluate(() => navigator.serviceWorker.ready);
  const told = await page.evaluate(async () => {
    const e = await navigator.storage.estimate();
    return {version: /Chrome\/(\d+)\.(\d+)/.exec(navigator.userAgent).slice(1, 3).join('.'),
            memory: navigator.deviceMemory, quota: e.quota};
  });
  await s.press(page, '4');
  const rows = await s.waitForText(page, 'Verzia DOSu:');
  const line = (label) => rows.find((r) => r.includes(label)).slice(14);
  assert.equal(line('Verzia DOSu:'), `Verzia DOSu: ${told.version}`);
  assert.equal(line('Voľná pamäť:'), `Voľná pamäť: ${told.memory * 2 ** 30} bytov`);
  assert.equal(line('Celková kapacita disku:'), `Celková kapacita disku: ${told.quota} bytov`);
  const free = Number(/(\d+) bytov/.exec(line('Volné miesto na disku:'))[1]);
  assert.ok(free > 0 && free <= told.quota);
  const block = Number(/(\d+) bytov/.exec(line('Najväčší blok voľnej pamäte'))[1]);
  assert.ok(block > 0 && block < 16 * 2 ** 20, `${block}`);
});

test('the farewell stays on the screen, the exit code is 0, and the game starts again', async (t) => {
  const page = await open(t);
  await s.waitForText(page, '1 - Nová hra');
  await s.press(page, '5');
  await s.waitForText(page, 'POSLEDNÉ VAROVANIE');
  await s.press(page, 'a');
  await page.waitForFunction(() => document.body.dataset.exitCode !== undefined);
  assert.equal(await page.evaluate(() => document.body.dataset.exitCode), '0');
  const screenCells = await s.cells(page);
  const rows = s.rowsOf(screenCells);
  assert.ok(rows[0].length > 0, 'a farewell line at the top');
  assert.deepEqual(rows.slice(1).filter((r) => r !== ''), []);
  for (let i = 1; i < 4000; i += 2) assert.equal(screenCells[i], 0x07);
  assert.ok(await page.locator('#again').isVisible());
  // The button has the focus: Enter starts the game again.
  await s.press(page, 'Enter');
  await s.waitShown(page);
  await s.waitForText(page, '1 - Nová hra');
});

test('while the game waits for a key, the page runs no script', async (t) => {
  const page = await open(t);
  await s.waitForText(page, '1 - Nová hra');
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const metric = async (name) =>
    (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === name).value;
  const before = await metric('ScriptDuration');
  await page.waitForTimeout(2000);
  const after = await metric('ScriptDuration');
  assert.ok(after - before < 0.005, `${((after - before) * 1000).toFixed(1)} ms of script`);
});

// The texts of the accessibility tree's live log (what a screen reader
// reads out as it comes), the log's politeness and the canvas's name, from
// Chromium's own tree.
async function heard(page) {
  const cdp = await page.context().newCDPSession(page);
  const {nodes} = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const log = nodes.find((n) => n.role && n.role.value === 'log');
  const texts = [];
  const walk = (n) => {
    if (!n) return;
    if (n.role && n.role.value === 'StaticText' && n.name) texts.push(n.name.value);
    for (const id of n.childIds || []) walk(byId.get(id));
  };
  walk(log);
  const prop = (n, name) => ((n.properties || []).find((p) => p.name === name) || {value: {}}).value.value;
  const canvas = nodes.find((n) => n.role && n.role.value === 'application');
  return {text: texts.join(' ').replace(/\s+/g, ' '), live: log && prop(log, 'live'),
          canvas: canvas && canvas.name && canvas.name.value};
}

// A row of the place's frame as the text it shows.
const unframed = (row) => row.replace(/[\u2500-\u259F]/g, ' ').replace(/\s+/g, ' ').trim();

test('a screen reader hears the title menu, the place entered and the walk to the next', async (t) => {
  const page = await open(t);
  const menu = await s.waitForText(page, '1 - Nová hra');
  let h = await heard(page);
  assert.equal(h.live, 'polite');
  assert.equal(h.canvas, 'Obrazovka hry');
  for (const row of menu.filter((r) => /\d - /.test(r))) assert.ok(h.text.includes(unframed(row)), row);

  const home = await startGame(page);
  await s.press(page, 'ArrowUp');
  const north = await waitForPlaceOtherThan(page, home);
  await page.waitForFunction(() => document.getElementById('transcript-text').value.includes('Môžeš ísť na'));
  h = await heard(page);
  for (const row of north.map(unframed).filter((r) => r !== '')) {
    assert.ok(h.text.includes(row), `"${row}" heard in: ${h.text.slice(-600)}`);
  }
  // The transcript keeps all of it, the title menu too, to read again.
  await page.click('#transcript summary');
  const transcript = await page.locator('#transcript-text').inputValue();
  assert.ok(transcript.includes('1 - Nová hra'));
  for (const row of home.map(unframed).filter((r) => r !== '')) {
    assert.ok(transcript.replace(/\s+/g, ' ').includes(row), `"${row}" in the transcript`);
  }
});

// Every touch key on show big enough for a finger.
async function assertKeysBigEnough(page, what) {
  const boxes = await page.locator('#keys button:visible').evaluateAll(
    (bs) => bs.map((x) => x.getBoundingClientRect()).map((r) => [r.width, r.height]));
  assert.ok(boxes.length > 0, what);
  for (const box of boxes) assert.ok(box[0] >= 44 && box[1] >= 44, `${what}: a touch key of ${box}`);
}

test('on a phone in portrait: the screen across, named touch keys, a name typed in the field', async (t) => {
  const page = await open(t, {viewport: {width: 390, height: 844}, ...PHONE, remember: {view: 'screen'}});
  const b = await screenBox(page);
  assert.ok(Math.abs(b.w - 390) <= 1, `${b.w} CSS px wide`);
  const key = (name) => page.getByRole('button', {name, exact: true});
  await s.waitForText(page, '1 - Nová hra');
  await assertKeysBigEnough(page, 'the title menu');
  const home = await startGame(page, (k) => key(k).click());
  await assertKeysBigEnough(page, 'the turn screen');
  // The arrows as a cross: north over south, west and east either side,
  // level with each other and between the two.
  const at = {};
  for (const name of ['↑ Sever', '↓ Juh', '← Západ', '→ Východ']) {
    const r = await key(name).boundingBox();
    at[name.slice(2)] = {x: r.x + r.width / 2, y: r.y + r.height / 2};
  }
  assert.ok(Math.abs(at.Sever.x - at.Juh.x) < 1 && at.Sever.y < at.Západ.y && at.Západ.y < at.Juh.y);
  assert.ok(Math.abs(at.Západ.y - at.Východ.y) < 1 && at.Západ.x < at.Sever.x && at.Sever.x < at.Východ.x);
  await key('↑ Sever').click();
  const north = await waitForPlaceOtherThan(page, home);
  // Pressed as a switch or a screen reader presses it: Space on the focused key.
  await key('↓ Juh').focus();
  await page.keyboard.press('Space');
  await waitForPlaceOtherThan(page, north);

  await key('Ulož').click();
  await s.waitForText(page, 'Napíš názov hry, ktorú chceš uložiť:');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'line', 'the field has the focus');
  // As a phone's keyboard sends it: text, not keys. What the game cannot
  // hold (€) is dropped; a decomposed letter is the game's own.
  await page.keyboard.insertText('Zazu hráčx€');
  await page.keyboard.press('Backspace');
  await page.keyboard.insertText(' c\u030C');
  assert.equal(await page.locator('#line').inputValue(), 'Zazu hráč č');
  await s.waitForText(page, 'Zazu hráč č');  // the game's own echo
  await key('Enter').click();
  await s.waitForText(page, 'Súbor Zazu hráč č.sav bol uložený/načítaný v poriadku.');
  assert.ok(await page.locator('#line-box').isHidden(), 'the field goes with the line');
  await page.click('#saves summary');
  await page.locator('#save-list a', {hasText: 'Zazu hráč č.sav'}).waitFor();

  // Esc in the field empties the line, as in the game.
  await key('Ulož').click();
  await s.waitForText(page, 'Napíš názov hry, ktorú chceš uložiť:');
  await page.keyboard.insertText('zle');
  await s.waitForText(page, 'zle');
  await page.keyboard.press('Escape');
  assert.equal(await page.locator('#line').inputValue(), '');
  await page.keyboard.insertText('dobre');
  await page.keyboard.press('Enter');
  await s.waitForText(page, 'Súbor dobre.sav bol uložený/načítaný v poriadku.');
});

test('Tab leaves the game, a notice says how to return, Esc returns', async (t) => {
  const page = await open(t);
  const chooser = page.waitForEvent('filechooser');  // (asked for early: it takes a while to set up)
  await s.waitForText(page, '1 - Nová hra');
  const focused = () => page.evaluate(() => document.activeElement.id || document.activeElement.tagName);
  assert.equal(await focused(), 'screen');
  const ring = await page.evaluate(() => getComputedStyle(document.getElementById('screen')).outlineStyle);
  assert.notEqual(ring, 'none', 'a focus ring');

  // Every control, in order; the upload button once its panel is open.
  const order = [];
  for (let i = 0; i < 3; ++i) {
    await page.keyboard.press('Tab');
    order.push(await focused());
  }
  assert.deepEqual(order, ['full', 'SUMMARY', 'SUMMARY']);
  assert.match(await page.locator('#hint').textContent(), /Esc/);
  await page.keyboard.press('Shift+Tab');
  await page.keyboard.press('Enter');  // opens the saved games
  await page.keyboard.press('Tab');
  assert.equal(await focused(), 'add');
  await page.keyboard.press('Enter');
  assert.equal(await (await chooser).element().getAttribute('id'), 'upload');

  await page.keyboard.press('Escape');
  assert.equal(await focused(), 'screen');
  assert.equal(await page.locator('#hint').textContent(), '');
  // The game's keys work again, and Shift+Tab leaves it backwards.
  await s.press(page, '4');
  await s.waitForText(page, 'Verzia DOSu:');
  await page.keyboard.press('Shift+Tab');
  assert.notEqual(await focused(), 'screen');
});

test('a name that leads out of the saved games is a path not found', async (t) => {
  const page = await open(t);
  await startGame(page);
  for (const name of ['../x', '/x', 'a/../../x']) {
    await s.press(page, 's');
    await s.waitForText(page, 'Napíš názov hry, ktorú chceš uložiť:');
    await page.keyboard.insertText(name);
    await page.keyboard.press('Enter');
    const rows = await s.waitForText(page, 'Nastala chyba č.3');
    assert.ok(rows.some((r) => r.includes('Cesta nebola nájdená!')), name);
    await s.press(page, 'Enter');
    await s.waitForText(page, 'Môžeš ísť na:');
  }
  // Nothing written anywhere; a name that stays inside is saved.
  assert.deepEqual(await page.evaluate(() => FS.readdir('/saves').filter((n) => n.endsWith('.sav'))), []);
  await s.press(page, 's');
  await page.keyboard.insertText('a/../y');
  await page.keyboard.press('Enter');
  await s.waitForText(page, 'Súbor a/../y.sav bol uložený/načítaný v poriadku.');
  assert.deepEqual(await page.evaluate(() => FS.readdir('/saves').filter((n) => n.endsWith('.sav'))), ['y.sav']);
});

test('saved games from files: Slovak order, composed names, a question before replacing', async (t) => {
  const page = await open(t);
  await s.waitForText(page, '1 - Nová hra');
  const save = '1\r\n5000\r\n';
  const files = ['záloha', 'štvrtok', 'chata', 'hra', 'čaj', 'cesta', 'žena', 'sobota', 'c\u030Cierna']
    .map((n) => ({name: n + '.sav', mimeType: 'application/octet-stream', buffer: Buffer.from(save)}));
  await page.setInputFiles('#upload', files);
  await page.waitForFunction(() => document.getElementById('note').textContent.includes('čierna'));
  await page.click('#saves summary');
  await page.locator('#save-list a').nth(files.length - 1).waitFor();
  const listed = await page.locator('#save-list a').allTextContents();
  assert.deepEqual(listed, ['cesta.sav', 'čaj.sav', 'čierna.sav', 'hra.sav', 'chata.sav', 'sobota.sav',
                            'štvrtok.sav', 'záloha.sav', 'žena.sav']);

  // Over an existing name: asked; "no" keeps the old one, "yes" replaces it.
  const answers = [];
  let answer = false;
  page.on('dialog', (d) => { answers.push(d.message()); answer ? d.accept() : d.dismiss(); });
  const other = {name: 'hra.sav', mimeType: 'application/octet-stream', buffer: Buffer.from('2\r\n')};
  const hra = () => page.evaluate(() => new TextDecoder().decode(FS.readFile('/saves/hra.sav')));
  await page.setInputFiles('#upload', other);
  await page.waitForFunction(() => document.getElementById('note').textContent.includes('zostala'));
  assert.equal(await hra(), save);
  answer = true;
  await page.setInputFiles('#upload', other);
  await page.waitForFunction(() => document.getElementById('note').textContent.includes('Pridaná'));
  assert.equal(await hra(), '2\r\n');
  assert.equal(answers.length, 2);
  assert.match(answers[0], /hra/);

  // A name the game cannot type is refused, with a word why.
  await page.setInputFiles('#upload', {name: '日本.sav', mimeType: 'application/octet-stream',
                                       buffer: Buffer.from(save)});
  await page.waitForFunction(() => document.getElementById('note').textContent.includes('premenuj'));
  assert.equal(await page.locator('#add').textContent(), 'Pridať uloženú hru zo súboru');
});

test('leaving the page asks only while a played game is not saved', async (t) => {
  // Leaving: "asked" when the page asks first (the question is turned
  // down and the page stays), else "left".
  const leave = async (page) => {
    const answer = Promise.race([
      page.waitForEvent('dialog').then(async (d) => {
        assert.equal(d.type(), 'beforeunload');
        await d.dismiss();
        return 'asked';
      }),
      page.waitForEvent('close').then(() => 'left'),
    ]);
    await page.close({runBeforeUnload: true});
    return answer;
  };
  const fresh = await open(t);
  await startGame(fresh);
  assert.equal(await leave(fresh), 'left', 'nothing played yet');

  const page = await open(t);
  const home = await startGame(page);
  await s.press(page, 'ArrowUp');
  await waitForPlaceOtherThan(page, home);
  await s.press(page, 'i');  // the walk is done once the next command is read
  await s.waitForText(page, 'Peniaze');
  assert.equal(await leave(page), 'asked', 'walked, not saved');
  assert.equal(page.isClosed(), false);
  await s.press(page, 'Enter');
  await s.waitForText(page, 'Môžeš ísť na:');
  await s.press(page, 's');
  await s.waitForText(page, 'Napíš názov hry, ktorú chceš uložiť:');
  await page.keyboard.insertText('tu');
  await page.keyboard.press('Enter');
  await s.waitForText(page, 'Súbor tu.sav bol uložený/načítaný v poriadku.');
  assert.equal(await leave(page), 'left', 'saved');
});

test('once opened, the page starts and plays offline', async (t) => {
  const {context, page, errors} = await s.openPage(shared.browser, shared.url);
  t.after(async () => {
    await context.close();
    assert.deepEqual(errors, [], 'console errors');
  });
  await page.evaluate(() => navigator.serviceWorker.ready);
  await context.setOffline(true);
  await page.reload();
  await s.waitShown(page);
  assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'served by the worker');
  const home = await startGame(page);
  await s.press(page, 'ArrowUp');
  await waitForPlaceOtherThan(page, home);
  // Installable: the manifest and its icons are there, one of them for a
  // launcher's own shape.
  const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
  assert.equal(manifest.display, 'standalone');
  const pngs = manifest.icons.filter((i) => i.type === 'image/png');
  const sizes = await page.evaluate(async (icons) => Promise.all(icons.map(async (i) => {
    const img = await createImageBitmap(await (await fetch(i.src)).blob());
    return `${img.width}x${img.height} ${i.sizes}`;
  })), pngs);
  assert.deepEqual(sizes, ['192x192 192x192', '512x512 512x512', '512x512 512x512']);
  assert.deepEqual(pngs.map((i) => i.purpose || 'any'), ['any', 'any', 'maskable']);
});

test('the first screen comes within 200 ms', async (t) => {
  // A time means little on a machine whose processors are half taken by
  // other work.
  const os = require('node:os');
  const load = os.loadavg()[0];
  if (load > os.cpus().length / 2) {
    t.skip(`the machine is too busy to time a start (load ${load.toFixed(1)} on ${os.cpus().length} processors)`);
    return;
  }
  const times = [];
  for (let i = 0; i < 5; ++i) {
    const opened = await s.openPage(shared.browser, shared.url);
    times.push(await opened.page.evaluate(
      () => performance.getEntriesByName('korvan-first-screen')[0].startTime));
    await opened.context.close();
  }
  // The fastest of five, so that a busy machine does not decide it.
  assert.ok(Math.min(...times) < 200, `${times.map((x) => x.toFixed(0)).join(', ')} ms`);
});

test('a slow start shows that the game is loading, until its first screen', async () => {
  const context = await shared.browser.newContext({viewport: {width: 800, height: 500}, locale: 'sk-SK'});
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions',
                 {offline: false, latency: 100, downloadThroughput: 200 * 1024, uploadThroughput: 200 * 1024});
  const loading = () => page.evaluate(() => {
    const l = document.getElementById('loading');
    return !l.hidden && getComputedStyle(l).visibility === 'visible' ? l.textContent.trim() : '';
  });
  await page.goto(shared.url, {waitUntil: 'commit'});
  await page.waitForFunction(() => {
    const l = document.getElementById('loading');
    return l && getComputedStyle(l).visibility === 'visible';
  });
  assert.match(await loading(), /Hra sa načítava/);
  assert.equal(await page.evaluate(() => document.body.dataset.shown), undefined);
  await s.waitShown(page);
  assert.equal(await loading(), '');
  await context.close();
});
