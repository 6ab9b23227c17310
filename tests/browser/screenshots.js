// Takes the two screenshots of the page that its manifest names (a
// browser shows them when it offers to install the game) from a web build,
// in headless Chromium: the screen on a laptop and the reading view on a
// phone, both a step into the game.
//
// usage: node screenshots.js [SITE]   (default: build-web/site)
// writes src/browser/site/screenshot-wide.png and screenshot-narrow.png
'use strict';
const path = require('node:path');
if (process.argv[2]) process.env.KORVAN2_SITE = process.argv[2];
const s = require('./support.js');

const OUT = path.join(__dirname, '../../src/browser/site');

(async () => {
  const why = s.missing();
  if (why) throw new Error(why);
  const {server, url} = await s.serve();
  const browser = await s.launch();
  const rooms = [
    {file: 'screenshot-wide.png', viewport: {width: 1280, height: 720}, remember: {view: 'screen'}},
    {file: 'screenshot-narrow.png', viewport: {width: 390, height: 844}, isMobile: true, hasTouch: true,
     remember: {view: 'reading', keys: 'open'}},
  ];
  for (const {file, ...room} of rooms) {
    const {context, page} = await s.openPage(browser, url, room);
    await s.waitForText(page, '1 - Nová hra');
    await s.press(page, '1');
    await s.waitForText(page, 'Stlač ENTER');
    await s.press(page, 'Enter');
    await s.waitForText(page, 'Si doma');
    await s.press(page, 'ArrowUp');
    await s.waitForText(page, 'Dunajsk');
    await page.evaluate(() => document.activeElement.blur());
    await page.screenshot({path: path.join(OUT, file)});
    await context.close();
  }
  await browser.close();
  server.close();
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
