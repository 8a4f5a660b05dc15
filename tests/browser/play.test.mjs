// Plays the browser build in headless Chromium, with real pointer events on
// the canvas (touches, mouse clicks and a mouse drag): the page loads and shows the map, level 1 is opened and won,
// Home goes back to the map, and after a reload the win is still there.
// Prints how long the map took to show and the frame rate during play.
//
//   node --test tests/browser/        (after scripts/web-build.sh)
//
// CANDYTRAIL_WEB_DIR: the built page (default build/web); CHROMIUM: the
// browser (default: chromium on PATH); CANDYTRAIL_WEB_SHOTS: where the
// screenshots go (default build/web-test).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';
import {
  buttonWithImage, chromiumArgs, findChromium, gamePage, nodes, reportPageErrors, screen, shotDir, solveBoard, webDir,
} from './game-page.mjs';
import { serveFolder } from './serve.mjs';

const step = { timeout: 60_000 };

let server;
let context;
let page;
let userDataDir;

before(async () => {
  fs.mkdirSync(shotDir, { recursive: true });
  server = await serveFolder(webDir);
  userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'candytrail-chromium-'));
  context = await chromium.launchPersistentContext(userDataDir, {
    executablePath: findChromium(), args: chromiumArgs(), viewport: { width: 600, height: 800 }, hasTouch: true,
  });
  page = context.pages()[0] ?? (await context.newPage());
  reportPageErrors(page);
});

after(async () => {
  await context?.close();
  server?.close();
  if (userDataDir) fs.rmSync(userDataDir, { recursive: true, force: true });
});

// --- What the page tells ------------------------------------------------------

const { dump, screens, waitForScreens, settledLevelButtons, pagePoint, shot } = gamePage(() => page, step);
const frames = () => page.evaluate(() => Module.candytrail.frames);

// --- Pointer events on the canvas ----------------------------------------------

async function click(x, y) {
  const at = await pagePoint(x, y);
  await page.mouse.click(at.x, at.y);
}

async function touch(x, y) {
  const at = await pagePoint(x, y);
  await page.touchscreen.tap(at.x, at.y);
}

async function drag(points) {
  const first = await pagePoint(points[0].x, points[0].y);
  await page.mouse.move(first.x, first.y);
  await page.mouse.down();
  for (const point of points.slice(1)) {
    const at = await pagePoint(point.x, point.y);
    await page.mouse.move(at.x, at.y, { steps: 5 });
  }
  await page.mouse.up();
}

// --- The run --------------------------------------------------------------------

let freshMap;
let mapAfterWin;

test('the page loads and shows the map, scaled to fit in the game\'s shape', step, async () => {
  await page.goto(server.url);
  await waitForScreens('select');
  const firstMapFrame = await page.evaluate(() => Module.candytrail.firstMapFrameMs);
  console.log(`first frame of the map: ${Math.round(firstMapFrame)} ms after opening the page`);
  const box = await page.locator('canvas').boundingBox();
  assert.ok(Math.abs(box.width / box.height - 440 / 660) < 0.01, `canvas is ${box.width} x ${box.height}`);
  assert.ok(box.width >= 599 || box.height >= 799, 'the canvas does not fill the page');
  freshMap = await settledLevelButtons();
  await shot('1-map.png');
});

test('a level is opened and won by pointer events, and the result popup shows', step, async () => {
  const audio = () => page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none');
  const audioBefore = await audio();
  const level1 = nodes(screen(await dump(), 'select')).find((node) => node.type === 'ButtonWithStar');
  await touch(level1.x, level1.y);
  await waitForScreens('select prepare');
  assert.equal(await audio(), 'running', `audio was ${audioBefore} before the first touch`);
  const play = buttonWithImage(screen(await dump(), 'prepare'), 'images/play_blue.png');
  await click(play.x, play.y);
  await waitForScreens('gaming');
  await page.waitForTimeout(800); // the page turn takes half a second; touches wait for it
  const startFrames = await frames();
  const startTime = Date.now();
  let board = screen(await dump(), 'gaming');
  await shot('2-level.png');
  // The first lesson, when it runs, wants seven taps before the path.
  if (nodes(board).some((node) => node.name === 'guideText')) {
    for (let i = 0; i < 7; ++i) {
      await click(220, 600);
      await page.waitForTimeout(150);
    }
    board = screen(await dump(), 'gaming');
  }
  await drag(solveBoard(board));
  await waitForScreens('gaming result');
  const seconds = (Date.now() - startTime) / 1000;
  console.log(`frame rate during play: ${((await frames()) - startFrames) / seconds} frames a second`);
  await page.waitForTimeout(1500); // the stars come in
  await shot('3-won.png');
});

test('a hidden page stops its frames and a shown one goes on', step, async () => {
  const setHidden = (hidden) =>
    page.evaluate((isHidden) => {
      Object.defineProperty(document, 'hidden', { value: isHidden, configurable: true });
      Object.defineProperty(document, 'visibilityState', {
        value: isHidden ? 'hidden' : 'visible', configurable: true,
      });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  await setHidden(true);
  await page.waitForTimeout(200);
  const hiddenFrames = await frames();
  await page.waitForTimeout(500);
  assert.equal(await frames(), hiddenFrames, 'frames went on in the background');
  await setHidden(false);
  await page.waitForFunction((n) => Module.candytrail.frames > n + 10, hiddenFrames, step);
});

test('Home goes back to the map, which shows the win', step, async () => {
  const home = buttonWithImage(screen(await dump(), 'result'), 'images/home_green.png');
  await touch(home.x, home.y);
  await waitForScreens('select');
  mapAfterWin = await settledLevelButtons();
  assert.notDeepEqual(mapAfterWin.slice(0, 2), freshMap.slice(0, 2), 'the map looks as before the win');
  await shot('4-home.png');
});

test('after a reload the win is still there', step, async () => {
  await page.waitForFunction(() => {
    const page = Module.candytrail;
    return page.savesWritten > 0 && page.savesStored === page.savesWritten && !page.syncing;
  }, null, step);
  await page.reload();
  await waitForScreens('select');
  assert.deepEqual(await settledLevelButtons(), mapAfterWin);
  await shot('5-reloaded.png');
});

test('the browser\'s Back is the Back key: on the map it ends the game', step, async () => {
  await page.goBack();
  await page.waitForFunction(() => Module.candytrail.ended !== null, null, step);
  assert.equal(await screens(), '');
  console.log(`screenshots in ${shotDir}`);
});
