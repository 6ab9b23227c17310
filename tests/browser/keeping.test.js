// What the web page keeps, in headless Chromium: the game in play across a
// reload and a closed page, the storage kept from the first save, the list
// of saved games with what each holds, refused files, every change of a
// save written back, a new version taken at once, one download on the
// first visit.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const s = require('./support.js');

const shared = s.setUp(test, assert);
const {startGame, waitForPlaceOtherThan, saveAs} = s;

// A page opened in the context of `page`, as the next visit of the same
// player.
async function nextVisit(t, context) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  t.after(() => assert.deepEqual(errors, [], 'console errors'));
  await page.goto(shared.url);
  await s.waitShown(page);
  return page;
}

// The page loaded again, at the title menu.
async function atTitleAgain(page) {
  await page.reload();
  await s.waitShown(page);
  await s.waitForText(page, '1 - Nová hra');
}

// The player leaves even a game that is not saved.
const leaveWhenAsked = (page) => page.on('dialog', (d) => d.accept());

const saveNames = (page) => page.evaluate(() => FS.readdir('/saves').filter((n) => n.endsWith('.sav')));
const fileText = (page, name) =>
  page.evaluate((n) => new TextDecoder('latin1').decode(FS.readFile('/saves/' + n)), name);
const kept = (page) => page.evaluate(() => localStorage.getItem('korvan2-game'));

// Goes on with the kept game; the place it shows.
async function resume(page) {
  await page.locator('#resume').click();
  return s.place(await s.waitForText(page, 'Môžeš ísť na:'));
}

test('the game in play is kept when the page is left, apart from the saved games, and goes on', async (t) => {
  const page = await shared.open(t);
  leaveWhenAsked(page);
  await s.waitForText(page, '1 - Nová hra');
  assert.ok(await page.locator('#resume').isHidden(), 'nothing kept yet');
  const home = await startGame(page);
  await s.press(page, 'ArrowUp');
  const north = await waitForPlaceOtherThan(page, home);
  await saveAs(page, 'tu');

  // Left by a reload: kept as a saved game's file would hold it, and
  // offered at the title menu with what it holds.
  await atTitleAgain(page);
  assert.equal(await kept(page), await fileText(page, 'tu.sav'));
  assert.deepEqual(await saveNames(page), ['tu.sav'], 'not among the saved games');
  assert.equal(await page.locator('#resume').textContent(), 'Pokračovať v rozohranej hre');
  assert.match(await page.locator('#resume-facts').textContent(), /deň 1, 8:00, skóre 0/);
  assert.deepEqual(await resume(page), north);
  assert.ok(await page.locator('#resume').isHidden());

  // Left by closing the page, one step further on.
  await s.press(page, 'ArrowLeft');
  const shop = await waitForPlaceOtherThan(page, north);
  const context = page.context();
  await page.close();
  const next = await nextVisit(t, context);
  leaveWhenAsked(next);
  await s.waitForText(next, '1 - Nová hra');
  assert.deepEqual(await resume(next), shop);

  // A game that has ended is not kept.
  await s.press(next, 'x');
  await s.waitForText(next, 'POSLEDNÉ VAROVANIE');
  await s.press(next, 'a');
  await next.waitForFunction(() => document.body.dataset.exitCode === '0');
  assert.equal(await kept(next), null);
  await atTitleAgain(next);
  assert.ok(await next.locator('#resume').isHidden());
});

test('a game kept while hidden goes on; one the game\'s reader refuses is not offered', async (t) => {
  const page = await shared.open(t);
  leaveWhenAsked(page);
  const home = await startGame(page);
  await s.press(page, 'ArrowUp');
  const north = await waitForPlaceOtherThan(page, home);
  // As the browser tells a page that is put away (another app, a tab in
  // the background).
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  });
  const game = await kept(page);
  assert.equal(game.split('\r\n').length, 45, '44 lines');
  assert.equal(game.split('\r\n')[0], '3');
  await atTitleAgain(page);
  assert.deepEqual(await resume(page), north);

  // (Set at the title menu, where nothing is in play to keep on leaving.)
  await atTitleAgain(page);
  await page.evaluate(() => localStorage.setItem('korvan2-game', '77\r\n'));
  await atTitleAgain(page);
  assert.ok(await page.locator('#resume').isHidden(), 'a place the world lacks');
});

