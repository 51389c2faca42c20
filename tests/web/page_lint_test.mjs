// The checker in the page: a pause after the text changes, the traps are underlined in the editor
// with a mark in the gutter, and hovering one shows the checker's sentence, the same the runner's
// --check writes.
// node tests/web/page_lint_test.mjs SITE NODE_MODULES [SCREENSHOT_DIR]
import { test, after, before } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { serve, launch, openPage } from './browser.mjs';

const [site, nodeModules, shots] = process.argv.slice(2);
let server;
let browser;
let page;

before(async () => {
  let url;
  ({ server, url } = await serve(site));
  browser = await launch(nodeModules);
  page = await openPage(browser, url);
});
after(async () => {
  await browser?.close();
  server?.close();
});

const TRAPS = 'to square :size\n  repeat 4 [fd :size rt 90]\nend\n\nsquar 50\nmake "x 10\nprint :x-2\n';

test('the traps are underlined with a gutter mark and their sentence on hover', async () => {
  await page.evaluate((text) => globalThis.quorvanTest.editor.setText(text), TRAPS);
  await page.waitForFunction(() => document.querySelectorAll('.cm-lintRange').length >= 2, { timeout: 10000 });
  const marks = await page.$$eval('.cm-lintRange', (all) => all.map((e) => [e.className, e.textContent]));
  assert.deepEqual(marks.map(([, text]) => text), ['squar', ':x-2']);
  assert.match(marks[0][0], /cm-lintRange-error/);
  assert.match(marks[1][0], /cm-lintRange-warning/);
  assert.equal(await page.$$eval('.cm-lint-marker', (all) => all.length), 2);

  const box = await (await page.$('.cm-lintRange-warning')).boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.waitForSelector('.cm-tooltip-lint', { timeout: 5000 });
  const sentence = await page.$eval('.cm-tooltip-lint', (e) => e.textContent);
  assert.match(sentence, /:X-2 is one word; put blanks around -: :x - 2/);
  if (shots) await page.screenshot({ path: join(shots, 'lint.png') });

  // Lists nested deeper than any program are left alone, and the checker goes on working after them.
  await page.evaluate(() => globalThis.quorvanTest.editor.setText(`print ${'['.repeat(3000)}${']'.repeat(3000)}\nfd 10 20\n`));
  await page.waitForFunction(() => document.querySelectorAll('.cm-lintRange').length === 0, { timeout: 10000 });
  await page.evaluate(() => globalThis.quorvanTest.editor.setText('fd 10 20\n'));
  await page.waitForFunction(() => document.querySelectorAll('.cm-lintRange').length === 1, { timeout: 10000 });

  // A program without traps loses its marks.
  await page.evaluate(() => globalThis.quorvanTest.editor.setText('repeat 4 [fd 100 rt 90]\n'));
  await page.waitForFunction(() => document.querySelectorAll('.cm-lintRange').length === 0, { timeout: 10000 });
});
