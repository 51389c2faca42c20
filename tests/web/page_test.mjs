// The page in headless Chromium, through its own controls: programs draw the desktop's pictures,
// Stop ends a long run or a printing loop and leaves the page responsive, Step goes line by line,
// the program is kept across reloads, links open their program or say why they cannot, the first
// load fetches the engine first and stays small, the layouts hold at three screen sizes, axe-core
// finds nothing serious, and notices name their line with a hint. Times are not asserted here:
// bench/web_page_class.mjs measures them.
// node tests/web/page_test.mjs SITE NODE_MODULES RUNNER [SCREENSHOT_DIR]
import { test, after, before } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve, launch, openPage, runInPage, firstLoad } from './browser.mjs';

const [site, nodeModules, runner, shots] = process.argv.slice(2);
let server;
let url;
let browser;
let page;

before(async () => {
  ({ server, url } = await serve(site));
  browser = await launch(nodeModules);
  page = await openPage(browser, url);
});
after(async () => {
  await browser?.close();
  server?.close();
});

async function shot(name) {
  if (shots) await page.screenshot({ path: join(shots, `${name}.png`) });
}

// Compares the page's whole surface with the desktop runner's PNG of the same program. Pixels may
// differ only inside the console's text cells (the browser rasterises glyphs its own way): the
// rows of the printed lines, as wide as their text.
async function compareWithDesktop(program, textRows) {
  const dir = mkdtempSync(join(tmpdir(), 'quorvan-page-'));
  const png = join(dir, 'desktop.png');
  execFileSync(runner, ['-e', program, '--png', png], { env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' }, stdio: 'pipe' });
  const desktop = `data:image/png;base64,${readFileSync(png).toString('base64')}`;
  // A fresh page, as the runner starts a fresh engine.
  await page.close();
  page = await openPage(browser, url);
  await runInPage(page, program);
  return page.evaluate(async (source, rows) => {
    const img = new Image();
    img.src = source;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const want = g.getImageData(0, 0, img.width, img.height);
    const got = globalThis.quorvanTest.engine.surfaceImage();
    const result = { size: [got.width, got.height, want.width, want.height], outside: 0, inside: 0, cells: 0 };
    for (let y = 0; y < got.height; ++y) {
      for (let x = 0; x < got.width; ++x) {
        const i = 4 * (y * got.width + x);
        const inText = y < rows;
        if (inText) result.cells += 1;
        const same = got.data[i] === want.data[i] && got.data[i + 1] === want.data[i + 1] && got.data[i + 2] === want.data[i + 2];
        if (!same) result[inText ? 'inside' : 'outside'] += 1;
      }
    }
    return result;
  }, desktop, textRows);
}

test('pictures match the desktop runner pixel for pixel outside the text cells', async (t) => {
  // limit: how many pixels outside the text cells may differ. Wide pens are scan converted here by
  // the painter's rule, and a few pixels on the edge of a stroke still fall the other way.
  const cases = [
    // The console's first line is 16 rows high in its font; the text cells are those rows.
    { name: 'square and text', rows: 16, limit: 0,
      program: 'setpc [0 0 255] repeat 4 [fd 100 rt 90] print [Hello from Quorvan Logo]' },
    { name: 'ovals, rectangles, polygons and fills', rows: 0, limit: 0,
      program: 'ht setfc [0 160 0] oval [-150 50 80 50] setpc [0 0 0] setfc [200 0 0] rect [-60 -150 50 30] ' +
               'setfc [0 0 200] polygon [[100 -100] [180 -60] [120 -20] [160 -160]] setfc [] oval [-190 -190 40 90]' },
    { name: 'wide pens', rows: 0, limit: 20,
      program: 'ht setpc [200 0 0] setpw 3 rt 30 fd 120 setpw 5 lt 100 fd 80 setpw 2 bk 40 setpw 4 rt 77 fd 90 ' +
               'setfc [0 0 200] polygon [[100 -100] [180 -60] [120 -20] [160 -160]]' },
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const r = await compareWithDesktop(c.program, c.rows);
      console.log(`${c.name}: ${r.outside} pixels differ outside the text cells, ${r.inside} of ${r.cells} inside them`);
      assert.deepEqual(r.size.slice(0, 2), r.size.slice(2));
      assert.ok(r.outside <= c.limit, `${r.outside} pixels differ`);
    });
  }
  await shot('after-drawing');
});

