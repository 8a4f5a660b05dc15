// Plays the browser build as a phone would: Chromium's phone emulation (a
// 390 x 844 screen at device scale 3, touch events only, never the mouse), the
// first visit over a slow network (10 Mbit/s, 80 ms). The page fills the screen
// and neither scrolls nor zooms; level 1 is won by touch; with the network off
// the page loads again from the service worker and the win is still there; the
// browser's Back is the game's Back; and a new build of the page replaces the
// one kept for offline play. Prints the bytes the first visit moved and when
// the first frame of the map came.
//
//   node --test tests/browser/        (after scripts/web-build.sh)
//
// CANDYTRAIL_WEB_DIR, CHROMIUM and CANDYTRAIL_WEB_SHOTS as in play.test.mjs (game-page.mjs reads them).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';
import {
  buttonWithImage, chromiumArgs, findChromium, gamePage, nodes, reportPageErrors, repo, screen, shotDir, solveBoard,
  webDir,
} from './game-page.mjs';
import { serveFolder } from './serve.mjs';

const step = { timeout: 90_000 };
// One wait inside a step: short enough that a step which hangs says where.
const wait = { timeout: 30_000 };

// What a phone's first visit may move. Its time is a goal, printed beside the
// figure, not checked: it depends on the machine the test runs on.
const maxTransferredBytes = 3_000_000;
const firstFrameGoalMs = 3_000;
const slowNetwork = { offline: false, latency: 80, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8 };
const phone = { width: 390, height: 844 };

let server;
let context;
let page;
let cdp;
let userDataDir;
// What the game said when a sound would not load (the page's sounds are Ogg Vorbis).
const soundFaults = [];

before(async () => {
  fs.mkdirSync(shotDir, { recursive: true });
  server = await serveFolder(webDir);
  userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'candytrail-phone-'));
  context = await chromium.launchPersistentContext(userDataDir, {
    executablePath: findChromium(), args: chromiumArgs(),
    viewport: phone, screen: phone, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36',
  });
  page = context.pages()[0] ?? (await context.newPage());
  reportPageErrors(page, (text) => {
    if (text.startsWith('audio:')) soundFaults.push(text);
  });
  cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
});

after(async () => {
  await context?.close();
  server?.close();
  if (userDataDir) fs.rmSync(userDataDir, { recursive: true, force: true });
});

// --- What the page tells ------------------------------------------------------

const { dump, waitForScreens, settledLevelButtons, pagePoint, shot } = gamePage(() => page, wait);

// --- Fingers on the canvas -------------------------------------------------------

async function tap(x, y) {
  const at = await pagePoint(x, y);
  await page.touchscreen.tap(at.x, at.y);
}

// One finger down on the first point, through the others, and up.
async function swipe(points) {
  const at = [];
  for (const point of points) at.push(await pagePoint(point.x, point.y));
  const touch = (type, point) =>
    cdp.send('Input.dispatchTouchEvent', { type, touchPoints: point ? [{ x: point.x, y: point.y, id: 1 }] : [] });
  await touch('touchStart', at[0]);
  for (let i = 1; i < at.length; ++i) {
    for (let s = 1; s <= 4; ++s) {
      const t = s / 4;
      await touch('touchMove', {
        x: at[i - 1].x + (at[i].x - at[i - 1].x) * t, y: at[i - 1].y + (at[i].y - at[i - 1].y) * t,
      });
    }
  }
  await touch('touchEnd', null);
}

// Opens level 1 from the map, by touch: its button, then Play on its popup.
async function openLevelOneByTouch() {
  const level1 = nodes(screen(await dump(), 'select')).find((node) => node.type === 'ButtonWithStar');
  await tap(level1.x, level1.y);
  await waitForScreens('select prepare');
  const play = buttonWithImage(screen(await dump(), 'prepare'), 'images/play_blue.png');
  await tap(play.x, play.y);
  await waitForScreens('gaming');
}

