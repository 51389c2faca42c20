// Writes the site's service worker (sw.js), which keeps the page working offline once visited:
// the list of the site's files and a version from their contents, so that a new build replaces
// the old cache on the next visit. Run last, once every other file is in the site.
// node service_worker.mjs SITE TEMPLATE
import { createHash } from 'node:crypto';
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join, relative } from 'node:path';

const [site, template] = process.argv.slice(2);
const files = [];
const walk = (dir) => {
  for (const entry of readdirSync(dir, { withFileTypes: true })) {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) walk(path);
    else if (entry.name !== 'sw.js') files.push(relative(site, path).split('\\').join('/'));
  }
};
walk(site);
files.sort();
const hash = createHash('sha256');
for (const f of files) hash.update(f).update(readFileSync(join(site, f)));
const text = readFileSync(template, 'utf8')
  .replace("'@VERSION@'", JSON.stringify(hash.digest('hex').slice(0, 16)))
  .replace("['@FILES@']", JSON.stringify(files));
writeFileSync(join(site, 'sw.js'), text);
