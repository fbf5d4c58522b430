// Keeps this build of the game in the browser so that it starts without a network after its
// first visit. Each build has a cache of its own (the name below is the build's, written by
// scripts/web.sh); once a new build is installed the caches of the others are deleted.
'use strict';
const BUILD = '@BUILD@';
const CACHE = 'murkdelve-' + BUILD;
const FILES = ['./', 'index.html', 'page.js', 'murkdelve.js', 'murkdelve.wasm', 'murkdelve.data',
  'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith('murkdelve-') && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()),
  );
});

// The build's own files from the cache, anything else from the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(event.request, { ignoreSearch: true }).then((kept) => kept || fetch(event.request)),
    ),
  );
});