// Opens level 1 from the map and wins it, every step a touch.
async function winLevelOneByTouch() {
  await openLevelOneByTouch();
  await page.waitForTimeout(800); // the page turn takes half a second; touches wait for it
  let board = screen(await dump(), 'gaming');
  // The first lesson, when it runs, wants seven taps before the path.
  if (nodes(board).some((node) => node.name === 'guideText')) {
    for (let i = 0; i < 7; ++i) {
      await tap(220, 600);
      await page.waitForTimeout(150);
    }
    board = screen(await dump(), 'gaming');
  }
  await swipe(solveBoard(board));
  await waitForScreens('gaming result');
  await page.waitForTimeout(1500); // the stars come in
  const home = buttonWithImage(screen(await dump(), 'result'), 'images/home_green.png');
  await tap(home.x, home.y);
  await waitForScreens('select');
}

async function savesStored() {
  await page.waitForFunction(() => {
    const game = Module.candytrail;
    return game.savesWritten > 0 && game.savesStored === game.savesWritten && !game.syncing;
  }, null, wait);
}

// --- The run ----------------------------------------------------------------------

let freshMap;
let mapAfterWin;

test('a first visit over a slow phone network moves little and shows the map', step, async () => {
  let transferred = 0;
  cdp.on('Network.loadingFinished', (event) => { transferred += event.encodedDataLength; });
  await cdp.send('Network.emulateNetworkConditions', slowNetwork);
  await page.goto(server.url);
  await waitForScreens('select');
  const firstFrameMs = await page.evaluate(() => Module.candytrail.firstMapFrameMs);
  const loadedMs = await page.evaluate(() => performance.getEntriesByName('candytrail-loaded')[0]?.startTime);
  // Back to full speed, and the network left to the browser's own switch.
  await cdp.send('Network.emulateNetworkConditions', { ...slowNetwork, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await cdp.send('Network.disable');
  console.log(`phone, 10 Mbit/s and 80 ms: ${(transferred / 1e6).toFixed(2)} MB transferred ` +
              `(at most ${maxTransferredBytes / 1e6}), everything loaded ${Math.round(loadedMs)} ms and the ` +
              `first frame of the map ${Math.round(firstFrameMs)} ms after opening the page ` +
              `(goal ${firstFrameGoalMs})`);
  assert.ok(transferred <= maxTransferredBytes, `the first visit moved ${transferred} bytes`);
});

test('the page fills the phone\'s screen in portrait and neither scrolls nor zooms', step, async () => {
  const box = await page.locator('canvas').boundingBox();
  assert.ok(Math.abs(box.width / box.height - 440 / 660) < 0.01, `canvas is ${box.width} x ${box.height}`);
  assert.ok(box.width >= phone.width - 1, `the canvas is ${box.width} wide on a ${phone.width} screen`);
  assert.ok(box.y >= 0 && box.y + box.height <= phone.height + 1, 'the canvas leaves the screen');
  // A pinch and a swipe over the page: the page stays as it is.
  await cdp.send('Input.synthesizePinchGesture', { x: 195, y: 400, scaleFactor: 2, gestureSourceType: 'touch' });
  await cdp.send('Input.synthesizeScrollGesture', { x: 195, y: 700, yDistance: -300, gestureSourceType: 'touch' });
  const view = await page.evaluate(() => ({
    scale: visualViewport.scale, scrollY: window.scrollY,
    scrollable: document.scrollingElement.scrollHeight > innerHeight || document.scrollingElement.scrollWidth > innerWidth,
  }));
  assert.deepEqual(view, { scale: 1, scrollY: 0, scrollable: false });
  freshMap = await settledLevelButtons();
  await shot('phone-1-map.png');
});

test('the service worker keeps the page for offline play', step, async () => {
  const kept = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const names = await caches.keys();
    const files = (await (await caches.open(names[0])).keys()).map((request) => new URL(request.url).pathname);
    return { names, files, controlled: navigator.serviceWorker.controller !== null };
  });
  assert.equal(kept.names.length, 1);
  assert.match(kept.names[0], /^candytrail-[0-9a-f]{16}$/);
  for (const file of ['/', '/index.html', '/index.js', '/index.wasm', '/index.data', '/manifest.webmanifest']) {
    assert.ok(kept.files.includes(file), `${file} is not kept`);
  }
  assert.ok(kept.controlled, 'the service worker does not serve the page');
  const manifest = await (await fetch(`${server.url}manifest.webmanifest`)).json();
  assert.equal(manifest.display, 'fullscreen');
  assert.equal(manifest.orientation, 'portrait');
  assert.deepEqual(manifest.icons.map((icon) => icon.sizes), ['192x192', '512x512']);
});

