// The web page in English: chosen by "?lang=en", by the player's earlier
// choice or by the browser's languages; its texts, its manifest and the
// game in English; a walk and a save; the switch to the other language in
// the middle of a game, which goes on where it was.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const s = require('./support.js');

const shared = s.setUp(test, assert);

// The page's language and what it shows of it.
function language(page) {
  return page.evaluate(() => ({
    lang: document.documentElement.lang,
    title: document.title,
    full: document.getElementById('full').textContent,
    saves: document.querySelector('#saves summary').textContent,
    manifest: document.querySelector('link[rel="manifest"]').getAttribute('href'),
    other: document.getElementById('language').textContent,
    otherLang: document.getElementById('language').lang,
  }));
}

// A page of its own at the address with `query`; its console errors fail
// the test.
async function openAt(t, query, options) {
  const opened = await s.openPage(shared.browser, shared.url + query, options);
  t.after(async () => {
    await opened.context.close();
    assert.deepEqual(opened.errors, [], 'console errors');
  });
  return opened.page;
}

test('?lang=en shows the page and the game in English', async (t) => {
  const page = await openAt(t, '?lang=en');
  assert.deepEqual(await language(page), {
    lang: 'en', title: 'Organization Korvan 2 - Lawless Cities', full: 'Full screen',
    saves: 'Saved games', manifest: 'manifest-en.webmanifest', other: 'Slovensky', otherLang: 'sk',
  });
  const manifest = await page.evaluate(async () => (await fetch('manifest-en.webmanifest')).json());
  assert.equal(manifest.lang, 'en');
  assert.equal(manifest.name, 'Organization Korvan 2 - Lawless Cities');
  assert.match(manifest.screenshots[1].label, /^The game on a phone/);
  // Its screenshots show the game in English, and are there.
  assert.deepEqual(manifest.screenshots.map((shot) => shot.src),
                   ['screenshot-wide-en.png', 'screenshot-narrow-en.png']);
  for (const {src} of manifest.screenshots)
    assert.equal(await page.evaluate(async (file) => (await fetch(file)).status, src), 200, src);

  // The title menu, the introduction and a walk, in English.
  await s.waitForText(page, '1 - New game');
  await s.press(page, '1');
  await s.waitForText(page, 'Press ENTER');
  await s.press(page, 'Enter');
  const home = s.place(await s.waitForText(page, 'You can go:'));
  assert.ok(home.some((r) => r.includes('You are at home.')), home.join('\n'));
  await s.press(page, 'ArrowUp');
  const street = await s.waitForPlaceOtherThan(page, home, 'You can go:');
  assert.ok(street.some((r) => r.includes('Dunajska ulica')), street.join('\n'));
  const heard = await page.evaluate(() => document.getElementById('transcript-text').value);
  assert.match(heard, /You see: a telephone directory and a telephone\./);
  assert.doesNotMatch(heard, /[^\x00-\x7F]/);

  // A save, in the list of saved games with its facts in English.
  await s.press(page, 's');
  await s.waitForText(page, 'Type the name of the game you want to save:');
  await page.keyboard.insertText('trip');
  await page.keyboard.press('Enter');
  await s.waitForText(page, 'File trip.sav saved/loaded all right.');
  await page.click('#saves summary');
  await page.waitForFunction(() => document.querySelector('#save-list a'));
  const listed = await page.evaluate(() => document.querySelector('#save-list li').textContent);
  assert.match(listed, /^trip\.sav day 1, 8:00, score 0, saved /);
});

test('the language is the one asked for, else the one chosen before, else the browser\'s', async (t) => {
  const cases = [
    {locale: 'en-US', lang: 'en'},
    {locale: 'de-DE', lang: 'sk'},
    {locale: 'sk-SK', lang: 'sk'},
    {locale: 'en-GB', remember: {lang: 'sk'}, lang: 'sk'},
    {locale: 'sk-SK', remember: {lang: 'en'}, lang: 'en'},
    {locale: 'en-US', remember: {lang: 'en'}, query: '?lang=sk', lang: 'sk'},
    {locale: 'sk-SK', query: '?lang=xx', lang: 'sk'},
  ];
  for (const c of cases) {
    const opened = await s.openPage(shared.browser, shared.url + (c.query || ''),
                                    {locale: c.locale, remember: c.remember});
    const got = await language(opened.page);
    const title = await s.waitForText(opened.page, c.lang === 'en' ? '1 - New game' : '1 - Nová hra');
    assert.ok(title, JSON.stringify(c));
    await opened.context.close();
    assert.equal(got.lang, c.lang, JSON.stringify(c));
    assert.deepEqual(opened.errors, [], 'console errors');
  }
});

test('the switch takes the page and the game to the other language, where the game goes on',
     async (t) => {
  const page = await shared.open(t, {locale: 'en-US'});
  await s.waitForText(page, '1 - New game');
  await s.press(page, '1');
  await s.waitForText(page, 'Press ENTER');
  await s.press(page, 'Enter');
  const home = s.place(await s.waitForText(page, 'You can go:'));
  await s.press(page, 'ArrowUp');
  await s.waitForPlaceOtherThan(page, home, 'You can go:');
  await Promise.all([page.waitForEvent('load'), page.click('#language')]);
  await s.waitShown(page);
  assert.equal((await language(page)).lang, 'sk');
  await s.waitForText(page, '1 - Nová hra');
  // The game in play is offered, and goes on in Slovak where it was.
  await page.waitForFunction(() => !document.getElementById('resume-box').hidden);
  await page.click('#resume');
  const street = s.place(await s.waitForText(page, 'Môžeš ísť na:'));
  assert.ok(street.some((r) => r.includes('Stojíš na Dunajskej ulici')), street.join('\n'));
  // And back: the choice is remembered for the next visit.
  assert.equal(await page.evaluate(() => localStorage.getItem('korvan2-lang')), 'sk');
});

test('in English the quit question has a Y key of its own', async (t) => {
  const page = await shared.open(t, {locale: 'en-US', hasTouch: true, isMobile: true,
                                     viewport: {width: 390, height: 844}});
  await s.waitForText(page, '1 - New game');
  await page.tap('#answers [data-key="1"]');
  await s.waitForText(page, 'Press ENTER');
  await page.tap('#always [data-key="Enter"]');
  await s.waitForText(page, 'You can go:');
  await page.tap('#commands [data-key="x"]');
  await s.waitForText(page, 'LAST WARNING: Do you really want to get out of here? Y/N');
  const y = page.locator('#answers [data-key="Y"]');
  assert.ok(await y.isVisible());
  await y.tap();
  await page.waitForFunction(() => document.body.dataset.exitCode === '0');
});
