// Keeps the page for offline play. Each version of the site has its own cache, named by a hash
// of its files (written in when the site is gathered). A new version is fetched whole into its
// own cache before it takes over; if any file fails, the install fails and the old version
// stays in charge. Once the new one is active, the older caches go.
'use strict';
const VERSION = '@VERSION@';
const CACHE = 'brastovel-' + VERSION;
const FILES = ['./', 'index.html', 'storage.js', 'brastovel.js', 'brastovel.wasm', 'brastovel.data',
  'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    try {
      // Revalidated with the server: unchanged files cost a 304, not their bytes.
      await cache.addAll(FILES.map((f) => new Request(f, { cache: 'no-cache' })));
    } catch (e) {
      await caches.delete(CACHE);  // nothing half-kept
      throw e;
    }
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('brastovel-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // The page with any query (?stage=3) is the one page.
    const hit = await cache.match(request, { ignoreSearch: request.mode === 'navigate' });
    if (hit) return hit;
    return fetch(request);
  })());
});
