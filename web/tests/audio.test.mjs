// The synthesizer and mixer compiled to wasm give, in Node, the same PCM bytes as the native
// build: every clip and theme, and all of them mixed over the limiter.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const root = path.join(import.meta.dirname ?? path.dirname(new URL(import.meta.url).pathname), '..', '..');
const driverPath = process.env.VELQUORA_AUDIO_DRIVER ??
  path.join(root, 'build', 'emscripten', 'web', 'tests', 'audio-driver.js');

// The native renderer, built in the release tree unless one is named.
function nativePcm() {
  let program = process.env.VELQUORA_AUDIO_PCM;
  if (!program) {
    execFileSync('cmake', ['--preset', 'release'], { cwd: root, stdio: 'ignore' });
    execFileSync('cmake', ['--build', '--preset', 'release', '--target', 'audio_pcm'], { cwd: root, stdio: 'ignore' });
    program = path.join(root, 'build', 'release', 'tests', 'app', 'audio', 'audio-pcm');
  }
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'velquora-audio-')), 'native.pcm');
  execFileSync(program, [file]);
  const bytes = fs.readFileSync(file);
  fs.rmSync(path.dirname(file), { recursive: true });
  return bytes;
}

test('the wasm mixer renders the same PCM bytes as the native one', async () => {
  const module = await createRequire(import.meta.url)(driverPath)();
  const samplesAt = module._velquora_audio_pcm();
  const count = module._velquora_audio_pcm_count();
  const wasm = Buffer.from(module.HEAP16.buffer, samplesAt, count * 2);
  const native = nativePcm();
  assert.ok(count > 44100, `only ${count} samples`);
  assert.equal(wasm.length, native.length);
  // The first differing sample, if any, rather than two megabytes of bytes.
  const first = wasm.findIndex((byte, i) => byte !== native[i]);
  assert.equal(first, -1, `the builds differ from byte ${first}`);
});

test('in the browser the menu theme plays after the first touch, and stops while the page is hidden', async (t) => {
  const { GamePage, launchBrowser, sleep, startServer } = await import('./browser.mjs');
  const server = await startServer();
  const profileDir = fs.mkdtempSync(path.join(os.tmpdir(), 'velquora-audio-'));
  const browser = await launchBrowser(profileDir);
  t.after(async () => {
    await browser.close();
    await server.close();
    fs.rmSync(profileDir, { recursive: true, force: true });
  });
  const game = await GamePage.open(browser, server.url);
  const sound = () => game.page.evaluate(() => Module.velquoraSound());
  await game.waitForTarget('AcceptPolicy');
  assert.equal((await sound()).state, 'locked');
  await game.tap('AcceptPolicy');
  await game.waitForTarget('onBoard/OnBoardOff', { ms: 10000 });
  await sleep(500);
  let now = await sound();
  assert.equal(now.state, 'running');
  assert.equal(now.rate, 44100);
  assert.ok(now.rendered > 0 && now.loudest > 0.01, `the output: ${JSON.stringify(now)}`);

  const setHidden = (hidden) => game.page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  await sleep(300);
  const hidden = await sound();
  assert.equal(hidden.state, 'suspended');
  await sleep(300);
  assert.equal((await sound()).rendered, hidden.rendered, 'nothing rendered while hidden');
  await setHidden(false);
  await sleep(500);
  now = await sound();
  assert.equal(now.state, 'running');
  assert.ok(now.rendered > hidden.rendered);
  assert.deepEqual(game.errors, []);
});
