// Takes the two screenshots of the page that its manifests name (a browser
// shows them when it offers to install the game) from a web build, in
// headless Chromium, in each language of the page: the screen on a laptop
// and the reading view on a phone, both a step into the game.
//
// usage: node screenshots.js [SITE]   (default: build-web/site)
// writes src/browser/site/screenshot-wide.png and screenshot-narrow.png,
// and screenshot-wide-en.png and screenshot-narrow-en.png in English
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
    {file: 'screenshot-wide', viewport: {width: 1280, height: 720}, remember: {view: 'screen'}},
    {file: 'screenshot-narrow', viewport: {width: 390, height: 844}, isMobile: true, hasTouch: true,
     remember: {view: 'reading', keys: 'open'}},
  ];
  // What each language shows on the way: the title menu, the introduction's
  // prompt, home, and the street outside.
  const languages = [
    {suffix: '', query: '', shows: ['1 - Nová hra', 'Stlač ENTER', 'Si doma', 'Dunajsk']},
    {suffix: '-en', query: '?lang=en', shows: ['1 - New game', 'Press ENTER', 'You are at home', 'Dunajsk']},
  ];
  for (const {suffix, query, shows: [menu, prompt, home, street]} of languages) {
    for (const {file, ...room} of rooms) {
      const {context, page} = await s.openPage(browser, url + query, room);
      await s.waitForText(page, menu);
      await s.press(page, '1');
      await s.waitForText(page, prompt);
      await s.press(page, 'Enter');
      await s.waitForText(page, home);
      await s.press(page, 'ArrowUp');
      await s.waitForText(page, street);
      await page.evaluate(() => document.activeElement.blur());
      await page.screenshot({path: path.join(OUT, `${file}${suffix}.png`)});
      await context.close();
    }
  }
  await browser.close();
  server.close();
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
