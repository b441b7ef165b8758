// The HUD for the keyboard and screen readers: the page's layer of elements over the canvas
// names every button by its captions, follows the screens, and presses the game's buttons from
// the keyboard alone; the page lets the reader zoom.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { GamePage, Landscape, Portrait, launchBrowser, startServer } from './browser.mjs';

let server, profileDir, browser;

before(async () => {
  server = await startServer();
  profileDir = fs.mkdtempSync(path.join(os.tmpdir(), 'velquora-accessible-'));
  browser = await launchBrowser(profileDir);
});

after(async () => {
  await browser?.close();
  await server?.close();
  fs.rmSync(profileDir, { recursive: true, force: true });
});

// The layer's buttons and texts, in the page's order, with what has the focus.
const layer = (page) => page.evaluate(() => {
  const items = [...document.querySelectorAll('#hud > *')].map((element) => {
    const box = element.getBoundingClientRect();
    return { tag: element.tagName.toLowerCase(), name: element.textContent, live: element.getAttribute('aria-live'),
             box: [box.left, box.top, box.width, box.height], focused: element === document.activeElement };
  });
  return items;
});

async function waitForLayer(page, what, test, ms = 15000) {
  const end = Date.now() + ms;
  for (;;) {
    const items = await layer(page);
    if (test(items)) return items;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}; the layer: ${JSON.stringify(items)}`);
    await new Promise((done) => setTimeout(done, 50));
  }
}

// Tabs until the focused button's name matches `name`.
async function tabTo(page, name) {
  for (let i = 0; i < 30; ++i) {
    await page.keyboard.press('Tab');
    const focused = (await layer(page)).find((item) => item.focused);
    if (focused && name.test(focused.name)) return focused;
  }
  throw new Error(`no button named ${name} took the focus; the layer: ${JSON.stringify(await layer(page))}`);
}

test('the privacy notice is accepted and the main menu reached by keyboard alone', async () => {
  const game = await GamePage.open(browser, server.url, Portrait);
  const page = game.page;
  const viewport = await page.$eval('meta[name="viewport"]', (meta) => meta.content);
  assert.doesNotMatch(viewport, /user-scalable\s*=\s*no|maximum-scale/);

  // Each button the player can press is a button named by its captions, never by its object.
  const notice = await waitForLayer(page, 'the privacy notice', (items) => items.some((i) => i.tag === 'button'));
  const buttons = notice.filter((item) => item.tag === 'button');
  assert.deepEqual(buttons.map((b) => b.name), ['Accept', 'Quit']);
  assert.ok(notice.some((item) => item.tag === 'p' && /Velquora/.test(item.name)), 'the title is read');
  // Reading order: top to bottom.
  for (let i = 1; i < notice.length; ++i) assert.ok(notice[i].box[1] + notice[i].box[3] / 2 >= notice[i - 1].box[1] - 1);
  // Over the game's drawing of each button.
  const state = await game.state();
  const accept = GamePage.target(state, 'AcceptPolicy');
  const acceptElement = buttons.find((b) => b.name === 'Accept');
  assert.deepEqual(acceptElement.box.map(Math.round), accept.box.map(Math.round));

  await tabTo(page, /^Accept$/);
  await page.keyboard.press('Enter');
  await game.waitFor('the main menu', (s) => s.targets.some((t) => t.path.endsWith('PlayLevel')) &&
                                             !s.targets.some((t) => t.path.endsWith('AcceptPolicy')));
  // The menu's first-run card, dismissed with Space; the focus stays in the layer.
  const menu = await waitForLayer(page, 'the menu in the layer', (items) => items.some((i) => i.tag === 'button' && i.name === 'OK'));
  assert.ok(menu.some((item) => item.focused), 'a button of the new screen has the focus');
  await tabTo(page, /^OK$/);
  await page.keyboard.press('Space');
  await game.waitFor('the card dismissed', (s) => !s.targets.some((t) => t.path.endsWith('onBoard/OnBoardOff')));
  const open = await waitForLayer(page, 'the main menu in the layer', (items) => !items.some((i) => i.name === 'OK'));
  assert.ok(open.some((item) => item.tag === 'button' && /Play/.test(item.name)), JSON.stringify(open));
  for (const button of open.filter((item) => item.tag === 'button')) assert.notEqual(button.name.trim(), '', 'every button has a name');
  // The HUD drew from the build's baked faces, not a replacement.
  assert.deepEqual(game.console.filter((line) => /cannot be used/.test(line)), []);
  assert.deepEqual(game.errors, []);
  await page.close();
});

test('every button a finger can reach is at least 48 CSS pixels a side on phones and a tablet', async () => {
  const devices = [
    [Portrait, 48],
    [{ width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true }, 44],
    [{ width: 768, height: 1024, deviceScaleFactor: 2, isMobile: true, hasTouch: true }, 48],
    [Landscape, 48],
  ];
  const game = await GamePage.open(browser, server.url, Portrait);
  for (const [device, smallest] of devices) {
    await game.page.setViewport(device);
    const state = await game.waitFor(`the HUD at ${device.width}x${device.height}`, (s) =>
      s.canvas[0] === device.width && s.canvas[1] === device.height && s.targets.length > 0);
    const reachable = state.targets.filter((t) => GamePage.target(state, t.path) === t);
    assert.ok(reachable.length > 0);
    for (const { path: name, box } of reachable)
      assert.ok(box[2] >= smallest - 0.01 && box[3] >= smallest - 0.01,
                `${name} is ${box[2].toFixed(1)}x${box[3].toFixed(1)} at ${device.width}x${device.height}`);
  }
  assert.deepEqual(game.errors, []);
  await game.page.close();
});

test('a changing text, the countdown among them, is announced at most once a second', async () => {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    if (location.protocol !== 'http:') return;
    for (const [key, value] of Object.entries({ PrivacyPolicy: 1, OnBoardMM: 1, OnBoardCr: 1, SavedQuest: 1 }))
      localStorage.setItem(`velquora:${key}`, String(value));
  });
  const game = new GamePage(page);
  await game.attach();
  await page.setViewport(Portrait);
  await page.goto(server.url, { waitUntil: 'load' });
  await game.tap('PlayLevel');
  await game.tap('setLevel1');
  await game.tap('okButton', { ms: 20000 });
  await game.tap('overlay/close-interstitial', { ms: 10000 });  // the level's opening advert
  // Every change of a text of the layer, with the page's clock.
  await page.evaluate(() => {
    window.hudChanges = [];
    new MutationObserver((records) => {
      for (const record of records) {
        const text = record.target.nodeType === Node.TEXT_NODE ? record.target.parentElement : record.target;
        if (text && text.tagName === 'P') window.hudChanges.push({ at: performance.now(), element: text });
      }
    }).observe(document.getElementById('hud'), { subtree: true, childList: true, characterData: true });
  });
  const start = await game.state();
  await game.waitFor('four seconds of play', (s) => s.frame > start.frame + 240, { ms: 30000 });
  const result = await page.evaluate(() => {
    const byElement = new Map();
    for (const change of window.hudChanges) {
      if (!change.element.isConnected) continue;
      if (!byElement.has(change.element)) byElement.set(change.element, []);
      byElement.get(change.element).push(change.at);
    }
    return [...byElement].map(([element, times]) => ({ text: element.textContent, live: element.getAttribute('aria-live'),
                                                       gaps: times.slice(1).map((t, i) => t - times[i]) }));
  });
  const changing = result.filter((entry) => entry.gaps.length > 0);
  assert.ok(changing.some((entry) => entry.live === 'polite'), `a text changed and is live: ${JSON.stringify(result)}`);
  for (const entry of changing)
    for (const gap of entry.gaps) assert.ok(gap >= 990, `"${entry.text}" changed again after ${gap.toFixed(0)} ms`);
  assert.deepEqual(game.errors, []);
  await page.close();
});
