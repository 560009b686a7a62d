// The shipped site in headless Chromium as a phone player meets it: what a first visit
// downloads over a slow phone network, the page's installability, an offline start after
// one visit, a new version taking over without mixing files, the plain messages of a
// browser without JavaScript or WebGL 2, and the frame rate on a high-density screen.
// Figures are printed as "# ..." lines; only sizes and behaviour are asserted.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const { serve } = require('../serve');
const { ship } = require('../ship');
const { paths } = require('../test-support/paths');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const FIRST_VISIT_LIMIT = 1.5e6;  // bytes

let browser, tmp;

test.before(async () => {
  tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'rr-site-'));
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium's sandbox refuses root
  browser = await puppeteer.launch({ executablePath: paths.chromium, headless: 'new', args,
    userDataDir: path.join(tmp, 'profile') });
});

test.after(async () => {
  if (browser) await browser.close();
  fs.rmSync(tmp, { recursive: true, force: true });
});

// A server that counts the bytes it sends and can be taken off the network at once.
async function startServer(root, port = 0) {
  const server = await serve({ root, host: '127.0.0.1', port });
  const sockets = new Set();
  const { port: listening } = server.address();
  let sent = 0;
  server.on('connection', (s) => {
    sockets.add(s);
    s.on('close', () => (sent += s.bytesWritten, sockets.delete(s)));
  });
  return {
    port: listening,
    url: (query = '') => `http://127.0.0.1:${listening}/roe-roller.html${query}`,
    bytesSent: () => sent + [...sockets].reduce((n, s) => n + s.bytesWritten, 0),
    stop: () => new Promise((resolve) => {
      for (const s of sockets) s.destroy();
      server.close(resolve);
    }),
  };
}

async function newPage(context, viewport = PHONE) {
  const page = await context.newPage();
  await page.setViewport(viewport);
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
  page.problems = problems;
  return page;
}

const frames = (page, n, timeout = 90000) =>
  page.waitForFunction((k) => window.Module && Module.frames >= k, { timeout, polling: 100 }, n);

// The worker controls the page and its cache holds the page's version.
async function waitForWorker(page) {
  await page.waitForFunction(async () => {
    if (!navigator.serviceWorker.controller) return false;
    const version = JSON.parse(document.getElementById('rr-files').textContent).version;
    return (await caches.keys()).includes('roe-roller-' + version);
  }, { timeout: 60000, polling: 250 });
}

test('the site folder holds exactly what ships, named by content and precompressed', () => {
  const names = fs.readdirSync(paths.site).sort();
  const kinds = ['roe-roller\\.[0-9a-f]{12}\\.(js|wasm|data)', 'icon-(192|512)\\.[0-9a-f]{12}\\.png',
                 'roe-roller\\.html', 'manifest\\.webmanifest', 'sw\\.js'];
  const plain = names.filter((n) => !/\.(br|gz)$/.test(n));
  assert.strictEqual(plain.length, 8, plain.join(' '));
  for (const n of plain) assert.ok(kinds.some((k) => new RegExp(`^${k}$`).test(n)), `${n} does not ship`);
  for (const n of plain.filter((x) => !x.endsWith('.png')))
    for (const twin of ['.br', '.gz']) assert.ok(names.includes(n + twin), `${n}${twin} is missing`);
  for (const n of names.filter((x) => /\.(br|gz)$/.test(x))) assert.ok(plain.includes(n.replace(/\.(br|gz)$/, '')), n);
});

test('a first visit over a phone network stays under 1.5 MB, and the page is installable', async () => {
  const server = await startServer(paths.site);
  // Not a context of its own: a page is never installable in those. The fresh profile and
  // the server's own port keep the visit a first one.
  const context = browser.defaultBrowserContext();
  let page;
  try {
    page = await newPage(context);
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    // 4 Mbit/s down, 1 Mbit/s up, 150 ms of latency.
    await cdp.send('Network.emulateNetworkConditions',
                   { offline: false, latency: 150, downloadThroughput: 500000, uploadThroughput: 125000 });
    await page.goto(server.url(), { waitUntil: 'load' });
    await frames(page, 1, 120000);
    const firstFrame = await page.evaluate(() => Module.firstFrameMs);
    await waitForWorker(page);  // the worker's own downloads count too
    await sleep(500);
    const sent = server.bytesSent();
    console.log(`# first visit at 4 Mbit/s and 150 ms: ${sent.toLocaleString('en-US')} bytes sent, ` +
                `first frame after ${Math.round(firstFrame).toLocaleString('en-US')} ms`);
    assert.ok(sent < FIRST_VISIT_LIMIT, `a first visit sent ${sent} bytes`);

    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepStrictEqual(installabilityErrors, []);
    const manifest = await page.evaluate(async () => {
      const m = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
      const icons = [];
      for (const icon of m.icons) {
        const img = new Image();
        img.src = icon.src;
        await img.decode();
        icons.push([icon.sizes, `${img.naturalWidth}x${img.naturalHeight}`]);
      }
      return { name: m.name, orientation: m.orientation, theme: m.theme_color, icons };
    });
    assert.deepStrictEqual(manifest, { name: 'Roe Roller', orientation: 'portrait', theme: '#0b1a2e',
                                       icons: [['192x192', '192x192'], ['512x512', '512x512']] });
    assert.deepStrictEqual(page.problems, []);
  } finally {
    if (page) await page.close();
    await server.stop();
  }
});

