// The page in the learner's language: Chromium started with --lang=es shows the page's words in
// Spanish, a notice keeps its exact English line with the translation and the hint beneath it, and
// the Language menu's choice is kept in local storage over a reload.
// node tests/web/page_language_test.mjs SITE NODE_MODULES [SCREENSHOT_DIR]
import { test, after, before } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { serve, launch, openPage, runInPage } from './browser.mjs';

const [site, nodeModules, shots] = process.argv.slice(2);
let server;
let browser;
let url;

before(async () => {
  ({ server, url } = await serve(site));
  browser = await launch(nodeModules, ['--lang=es', '--accept-lang=es']);
});
after(async () => {
  await browser?.close();
  server?.close();
});

const text = (page, selector) => page.$eval(selector, (e) => e.textContent);

test('the browser\'s language chooses the page\'s words, and a notice gets its translation and hint beneath it', async () => {
  const page = await openPage(browser, url);
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'es');
  assert.equal(await text(page, '#run'), 'Ejecutar');
  assert.equal(await page.$eval('#run', (e) => e.title), 'Ejecutar el programa (Ctrl+Intro)');
  assert.equal(await page.$eval('#listener-input', (e) => e.placeholder), 'Escriba Logo aquí y pulse Intro');
  assert.equal(await page.$eval('#language', (e) => e.value), 'es');

  await runInPage(page, 'to square :s\nrepeat 4 [fd :s rt 90]\nend\nsquare 80\nforwrd 10\n');
  const transcript = await text(page, '#transcript');
  assert.ok(transcript.includes("Logo: línea 5: I don't know how to FORWRD\n  No sé cómo hacer FORWRD\n  pista: ¿Quería decir FORWARD?\n"), transcript);
  if (shots) await page.screenshot({ path: join(shots, 'page-es.png') });
  await page.close();
});

test('the Language menu\'s choice is kept over a reload, and English shows the notice alone', async () => {
  const context = await browser.createBrowserContext();
  const page = await openPage(context, url);
  await page.select('#language', 'de');
  await page.waitForNavigation();
  await page.waitForSelector('body[data-ready="yes"]', { timeout: 30000 });
  assert.equal(await page.evaluate(() => localStorage.getItem('quorvan-language')), 'de');
  assert.equal(await text(page, '#run'), 'Starten');

  await page.select('#language', 'en');
  await page.waitForNavigation();
  await page.waitForSelector('body[data-ready="yes"]', { timeout: 30000 });
  assert.equal(await text(page, '#run'), 'Run');
  await runInPage(page, 'forwrd 10\n');
  const transcript = await text(page, '#transcript');
  assert.ok(transcript.includes("Logo: line 1: I don't know how to FORWRD\n  hint: Did you mean FORWARD?\n"), transcript);
  await context.close();
});

// Every control in view in every language: German, French and Spanish words are wider than the
// English ones the layout was first drawn with. Where the toolbar goes into the menu, the open
// menu's controls are checked too.
test('in every language at 1280x800, 1024x640 and 390x844 no control leaves the screen and nothing scrolls sideways', async () => {
  const context = await browser.createBrowserContext();
  const page = await openPage(context, url);
  const outside = () => [...document.querySelectorAll('header *, main button, main select, main input, main label, #editor-keys')]
    .filter((e) => e.getClientRects().length && e.getBoundingClientRect().right > innerWidth + 0.5)
    .map((e) => `${e.id || e.tagName.toLowerCase()} ${JSON.stringify(e.textContent.trim().slice(0, 20))} right ${Math.round(e.getBoundingClientRect().right)}`);
  for (const language of ['en', 'de', 'fr', 'es']) {
    await page.evaluate((code) => localStorage.setItem('quorvan-language', code), language);
    await page.reload();
    await page.waitForSelector('body[data-ready="yes"]', { timeout: 30000 });
    for (const [width, height] of [[1280, 800], [1024, 640], [390, 844]]) {
      await page.setViewport({ width, height });
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));  // the resize handled
      const name = `${language} ${width}x${height}`;
      const m = await page.evaluate((find) => ({
        outside: eval(`(${find})`)(),
        sideways: document.scrollingElement.scrollWidth > innerWidth,
        header: document.querySelector('header').offsetHeight,
        menu: getComputedStyle(document.getElementById('menu-toggle')).display !== 'none',
      }), outside.toString());
      if (shots) await page.screenshot({ path: join(shots, `page-${language}-${width}x${height}.png`) });
      assert.deepEqual(m.outside, [], name);
      assert.equal(m.sideways, false, name);
      if (width >= 1000) assert.ok(m.header < 50, `${name}: header ${m.header} px`);
      if (!m.menu) continue;
      await page.click('#menu-toggle');
      const opened = await page.evaluate((find) => eval(`(${find})`)(), outside.toString());
      if (shots) await page.screenshot({ path: join(shots, `page-${language}-${width}x${height}-menu.png`) });
      assert.deepEqual(opened, [], `${name}, the menu open`);
      await page.click('#menu-toggle');
    }
  }
  await context.close();
});

test('every word of the page and every localized() text of its scripts has an entry in each table', async () => {
  const { readFileSync, readdirSync } = await import('node:fs');
  const pageFolder = new URL('../../web/page/', import.meta.url).pathname;
  const html = readFileSync(join(pageFolder, 'index.html'), 'utf8').replace(/<(script|style)[^>]*>[^<]*<\/\1>|<!--[\s\S]*?-->/g, '');
  const KEPT = new Set(['Quorvan Logo', '?']);  // the system's name and the prompt stay as they are
  const words = new Set();
  const body = html.slice(html.indexOf('<body'));
  for (const [, text] of body.matchAll(/>([^<]+)</g)) if (text.trim() && !KEPT.has(text.trim())) words.add(text.trim());
  for (const [, , value] of html.matchAll(/(title|placeholder|aria-label)="([^"]+)"/g)) words.add(value);
  for (const file of readdirSync(pageFolder).filter((f) => f.endsWith('.js'))) {
    const script = readFileSync(join(pageFolder, file), 'utf8');
    for (const [, text] of script.matchAll(/localized\('((?:[^'\\]|\\.)*)'\)/g)) words.add(text.replace(/\\'/g, "'"));
    for (const [, text] of script.matchAll(/localized\(`([^`$]*(?:\$\{[^`}]*\}[^`$]*)*)`\)/g)) words.add(text.replace(/\$\{[^}]*\}/g, '%s'));
  }
  for (const expected of ['Resume', 'Run the program (Ctrl+Enter)', 'Earlier lines are no longer shown: the transcript keeps the last %s.'])
    assert.ok(words.has(expected), `${expected} not found among the page's words: ${[...words].join(' | ')}`);
  for (const language of ['de', 'fr', 'es']) {
    const { entries } = JSON.parse(readFileSync(join(site, 'translations', `${language}.json`), 'utf8'));
    const english = new Set(entries.map(([e]) => e));
    const missing = [...words].filter((w) => !english.has(w));
    assert.deepEqual(missing, [], `${language}.json has no entry for these words of the page`);
  }
});
