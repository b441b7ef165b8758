// The whole game in the page: the autoplay bot (?autoplay) plays every level on the browser's
// store, which then holds the finished game's progress; the page plays on afterwards.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { GamePage, launchBrowser, startServer } from './browser.mjs';

test('the autoplay bot wins the ten levels in the page and the browser keeps the progress', async () => {
  const server = await startServer();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'velquora-autoplay-'));
  const browser = await launchBrowser(profile);
  try {
    const page = await browser.newPage();
    const lines = [];
    page.on('console', (message) => lines.push(message.text()));
    const game = new GamePage(page);
    await page.goto(`${server.url}?autoplay`, { waitUntil: 'load' });
    await game.waitFor('the page playing on after the bot', (s) => s.firstFrameMs >= 0 && s.scenes.includes('MainMenu'),
                       { ms: 60000 });
    const log = lines.join('\n');
    assert.doesNotMatch(log, /autoplay stopped/);
    for (let level = 1; level <= 10; ++level) assert.match(log, new RegExp(`level ${level}\\b`), log);
    const stored = await page.evaluate(() => ({ ...localStorage }));
    assert.equal(stored['velquora:SavedQuest'], '9');
    assert.equal(stored['velquora:TotalScore'], '5000');
    assert.equal(stored['velquora:car1'], '1');
    assert.equal(stored['velquora:car2'], '1');
    assert.deepEqual(game.errors, []);
  } finally {
    await browser.close();
    await server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});