test('the browser is asked to keep the page\'s storage at the first save, once', async (t) => {
  const page = await shared.open(t);
  await page.evaluate(() => {
    window.persistAsked = 0;
    const persist = navigator.storage.persist.bind(navigator.storage);
    navigator.storage.persist = () => {
      ++window.persistAsked;
      return persist();
    };
  });
  const home = await startGame(page);
  await s.press(page, 'ArrowUp');
  await waitForPlaceOtherThan(page, home);
  assert.equal(await page.evaluate(() => window.persistAsked), 0, 'before a save');
  await saveAs(page, 'prva');
  await page.waitForFunction(() => window.persistAsked > 0);
  await saveAs(page, 'druha');
  assert.equal(await page.evaluate(() => window.persistAsked), 1);
});

// A saved game of the new game's first turn from the page itself, with
// its day (line 36), time (37) and score (4) changed: Latin-1 text.
async function saveWith(page, {day, clock, score}) {
  const lines = (await fileText(page, 'zaklad.sav')).split('\r\n');
  lines[35] = String(day);
  lines[36] = clock;
  lines[3] = String(score);
  return Buffer.from(lines.join('\r\n'), 'latin1');
}

async function upload(page, name, buffer) {
  const before = await page.locator('#note').textContent();
  await page.setInputFiles('#upload', {name, mimeType: 'application/octet-stream', buffer});
  await page.waitForFunction((b) => document.getElementById('note').textContent !== b, before);
  return page.locator('#note').textContent();
}

test('the saved games show their day, time, score and date, and one is deleted after a question', async (t) => {
  const page = await shared.open(t);
  await startGame(page);
  await saveAs(page, 'zaklad');
  const games = {
    utorok: {day: 2, clock: '13:10', score: 250},
    štvrtok: {day: 4, clock: '8:00', score: 500},
  };
  for (const name of Object.keys(games)) {
    assert.match(await upload(page, name + '.sav', await saveWith(page, games[name])), /Pridaná/);
  }
  const today = await page.evaluate(() => new Intl.DateTimeFormat('sk', {dateStyle: 'short'}).format(new Date()));
  await page.click('#saves summary');
  const items = () => page.locator('#save-list li').allTextContents();
  await page.locator('#save-list li').nth(2).waitFor();
  const listed = await items();
  assert.deepEqual(listed.map((l) => l.split(' ')[0]), ['štvrtok.sav', 'utorok.sav', 'zaklad.sav']);
  for (const [line, facts] of [[listed[0], 'deň 4, 8:00, skóre 500'], [listed[1], 'deň 2, 13:10, skóre 250'],
                               [listed[2], 'deň 1, 8:00, skóre 0']]) {
    assert.ok(line.includes(facts), `${line}: ${facts}`);
    assert.ok(line.includes('uložená ' + today), `${line}: ${today}`);
  }

  // Asked first: "no" keeps it, "yes" deletes it, from the storage too.
  const asked = [];
  let yes = false;
  page.on('dialog', (d) => { asked.push(d.message()); yes ? d.accept() : d.dismiss(); });
  const remove = page.getByRole('button', {name: 'Vymazať utorok.sav'});
  await remove.click();
  assert.equal((await items()).length, 3);
  yes = true;
  await remove.click();
  await page.locator('#save-list li').nth(1).waitFor();
  await page.waitForFunction(() => document.querySelectorAll('#save-list li').length === 2);
  assert.deepEqual(asked.map((q) => /utorok/.test(q)), [true, true]);
  assert.match(await page.locator('#note').textContent(), /utorok.*vymazaná/);
  assert.deepEqual((await saveNames(page)).sort(), ['zaklad.sav', 'štvrtok.sav']);
  leaveWhenAsked(page);
  await atTitleAgain(page);
  assert.deepEqual((await saveNames(page)).sort(), ['zaklad.sav', 'štvrtok.sav']);
});

