// The page's side of the game, linked in front of the game's own script.
// It draws what the game hands it into the canvas, passes keys, touches and
// typed lines to the game, puts the game to sleep while it waits (nothing
// runs then: no timer but the wait's own deadline, no animation frame),
// sounds the speaker, keeps the saved games in the browser's storage, and
// gives a screen reader what the game says.
Module['korvan'] = (() => {
  const $ = (id) => document.getElementById(id);
  const canvas = $('screen');
  const context = canvas.getContext('2d', {alpha: false});
  const game = $('game');
  const stage = $('stage');
  const line = $('line');
  const SAVES = '/saves';
  const MAX_UPLOAD = 64 * 1024;
  const MAX_LINE = 126;  // the longest line the game takes

  let keyIndex = new Map();  // the browser's key names -> the game's numbers
  let running = false;
  let wake = null;
  let timer = 0;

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
      if (document.body.dataset.shown) blit();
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
    if (!document.body.dataset.shown) {
      document.body.dataset.shown = '1';
      performance.mark('korvan-first-screen');
      $('loading').hidden = true;
      // The files for playing offline are fetched once the game is up.
      if ('serviceWorker' in navigator && location.protocol !== 'file:') {
        navigator.serviceWorker.register('sw.js').catch(() => {});
      }
    }
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (game.requestFullscreen) {
      game.requestFullscreen().catch(() => {});
    }
    canvas.focus();
  }
  $('full').addEventListener('click', toggleFullscreen);

  // --- What a listener hears ----------------------------------------------

  // Each announcement goes into the live region, which a screen reader
  // reads out as it comes, and into the transcript, which keeps them all.
  const heard = $('heard');
  const transcript = $('transcript-text');
  const KEPT_IN_LOG = 20;
  function announce(text) {
    if (!text) return;
    const p = document.createElement('p');
    p.textContent = text;
    heard.appendChild(p);
    while (heard.childElementCount > KEPT_IN_LOG) heard.firstElementChild.remove();
    transcript.value += (transcript.value ? '\n' : '') + text;
    transcript.scrollTop = transcript.scrollHeight;
  }
  $('copy').addEventListener('click', async () => {
    try {
      await navigator.clipboard.writeText(transcript.value);
      say('Prepis je v schránke.');
    } catch (e) {
      transcript.select();
      say('Prepis je označený: skopíruj ho klávesmi Ctrl+C.');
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
    if (target !== canvas && (e.key === 'Enter' || e.key === ' ')) return;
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

  canvas.addEventListener('pointerdown', () => canvas.focus());

  // --- Typed lines --------------------------------------------------------

  // While the game reads a line (a saved game's name), a text field takes
  // it, so that a phone shows its keyboard and pasted text, dead keys and
  // input methods work. `typed` is the line as the game holds it; the field
  // is brought back to it whenever it holds what the game cannot.
  const lineBox = $('line-box');
  let typing = false;
  let typed = '';

  function waiting(lineAwaited) {
    if (!!lineAwaited === typing) return;
    typing = !!lineAwaited;
    typed = '';
    line.value = '';
    const here = inGame(document.activeElement);
    lineBox.hidden = !typing;
    if (typing && here) {
      line.focus();
    } else if (!typing && document.activeElement === line) {
      canvas.focus();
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
  // do, pressed by a touch, a click, or Enter and Space.
  const MOVES = [
    ['ArrowUp', '↑', 'Sever'], ['ArrowLeft', '←', 'Západ'], ['ArrowRight', '→', 'Východ'],
    ['ArrowDown', '↓', 'Juh'], ['Enter', 'Enter', 'Enter'], ['Escape', 'Esc', 'Esc'],
  ];
  const COMMANDS = [
    ['h', 'Hľadaj'], ['p', 'Preskúmaj'], ['v', 'Vezmi'], ['o', 'Použi'], ['c', 'Čakaj'],
    ['i', 'Inventár'], ['d', 'Ďalší deň'], ['q', 'Stav'], ['w', 'Pomoc'], ['s', 'Ulož'],
    ['l', 'Nahraj'], ['x', 'Koniec'],
    ...'1234567890'.split('').map((c) => [c, c]),
    ['A', 'A'], ['B', 'B'], ['N', 'N'],
  ];
  function touchKey(parent, key, label, name) {
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = label;
    if (name !== label) b.setAttribute('aria-label', name);
    b.title = key.length === 1 && name !== key ? name + ' (' + key + ')' : name;
    b.dataset.key = key;
    b.addEventListener('click', () => {
      startAudio();
      if (running) press(key, 0);
    });
    parent.appendChild(b);
  }
  // (No destructuring here: Emscripten's minifier loses it in a for-of.)
  for (const k of MOVES) touchKey($('moves'), k[0], k[1], k[2]);
  for (const k of COMMANDS) touchKey($('commands'), k[0], k[1], k[1]);
  function showTouchKeys() { document.body.classList.add('touch'); fit(); }
  if (window.matchMedia && window.matchMedia('(pointer: coarse)').matches) showTouchKeys();
  window.addEventListener('touchstart', showTouchKeys, {once: true, passive: true});

  // --- Where the keys go --------------------------------------------------

  // When the focus is on a control of the page, the game's keys do not
  // reach the game: a short notice says how to return.
  const hint = $('hint');
  function updateHint() {
    const away = running && document.hasFocus() && !inGame(document.activeElement);
    const text = away ? 'Klávesy teraz nepatria hre. Do hry sa vrátiš klávesom Esc alebo ' +
                        'kliknutím na obrazovku.' : '';
    if (hint.textContent !== text) hint.textContent = text;
  }
  document.addEventListener('focusin', updateHint);
  document.addEventListener('focusout', () => setTimeout(updateHint, 0));

  // --- Leaving ------------------------------------------------------------

  // The game tells whether the game in play is saved; leaving the page asks
  // first when it is not.
  let unsavedPlay = false;
  function unsaved(yes) { unsavedPlay = !!yes; }
  window.addEventListener('beforeunload', (e) => {
    if (!running || !unsavedPlay) return;
    e.preventDefault();
    e.returnValue = '';
  });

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
  function say(text) { note.textContent = text; }

  let syncing = Promise.resolve();
  // Writes the saved games to the browser's storage, one write at a time.
  function syncSaves() {
    syncing = syncing.then(() => new Promise((resolve) => {
      FS.syncfs(false, (err) => {
        if (err) say('Uložené hry sa nepodarilo zapísať do úložiska prehliadača.');
        resolve();
      });
    }));
    return syncing;
  }

  let mounted = false;
  function mountSaves(dir, data, missing) {
    FS.mkdir(dir);
    FS.mount(IDBFS, {}, dir);
    mounted = true;
    return new Promise((resolve) => {
      FS.syncfs(true, (err) => {
        // Without IndexedDB the games last as long as the page.
        if (err) say('Úložisko prehliadača nie je dostupné: uložené hry vydržia len do zatvorenia stránky.');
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
  document.addEventListener('visibilitychange', () => {
    if (mounted && document.visibilityState === 'hidden') syncSaves();
  });
  window.addEventListener('pagehide', () => { if (mounted) syncSaves(); });

  const saves = $('saves');
  const list = $('save-list');
  // (Made when first needed: a collator takes a while to make.)
  let slovak = null;
  function saveNames() {
    return mounted ? FS.readdir(SAVES).filter((n) => n.endsWith('.sav')) : [];
  }
  function listSaves() {
    for (const a of list.querySelectorAll('a')) URL.revokeObjectURL(a.href);
    list.textContent = '';
    slovak = slovak || new Intl.Collator('sk');
    const names = saveNames().sort(slovak.compare);
    for (const name of names) {
      const a = document.createElement('a');
      a.href = URL.createObjectURL(new Blob([FS.readFile(SAVES + '/' + name)],
                                            {type: 'application/octet-stream'}));
      a.download = name;
      a.textContent = name;
      const li = document.createElement('li');
      li.appendChild(a);
      list.appendChild(li);
    }
    if (names.length === 0) list.textContent = 'Zatiaľ žiadne.';
  }
  saves.addEventListener('toggle', () => { if (saves.open) listSaves(); });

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

  // A saved game from a file: the same file as the game writes everywhere.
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
    for (const file of files) {
      const base = uploadedName(file.name);
      if (file.size > MAX_UPLOAD) {
        say('Súbor ' + file.name + ' nie je uložená hra.');
        continue;
      }
      if (base === null) {
        say('Meno súboru ' + file.name + ' sa v hre nedá napísať: premenuj ho.');
        continue;
      }
      const name = base + '.sav';
      if (saveNames().includes(name) &&
          !window.confirm('Uložená hra „' + base + '“ už existuje. Nahradiť ju týmto súborom?')) {
        say('Uložená hra „' + base + '“ zostala, ako bola.');
        continue;
      }
      FS.writeFile(SAVES + '/' + name, new Uint8Array(await file.arrayBuffer()));
      await syncSaves();
      say('Pridaná hra „' + base + '“: v hre ju načítaš klávesom l a menom ' + base + '.');
    }
    if (saves.open) listSaves();
    canvas.focus();
  }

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

  function start(names) {
    keyIndex = new Map(names.map((name, i) => [name, i]));
    running = true;
    canvas.focus();
  }

  function exited(code) {
    running = false;
    wakeUp();
    toneOff();
    waiting(0);
    updateHint();
    document.body.dataset.exitCode = String(code);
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
  Module['onAbort'] = (what) => failed('Hra sa zastavila: ' + what);

  return {
    present, sleep, toneOn, toneOff, mountSaves, syncSaves, deviceMemory, browserVersion, storage,
    start, exited, failed, waiting, unsaved, announce,
  };
})();
