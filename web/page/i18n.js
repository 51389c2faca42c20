// The page in the learner's language: one table per language (translations/LANG.json, made from
// the same catalogues as the runner's and the workbench's), chosen from the browser's languages or
// the Language menu and kept in local storage. The page's own words are translated where they
// stand; a notice keeps its exact English line and gets its translation beneath it.
export const LANGUAGES = [['en', 'English'], ['de', 'Deutsch'], ['fr', 'Français'], ['es', 'Español']];
const STORED = 'quorvan-language';
const PIECE = '%s';

let table = [];  // [{ english, translation, fixed }], the entries with the most fixed text first
let exact = new Map();
let current = 'en';

export function languageOf(stored, browserLanguages) {
  const known = (code) => LANGUAGES.some(([c]) => c === code);
  if (stored && known(stored)) return stored;
  for (const name of browserLanguages || []) {
    const code = String(name).toLowerCase().split(/[-_]/)[0];
    if (known(code)) return code;
  }
  return 'en';
}

export function useTable(entries) {
  table = entries.map(([english, translation]) => ({ english, translation, fixed: english.split(PIECE).join('').length }))
    .sort((a, b) => b.fixed - a.fixed);
  exact = new Map(entries.filter(([english]) => !english.includes(PIECE)));
}

// The pieces `text` gives the %s places of `pattern` (the shortest first), or null when it does not fit.
function fit(pattern, text) {
  const at = pattern.indexOf(PIECE);
  if (at < 0) return pattern === text ? [] : null;
  if (text.slice(0, at) !== pattern.slice(0, at)) return null;
  const rest = pattern.slice(at + PIECE.length);
  for (let length = 1; at + length <= text.length; ++length) {
    const more = fit(rest, text.slice(at + length));
    if (more) return [text.slice(at, at + length), ...more];
  }
  return null;
}

function translated(english, depth) {
  for (const entry of table) {
    const pieces = fit(entry.english, english);
    if (!pieces) continue;
    const filled = pieces.map((p) => (depth > 0 && translated(p, depth - 1)) || p);
    let next = 0;
    return entry.translation.replace(/%s/g, () => filled[next++] ?? '');
  }
  return '';
}

// `english` in the page's language, or '' when there is none (or the language is English).
export function translate(english) {
  return english && current !== 'en' ? translated(english, 3) : '';
}

export const localized = (english) => translate(english) || english;

const ATTRIBUTES = ['title', 'placeholder', 'aria-label'];

// The page's own words where they stand: text that is an entry on its own, and the attributes a
// person reads or hears.
export function translateElements(root) {
  if (current === 'en') return;
  const walker = root.ownerDocument.createTreeWalker(root, 4 /* NodeFilter.SHOW_TEXT */);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const text = node.nodeValue.trim();
    if (exact.has(text)) node.nodeValue = node.nodeValue.replace(text, exact.get(text));
  }
  for (const element of root.querySelectorAll('*'))
    for (const name of ATTRIBUTES) {
      const value = element.getAttribute(name);
      if (value && exact.has(value)) element.setAttribute(name, exact.get(value));
    }
}

function addMenu(document) {
  const select = document.createElement('select');
  select.id = 'language';
  select.setAttribute('aria-label', 'Language');
  for (const [code, name] of LANGUAGES) select.append(new Option(name, code, false, code === current));
  select.addEventListener('change', () => {
    localStorage.setItem(STORED, select.value);
    location.reload();  // the page's words are laid out once, as they start
  });
  // Beside the editor's key line: the header has room for its controls only.
  select.className = 'language';
  const keys = document.getElementById('editor-keys');
  if (keys) keys.prepend(select, ' ');
  else document.body.append(select);
}

// Chooses the language, fetches its table and translates the page as it stands.
export async function startLanguage(document) {
  current = languageOf(localStorage.getItem(STORED), navigator.languages);
  if (current !== 'en') {
    try {
      const response = await fetch(`translations/${current}.json`);
      useTable((await response.json()).entries);
    } catch {
      current = 'en';  // without its table the page stays English
    }
  }
  document.documentElement.lang = current;
  addMenu(document);
  translateElements(document.body);
  return current;
}

// For the tests: the language in use.
export const pageLanguage = () => current;
export function setLanguageForTest(code, entries) {
  current = code;
  useTable(entries);
}
