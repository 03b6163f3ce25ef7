// The first visit over a throttled link (DevTools' Network.emulateNetworkConditions), at DPR 2 on
// a tablet and DPR 3 on a phone: the bytes the game needs before it starts (at most 2.5 MiB) and
// in all (at most 10 MiB), a loading screen whose bar moves with the bytes, and Play waiting
// behind the curtain for the files still on their way, with no warning. The times (the logo,
// the start, Play answering a tap, the making scene) are printed in a "figures load" line per
// run, not judged. Screenshots of the loading screen at 0.5 s go to $SUGARCLOUD_WEB_SHOTS
// (default build-web-test/).
//
//   node --test web/test/        (scripts/web.sh first; CHROMIUM=/path overrides the browser)
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { pageDir, shotDir, start } = require('./site.js');

const MiB = 1048576;

let browser, site;

test.before(async () => {
  ({ site, browser } = await start({ gzip: true }));
});

test.after(async () => {
  if (browser) await browser.close();
  if (site) site.server.close();
});

test('every piece of the page is at most 512 KiB, the code aside', () => {
  const big = [];
  for (const name of fs.readdirSync(path.join(pageDir, 'packs'))) {
    const bytes = fs.statSync(path.join(pageDir, 'packs', name)).size;
    if (bytes > 512 * 1024) big.push(`${name}: ${bytes} bytes`);
  }
  assert.deepEqual(big, []);
  assert.ok(!fs.existsSync(path.join(pageDir, 'sugarcloud.data')), 'a sugarcloud.data is left from an older build');
});

const scene = (page) => page.evaluate(() => (window.Module && Module.calledRun ? Module.ccall('sugarcloud_active_scene', 'string') : ''));
const log = (page) => page.evaluate(() => { try { return FS.readFile('/data/sugarcloud.log', { encoding: 'utf8' }); } catch (e) { return ''; } });

// Links: [name, Mbit/s down, latency ms].
const links = [
  ['slow', 1.6, 150],
  ['4G', 10, 40],
  ['unthrottled', 0, 0],
];
const screens = [
  ['tablet', 768, 1024, 2],
  ['phone', 390, 844, 3],
];

