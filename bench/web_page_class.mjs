// The page as a class meets it first, measured in headless Chromium through the page's own
// controls: 2000 PRINTs (and the native runner's time for them), how long a Stop clicked during a
// printing loop takes to end it and how often a 10 ms page timer fired meanwhile, and the first
// load over a throttled line (10 Mbit/s, 40 ms; the browser's cache off): bytes, requests, and the
// time until the engine is ready.
// node bench/web_page_class.mjs SITE NODE_MODULES RUNNER   (scripts/web.sh builds SITE and NODE_MODULES)
import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve, launch, openPage, firstLoad } from '../tests/web/browser.mjs';

const [site, nodeModules, runner] = process.argv.slice(2);
const PRINTS = 'repeat 2000 [print [hello world]]';

function nativeMs(program) {
  const file = join(mkdtempSync(join(tmpdir(), 'quorvan-bench-')), 'p.lgo');
  writeFileSync(file, program);
  const time = () => {
    const t0 = process.hrtime.bigint();
    execFileSync(runner, [file], { env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' }, stdio: 'pipe' });
    return Number(process.hrtime.bigint() - t0) / 1e6;
  };
  const full = time();
  writeFileSync(file, '');
  return Math.max(0.1, full - time());
}

const { server, url } = await serve(site);
const browser = await launch(nodeModules);
const page = await openPage(browser, url);

// Run is clicked and the time runs until the page shows the run ended and has painted a frame.
const printMs = await page.evaluate((program) => new Promise((resolve) => {
  globalThis.quorvanTest.editor.setText(program);
  const t0 = performance.now();
  const seen = new MutationObserver(() => {
    if (document.body.dataset.state !== 'idle') return;
    seen.disconnect();
    requestAnimationFrame(() => resolve(performance.now() - t0));
  });
  seen.observe(document.body, { attributes: true, attributeFilter: ['data-state'] });
  document.getElementById('run').click();
}), PRINTS);

// Stop one second into a long printing loop, clicked as a person clicks (an input event the page
// handles in its turn): from the click to the page showing the run ended, and how often a 10 ms
// timer fired in that second.
await page.evaluate(() => {
  globalThis.quorvanTest.editor.setText('repeat 30000 [print [hello world]]');
  globalThis.benchTicks = 0;
  globalThis.benchTimer = setInterval(() => { globalThis.benchTicks += 1; }, 10);
  // From the page's handling of the press to the state saying the run has ended.
  document.getElementById('stop').addEventListener('mousedown', () => { globalThis.benchPressed = performance.now(); }, { once: true });
  new MutationObserver((_, observer) => {
    if (document.body.dataset.state !== 'idle') return;
    globalThis.benchEnded = performance.now();
    observer.disconnect();
  }).observe(document.body, { attributes: true, attributeFilter: ['data-state'] });
  document.getElementById('run').click();
});
await new Promise((r) => setTimeout(r, 1000));
const stopT0 = Date.now();  // puppeteer's click itself waits for the page's turns
await page.click('#stop');
await page.waitForSelector('body[data-state="idle"]', { timeout: 120000 });
const stop = await page.evaluate(() => {
  clearInterval(globalThis.benchTimer);
  return { ms: globalThis.benchEnded - globalThis.benchPressed, ticks: globalThis.benchTicks };
});
stop.clickMs = Date.now() - stopT0;

// Speed 3 (200 ms a line) on 30 lines of TYPE: how many lines ran in 1.2 s.
const slowLines = await page.evaluate(() => new Promise((resolve) => {
  const speed = document.getElementById('speed');
  speed.value = '3';
  speed.dispatchEvent(new Event('input'));
  globalThis.quorvanTest.transcript.clear();
  globalThis.quorvanTest.editor.setText(Array.from({ length: 30 }, (_, i) => `type ${i + 1} type "|,|`).join('\n'));
  document.getElementById('run').click();
  setTimeout(() => {
    globalThis.quorvanTest.transcript.flush();
    resolve(document.getElementById('transcript').textContent.split(',').length - 1);
    document.getElementById('stop').click();
  }, 1200);
}));
await page.close();

const load = await firstLoad(browser, url, { latencyMs: 40, bitsPerSecond: 10e6 });
await browser.close();
server.close();

const native = nativeMs(PRINTS);
console.log(`2000 prints:  page ${printMs.toFixed(0)} ms, native ${native.toFixed(0)} ms, ratio ${(printMs / native).toFixed(1)}`);
console.log(`Stop during a printing loop: ${stop.ms.toFixed(0)} ms from the press (${stop.clickMs} ms for the whole click); a 10 ms timer fired ${stop.ticks} times from Run to the end`);
console.log(`speed 3 (200 ms a line): ${slowLines} lines in 1.2 s`);
console.log(`first load at 10 Mbit/s, 40 ms: ${(load.bytes / 1e6).toFixed(2)} MB in ${load.requests.length} requests, ready after ${load.readyMs.toFixed(0)} ms`);
for (const r of load.requests) console.log(`  ${r.startMs.toFixed(0).padStart(6)} ms ${String(r.bytes).padStart(8)} B  ${r.name}`);