test('a notice appears in the transcript and the page goes on', async () => {
  await runInPage(page, 'print 1 / 0');
  const notice = await page.$eval('#transcript', (e) => e.querySelector('.notice:last-of-type')?.textContent ?? '');
  assert.match(notice, /^Logo: /);
  await shot('with-notice');
});

test('Stop ends a long run at once and the page stays responsive', async () => {
  // 100000 steps of a turn, nested: REPEAT counts are 16-bit words here, and repeat 100000 would
  // wrap to a negative count and do nothing. Stop is pressed between two slices of the run: the
  // run is under way (the page answers between its slices) and ends long before its last step.
  const during = await page.evaluate(async () => {
    globalThis.quorvanTest.editor.setText('cs repeat 100 [repeat 1000 [fd 1 rt 1]]');
    document.getElementById('run').click();
    // The page's next turn: a message posted now arrives between two slices of the run.
    await new Promise((r) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = r;
      channel.port2.postMessage(0);
    });
    const state = document.body.dataset.state;
    document.getElementById('stop').click();
    return state;
  });
  await page.waitForSelector('body[data-state="idle"]', { timeout: 2000 });
  assert.equal(during, 'running');
  // The listener answers right after, and the turtle stopped early: 100000 turns would face 280.
  await page.type('#listener-input', 'heading');
  await page.keyboard.press('Enter');
  const heading = await page.waitForFunction(() => {
    const values = [...document.querySelectorAll('#transcript .value')];
    return values.length && values[values.length - 1].textContent;
  }, { timeout: 5000 });
  assert.notEqual(await heading.jsonValue(), '= 280\n');
});

test('waits and sounds keep their time across the page\'s slices', async () => {
  const cases = [
    { program: 'waitmsecs 300', ms: 300 },
    { program: 'repeat 10 [waitmsecs 30]', ms: 300 },
    { program: 'sound 440 150 sound 660 150', ms: 300 },
  ];
  for (const c of cases) {
    const took = await page.evaluate((program) => new Promise((resolve) => {
      const engine = globalThis.quorvanTest.engine;
      const shown = engine.listeners.finished;  // the page's own: it shows the value and goes on
      const t0 = performance.now();
      engine.on('finished', (value) => {
        engine.on('finished', shown);
        shown(value);
        resolve(performance.now() - t0);
      });
      engine.run(program, 1);
    }), c.program);
    assert.ok(took >= c.ms, `${c.program} took ${took} ms`);
  }
});

test('READLIST and READCHAR read what the prompt box is given', async () => {
  const answers = ['hello page', 'xyz', null];
  const handler = async (dialog) => {
    const answer = answers.shift();
    if (answer === null) await dialog.dismiss();
    else await dialog.accept(answer);
  };
  page.on('dialog', handler);
  await runInPage(page, 'cs make "line readlist make "ch readchar make "none readlist');
  page.off('dialog', handler);
  const shown = [];
  for (const name of ['line', 'ch', 'none']) {
    await page.type('#listener-input', `show :${name}`);
    await page.keyboard.press('Enter');
    await page.waitForSelector('body[data-state="idle"]');
    shown.push(await page.$eval('#transcript', (e) => e.lastElementChild.textContent));
  }
  assert.deepEqual(shown, ['[HELLO PAGE]\n', 'X\n', '[]\n']);  // as the desktop runner reads them
});

test('Save picture gives the whole surface as PNG, Download the program', async () => {
  await runInPage(page, 'cs setpc [0 128 0] fd 60');
  const saved = await page.evaluate(async () => {
    const files = [];
    const click = HTMLAnchorElement.prototype.click;
    HTMLAnchorElement.prototype.click = function () { files.push({ name: this.download, href: this.href }); };
    document.getElementById('save-picture').click();
    document.getElementById('download').click();
    while (files.length < 2) await new Promise((r) => setTimeout(r, 20));  // the PNG is made in the background
    HTMLAnchorElement.prototype.click = click;
    const picture = files.find((f) => f.name.endsWith('.png'));
    const program = files.find((f) => !f.name.endsWith('.png'));
    const img = new Image();
    img.src = picture.href;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    c.getContext('2d').drawImage(img, 0, 0);
    const surface = globalThis.quorvanTest.engine.surfaceImage().data;
    const same = c.getContext('2d').getImageData(0, 0, img.width, img.height).data.every((v, i) => v === surface[i]);
    return { names: [picture.name, program.name], size: [img.width, img.height], same,
             text: await (await fetch(program.href)).text() };
  });
  assert.deepEqual(saved.names, ['picture.png', 'program.lgo']);
  assert.deepEqual(saved.size, [401, 401]);
  assert.equal(saved.same, true);
  assert.equal(saved.text, 'cs setpc [0 128 0] fd 60');
});

