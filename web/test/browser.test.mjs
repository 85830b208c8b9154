// Plays the browser build in headless Chromium as a new player would: the first load opens the
// language scene, where a tap picks Japanese and confirm opens the menu; the menu opens the survive
// game, where taps load and fire shells (the game's own log lines arrive on the console), two
// fingers at once drive the turret and fire, and a hidden page stops the game and its sound. After
// a reload the game opens on the menu, shows the high score reached and keeps it; Escape goes back
// to the menu, and Escape in the menu ends the game on the "tap to play again" page.
//
// TANK_WEB_BUILD: the built page (default build-web/); CHROMIUM: the browser (default chromium on
// PATH); TANKGAME_NATIVE: the desktop game (default build/tankgame), which reads the kept records
// back through the game's own store. The test skips, saying why, only when Chromium cannot start.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { servePage } from './serve.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const buildDir = path.resolve(process.env.TANK_WEB_BUILD || path.join(root, 'build-web'));
const nativeGame = path.resolve(process.env.TANKGAME_NATIVE || path.join(root, 'build/tankgame'));

// A phone in portrait: taller than 9:16, so the game letterboxes above and below.
const phone = { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true };

// Where a point of the game's 720 x 1280 reference screen (origin top left) lands on the page.
function onPage(x, y) {
  const scale = Math.min(phone.width / 720, phone.height / 1280);
  return {
    x: (phone.width - 720 * scale) / 2 + x * scale,
    y: (phone.height - 1280 * scale) / 2 + y * scale,
  };
}
// The controls of the scenes the test passes through, in reference pixels.
const controls = {
  japanese: [360, 760], confirm: [360, 1030], // the language scene
  survive: [360, 764], // the menu
  start: [360, 545], choiceAP: [105, 778], fire: [640, 1150], turnLeft: [70, 1090], field: [360, 400],
};
// The band of the menu where the high score is written in gold, as [left, top, right, bottom].
const highScoreBand = [40, 155, 680, 205];

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  return null;
}

async function launch() {
  const executablePath = findChromium();
  if (!executablePath) return { why: 'no chromium on PATH (set CHROMIUM)' };
  const args = [
    '--headless=new', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist',
    '--autoplay-policy=no-user-gesture-required', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic',
  ];
  // Chromium refuses to start as root with its sandbox on; players never run it as root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  try {
    const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'tankgame-chromium-'));
    return { browser: await puppeteer.launch({ executablePath, args, userDataDir, headless: true }) };
  } catch (error) {
    return { why: `chromium (${executablePath}) cannot start: ${error.message.split('\n')[0]}` };
  }
}

function waitForLine(lines, pattern, ms) {
  return new Promise((resolve, reject) => {
    const started = Date.now();
    const poll = () => {
      const line = lines.find((l) => pattern.test(l));
      if (line) return resolve(line);
      if (Date.now() - started > ms)
        return reject(new Error(`no console line matching ${pattern} within ${ms} ms; the last lines:\n` +
          lines.slice(-15).join('\n')));
      setTimeout(poll, 50);
    };
    poll();
  });
}

async function tap(page, [x, y]) {
  const p = onPage(x, y);
  await page.touchscreen.tap(p.x, p.y);
  await new Promise((r) => setTimeout(r, 250));
}

// Fingers by Chrome's own touch input, each by its id: a start or a move lists every finger on the
// glass (Chrome presses the new ones), an end lists the fingers that lift.
function fingers(cdp) {
  return async (type, points, ms = 60) => {
    const touchPoints = points.map(([id, [x, y]]) => ({ id, ...onPage(x, y) }));
    await cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
    await new Promise((r) => setTimeout(r, ms));
  };
}

// Hides or shows the page the way a phone does when the player switches apps.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

const audioState = (page) => page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none');
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// How much of the screenshot is drawn: the share of pixels that are not near black, and how many
// distinct colours there are (a cleared or failed canvas has one or two).
// gold: how many pixels of the high score band are the menu's gold.
async function frameStats(page) {
  const png = await page.screenshot({ encoding: 'base64' });
  const a = onPage(highScoreBand[0], highScoreBand[1]), b = onPage(highScoreBand[2], highScoreBand[3]);
  const band = [a.x, a.y, b.x, b.y].map(Math.round);
  const stats = await page.evaluate(async (data, band) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const colours = new Set();
    let lit = 0, gold = 0;
    for (let i = 0; i < pixels.length; i += 4) {
      const [r, g, b] = [pixels[i], pixels[i + 1], pixels[i + 2]];
      if (r + g + b > 60) ++lit;
      colours.add((r >> 3) << 10 | (g >> 3) << 5 | b >> 3);
      const x = (i / 4) % image.width, y = Math.floor(i / 4 / image.width);
      if (x >= band[0] && x < band[2] && y >= band[1] && y < band[3] && r > 200 && g > 150 && g < 230 && b < 120)
        ++gold;
    }
    return { lit: lit / (pixels.length / 4), colours: colours.size, gold };
  }, png, band);
  return { ...stats, png: Buffer.from(png, 'base64') };
}

