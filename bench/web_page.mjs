// The bench row of the page: every benchmark program run once in the page (headless Chromium) and
// once in the native runner, and the ratio page / native. The native time leaves out the runner's
// start (the time of the empty program); the page's time is from Run to the end of the run, with
// the page's time slices, repaints and transcript included.
// node bench/web_page.mjs SITE NODE_MODULES RUNNER   (scripts/web.sh builds SITE and NODE_MODULES)
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { serve, launch, openPage } from '../tests/web/browser.mjs';

const [site, nodeModules, runner] = process.argv.slice(2);
const programsDir = new URL('./programs/', import.meta.url).pathname;
const names = readdirSync(programsDir).filter((f) => f.endsWith('.lgo') && f !== 'empty.lgo' && f !== 'demo-preamble.lgo');

function nativeMs(file) {
  const t0 = process.hrtime.bigint();
  execFileSync(runner, [file], { env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' }, stdio: 'pipe' });
  return Number(process.hrtime.bigint() - t0) / 1e6;
}

const startMs = nativeMs(join(programsDir, 'empty.lgo'));
const { server, url } = await serve(site);
const browser = await launch(nodeModules);
const page = await openPage(browser, url);
const rows = [];
for (const name of names) {
  const text = readFileSync(join(programsDir, name), 'latin1');
  const native = Math.max(0.1, nativeMs(join(programsDir, name)) - startMs);
  const inPage = await page.evaluate((program) => new Promise((resolve) => {
    const engine = globalThis.quorvanTest.engine;
    const t0 = performance.now();
    engine.on('finished', () => resolve(performance.now() - t0));
    engine.run(program, 1);
  }), text);
  rows.push([name, native, inPage]);
}
await browser.close();
server.close();
console.log('program          native ms   page ms   page / native');
for (const [name, native, inPage] of rows)
  console.log(`${name.padEnd(16)} ${native.toFixed(1).padStart(9)} ${inPage.toFixed(1).padStart(9)} ${(inPage / native).toFixed(2).padStart(10)}`);
const total = rows.reduce((a, r) => [a[0] + r[1], a[1] + r[2]], [0, 0]);
console.log(`${'all'.padEnd(16)} ${total[0].toFixed(1).padStart(9)} ${total[1].toFixed(1).padStart(9)} ${(total[1] / total[0]).toFixed(2).padStart(10)}`);
