// The browser build as a phone player keeps it: on a 390×844 screen at three device pixels
// per CSS pixel, with audio allowed only after user activation. Sound starts with the first
// lifted finger; progress survives a reload right after a sale and a renderer crash after an
// autosave; two tabs never both write the progress.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { launch, waitForFrames, rawEvaluate, rawWaitFor, sleep } = require('../test-support/game-page');

let game;
test.before(async () => {
  if (process.env.RR_KEEP_SHOTS) fs.mkdirSync(process.env.RR_KEEP_SHOTS, { recursive: true });
  game = await launch();
});
test.after(async () => { if (game) await game.close(); });

const wallet = (s) => ({ gold: s.gold, roe: s.roe });
// The reload and the crash need no high-density screen; at DPR 1 the game plays faster.
const PHONE_DPR1 = { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true };

// Records the wallet each time a save hands files to the storage layer, and counts the
// stores that followed: what IndexedDB holds is one of the recorded wallets.
async function recordSaves(page) {
  await page.evaluate(() => {
    const s = Module.rrStorage;
    window.rrSaves = [];
    const schedule = s.schedule;
    s.schedule = function () {
      const st = Module.state();
      window.rrSaves.push({ gold: st.gold, roe: st.roe, writesBefore: s.writes, at: performance.now() });
      return schedule.apply(s, arguments);
    };
  });
}

test('sound starts with the first lifted finger, not before', async () => {
  // Waiting through puppeteer would hand the page a user gesture: raw CDP calls only.
  const page = await game.open('', undefined, undefined, false);
  const shot = process.env.RR_KEEP_SHOTS;
  await rawWaitFor(page, 'Module.frames >= 30', 90000);
  assert.strictEqual(await rawEvaluate(page, 'Module.rrAudio.state()'), 'suspended');
  const client = await page.createCDPSession();
  // A point on the water, away from the HUD and the joystick.
  const point = [{ x: 195, y: 420 }];
  await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
  await sleep(500);
  assert.strictEqual(await rawEvaluate(page, 'Module.rrAudio.state()'), 'suspended',
    'a touch that has not ended is no user activation');
  await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await rawWaitFor(page, "Module.rrAudio.state() === 'running'", 5000);
  await client.detach();
  if (shot) {
    // The README's picture of the game on a phone.
    await page.waitForFunction(() => Module.state().time >= 4, { timeout: 60000, polling: 250 });
    await page.screenshot({ path: path.join(shot, 'phone.png') });
  }
  await page.close();
  assert.deepStrictEqual(game.problems, []);
});

test('a plain reload right after a sale keeps the sale and what was collected since', async () => {
  const context = await game.browser.createBrowserContext();
  const page = await game.open('?autoplay', context, PHONE_DPR1);
  await recordSaves(page);
  // The scripted player sells its roe for gold (a sale is saved at once), then collects more:
  // progress no save has written yet, which only the save of leaving the page keeps.
  await page.waitForFunction(() => {
    const st = Module.state(), last = rrSaves.at(-1);
    return rrSaves.some((s) => s.gold > 0) && st.roe.some((n, k) => n > last.roe[k]);
  }, { timeout: 180000, polling: 50 });
  const before = wallet(await page.evaluate(() => Module.state()));
  await page.reload({ waitUntil: 'load' });
  await waitForFrames(page, 1);
  const loaded = wallet(await page.evaluate(() => Module.state()));
  // The gold as it was (the player may have spent some since the sale), and the roe; a frame
  // or two may pass before the page leaves: as much roe or more, or a sale of it.
  const kept = (loaded.gold === before.gold && loaded.roe.every((n, k) => n >= before.roe[k])) ||
               loaded.gold > before.gold;
  assert.ok(kept, `before the reload ${JSON.stringify(before)}, after ${JSON.stringify(loaded)}`);
  assert.strictEqual(await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('roe-roller-journal:')).length),
    0, 'the journal of the leaving save is dropped once IndexedDB holds it');
  await context.close();
  assert.deepStrictEqual(game.problems, []);
});

