// The game on a phone's screen in headless Chromium, played by touch alone: the privacy notice,
// the menus, level 1 steered with a finger in the joystick's zone and won, the screen turned
// mid-level, and the progress kept across a reload and a browser restart.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { GamePage, Landscape, Portrait, assertNotBlank, launchBrowser, sleep, startServer } from './browser.mjs';

const MoveStick = 'Move_Turn_Joystick';
// The cards and prompts a player of level 1 closes as they come.
const Acknowledged = ['overlay/close-interstitial', 'okButton', 'CloseTutorial', 'LetsStart', 'rateUsPopup/noRate', 'InfoOk'];
// Level 1's road: its task points in order, the vestibule behind the side door, the finish line.
const Road = ['levels0/TaskQueue/CheckPoint0', 'levels0/TaskQueue/CheckPoint1', 'levels0/TaskQueue/CheckPoint2',
              'beforefinsih', 'levels0/TaskQueue/finishLine'];

let server, profileDir, browser, game;

before(async () => {
  server = await startServer();
  profileDir = fs.mkdtempSync(path.join(os.tmpdir(), 'velquora-phone-'));
  browser = await launchBrowser(profileDir);
});

after(async () => {
  await browser?.close();
  await server?.close();
  fs.rmSync(profileDir, { recursive: true, force: true });
});

const scene = (state, name) => state.scenes.includes(name);

// The stick's axes that turn the avatar toward `goal` and walk on once it faces it.
function steer(avatar, goal) {
  const dx = goal[0] - avatar.position[0], dz = goal[2] - avatar.position[2];
  const wanted = (Math.atan2(dx, dz) * 180) / Math.PI;
  const error = ((wanted - avatar.heading + 540) % 360) - 180;
  const turn = Math.max(-1, Math.min(1, error / 45));
  const forward = Math.abs(error) < 25 ? 1 : Math.abs(error) < 60 ? 0.4 : 0;
  return [turn, forward];
}

// Walks the avatar along the road with one finger held in the stick's zone, closing the cards
// that come with another tap; `onTheWay(reached)` runs after each point is reached.
async function walkRoad(onTheWay) {
  let finger = null, stick = null;
  const letGo = async () => {
    if (finger) await game.fingers.lift(finger);
    finger = null;
  };
  const deadline = Date.now() + 240000;
  for (let point = 0; point < Road.length;) {
    const state = await game.state(['Character0', ...Road]);
    if (Date.now() > deadline)
      throw new Error(`level 1 not won in 4 minutes; heading for ${Road[point]}; last state: ${JSON.stringify(state)}`);
    if (GamePage.target(state, 'winGameImage/nextLevel')) break;
    const card = Acknowledged.find((name) => GamePage.target(state, name));
    stick = state.joysticks.find((s) => s.name === MoveStick);
    if (card || !stick) {
      await letGo();
      if (card) await game.tap(card);
      await sleep(100);
      continue;
    }
    const avatar = state.objects.Character0;
    const goal = state.objects[Road[point]];
    // A checkpoint is gone once reached; the marker and the finish line are walked onto.
    if (!goal || Math.hypot(goal.position[0] - avatar.position[0], goal.position[2] - avatar.position[2]) < 0.3) {
      if (!goal || point >= 3) {
        ++point;
        await letGo();
        await onTheWay(point);
        continue;
      }
    }
    const [turn, forward] = steer(avatar, goal.position);
    const reach = stick.radius * 0.9;
    const at = [stick.center[0] + turn * reach, stick.center[1] - forward * reach];
    if (!finger) finger = await game.fingers.press(stick.center[0], stick.center[1]);
    await game.fingers.move(finger, at[0], at[1]);
    await sleep(40);
  }
  await letGo();
}

test('the privacy notice is drawn, and a tap on Accept shows the main menu', async () => {
  game = await GamePage.open(browser, server.url);
  await game.waitForTarget('AcceptPolicy');
  assertNotBlank(assert, await game.screenshot('1-privacy-notice'));
  assert.equal((await game.page.evaluate(() => Module.velquoraSound())).state, 'locked');
  await game.tap('AcceptPolicy');
  // The main menu, with its first-run card over it.
  await game.waitForTarget('onBoard/OnBoardOff', { ms: 10000 });
  assertNotBlank(assert, await game.screenshot('2-main-menu'));
  // The first touch let the page make sound.
  assert.equal((await game.page.evaluate(() => Module.velquoraSound())).state, 'running');
  assert.deepEqual(game.errors, []);
});