test('level 1 is won by touch alone, and the map shows the win', step, async () => {
  await winLevelOneByTouch();
  mapAfterWin = await settledLevelButtons();
  assert.notDeepEqual(mapAfterWin.slice(0, 2), freshMap.slice(0, 2), 'the map looks as before the win');
  assert.deepEqual(soundFaults, []);
  assert.equal(await page.evaluate(() => Module.SDL2?.audioContext?.state), 'running');
  await savesStored();
});

test('with the network off the page loads again, the win still there, and plays', step, async () => {
  await context.setOffline(true);
  try {
    await page.reload();
    await waitForScreens('select');
    assert.deepEqual(await settledLevelButtons(), mapAfterWin);
    await shot('phone-2-offline.png');
    // It plays: a level opens, and the browser's Back is the game's Back
    // there, which gives the level up.
    await openLevelOneByTouch();
    await page.waitForTimeout(800);
    await shot('phone-3-level.png');
    await page.goBack();
    await waitForScreens('gaming result');
  } finally {
    await context.setOffline(false);
  }
});

test('a new build of the page replaces the one kept for offline play', step, async () => {
  // A copy of the page on its own address (its own service worker), built again with a change.
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'candytrail-page-'));
  fs.cpSync(webDir, copy, { recursive: true });
  const copyServer = await serveFolder(copy);
  try {
    const version = () => page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      return { caches: await caches.keys(), marked: document.documentElement.innerHTML.includes('next build') };
    });
    // The first visit over the slow network again, to see the loading bar.
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', slowNetwork);
    await page.goto(copyServer.url);
    await page.waitForFunction(() => parseFloat(document.getElementById('fill').style.width) >= 20, null, wait);
    await shot('phone-0-loading.png');
    await cdp.send('Network.emulateNetworkConditions', { ...slowNetwork, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await cdp.send('Network.disable');
    await waitForScreens('select');
    const first = await version();
    assert.equal(first.caches.length, 1);
    assert.equal(first.marked, false);

    const index = path.join(copy, 'index.html');
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('</body>', '<!-- next build --></body>'));
    execFileSync(path.join(repo, 'engine/web/finish-page.sh'), [copy, copy], { stdio: 'ignore' });
    // The visit after the build finds the new worker; the one after runs the new page.
    await page.reload();
    await waitForScreens('select');
    const cacheNames = () => page.evaluate(() => caches.keys());
    for (let tries = 0; ; ++tries) {
      const names = await cacheNames();
      if (names.length === 1 && names[0] !== first.caches[0]) break;
      assert.ok(tries < 60, `the kept versions are still ${names}`);
      await page.waitForTimeout(500);
    }
    await page.reload();
    await waitForScreens('select');
    const second = await version();
    assert.equal(second.marked, true, 'the new build did not replace the kept one');
    assert.equal(second.caches.length, 1);
    assert.notEqual(second.caches[0], first.caches[0]);
  } finally {
    copyServer.close();
    fs.rmSync(copy, { recursive: true, force: true });
  }
});
