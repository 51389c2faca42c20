// The page in headless Chromium, for the page's tests and its bench row: a loopback static server
// for the built site and a browser driven through puppeteer-core (from the page's npm packages).
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { extname, join, normalize, resolve } from 'node:path';

const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.mjs': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.json': 'application/json', '.md': 'text/markdown', '.ttf': 'font/ttf',
  '.png': 'image/png',
};

// A plain static server: no special headers, as any static host would serve the page.
export function serve(site) {
  const server = createServer(async (request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    const file = join(site, path.endsWith('/') ? `${path}index.html` : path);
    try {
      const body = await readFile(file);
      response.writeHead(200, { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({ server, url: `http://127.0.0.1:${server.address().port}/` })));
}

// Headless Chromium at 1280x800; moreArgs are further switches (the browser's language).
export async function launch(nodeModules, moreArgs = []) {
  const puppeteer = createRequire(join(resolve(nodeModules), 'x.js'))('puppeteer-core');
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage', '--window-size=1280,800', ...moreArgs],
    defaultViewport: { width: 1280, height: 800 },
  });
}

// Opens the page (in a browser or one of its contexts) and waits until the engine has started.
export async function openPage(browser, url) {
  const page = await browser.newPage();
  page.on('pageerror', (error) => console.error(`page error: ${error.message}`));
  await page.goto(url);
  await page.waitForSelector('body[data-ready="yes"]', { timeout: 30000 });
  return page;
}

// Puts a program in the editor and presses Run; resolves when the run has ended.
export async function runInPage(page, program) {
  await page.evaluate((text) => globalThis.quorvanTest.editor.setText(text), program);
  await page.click('#run');
  await page.waitForSelector('body[data-state="idle"]', { timeout: 120000 });
}

// A first visit in a fresh browser context over a throttled line (the cache off): every response
// with its size and start (from the navigation), the bytes in all, and the time until the engine is
// ready. Sizes are the bytes on the wire (the test server compresses nothing).
export async function firstLoad(browser, url, { latencyMs, bitsPerSecond }) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: latencyMs, downloadThroughput: bitsPerSecond / 8, uploadThroughput: bitsPerSecond / 8,
  });
  const requests = new Map();
  let t0 = 0;
  cdp.on('Network.requestWillBeSent', (e) => {
    if (!t0) t0 = e.timestamp;
    requests.set(e.requestId, { name: new URL(e.request.url).pathname.replace(/^\//, '') || 'index.html', startMs: (e.timestamp - t0) * 1000, bytes: 0 });
  });
  cdp.on('Network.loadingFinished', (e) => { if (requests.has(e.requestId)) requests.get(e.requestId).bytes = e.encodedDataLength; });
  const start = Date.now();
  await page.goto(url);
  await page.waitForSelector('body[data-ready="yes"]', { timeout: 120000 });
  const readyMs = Date.now() - start;
  await new Promise((r) => setTimeout(r, 1500));  // what the page fetches after it is ready
  await context.close();
  const list = [...requests.values()].sort((a, b) => a.startMs - b.startMs);
  return { readyMs, requests: list, bytes: list.reduce((s, r) => s + r.bytes, 0) };
}
