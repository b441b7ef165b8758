// Lighthouse's mobile audit of the browser build, and the first frame on a slow phone: prints the
// four category scores with the load metrics, the bytes of a first and of a repeat visit, and
// the time from navigation to the game's first frame drawn under Lighthouse's slow-phone profile
// (4x slower processor, 1.6 Mbit/s down, 750 kbit/s up, 150 ms round trips), cold.
//   bench/lighthouse-web [--url URL] [--runs N]   (serves build/web/ itself without --url)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import lighthouse from 'lighthouse';
import puppeteer from 'puppeteer-core';
import { serve } from '../../web/serve.mjs';

const root = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const chromium = process.env.CHROMIUM ?? '/usr/bin/chromium';
// Lighthouse's mobile profile, applied for real rather than simulated, for the first-frame timing.
const SlowPhone = { latency: 150, downloadThroughput: (1.6 * 1024 * 1024) / 8, uploadThroughput: (750 * 1024) / 8,
                    cpuSlowdown: 4 };

function parse(args) {
  const options = { runs: 3 };
  for (let i = 0; i < args.length; i += 2) {
    if (args[i] === '--url' && i + 1 < args.length) options.url = args[i + 1];
    else if (args[i] === '--runs' && /^[1-9][0-9]?$/.test(args[i + 1] ?? '')) options.runs = Number(args[i + 1]);
    else throw new Error(`Usage: bench/lighthouse-web [--url URL] [--runs N] (not "${args[i]}")`);
  }
  return options;
}

function launch(profile) {
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--remote-debugging-port=0'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: chromium, headless: true, userDataDir: profile, args });
}

// A page on a phone's screen that counts the bytes it receives.
async function phonePage(browser) {
  const page = await browser.newPage();
  await page.setViewport({ width: 412, height: 823, deviceScaleFactor: 1.75, isMobile: true, hasTouch: true });
  const client = await page.createCDPSession();
  await client.send('Network.enable');
  const counter = { bytes: 0 };
  client.on('Network.loadingFinished', (event) => { counter.bytes += event.encodedDataLength; });
  return { page, client, counter };
}

async function firstFrame(page) {
  return page.waitForFunction(() => {
    if (typeof Module === 'undefined' || !Module.calledRun) return null;
    const state = JSON.parse(Module.ccall('velquora_web_inspect', 'string', ['string'], ['']));
    return state && state.firstFrameMs >= 0 ? state.firstFrameMs : null;  // null while starting up
  }, { timeout: 120000, polling: 50 }).then((handle) => handle.jsonValue());
}

// The first frame of a cold visit on the slow phone, then the bytes of a repeat visit.
async function slowPhoneVisit(url) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'velquora-lighthouse-'));
  const browser = await launch(profile);
  try {
    const { page, client, counter } = await phonePage(browser);
    await client.send('Network.emulateNetworkConditions', { offline: false, ...SlowPhone });
    await client.send('Emulation.setCPUThrottlingRate', { rate: SlowPhone.cpuSlowdown });
    await page.goto(url, { waitUntil: 'load', timeout: 120000 });
    const firstFrameMs = await firstFrame(page);
    await new Promise((done) => setTimeout(done, 3000));  // the service worker keeps its copy meanwhile
    const firstVisitBytes = counter.bytes;
    counter.bytes = 0;
    await page.goto(url, { waitUntil: 'load', timeout: 120000 });
    await firstFrame(page);
    return { firstFrameMs, firstVisitBytes, repeatVisitBytes: counter.bytes };
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

async function audit(url) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'velquora-lighthouse-'));
  const browser = await launch(profile);
  try {
    const port = Number(new URL(browser.wsEndpoint()).port);
    const result = await lighthouse(url, { port, output: 'json', logLevel: 'error', formFactor: 'mobile' });
    const { categories, audits, runtimeError, runWarnings } = result.lhr;
    if (runtimeError) throw new Error(`Lighthouse: ${runtimeError.code}: ${runtimeError.message}`);
    for (const warning of runWarnings) console.error(`Lighthouse: ${warning}`);
    return {
      performance: categories.performance.score, accessibility: categories.accessibility.score,
      bestPractices: categories['best-practices'].score, seo: categories.seo.score,
      fcp: audits['first-contentful-paint'].numericValue, lcp: audits['largest-contentful-paint'].numericValue,
      tbt: audits['total-blocking-time'].numericValue, bytes: audits['total-byte-weight'].numericValue,
      failed: Object.values(audits).filter((a) => a.score !== null && a.score < 0.9 && a.scoreDisplayMode !== 'informative'
                                              && a.scoreDisplayMode !== 'manual').map((a) => a.id),
    };
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kb = (bytes) => `${(bytes / 1024).toFixed(0)} KiB`;

const options = parse(process.argv.slice(2));
let server = null, url = options.url;
if (!url) {
  server = await serve({ port: 0, host: '127.0.0.1', dir: path.join(root, 'build', 'web') });
  url = `http://127.0.0.1:${server.address().port}/`;
}
try {
  const audits = [], visits = [];
  for (let run = 0; run < options.runs; ++run) {
    audits.push(await audit(url));
    visits.push(await slowPhoneVisit(url));
  }
  const score = (key) => Math.round(median(audits.map((a) => a[key])) * 100);
  console.log(`Lighthouse ${lighthouse.version ?? '12.2.3'} mobile, median of ${options.runs} on ${url}`);
  console.log(`  performance ${score('performance')}, accessibility ${score('accessibility')}, ` +
              `best practices ${score('bestPractices')}, SEO ${score('seo')}`);
  console.log(`  FCP ${(median(audits.map((a) => a.fcp)) / 1000).toFixed(1)} s, LCP ${(median(audits.map((a) => a.lcp)) / 1000).toFixed(1)} s, ` +
              `TBT ${median(audits.map((a) => a.tbt)).toFixed(0)} ms, total bytes ${kb(median(audits.map((a) => a.bytes)))}`);
  const failed = [...new Set(audits.flatMap((a) => a.failed))];
  if (failed.length) console.log(`  audits below 0.9: ${failed.join(', ')}`);
  console.log(`slow phone (4x processor, 1.6 Mbit/s, 150 ms): first frame ${(median(visits.map((v) => v.firstFrameMs)) / 1000).toFixed(2)} s ` +
              `after navigation; first visit ${kb(median(visits.map((v) => v.firstVisitBytes)))}, ` +
              `repeat visit ${kb(median(visits.map((v) => v.repeatVisitBytes)))}`);
} finally {
  if (server) await new Promise((done) => server.close(done));
}
