// What the page's tests share: the site served on 127.0.0.1, headless
// Chromium through playwright-core, the Kamenický code page and the
// Unifont glyphs read afresh from their files.
'use strict';
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');

const SOURCE_DIR = path.resolve(__dirname, '../..');
const SITE = path.resolve(process.env.KORVAN2_SITE || path.join(SOURCE_DIR, 'build-web/site'));
const CHROMIUM = process.env.KORVAN2_CHROMIUM || '/usr/bin/chromium';
const UNIFONT = '/usr/share/unifont/unifont.hex';
const OWN_GLYPHS = path.join(SOURCE_DIR, 'tools/slovak-glyphs.hex');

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

// Serves the site's files on a free port of 127.0.0.1.
function serve(root = SITE) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const name = url.pathname === '/' ? '/index.html' : decodeURIComponent(url.pathname);
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (err, body) => {
      if (err) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-store',
      });
      res.end(body);
    });
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({server, url: `http://127.0.0.1:${server.address().port}/`});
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
// earlier visit (its choices: {view: 'screen'}).
async function openPage(browser, url, {remember, ...options} = {}) {
  const context = await browser.newContext({viewport: {width: 1024, height: 640}, ...options});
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

// Unifont's 8x16 glyphs, with our own Slovak letters in their place: code
// point -> 16 row bytes.
function unifont(wanted) {
  const glyphs = new Map();
  const lines = [UNIFONT, OWN_GLYPHS].flatMap((f) => fs.readFileSync(f, 'latin1').split('\n'));
  for (const line of lines) {
    const colon = line.indexOf(':');
    if (colon < 0) continue;
    const cp = parseInt(line.slice(0, colon), 16);
    if (!wanted.has(cp)) continue;
    const hex = line.slice(colon + 1).trim();
    if (hex.length !== 32) continue;
    const rows = [];
    for (let i = 0; i < 16; ++i) rows.push(parseInt(hex.slice(i * 2, i * 2 + 2), 16));
    glyphs.set(cp, rows);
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

module.exports = {
  SITE, serve, missing, launch, openPage, waitShown, cells, kamenicky, rowsOf, unifont, press,
  waitForText,
};
