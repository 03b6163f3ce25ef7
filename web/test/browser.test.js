// The browser build in a real browser: Debian's Chromium, headless, driven by playwright-core.
// Serves build-web/ on 127.0.0.1, plays whole candies through real touch events (the
// autoplayer's taps, relayed by the page and sent back through the DevTools protocol), unlocks
// a stick by touch and reloads, starts with the network cut, and fails on any console error or
// any request that leaves the page's own origin. Screenshots go to $SUGARCLOUD_WEB_SHOTS
// (default build-web-test/).
//
//   node --test web/test/        (scripts/web.sh first; CHROMIUM=/path overrides the browser)
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { pageDir, shotDir, start } = require('./site.js');

const candyTimeout = 300e3;

let browser, site;

test.before(async () => {
  ({ site, browser } = await start());
});

test.after(async () => {
  if (browser) await browser.close();
  if (site) site.server.close();
});

// A phone or tablet: touch, its viewport, and watchers for what must not happen.
async function device(width, height, { blockStorage = false, deviceScaleFactor = 1 } = {}) {
  const context = await browser.newContext({ viewport: { width, height }, hasTouch: true, isMobile: true, deviceScaleFactor });
  const problems = [];
  const warnings = [];
  context.on('request', (r) => {
    if (!r.url().startsWith(site.origin + '/')) problems.push(`request off the page's origin: ${r.url()}`);
  });
  if (blockStorage) await context.addInitScript(() => Object.defineProperty(window, 'indexedDB', { get: () => undefined }));
  const page = await context.newPage();
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(`console error: ${m.text()}`);
    if (m.type() === 'warning') warnings.push(m.text());
  });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  // Touches through the DevTools protocol are the browser's own, as a finger's would be.
  const cdp = await context.newCDPSession(page);
  // In order, one at a time; a move still waiting takes the newer position instead of queueing
  // another, so a slow moment of the browser can't pile up seconds of stirring.
  const touches = { start: 0, move: 0, end: 0 };
  let queue = Promise.resolve();
  let waitingMove = null;
  const send = (type, p) => cdp.send('Input.dispatchTouchEvent', {
    type: { start: 'touchStart', move: 'touchMove', end: 'touchEnd' }[type],
    touchPoints: type === 'end' ? [] : [{ x: p.x, y: p.y, id: 1 }],
  }).catch((e) => problems.push(`touch: ${e.message}`));
  const touch = (type, x, y) => {
    touches[type]++;
    if (type === 'move' && waitingMove) {
      waitingMove.x = x;
      waitingMove.y = y;
      return queue;
    }
    const p = { x, y };
    if (type === 'move') waitingMove = p;
    queue = queue.then(() => {
      if (waitingMove === p) waitingMove = null;
      return send(type, p);
    });
    return queue;
  };
  await page.exposeFunction('sugarcloudTouchSink', (type, x, y) => { touch(type, x, y); });
  return { context, page, problems, warnings, touches, touch };
}

const state = (page) => page.evaluate(() => {
  if (!window.Module || !Module.calledRun) return { scene: '', log: '' };
  let log = '';
  try { log = FS.readFile('/data/sugarcloud.log', { encoding: 'utf8' }); } catch (e) { /* not yet */ }
  return { scene: Module.ccall('sugarcloud_active_scene', 'string'), log };
});

async function until(d, what, check, timeout = candyTimeout) {
  const end = Date.now() + timeout;
  for (;;) {
    const s = await state(d.page);
    if (check(s)) return s;
    if (d.problems.length) assert.fail(d.problems.join('\n'));
    if (Date.now() > end) assert.fail(`${what}: not within ${timeout / 1000} s; the game's log ends:\n${s.log.split('\n').slice(-15).join('\n')}`);
    await d.page.waitForTimeout(200);
  }
}
const logSays = (text) => (s) => s.log.includes(text);
const sceneIs = (name) => (s) => s.scene === name;

// The store as the game wrote it: "kind length:key value" lines between the header and the checksum.
async function store(page) {
  const text = await page.evaluate(() => {
    try { return FS.readFile('/data/prefs.dat', { encoding: 'utf8' }); } catch (e) { return ''; }
  });
  const out = {};
  for (const line of text.split('\n')) {
    const m = /^([is]) (\d+):(.*)$/.exec(line);
    if (!m) continue;
    const rest = m[3], key = rest.slice(0, Number(m[2])), value = rest.slice(Number(m[2]) + 1);
    out[key] = m[1] === 'i' ? Number(value) : value.slice(value.indexOf(':') + 1);
  }
  return out;
}

