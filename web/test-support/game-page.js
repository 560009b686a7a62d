// The game in headless Chromium as a phone runs it: software WebGL 2, and audio allowed only
// after user activation, as phone browsers do. Pages are read through raw CDP calls where a
// user gesture would change the outcome (puppeteer's page.evaluate grants one).
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const { serve } = require('../serve');
const { paths } = require('./paths');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const PHONE_DPR3 = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

async function launch() {
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'rr-browser-'));
  const server = await serve({ root: paths.site, host: '127.0.0.1', port: 0 });
  const base = `http://127.0.0.1:${server.address().port}/roe-roller.html`;
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--autoplay-policy=document-user-activation-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium's sandbox refuses root
  const browser = await puppeteer.launch({ executablePath: paths.chromium, headless: 'new', args,
    userDataDir: path.join(tmp, 'profile') });
  const problems = [];  // console errors and page errors of every page
  return {
    browser, base, tmp, problems,
    async close() {
      await browser.close();
      server.close();
      fs.rmSync(tmp, { recursive: true, force: true });
    },
    // A page of the game; waits for its first frame unless told not to.
    async open(query = '', context = browser.defaultBrowserContext(), viewport = PHONE_DPR3, firstFrame = true) {
      const page = await context.newPage();
      await page.setViewport(viewport);
      page.on('console', (m) => { if (m.type() === 'error') problems.push(`console: ${m.text()}`); });
      page.on('pageerror', (e) => problems.push(`page: ${e.message}`));
      await page.goto(base + query, { waitUntil: 'load' });
      if (firstFrame) await waitForFrames(page, 1);
      return page;
    },
  };
}

async function waitForFrames(page, n, timeout = 90000) {
  await page.waitForFunction((k) => window.Module && Module.frames >= k, { timeout, polling: 100 }, n);
}

// Evaluates an expression in the page without user activation.
async function rawEvaluate(page, expression) {
  const client = await page.createCDPSession();
  try {
    const r = await client.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.text}`);
    return r.result.value;
  } finally {
    await client.detach();
  }
}

// Polls an expression (without user activation) until it is truthy.
async function rawWaitFor(page, expression, timeout = 30000) {
  const end = Date.now() + timeout;
  for (;;) {
    const v = await rawEvaluate(page, expression);
    if (v) return v;
    if (Date.now() > end) throw new Error(`timed out waiting for ${expression}`);
    await sleep(100);
  }
}

module.exports = { launch, waitForFrames, rawEvaluate, rawWaitFor, sleep, PHONE_DPR3 };