test('level 1 is won by touch alone, the screen turned to landscape and back on the way', async () => {
  await game.tap('onBoard/OnBoardOff');
  await game.tap('PlayLevel');
  await game.waitFor('the level select', (s) => scene(s, 'CrazylevelScene'));
  await game.tap('onBoard/OnBoardOff');
  await game.tap('setLevel0');
  await game.waitFor('the level scene', (s) => scene(s, 'LevelScene'), { ms: 15000 });

  let portraitStick = null;
  await walkRoad(async (reached) => {
    if (reached === 1) {
      // Two fingers at once: the stick held while the other presses pause, then resume.
      const state = await game.state();
      const stick = state.joysticks.find((s) => s.name === MoveStick);
      portraitStick = stick.center;
      const finger = await game.fingers.press(stick.center[0], stick.center[1] - stick.radius * 0.5);
      await game.waitFor('the stick held', (s) => s.joysticks.some((j) => j.name === MoveStick && j.held));
      await game.tap('pauseButton');
      await game.tap('pauseImage/resumeGame');
      await game.fingers.lift(finger);
      assertNotBlank(assert, await game.screenshot('3-level1-portrait'));
    }
    if (reached === 2) {
      const before = await game.state();
      await game.page.setViewport(Landscape);
      const turned = await game.waitFor('the landscape canvas', (s) =>
        s.canvas[0] === 844 && s.canvas[1] === 390 && s.pixels[0] === 844 * 3 &&
        s.joysticks.some((j) => j.name === MoveStick), { ms: 5000 });
      const stick = turned.joysticks.find((s) => s.name === MoveStick);
      assert.notDeepEqual(stick.center, portraitStick, 'the HUD re-flows for landscape');
      for (const target of turned.targets) {
        const [x, y, width, height] = target.box;
        assert.ok(x >= 0 && y >= 0 && x + width <= 844.5 && y + height <= 390.5, `${target.path} lies on the screen`);
      }
      await game.waitFor('frames in landscape', (s) => s.frame > turned.frame + 30);
      assert.ok(scene(await game.state(), 'LevelScene'), 'the level runs on');
      assertNotBlank(assert, await game.screenshot('4-level1-landscape'));
      await game.page.setViewport(Portrait);
      const back = await game.waitFor('the portrait canvas', (s) => s.canvas[0] === 390 && s.pixels[1] === 844 * 3 &&
        s.joysticks.some((j) => j.name === MoveStick), { ms: 5000 });
      assert.ok(back.frame > before.frame);
    }
  });
  await game.waitForTarget('winGameImage/nextLevel', { ms: 15000 });
  assertNotBlank(assert, await game.screenshot('5-level1-won'));
  await sleep(1000);
  await game.tap('winGameImage/nextLevel');
  // Next records the level in the browser's storage.
  await game.page.waitForFunction(() => Number(localStorage.getItem('velquora:SavedQuest')) >= 1, { timeout: 10000 });
  assert.equal(await game.page.evaluate(() => localStorage.getItem('velquora:PrivacyPolicy')), '1');
  assert.deepEqual(game.errors, []);
});

// The main menu without the privacy notice, then the level select with level 2 open.
async function expectProgressKept(page, shotName) {
  const menu = await page.waitFor('the main menu', (s) => s.targets.some((t) => t.path.endsWith('/PlayLevel')),
                                  { ms: 10000 });
  assert.ok(!menu.targets.some((t) => t.path.endsWith('/AcceptPolicy')), 'no privacy notice');
  // A returning player's card, which leads to the level select.
  await page.tap('start/startGame');
  const select = await page.waitFor('the level select', (s) => GamePage.target(s, 'setLevel1'));
  assert.notEqual(GamePage.target(select, 'setLevel1').sprite, 'lock', 'level 2 is open');
  assertNotBlank(assert, await page.screenshot(shotName));
  assert.deepEqual(page.errors, []);
}

test('a reload keeps the progress', async () => {
  await game.page.reload({ waitUntil: 'load' });
  await expectProgressKept(game, '6-after-reload');
});

test('a browser restart on the same profile keeps the progress', async () => {
  await browser.close();
  browser = await launchBrowser(profileDir);
  game = await GamePage.open(browser, server.url);
  await expectProgressKept(game, '7-after-restart');
});

test('the browser back button leads back to the main menu and opens its exit screen; after the quit a tap on the closing screen starts a new run', async () => {
  assert.ok(scene(await game.state(), 'CrazylevelScene'));
  await game.page.goBack();
  await game.waitFor('the main menu', (s) => scene(s, 'MainMenu'));
  await game.waitForTarget('start/startGame', { ms: 10000 });
  // The exit screen comes with an advert's card.
  await game.page.goBack();
  await game.tap('overlay/close-interstitial');
  await game.tap('exitScreen/Exit');
  await game.waitFor('the closing screen', (s) => s.ended);
  const closing = await game.page.evaluate(() => {
    const element = document.getElementById('closing');
    return { shown: !element.hidden && element.getBoundingClientRect().height > 0, text: element.innerText };
  });
  assert.ok(closing.shown);
  assert.match(closing.text, /Tap to play again/);
  await game.screenshot('8-closing-screen');
  await game.fingers.tap(195, 422);
  await game.waitFor('a new run', (s) => !s.ended && scene(s, 'MainMenu'));
  await game.waitForTarget('PlayLevel', { ms: 10000 });
  assert.deepEqual(game.errors, []);
});