// Waits until every save so far has reached the browser's storage.
const synced = (page) => page.waitForFunction(() => !Module.storePending, null, { timeout: 30e3 });

async function shot(d, name) {
  await d.page.screenshot({ path: path.join(shotDir, name + '.png') });
}

async function tapObject(d, name) {
  const p = await d.page.evaluate((n) => Module.findOnPage(n), name);
  assert.ok(p, `nothing to touch at "${name}"`);
  await d.touch('start', p.x, p.y);
  await d.touch('end', p.x, p.y);
}

// The first frame of the home screen, in ms after navigation started.
const homeFrame = (page) => page.evaluate(() => new Promise((resolve) => {
  const tick = () => {
    const ready = window.Module && Module.calledRun && Module.ccall('sugarcloud_active_scene', 'string') === 'HomeScene';
    if (ready) requestAnimationFrame(() => resolve(performance.now()));
    else requestAnimationFrame(tick);
  };
  tick();
}));

const heap = (page) => page.evaluate(() => ({ memory: HEAP8.length, used: Module._sugarcloud_heap_bytes() }));
const mib = (n) => (n / 1048576).toFixed(1);

// One whole candy by the autoplayer, every tap a touch; screenshots along the way.
async function candy(d, prefix, seed) {
  await d.page.goto(`${site.origin}/?autoplay&seed=${seed}`);
  // An abort before home would leave the wait for a frame hanging; the page's errors say why.
  let poll;
  const firstHome = await Promise.race([homeFrame(d.page), new Promise((resolve, reject) => {
    const end = Date.now() + 60e3;
    poll = setInterval(() => {
      if (d.problems.length) reject(new Error(d.problems.join('\n')));
      else if (Date.now() > end) reject(new Error('no home frame within 60 s'));
    }, 200);
  })]).finally(() => clearInterval(poll));
  const atHome = await heap(d.page);
  await d.page.waitForTimeout(600);
  await shot(d, `${prefix}-1-home`);
  // The machine at work, before the finger takes the stick.
  await until(d, 'the machine switched on', logSays('autoplay: switching the machine on'));
  await d.page.waitForTimeout(1500);
  await shot(d, `${prefix}-2-machine`);
  await until(d, 'decorating', logSays('autoplay: opening decoration group 2'));
  await d.page.waitForTimeout(800);
  await shot(d, `${prefix}-3-decorating`);
  await until(d, 'eating', logSays('autoplay: eating'));
  await d.page.waitForTimeout(3000);
  await shot(d, `${prefix}-4-eating`);
  const done = await until(d, 'back home after the candy', logSays('autoplay: back home; done'));
  await d.page.waitForTimeout(800);
  await shot(d, `${prefix}-5-home-again`);
  assert.equal(done.scene, 'HomeScene');
  assert.doesNotMatch(done.log, / (warning|error): /, 'the game logged a warning or an error');
  // The taps and the stirring went in as touches, not straight into the game.
  assert.ok(d.touches.start >= 15 && d.touches.end >= 15, `only ${d.touches.start} touches`);
  assert.ok(d.touches.move >= 30, `only ${d.touches.move} touch moves while gathering`);
  const after = await heap(d.page);
  console.log(`figures ${prefix}: first home frame ${Math.round(firstHome)} ms; wasm memory ${mib(atHome.memory)} MiB at home, ` +
    `${mib(after.memory)} MiB after the candy; heap in use ${mib(atHome.used)} → ${mib(after.used)} MiB; ` +
    `touches ${d.touches.start}/${d.touches.move}/${d.touches.end}`);
}

