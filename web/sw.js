// Keeps every file of the page, so that after the first visit it starts with no network.
// scripts/web.sh writes the version (a hash of the files) and the lists when it builds the page.
// The page's own small files are kept at install; the code and the game's pieces as they
// arrive (the page puts what it fetched before this worker took over into the same copy), so
// a first visit downloads nothing twice.
const VERSION = 'sugarcloud-@VERSION@';
const FILES = [@FILES@];
const SHELL = [@SHELL@];
const KEPT = new Set(FILES.map((f) => new URL(f, self.location).pathname));

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(VERSION).then((cache) => cache.addAll(SHELL)).then(() => self.skipWaiting()));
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
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith(
    caches.open(VERSION).then((cache) => cache.match(request, { ignoreSearch: true }).then((hit) => {
      if (hit) return hit;
      return fetch(request).then((response) => {
        if (response.ok && KEPT.has(url.pathname) && !url.search) cache.put(request, response.clone());
        return response;
      });
    })));
});