test('the listener continues an open TO, answers with a value only where there is one and keeps its history', async () => {
  for (const line of ['to twice :x', 'op :x * 2', 'end', 'fd 17', 'twice 21']) {
    await page.type('#listener-input', line);
    await page.keyboard.press('Enter');
  }
  await page.waitForFunction(() => [...document.querySelectorAll('#transcript .value')].some((e) => e.textContent === '= 42\n'), { timeout: 5000 });
  const answers = await page.$$eval('#transcript .value, #transcript .info', (es) => es.map((e) => e.textContent));
  assert.ok(answers.includes('TWICE defined.\n'), answers.join('|'));
  assert.ok(!answers.includes('= 17\n'), 'FORWARD\'s input is no answer');
  await page.focus('#listener-input');
  await page.keyboard.press('ArrowUp');
  assert.equal(await page.$eval('#listener-input', (e) => e.value), 'twice 21');
});

// Puts text in the editor and presses Share link; the link the page shows.
function shareLink(text) {
  return page.evaluate(async (program) => {
    globalThis.quorvanTest.editor.setText(program);
    document.getElementById('share').click();
    await new Promise((r) => setTimeout(r, 200));
    return document.getElementById('share-link').value;
  }, text);
}

test('a shared link opens its program and runs it when asked', async () => {
  const program = 'cs print [shared by link] fd 50';
  const link = await shareLink(program);
  assert.match(link, /#program=2\.[0-9a-f]{8}\.[A-Za-z0-9_-]+$/);
  const other = await openPage(browser, link);
  assert.equal(await other.evaluate(() => globalThis.quorvanTest.editor.text()), program);
  assert.equal(await other.$eval('#link-banner', (e) => e.hidden), false);
  assert.equal(await other.$eval('#transcript', (e) => e.textContent), '');  // not run by itself
  await other.click('#link-yes');
  await other.waitForFunction(() => document.getElementById('transcript').textContent.includes('SHARED BY LINK'), { timeout: 5000 });
  await other.close();
});

test('the reference opens on the word at the cursor', async () => {
  await page.click('#reference-toggle');
  await page.waitForSelector('body[data-reference="ready"]');
  await page.type('#reference-search', 'REPEAT');
  await page.click('#reference-list li');
  assert.equal(await page.$eval('#reference-entry h3', (e) => e.textContent), 'REPEAT');
  await shot('with-reference');
  // Esc in the panel closes it (on a narrow screen it covers the page); so does its Close button.
  await page.focus('#reference-search');
  await page.keyboard.press('Escape');
  assert.equal(await page.$eval('#reference', (e) => e.hidden), true);
  await page.click('#reference-toggle');
  await page.click('#reference-close');
  assert.equal(await page.$eval('#reference', (e) => e.hidden), true);
});

test('a printing loop: the transcript is written once a frame, keeps its last lines, and Stop loses nothing', async (t) => {
  await t.test('2000 prints are written at most once per animation frame', async () => {
    const r = await page.evaluate(() => new Promise((resolve) => {
      const transcript = document.getElementById('transcript');
      const before = transcript.textContent.split('HELLO WORLD\n').length;
      let writes = 0;
      let frames = 0;
      const observer = new MutationObserver(() => { writes += 1; });
      observer.observe(transcript, { childList: true, subtree: true, characterData: true });
      const tick = () => { frames += 1; if (document.body.dataset.state !== 'idle') requestAnimationFrame(tick); };
      globalThis.quorvanTest.editor.setText('repeat 2000 [print [hello world]]');
      document.getElementById('run').click();
      requestAnimationFrame(tick);
      const done = new MutationObserver(() => {
        if (document.body.dataset.state !== 'idle') return;
        done.disconnect();
        setTimeout(() => {
          observer.disconnect();
          const text = transcript.textContent;
          resolve({ writes, frames, prints: text.split('HELLO WORLD\n').length - before });
        }, 50);
      });
      done.observe(document.body, { attributes: true, attributeFilter: ['data-state'] });
    }));
    assert.equal(r.prints, 2000);
    assert.ok(r.writes <= r.frames + 2, `${r.writes} writes in ${r.frames} frames`);
  });

  await t.test('only the last lines are kept, and the page says so', async () => {
    await runInPage(page, 'make "i 0 repeat 5100 [make "i :i + 1 print :i]');
    const r = await page.$eval('#transcript', (e) => ({ first: e.firstElementChild.textContent, text: e.textContent }));
    assert.match(r.first, /keeps the last 5000/);
    const lines = r.text.slice(r.first.length).split('\n').filter((l) => l !== '');
    assert.equal(lines.length, 5000);
    assert.deepEqual([lines[0], lines.at(-1)], ['101', '5100']);
  });

  await t.test('Stop ends a printing loop and every line printed before it is shown', async () => {
    await page.evaluate(() => {
      globalThis.quorvanTest.editor.setText('make "n 0 repeat 30000 [make "n :n + 1 print :n]');
      document.getElementById('run').click();
    });
    await new Promise((r) => setTimeout(r, 300));
    await page.click('#stop');
    await page.waitForSelector('body[data-state="idle"]', { timeout: 2000 });
    const lastPrinted = await page.$eval('#transcript', (e) => [...e.querySelectorAll('.console')].at(-1).textContent.trim().split('\n').at(-1));
    await page.$eval('#listener-input', (e) => { e.value = ''; });
    await page.type('#listener-input', 'show :n');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('transcript').lastElementChild.previousElementSibling?.className === 'typed');
    const n = Number(await page.$eval('#transcript', (e) => e.lastElementChild.textContent));
    // The run stopped after a print, or between the count and its print.
    assert.ok([0, 1].includes(n - Number(lastPrinted)), `printed ${lastPrinted}, counted ${n}`);
    assert.ok(n > 0 && n < 30000, n);
  });
});