test('a file the game would not load is refused, with the reason, and nothing is added', async (t) => {
  const page = await shared.open(t);
  leaveWhenAsked(page);
  await startGame(page);
  await saveAs(page, 'zaklad');
  const save = Buffer.from(await fileText(page, 'zaklad.sav'), 'latin1');
  const notASave = /nie je uložená hra: Súbor je poškodený: také miesto v hre nie je!/;
  const cases = [
    {name: 'poznamky.sav', body: Buffer.from('Kúpiť chlieb\r\nzavolať mame\r\n'), says: notASave},
    {name: 'prazdna.sav', body: Buffer.alloc(0), says: notASave},
    {name: 'obrazok.png.sav', body: fs.readFileSync(path.join(s.SITE, 'icon-192.png')), says: notASave},
    {name: 'velka.sav', body: Buffer.concat([save, Buffer.alloc(10 * 1024 * 1024, 'x')]),
     says: /velka.sav nie je uložená hra: je príliš veľký/},
    {name: '日本.sav', body: save, says: /sa v hre nedá napísať: premenuj ho/},
  ];
  for (const c of cases) assert.match(await upload(page, c.name, c.body), c.says, c.name);
  assert.deepEqual(await saveNames(page), ['zaklad.sav']);
  // A file the game takes: the note names the key that loads it, here in
  // play and at the title menu.
  assert.match(await upload(page, 'dobra.sav', save), /nahráš ju klávesom l a menom dobra/);
  await atTitleAgain(page);
  assert.deepEqual((await saveNames(page)).sort(), ['dobra.sav', 'zaklad.sav']);
  assert.match(await upload(page, 'tretia.sav', save), /nahráš ju klávesom 2 na titulnej obrazovke a menom tretia/);
});

// Leaves the page: "asked" when the page asks first (the question is
// turned down and the page stays), else "left".
async function leave(page) {
  const answer = Promise.race([
    page.waitForEvent('dialog').then(async (d) => {
      await d.dismiss();
      return 'asked';
    }),
    page.waitForEvent('close').then(() => 'left'),
  ]);
  await page.close({runBeforeUnload: true});
  return answer;
}

test('a saved game written again counts as saved and is kept, however little shows the change', async (t) => {
  // Walks from home; the place reached.
  const walk = async (page, keys) => {
    let here = await startGame(page);
    for (const key of keys) {
      await s.press(page, key);
      here = await waitForPlaceOtherThan(page, here);
    }
    return here;
  };
  // Written in place (in a directory that the game may not write), the
  // file keeps its number; with the page's clock standing within one
  // second (a millisecond a reading), its time stays too.
  const inPlaceWithinASecond = (page) => page.evaluate(() => {
    FS.chmod('/saves', 0o555);
    let now = Math.floor(Date.now() / 1000) * 1000;
    Date.now = () => now++;
  });
  const cases = [
    {what: 'anew, of the same size', from: [], to: ['ArrowUp'], location: '3'},  // home 1, Dunajská 3
    {what: 'in place, of the same size', from: ['ArrowUp'], to: ['ArrowLeft'], location: '4',
     prepare: inPlaceWithinASecond},  // Dunajská 3, the shop 4
    {what: 'in place, of another size', from: ['ArrowUp', 'ArrowLeft'], to: ['ArrowRight', 'ArrowUp'],
     location: '37', prepare: inPlaceWithinASecond},  // the shop 4, Kamenné námestie 37
  ];
  let page = await shared.open(t);
  for (const c of cases) {
    let here = await walk(page, c.from);
    await saveAs(page, 'b');
    if (c.prepare) {
      await c.prepare(page);
      await saveAs(page, 'b');
    }
    const before = await page.evaluate(() => FS.stat('/saves/b.sav'));
    for (const key of c.to) {
      await s.press(page, key);
      here = await waitForPlaceOtherThan(page, here);
    }
    await s.press(page, 's');
    await s.waitForText(page, 'Napíš názov hry, ktorú chceš uložiť:');
    await page.keyboard.insertText('b');
    await page.keyboard.press('Enter');
    await s.waitForText(page, 'Súbor b.sav bol uložený/načítaný v poriadku.');
    const after = await page.evaluate(() => FS.stat('/saves/b.sav'));
    if (c.prepare) {
      assert.equal(after.ino, before.ino, `${c.what}: in place`);
      assert.equal(Math.floor(after.mtime.getTime() / 1000), Math.floor(before.mtime.getTime() / 1000),
                   `${c.what}: within one second`);
    }
    // The game in play is the saved one: leaving asks nothing, and the
    // next visit finds the save.
    const context = page.context();
    assert.equal(await leave(page), 'left', c.what);
    page = await nextVisit(t, context);
    await s.waitForText(page, '1 - Nová hra');
    assert.equal((await fileText(page, 'b.sav')).split('\r\n')[0], c.location, c.what);
  }
});

