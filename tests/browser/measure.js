// Figures of the web page (not a test): the sizes of its files, plain and
// gzipped; the bytes that a first visit downloads until the game is kept
// for playing offline; the time to the first screen over 10 loads in headless
// Chromium, and offline from the service worker's cache; the screen's size
// and sharpness (the colours inside the picture as the page shows it) in
// four rooms; what the page spends while the game waits for a key (10 s).
//
// usage: node measure.js [SITE]   (default: build-web/site)
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
if (process.argv[2]) process.env.KORVAN2_SITE = process.argv[2];
const s = require('./support.js');

(async () => {
  const why = s.missing();
  if (why) throw new Error(why);
  let plain = 0;
  let gzipped = 0;
  for (const name of fs.readdirSync(s.SITE).sort()) {
    const body = fs.readFileSync(path.join(s.SITE, name));
    const kb = (n) => (n / 1024).toFixed(1) + ' KB';
    const gz = zlib.gzipSync(body, {level: 9}).length;
    plain += body.length;
    gzipped += gz;
    console.log(`${name}: ${kb(body.length)} (${kb(gz)} gzipped)`);
  }
  console.log(`all files: ${(plain / 1024).toFixed(1)} KB (${(gzipped / 1024).toFixed(1)} KB gzipped)`);

  const ms = (t) => t.toFixed(0) + ' ms';
  const served = await s.serve();
  const {server, url} = served;
  const browser = await s.launch();
  {
    const before = served.bytesSent();
    const {context, page} = await s.openPage(browser, url);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const sent = served.bytesSent() - before;
    console.log(`first visit until the game is kept for playing offline: ${(sent / 1024).toFixed(1)} KB sent (${
      (100 * sent / plain).toFixed(0)} % of all files)`);
    await context.close();
  }
  const times = [];
  for (let i = 0; i < 10; ++i) {
    const {context, page} = await s.openPage(browser, url);
    times.push(await page.evaluate(() => performance.getEntriesByName('korvan-first-screen')[0].startTime));
    await context.close();
  }
  times.sort((a, b) => a - b);
  console.log(`first screen after navigation: min ${ms(times[0])}, median ${
    ms((times[4] + times[5]) / 2)}, max ${ms(times[9])}`);

  // Offline: the second start, from the service worker's cache.
  {
    const {context, page} = await s.openPage(browser, url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await context.setOffline(true);
    const offline = [];
    for (let i = 0; i < 10; ++i) {
      await page.reload();
      await s.waitShown(page);
      offline.push(await page.evaluate(() => performance.getEntriesByName('korvan-first-screen')[0].startTime));
    }
    offline.sort((a, b) => a - b);
    console.log(`first screen offline (10 reloads): min ${ms(offline[0])}, median ${
      ms((offline[4] + offline[5]) / 2)}, max ${ms(offline[9])}`);
    await context.close();
  }

  // The screen in four rooms: its size, and how many of the pixels inside
  // it (a screenshot at the device's pixels, the outer row of screen
  // pixels left out) are exactly one of the 16 colours.
  const PALETTE = new Set([0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500,
    0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF]);
  const phone = {deviceScaleFactor: 3, isMobile: true, hasTouch: true};
  for (const room of [{viewport: {width: 390, height: 844}, ...phone, remember: {view: 'screen'}},
                      {viewport: {width: 390, height: 844}, ...phone, remember: {view: 'reading'}},
                      {viewport: {width: 844, height: 390}, ...phone, remember: {keys: 'folded'}},
                      {viewport: {width: 844, height: 390}, ...phone, remember: {keys: 'open'}},
                      {viewport: {width: 1366, height: 768}}, {viewport: {width: 1920, height: 1080}}]) {
    const {context, page} = await s.openPage(browser, url, room);
    await s.waitForText(page, '1 - Nová hra');
    await page.evaluate(() => document.getElementById('screen').blur());
    const box = await page.evaluate(() => {
      const r = document.getElementById('screen').getBoundingClientRect();
      return {x: r.x, y: r.y, width: r.width, height: r.height,
              canvas: document.getElementById('screen').width};
    });
    const inset = box.width / 720;
    const png = await page.screenshot({clip: {x: box.x + inset, y: box.y + inset,
                                              width: box.width - 2 * inset, height: box.height - 2 * inset}});
    const img = await page.evaluate(async (b64) => {
      const bitmap = await createImageBitmap(await (await fetch('data:image/png;base64,' + b64)).blob());
      const c = new OffscreenCanvas(bitmap.width, bitmap.height);
      const g = c.getContext('2d');
      g.drawImage(bitmap, 0, 0);
      return {w: bitmap.width, h: bitmap.height, data: Array.from(g.getImageData(0, 0, bitmap.width, bitmap.height).data)};
    }, png.toString('base64'));
    let exact = 0;
    const colours = new Set();
    for (let i = 0; i < img.data.length; i += 4) {
      const rgb = (img.data[i] << 16) | (img.data[i + 1] << 8) | img.data[i + 2];
      colours.add(rgb);
      if (PALETTE.has(rgb)) ++exact;
    }
    const v = room.viewport;
    const chosen = room.remember ? ' ' + Object.values(room.remember).join(', ') : '';
    console.log(`${v.width}x${v.height}${room.deviceScaleFactor ? ' (device pixels x3)' : ''}${chosen}: screen ${
      box.width.toFixed(1)}x${box.height.toFixed(1)} CSS px (${(100 * box.width / v.width).toFixed(0)} % of the width), canvas ${
      box.canvas}x${box.canvas * 400 / 720}; ${colours.size} colours inside, ${
      (100 * exact / (img.data.length / 4)).toFixed(1)} % of the pixels exactly one of the 16`);
    await context.close();
  }

  const {context, page} = await s.openPage(browser, url);
  await s.waitForText(page, '1 - Nová hra');
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const metrics = async () =>
    Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const before = await metrics();
  await page.waitForTimeout(10000);
  const after = await metrics();
  const spent = (name) => ((after[name] - before[name]) * 1000).toFixed(2) + ' ms';
  console.log(`while waiting 10 s for a key: script ${spent('ScriptDuration')}, tasks ${
    spent('TaskDuration')}, layout ${spent('LayoutDuration')}, style ${spent('RecalcStyleDuration')}`);
  await browser.close();
  server.close();
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
