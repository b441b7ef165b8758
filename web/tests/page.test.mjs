// The page when the browser withholds what the game needs (WebGL 2, its storage), or its store
// holds a value out of range.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { GamePage, Portrait, launchBrowser, startServer } from './browser.mjs';

let server, profileDir, browser;

before(async () => {
  server = await startServer();
  profileDir = fs.mkdtempSync(path.join(os.tmpdir(), 'velquora-page-'));
  browser = await launchBrowser(profileDir);
});

after(async () => {
  await browser?.close();
  await server?.close();
  fs.rmSync(profileDir, { recursive: true, force: true });
});

test('a browser without WebGL 2 gets a message on the page instead of a blank canvas', async () => {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function(kind, ...rest) {
      return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
    };
  });
  await page.setViewport(Portrait);
  await page.goto(server.url, { waitUntil: 'load' });
  // The page looks for WebGL 2 once its title is painted, and the shell when it makes its context:
  // both may come after the load event.
  await page.waitForFunction(() => document.getElementById('message').textContent !== 'Loading…', { timeout: 20000 });
  const message = await page.$eval('#message', (element) => element.textContent);
  assert.match(message, /This game needs WebGL 2, which this browser does not offer/);
  await page.close();
});

test('storage the browser refuses is said on screen, and the game plays on without saving', async () => {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'localStorage', {
      get() { throw new DOMException('The operation is insecure.', 'SecurityError'); },
    });
  });
  const game = new GamePage(page);
  await game.attach();
  await page.setViewport(Portrait);
  await page.goto(server.url, { waitUntil: 'load' });
  await game.tap('AcceptPolicy');
  await game.waitForTarget('onBoard/OnBoardOff', { ms: 10000 });
  // One line a player understands, above the game rather than over any of its buttons; what the
  // browser said goes to the console.
  const notice = await page.$eval('#notice', (element) => ({ text: element.textContent, lines: Math.round(
    element.getBoundingClientRect().height / parseFloat(getComputedStyle(element).lineHeight)) }));
  assert.equal(notice.text, "Progress can't be saved in this browser; you can still play");
  assert.equal(notice.lines, 1);
  const [noticeBottom, stageTop] = await page.evaluate(() =>
    [document.getElementById('notice').getBoundingClientRect().bottom, document.getElementById('canvas').getBoundingClientRect().top]);
  assert.ok(noticeBottom <= stageTop + 0.5, `the notice (bottom ${noticeBottom}) lies above the game (top ${stageTop})`);
  const state = await game.state();
  assert.ok(state.targets.length > 0);
  for (const { path: name, box } of state.targets) assert.ok(box[1] >= 0, `${name} lies on the game's canvas`);
  assert.ok(game.console.some((line) => /progress is not saved: .*SecurityError/.test(line)), game.console.join('\n'));
  assert.deepEqual(game.errors, []);
  await page.close();
});

test('a negative "SavedQuest" in the browser\'s store leaves level 1 open and playable', async () => {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    if (location.protocol !== 'http:' || sessionStorage.getItem('seeded')) return;
    sessionStorage.setItem('seeded', '1');
    for (const [key, value] of Object.entries({ PrivacyPolicy: 1, OnBoardMM: 1, OnBoardCr: 1, SavedQuest: -5 }))
      localStorage.setItem(`velquora:${key}`, String(value));
  });
  const game = new GamePage(page);
  await game.attach();
  await page.setViewport(Portrait);
  await page.goto(server.url, { waitUntil: 'load' });
  await game.tap('PlayLevel');
  const select = await game.waitFor('the level select', (s) => s.scenes.includes('CrazylevelScene') &&
                                    s.targets.some((t) => t.path.endsWith('setLevel0')));
  assert.ok(select.trace.some((line) => line.includes('Stored \\"SavedQuest\\" -5 is out of range; read as 0')),
            select.trace.join('\n'));
  const tile = GamePage.target(select, 'setLevel0');
  assert.notEqual(tile.sprite, 'lock');
  await game.tap('setLevel0');
  const level = await game.waitFor('level 1', (s) => s.scenes.includes('LevelScene'), { ms: 20000 });
  await game.waitFor('level 1 running', (s) => s.frame > level.frame + 60);
  assert.deepEqual(game.errors, []);
  await page.close();
});
