// The page as an installable game: Chromium's installability check, the icons the manifest
// names, play offline after one visit, and a new build that replaces the kept one.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../serve.mjs';
import { pack } from '../pack.mjs';
import { GamePage, Portrait, launchBrowser, pictureStats } from './browser.mjs';

const root = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const code = path.join(root, 'build', 'emscripten', 'src', 'app', 'web');
const icons = path.join(root, 'build', 'web-icons');
const fontBake = path.join(root, 'build', 'release', 'web', 'bake', 'velquora-font-bake');

let scratch, site, browser;

before(async () => {
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'velquora-install-'));
  site = path.join(scratch, 'site');
  pack({ code, icons, fontBake, out: site });
  browser = await launchBrowser(path.join(scratch, 'profile'));
});

after(async () => {
  await browser?.close();
  fs.rmSync(scratch, { recursive: true, force: true });
});

// Serves `site` on a free port; `stop` also ends the browser's open connections, as a network
// going away would.
async function startSite() {
  const server = await serve({ port: 0, host: '127.0.0.1', dir: site });
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    stop: () => new Promise((done) => { server.close(done); server.closeAllConnections(); }),
  };
}

// Opens the page and waits until the service worker controls it with its files kept.
async function openControlled(url) {
  const game = await GamePage.open(browser, url, Portrait);
  await game.page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller)
      await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done, { once: true }));
  });
  return game;
}

const cacheNames = (page) => page.evaluate(() => caches.keys());

test('Chromium finds the page installable, with the icons its manifest names', async () => {
  const server = await startSite();
  const game = await openControlled(server.url);
  try {
    const client = await game.page.createCDPSession();
    const { installabilityErrors } = await client.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const { errors } = await client.send('Page.getAppManifest');
    assert.deepEqual(errors, []);

    const manifest = JSON.parse(fs.readFileSync(path.join(site, 'manifest.webmanifest'), 'utf8'));
    assert.equal(manifest.display, 'fullscreen');
    assert.equal(manifest.orientation, 'any');
    const apple = await game.page.$eval('link[rel="apple-touch-icon"]', (link) => link.getAttribute('href'));
    const pictures = [...manifest.icons.map((icon) => [icon.src, icon.sizes]), [apple, '180x180']];
    assert.ok(manifest.icons.some((icon) => icon.purpose === 'maskable'));
    for (const [src, sizes] of pictures) {
      const stats = pictureStats(fs.readFileSync(path.join(site, src)));
      assert.equal(`${stats.width}x${stats.height}`, sizes, src);
      assert.ok(stats.colours > 64 && stats.commonestShare < 0.9, `${src} shows a picture`);
    }
    const description = await game.page.$eval('meta[name="description"]', (meta) => meta.content);
    assert.ok(description.length > 20);
    assert.deepEqual(game.errors, []);
  } finally {
    await game.page.close();
    await server.stop();
  }
});

test('after one visit the game plays offline; a new build replaces the kept one', async () => {
  let server = await startSite();
  const { port } = new URL(server.url);
  let game = await openControlled(server.url);
  const firstCaches = await cacheNames(game.page);
  assert.equal(firstCaches.length, 1);

  // The network gone: the page and its files come from the kept copy, and level 1 plays.
  await server.stop();
  await game.page.reload({ waitUntil: 'load' });
  await game.waitFor('the first frame offline', (s) => s.firstFrameMs >= 0);
  await game.tap('AcceptPolicy');
  await game.tap('onBoard/OnBoardOff');
  await game.tap('PlayLevel');
  await game.tap('onBoard/OnBoardOff');
  await game.tap('setLevel0');
  const level = await game.waitFor('level 1 offline', (s) => s.scenes.includes('LevelScene'), { ms: 20000 });
  await game.waitFor('level 1 running offline', (s) => s.frame > level.frame + 60);
  assert.deepEqual(game.errors.filter((e) => !/Failed to load resource/.test(e)), []);
  await game.page.close();

  // A new build on the same address: the page runs its code, and only its files stay kept.
  const changed = path.join(scratch, 'code-2');
  fs.mkdirSync(changed);
  fs.copyFileSync(path.join(code, 'velquora.wasm'), path.join(changed, 'velquora.wasm'));
  fs.writeFileSync(path.join(changed, 'velquora.js'), fs.readFileSync(path.join(code, 'velquora.js'), 'utf8') + '\n// build 2\n');
  const second = pack({ code: changed, icons, fontBake, out: site });
  const serverTwo = await serve({ port: Number(port), host: '127.0.0.1', dir: site });
  server = { stop: () => new Promise((done) => { serverTwo.close(done); serverTwo.closeAllConnections(); }) };
  try {
    game = await GamePage.open(browser, `http://127.0.0.1:${port}/`, Portrait);
    const script = await game.page.$eval('script[src^="velquora."]', (element) => element.getAttribute('src'));
    assert.equal(script, second.names['velquora.js']);
    const end = Date.now() + 20000;
    let kept = await cacheNames(game.page);
    while (!(kept.length === 1 && kept[0] === `velquora-${second.version}`) && Date.now() < end) {
      await new Promise((done) => setTimeout(done, 100));
      kept = await cacheNames(game.page);
    }
    assert.deepEqual(kept, [`velquora-${second.version}`]);
    assert.notDeepEqual(kept, firstCaches);
    assert.deepEqual(game.errors, []);
    await game.page.close();
  } finally {
    await server.stop();
  }
});
