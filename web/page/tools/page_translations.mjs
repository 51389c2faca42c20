// Writes the page's table for each language, SITE/translations/LANG.json: the catalogue of
// resources/translations/catalogue_LANG.txt with the string table's messages given by their
// English (resources/strings.txt), as [english, translation] pairs; %s stands for a piece.
// node page_translations.mjs SOURCE_DIR SITE
import { readFileSync, writeFileSync, mkdirSync, readdirSync } from 'node:fs';
import { join } from 'node:path';

const [source, site] = process.argv.slice(2);
const unescape = (text) => text.replace(/\\n/g, '\n');
const lines = (file) => readFileSync(file, 'utf8').split('\n').filter((l) => l && !l.startsWith('#'));

const messages = new Map();
for (const line of lines(join(source, 'resources/strings.txt'))) {
  const [id, name, ...text] = line.split('\t');
  if (/^[0-9]+$/.test(id) && name) messages.set(`@${name}`, unescape(text.join('\t')));
}
const folder = join(source, 'resources/translations');
mkdirSync(join(site, 'translations'), { recursive: true });
for (const file of readdirSync(folder).filter((f) => /^catalogue_[a-z]+\.txt$/.test(f))) {
  const language = file.slice('catalogue_'.length, -'.txt'.length);
  const entries = [];
  for (const line of lines(join(folder, file))) {
    const tab = line.indexOf('\t');
    if (tab < 0) continue;
    const key = unescape(line.slice(0, tab));
    const english = key.startsWith('@') ? messages.get(key) : key;
    if (english) entries.push([english, unescape(line.slice(tab + 1))]);
  }
  writeFileSync(join(site, 'translations', `${language}.json`), JSON.stringify({ language, entries }));
}
