// The page's side of the game, linked in front of the game's own script.
// It draws what the game hands it into the canvas, passes keys and touches
// to the game, puts the game to sleep while it waits (nothing runs then: no
// timer but the wait's own deadline, no animation frame), sounds the
// speaker, and keeps the saved games in the browser's storage.
Module['korvan'] = (() => {
  const $ = (id) => document.getElementById(id);
  const canvas = $('screen');
  const context = canvas.getContext('2d', {alpha: false});
  const game = $('game');
  const stage = $('stage');
  const SAVES = '/saves';
  const MAX_UPLOAD = 64 * 1024;

  let keyIndex = new Map();  // the browser's key names -> the game's numbers
  let running = false;
  let wake = null;
  let timer = 0;

  // --- The screen ---------------------------------------------------------

  // The largest whole number of device pixels for each of the screen's
  // pixels that fits the stage, without smoothing; only a stage too small
  // for even one is filled by a smoothed fraction.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const box = stage.getBoundingClientRect();
    const k = Math.floor(Math.min(box.width * ratio / canvas.width,
                                  box.height * ratio / canvas.height));
    const scale = k >= 1 ? k / ratio
                         : Math.min(box.width / canvas.width, box.height / canvas.height);
    canvas.classList.toggle('smooth', k < 1);
    canvas.style.width = canvas.width * scale + 'px';
    canvas.style.height = canvas.height * scale + 'px';
  }
  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);
  fit();

  function present(pixels, width, height) {
    const data = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
    context.putImageData(new ImageData(data, width, height), 0, 0);
    if (!document.body.dataset.shown) {
      document.body.dataset.shown = '1';
      performance.mark('korvan-first-screen');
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

  document.addEventListener('keydown', (e) => {
    if (!running || e.isComposing) return;
    const target = e.target;
    if (target !== canvas && target.closest && target.closest('button, input, a, summary')) return;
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
    if (deliver(e.key, mods) && !(mods & 6)) e.preventDefault();
  });

  canvas.addEventListener('pointerdown', () => canvas.focus());

  // The touch keys: enough to play the whole game on a phone.
  const TOUCH_KEYS = [
    ['ArrowUp', '↑'], ['ArrowDown', '↓'], ['ArrowLeft', '←'], ['ArrowRight', '→'],
    ...'hpvocqidwslx'.split('').map((c) => [c, c]),
    ...'1234567890'.split('').map((c) => [c, c]),
    ['A', 'A'], ['B', 'B'], ['N', 'N'], ['Enter', 'Enter'], ['Escape', 'Esc'],
  ];
  const keys = $('keys');
  // (No destructuring here: Emscripten's minifier loses it in a for-of.)
  for (const pair of TOUCH_KEYS) {
    const key = pair[0];
    const label = pair[1];
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = label;
    b.dataset.key = key;
    b.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      startAudio();
      if (running) deliver(key, 0);
    });
    keys.appendChild(b);
  }
  function showTouchKeys() { document.body.classList.add('touch'); fit(); }
  if (window.matchMedia && window.matchMedia('(pointer: coarse)').matches) showTouchKeys();
  window.addEventListener('touchstart', showTouchKeys, {once: true, passive: true});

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
  function mountSaves(dir) {
    FS.mkdir(dir);
    FS.mount(IDBFS, {}, dir);
    mounted = true;
    return new Promise((resolve) => {
      FS.syncfs(true, (err) => {
        // Without IndexedDB the games last as long as the page.
        if (err) say('Úložisko prehliadača nie je dostupné: uložené hry vydržia len do zatvorenia stránky.');
        resolve(1);
      });
    });
  }
  document.addEventListener('visibilitychange', () => {
    if (mounted && document.visibilityState === 'hidden') syncSaves();
  });
  window.addEventListener('pagehide', () => { if (mounted) syncSaves(); });

  const saves = $('saves');
  const list = $('save-list');
  function listSaves() {
    for (const a of list.querySelectorAll('a')) URL.revokeObjectURL(a.href);
    list.textContent = '';
    const names = mounted ? FS.readdir(SAVES).filter((n) => n.endsWith('.sav')).sort() : [];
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

  // A saved game from a file: the same file as the game writes everywhere.
  const upload = $('upload');
  upload.addEventListener('change', async () => {
    for (const file of upload.files) {
      const base = file.name.replace(/\.sav$/i, '');
      if (file.size > MAX_UPLOAD || base === '' || base.includes('/')) {
        say('Súbor ' + file.name + ' nie je uložená hra.');
        continue;
      }
      FS.writeFile(SAVES + '/' + base + '.sav', new Uint8Array(await file.arrayBuffer()));
      await syncSaves();
      say('Nahraná hra „' + base + '“: v hre ju načítaš klávesom l a menom ' + base + '.');
    }
    upload.value = '';
    if (saves.open) listSaves();
    canvas.focus();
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

  function start(names) {
    keyIndex = new Map(names.map((name, i) => [name, i]));
    running = true;
    canvas.focus();
  }

  function exited(code) {
    running = false;
    wakeUp();
    toneOff();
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
    start, exited, failed,
  };
})();
