// Figures of the web page (not a test): the sizes of its files, plain and
// gzipped; the time to the first screen over 10 loads in headless
// Chromium; what the page spends while the game waits for a key (10 s).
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
  for (const name of ['korvan2.wasm', 'korvan2.js', 'korvan2.data', 'index.html', 'style.css']) {
    const body = fs.readFileSync(path.join(s.SITE, name));
    const kb = (n) => (n / 1024).toFixed(1) + ' KB';
    console.log(`${name}: ${kb(body.length)} (${kb(zlib.gzipSync(body, {level: 9}).length)} gzipped)`);
  }

  const {server, url} = await s.serve();
  const browser = await s.launch();
  const times = [];
  for (let i = 0; i < 10; ++i) {
    const {context, page} = await s.openPage(browser, url);
    times.push(await page.evaluate(() => performance.getEntriesByName('korvan-first-screen')[0].startTime));
    await context.close();
  }
  times.sort((a, b) => a - b);
  const ms = (t) => t.toFixed(0) + ' ms';
  console.log(`first screen after navigation: min ${ms(times[0])}, median ${
    ms((times[4] + times[5]) / 2)}, max ${ms(times[9])}`);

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
