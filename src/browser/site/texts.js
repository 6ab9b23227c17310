// Every text of the web page around the game, in one table (the game's own
// texts are the game's), in Slovak; the page's other languages translate it
// in the catalogues of the program's texts (po/<language>.po, the entries
// "page KEY"), which the build makes into self.korvanTranslations. The
// page's elements name theirs: data-text="key" shows the text, data-label
// gives the element its accessible name, data-tooltip its tooltip.
// "{name}" in a text stands for what the page puts there. The build writes
// this script into the page itself, so that the page reads right from its
// first paint.
'use strict';
self.korvanText = {
  lang: 'sk',
  title: 'Organizácia Korvan 2 - Mestá bez zákonov',
  loading: 'Hra sa načítava…',

  // The game and its screen.
  game: 'Hra',
  screen: 'Obrazovka hry',
  screenHelp: 'Klávesy patria hre. Tabulátor vedie z hry na ovládacie prvky stránky; ' +
              'do hry sa vrátiš klávesom Esc alebo kliknutím na obrazovku.',
  heard: 'Hlásenia hry',
  resume: 'Pokračovať v rozohranej hre',
  resumeFacts: 'Hra odložená pri odchode zo stránky: {facts}.',
  resumeRefused: 'Rozohranú hru sa nepodarilo načítať: {message}',
  again: 'Hrať znova',
  line: 'Názov hry',
  lineHelp: 'Enter potvrdí, Esc zmaže.',
  away: 'Klávesy teraz nepatria hre. Do hry sa vrátiš klávesom Esc alebo kliknutím na obrazovku.',

  // The touch keys: what each shows and, where that is a sign, what it is.
  keys: 'Klávesy hry',
  fold: 'Klávesy',
  north: 'Sever', west: 'Západ', east: 'Východ', south: 'Juh',
  commands: {
    h: 'Hľadaj', p: 'Preskúmaj', v: 'Vezmi', o: 'Použi', c: 'Čakaj', i: 'Inventár',
    d: 'Ďalší deň', q: 'Stav', w: 'Pomoc', s: 'Ulož', l: 'Nahraj', x: 'Koniec',
  },

  // The page's controls.
  controls: 'Ovládanie stránky',
  full: 'Celá obrazovka',
  view: 'Čítanie',
  viewHelp: 'Hlásenia hry ako text namiesto obrazovky',
  saves: 'Uložené hry',
  savesNone: 'Zatiaľ žiadne.',
  saveFacts: 'deň {day}, {clock}, skóre {score}',
  saveDate: 'uložená {date}',
  remove: 'Vymazať',
  removeName: 'Vymazať {name}',
  removeAsk: 'Vymazať uloženú hru „{name}“? Vymazaná hra sa nedá vrátiť.',
  removed: 'Uložená hra „{name}“ je vymazaná.',
  add: 'Pridať uloženú hru zo súboru',
  added: 'Pridaná hra „{name}“: nahráš ju klávesom {key} a menom {name}.',
  addedKeyTitle: '2 na titulnej obrazovke',
  addedKeyPlay: 'l',
  replaceAsk: 'Uložená hra „{name}“ už existuje. Nahradiť ju týmto súborom?',
  kept: 'Uložená hra „{name}“ zostala, ako bola.',
  tooBig: 'Súbor {file} nie je uložená hra: je príliš veľký (uložená hra má najviac {limit} KB).',
  notASave: 'Súbor {file} nie je uložená hra: {message}',
  badName: 'Názov súboru {file} sa v hre nedá napísať: premenuj ho.',
  storeFailed: 'Uložené hry sa nepodarilo zapísať do úložiska prehliadača.',
  storeMissing: 'Úložisko prehliadača nie je dostupné: uložené hry vydržia len do zatvorenia stránky.',
  transcript: 'Prepis',
  transcriptName: 'Prepis hry',
  copy: 'Kopírovať prepis',
  copied: 'Prepis je v schránke.',
  selected: 'Prepis je označený: skopíruj ho klávesmi Ctrl+C.',
  offline: 'Hra je pripravená aj na hranie bez internetu.',
  update: 'Je pripravená nová verzia hry.',
  reload: 'Obnoviť',
  stopped: 'Hra sa zastavila: {what}',
  // The switch to the other language, whose name it shows.
  switchLanguage: 'Prepnúť stránku aj hru do angličtiny',

  // The page's help.
  help: 'Návod',
  helpText: [
    'Hra sa ovláda klávesmi: šípky na chôdzu, malé písmená na príkazy (h hľadaj, p preskúmaj, ' +
      'v vezmi, o použi, c čakaj, i inventár, d ďalší deň, q stav, w pomoc, s ulož, l nahraj, ' +
      'x koniec), číslice na výber. Na dotykovej obrazovke sú tie isté klávesy pod hrou; ' +
      'tlačidlo Klávesy ich zloží do jedného riadka.',
    'Čítanie ukazuje namiesto obrazovky to, čo hra hlási, ako text v písme prehliadača; ' +
      'ťuknutie na malý obrázok obrazovky ho zväčší a znova zmenší.',
    'Tabulátor vedie z hry na ovládacie prvky stránky; do hry sa vrátiš klávesom Esc ' +
      'alebo kliknutím na obrazovku.',
    'Čítačka obrazovky: obrazovka hry je aplikácia. Keď má zameranie, čítačka má byť ' +
      'v režime zamerania a všetky klávesy idú hre (NVDA a JAWS doň prejdú samy; inak ho ' +
      'zapni sám, v NVDA klávesmi NVDA+medzerník, v Orca klávesmi Orca+A). V režime ' +
      'prehliadania sú písmená h, p, v, o, c, i, d, l, s, x a q klávesy čítačky na skoky po ' +
      'stránke, nie príkazy hry; do hry sa vtedy vrátiš Tabulátorom na obrazovku hry alebo ' +
      'klávesom Enter na nej. Čo hra ukazuje, čítačka hlási sama (oblasť Hlásenia hry); ' +
      'celý prepis je v paneli Prepis.',
    'Rozohraná hra sa odloží vždy, keď stránku opustíš alebo skryješ; pri ďalšej návšteve ' +
      'ju vráti tlačidlo Pokračovať v rozohranej hre. Uložené hry zostávajú v prehliadači ' +
      'a dajú sa stiahnuť ako súbory, rovnaké ako v hre na počítači.',
  ],
};