// The line the editor lights (1-based), or 0.
function litLine(p) {
  return p.evaluate(() => {
    const lines = [...document.querySelectorAll('#editor .cm-line')];
    return lines.findIndex((l) => l.classList.contains('cm-running-line')) + 1;
  });
}

test('Step goes line by line: each press runs one line, the next one lit, nothing of it run', async () => {
  const lines = ['cs', 'fd 50', 'rt 90', 'fd 50', 'print [stepped]'];
  // The picture after each prefix of the program, run whole.
  const pictures = [];
  for (let k = 0; k <= lines.length; ++k) {
    await runInPage(page, lines.slice(0, k).join('\n') || 'cs');
    pictures.push(await page.evaluate(() => Array.from(globalThis.quorvanTest.engine.surfaceImage().data.filter((_, i) => i % 4 === 0)).join(',')));
  }
  await runInPage(page, 'cs');
  await page.evaluate((text) => { globalThis.quorvanTest.editor.setText(text); globalThis.quorvanTest.transcript.clear(); }, lines.join('\n'));
  const seen = [];
  for (let k = 1; k <= lines.length + 1; ++k) {
    await page.click('#step');
    await page.waitForFunction((last) => document.body.dataset.state === (last ? 'idle' : 'paused'), {}, k > lines.length);
    const picture = await page.evaluate(() => Array.from(globalThis.quorvanTest.engine.surfaceImage().data.filter((_, i) => i % 4 === 0)).join(','));
    const printed = await page.$eval('#transcript', (e) => e.textContent.endsWith('STEPPED\n'));
    seen.push({ lit: await litLine(page), samePicture: picture === pictures[k - 1], printed });
  }
  // After press k, lines 1..k-1 have run and line k is lit; the last press runs the last line.
  const want = lines.map((_, i) => ({ lit: i + 1, samePicture: true, printed: false }));
  want.push({ lit: 0, samePicture: true, printed: true });
  assert.deepEqual(seen, want);
});

