// What the page's tests share: the site served on 127.0.0.1, headless
// Chromium through playwright-core, the Kamenický code page and the
// screen font that the native tools made for the page.
'use strict';
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');

const SOURCE_DIR = path.resolve(__dirname, '../..');
const SITE = path.resolve(process.env.KORVAN2_SITE || path.join(SOURCE_DIR, 'build-web/site'));
const CHROMIUM = process.env.KORVAN2_CHROMIUM || '/usr/bin/chromium';
// The glyph table compiled into the page (the native glyph tests hold it
// to the font files).
const GLYPH_TABLE = path.resolve(process.env.KORVAN2_GLYPH_TABLE ||
                                 path.join(SITE, '../host-tools/tools/glyph_font.cpp'));

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
};

// Serves the site's files on a free port of 127.0.0.1, as a server that
// lets the browser keep a copy but asks it to check back before each use
// (Cache-Control: no-cache, without validators: a copy is never used for
// the page itself unasked). `served.replace` maps a path ("/sw.js") to the
// bytes served in the file's place (a new version of the page);
// `served.bytesSent()` counts every byte the server has written.
function serve(root = SITE) {
  const replace = new Map();
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const name = url.pathname === '/' ? '/index.html' : decodeURIComponent(url.pathname);
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    const send = (body) => {
      res.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
      });
      res.end(body);
    };
    if (replace.has(name)) {
      send(replace.get(name));
      return;
    }
    fs.readFile(file, (err, body) => {
      if (err) {
        res.writeHead(404).end();
        return;
      }
      send(body);
    });
  });
  const sockets = new Set();
  let closedBytes = 0;
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => {
      closedBytes += socket.bytesWritten;
      sockets.delete(socket);
    });
  });
  const bytesSent = () => [...sockets].reduce((n, socket) => n + socket.bytesWritten, closedBytes);
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({server, url: `http://127.0.0.1:${server.address().port}/`, replace, bytesSent});
    });
  });
}

// What the tests need, or why they cannot run here.
function missing() {
  try {
    require.resolve('playwright-core');
  } catch {
    return 'no playwright-core (npm ci in tests/browser)';
  }
  if (!fs.existsSync(CHROMIUM)) return `no Chromium at ${CHROMIUM}`;
  if (!fs.existsSync(path.join(SITE, 'korvan2.wasm'))) return `no web build in ${SITE}`;
  return null;
}

function launch() {
  const {chromium} = require('playwright-core');
  return chromium.launch({
    executablePath: CHROMIUM,
    args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required'],
  });
}

// A page of a fresh browser context with every console error and page
// error collected. `remember` is what the page finds remembered from an
// earlier visit (its choices: {view: 'screen'}). The browser speaks Slovak
// unless `locale` says otherwise, so that the page is the Slovak one
// whatever the machine's own language.
async function openPage(browser, url, {remember, ...options} = {}) {
  const context = await browser.newContext(
      {viewport: {width: 1024, height: 640}, locale: 'sk-SK', ...options});
  if (remember) {
    await context.addInitScript((kept) => {
      if (sessionStorage.getItem('korvan2-test-remembered')) return;
      sessionStorage.setItem('korvan2-test-remembered', '1');
      for (const name of Object.keys(kept)) localStorage.setItem('korvan2-' + name, kept[name]);
    }, remember);
  }
  const page = await context.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(url);
  await waitShown(page);
  return {context, page, errors};
}

// Waits until the game has drawn its first screen.
function waitShown(page) {
  return page.waitForFunction(() => document.body.dataset.shown === '1');
}

// The screen the game last drew: 2000 cells of a byte and its colours.
function cells(page) {
  return page.evaluate(() => {
    const p = Module._korvan_cells();
    return Array.from(HEAPU8.subarray(p, p + 4000));
  });
}

// Kamenický: byte -> code point, from the code page as data.
function kamenicky() {
  const table = new Map();
  for (let b = 0x20; b < 0x7F; ++b) table.set(b, b);
  const tsv = fs.readFileSync(path.join(SOURCE_DIR, 'tests/console/kamenicky.tsv'), 'utf8');
  for (const line of tsv.split('\n')) {
    const m = /^0x([0-9A-Fa-f]{2})\tU\+([0-9A-Fa-f]{4,6})/.exec(line);
    if (m) table.set(parseInt(m[1], 16), parseInt(m[2], 16));
  }
  table.set(0, 0x20);  // the screen shows byte 0 blank
  return table;
}