// The files that the service worker keeps, by name, from its list.
function keptFiles() {
  const worker = fs.readFileSync(path.join(s.SITE, 'sw.js'), 'utf8');
  return [...worker.matchAll(/\['([^']+)', '[0-9a-f]{64}'\]/g)].map((m) => m[1]);
}

test('the first visit downloads the site once, and says when the game is ready offline', async (t) => {
  const before = shared.served.bytesSent();
  const page = await shared.open(t);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  await page.waitForFunction(() => document.getElementById('note').textContent !== '');
  assert.equal(await page.locator('#note').textContent(), 'Hra je pripravená aj na hranie bez internetu.');
  const sent = shared.served.bytesSent() - before;
  const site = keptFiles().filter((f) => f !== './')
    .reduce((n, f) => n + fs.statSync(path.join(s.SITE, f)).size, 0);
  assert.ok(sent <= 1.1 * site, `${sent} bytes sent for a site of ${site}`);
  // Said once: the next visit is served by the worker and says nothing.
  await atTitleAgain(page);
  assert.equal(await page.locator('#note').textContent(), '');
});

test('a new version is told of and taken at once, with the saved games and the game in play', async (t) => {
  const page = await shared.open(t);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  const home = await startGame(page);
  await saveAs(page, 'pred');
  await s.press(page, 'ArrowUp');
  const north = await waitForPlaceOtherThan(page, home);

  // The server has a new build: the same files, a new worker.
  const worker = fs.readFileSync(path.join(s.SITE, 'sw.js'), 'utf8');
  const version = /const CACHE = '(korvan2-[0-9a-f]+)'/.exec(worker)[1];
  shared.served.replace.set('/sw.js', Buffer.from(worker.replace(version, version + '-nova')));
  t.after(() => shared.served.replace.delete('/sw.js'));
  await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
  await page.locator('#update').waitFor();
  assert.equal((await page.locator('#update').textContent()).replace(/\s+/g, ' ').trim(),
               'Je pripravená nová verzia hry. Obnoviť');

  const asked = [];
  page.on('dialog', (d) => { asked.push(d.type()); d.accept(); });
  await Promise.all([page.waitForEvent('load'), page.getByRole('button', {name: 'Obnoviť'}).click()]);
  await s.waitShown(page);
  await s.waitForText(page, '1 - Nová hra');
  assert.deepEqual(asked, [], 'taken without a question');
  assert.deepEqual(await page.evaluate(() => caches.keys()), [version + '-nova']);
  assert.deepEqual(await saveNames(page), ['pred.sav']);
  assert.deepEqual(await resume(page), north);
});