test('Step through 30 lines of TYPE types one number a press; Step during a run pauses it at a line', async () => {
  const program = Array.from({ length: 30 }, (_, i) => `type ${i + 1}`).join('\n');
  await page.evaluate((text) => { globalThis.quorvanTest.editor.setText(text); globalThis.quorvanTest.transcript.clear(); }, program);
  const before = 0;
  const states = [];
  for (let k = 1; k <= 31; ++k) {
    await page.click('#step');
    const typed = Array.from({ length: k - 1 }, (_, i) => i + 1).join('');
    const lit = k <= 30 ? k : 0;
    const reached = await page.waitForFunction((from, text, line) => {
      const lines = [...document.querySelectorAll('#editor .cm-line')];
      const at = lines.findIndex((l) => l.classList.contains('cm-running-line')) + 1;
      return at === line && document.getElementById('transcript').textContent.slice(from) === text;
    }, { timeout: 2000 }, before, typed, lit).then(() => true, () => false);
    states.push(reached);
  }
  assert.deepEqual(states, Array(31).fill(true));

  await page.evaluate(() => {
    globalThis.quorvanTest.editor.setText('to go\nfd 0\nrt 0\nend\nrepeat 30000 [repeat 10 [go]]');
    document.getElementById('run').click();
  });
  await new Promise((r) => setTimeout(r, 100));
  await page.click('#step');
  await page.waitForSelector('body[data-state="paused"]', { timeout: 2000 });
  const first = await litLine(page);
  await page.click('#step');
  const next = await page.waitForFunction((was) => {
    const lines = [...document.querySelectorAll('#editor .cm-line')];
    const at = lines.findIndex((l) => l.classList.contains('cm-running-line')) + 1;
    return document.body.dataset.state === 'paused' && at !== was && at;
  }, { timeout: 2000 }, first);
  assert.ok(first > 0 && (await next.jsonValue()) > 0);
  await page.click('#stop');
});

// A page of its own, in a fresh browser context: nothing kept from the other tests' pages.
async function freshPage(link = url) {
  const context = await browser.createBrowserContext();
  const p = await openPage(context, link);
  return { p, close: () => context.close() };
}

test('the program is kept across a reload, and leaving with work not downloaded asks first', async () => {
  const { p, close } = await freshPage();
  await p.click('#editor .cm-content');
  await p.keyboard.down('Control');
  await p.keyboard.press('a');
  await p.keyboard.up('Control');
  await p.keyboard.type('print [kept]');
  const asked = [];
  p.on('dialog', async (dialog) => { asked.push(dialog.type()); await dialog.accept(); });
  await p.reload();
  await p.waitForSelector('body[data-ready="yes"]');
  assert.equal(await p.evaluate(() => globalThis.quorvanTest.editor.text()), 'print [kept]');
  assert.deepEqual(asked, ['beforeunload']);
  // Downloaded, it leaves without asking, and the kept program still comes back.
  await p.evaluate(() => { HTMLAnchorElement.prototype.click = () => {}; });
  await p.click('#download');
  await p.reload();
  await p.waitForSelector('body[data-ready="yes"]');
  assert.deepEqual(asked, ['beforeunload']);
  assert.equal(await p.evaluate(() => globalThis.quorvanTest.editor.text()), 'print [kept]');
  await close();
});

test('links: a program opens and leaves the address; unsaved work is replaced only when asked', async () => {
  const program = 'cs print [shared ✓ by link] fd 50';
  const link = await shareLink(program);
  assert.equal(new URL(await page.url()).hash, '');  // sharing leaves the page's own address alone

  const { p, close } = await freshPage(link);
  p.on('dialog', (dialog) => dialog.accept());  // leaving with work not downloaded asks
  assert.equal(await p.evaluate(() => globalThis.quorvanTest.editor.text()), program);
  assert.equal(new URL(p.url()).hash, '');
  // Edited and reloaded: the edits stay, the link is gone.
  await p.evaluate(() => globalThis.quorvanTest.editor.setText('print [my own work]'));
  await p.goto('about:blank');  // a new load: the address alone differs only in its fragment
  await p.goto(link);
  await p.waitForSelector('body[data-ready="yes"]');
  assert.equal(await p.evaluate(() => globalThis.quorvanTest.editor.text()), 'print [my own work]');
  assert.match(await p.$eval('#link-text', (e) => e.textContent), /in place of the one you were working on/);
  await p.click('#link-no');
  assert.equal(await p.evaluate(() => globalThis.quorvanTest.editor.text()), 'print [my own work]');
  await p.goto('about:blank');
  await p.goto(link);
  await p.waitForSelector('body[data-ready="yes"]');
  await p.click('#link-yes');
  assert.equal(await p.evaluate(() => globalThis.quorvanTest.editor.text()), program);
  await close();
});

