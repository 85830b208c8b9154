// Plays the browser build in headless Chromium: the page loads and draws a real frame, a tap
// starts the survive game, taps load and fire shells (the game's own log lines arrive on the
// console), and the high score reached is still there after the page is reloaded.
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
// The survive scene's controls, in reference pixels.
const controls = { start: [360, 545], choiceAP: [105, 778], fire: [640, 1150] };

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

// How much of the screenshot is drawn: the share of pixels that are not near black, and how many
// distinct colours there are (a cleared or failed canvas has one or two).
async function frameStats(page) {
  const png = await page.screenshot({ encoding: 'base64' });
  const stats = await page.evaluate(async (data) => {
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
    let lit = 0;
    for (let i = 0; i < pixels.length; i += 4) {
      if (pixels[i] + pixels[i + 1] + pixels[i + 2] > 60) ++lit;
      colours.add((pixels[i] >> 3) << 10 | (pixels[i + 1] >> 3) << 5 | pixels[i + 2] >> 3);
    }
    return { lit: lit / (pixels.length / 4), colours: colours.size };
  }, png);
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

test('the survive game plays in a real browser and keeps its high score', { timeout: 240_000 }, async (t) => {
  assert.ok(fs.existsSync(path.join(buildDir, 'tankgame.wasm')), `no browser build in ${buildDir} (make web)`);
  assert.ok(fs.existsSync(nativeGame), `no desktop game at ${nativeGame} (make build), which reads the kept records`);
  const { browser, why } = await launch();
  if (!browser) {
    t.skip(`browser test skipped: ${why}`);
    return;
  }
  const server = await servePage(buildDir);
  try {
    const page = await browser.newPage();
    await page.emulate({ viewport: phone, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
    const lines = [];
    page.on('console', (message) => lines.push(message.text()));
    page.on('pageerror', (error) => lines.push(`page error: ${error.message}`));

    await page.goto(server.url, { waitUntil: 'load' });
    const firstFrame = await waitForLine(lines, /^page: first frame/, 60_000);
    console.log(`# ${firstFrame}`);
    await waitForLine(lines, /text font: \/fonts\//, 5_000);
    await new Promise((r) => setTimeout(r, 1000));
    const start = await frameStats(page);
    fs.writeFileSync(path.join(buildDir, 'browser-test-start.png'), start.png);
    assert.ok(start.lit > 0.1 && start.colours > 100,
      `the start screen is not a drawn frame (lit ${start.lit.toFixed(2)}, ${start.colours} colours)`);

    await tap(page, controls.start);
    await tap(page, controls.choiceAP);
    await new Promise((r) => setTimeout(r, 500));
    // The first wave arrives a second after the start; every shell fired from then on can score.
    const fired = () => lines.filter((l) => l.includes('開火！')).length;
    for (let shot = 0; shot < 12; ++shot) await tap(page, controls.fire);
    assert.ok(fired() >= 3, `the fire control fired ${fired()} shells; the last lines:\n${lines.slice(-10).join('\n')}`);

    const played = await frameStats(page);
    fs.writeFileSync(path.join(buildDir, 'browser-test-play.png'), played.png);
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
    // Once running again, the game writes back the high score it found, or 0 had it found none.
    await new Promise((r) => setTimeout(r, 3000));
    const after = await keptRecords(page);
    assert.equal(after.SurviveScoreHigh, high, 'the high score is kept across a reload');
    assert.ok(!lines.some((l) => /page error|Aborted/.test(l)), `the page failed:\n${lines.join('\n')}`);
  } finally {
    await browser.close();
    await server.close();
  }
});
