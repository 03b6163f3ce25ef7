// Keeps every file of the page, so that after the first visit it starts with no network.
// scripts/web.sh writes the version (a hash of the files) and the list when it builds the page.
const VERSION = 'sugarcloud-@VERSION@';
const FILES = [@FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(VERSION).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('sugarcloud-') && n !== VERSION).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// Our own files from the copy; the flags in the address (?autoplay) don't make another page.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(VERSION)
      .then((cache) => cache.match(request, { ignoreSearch: true }))
      .then((hit) => hit || fetch(request)));
});
