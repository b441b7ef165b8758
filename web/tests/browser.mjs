// What the browser tests share: the page served on 127.0.0.1, Debian's Chromium headless on its
// software renderer, a phone's screen, the game's state read from the page, touches, and
// screenshots checked for content.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { serve } from '../serve.mjs';

const root = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
export const shotsDir = path.join(root, 'build', 'web-test');

export const Portrait = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
export const Landscape = { ...Portrait, width: 844, height: 390, isLandscape: true };

// Serves build/web/ on a free port of 127.0.0.1.
export async function startServer() {
  const server = await serve({ port: 0, host: '127.0.0.1', dir: path.join(root, 'build', 'web') });
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((done) => server.close(done)) };
}

// Chromium with its own profile in `profileDir`, so that a second launch on it is a browser restart.
export function launchBrowser(profileDir) {
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--autoplay-policy=user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium's sandbox refuses root
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    userDataDir: profileDir,
    args,
  });
}

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Fingers on the page's touch screen, sent through the DevTools protocol: a press or a move lists
// every finger down, a lift the finger lifted.
export class Fingers {
  constructor(client) {
    this.client = client;
    this.down = new Map();
    this.nextId = 1;
  }
  async #send(type) {
    await this.client.send('Input.dispatchTouchEvent', { type, touchPoints: [...this.down.values()] });
  }
  // Puts a finger down at (x, y) CSS pixels; returns it.
  async press(x, y) {
    const id = this.nextId++;
    this.down.set(id, { x, y, id });
    await this.#send('touchStart');
    return id;
  }
  async move(id, x, y) {
    this.down.set(id, { x, y, id });
    await this.#send('touchMove');
  }
  async lift(id) {
    const point = this.down.get(id);
    if (!point) return;
    this.down.delete(id);
    await this.client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [point] });
  }
  async tap(x, y) {
    await this.lift(await this.press(x, y));
  }
}

// One page of the game: its console errors, its state, and fingers on its screen.
export class GamePage {
  static async open(browser, url, viewport = Portrait) {
    const page = await browser.newPage();
    const game = new GamePage(page);
    await game.attach();
    await page.setViewport(viewport);
    await page.goto(url, { waitUntil: 'load' });
    await game.waitFor('the first frame', (state) => state.firstFrameMs !== null && state.firstFrameMs >= 0);
    return game;
  }

  // The fingers need the page's DevTools session; call once before touching.
  async attach() {
    this.fingers = new Fingers(await this.page.createCDPSession());
  }

  constructor(page) {
    this.page = page;
    this.errors = [];
    this.console = [];
    page.on('console', (message) => {
      this.console.push(message.text());
      if (message.type() === 'error') this.errors.push(message.text());
    });
    page.on('pageerror', (error) => this.errors.push(error.message));
  }

  // The shell's state (WebShell::inspect), with the poses of the objects `names` match.
  async state(names = []) {
    const json = await this.page.evaluate((list) => {
      if (typeof Module === 'undefined' || !Module.calledRun) return null;
      return Module.ccall('velquora_web_inspect', 'string', ['string'], [list]);
    }, names.join(','));
    return json ? JSON.parse(json) : null;
  }

  // Polls the state until `test` holds; fails with `what` and the last state after `ms`.
  async waitFor(what, test, { ms = 20000, names = [] } = {}) {
    const end = Date.now() + ms;
    let state = null;
    for (;;) {
      state = await this.state(names);
      if (state && test(state)) return state;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(state)}`);
      await sleep(50);
    }
  }

  // The click target whose object path ends with `name` on a name boundary, when nothing drawn
  // later lies over its middle (a card over a menu takes the menu's presses).
  static target(state, name) {
    const found = state.targets.findLast((target) => target.path === name || target.path.endsWith('/' + name));
    if (!found) return undefined;
    const [x, y, width, height] = found.box;
    const middle = [x + width / 2, y + height / 2];
    const top = state.targets.findLast(({ box }) =>
      middle[0] >= box[0] && middle[1] >= box[1] && middle[0] < box[0] + box[2] && middle[1] < box[1] + box[3]);
    return top === found ? found : undefined;
  }

  // The button `name` once it is drawn, closing the interstitial advert's card as a player
  // would when it comes up meanwhile.
  async waitForTarget(name, { ms = 20000 } = {}) {
    const end = Date.now() + ms;
    for (;;) {
      const state = await this.state();
      const found = state && GamePage.target(state, name);
      if (found) return found;
      const advert = state && GamePage.target(state, 'overlay/close-interstitial');
      if (advert) await this.tapBox(advert.box);
      if (Date.now() > end) throw new Error(`timed out waiting for the button ${name}; last state: ${JSON.stringify(state)}`);
      await sleep(50);
    }
  }

  // Where the canvas, whose CSS pixels the targets are given in, lies on the page.
  async canvasOrigin() {
    return this.page.$eval('#canvas', (canvas) => {
      const box = canvas.getBoundingClientRect();
      return [box.left, box.top];
    });
  }

  // Taps the middle of the button `name` once it is drawn.
  async tap(name, options) {
    const target = await this.waitForTarget(name, options);
    await this.tapBox(target.box);
    return target;
  }

  // Taps the middle of `box`, then lets two frames be drawn, so that the next state read shows
  // what the tap did (a click is carried out after the frame it lands in).
  async tapBox([x, y, width, height]) {
    const [left, top] = await this.canvasOrigin();
    await this.fingers.tap(left + x + width / 2, top + y + height / 2);
    const before = await this.state();
    const end = Date.now() + 1000;
    while (Date.now() < end) {
      const now = await this.state();
      if (!now || !before || now.ended || now.draws >= before.draws + 2 || now.draws < before.draws) break;
      await sleep(10);
    }
  }

  // A screenshot in build/web-test/NAME.png, checked for content: more than a few colours and no
  // single colour over nine tenths of it.
  async screenshot(name) {
    fs.mkdirSync(shotsDir, { recursive: true });
    const file = path.join(shotsDir, `${name}.png`);
    const png = Buffer.from(await this.page.screenshot({ type: 'png' }));
    fs.writeFileSync(file, png);
    return { file, ...pictureStats(png) };
  }
}

// Decodes an 8-bit RGB or RGBA PNG (what Chromium writes) to its size and colour statistics.
export function pictureStats(png) {
  let offset = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (offset < png.length) {
    const length = png.readUInt32BE(offset);
    const type = png.toString('latin1', offset + 4, offset + 8);
    const body = png.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || ![2, 6].includes(body[9]) || body[12] !== 0)
        throw new Error(`unexpected PNG format (depth ${body[8]}, colour type ${body[9]}, interlace ${body[12]})`);
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? pixels[y * stride + i - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + i] : 0;
      const upLeft = y > 0 && i >= channels ? pixels[(y - 1) * stride + i - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft, pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      pixels[y * stride + i] = (line[i] + predicted) & 0xff;
    }
  }
  const counts = new Map();
  for (let i = 0; i < pixels.length; i += channels) {
    const colour = (pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2];
    counts.set(colour, (counts.get(colour) ?? 0) + 1);
  }
  const commonest = Math.max(...counts.values());
  return { width, height, colours: counts.size, commonestShare: commonest / (width * height) };
}

export function assertNotBlank(assert, shot) {
  assert.ok(shot.colours > 16 && shot.commonestShare < 0.9,
            `${shot.file} looks blank: ${shot.colours} colours, the commonest on ${(shot.commonestShare * 100).toFixed(1)}%`);
}
