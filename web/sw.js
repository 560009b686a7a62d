// The service worker that keeps the game for offline play. Every version of the site has a
// cache of its own holding exactly its files (the page, and the script, module, data,
// manifest and icons, each named by its content but the page and the manifest); web/ship.js
// writes the version and the list below.
//   - The page is asked of the network first, so a new version is found on the next visit;
//     without a network the kept page is used, with the kept files it names.
//   - Files named by their content never change: they come from the cache when it has
//     them. A new page names new files, so old and new are never mixed.
//   - A new version's worker takes over at once and deletes the caches of older ones.
'use strict';
const VERSION = 'unshipped';
const FILES = [];
const CACHE = 'roe-roller-' + VERSION;
const PAGE = 'roe-roller.html';

// The page kept must be this version's: one fetched while the site changed would name
// files this cache does not hold, so the worker refuses to install with it.
async function install() {
  const cache = await caches.open(CACHE);
  const page = await fetch(PAGE, { cache: 'no-cache' });
  if (!page.ok) throw new Error('the page could not be fetched: ' + page.status);
  if (!(await page.clone().text()).includes('"version":"' + VERSION + '"'))
    throw new Error('the page is not of version ' + VERSION);
  await cache.addAll(FILES.map((name) => new Request(name, { cache: 'no-cache' })));
  await cache.put(PAGE, page);
}

self.addEventListener('install', (event) => {
  event.waitUntil(install().then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('roe-roller-') && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

function isPage(request, url) {
  return request.mode === 'navigate' || url.pathname.endsWith('/') || url.pathname.endsWith('/' + PAGE);
}

async function fromNetworkThenCache(request) {
  try {
    return await fetch(request);  // the server has the page revalidated
  } catch (e) {
    const kept = await caches.match(PAGE, { cacheName: CACHE });
    if (kept) return kept;
    throw e;
  }
}

async function fromCacheThenNetwork(request) {
  const kept = await caches.match(request, { cacheName: CACHE, ignoreSearch: true });
  return kept || fetch(request);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  event.respondWith(isPage(request, url) ? fromNetworkThenCache(request) : fromCacheThenNetwork(request));
});