for (const [screenName, width, height, dpr] of screens) {
  for (const [linkName, mbit, latency] of links) {
    test(`first visit on a ${screenName} at DPR ${dpr}, ${linkName} link`, { timeout: 300e3 }, async () => {
      const context = await browser.newContext({ viewport: { width, height }, hasTouch: true, isMobile: true, deviceScaleFactor: dpr });
      const problems = [];
      try {
        const page = await context.newPage();
        page.on('console', (m) => { if (m.type() === 'error') problems.push(`console error: ${m.text()}`); });
        page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
        const cdp = await context.newCDPSession(page);
        await cdp.send('Network.enable');
        // What reached the page, as it arrived (the throttling is the browser's, after the server).
        const urls = new Map();
        let received = 0, bootReceived = 0;
        cdp.on('Network.requestWillBeSent', (e) => urls.set(e.requestId, e.request.url));
        cdp.on('Network.loadingFinished', (e) => {
          received += e.encodedDataLength;
          if (!/\/rest-\d+\.pack$/.test(urls.get(e.requestId) || '')) bootReceived += e.encodedDataLength;
        });
        if (mbit) {
          await cdp.send('Network.emulateNetworkConditions', {
            offline: false, latency, downloadThroughput: mbit * 1e6 / 8, uploadThroughput: mbit * 1e6 / 8 / 4,
          });
        }
        const t0 = Date.now();
        await page.goto(`${site.origin}/`, { waitUntil: 'commit' });
        // The loading screen: the logo and the bar, in the page's pink.
        await page.waitForSelector('#loading svg', { state: 'visible', timeout: 10e3 });
        const logoAt = Date.now() - t0;
        const bar = () => page.evaluate(() => parseFloat(document.getElementById('fill').style.width) || 0);
        let barEarly = 0;
        if (linkName === 'slow') {
          await page.waitForTimeout(Math.max(0, 500 - (Date.now() - t0)));
          await page.screenshot({ path: path.join(shotDir, `load-${screenName}-${linkName}-0.5s.png`) });
          barEarly = await bar();
          await page.waitForTimeout(3000);
          // Still loading, and the bar has moved with the bytes.
          assert.ok(await page.evaluate(() => !(window.Module && Module.calledRun) && !document.getElementById('loading').hidden));
          const later = await bar();
          assert.ok(later > barEarly, `the bar stood at ${barEarly} % and ${later} % 3 s later`);
        }
        // Home answers a tap: Play, touched every 250 ms from when it is on the screen, closes
        // the curtain (the game logs it). The daily gift, should it come first, is collected.
        const end = Date.now() + 150e3;
        const tap = async (name) => {
          const p = await page.evaluate((n) => (window.Module && Module.calledRun ? Module.findOnPage(n) : null), name).catch(() => null);
          if (!p) return false;
          await page.touchscreen.tap(p.x, p.y);
          return true;
        };
        let homeAt = 0, beforeHome = 0, gift = false, bootBytes = 0, startedAt = 0, homeSceneAt = 0;
        while (!homeAt) {
          // What the game needed before it could start: the code and the home screen's files
          // (the rest is fetched from then on).
          if (!startedAt && await page.evaluate(() => !!(window.Module && Module.calledRun)).catch(() => false))
            [startedAt, bootBytes] = [Date.now() - t0, bootReceived];
          assert.ok(Date.now() < end, 'Play did not answer a tap within 150 s');
          assert.deepEqual(problems, []);
          if (await tap('ButtonCollect')) gift = true;
          const sentAt = Date.now() - t0;
          const atHome = await scene(page).catch(() => '') === 'HomeScene';
          if (atHome && !homeSceneAt) homeSceneAt = sentAt;
          if (atHome && await tap('ButtonPlay')) {
            await page.waitForTimeout(150);
            if (/the curtain closes for Gameplay/.test(await log(page))) [homeAt, beforeHome] = [sentAt, received];
          }
          await page.waitForTimeout(100);
        }
        // The making scene comes once its files are in; the curtain waits for them meanwhile.
        while ((await scene(page)) !== 'Gameplay') {
          assert.ok(Date.now() < end + 150e3, 'Play did not lead to the making scene');
          assert.deepEqual(problems, []);
          await page.waitForTimeout(200);
        }
        const playAt = Date.now() - t0;
        await page.waitForFunction(() => Module.restIn, null, { timeout: 120e3 });
        const whole = received;
        const text = await log(page);
        assert.doesNotMatch(text, / (warning|error): /, 'the game logged a warning or an error');
        // On the slow link Play comes long before the other scenes' files: the curtain waited.
        if (linkName === 'slow') assert.match(text, /the curtain waits for the files of Gameplay/);
        console.log(`figures load ${screenName} DPR ${dpr} ${linkName}: logo ${logoAt} ms; game started ${startedAt} ms on ` +
          `${(bootBytes / MiB).toFixed(2)} MiB; home screen ${homeSceneAt} ms; Play answers a tap ${homeAt} ms${gift ? ' (the daily gift collected first)' : ''}, ` +
          `${(beforeHome / MiB).toFixed(2)} MiB on the wire by then; making scene ${playAt} ms; ` +
          `whole game ${(whole / MiB).toFixed(2)} MiB` +
          (/the curtain waits for the files/.test(text) ? ' (the curtain waited for its files)' : ''));
        // The times are figures to read (they depend on the machine), the bytes are the build's.
        assert.ok(bootBytes <= 2.5 * MiB, `${bootBytes} bytes before the game could start`);
        assert.ok(whole <= 10 * MiB, `${whole} bytes for the whole game`);
        assert.deepEqual(problems, []);
      } finally {
        await context.close();
      }
    });
  }
}

test('after one visit the game starts and plays with the network cut', { timeout: 180e3 }, async () => {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 1 });
  const problems = [];
  try {
    const page = await context.newPage();
    page.on('console', (m) => { if (m.type() === 'error') problems.push(`console error: ${m.text()}`); });
    page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
    await page.goto(`${site.origin}/`);
    await page.waitForFunction(() => window.Module && Module.restIn, null, { timeout: 120e3 });
    await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, null, { timeout: 60e3 });
    // Every file of the page in the worker's copy: the pieces the page put there, the rest the worker's.
    const expected = JSON.parse(fs.readFileSync(path.join(pageDir, 'sw.js'), 'utf8').match(/const FILES = (\[.*\]);/)[1].replace(/'/g, '"'));
    await page.waitForFunction(async (n) => {
      const names = await caches.keys();
      const c = await caches.open(names.find((k) => k.startsWith('sugarcloud-')));
      return (await c.keys()).length >= n;
    }, expected.length, { timeout: 60e3, polling: 500 });
    await context.setOffline(true);
    await page.reload();
    const end = Date.now() + 120e3;
    for (;;) {
      assert.ok(Date.now() < end, 'no making scene offline');
      assert.deepEqual(problems, []);
      const s = await scene(page).catch(() => '');
      if (s === 'Gameplay') break;
      for (const name of ['ButtonCollect', 'ButtonPlay']) {
        const p = await page.evaluate((n) => (window.Module && Module.calledRun ? Module.findOnPage(n) : null), name).catch(() => null);
        if (p && s === 'HomeScene') await page.touchscreen.tap(p.x, p.y);
      }
      await page.waitForTimeout(300);
    }
    assert.doesNotMatch(await log(page), / (warning|error): /, 'the game logged a warning or an error');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});