test('a whole candy on a tablet through touches; an unlock kept over a reload and an offline start', { timeout: 900e3 }, async () => {
  const d = await device(768, 1024);
  try {
    await candy(d, 'tablet', 11);

    // Unlock a locked stick by touch (it plays the built-in video), then reload.
    await d.page.goto(`${site.origin}/`);
    await until(d, 'home', sceneIs('HomeScene'), 60e3);
    await until(d, "the candy's store kept over the reload (the second start counted)", logSays('appStartedNumber 2'), 30e3);
    await d.page.waitForTimeout(1500);
    await tapObject(d, 'ButtonPlay');
    await until(d, 'the making scene', sceneIs('Gameplay'), 60e3);
    await d.page.waitForTimeout(2000);
    await tapObject(d, 'ShapeButton1');
    await d.page.waitForTimeout(5000);
    const locked = 2;  // stick 2 is locked in a new game
    assert.ok(!(await store(d.page)).Data8, 'the stick was unlocked already');
    await tapObject(d, `StickButton${locked}`);
    const end = Date.now() + 90e3;
    while (!String((await store(d.page)).Data8 || '').split(';').includes(String(locked - 1))) {
      assert.ok(Date.now() < end, 'watching the video did not unlock the stick');
      assert.deepEqual(d.problems, []);
      await d.page.waitForTimeout(250);
    }
    await synced(d.page);
    const before = await store(d.page);

    await d.page.reload();
    await until(d, 'home after the reload', sceneIs('HomeScene'), 60e3);
    const kept = await store(d.page);
    for (const key of ['Data8', 'LevelReward', 'VremeIzlaska', 'SoundOn'])
      assert.equal(kept[key], before[key], `"${key}" after the reload`);
    // The game counts this start on top of the stored count: it read the store, not a new one.
    const { log } = await until(d, 'this start counted on top of the stored ones',
      logSays(`appStartedNumber ${before.appStartedNumber + 1}`), 30e3);
    assert.doesNotMatch(log, /damaged|can't save|keeps no saves/);

    // The service worker has every file now: no network, the same game and the same store.
    await d.page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, null, { timeout: 30e3 });
    await synced(d.page);
    await d.context.setOffline(true);
    await d.page.reload();
    await until(d, 'home with the network cut', sceneIs('HomeScene'), 60e3);
    assert.equal((await store(d.page)).Data8, before.Data8, 'the unlock offline');
    await shot(d, 'tablet-6-offline-home');
    assert.deepEqual(d.problems, []);
  } finally {
    await d.context.close();
  }
});

test('a whole candy on a phone through touches; it follows a rotation', { timeout: 600e3 }, async () => {
  const d = await device(390, 844);
  try {
    await candy(d, 'phone', 12);
    await d.page.setViewportSize({ width: 844, height: 390 });
    await d.page.waitForTimeout(1500);
    const canvas = await d.page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    assert.deepEqual(canvas, [844, 390], 'the canvas did not follow the rotation');
    await shot(d, 'phone-6-rotated');
    assert.deepEqual(d.problems, []);
  } finally {
    await d.context.close();
  }
});

test('where the browser keeps no storage, one line and the game plays on', { timeout: 120e3 }, async () => {
  const d = await device(390, 844, { blockStorage: true });
  try {
    await d.page.goto(`${site.origin}/?autoplay&seed=5`);
    await until(d, 'the making scene without storage', sceneIs('Gameplay'), 90e3);
    const said = d.warnings.filter((w) => w.includes('keeps no saves'));
    assert.equal(said.length, 1, `the refusal is said once: ${JSON.stringify(d.warnings)}`);
    assert.deepEqual(d.problems, []);
  } finally {
    await d.context.close();
  }
});

test('the back key goes back through the page history: it closes the gift, then ends the game, and never leaves the page', { timeout: 120e3 }, async () => {
  const d = await device(390, 844);
  try {
    const address = `${site.origin}/`;
    await d.page.goto(address);
    await until(d, 'home', sceneIs('HomeScene'), 60e3);
    await d.page.waitForTimeout(4000);  // the daily gift is up by now
    const ended = () => d.page.evaluate(() => !document.getElementById('again').hidden);
    await d.page.goBack();
    await d.page.waitForTimeout(1500);
    assert.equal(d.page.url(), address);
    assert.equal(await ended(), false, 'the first back (the daily gift open) ended the game');
    // Then each back closes what the gift left open, until the home screen's own back ends it.
    for (let presses = 2; !(await ended()); ++presses) {
      assert.ok(presses <= 5, 'five backs did not end the game');
      await d.page.goBack();
      await d.page.waitForTimeout(2500);
      assert.equal(d.page.url(), address, 'the back key left the page');
    }
    // The game ended as on the desktop, with its store saved; a tap starts it again.
    const p = await d.page.evaluate(() => ({ x: innerWidth / 2, y: innerHeight / 2 }));
    await Promise.all([d.page.waitForEvent('load'), d.page.touchscreen.tap(p.x, p.y)]);
    await until(d, 'home after playing again', sceneIs('HomeScene'), 60e3);
    await until(d, 'the second start counted', logSays('appStartedNumber 2'), 30e3);
    assert.deepEqual(d.problems, []);
  } finally {
    await d.context.close();
  }
});

