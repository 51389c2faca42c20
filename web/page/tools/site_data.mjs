// Writes the page's data files into the site folder: examples.json (the demo's fourteen programs
// with their slide titles) and language.md (the reference), from the project's own sources.
import { readFileSync, writeFileSync, copyFileSync } from 'node:fs';

const [source, site] = process.argv.slice(2);
const examples = [];
for (let i = 1; i <= 14; ++i) {
  const n = String(i).padStart(2, '0');
  const title = readFileSync(`${source}/resources/slides/text${n}.txt`, 'latin1').split(/\r?\n/)[0].trim();
  const program = readFileSync(`${source}/resources/slides/demo${n}.lgo`, 'latin1').replace(/\r\n/g, '\n');
  examples.push({ title, program });
}
writeFileSync(`${site}/examples.json`, JSON.stringify(examples));
copyFileSync(`${source}/docs/language.md`, `${site}/language.md`);
copyFileSync(`${source}/resources/icons/logoicon.png`, `${site}/logoicon.png`);