test('after one visit the game starts and plays with the network gone, and a new version replaces the old', async () => {
  // A second version of the site: the same build with a changed script.
  const build = path.join(tmp, 'build-v2');
  fs.mkdirSync(build);
  const app = path.join(paths.site, '..', 'app');
  for (const n of ['roe-roller.html', 'roe-roller.js', 'roe-roller.wasm', 'roe-roller.data'])
    fs.copyFileSync(path.join(app, n), path.join(build, n));
  fs.appendFileSync(path.join(build, 'roe-roller.js'), '\n// version 2\n');
  const v2 = ship({ build, to: path.join(tmp, 'site-v2') });

  let server = await startServer(paths.site);
  const port = server.port;
  const context = await browser.createBrowserContext();
  try {
    let page = await newPage(context);
    await page.goto(server.url(), { waitUntil: 'load' });
    await frames(page, 1);
    await waitForWorker(page);
    const v1 = await page.evaluate(() => JSON.parse(document.getElementById('rr-files').textContent).version);
    assert.notStrictEqual(v1, v2.version);

    // Off the network: the kept page and files start the game, and it plays.
    await server.stop();
    await page.goto(server.url('?autoplay'), { waitUntil: 'load' });
    await frames(page, 30);
    // The bot may turn back on its way to a fish, so the test waits (up to 20 s of game time)
    // for him to stand half a metre from where he started rather than sampling one moment.
    const start = await page.evaluate(() => Module.state());
    await page.waitForFunction((s) => {
      const now = Module.state();
      return Math.hypot(now.fisherman[0] - s.fisherman[0], now.fisherman[2] - s.fisherman[2]) > 0.5 ||
             now.time > s.time + 20;
    }, { timeout: 120000, polling: 100 }, start);
    const later = await page.evaluate(() => Module.state());
    const moved = Math.hypot(later.fisherman[0] - start.fisherman[0], later.fisherman[2] - start.fisherman[2]);
    assert.ok(moved > 0.5, `offline, the fisherman moved ${moved} m in ${(later.time - start.time).toFixed(1)} s`);

    // The new version on the same address: the next visit runs it, and its worker keeps only
    // its own files.
    server = await startServer(path.join(tmp, 'site-v2'), port);
    await page.goto(server.url(), { waitUntil: 'load' });
    await frames(page, 1);
    const shown = await page.evaluate(() => JSON.parse(document.getElementById('rr-files').textContent).version);
    assert.strictEqual(shown, v2.version);
    await page.waitForFunction(async (v) => {
      const names = await caches.keys();
      return names.length === 1 && names[0] === 'roe-roller-' + v;
    }, { timeout: 60000, polling: 250 }, v2.version);
    const kept = await page.evaluate(async () => {
      const cache = await caches.open((await caches.keys())[0]);
      return (await cache.keys()).map((r) => new URL(r.url).pathname.slice(1)).sort();
    });
    const expected = fs.readdirSync(path.join(tmp, 'site-v2')).filter((n) => !/\.(br|gz)$/.test(n) && n !== 'sw.js');
    assert.deepStrictEqual(kept, expected.sort());
    const scripts = await page.evaluate(() => performance.getEntriesByType('resource').map((e) => e.name)
      .filter((n) => /roe-roller\.[0-9a-f]+\.js$/.test(n)).map((n) => n.split('/').pop()));
    assert.deepStrictEqual(scripts, [expected.find((n) => n.endsWith('.js') && n.startsWith('roe-roller.'))]);

    // And offline again, the new version starts.
    await server.stop();
    await page.close();
    page = await newPage(context);
    await page.goto(server.url(), { waitUntil: 'load' });
    await frames(page, 5);
    assert.strictEqual(await page.evaluate(() => JSON.parse(document.getElementById('rr-files').textContent).version),
                       v2.version);
    assert.deepStrictEqual(page.problems, []);
  } finally {
    await context.close();
    await server.stop();
  }
});