test('a hidden tab saves at once, before the browser stops its frames', { timeout: 120e3 }, async () => {
  const d = await device(390, 844);
  try {
    await d.page.goto(`${site.origin}/`);
    await until(d, 'home', sceneIs('HomeScene'), 60e3);
    await d.page.waitForTimeout(3000);
    await synced(d.page);
    const syncs = await d.page.evaluate(() => Module.storeSyncs || 0);
    // What the browser does when the tab goes to the background: no more frames, then the
    // event. (A headless page in the back stays 'visible', so both are done here.)
    const visibility = (hidden) => d.page.evaluate((h) => {
      if (h) Module.pauseMainLoop();
      Object.defineProperty(document, 'hidden', { value: h, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
      if (!h) Module.resumeMainLoop();
    }, hidden);
    await visibility(true);
    await d.page.waitForFunction((n) => (Module.storeSyncs || 0) > n && !Module.storePending, syncs, { timeout: 10e3, polling: 100 });
    await visibility(false);
    await d.page.waitForTimeout(1000);
    assert.equal((await state(d.page)).scene, 'HomeScene');
    assert.deepEqual(d.problems, []);
  } finally {
    await d.context.close();
  }
});

test('a phone turned sideways mid-candy and back: the screen turns with it, the candy is finished', { timeout: 600e3 }, async () => {
  const d = await device(390, 844);
  const inside = async (name, width, height) => {
    const p = await d.page.evaluate((n) => Module.findOnPage(n), name);
    assert.ok(p, `"${name}" is gone after the turn`);
    assert.ok(p.x >= 0 && p.x <= width && p.y >= 0 && p.y <= height, `"${name}" is off the ${width}x${height} page: ${p.x}, ${p.y}`);
  };
  try {
    await d.page.goto(`${site.origin}/?autoplay&seed=13`);
    await until(d, 'decorating', logSays('autoplay: opening decoration group 2'));
    await d.page.setViewportSize({ width: 844, height: 390 });
    const sideways = await until(d, 'the screen turned sideways', logSays('screen turned: 844x390'), 10e3);
    assert.equal(sideways.scene, 'Gameplay', 'the turn left the making scene');
    const canvas = await d.page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    assert.deepEqual(canvas, [844, 390], 'the canvas did not fill the sideways page');
    await inside('TopBar/ButtonHome', 844, 390);
    await d.page.waitForTimeout(600);
    await shot(d, 'turned-1-decorating-sideways');
    await until(d, 'eating', logSays('autoplay: eating'));
    await d.page.setViewportSize({ width: 390, height: 844 });
    await until(d, 'the screen turned upright', logSays('screen turned: 390x844'), 10e3);
    await d.page.waitForTimeout(600);
    await shot(d, 'turned-2-eating-upright');
    const done = await until(d, 'back home after the candy', logSays('autoplay: back home; done'));
    assert.equal(done.scene, 'HomeScene');
    assert.doesNotMatch(done.log, / (warning|error): /, 'the game logged a warning or an error');
    assert.deepEqual(d.problems, []);
  } finally {
    await d.context.close();
  }
});

// Screens as sharp as today's: a tablet at device pixel ratio 2, a phone at 3.
const sharpScreens = [
  { name: 'tablet-dpr2', width: 768, height: 1024, scale: 2, seed: 21 },
  { name: 'phone-dpr3', width: 390, height: 844, scale: 3, seed: 22 },
];
for (const screen of sharpScreens) {
  test(`a whole candy by the built-in player at device pixel ratio ${screen.scale} (${screen.width}x${screen.height})`, { timeout: 900e3 }, async () => {
    const d = await device(screen.width, screen.height, { deviceScaleFactor: screen.scale });
    try {
      await candy(d, screen.name, screen.seed);
      assert.deepEqual(d.problems, []);
    } finally {
      await d.context.close();
    }
  });
}

// A touch lifted at once, with no wait between its start and its end, as a child's quick tap.
async function quickTap(d, name) {
  const p = await d.page.evaluate((n) => Module.findOnPage(n), name);
  assert.ok(p, `nothing to touch at "${name}"`);
  await d.touch('start', p.x, p.y);
  await d.touch('end', p.x, p.y);
}
const gone = (d, name) => d.page.waitForFunction((n) => !Module.findOnPage(n), name, { timeout: 30e3, polling: 100 });

test('quick taps at device pixel ratio 2 choose the shape, the stick and the flavour', { timeout: 300e3 }, async () => {
  const d = await device(768, 1024, { deviceScaleFactor: 2 });
  try {
    await d.page.goto(`${site.origin}/`);
    await until(d, 'home', sceneIs('HomeScene'), 60e3);
    await d.page.waitForTimeout(4000);
    // The daily gift comes first on a new game.
    if (await d.page.evaluate(() => !!Module.findOnPage('ButtonCollect'))) {
      await tapObject(d, 'ButtonCollect');
      await d.page.waitForTimeout(4000);
    }
    await shot(d, 'quick-1-home');
    await quickTap(d, 'ButtonPlay');
    await until(d, 'the making scene', sceneIs('Gameplay'), 60e3);
    await d.page.waitForTimeout(3000);
    for (const [button, panel, wait] of [['ShapeButton1', 'ShapePanel', 7000], ['StickButton1', 'StickPanel', 7000], ['FlavorButton1', 'FlavorPanel', 0]]) {
      await quickTap(d, button);
      await gone(d, panel).catch(async () => {
        await shot(d, `quick-lost-${button}`);
        assert.fail(`a quick tap on ${button} did nothing`);
      });
      await d.page.waitForTimeout(wait);
    }
    assert.deepEqual(d.problems, []);
  } finally {
    await d.context.close();
  }
});

// The main thread's busy seconds (DevTools' TaskDuration) over `seconds` of the page.
async function busy(cdp, page, seconds) {
  const taken = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const before = await taken();
  await page.waitForTimeout(seconds * 1000);
  return (await taken()) - before;
}

test('the home screen left alone costs the main thread little more than a page that clears a WebGL canvas every frame', { timeout: 180e3 }, async () => {
  const d = await device(768, 1024, { deviceScaleFactor: 2 });
  try {
    const cdp = await d.context.newCDPSession(d.page);
    await cdp.send('Performance.enable');
    await d.page.goto(`${site.origin}/`);
    await until(d, 'home', sceneIs('HomeScene'), 60e3);
    // Past the arrival and its gift, then nothing touched.
    await d.page.waitForTimeout(10e3);
    const game = await busy(cdp, d.page, 20);
    await shot(d, 'idle-home-dpr2');
    // The reference: a canvas of the same size in device pixels, cleared every frame.
    await d.page.setContent(`<body style="margin:0"><canvas id="c" style="width:100vw;height:100vh;display:block"></canvas><script>
      const c = document.getElementById('c');
      c.width = innerWidth * devicePixelRatio; c.height = innerHeight * devicePixelRatio;
      const gl = c.getContext('webgl');
      const frame = (t) => { gl.clearColor(0.98, 0.94, 0.9, 1); gl.clear(gl.COLOR_BUFFER_BIT); requestAnimationFrame(frame); };
      requestAnimationFrame(frame);
    </script></body>`);
    await d.page.waitForTimeout(3000);
    const reference = await busy(cdp, d.page, 20);
    console.log(`figures idle home at DPR 2, 768x1024: main thread busy ${(game / 20 * 100).toFixed(1)} % of 20 s; ` +
      `the WebGL-clear page ${(reference / 20 * 100).toFixed(1)} %; ${(game / reference).toFixed(2)}x`);
    assert.ok(game <= 3 * reference, `the idle home took ${game.toFixed(2)} s of the main thread, the reference ${reference.toFixed(2)} s`);
    assert.deepEqual(d.problems, []);
  } finally {
    await d.context.close();
  }
});
