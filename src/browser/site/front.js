// The page's side of the game, linked in front of the game's own script.
// It draws what the game hands it into the canvas, passes keys, touches and
// typed lines to the game, puts the game to sleep while it waits (nothing
// runs then: no timer but the wait's own deadline, no animation frame),
// sounds the speaker, keeps the saved games and the game in play in the
// browser's storage, shows what the game says as text to read and gives it
// to a screen reader, and tells of a new version of the page.
Module['korvan'] = (() => {
  const $ = (id) => document.getElementById(id);
  const T = self.korvanText;
  // A text of the page with its "{name}" parts filled in.
  const text = (key, values = {}) => T[key].replace(/\{(\w+)\}/g, (m, name) => String(values[name]));
  const canvas = $('screen');
  const context = canvas.getContext('2d', {alpha: false});
  const stage = $('stage');
  const line = $('line');
  const body = document.body;
  const SAVES = '/saves';
  const MAX_LINE = 126;  // the longest line the game takes

  let keyIndex = new Map();  // the browser's key names -> the game's numbers
  let running = false;
  let wake = null;
  let timer = 0;

  // What the page remembers for the next visit (nothing where the browser
  // keeps nothing).
  const remembered = {
    get(name) {
      try { return localStorage.getItem('korvan2-' + name); } catch (e) { return null; }
    },
    set(name, value) {
      try {
        if (value === null) localStorage.removeItem('korvan2-' + name);
        else localStorage.setItem('korvan2-' + name, value);
      } catch (e) { /* kept for this visit only */ }
    },
  };

  // --- The screen ---------------------------------------------------------

  // The game draws into `picture`, 720x400 pixels; the page's canvas shows
  // it enlarged.
  const picture = document.createElement('canvas');
  picture.width = canvas.width;
  picture.height = canvas.height;
  const pictureContext = picture.getContext('2d', {alpha: false});

  // The room the stage gives the screen is filled by a whole number of
  // device pixels for each of the screen's pixels, shown as they are, as
  // long as that fills about 80 % of the room's width or of its height.
  // In a room where no whole number does (a phone), the screen takes the
  // largest size that fits: drawn in the canvas by the whole number just
  // above it, sharp, and smoothed down to that size by the browser.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const box = stage.getBoundingClientRect();
    if (box.width <= 0 || box.height <= 0) return;
    const w = picture.width;
    const h = picture.height;
    const k = Math.floor(Math.min(box.width * ratio / w, box.height * ratio / h));
    const whole = k >= 1 && (w * k / ratio >= 0.8 * box.width || h * k / ratio >= 0.8 * box.height);
    const scale = whole ? k / ratio : Math.min(box.width / w, box.height / h);
    const factor = whole ? 1 : Math.max(1, Math.ceil(scale * ratio));
    canvas.classList.toggle('smooth', !whole);
    canvas.style.width = w * scale + 'px';
    canvas.style.height = h * scale + 'px';
    if (canvas.width !== w * factor) {
      canvas.width = w * factor;
      canvas.height = h * factor;
      if (body.dataset.shown) blit();
    }
  }

  // The picture into the canvas, each pixel a square of whole pixels.
  function blit() {
    context.imageSmoothingEnabled = false;
    context.drawImage(picture, 0, 0, canvas.width, canvas.height);
  }

  if (window.ResizeObserver) new ResizeObserver(fit).observe(stage);
  window.addEventListener('resize', fit);  // the zoom changes the device pixels too
  document.addEventListener('fullscreenchange', fit);
  fit();

  function present(pixels, width, height) {
    const data = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
    pictureContext.putImageData(new ImageData(data, width, height), 0, 0);
    blit();
    if (!body.dataset.shown) {
      body.dataset.shown = '1';
      performance.mark('korvan-first-screen');
      $('loading').hidden = true;
      keepOffline();
    }
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(() => {});
    }
    if (!body.classList.contains('touch')) canvas.focus();
  }
  $('full').addEventListener('click', toggleFullscreen);

  // The keyboard's focus ring lies around the screen, never over it: while
  // it shows, the screen leaves it room (and always does where a keyboard
  // is the way to play).
  function ring() { body.classList.toggle('ring', canvas.matches(':focus-visible')); }
  canvas.addEventListener('focus', ring);
  canvas.addEventListener('blur', ring);

  // --- The reading view ---------------------------------------------------

  // Where one of the screen's characters would be narrower than 7 CSS
  // pixels, the page shows what the game says as text instead, in the
  // browser's own size of text, with the screen as a small picture above
  // it; the player may choose either view at any size, and the choice is
  // remembered.
  const viewButton = $('view');
  const heard = $('heard');
  function narrowRoom() {
    return Math.min(window.innerWidth, window.innerHeight * 720 / 400) / 80 < 7;
  }
  function showView() {
    const chosen = remembered.get('view');
    const reading = chosen ? chosen === 'reading' : narrowRoom();
    if (reading === body.classList.contains('reading')) return;
    body.classList.toggle('reading', reading);
    viewButton.setAttribute('aria-pressed', String(reading));
    // As text to read, the announcements scroll, by the keyboard too.
    if (reading) heard.tabIndex = 0;
    else heard.removeAttribute('tabindex');
    showKeys();
    toLatest();
  }
  viewButton.addEventListener('click', () => {
    remembered.set('view', body.classList.contains('reading') ? 'screen' : 'reading');
    showView();
  });

  // A touch on the screen: in the reading view it enlarges the picture to
  // the whole width and back; on the screen it answers a "press a key".
  let pointer = '';
  canvas.addEventListener('pointerdown', (e) => {
    pointer = e.pointerType;
    if (pointer === 'mouse') canvas.focus();
  });
  canvas.addEventListener('click', () => {
    const touched = pointer === 'touch' || pointer === 'pen';
    pointer = '';
    if (!touched) return;
    if (body.classList.contains('reading')) {
      body.classList.toggle('big');
    } else if (running && (awaited.kind === 'any' || awaited.kind === 'one')) {
      startAudio();
      press(awaited.key, 0);
    }
  });

  // --- What a listener hears ----------------------------------------------

  // Each announcement goes into the live region, which a screen reader
  // reads out as it comes and the reading view shows, and into the
  // transcript, which keeps them all.
  const transcript = $('transcript-text');
  const KEPT_IN_LOG = 20;
  function announce(said) {
    if (!said) return;
    const p = document.createElement('p');
    p.textContent = said;
    heard.appendChild(p);
    while (heard.childElementCount > KEPT_IN_LOG) heard.firstElementChild.remove();
    transcript.value += (transcript.value ? '\n' : '') + said;
    transcript.scrollTop = transcript.scrollHeight;
    toLatest();
  }
  // The latest announcement in view: at the bottom, or from its start where
  // it is longer than the room.
  function toLatest() {
    const latest = heard.lastElementChild;
    if (!latest || !body.classList.contains('reading')) return;
    const start = latest.offsetTop - heard.offsetTop;
    heard.scrollTop = Math.min(start, heard.scrollHeight - heard.clientHeight);
  }
  if (window.ResizeObserver) new ResizeObserver(toLatest).observe(heard);
  $('copy').addEventListener('click', async () => {
    try {
      await navigator.clipboard.writeText(transcript.value);
      say(text('copied'));
    } catch (e) {
      transcript.select();
      say(text('selected'));
    }
  });

  // --- Waiting ------------------------------------------------------------

  // The game sleeps until a key, a touch or the deadline (ms < 0: none).
  function sleep(ms) {
    return new Promise((resolve) => {
      wake = resolve;
      if (ms >= 0) timer = setTimeout(wakeUp, ms);
    });
  }

  function wakeUp() {
    clearTimeout(timer);
    timer = 0;
    const resolve = wake;
    wake = null;
    if (resolve) resolve();
  }

  // What the game waits for, as the game's side tells it (by number): a
  // command on the turn screen, an answer among its keys (a menu, a
  // choice, a question), any key, a typed line, the end of a delay (which
  // leaves the rest as it was), or the one key `key` that the screen asks
  // for. A touch on the screen gives `key` where any key or that one does.
  const WAITS = ['command', 'answer', 'any', 'line', 'delay', 'one'];
  let awaited = {kind: '', key: ''};
  let inPlay = false;  // the turn screen has waited for a command
  let offered = false;
  // The game has come to its first wait: its saved games are there, and
  // its reader answers.
  let gameReady;
  const gameUp = new Promise((resolve) => { gameReady = resolve; });
  function waiting(kind, key) {
    keysPanel.dataset.wait = WAITS[kind];
    if (WAITS[kind] !== 'delay') {
      awaited = {kind: WAITS[kind], key: key === 13 ? 'Enter' : String.fromCharCode(key)};
    }
    typingLine(WAITS[kind] === 'line');
    showKeys();
    if (!offered) {
      offered = true;
      offerResume();
      gameReady();
    }
  }

  // --- Keys ---------------------------------------------------------------

  // A key by the browser's name of it, or the one character it types; true
  // when the game took it.
  function deliver(key, mods) {
    let taken;
    if (keyIndex.has(key)) {
      taken = Module['_korvan_key'](keyIndex.get(key), 0, mods);
    } else if (key.length > 0 && [...key].length === 1) {
      taken = Module['_korvan_key'](-1, key.codePointAt(0), mods);
    } else {
      return false;
    }
    if (taken) wakeUp();
    return taken !== 0;
  }

  // A key for the game from the keyboard or a touch key; while a line is
  // typed the text field shows what it did to the line.
  function press(key, mods) {
    const taken = deliver(key, mods);
    if (taken && typing) {
      if (key === 'Enter' || key === 'Escape') {
        typed = '';
      } else if (key === 'Backspace') {
        typed = [...typed].slice(0, -1).join('');
      } else if ([...key].length === 1 && !(mods & 6) && [...typed].length < MAX_LINE) {
        typed += key;
      }
      line.value = typed;
    }
    return taken;
  }

  // Where the game's keys reach it: the screen, its text field, its touch
  // keys, or no control at all.
  const inGame = (el) => !el || el === document.body || el === canvas || el === line ||
                         (el.closest && el.closest('#keys') !== null);

  document.addEventListener('keydown', (e) => {
    if (!running || e.isComposing) return;
    const target = e.target;
    if (target === line) return;  // the text field's own keys: see below
    if (!inGame(target)) {
      // Esc from the page's controls goes back to the game.
      if (e.key === 'Escape') {
        e.preventDefault();
        canvas.focus();
      }
      return;
    }
    // Enter and Space press a touch key that has the focus.
    if (target !== canvas && target !== document.body && (e.key === 'Enter' || e.key === ' ')) return;
    // The game has no Tab: Tab and Shift-Tab leave it.
    if (e.key === 'Tab') return;
    startAudio();
    if (e.key === 'F11') {
      e.preventDefault();
      toggleFullscreen();
      return;
    }
    if (e.metaKey) return;
    // AltGr types characters of its own (Ctrl and Alt as the browser says).
    const altGr = e.getModifierState && e.getModifierState('AltGraph');
    const mods = (e.shiftKey ? 1 : 0) | (!altGr && e.ctrlKey ? 2 : 0) | (!altGr && e.altKey ? 4 : 0);
    // The game's keys do nothing else; with Ctrl or Alt the browser's own
    // shortcuts keep working.
    if (press(e.key, mods) && !(mods & 6)) e.preventDefault();
  });

  // --- Typed lines --------------------------------------------------------

  // While the game reads a line (a saved game's name), a text field takes
  // it, so that a phone shows its keyboard and pasted text, dead keys and
  // input methods work. `typed` is the line as the game holds it; the field
  // is brought back to it whenever it holds what the game cannot.
  const lineBox = $('line-box');
  let typing = false;
  let typed = '';

  function typingLine(lineAwaited) {
    if (lineAwaited === typing) return;
    typing = lineAwaited;
    typed = '';
    line.value = '';
    const here = inGame(document.activeElement);
    lineBox.hidden = !typing;
    body.classList.toggle('typing', typing);
    if (typing && here) {
      line.focus();
    } else if (!typing && document.activeElement === line) {
      gameFocus();
    }
  }

  // The field's text to the game: Backspace back to where the two part,
  // then the rest character by character; what the game does not take is
  // dropped from the field as well.
  function syncLine() {
    if (!typing) return;
    const want = [...line.value.normalize('NFC')];
    const had = [...typed];
    let same = 0;
    while (same < had.length && same < want.length && had[same] === want[same]) ++same;
    for (let i = had.length; i > same; --i) deliver('Backspace', 0);
    const kept = had.slice(0, same);
    for (const c of want.slice(same)) {
      if (kept.length < MAX_LINE && deliver(c, 0)) kept.push(c);
    }
    typed = kept.join('');
    if (line.value !== typed) {
      const caret = typed.length;
      line.value = typed;
      line.setSelectionRange(caret, caret);
    }
  }
  line.addEventListener('input', (e) => { if (!e.isComposing) syncLine(); });
  line.addEventListener('compositionend', syncLine);
  line.addEventListener('keydown', (e) => {
    if (!running || e.isComposing) return;
    if (e.key === 'Enter' || e.key === 'Escape') {
      e.preventDefault();
      startAudio();
      press(e.key, 0);
    } else if (e.key === 'F11') {
      e.preventDefault();
      toggleFullscreen();
    }
  });

  // --- Touch keys ---------------------------------------------------------

  // Enough to play the whole game on a phone: buttons named for what they
  // do, pressed by a touch, a click, or Enter and Space. The panel shows
  // the keys that the game's wait takes: the arrows and the commands on
  // the turn screen (and at a pause there, whose key is also the next
  // command), the digits and letters of the game's answers elsewhere, and
  // always Enter and Esc. Folded, it keeps only those that are not
  // commands.
  const keysPanel = $('keys');
  const moves = $('moves');
  const commands = $('commands');
  const answers = $('answers');
  const always = $('always');
  function touchKey(parent, key, label, name) {
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = label;
    if (name) {
      // The sign shown, then its name for a screen reader: "↑ Sever".
      const said = document.createElement('span');
      said.className = 'unseen';
      said.textContent = ' ' + name;
      b.appendChild(said);
    }
    b.title = name || (key.length === 1 && label !== key ? label + ' (' + key + ')' : label);
    b.dataset.key = key;
    b.addEventListener('click', () => {
      startAudio();
      if (running) press(key, 0);
    });
    parent.appendChild(b);
    return b;
  }
  // (No destructuring here: Emscripten's minifier loses it in a for-of.)
  for (const k of [['ArrowUp', '↑', T.north], ['ArrowLeft', '←', T.west], ['ArrowRight', '→', T.east],
                   ['ArrowDown', '↓', T.south]]) {
    touchKey(moves, k[0], k[1], k[2]);
  }
  for (const key of Object.keys(T.commands)) touchKey(commands, key, T.commands[key]);
  // (In English the quit question takes Y as well.)
  for (const key of [...'1234567890', 'A', 'B', 'N', ...(T.lang === 'en' ? ['Y'] : [])]) {
    touchKey(answers, key, key);
  }
  touchKey(always, 'Enter', 'Enter');
  touchKey(always, 'Escape', 'Esc');
  const fold = document.createElement('button');
  fold.type = 'button';
  fold.id = 'fold';
  fold.textContent = T.fold;
  fold.setAttribute('aria-controls', 'moves commands');
  always.appendChild(fold);

  // Folded by the player's choice, remembered; else where the keys would
  // leave the game little room: the reading view's text on a short
  // screen, the screen beside them on a narrow one on its side.
  function folded() {
    const chosen = remembered.get('keys');
    if (chosen) return chosen === 'folded';
    if (body.classList.contains('reading')) return window.innerHeight < 700;
    return window.innerWidth > window.innerHeight && window.innerWidth < 700;
  }
  fold.addEventListener('click', () => {
    remembered.set('keys', folded() ? 'open' : 'folded');
    showKeys();
  });
  function showKeys() {
    const kind = awaited.kind;
    const isFolded = folded();
    const turn = kind === 'command' || (kind === 'any' && inPlay);
    const answer = kind === 'answer' || (kind === 'any' && !inPlay) ||
                   (kind === 'one' && answers.querySelector(`[data-key="${awaited.key}"]`) !== null);
    moves.hidden = commands.hidden = !turn || isFolded;
    answers.hidden = !answer;
    fold.hidden = kind === 'line';
    fold.setAttribute('aria-expanded', String(!isFolded));
    body.classList.toggle('folded', isFolded);
    keysPanel.hidden = !running;
  }
  function showTouchKeys() {
    body.classList.add('touch');
    fit();
  }
  if (window.matchMedia && window.matchMedia('(pointer: coarse)').matches) showTouchKeys();
  window.addEventListener('touchstart', showTouchKeys, {once: true, passive: true});
  window.addEventListener('resize', () => { showView(); showKeys(); });

  // --- Where the keys go --------------------------------------------------

  // The keyboard's keys go to the game where it has the focus, and where
  // nothing has (a touch screen). When the focus is on a control of the
  // page, they do not reach the game: a short notice says how to return.
  function gameFocus() {
    if (body.classList.contains('touch')) {
      if (document.activeElement && document.activeElement !== document.body) document.activeElement.blur();
    } else {
      canvas.focus();
    }
  }
  const hint = $('hint');
  function updateHint() {
    const el = document.activeElement;
    const away = running && document.hasFocus() && !inGame(el) && el.matches(':focus-visible');
    const said = away ? T.away : '';
    if (hint.textContent !== said) hint.textContent = said;
  }
  document.addEventListener('focusin', updateHint);
  document.addEventListener('focusout', () => setTimeout(updateHint, 0));

  // --- Leaving ------------------------------------------------------------

  // The game tells whether the game in play is saved; leaving the page asks
  // first when it is not.
  let unsavedPlay = false;
  // Leaving for the new version or for the other language: the game in
  // play is kept.
  let updating = false;
  function unsaved(yes) { unsavedPlay = !!yes; }
  window.addEventListener('beforeunload', (e) => {
    if (!running || !unsavedPlay || updating) return;
    e.preventDefault();
    e.returnValue = '';
  });

  // --- The game in play, kept for the next visit --------------------------

  // At every command the game hands the page its saved fields, as a saved
  // game's file; whenever the page is hidden or left, that is kept in a
  // place of its own (not among the saved games), and the next visit offers
  // to go on with it.
  let kept = null;  // the bytes, as a string of char codes 0-255
  function inPlayNow(save, size) {
    inPlay = true;
    kept = String.fromCharCode(...HEAPU8.subarray(save, save + size));
    $('resume-box').hidden = true;
  }
  function keepGame() {
    if (running && kept !== null) remembered.set('game', kept);
  }
  const bytesOf = (s) => Uint8Array.from(s, (c) => c.charCodeAt(0));

  function offerResume() {
    const game = remembered.get('game');
    if (game === null) return;
    const verdict = readSave(bytesOf(game));
    if (verdict.code !== 0) return;
    $('resume-facts').textContent = text('resumeFacts', {facts: factsOf(verdict)});
    $('resume-box').hidden = false;
  }
  $('resume').addEventListener('click', () => {
    const game = remembered.get('game');
    $('resume-box').hidden = true;
    if (!running || inPlay || game === null) return;
    const bytes = bytesOf(game);
    const at = Module['_malloc'](bytes.length);
    HEAPU8.set(bytes, at);
    Module['_korvan_resume'](at, bytes.length);
    Module['_free'](at);
    gameFocus();
    wakeUp();
  });
  function resumeRefused(message) { say(text('resumeRefused', {message})); }

  // --- The speaker --------------------------------------------------------

  // Browsers let a page sound only after a key or a touch. Between tones
  // the audio is suspended, so that it costs nothing.
  let audio = null;
  let oscillator = null;
  function startAudio() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (audio || !Context) return;
    audio = new Context();
    audio.suspend();
  }

  function toneOn(hertz) {
    if (!audio) return;
    if (oscillator) {
      oscillator.frequency.setValueAtTime(hertz, audio.currentTime);
      return;
    }
    oscillator = audio.createOscillator();
    oscillator.type = 'square';
    oscillator.frequency.value = hertz;
    const gain = audio.createGain();
    gain.gain.value = 0.1;
    oscillator.connect(gain).connect(audio.destination);
    oscillator.start();
    audio.resume();
  }

  function toneOff() {
    if (!oscillator) return;
    oscillator.stop();
    oscillator.disconnect();
    oscillator = null;
    audio.suspend();
  }

  // --- Saved games --------------------------------------------------------

  const note = $('note');
  function say(said) { note.textContent = said; }

  // The browser may drop what a page keeps when it runs short of room,
  // unless the page asks it not to: asked once, at the first save.
  let persistAsked = false;
  function askToPersist() {
    if (persistAsked || !navigator.storage || !navigator.storage.persist) return;
    persistAsked = true;
    navigator.storage.persisted().then((yes) => yes || navigator.storage.persist()).catch(() => {});
  }

  let syncing = Promise.resolve();
  // Writes the saved games to the browser's storage, one write at a time.
  function writeSaves() {
    syncing = syncing.then(() => new Promise((resolve) => {
      FS.syncfs(false, (err) => {
        if (err) say(T.storeFailed);
        resolve();
      });
    }));
    return syncing;
  }
  // The game has written a saved game.
  function syncSaves() {
    if (saveNames().length > 0) askToPersist();
    return writeSaves();
  }

  let mounted = false;
  function mountSaves(dir, data, missing) {
    FS.mkdir(dir);
    FS.mount(IDBFS, {}, dir);
    mounted = true;
    return new Promise((resolve) => {
      FS.syncfs(true, (err) => {
        // Without IndexedDB the games last as long as the page.
        if (err) say(T.storeMissing);
        confine([dir, data, '/dev', '/proc'], missing);
        resolve(1);
      });
    });
  }

  // From now on the file system has nothing but `places` (and what lies in
  // them): any other path, the root among them, is not there. A saved
  // game's name that leads out of the saved games ("../x", "/x") is then
  // refused at the open, as a path that does not exist, instead of being
  // written where the browser's storage does not keep it.
  function confine(places, missing) {
    const lookupPath = FS.lookupPath;
    FS.lookupPath = (path, opts) => {
      const full = PATH_FS.resolve(path);
      if (!places.some((p) => full === p || full.startsWith(p + '/'))) {
        throw new FS.ErrnoError(missing);
      }
      return lookupPath(path, opts);
    };
  }
  function hidden() {
    keepGame();
    if (mounted) writeSaves();
  }
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') hidden();
    else checkForUpdate();
  });
  window.addEventListener('pagehide', hidden);

  // The game's own reader's verdict on a saved game's bytes: {code,
  // message} and, where it takes them, the day, time and score they hold.
  function readSave(bytes) {
    const at = Module['_malloc'](Math.max(1, bytes.length));
    HEAPU8.set(bytes, at);
    const answer = UTF8ToString(Module['_korvan_read_save'](at, bytes.length)).split('\n');
    Module['_free'](at);
    return {code: Number(answer[0]), message: answer[1] || '', day: answer[2], clock: answer[3],
            score: answer[4]};
  }
  const factsOf = (v) => text('saveFacts', {day: v.day, clock: v.clock, score: v.score});

  const saves = $('saves');
  const list = $('save-list');
  // (Made when first needed: a collator takes a while to make.)
  let collator = null;
  let dates = null;
  function saveNames() {
    return mounted ? FS.readdir(SAVES).filter((n) => n.endsWith('.sav')) : [];
  }
  function listSaves() {
    for (const a of list.querySelectorAll('a')) URL.revokeObjectURL(a.href);
    list.textContent = '';
    collator = collator || new Intl.Collator(T.lang);
    dates = dates || new Intl.DateTimeFormat(T.lang, {dateStyle: 'short', timeStyle: 'short'});
    const names = saveNames().sort(collator.compare);
    for (const name of names) {
      const path = SAVES + '/' + name;
      const bytes = FS.readFile(path);
      const li = document.createElement('li');
      const a = document.createElement('a');
      a.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
      a.download = name;
      a.textContent = name;
      const verdict = readSave(bytes);
      const facts = document.createElement('span');
      facts.className = 'facts';
      facts.textContent = [verdict.code === 0 ? factsOf(verdict) : verdict.message,
                           text('saveDate', {date: dates.format(FS.stat(path).mtime)})].join(', ');
      const remove = document.createElement('button');
      remove.type = 'button';
      remove.textContent = T.remove;
      remove.setAttribute('aria-label', text('removeName', {name}));
      remove.addEventListener('click', () => removeSave(name));
      li.append(a, ' ', facts, ' ', remove);
      list.appendChild(li);
    }
    list.hidden = names.length === 0;
    $('saves-none').hidden = names.length > 0;
  }
  saves.addEventListener('toggle', () => { if (saves.open) listSaves(); });

  // A saved game deleted, once the player has said so.
  async function removeSave(name) {
    const base = name.replace(/\.sav$/, '');
    if (!window.confirm(text('removeAsk', {name: base}))) return;
    FS.unlink(SAVES + '/' + name);
    await writeSaves();
    listSaves();
    say(text('removed', {name: base}));
    const next = list.querySelector('a');
    (next || saves.querySelector('summary')).focus();
  }

  // The name a saved game from a file gets: the file's name without ".sav",
  // composed (NFC) as the game's own letters are; null when the game could
  // not take it as a typed name.
  function uploadedName(fileName) {
    const base = fileName.normalize('NFC').replace(/\.sav$/i, '');
    const chars = [...base];
    if (chars.length === 0 || chars.length > MAX_LINE || base.includes('/')) return null;
    if (base === '.' || base === '..') return null;
    return chars.every((c) => Module['_korvan_typeable'](c.codePointAt(0))) ? base : null;
  }

  // A saved game from a file: the same file as the game writes everywhere,
  // taken only when the game's own reader would load it.
  const upload = $('upload');
  $('add').addEventListener('click', () => upload.click());
  // One choice of files after the other: each is taken whole at once.
  let adding = Promise.resolve();
  upload.addEventListener('change', () => {
    const files = [...upload.files];
    upload.value = '';
    adding = adding.then(() => addSaves(files));
  });
  async function addSaves(files) {
    await gameUp;
    const limit = Module['_korvan_save_limit']();
    for (const file of files) {
      if (file.size > limit) {
        say(text('tooBig', {file: file.name, limit: limit / 1024}));
        continue;
      }
      const base = uploadedName(file.name);
      if (base === null) {
        say(text('badName', {file: file.name}));
        continue;
      }
      const bytes = new Uint8Array(await file.arrayBuffer());
      const verdict = readSave(bytes);
      if (verdict.code !== 0) {
        say(text('notASave', {file: file.name, message: verdict.message || verdict.code}));
        continue;
      }
      const name = base + '.sav';
      if (saveNames().includes(name) && !window.confirm(text('replaceAsk', {name: base}))) {
        say(text('kept', {name: base}));
        continue;
      }
      FS.writeFile(SAVES + '/' + name, bytes);
      await syncSaves();
      say(text('added', {name: base, key: inPlay ? T.addedKeyPlay : T.addedKeyTitle}));
    }
    if (saves.open) listSaves();
    gameFocus();
  }

  // --- Offline and new versions -------------------------------------------

  // Once the game is up, the service worker keeps the page's files for
  // playing offline (taking them from what the page has just loaded); the
  // first time, the page says when that is done. A new version of the page
  // is told of when it is ready, and taken at once on the player's word.
  let registration = null;
  function keepOffline() {
    if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
    const first = !navigator.serviceWorker.controller;
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (updating) location.reload();
      else if (first) say(T.offline);
    });
    navigator.serviceWorker.register('sw.js').then((r) => {
      registration = r;
      if (r.waiting && navigator.serviceWorker.controller) $('update').hidden = false;
      r.addEventListener('updatefound', () => {
        const worker = r.installing;
        worker.addEventListener('statechange', () => {
          if (worker.state === 'installed' && navigator.serviceWorker.controller) $('update').hidden = false;
        });
      });
    }).catch(() => {});
  }
  function checkForUpdate() {
    if (registration) registration.update().catch(() => {});
  }
  $('reload').addEventListener('click', async () => {
    if (!registration || !registration.waiting) return location.reload();
    updating = true;
    keepGame();
    if (mounted) await writeSaves();
    registration.waiting.postMessage('take over');
  });

  // --- The language -------------------------------------------------------

  // The other language, chosen for this visit and the next: the page is
  // loaded again in it, and offers to go on with the game in play.
  $('language').addEventListener('click', async (e) => {
    remembered.set('lang', e.currentTarget.dataset.lang);
    updating = true;
    keepGame();
    if (mounted) await writeSaves();
    const url = new URL(location.href);
    if (url.searchParams.has('lang')) {
      url.searchParams.delete('lang');
      location.replace(url.href);
    } else {
      location.reload();
    }
  });

  // --- What the system information screen shows ------------------------

  // The device's memory in bytes, where the browser tells it; else 0.
  function deviceMemory() {
    const gib = navigator.deviceMemory;
    return typeof gib == 'number' && gib > 0 ? gib * 2 ** 30 : 0;
  }

  // The browser's version from its user agent: major * 65536 + minor; 0
  // when it has none that reads so.
  function browserVersion() {
    const m = /(?:Firefox|Edg|OPR|Chrome|Chromium|Version)\/(\d+)\.(\d+)/.exec(navigator.userAgent);
    return m ? Math.min(+m[1], 32767) * 65536 + Math.min(+m[2], 65535) : 0;
  }

  // The storage the browser grants the page and what the page uses of it.
  async function storage() {
    try {
      const e = await navigator.storage.estimate();
      return {quota: e.quota || 0, usage: e.usage || 0};
    } catch (e) {
      return {quota: 0, usage: 0};
    }
  }

  // --- Start and end ------------------------------------------------------

  showView();
  showKeys();

  function start(names) {
    keyIndex = new Map(names.map((name, i) => [name, i]));
    running = true;
    showKeys();
    gameFocus();
  }

  function exited(code) {
    running = false;
    wakeUp();
    toneOff();
    typingLine(false);
    showKeys();
    updateHint();
    // The game is over: there is none to go on with.
    remembered.set('game', null);
    kept = null;
    $('resume-box').hidden = true;
    body.dataset.exitCode = String(code);
    $('ended').hidden = false;
    $('again').focus();  // Enter starts again
  }
  $('again').addEventListener('click', () => location.reload());

  function failed(message) {
    const error = $('error');
    error.textContent = message;
    error.hidden = false;
  }

  // The game could not be loaded or broke down.
  Module['onAbort'] = (what) => failed(text('stopped', {what}));

  return {
    language: T.lang, present, sleep, toneOn, toneOff, mountSaves, syncSaves, deviceMemory, browserVersion, storage,
    start, exited, failed, waiting, unsaved, announce, inPlay: inPlayNow, resumeRefused,
  };
})();
