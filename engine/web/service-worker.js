// Keeps Candy Trail's page and data in the browser for play without the
// network. The cache is named after the page's content (the build writes the
// name and the file list in), so a new version of the page comes with a new
// worker: it fills its own cache, takes over, and deletes the old caches, and
// the visit after that runs the new version.
const cacheName = 'candytrail-@VERSION@';
const pageFiles = [@FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    // 'no-cache' asks the server again, so that no stale copy of an old version
    // gets in; an unchanged file costs a "not modified" answer only.
    await cache.addAll(pageFiles.map((file) => new Request(file, { cache: 'no-cache' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('candytrail-') && name !== cacheName) {
        await caches.delete(name);
      }
    }
    await self.clients.claim();
  })());
});

// The page's files come from the cache; anything else from the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') {
    return;
  }
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    const kept = await cache.match(event.request, { ignoreSearch: true });
    return kept ?? fetch(event.request);
  })());
});
