// The browser build's budgets, measured and printed (nothing is asserted): the size of its code
// raw and gzipped, the time from navigation to the first frame drawn in headless Chromium, and
// a level's frame at 390x844 (device pixel ratio 3) on Chromium's software renderer, timed
// inside the page: the animation callback's work, and the interval between callbacks.
//   node bench/web-budgets.mjs [SECONDS]   (after web/build and web/test's npm ci; 10 s by default)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { GamePage, launchBrowser, sleep, startServer } from '../web/tests/browser.mjs';

const seconds = Number(process.argv[2] ?? 10);
const web = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'build', 'web');
const mib = (bytes) => `${(bytes / 1048576).toFixed(2)} MiB`;

let raw = 0, gzipped = 0;
// The code's files carry their content's hash in their names (velquora.HASH.js).
for (const file of fs.readdirSync(web).filter((name) => /^velquora\.[0-9a-f]+\.(js|wasm)$/.test(name))) {
  const bytes = fs.readFileSync(path.join(web, file));
  raw += bytes.length;
  gzipped += zlib.gzipSync(bytes, { level: 9 }).length;
  console.log(`${file}: ${mib(bytes.length)}`);
}
console.log(`code: ${mib(raw)} raw, ${mib(gzipped)} gzipped (budget 6 MiB, 2 MiB)`);

const server = await startServer();
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'velquora-bench-'));
const browser = await launchBrowser(profile);
try {
  const page = await browser.newPage();
  // A returning player's store, so that the menus lead straight to level 2.
  await page.evaluateOnNewDocument(() => {
    for (const [key, value] of Object.entries({ PrivacyPolicy: 1, OnBoardMM: 1, OnBoardCr: 1, Quest: 1, SavedQuest: 1 }))
      localStorage.setItem(`velquora:${key}`, String(value));
  });
  const game = new GamePage(page);
  await game.attach();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await page.goto(server.url, { waitUntil: 'load' });
  const first = await game.waitFor('the first frame', (s) => s.firstFrameMs !== null && s.firstFrameMs >= 0);
  console.log(`first frame drawn ${first.firstFrameMs.toFixed(0)} ms after navigation (budget 3000 ms)`);

  await game.tap('PlayLevel', { ms: 15000 });
  await sleep(500);
  await game.tap('setLevel1');
  await game.tap('okButton', { ms: 20000 });
  await sleep(1000);
  const intervals = await page.evaluate((ms) => new Promise((done) => {
    const times = [];
    const tick = (now) => {
      times.push(now);
      if (now - times[0] < ms) requestAnimationFrame(tick);
      else done(times.slice(1).map((t, i) => t - times[i]));
    };
    requestAnimationFrame(tick);
  }), seconds * 1000);
  const work = (await game.state()).frameWorkMs;
  intervals.sort((a, b) => a - b);
  const median = intervals[Math.floor(intervals.length / 2)];
  console.log(`level 2 at 390x844, ratio 3, SwiftShader: median frame interval ${median.toFixed(1)} ms ` +
              `(${(1000 / median).toFixed(0)} fps, ${intervals.length} frames), median callback work ` +
              `${work.toFixed(1)} ms (budget 16.7 ms)`);
} finally {
  await browser.close();
  await server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