// The languages of the page and the game, each by its own name.
self.korvanLanguages = {sk: 'Slovensky', en: 'English'};

// The page's language: the one that "?lang=" asks for, else the one the
// player chose on the page before, else the first of the browser's
// languages that the page has, else Slovak, the game's own; its texts then
// replace the Slovak ones in the table.
(() => {
  const translations = self.korvanTranslations || {};
  const has = (code) => code === 'sk' || code in translations;
  let chosen = null;
  try { chosen = localStorage.getItem('korvan2-lang'); } catch (e) { /* nothing kept */ }
  const browser = (navigator.languages || [navigator.language || ''])
    .map((l) => String(l).toLowerCase().split('-')[0]).find(has);
  const lang = [new URLSearchParams(location.search).get('lang'), chosen, browser].find(has) || 'sk';
  const into = self.korvanText;
  if (lang !== 'sk') {
    for (const [key, text] of Object.entries(translations[lang].texts)) {
      const path = key.split('.');
      let at = into;
      for (const part of path.slice(0, -1)) at = at[part];
      at[path[path.length - 1]] = text;
    }
    into.lang = lang;
    const manifest = document.querySelector('link[rel="manifest"]');
    if (manifest) manifest.href = `manifest-${lang}.webmanifest`;
  }
})();

// The texts into the page's elements.
(() => {
  const t = self.korvanText;
  const fill = (key) => key.split('.').reduce((o, k) => o[k], t);
  document.documentElement.lang = t.lang;
  document.title = t.title;
  for (const el of document.querySelectorAll('[data-text]')) el.textContent = fill(el.dataset.text);
  for (const el of document.querySelectorAll('[data-label]')) el.setAttribute('aria-label', fill(el.dataset.label));
  for (const el of document.querySelectorAll('[data-tooltip]')) el.title = fill(el.dataset.tooltip);
  // The switch shows the other language by its own name.
  const other = Object.keys(self.korvanLanguages).find((code) => code !== t.lang);
  const language = document.getElementById('language');
  if (language && other) {
    language.textContent = self.korvanLanguages[other];
    language.lang = other;
    language.dataset.lang = other;
  }
  const help = document.getElementById('help-text');
  if (help) {
    for (const text of t.helpText) {
      const p = document.createElement('p');
      p.textContent = text;
      help.appendChild(p);
    }
  }
})();
