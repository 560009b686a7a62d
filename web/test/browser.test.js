// The browser build in a real headless Chromium (software WebGL 2): it loads without console
// errors, draws the HUD in the desktop build's colours, follows a finger and the mouse on the
// joystick, keeps its frames coming and keeps the saved wallet across a reload.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const { serve } = require('../serve');
const { paths } = require('../test-support/paths');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const PHONE = { width: 540, height: 960, deviceScaleFactor: 1, isMobile: true, hasTouch: true };

let server, browser, base, tmp;
const problems = [];  // console errors and page errors of every page

test.before(async () => {
  tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'rr-browser-'));
  server = await serve({ root: paths.site, host: '127.0.0.1', port: 0 });
  base = `http://127.0.0.1:${server.address().port}/roe-roller.html`;
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=document-user-activation-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium's sandbox refuses root
  browser = await puppeteer.launch({ executablePath: paths.chromium, headless: 'new', args,
    userDataDir: path.join(tmp, 'profile') });
});

test.after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  fs.rmSync(tmp, { recursive: true, force: true });
});

// Each test has a browser context of its own: its own saved progress.
async function openGame(query = '', context = browser.defaultBrowserContext(), viewport = PHONE) {
  const page = await context.newPage();
  await page.setViewport(viewport);
  page.on('console', (m) => { if (m.type() === 'error') problems.push(`console: ${m.text()}`); });
  page.on('pageerror', (e) => problems.push(`page: ${e.message}`));
  await page.goto(base + query, { waitUntil: 'load' });
  await waitForFrames(page, 1);
  return page;
}

async function waitForFrames(page, n, timeout = 90000) {
  await page.waitForFunction((k) => window.Module && Module.frames >= k, { timeout, polling: 100 }, n);
}

// Mean colour of each cell of a grid over a region of a PNG, computed by the browser itself.
async function cellColours(page, png, region, cols, rows) {
  return page.evaluate(async (dataUrl, r, cols, rows) => {
    const img = new Image();
    img.src = dataUrl;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width, c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    const cells = [];
    for (let j = 0; j < rows; j++)
      for (let i = 0; i < cols; i++) {
        const x0 = Math.floor(r.x + (r.w * i) / cols), x1 = Math.floor(r.x + (r.w * (i + 1)) / cols);
        const y0 = Math.floor(r.y + (r.h * j) / rows), y1 = Math.floor(r.y + (r.h * (j + 1)) / rows);
        const sum = [0, 0, 0];
        for (let y = y0; y < y1; y++)
          for (let x = x0; x < x1; x++) for (let k = 0; k < 3; k++) sum[k] += px[(y * c.width + x) * 4 + k];
        const n = (x1 - x0) * (y1 - y0);
        cells.push(sum.map((s) => s / n));
      }
    return cells;
  }, 'data:image/png;base64,' + png.toString('base64'), region, cols, rows);
}

const canvasShot = async (page) => (await page.$('#canvas')).screenshot({ type: 'png' });

test('the page draws the HUD in the desktop build\'s colours, with no console errors', async () => {
  // The desktop build's picture at the start of the game, at the same size.
  const desktopPng = path.join(tmp, 'desktop.png');
  const env = { ...process.env };
  delete env.DISPLAY;  // screenshots use the offscreen driver
  execFileSync(paths.desktop, ['--screenshot', desktopPng, '--at', '1', '--quiet', '--data-dir', path.join(tmp, 'desk')],
    { env, stdio: 'ignore', timeout: 60000 });
  const page = await openGame();
  const t = await page.evaluate(() => Module.firstFrameMs);
  console.log(`# first frame ${Math.round(t)} ms after the page began loading`);
  const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  assert.deepStrictEqual(size, [540, 960]);
  // The first frame drawn after 1 s of game time, as the desktop's screenshot.
  await page.waitForFunction(() => Module.state().time >= 1, { timeout: 60000, polling: 'raf' });
  const web = await canvasShot(page);
  if (process.env.RR_KEEP_SHOTS) fs.writeFileSync(path.join(process.env.RR_KEEP_SHOTS, 'web.png'), web), fs.copyFileSync(desktopPng, path.join(process.env.RR_KEEP_SHOTS, 'desktop.png'));
  // The HUD band: the gold counter and the four roe counters over the top of the level.
  const hud = { x: 0, y: 0, w: 540, h: 180 };
  const a = await cellColours(page, fs.readFileSync(desktopPng), hud, 12, 4);
  const b = await cellColours(page, web, hud, 12, 4);
  let worst = 0, total = 0;
  a.forEach((cell, i) => cell.forEach((v, k) => {
    const d = Math.abs(v - b[i][k]);
    worst = Math.max(worst, d), total += d;
  }));
  const mean = total / (a.length * 3);
  console.log(`# HUD colours: mean difference ${mean.toFixed(2)}, largest ${worst.toFixed(1)} (of 255)`);
  assert.ok(mean < 4 && worst < 20, `HUD colours differ from the desktop build: mean ${mean}, largest ${worst}`);
  await page.close();
  assert.deepStrictEqual(problems, []);
});