// The store's files as the page keeps them in IndexedDB, read back by the desktop game.
async function keptRecords(page) {
  const files = await page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/libsdl');
    open.onerror = () => reject(new Error('no IndexedDB database for the game'));
    open.onsuccess = () => {
      const store = open.result.transaction('FILE_DATA').objectStore('FILE_DATA');
      const all = store.getAll();
      const keys = store.getAllKeys();
      all.onsuccess = () => keys.onsuccess = () => {
        const out = {};
        keys.result.forEach((key, i) => {
          const entry = all.result[i];
          if (entry.contents) out[key] = Array.from(new Uint8Array(entry.contents.buffer || entry.contents));
        });
        resolve(out);
      };
    };
  }));
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tankgame-kept-'));
  for (const [key, bytes] of Object.entries(files))
    if (/\/prefs\.sqlite(-wal)?$/.test(key)) fs.writeFileSync(path.join(dir, path.basename(key)), Buffer.from(bytes));
  assert.ok(fs.existsSync(path.join(dir, 'prefs.sqlite')), `no preference store among ${Object.keys(files).join(', ')}`);
  const dump = path.join(dir, 'dump.json');
  execFileSync(nativeGame, ['--headless', '--frames', '1', '--data-dir', dir, '--dump', dump],
    { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' }, stdio: 'ignore' });
  return JSON.parse(fs.readFileSync(dump, 'utf8')).prefs;
}

async function poll(what, fn, ms) {
  const started = Date.now();
  for (;;) {
    const value = await fn();
    if (value) return value;
    if (Date.now() - started > ms) throw new Error(`${what} within ${ms} ms`);
    await new Promise((r) => setTimeout(r, 500));
  }
}

test('a new player picks a language, plays survive, and finds the high score kept', { timeout: 240_000 }, async (t) => {
  assert.ok(fs.existsSync(path.join(buildDir, 'tankgame.wasm')), `no browser build in ${buildDir} (make web)`);
  assert.ok(fs.existsSync(nativeGame), `no desktop game at ${nativeGame} (make build), which reads the kept records`);
  const { browser, why } = await launch();
  if (!browser) {
    t.skip(`browser test skipped: ${why}`);
    return;
  }
  const server = await servePage(buildDir);
  const shot = (name, stats) => fs.writeFileSync(path.join(buildDir, `browser-test-${name}.png`), stats.png);
  try {
    const page = await browser.newPage();
    await page.emulate({ viewport: phone, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
    const lines = [];
    page.on('console', (message) => lines.push(message.text()));
    page.on('pageerror', (error) => lines.push(`page error: ${error.message}`));
    // The game writes a run of identical lines once, then "... repeated N more times" when another
    // line follows.
    const count = (pattern) => {
      let n = 0;
      lines.forEach((line, i) => {
        if (!pattern.test(line)) return;
        const repeated = /^\.\.\. repeated (\d+) more time/.exec(lines[i + 1] ?? '');
        n += 1 + (repeated ? Number(repeated[1]) : 0);
      });
      return n;
    };
    const fired = () => count(/開火！/);
    // Every frame the turret turns, the game logs its angle.
    const turned = () => count(/^-?\d+(\.\d+)?$/);

    await page.goto(server.url, { waitUntil: 'load' });
    const firstFrame = await waitForLine(lines, /^page: first frame/, 60_000);
    console.log(`# ${firstFrame}`);
    await waitForLine(lines, /^text font: \/fonts\/noto-sans-cjk-tc\.otf/, 5_000);
    await waitForLine(lines, /^ja text font: \/fonts\/noto-sans-cjk-jp\.otf/, 5_000);
    await waitForLine(lines, /^zh-TW text font: \/fonts\/noto-sans-cjk-tc\.otf/, 5_000);
    await pause(1000);
    const language = await frameStats(page);
    shot('language', language);
    assert.ok(language.lit > 0.1 && language.colours > 100,
      `the language scene is not a drawn frame (lit ${language.lit.toFixed(2)}, ${language.colours} colours)`);

    await tap(page, controls.japanese);
    await tap(page, controls.confirm);
    await poll('the language picked did not reach IndexedDB', async () => (await keptRecords(page)).LangSet === 2, 15_000);
    await pause(1000);
    const menu = await frameStats(page);
    shot('menu-first', menu);
    assert.ok(menu.lit > 0.1 && menu.colours > 100, 'the menu is not a drawn frame');

    await tap(page, controls.survive);
    await pause(500);
    await tap(page, controls.start);
    await tap(page, controls.choiceAP);
    await pause(500);
    // The first wave arrives a second after the start; every shell fired from then on can score.
    for (let shot = 0; shot < 12; ++shot) await tap(page, controls.fire);

    // One finger holds the turret's turn control while another taps the field to fire.
    const touch = fingers(await page.createCDPSession());
    await touch('touchStart', [[1, controls.turnLeft]]);
    await pause(300);
    // The turret's first line ends the run of fire lines, which counts them.
    assert.ok(fired() >= 10, `the fire control fired ${fired()} of 12 shells; the last lines:\n${lines.slice(-10).join('\n')}`);
    const turnedHeld = turned(), firedBefore = fired();
    assert.ok(turnedHeld > 0, 'holding the turn control turned nothing');
    for (let shot = 0; shot < 3; ++shot) {
      await touch('touchStart', [[1, controls.turnLeft], [2, controls.field]]);
      await touch('touchEnd', [[2, controls.field]], 250);
    }
    await pause(300);
    assert.ok(fired() - firedBefore >= 3, `taps on the field beside a held control fired ${fired() - firedBefore} of 3`);
    assert.ok(turned() > turnedHeld + 5, 'the turret stopped turning while the other finger tapped');

    await touch('touchEnd', [[1, controls.turnLeft]]);

    // Hidden, the page runs no frames (the field's blocks and shells stand still) and is silent.
    const still = async () => {
      const a = await page.screenshot({ encoding: 'base64' });
      await pause(700);
      return a === (await page.screenshot({ encoding: 'base64' }));
    };
    assert.ok(!(await still()), 'the game in play drew the same frame for 0.7 s');
    await setHidden(page, true);
    await pause(200);
    assert.ok(await still(), 'frames ran while the page was hidden');
    assert.equal(await audioState(page), 'suspended', 'sound played on while the page was hidden');
    await setHidden(page, false);
    await pause(300);
    assert.ok(!(await still()), 'the game did not resume when the page was shown again');
    assert.notEqual(await audioState(page), 'suspended', 'the sound did not resume');

    const played = await frameStats(page);
    shot('play', played);
    assert.ok(played.lit > 0.1 && played.colours > 100, 'the game in play is not a drawn frame');

    const before = await poll('no high score reached IndexedDB', async () => {
      const prefs = await keptRecords(page);
      return prefs.SurviveScoreHigh > 0 ? prefs : null;
    }, 30_000);
    const high = before.SurviveScoreHigh;
    console.log(`# high score ${high} reached IndexedDB`);

    await page.reload({ waitUntil: 'load' });
    lines.length = 0;
    await waitForLine(lines, /^page: first frame/, 60_000);
    await pause(1500);
    // Having kept the language, the game opens on the menu, which writes the kept high score in gold.
    const menuAgain = await frameStats(page);
    shot('menu', menuAgain);
    assert.ok(menuAgain.gold > menu.gold + 50,
      `no high score on the menu after the reload (${menuAgain.gold} gold pixels, ${menu.gold} before any score)`);
    // The survive scene writes back the high score it found, or 0 had it found none.
    await tap(page, controls.survive);
    await pause(1500);
    assert.equal((await keptRecords(page)).SurviveScoreHigh, high, 'the high score is kept across a reload');

    // Escape goes back to the menu; in the menu it quits, and the page offers to play again.
    await page.keyboard.press('Escape');
    await pause(700);
    assert.ok(await page.$eval('#ended', (e) => e.hidden), 'Escape outside the menu ended the game');
    await page.keyboard.press('Escape');
    await poll('Escape in the menu did not end the game', () => page.$eval('#ended', (e) => !e.hidden), 5_000);
    const linesAtEnd = lines.length;
    await pause(500);
    assert.equal(lines.length, linesAtEnd, 'the game logged on after it ended');
    assert.equal((await keptRecords(page)).SurviveScoreHigh, high, 'the high score is kept when the game ends');
    assert.ok(!lines.some((l) => /page error|Aborted/.test(l)), `the page failed:\n${lines.join('\n')}`);
  } finally {
    await browser.close();
    await server.close();
  }
});
