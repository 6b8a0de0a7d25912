// The site's service worker: it keeps the site's few files, so that a page
// visited once opens and calculates without a network, installed or not.
// make_site.py fills in the files and the version, a digest of them: each
// build has a worker and a cache of its own, and a new build's worker takes
// over at once and removes the caches of the ones before.

'use strict';

const VERSION = '{{version}}';
const FILES = {{files}};
const CACHE = 'velorith-' + VERSION;

self.addEventListener('install', (event) => {
    // Past the browser's HTTP cache, which may still hold the old build.
    event.waitUntil(caches.open(CACHE)
        .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' }))))
        .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
        .then((keys) => Promise.all(keys
            .filter((key) => key.startsWith('velorith-') && key !== CACHE)
            .map((key) => caches.delete(key))))
        .then(() => self.clients.claim()));
});

// The page is index.html whatever its query (the names, a number) and also
// at the folder's own address; the other files are themselves. What the
// cache holds is answered from it; anything else goes to the network.
self.addEventListener('fetch', (event) => {
    const request = event.request;
    const url = new URL(request.url);
    if (request.method !== 'GET' || url.origin !== self.location.origin) {
        return;
    }
    const scope = new URL(self.registration.scope).pathname;
    const page = request.mode === 'navigate' && (url.pathname === scope || url.pathname === scope + 'index.html');
    event.respondWith(caches.open(CACHE)
        .then((cache) => cache.match(page ? 'index.html' : request, { ignoreSearch: true }))
        .then((kept) => kept || fetch(request)));
});