test('a browser without JavaScript or without WebGL 2 is told so plainly', async () => {
  const server = await startServer(paths.site);
  const context = await browser.createBrowserContext();
  try {
    const page = await newPage(context);
    await page.setJavaScriptEnabled(false);
    await page.goto(server.url(), { waitUntil: 'load' });
    assert.match(await page.evaluate(() => document.body.innerText), /needs JavaScript/);
    await page.close();

    const bare = await newPage(context);
    await bare.evaluateOnNewDocument(() => {
      const original = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : original.call(this, kind, ...rest);
      };
    });
    const requested = [];
    bare.on('request', (r) => requested.push(r.url()));
    await bare.goto(server.url(), { waitUntil: 'load' });
    await sleep(500);
    const text = await bare.evaluate(() => document.getElementById('message').textContent);
    assert.match(text, /needs WebGL 2/);
    assert.ok(!requested.some((u) => /\.(js|wasm|data)$/.test(u)), requested.join(' '));
  } finally {
    await context.close();
    await server.stop();
  }
});

// Seconds of processor time the browser and all its processes have used (Linux's /proc; its
// clock ticks are hundredths of a second), or NaN elsewhere. On a shared host the frame rate
// follows the other work there too; the processor time a frame costs does much less.
function browserCpuSeconds() {
  try {
    const parent = new Map(), ticks = new Map();
    for (const pid of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
      try {
        const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ').pop().split(' ');
        parent.set(pid, fields[1]);
        ticks.set(pid, Number(fields[11]) + Number(fields[12]));
      } catch { /* the process has ended */ }
    }
    const root = String(browser.process().pid);
    let total = 0;
    for (const [pid, t] of ticks) {
      for (let p = pid; p && p !== '0'; p = parent.get(p)) if (p === root) { total += t; break; }
    }
    return total / 100;
  } catch {
    return NaN;
  }
}

// Frames a second, the processor time of a frame and game time against wall time, over
// `seconds` once the game has run a while.
async function measure(page, seconds) {
  await frames(page, 1);
  await sleep(4000);  // start-up, and the 3D view's resolution settling
  const a = await page.evaluate(() => ({ frames: Module.frames, time: Module.state().time, now: performance.now() }));
  const cpuA = browserCpuSeconds();
  await sleep(seconds * 1000);
  const b = await page.evaluate(() => ({ frames: Module.frames, state: Module.state(), now: performance.now() }));
  const cpu = browserCpuSeconds() - cpuA;
  const wall = (b.now - a.now) / 1000, count = b.frames - a.frames;
  return { fps: count / wall, cpuMs: 1000 * cpu / count, speed: (b.state.time - a.time) / wall, state: b.state };
}

test('a high-density screen draws the canvas at a density it can carry, the 3D view within it', async () => {
  const server = await startServer(paths.site);
  const context = await browser.createBrowserContext();
  try {
    const results = {};
    for (const dpr of [1, 3]) {
      const page = await newPage(context, { ...PHONE, deviceScaleFactor: dpr });
      await page.goto(server.url('?autoplay'), { waitUntil: 'load' });
      results[dpr] = await measure(page, 10);
      await page.close();
    }
    for (const dpr of [1, 3]) {
      const r = results[dpr];
      console.log(`# 390x844 at DPR ${dpr}: ${r.fps.toFixed(1)} frames/s, ${r.cpuMs.toFixed(0)} ms of processor time ` +
                  `a frame, game time ${r.speed.toFixed(2)}x wall time, drawable ${r.state.drawable.join('x')}, ` +
                  `3D view ${r.state.scene.join('x')}`);
    }
    console.log(`# DPR 3 frame rate: ${(100 * results[3].fps / results[1].fps).toFixed(0)} % of DPR 1; ` +
                `processor time of a frame: ${(results[3].cpuMs / results[1].cpuMs).toFixed(2)}x DPR 1's`);
    const { drawable, scene } = results[3].state;
    // The canvas holds two device pixels per CSS pixel at most; the browser scales it up.
    assert.strictEqual(results[1].state.drawable[0], 390);
    assert.strictEqual(drawable[0], 390 * 2, 'the canvas is capped at two device pixels per CSS pixel');
    // The 3D view within the canvas and 1.5 MP; the frame time takes it no lower than half of
    // that in each direction.
    assert.ok(scene[0] * scene[1] <= 1.5e6 * 1.002 && scene[0] <= drawable[0], `3D view ${scene}`);
    const capped = Math.min(1, Math.sqrt(1.5e6 / (drawable[0] * drawable[1])));
    assert.ok(scene[0] >= Math.floor(drawable[0] * capped * 0.5), `3D view ${scene}`);
    assert.ok(Math.abs(scene[0] / scene[1] - drawable[0] / drawable[1]) < 0.01, 'the 3D view keeps its aspect');
    assert.ok(results[3].fps > 0 && results[1].fps > 0);
  } finally {
    await context.close();
    await server.stop();
  }
});
