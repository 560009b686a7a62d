// The page plays a replay named in its address (from this site) or picked on its loading
// screen, to the state it recorded, and says so when it ends; a replay of another site is
// not fetched.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const { serve } = require('../serve');
const { paths } = require('../test-support/paths');

const golden = path.resolve(__dirname, '..', '..', 'tests', 'app', 'golden', 'replays', 'window.rrr');
const played = /Replay: all \d+ frames played as recorded; \d+ state digests matched\./;

async function withSite(body) {
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'rr-replay-page-'));
  const root = path.join(tmp, 'site');
  fs.cpSync(paths.site, root, { recursive: true });
  fs.mkdirSync(path.join(root, 'replays'));
  fs.copyFileSync(golden, path.join(root, 'replays', 'window.rrr'));
  const server = await serve({ root, host: '127.0.0.1', port: 0 });
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: paths.chromium, headless: 'new', args,
    userDataDir: path.join(tmp, 'profile') });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 540, height: 960 });
    await body(page, `http://127.0.0.1:${server.address().port}/roe-roller.html`);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(tmp, { recursive: true, force: true });
  }
}

const outcome = (page) => page.waitForFunction(() => {
  const status = document.getElementById('status');
  return !status.classList.contains('hidden') && /Replay|replay/.test(document.getElementById('message').textContent) &&
    document.getElementById('message').textContent;
}, { timeout: 120000, polling: 250 }).then((h) => h.jsonValue());

test('a replay named in the address plays as recorded in the page', async () => {
  await withSite(async (page, base) => {
    await page.goto(base + '?replay=replays/window.rrr', { waitUntil: 'load' });
    assert.match(await outcome(page), played);
  });
});

test('a replay picked on the loading screen plays as recorded in the page', async () => {
  await withSite(async (page, base) => {
    await page.goto(base + '?replay', { waitUntil: 'load' });
    const input = await page.waitForSelector('#rr-replay-pick input[type=file]', { timeout: 60000 });
    await input.uploadFile(golden);
    assert.match(await outcome(page), played);
  });
});

test('a replay of another site is not fetched', async () => {
  await withSite(async (page, base) => {
    await page.goto(base + '?replay=http://example.invalid/x.rrr', { waitUntil: 'load' });
    assert.match(await outcome(page), /a replay is read from this site only/);
  });
});