test('a link that cannot be read says so and opens nothing', async () => {
  const text = 'repeat 4 [fd 60 rt 90] print [a program long enough to have a middle]';
  const good = { link: await shareLink(text), text };
  good.old = await page.evaluate(async (text) => {
    // A link of the first form: the deflated text alone.
    const packed = new Uint8Array(await new Response(new Blob([new TextEncoder().encode(text)]).stream().pipeThrough(new CompressionStream('deflate-raw'))).arrayBuffer());
    return btoa(String.fromCharCode(...packed)).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }, text);
  const data = good.link.split('#program=')[1];
  const [version, check, body] = data.split('.');
  const middle = Math.floor(body.length / 2);
  const changed = body.slice(0, middle) + [...body.slice(middle, middle + 4)].map((c) => (c === 'A' ? 'B' : 'A')).join('') + body.slice(middle + 4);
  const base = good.link.split('#')[0];
  const cases = [
    { name: 'cut short', hash: data.slice(0, -6), error: /cannot be read/ },
    { name: 'empty', hash: '', error: /holds no program/ },
    { name: 'not base64', hash: 'not*base64!', error: /cannot be read/ },
    { name: 'four characters changed in the middle', hash: `${version}.${check}.${changed}`, error: /cannot be read/ },
    { name: 'a later version', hash: `3.${check}.${body}`, error: /newer version/ },
    { name: 'an old link cut short', hash: good.old.slice(0, -5), error: /cannot be read/ },
    { name: 'an old link whole', hash: good.old, program: good.text },
  ];
  for (const c of cases) {
    const { p, close } = await freshPage(`${base}#program=${c.hash}`);
    const shown = await p.evaluate(() => ({
      text: globalThis.quorvanTest.editor.text(),
      banner: document.getElementById('link-banner').hidden ? '' : document.getElementById('link-text').textContent,
      broken: document.getElementById('link-banner').classList.contains('broken'),
    }));
    if (c.program) {
      assert.equal(shown.text, c.program, c.name);
      assert.equal(shown.broken, false, c.name);
    } else {
      assert.match(shown.banner, c.error, c.name);
      assert.equal(shown.broken, true, c.name);
      assert.doesNotMatch(shown.text, /program long enough/, c.name);
    }
    await close();
  }
});

test('the first load: the engine first, one face, under 1 MB; the other faces when a program draws text', async () => {
  const load = await firstLoad(browser, url, { latencyMs: 40, bitsPerSecond: 10e6 });
  const names = load.requests.map((r) => r.name);
  console.log(`first load: ${load.bytes} bytes in ${names.length} requests, ready after ${load.readyMs} ms`);
  assert.ok(load.bytes < 1e6, `${load.bytes} bytes`);
  assert.deepEqual(names.filter((n) => n.startsWith('fonts/')), ['fonts/LiberationMono-Regular.ttf']);
  const at = (name) => load.requests.find((r) => r.name === name).startMs;
  assert.ok(at('quorvan.wasm') < at('examples.json'), 'the examples before the engine');
  assert.ok(!names.includes('language.md'), 'the reference before it is opened');
  assert.ok(at('quorvan.wasm') <= at('page.js') + 20, 'the engine waits for the page\'s script');

  const { p, close } = await freshPage();
  const fonts = [];
  p.on('request', (r) => { if (r.url().includes('/fonts/')) fonts.push(r.url().split('/fonts/')[1]); });
  await runInPage(p, 'cs settfont [Times 18 bold] tprint "hi');
  assert.equal(fonts.length, 11);
  assert.equal(await p.evaluate(() => document.body.dataset.fonts), 'all');
  await close();
});

