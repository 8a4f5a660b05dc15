// What the browser tests share: where the built page and the screenshots
// are, how Chromium is started, and how to read the game's scene dump and
// point at the game's frame on the page.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const webDir = process.env.CANDYTRAIL_WEB_DIR || path.join(repo, 'build/web');
export const shotDir = process.env.CANDYTRAIL_WEB_SHOTS || path.join(repo, 'build/web-test');

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

// Headless, quiet, and sound only after a gesture, as a player's browser.
export function chromiumArgs() {
  const args = [
    '--headless=new', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run', '--autoplay-policy=user-gesture-required',
  ];
  // Chromium will not start as root with its sandbox; players are not root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return args;
}

// Prints the page's errors; `onError` also sees each console error's text.
export function reportPageErrors(page, onError = () => {}) {
  page.on('pageerror', (error) => console.error(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error' && !message.text().startsWith('Failed to load resource')) {
      console.error(`page console: ${message.text()}`);
      onError(message.text());
    }
  });
}

// --- The scene dump --------------------------------------------------------------

export function nodes(node, out = []) {
  out.push(node);
  for (const child of node.children) nodes(child, out);
  return out;
}

export function screen(sceneDump, name) {
  const found = sceneDump.scene.children.find((child) => child.name === name);
  assert.ok(found, `no "${name}" on the running scene`);
  return found;
}

export function buttonWithImage(layer, image) {
  const found = nodes(layer).find((node) => node.type === 'ButtonX' && node.image === image);
  assert.ok(found, `no button showing ${image}`);
  return found;
}

// What the map shows of each level: its button's image and its stars.
export function levelButtons(sceneDump) {
  return nodes(screen(sceneDump, 'select'))
    .filter((node) => node.type === 'ButtonWithStar')
    .map((button) => [button.image, ...nodes(button).filter((n) => n.visible).map((n) => n.image)].join(' '));
}

// The one path from the boy through every candy to the girl, found on the board.
export function solveBoard(layer) {
  const cells = layer.children.filter((n) => ['CellNormal', 'CellReady', 'CellFinish'].includes(n.type));
  const start = cells.find((cell) => cell.type === 'CellReady');
  const finish = cells.find((cell) => cell.type === 'CellFinish');
  const side = start.box[2] - start.box[0];
  const neighbours = (a) =>
    cells.filter((b) => Math.abs(Math.hypot(a.x - b.x, a.y - b.y) - side) < side * 0.1);
  const route = [start];
  const visit = (cell) => {
    if (cell === finish) return route.length === cells.length;
    for (const next of neighbours(cell)) {
      if (route.includes(next)) continue;
      route.push(next);
      if (visit(next)) return true;
      route.pop();
    }
    return false;
  };
  assert.ok(visit(start), 'the board has no path through every candy');
  return route.map((cell) => ({ x: cell.x, y: cell.y }));
}

// --- The page ----------------------------------------------------------------------

// What a test asks of the game's page; `currentPage` gives the page, which
// the test opens in its `before`. `wait` bounds each wait for a screen.
export function gamePage(currentPage, wait) {
  const dump = () => currentPage().evaluate(() => Module.candytrail.dump());
  const screens = () => currentPage().evaluate(() => window.Module?.candytrail?.screens ?? '');

  async function waitForScreens(expected) {
    await currentPage().waitForFunction((names) => window.Module?.candytrail?.screens === names, expected, wait);
  }

  // The map's level buttons once the girl has stopped walking to the level she unlocks.
  async function settledLevelButtons() {
    const look = async () => {
      const map = await dump();
      const girl = nodes(screen(map, 'select')).find((node) => node.image?.startsWith('images/head_girl'));
      return { buttons: levelButtons(map), girl: girl && [girl.x, girl.y] };
    };
    let last = await look();
    for (let tries = 0; tries < 20; ++tries) {
      await currentPage().waitForTimeout(500);
      const now = await look();
      if (JSON.stringify(now) === JSON.stringify(last)) return now.buttons;
      last = now;
    }
    assert.fail('the map never settled');
  }

  // The game's points have y up in its frame; the canvas is scaled on the page.
  async function pagePoint(x, y) {
    const page = currentPage();
    const box = await page.locator('canvas').boundingBox();
    const [width, height] = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    return { x: box.x + (x * box.width) / width, y: box.y + ((height - y) * box.height) / height };
  }

  const shot = (name) => currentPage().screenshot({ path: path.join(shotDir, name) });

  return { dump, screens, waitForScreens, settledLevelButtons, pagePoint, shot };
}
