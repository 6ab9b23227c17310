// The game in its web page, in headless Chromium: the screen's pixels, the
// keys, saved games across a reload, the end of the game, the system
// information figures, and a page that does nothing while the game waits.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const s = require('./support.js');

const why = s.missing();
if (why) {
  // CTest counts exit code 77 as skipped.
  console.log(`skipped: ${why}`);
  process.exit(77);
}

const PALETTE = [
  0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
  0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
];

let server;
let url;
let browser;

test.before(async () => {
  ({server, url} = await s.serve());
  browser = await s.launch();
});

test.after(async () => {
  await browser.close();
  server.close();
});

// A page of its own; its console errors fail the test that opened it.
async function open(t, options) {
  const opened = await s.openPage(browser, url, options);
  t.after(async () => {
    await opened.context.close();
    assert.deepEqual(opened.errors, [], 'console errors');
  });
  return opened.page;
}

// The description of the location the game shows (the frame's rows).
const place = (rows) => rows.slice(3, 16);

// From the title menu into the game: the first location's description.
async function startGame(page, pressKey = (k) => s.press(page, k)) {
  await s.waitForText(page, '1 - Nová hra');
  await pressKey('1');
  await s.waitForText(page, 'Stlač ENTER');
  await pressKey('Enter');
  return place(await s.waitForText(page, 'Môžeš ísť na:'));
}

// Waits for a location other than `from`; its description.
async function waitForPlaceOtherThan(page, from) {
  for (let i = 0; i < 250; ++i) {
    const rows = s.rowsOf(await s.cells(page));
    if (rows.some((r) => r.includes('Môžeš ísť na:')) &&
        JSON.stringify(place(rows)) !== JSON.stringify(from)) {
      return place(rows);
    }
    await page.waitForTimeout(20);
  }
  throw new Error('the game stayed where it was');
}

test('the title screen shows, pixel for pixel, Unifont glyphs in the VGA colours', async (t) => {
  const page = await open(t);
  const rows = await s.waitForText(page, '1 - Nová hra');
  assert.ok(rows.some((r) => r.includes('Organizácia Korvan 2')));

  const screenCells = await s.cells(page);
  const pixels = await page.evaluate(() => {
    const c = document.getElementById('screen');
    return Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data);
  });
  assert.equal(pixels.length, 720 * 400 * 4);
  const table = s.kamenicky();
  const font = s.unifont(new Set(table.values()));
  let wrong = 0;
  let first = '';
  for (let row = 0; row < 25; ++row) {
    for (let col = 0; col < 80; ++col) {
      const byte = screenCells[(row * 80 + col) * 2];
      const attr = screenCells[(row * 80 + col) * 2 + 1];
      const glyph = font.get(table.get(byte));
      assert.ok(glyph, `Unifont has a glyph for byte ${byte}`);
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

test('the screen is scaled by whole device pixels, centred, sharp', async (t) => {
  const page = await open(t);
  const box = () => page.evaluate(() => {
    const c = document.getElementById('screen');
    const r = c.getBoundingClientRect();
    const stage = document.getElementById('stage').getBoundingClientRect();
    return {w: r.width, h: r.height, left: r.left - stage.left, right: stage.right - r.right,
            rendering: getComputedStyle(c).imageRendering};
  });
  let b = await box();
  assert.deepEqual([b.w, b.h], [720, 400]);
  assert.equal(b.rendering, 'pixelated');
  await page.setViewportSize({width: 1600, height: 1000});
  await page.waitForFunction(() => document.getElementById('screen').style.width === '1440px');
  b = await box();
  assert.deepEqual([b.w, b.h], [1440, 800]);
  assert.ok(Math.abs(b.left - b.right) <= 1, 'centred');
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