test('layouts at 1280x800, 1024x640 and 390x844: one header row or a menu, no sideways scroll, canvas in view', async () => {
  const { p, close } = await freshPage();
  await runInPage(p, 'setpc [0 0 255] repeat 4 [fd 100 rt 90] print [Hello from Quorvan Logo]');
  for (const [width, height] of [[1280, 800], [1024, 640], [390, 844]]) {
    await p.setViewport({ width, height });
    const m = await p.evaluate(() => {
      const box = (id) => { const b = document.getElementById(id).getBoundingClientRect(); return { top: b.top, bottom: b.bottom, right: b.right, width: b.width, height: b.height }; };
      const visible = (id) => { const b = box(id); return b.width > 0 && b.right <= innerWidth && b.bottom <= innerHeight; };
      return {
        sideways: document.scrollingElement.scrollWidth > innerWidth,
        header: document.querySelector('header').offsetHeight,
        canvas: box('canvas'), editor: box('editor-pane'), transcript: box('transcript'),
        controls: ['run', 'stop', 'pause', 'step'].every(visible),
        more: ['menu-toggle', 'share'].some(visible),
      };
    });
    if (shots) await p.screenshot({ path: join(shots, `page-${width}x${height}.png`) });
    const name = `${width}x${height}`;
    assert.equal(m.sideways, false, name);
    assert.ok(m.controls && m.more, name);
    assert.ok(m.canvas.bottom <= height, `${name}: the canvas is in view (${JSON.stringify(m.canvas)})`);
    assert.ok(m.transcript.height >= 100, `${name}: transcript ${m.transcript.height} px`);
    if (width >= 1000) {
      assert.ok(m.header < 50, `${name}: header ${m.header} px`);
    } else {
      assert.ok(m.canvas.bottom <= m.editor.top && m.editor.bottom <= m.transcript.top, `${name}: canvas, editor, transcript`);
    }
  }
  await close();
});