test('a finger or the mouse on the joystick moves the fisherman, and frames keep coming for 10 s', async () => {
  const page = await openGame();
  await waitForFrames(page, 3);
  // The stick sits at the bottom centre; push it up (forward), hold for 1.5 s of game time.
  const stick = { x: 270, y: 820 };
  const pointers = {
    finger: { down: (x, y) => page.touchscreen.touchStart(x, y), move: (x, y) => page.touchscreen.touchMove(x, y),
              up: () => page.touchscreen.touchEnd() },
    mouse: { down: async (x, y) => { await page.mouse.move(x, y); await page.mouse.down(); },
             move: (x, y) => page.mouse.move(x, y), up: () => page.mouse.up() },
  };
  for (const [name, p] of Object.entries(pointers)) {
    const before = await page.evaluate(() => Module.state());
    const shotBefore = await canvasShot(page);
    await p.down(stick.x, stick.y);
    for (let i = 1; i <= 10; i++) {
      await p.move(stick.x + (name === 'mouse' ? 4 * i : 0), stick.y - 10 * i);
      await sleep(50);
    }
    const start = await page.evaluate(() => Module.state().time);
    await page.waitForFunction((t) => Module.state().time > t + 1.5, { timeout: 60000, polling: 100 }, start);
    await p.up();
    const after = await page.evaluate(() => Module.state());
    const moved = Math.hypot(after.fisherman[0] - before.fisherman[0], after.fisherman[2] - before.fisherman[2]);
    assert.ok(moved > 0.5, `${name}: the fisherman moved ${moved} m`);
    assert.notDeepStrictEqual(await canvasShot(page), shotBefore, `${name}: the picture changed`);
  }

  // Frames keep coming: every two seconds there are more.
  let last = await page.evaluate(() => Module.frames);
  for (let i = 0; i < 5; i++) {
    await sleep(2000);
    const now = await page.evaluate(() => Module.frames);
    assert.ok(now > last, `frames stopped at ${now}`);
    last = now;
  }
  await page.close();
  assert.deepStrictEqual(problems, []);
});

test('hiding the page saves the wallet, and a reload keeps it', async () => {
  const context = await browser.createBrowserContext();
  let page = await openGame('?autoplay', context);
  // The scripted player rolls over fish and collects roe.
  await page.waitForFunction(() => Module.state().roe.reduce((a, b) => a + b, 0) > 0, { timeout: 120000, polling: 250 });
  // Hidden, as when a phone's user switches apps: the game pauses and saves.
  const saved = await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
    return Module.state();
  });
  await page.waitForFunction(() => Module.rrStorage.syncs > 0 && Module.rrStorage.idle(), { timeout: 30000 });
  await page.close();

  // Reloaded on a high-density phone screen: the drawable is the whole viewport at the device
  // pixel ratio.
  page = await openGame('', context, { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  const [w, h] = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  assert.strictEqual(w, 780);
  assert.ok(Math.abs(h - 844 * 2) <= 2, `drawable height ${h}`);
  const loaded = await page.evaluate(() => Module.state());
  for (let k = 0; k < 4; k++) assert.ok(loaded.roe[k] >= saved.roe[k], `roe ${k}: ${loaded.roe[k]} < ${saved.roe[k]}`);
  assert.ok(loaded.gold >= saved.gold);
  assert.ok(loaded.roe.reduce((a, b) => a + b, 0) > 0);
  await context.close();
  assert.deepStrictEqual(problems, []);
});