// The screen's rows as text, through the code page.
function rowsOf(screenCells, table = kamenicky()) {
  const rows = [];
  for (let r = 0; r < 25; ++r) {
    let s = '';
    for (let c = 0; c < 80; ++c) s += String.fromCodePoint(table.get(screenCells[(r * 80 + c) * 2]));
    rows.push(s.trimEnd());
  }
  return rows;
}

// The screen font's 8x16 glyphs: byte -> 16 row bytes.
function screenFont() {
  const glyphs = [];
  const entry = /\/\* 0x([0-9A-F]{2}) U\+[0-9A-F]+ \w+ \*\/ \{([^}]*)\}/g;
  for (const m of fs.readFileSync(GLYPH_TABLE, 'utf8').matchAll(entry)) {
    glyphs[parseInt(m[1], 16)] = m[2].split(',').map((v) => parseInt(v, 16));
  }
  return glyphs;
}

// Presses keys on the page, one after the other. A letter that a US
// keyboard lacks (a Slovak letter) comes as from a Slovak keyboard: a key
// that types it.
async function press(page, ...keys) {
  for (const key of keys) {
    if ([...key].length === 1 && key.codePointAt(0) > 0x7F) {
      const cdp = await page.context().newCDPSession(page);
      await cdp.send('Input.dispatchKeyEvent', {type: 'keyDown', key, text: key, unmodifiedText: key});
      await cdp.send('Input.dispatchKeyEvent', {type: 'keyUp', key});
      await cdp.detach();
    } else {
      await page.keyboard.press(key);
    }
  }
}

// Waits until a row of the screen contains `text`.
async function waitForText(page, text, timeout = 5000) {
  const table = kamenicky();
  const until = Date.now() + timeout;
  for (;;) {
    const rows = rowsOf(await cells(page), table);
    if (rows.some((r) => r.includes(text))) return rows;
    if (Date.now() > until) throw new Error(`"${text}" not on the screen:\n${rows.join('\n')}`);
    await page.waitForTimeout(20);
  }
}

// The description of the location the game shows (the frame's rows).
const place = (rows) => rows.slice(3, 16);

// From the title menu into the game: the first location's description.
async function startGame(page, pressKey = (k) => press(page, k)) {
  await waitForText(page, '1 - Nová hra');
  await pressKey('1');
  await waitForText(page, 'Stlač ENTER');
  await pressKey('Enter');
  return place(await waitForText(page, 'Môžeš ísť na:'));
}

// Waits for a location other than `from`; its description. `exits` starts
// the line of the ways out (in English: "You can go:").
async function waitForPlaceOtherThan(page, from, exits = 'Môžeš ísť na:') {
  for (let i = 0; i < 250; ++i) {
    const rows = rowsOf(await cells(page));
    if (rows.some((r) => r.includes(exits)) &&
        JSON.stringify(place(rows)) !== JSON.stringify(from)) {
      return place(rows);
    }
    await page.waitForTimeout(20);
  }
  throw new Error('the game stayed where it was');
}

// Saves the game in play under `name` and returns to the turn screen.
async function saveAs(page, name) {
  await press(page, 's');
  await waitForText(page, 'Napíš názov hry, ktorú chceš uložiť:');
  await page.keyboard.insertText(name);
  await page.keyboard.press('Enter');
  await waitForText(page, `Súbor ${name}.sav bol uložený/načítaný v poriadku.`);
  await press(page, 'Enter');
  await waitForText(page, 'Môžeš ísť na:');
}

// What every file of the page's tests starts with: the file is skipped
// (exit code 77, which CTest counts as skipped) where its tests cannot
// run; its tests share one server and one browser; `open(t, options)`
// opens a page of its own for the test `t`, and its console errors fail
// that test.
function setUp(test, assert) {
  const why = missing();
  if (why) {
    console.log(`skipped: ${why}`);
    process.exit(77);
  }
  const shared = {};
  test.before(async () => {
    shared.served = await serve();
    shared.url = shared.served.url;
    shared.browser = await launch();
  });
  test.after(async () => {
    await shared.browser.close();
    shared.served.server.close();
  });
  shared.open = async (t, options) => {
    const opened = await openPage(shared.browser, shared.url, options);
    t.after(async () => {
      await opened.context.close();
      assert.deepEqual(opened.errors, [], 'console errors');
    });
    return opened.page;
  };
  return shared;
}

module.exports = {
  setUp,
  SOURCE_DIR, SITE, serve, missing, launch, openPage, waitShown, cells, kamenicky, rowsOf, screenFont,
  press, waitForText, place, startGame, waitForPlaceOtherThan, saveAs,
};