test('axe finds nothing serious: idle, running, with the reference and with the menu open', async () => {
  const { p, close } = await freshPage();
  await p.addScriptTag({ path: join(nodeModules, 'axe-core', 'axe.min.js') });
  const check = async (state) => {
    const found = await p.evaluate(async () => (await globalThis.axe.run(document)).violations
      .filter((v) => v.impact === 'serious' || v.impact === 'critical')
      .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
    assert.deepEqual(found, [], state);
  };
  await p.waitForSelector('body[data-loaded="all"]');
  await check('idle');
  await p.evaluate(() => { globalThis.quorvanTest.editor.setText('repeat 30000 [repeat 100 [rt 1]]'); document.getElementById('run').click(); });
  await check('running');
  await p.click('#stop');
  await p.click('#reference-toggle');
  await p.waitForSelector('body[data-reference="ready"]');
  await check('with the reference');
  await p.setViewport({ width: 390, height: 844 });
  await p.click('#menu-toggle');
  await check('narrow, with the menu open');
  await close();
});

test('keys and small things: Esc stops, F6 pauses and continues, F10 steps; lines typed during a run wait', async () => {
  const { p, close } = await freshPage();
  await p.evaluate(() => globalThis.quorvanTest.editor.setText('repeat 30000 [repeat 100 [rt 1]]'));
  await p.click('#run');
  await p.keyboard.press('F6');
  await p.waitForSelector('body[data-state="paused"]', { timeout: 2000 });
  assert.equal(await p.$eval('#pause', (e) => e.textContent), 'Resume');
  await p.keyboard.press('F6');
  await p.waitForSelector('body[data-state="running"]', { timeout: 2000 });
  await p.keyboard.press('Escape');
  await p.waitForSelector('body[data-state="idle"]', { timeout: 2000 });
  assert.equal(await p.$eval('#transcript', (e) => e.lastElementChild.textContent), 'Stopped.\n');
  assert.deepEqual(await p.evaluate(() => ['stop', 'pause'].map((id) => document.getElementById(id).disabled)), [true, true]);

  await p.evaluate(() => globalThis.quorvanTest.editor.setText('print 1\nprint 2'));
  await p.keyboard.press('F10');
  await p.waitForSelector('body[data-state="paused"]');
  assert.equal(await litLine(p), 1);
  await p.keyboard.press('Escape');

  // A line typed while a run goes on runs after it.
  await p.evaluate(() => { globalThis.quorvanTest.editor.setText('waitmsecs 400'); document.getElementById('run').click(); });
  await p.type('#listener-input', 'print "after');
  await p.keyboard.press('Enter');
  assert.match(await p.$eval('#transcript', (e) => { globalThis.quorvanTest.transcript.flush(); return e.lastElementChild.textContent; }), /runs when the program in progress ends/);
  await p.waitForFunction(() => document.getElementById('transcript').textContent.endsWith('AFTER\n'), { timeout: 3000 });

  // Ctrl+Enter in the editor runs the program and leaves the cursor there.
  await p.click('#editor .cm-content');
  await p.keyboard.down('Control');
  await p.keyboard.press('Enter');
  await p.keyboard.up('Control');
  await p.waitForSelector('body[data-state="idle"]');
  assert.equal(await p.evaluate(() => document.activeElement.classList.contains('cm-content')), true);
  // Tab indents in the editor; Esc, then Tab leaves it.
  await p.keyboard.press('Tab');
  assert.equal(await p.evaluate(() => document.activeElement.classList.contains('cm-content')), true);
  await p.keyboard.press('Escape');
  await p.keyboard.press('Tab');
  assert.equal(await p.evaluate(() => !!document.activeElement.closest('#editor')), false);
  await close();
});

test('a notice names its line, marks it in the editor, lists the calls and gives the hint; long programs run in pieces', async () => {
  const { p, close } = await freshPage();
  const cases = [
    { program: 'to square :size\n  repeat 4 [fd :size rt 90]\nend\nsquare 50\nsquar 50',
      shown: ['Logo: line 5: I don\'t know how to SQUAR\n', '  hint: Did you mean SQUARE?\n'], marked: 5 },
    { program: 'to inner\n  print 1 / 0\nend\nto outer\n  inner\nend\nouter',
      shown: ['Logo: line 2: / doesn\'t like 0 as input\n', '  line 5: INNER was called from here\n  line 7: OUTER was called from here\n'], marked: 2 },
    // More than the input buffer holds: cut at top-level boundaries and run piece after piece.
    { program: `make "n 0\n${'make "n :n + 1\n'.repeat(900)}print :n`, shown: ['900\n'], marked: 0 },
    // One line longer than the buffer cannot be cut: refused whole, nothing runs.
    { program: `print "before\nprint [${'x '.repeat(6000)}]`,
      shown: ['Logo: line 2: this line is 12008 characters long; the engine takes at most 10000 characters at a time\n'], marked: 2 },
  ];
  for (const c of cases) {
    await p.evaluate(() => globalThis.quorvanTest.transcript.clear());
    await runInPage(p, c.program);
    const got = await p.evaluate(() => {
      globalThis.quorvanTest.transcript.flush();
      const lines = [...document.querySelectorAll('#editor .cm-line')];
      return { shown: [...document.getElementById('transcript').children].map((e) => e.textContent),
               marked: lines.findIndex((l) => l.classList.contains('cm-error-line')) + 1 };
    });
    assert.deepEqual(got, { shown: c.shown, marked: c.marked }, c.program.slice(0, 40));
  }
  // Clicking the notice goes to its line; an edit there clears the mark.
  await runInPage(p, 'fd 10\nsquar 50');
  await p.evaluate(() => globalThis.quorvanTest.transcript.flush());
  await p.click('#transcript .notice[data-line="2"]');
  await p.keyboard.type('x');
  assert.equal(await p.$$eval('#editor .cm-error-line', (all) => all.length), 0);
  await close();
});

test('once visited, the page opens and runs offline', async () => {
  const { p, close } = await freshPage();
  await p.waitForSelector('body[data-loaded="all"]');
  await p.evaluate(() => navigator.serviceWorker.ready);
  await p.setOfflineMode(true);
  await p.reload();
  await p.waitForSelector('body[data-ready="yes"]', { timeout: 10000 });
  await runInPage(p, 'print [offline]');
  assert.match(await p.$eval('#transcript', (e) => e.textContent), /OFFLINE/);
  await p.waitForSelector('body[data-loaded="all"]', { timeout: 5000 });  // the reference and examples too
  await close();
});
