// Prints the licences of the npm packages bundled into the page's script, for the web archive:
// the packages the page's sources import, and every package they depend on, each with the text of
// its licence file. Usage: node scripts/web-licenses.mjs PAGE_SOURCE_DIR NODE_MODULES_DIR
import fs from 'node:fs';
import path from 'node:path';

const [sourceDir, modules] = process.argv.slice(2);

// A bare import names a package ('@scope/name/sub' or 'name/sub'); relative ones are the page's own.
function packageOf(specifier) {
  const parts = specifier.split('/');
  return specifier.startsWith('@') ? parts.slice(0, 2).join('/') : parts[0];
}

const pending = [];
for (const file of fs.readdirSync(sourceDir)) {
  if (!/\.m?js$/.test(file)) continue;
  const text = fs.readFileSync(path.join(sourceDir, file), 'utf8');
  // Import and export statements at the start of a line: `import { a } from 'pkg'`, `import 'pkg'`.
  const statement = /^\s*(?:import\s*|(?:import|export)\b[^'";()]*?\bfrom\s*)['"]([^'"./][^'"]*)['"]/gm;
  for (const match of text.matchAll(statement)) pending.push(packageOf(match[1]));
}

const seen = new Map();
while (pending.length > 0) {
  const name = pending.pop();
  if (seen.has(name)) continue;
  const folder = path.join(modules, name);
  const manifest = JSON.parse(fs.readFileSync(path.join(folder, 'package.json'), 'utf8'));
  const licenceFile = fs.readdirSync(folder).find((f) => /^(licen[cs]e|copying)(\.|$)/i.test(f));
  seen.set(name, {
    version: manifest.version,
    licence: manifest.license ?? 'see its licence text',
    text: licenceFile ? fs.readFileSync(path.join(folder, licenceFile), 'utf8').trim() : '(no licence file in the package)',
  });
  pending.push(...Object.keys(manifest.dependencies ?? {}));
}

const out = ['The page\'s script (page.js) bundles these npm packages.', ''];
for (const name of [...seen.keys()].sort()) {
  const { version, licence, text } = seen.get(name);
  out.push('='.repeat(78), `${name} ${version} (${licence})`, '', text, '');
}
process.stdout.write(out.join('\n'));
