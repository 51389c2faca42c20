// The page's service worker: after a first visit the site's files come from its cache, so the
// page opens and runs without a connection. A new build (another version) fetches its files anew
// on the next visit and drops the old cache. Written into the site by tools/service_worker.mjs.
const VERSION = '@VERSION@';
const FILES = ['@FILES@'];
const CACHE = `quorvan-logo-${VERSION}`;
// Fetched at once: what the page needs to start and run. The other faces are kept as they are
// first used.
const FIRST = ['./', ...FILES.filter((f) => !f.startsWith('fonts/') || f === 'fonts/LiberationMono-Regular.ttf')];

self.addEventListener('install', (event) => {
  // The browser's own cache usually has them from the visit that installs the worker.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FIRST.map((f) => new Request(f, { cache: 'force-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('quorvan-logo-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const kept = await cache.match(request, { ignoreSearch: true });
    if (kept) return kept;
    const response = await fetch(request);
    if (response.ok) cache.put(request, response.clone());
    return response;
  }));
});