test('a renderer crash after an autosave keeps what it saved', async () => {
  const context = await game.browser.createBrowserContext();
  let page = await game.open('?autoplay', context, PHONE_DPR1);
  await recordSaves(page);
  // A save with roe in the wallet, stored to IndexedDB.
  await page.waitForFunction(() => rrSaves.some((s) => s.roe.some((n) => n > 0) && Module.rrStorage.writes > s.writesBefore),
    { timeout: 180000, polling: 50 });
  const saves = await page.evaluate(() => rrSaves.slice());
  const [stored, writes] = await page.evaluate(() => [Module.rrStorage.lastStored, Module.rrStorage.writes]);
  const latest = saves.filter((s) => s.writesBefore < writes).at(-1);
  console.log(`# a save reached IndexedDB ${Math.round(stored - latest.at)} ms after it was made`);
  const first = saves.findIndex((s) => s.roe.some((n) => n > 0));
  const client = await page.createCDPSession();
  // The renderer dies without unloading the page; the call itself gets no answer.
  const crashed = new Promise((resolve) => page.once('error', resolve));
  client.send('Page.crash').catch(() => {});
  await crashed;
  page = await game.open('', context, PHONE_DPR1);
  const loaded = wallet(await page.evaluate(() => Module.state()));
  // The stored wallet is the crashed page's save with roe or a later one.
  const matches = saves.slice(first).some((s) => JSON.stringify(wallet(s)) === JSON.stringify(loaded));
  assert.ok(matches, `loaded ${JSON.stringify(loaded)}; saved ${JSON.stringify(saves.slice(first))}`);
  await context.close();
  assert.deepStrictEqual(game.problems.filter((p) => !/crash/i.test(p)), []);
});

test('a second tab waits for the first; playing there hands over, and the old tab never writes again', async () => {
  const context = await game.browser.createBrowserContext();
  const a = await game.open('?autoplay', context);
  await a.waitForFunction(() => Module.state().roe.some((n) => n > 0), { timeout: 180000, polling: 250 });

  // The second tab does not start the game: it says why and offers to play there.
  const b = await game.open('?autoplay', context, undefined, false);
  await b.waitForSelector('#other-tab', { visible: true, timeout: 30000 });
  const text = await b.$eval('#other-tab', (e) => e.textContent);
  assert.match(text, /Roe Roller is open in another tab/);
  assert.strictEqual(await b.evaluate(() => Module.frames), 0);
  assert.strictEqual(await a.evaluate(() => Module.rrTabs.state), 'writer');

  // Playing in the second tab: the first saves, lets go and shows the same screen.
  await b.click('#play-here');
  await waitForFrames(b, 1);
  await a.waitForSelector('#other-tab', { visible: true, timeout: 30000 });
  const handedOver = wallet(await a.evaluate(() => Module.state()));
  assert.deepStrictEqual(wallet(await b.evaluate(() => Module.state())), handedOver);

  // The first tab, brought back, neither plays nor stores its older progress.
  await a.bringToFront();
  const refused = await a.evaluate(() => {
    Module.setPaused(false);
    Module.rrStorage.flush();
    return Module.rrStorage.refused;
  });
  assert.ok(refused > 0);
  const framesA = await a.evaluate(() => Module.frames);
  await sleep(1000);
  assert.strictEqual(await a.evaluate(() => Module.frames), framesA, 'the old tab kept playing');

  // The second tab plays on; taking the game back to the first tab loads that newer progress.
  await b.bringToFront();
  await b.waitForFunction((g) => JSON.stringify({ gold: Module.state().gold, roe: Module.state().roe }) !== g,
    { timeout: 180000, polling: 250 }, JSON.stringify(handedOver));
  await a.bringToFront();
  await Promise.all([a.waitForNavigation({ waitUntil: 'load' }), a.click('#play-here')]);
  await waitForFrames(a, 1);
  await b.waitForSelector('#other-tab', { visible: true, timeout: 30000 });
  const newest = wallet(await b.evaluate(() => Module.state()));
  assert.deepStrictEqual(wallet(await a.evaluate(() => Module.state())), newest);
  assert.ok(JSON.stringify(newest) !== JSON.stringify(handedOver));
  await context.close();
  assert.deepStrictEqual(game.problems, []);
});

