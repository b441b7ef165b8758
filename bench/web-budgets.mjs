// The browser build's budgets, measured and printed (nothing is asserted): the size of its code
// raw and gzipped, the time from navigation to the first frame drawn in headless Chromium, and
// level 2 in play (its opening advert closed, the pause button up) on Chromium's software
// renderer (SwiftShader) at four device sizes, timed inside the page: the interval between
// animation callbacks (median and 95th percentile) and the callback's own work; and from a short
// trace of the browser, the GPU process's work a frame (the median time it waits for a frame's
// rendering to finish), which says how near the frame is to its 16.7 ms where the p95 only
// reads 16.7 or 33.3.
//   [RENDER_SCALE=S] node bench/web-budgets.mjs [SECONDS]   (after web/build and web/test's npm ci; 10 s a size by default)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { GamePage, launchBrowser, sleep, startServer } from '../web/tests/browser.mjs';

const seconds = Number(process.argv[2] ?? 10);
// RENDER_SCALE=1 (or any share of the side) holds the 3D view at that scale instead of the page's own choice.
const query = process.env.RENDER_SCALE ? `?renderScale=${encodeURIComponent(process.env.RENDER_SCALE)}` : '';
if (!(seconds > 0)) {
  console.error(`web-budgets: SECONDS must be a number above 0, found "${process.argv[2]}"`);
  process.exit(2);
}
const web = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'build', 'web');
const mib = (bytes) => `${(bytes / 1048576).toFixed(2)} MiB`;
const load = () => os.loadavg().map((l) => l.toFixed(1)).join(', ');
// The phone in portrait and turned, a small Android phone and a tablet.
const devices = [
  { width: 390, height: 844, deviceScaleFactor: 3 },
  { width: 844, height: 390, deviceScaleFactor: 3, isLandscape: true },
  { width: 360, height: 640, deviceScaleFactor: 3 },
  { width: 768, height: 1024, deviceScaleFactor: 2 },
];

let raw = 0, gzipped = 0;
// The code's files carry their content's hash in their names (velquora.HASH.js).
for (const file of fs.readdirSync(web).filter((name) => /^velquora\.[0-9a-f]+\.(js|wasm)$/.test(name))) {
  const bytes = fs.readFileSync(path.join(web, file));
  raw += bytes.length;
  gzipped += zlib.gzipSync(bytes, { level: 9 }).length;
  console.log(`${file}: ${mib(bytes.length)}`);
}
console.log(`code: ${mib(raw)} raw, ${mib(gzipped)} gzipped (budget 6 MiB, 2 MiB)`);
console.log(`load average (1, 5, 15 min): ${load()} before, on ${os.cpus().length} processors`);

const server = await startServer();
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'velquora-bench-'));
const browser = await launchBrowser(profile);
const quantile = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];

// The GPU process's work a frame: the median of ANGLE's waits for all of a frame's rendering
// (ContextVk::finishImpl, which on SwiftShader is the frame's rendering itself) over a second's
// trace; or why it is not known.
async function gpuWorkPerFrame(page) {
  try {
    await page.tracing.start({ categories: ['gpu.angle'] });
    await sleep(1000);
    const trace = JSON.parse(Buffer.from(await page.tracing.stop()).toString('utf8'));
    const waits = (trace.traceEvents ?? trace)
      .filter((event) => event.ph === 'X' && event.name === 'ContextVk::finishImpl' && event.dur > 0)
      .map((event) => event.dur / 1000)
      .sort((a, b) => a - b);
    return waits.length >= 10 ? `${quantile(waits, 0.5).toFixed(1)} ms a frame (${waits.length} frames traced)`
                              : `work a frame not in the trace (${waits.length} waits)`;
  } catch (error) {
    return `work a frame not traced (${error.message})`;
  }
}
try {
  for (const [index, device] of devices.entries()) {
    const page = await browser.newPage();
    // A returning player's store, so that the menus lead straight to level 2.
    await page.evaluateOnNewDocument(() => {
      for (const [key, value] of Object.entries({ PrivacyPolicy: 1, OnBoardMM: 1, OnBoardCr: 1, Quest: 1, SavedQuest: 1 }))
        localStorage.setItem(`velquora:${key}`, String(value));
    });
    const game = new GamePage(page);
    await game.attach();
    await page.setViewport({ ...device, isMobile: true, hasTouch: true });
    await page.goto(server.url + query, { waitUntil: 'load' });
    const first = await game.waitFor('the first frame', (s) => s.firstFrameMs !== null && s.firstFrameMs >= 0);
    if (index === 0) console.log(`first frame drawn ${first.firstFrameMs.toFixed(0)} ms after navigation (budget 3000 ms)`);

    await game.tap('PlayLevel', { ms: 15000 });
    await sleep(500);
    await game.tap('setLevel1');
    await game.tap('okButton', { ms: 20000 });
    await game.tap('overlay/close-interstitial', { ms: 10000 });  // the level's opening advert
    await game.waitForTarget('pauseButton');
    await sleep(1000);
    const before = await game.state();
    const intervals = await page.evaluate((ms) => new Promise((done) => {
      const times = [];
      const tick = (now) => {
        times.push(now);
        if (now - times[0] < ms) requestAnimationFrame(tick);
        else done(times.slice(1).map((t, i) => t - times[i]));
      };
      requestAnimationFrame(tick);
    }), seconds * 1000);
    const state = await game.state();
    const inPlay = GamePage.target(state, 'pauseButton') ? 'in play' : 'NOT in play at the end (the pause button covered or gone)';
    const gpu = await gpuWorkPerFrame(page);
    intervals.sort((a, b) => a - b);
    const median = quantile(intervals, 0.5), p95 = quantile(intervals, 0.95);
    const size = `${device.width}x${device.height}@${device.deviceScaleFactor}`;
    const scale = before.renderScale === state.renderScale ? state.renderScale.toFixed(2)
                                                           : `${before.renderScale.toFixed(2)}→${state.renderScale.toFixed(2)}`;
    console.log(`level 2 ${inPlay} at ${size.padEnd(12)} SwiftShader: frame interval median ${median.toFixed(1)} ms, ` +
                `p95 ${p95.toFixed(1)} ms (${intervals.length} frames); callback work median ` +
                `${state.frameWorkMs.toFixed(1)} ms; GPU process ${gpu}; 3D view at ${scale} of the screen's side; load ${load()}   [target at 390x844@3 and 844x390@3: p95 ≤ 17.5 ms]`);
    await page.close();
  }
} finally {
  await browser.close();
  await server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
