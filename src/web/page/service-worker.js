// Makes the page installable and playable offline: the page's own files are cached when
// the worker installs, the game's (.js, .wasm, .data of the build the page loads, with or
// without threads) the first time they are fetched. A new build has a new cache name
// (scripts/web.sh writes it below), which replaces the old cache.
'use strict';
const CACHE = 'tumblekin-@BUILD_VERSION@';
const SHELL = ['./', 'index.html', 'manifest.webmanifest', 'icon.svg'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(SHELL)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('tumblekin-') && n !== CACHE)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// Cached first, then the network (and what it gives is kept). The page with query
// parameters (?args=...) is the same page.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(request, { ignoreSearch: true }).then((hit) => hit || fetch(request).then((response) => {
      if (response.ok) cache.put(request, response.clone());
      return response;
    }))));
});
