// The page's service worker: keeps one build's files so that the game plays offline after one
// visit. web/pack.mjs writes the build's version and files below. The page itself comes from the
// network while there is one (a new build shows at once) and from this build's copy offline; the
// other files, whose names carry their content's hash, from the copy. A new build's worker takes
// over when it has its own files, and deletes the older builds' copies.
const build = { version: '{{version}}', files: {{files}} };
const cacheName = `velquora-${build.version}`;
const pagePath = new URL('./', self.location).href;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    // Checked with the server, so that the copy is this build's, yet not downloaded again: what
    // the page has just fetched comes back as "not modified" from the browser's own cache.
    await cache.addAll([pagePath, ...build.files].map((url) => new Request(url, { cache: 'no-cache' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('velquora-') && name !== cacheName) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(fetch(request).catch(async () =>
      (await caches.open(cacheName)).match(pagePath) ?? Response.error()));
    return;
  }
  event.respondWith((async () => {
    const cached = await (await caches.open(cacheName)).match(request, { ignoreSearch: true });
    return cached ?? fetch(request);
  })());
});
