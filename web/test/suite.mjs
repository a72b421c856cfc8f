// The browser suite: the web build (build/web/app) served from 127.0.0.1 and played by touch in
// headless Chromium, as a phone and as a tablet. Touches are the page's own touch events, sent
// through the DevTools protocol (never the built-in bot); the game's trace file, read from the
// page's file system, tells where the game is. Screenshots go to build/web/test-shots/.
//   node web/test/suite.mjs        (./test.sh web builds first; ROADGUN_WEB_ONLY=REGEX picks cases)
import fs from 'node:fs';
import {execFileSync} from 'node:child_process';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import puppeteer from 'puppeteer-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = path.join(root, 'build/web/app');
const shots = path.join(root, 'build/web/test-shots');
const chromium = process.env.ROADGUN_CHROMIUM || '/usr/bin/chromium';
const TRACE = '/tmp/trace.jsonl';
const PREF = '/libsdl/Roadgun/Roadgun';

// Places on a 16:9 phone screen (844 x 390 CSS pixels), where the game's layout puts them.
const PHONE = {
  titlePlay: [422, 249], middle: [422, 150],
  level1: [272, 81],  // inside the button while the level page opens and after
  accelerate: [150, 195], fire: [779, 351],
  victoryContinue: [299, 280], victoryDouble: [421, 229],  // the Persian panel (a first run's language)
  adClose: [790, 21],
  upgradeCar: [342, 243], garagePlay: [58, 335],
};

// ---- a static server that notes what the browser downloads
const types = {'.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
               '.data': 'application/octet-stream'};
const served = [];
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
  const file = path.join(site, name);
  if (!file.startsWith(site + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    res.writeHead(404);
    res.end();
    return;
  }
  const body = fs.readFileSync(file);
  served.push({name, bytes: body.length});
  res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                      'Content-Length': body.length, 'Cache-Control': 'no-store'});
  res.end(body);
});
await new Promise(r => server.listen(0, '127.0.0.1', r));
const base = `http://127.0.0.1:${server.address().port}/`;

// ---- the browser
fs.rmSync(shots, {recursive: true, force: true});
fs.mkdirSync(shots, {recursive: true});
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'roadgun-chromium-'));
const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
              '--disable-background-networking', '--disable-component-update', '--no-first-run',
              '--disable-sync', '--autoplay-policy=user-gesture-required', `--user-data-dir=${profile}`];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({executablePath: chromium, headless: true, args, userDataDir: profile});

const sleep = ms => new Promise(r => setTimeout(r, ms));
const results = [];
const log = [];

async function openPage(viewport, query = '', beforeLoad = null) {
  const page = await browser.newPage();
  page.roadgunConsole = [];
  page.on('console', m => { page.roadgunConsole.push(m.text()); log.push(`[${m.type()}] ${m.text()}`); });
  page.on('pageerror', e => { page.roadgunConsole.push('pageerror: ' + e.message); log.push('pageerror: ' + e.message); });
  await page.setViewport(viewport);
  page.cdp = await page.createCDPSession();
  if (beforeLoad) await beforeLoad(page);
  await page.goto(base + 'index.html' + query, {waitUntil: 'load'});
  return page;
}
async function firstFrame(page, ms = 60000) {
  await page.waitForFunction('window.roadgunFirstFrameMs !== undefined', {timeout: ms});
  return page.evaluate('window.roadgunFirstFrameMs');
}
// The touches held now, in CSS pixels; the page gets real touch events.
async function touches(page, points) {
  if (points.length === 0) {
    await page.cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    return;
  }
  await page.cdp.send('Input.dispatchTouchEvent', {
    type: 'touchStart',
    touchPoints: points.map(([x, y], i) => ({x, y, id: i + 1, radiusX: 6, radiusY: 6, force: 1})),
  });
}
async function tap(page, at) {
  await touches(page, [at]);
  await sleep(120);
  await touches(page, []);
  await sleep(120);
}
async function trace(page) {
  const text = await page.evaluate(p => {
    try { return Module.FS.readFile(p, {encoding: 'utf8'}); } catch (e) { return ''; }
  }, TRACE);
  return text.split('\n').filter(Boolean).map(l => JSON.parse(l));
}
// Waits for a trace event matching `want` after the first `after` events; returns it and its index.
async function waitEvent(page, want, after = 0, ms = 120000) {
  const until = Date.now() + ms;
  while (Date.now() < until) {
    const events = await trace(page);
    for (let i = after; i < events.length; ++i)
      if (Object.entries(want).every(([k, v]) => events[i][k] === v)) return {event: events[i], index: i + 1};
    await sleep(100);
  }
  throw new Error('no ' + JSON.stringify(want) + ' in the trace');
}
async function shot(page, name) {
  await page.screenshot({path: path.join(shots, name + '.png')});
}
async function saves(page) {
  return page.evaluate(dir => {
    const out = {};
    for (const name of Module.FS.readdir(dir)) {
      if (name === '.' || name === '..') continue;
      const bytes = Module.FS.readFile(dir + '/' + name);
      out[name] = Array.from(bytes).map(b => b.toString(16).padStart(2, '0')).join('');
    }
    return out;
  }, PREF);
}
async function stored(page, atLeast) {
  await page.waitForFunction(n => {
    const s = Module.roadgunStorage;
    return s && s.stored >= n && !s.running && !s.pending;
  }, {timeout: 30000}, atLeast);
}
// ROADGUN_WEB_ONLY=REGEX runs only the cases whose names match (the others are left out, not passed).
const only = process.env.ROADGUN_WEB_ONLY ? new RegExp(process.env.ROADGUN_WEB_ONLY) : null;
async function test(name, body) {
  if (only && !only.test(name)) return;
  const started = Date.now();
  try {
    await body();
    results.push({name, ok: true});
    console.log(`ok - ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (e) {
    results.push({name, ok: false});
    console.log(`not ok - ${name}: ${e.message}`);
    if (process.env.ROADGUN_TEST_STACKS) console.log(e.stack);
  }
}
function expect(what, ok) {
  if (!ok) throw new Error(what);
}

const phone = {width: 844, height: 390, deviceScaleFactor: 3, hasTouch: true, isMobile: true};
const tablet = {width: 1024, height: 768, deviceScaleFactor: 2, hasTouch: true, isMobile: true};
let phonePage = null;
const figures = {};

await test('phone: a first run played by touch from the title to level 2, its saves kept by a reload', async () => {
  const page = phonePage = await openPage(phone, `?trace=${TRACE}`);
  figures.firstFrameMs = await firstFrame(page);
  // Frames a second in this headless, software-drawn browser, for the figures.
  figures.fps = await page.evaluate(() => new Promise(done => {
    let n = 0;
    const was = Module.postMainLoop;
    Module.postMainLoop = () => { ++n; was(); };
    setTimeout(() => { Module.postMainLoop = was; done(n / 2); }, 2000);
  }));
  figures.downloads = served.slice();
  const canvas = await page.evaluate(() => [canvas.width, canvas.height]);
  expect(`the canvas is ${canvas} device pixels, not the screen's 2532x1170`, canvas[0] === 2532 && canvas[1] === 1170);
  await sleep(500);
  await shot(page, 'phone-1-title');
  // A phone's page may make sound only after a touch: the game's audio runs from the first one.
  // (Headless Chromium lets this page's audio run before any touch, whatever its autoplay policy,
  // so only the state after the touch is checked.)
  await tap(page, PHONE.titlePlay);
  await page.waitForFunction(() => window.AL && AL.currentCtx && AL.currentCtx.audioCtx.state === 'running',
                             {timeout: 5000}).catch(() => { throw new Error('no running audio after the first touch'); });
  await sleep(2000);  // the level page's opening
  await shot(page, 'phone-2-levels');
  // A first run shows the intro in the page's own video element, over the canvas. (A slow
  // software-drawn page may still be opening the level page: the tap is tried again.)
  const introShown = () => {
    const v = document.querySelector('.roadgun-video');
    return v && v.style.display !== 'none' && v.currentTime > 0;
  };
  for (let attempt = 0; attempt < 3; ++attempt) {
    await tap(page, PHONE.level1);
    if (await page.waitForFunction(introShown, {timeout: 6000}).then(() => true, () => false)) break;
  }
  expect('no intro video', await page.evaluate(introShown));
  await sleep(1500);
  await shot(page, 'phone-3-intro');
  await tap(page, PHONE.middle);
  const start = await waitEvent(page, {event: 'levelStart', level: 1});
  expect('the intro is still over the game', await page.evaluate(() =>
    [...document.querySelectorAll('.roadgun-video')].every(v => v.style.display === 'none')));
  // Speed up and fire, both held, until the level is over.
  await sleep(300);
  await touches(page, [PHONE.accelerate]);
  await touches(page, [PHONE.accelerate, PHONE.fire]);
  await sleep(4000);
  await shot(page, 'phone-4-level1');
  const end = await waitEvent(page, {event: 'levelEnd'}, start.index, 180000);
  await touches(page, []);
  expect('level 1 ended ' + end.event.result, end.event.result === 'won');
  await sleep(2500);
  await shot(page, 'phone-5-victory');
  // Double coins: the rewarded ad's video plays inside its panel, drawn by the game.
  await tap(page, PHONE.victoryDouble);
  const ad = await waitEvent(page, {event: 'ad', result: 'shown'}, end.index, 10000);
  await sleep(3000);
  await shot(page, 'phone-5b-ad');
  expect('the ad\'s video is over the page instead of inside its panel', await page.evaluate(() =>
    [...document.querySelectorAll('.roadgun-video')].every(v => v.style.display === 'none')));
  const pictures = await page.evaluate(() => Object.values(Module.roadgunVideos || {}).some(v => v.roadgunCopied > 0));
  expect('no picture of the ad\'s video reached the game', pictures);
  await sleep(4000);  // its countdown
  await tap(page, PHONE.adClose);
  await waitEvent(page, {event: 'ad', result: 'rewarded'}, ad.index, 10000);
  await sleep(1000);
  await shot(page, 'phone-5c-doubled');
  await tap(page, PHONE.victoryContinue);
  const garage = await waitEvent(page, {event: 'scene', name: 'PrepairingPage'}, end.index);
  await sleep(800);
  await shot(page, 'phone-6-garage');
  const storedBefore = await page.evaluate(() => Module.roadgunStorage.stored);
  await tap(page, PHONE.upgradeCar);
  const bought = await waitEvent(page, {event: 'purchase'}, garage.index, 10000);
  expect('the upgrade was ' + bought.event.result, bought.event.result === 'paid');
  // Paid in the game; kept once IndexedDB has it.
  await stored(page, storedBefore + 1);
  await sleep(500);
  await shot(page, 'phone-7-bought');
  await tap(page, PHONE.garagePlay);
  await waitEvent(page, {event: 'levelStart', level: 2}, bought.index);
  await sleep(1500);
  await shot(page, 'phone-8-level2');
  await stored(page, storedBefore + 1);
  const before = await saves(page);
  expect('no save files in ' + PREF, Object.keys(before).length >= 5);
  const seen = page.roadgunConsole.length;
  await page.reload({waitUntil: 'load'});
  await firstFrame(page);
  const after = await saves(page);
  for (const [name, bytes] of Object.entries(before))
    expect(`${name} changed across the reload`, after[name] === bytes);
  await waitEvent(page, {event: 'scene', name: 'FirstScene'});
  expect('a reload is still a first run', !page.roadgunConsole.slice(seen).some(l => /first Encounter/.test(l)));
  await sleep(500);
  await shot(page, 'phone-9-reloaded');
});

await test('phone: a second tab of the game is refused while the first is open', async () => {
  expect('no first tab', phonePage);
  const second = await openPage(phone);
  await second.waitForFunction(() => !document.getElementById('refused').classList.contains('hidden'), {timeout: 15000});
  const text = await second.evaluate(() => document.getElementById('refused').textContent);
  expect('refused with ' + text, /already open in another tab/.test(text));
  expect('the second tab started a game', await second.evaluate('window.roadgunFirstFrameMs === undefined'));
  await shot(second, 'phone-10-second-tab');
  await second.close();
});

await test('phone: the page going to the background pauses the level', async () => {
  const page = phonePage;
  await page.close();
  phonePage = await openPage(phone, `?trace=${TRACE}&scene=GamePlay&level=2`);
  await firstFrame(phonePage);
  const start = await waitEvent(phonePage, {event: 'levelStart'});
  await sleep(1000);
  await phonePage.evaluate(() => {
    Object.defineProperty(document, 'hidden', {value: true, configurable: true});
    Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  });
  const pause = await waitEvent(phonePage, {event: 'pause', action: 'open'}, start.index, 10000);
  expect('paused for ' + pause.event.cause, pause.event.cause === 'focus');
  await phonePage.evaluate(() => {
    Object.defineProperty(document, 'hidden', {value: false, configurable: true});
    Object.defineProperty(document, 'visibilityState', {value: 'visible', configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await sleep(800);
  // Back in front, it waits for Continue as a desktop does.
  const events = await trace(phonePage);
  expect('the level went on by itself', !events.slice(pause.index).some(e => e.event === 'pause' && e.action === 'continue'));
  await shot(phonePage, 'phone-11-paused');
  await phonePage.close();
  phonePage = null;
});

// IndexedDB's copy held back, failed or let through, from the page's side of FS.syncfs.
async function storageMode(page, mode) {
  await page.evaluate(mode => {
    const fs = Module.FS;
    fs.roadgunRealSync = fs.roadgunRealSync || fs.syncfs;
    const real = fs.roadgunRealSync;
    window.roadgunHeld = window.roadgunHeld || [];
    if (mode === 'through') {
      fs.syncfs = real;
      window.roadgunHeld.splice(0).forEach(go => go());
    } else {
      fs.syncfs = function(populate, done) {
        if (populate === true) return real.call(fs, populate, done);
        if (mode === 'held') window.roadgunHeld.push(() => real.call(fs, false, done));
        else setTimeout(() => done(new Error('QuotaExceededError (the suite\'s)')), 30);
      };
    }
  }, mode);
}

await test('phone: a purchase counts once IndexedDB has it, a tab closed before that keeps the coins, and a failed copy puts them back', async () => {
  // A player with coins to spend: the cash record made by the command line's `saves set`.
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'roadgun-cash-'));
  const native = path.join(root, 'build/release/app/roadgun');
  const run = (...a) => fs.existsSync(native)
    ? execFileSync(native, [...a, '--data-dir', scratch], {stdio: 'ignore'})
    : execFileSync('node', ['--no-experimental-fetch', path.join(site, 'roadgun.js'), ...a, '--data-dir', scratch], {stdio: 'ignore'});
  run('saves', 'init');
  run('saves', 'set', 'cash.Coins=20000', 'cash.Fuel=5');
  const rich = [...fs.readFileSync(path.join(scratch, 'playerCash.gsdata'))].map(b => b.toString(16).padStart(2, '0')).join('');
  fs.rmSync(scratch, {recursive: true, force: true});

  const garage = async () => {
    const page = await openPage(phone, `?trace=${TRACE}&scene=PrepairingPage`);
    await firstFrame(page);
    await waitEvent(page, {event: 'scene', name: 'PrepairingPage'});
    await sleep(800);
    return page;
  };
  let page = await garage();
  await page.evaluate((dir, hex) => {
    const bytes = new Uint8Array(hex.match(/../g).map(h => parseInt(h, 16)));
    Module.FS.writeFile(dir + '/playerCash.gsdata', bytes);
    return new Promise((ok, no) => Module.FS.syncfs(false, e => (e ? no(e) : ok())));
  }, PREF, rich);
  await page.close();

  // Closed while IndexedDB still waits for the purchase: shown as saving, never as bought, and
  // the next visit has the coins and the car as they were.
  page = await garage();
  const before = await saves(page);
  expect('the garage did not open with the coins given', before['playerCash.gsdata'] === rich);
  await storageMode(page, 'held');
  await tap(page, PHONE.upgradeCar);
  await sleep(1000);
  let events = await trace(page);
  expect('paid before IndexedDB had it', !events.some(e => e.event === 'purchase'));
  expect('no purchase waiting', await page.evaluate(() => Module.roadgunStorage.renamed > Module.roadgunStorage.keptUpTo));
  await shot(page, 'phone-13-saving');
  await page.close();
  page = await garage();
  let now = await saves(page);
  for (const [name, bytes] of Object.entries(before))
    expect(`${name} changed by a purchase the tab never stored`, now[name] === bytes);

  // Let through: paid once stored, and kept by a tab closed right after.
  const paidAt = (await trace(page)).length;
  await tap(page, PHONE.upgradeCar);
  const bought = await waitEvent(page, {event: 'purchase'}, paidAt, 10000);
  expect('the upgrade was ' + bought.event.result, bought.event.result === 'paid');
  expect('paid before IndexedDB had it', await page.evaluate(() => Module.roadgunStorage.keptUpTo >= Module.roadgunStorage.renamed));
  const boughtSaves = await saves(page);
  expect('the coins were not paid', boughtSaves['playerCash.gsdata'] !== before['playerCash.gsdata']);
  await page.close();
  page = await garage();
  now = await saves(page);
  for (const [name, bytes] of Object.entries(boughtSaves))
    expect(`${name} lost the purchase across the reload`, now[name] === bytes);

  // A copy that fails: the player is told, and the records are as before it, in the page and after a reload.
  await storageMode(page, 'fail');
  const failedAt = (await trace(page)).length;
  await tap(page, PHONE.upgradeCar);
  const failed = await waitEvent(page, {event: 'purchase'}, failedAt, 10000);
  expect('the failed purchase was ' + failed.event.result, failed.event.result === 'notStored');
  await sleep(300);
  await shot(page, 'phone-14-not-stored');
  now = await saves(page);
  for (const [name, bytes] of Object.entries(boughtSaves))
    expect(`${name} kept what storage refused`, now[name] === bytes);
  await storageMode(page, 'through');
  await sleep(500);
  await page.close();
  page = await garage();
  now = await saves(page);
  for (const [name, bytes] of Object.entries(boughtSaves))
    expect(`${name} after the failed copy and a reload`, now[name] === bytes);
  await page.close();
});

await test('the connectivity check reaches another site without its leave (CORS), and shows the panel until Retry finds the network', async () => {
  // The probe site: another origin (its own port), answering as a public page does, with no
  // cross-origin headers.
  let hits = 0;
  const probeSite = http.createServer((req, res) => {
    ++hits;
    res.writeHead(200, {'Content-Type': 'text/html'});
    res.end('<!doctype html><html itemscope="" itemtype="http://schema.org/WebPage" lang="en">');
  });
  await new Promise(r => probeSite.listen(0, '127.0.0.1', r));
  const probe = `http://127.0.0.1:${probeSite.address().port}/`;
  const query = `?trace=${TRACE}&scene=NetCheck&set=${encodeURIComponent('probe=' + probe)}&set=probeTimeout%3D3`;
  const retry = [422, 274];  // the panel's Retry on the phone's screen
  try {
    let page = await openPage(phone, query);
    await firstFrame(page);
    const answered = await waitEvent(page, {event: 'netCheck'}, 0, 15000);
    expect('the check found no connection', answered.event.connected === true);
    expect('the probe site was never asked', hits > 0);
    await sleep(500);
    await shot(page, 'phone-15-netcheck-connected');
    expect('the no-connection panel is up', !(await trace(page)).some(e => e.event === 'netCheck' && !e.connected));
    await page.close();

    // The probe site out of reach: the panel, and Retry closes it once the site answers again.
    const blocked = async p => {
      await p.cdp.send('Network.enable');
      await p.cdp.send('Network.setBlockedURLs', {urls: [probe + '*']});
    };
    page = await openPage(phone, query, blocked);
    await firstFrame(page);
    const offline = await waitEvent(page, {event: 'netCheck'}, 0, 15000);
    expect('connected with the probe site blocked', offline.event.connected === false);
    await sleep(500);
    await shot(page, 'phone-16-netcheck-offline');
    await tap(page, retry);
    const still = await waitEvent(page, {event: 'netCheck', retry: true}, offline.index, 15000);
    expect('Retry found a network that is still blocked', still.event.connected === false);
    await page.cdp.send('Network.setBlockedURLs', {urls: []});
    await tap(page, retry);
    const back = await waitEvent(page, {event: 'netCheck', retry: true}, still.index, 15000);
    expect('Retry did not find the network back', back.event.connected === true);
    await sleep(500);
    await shot(page, 'phone-17-netcheck-back');
    await page.close();
  } finally {
    probeSite.close();
  }
});

await test('the address is the command line: a bot level in the page prints the same result line', async () => {
  const options = ['--headless', '--scene', 'GamePlay', '--level', '4', '--autoplay', '--seed', '3'];
  // The x86-64 build's line where it is built, else the same WebAssembly under Node.js.
  const native = path.join(root, 'build/release/app/roadgun');
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'roadgun-bot-'));
  const out = fs.existsSync(native)
    ? execFileSync(native, [...options, '--data-dir', scratch], {encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore']})
    : execFileSync('node', ['--no-experimental-fetch', path.join(site, 'roadgun.js'), ...options, '--data-dir', scratch],
                   {encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore']});
  fs.rmSync(scratch, {recursive: true, force: true});
  const want = out.split('\n').find(l => l.startsWith('level=4 '));
  expect('no result line from ' + (fs.existsSync(native) ? native : 'Node.js'), want);
  // Its saves go to a folder of the page's memory, not the player's.
  const page = await openPage(phone, '?headless&scene=GamePlay&level=4&autoplay&seed=3&data-dir=/tmp/bot');
  await page.waitForFunction('window.roadgunExitCode !== undefined', {timeout: 120000});
  const got = page.roadgunConsole.find(l => l.startsWith('level=4 '));
  expect(`the page printed ${got}, the command line ${want}`, got === want);
  expect('the page\'s run exited ' + (await page.evaluate('window.roadgunExitCode')),
         (await page.evaluate('window.roadgunExitCode')) === 0);
  await page.close();
});

await test('the simulator\'s campaigns played by the WebAssembly build in Node.js give the x86-64 build\'s report', async () => {
  // The simulator starts a game process per campaign (fork and exec, which WebAssembly has not):
  // the x86-64 driver runs, and each campaign is the browser build under Node.js.
  const native = path.join(root, 'build/release/app/roadgun');
  expect('no x86-64 build to drive the campaigns (cmake --build --preset release)', fs.existsSync(native));
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'roadgun-sim-'));
  const sim = (out, env) => execFileSync(native, ['sim', '--runs', '3', '--seed', '21', '--levels', '8', '--threads', '3',
                                                  '--out', path.join(scratch, out)],
                                         {env: {...process.env, ...env}, stdio: 'ignore'});
  sim('native.csv', {});
  sim('node.csv', {ROADGUN_SIM_PLAYER: path.join(root, 'scripts/roadgun-node')});
  const want = fs.readFileSync(path.join(scratch, 'native.csv'), 'utf8');
  const got = fs.readFileSync(path.join(scratch, 'node.csv'), 'utf8');
  fs.rmSync(scratch, {recursive: true, force: true});
  expect('an empty report', want.split('\n').length > 8);
  expect('the reports differ', got === want);
});

await test('the loading bar fills while the game\'s files arrive', async () => {
  const page = await browser.newPage();
  await page.setViewport(phone);
  const cdp = await page.createCDPSession();
  // About a fast phone connection: 3 MB a second.
  await cdp.send('Network.emulateNetworkConditions',
                 {offline: false, latency: 40, downloadThroughput: 3e6, uploadThroughput: 1e6});
  await page.goto(base + 'index.html', {waitUntil: 'domcontentloaded'});
  const seen = new Set();
  let shotTaken = false;
  const until = Date.now() + 60000;
  while (Date.now() < until) {
    const state = await page.evaluate(() => ({
      fill: document.getElementById('loading-fill').style.width,
      shown: !document.getElementById('loading').classList.contains('hidden'),
    }));
    if (!state.shown) break;
    const part = parseFloat(state.fill) || 0;
    if (part > 0 && part < 100) {
      seen.add(Math.round(part));
      if (!shotTaken && part > 30) {
        await shot(page, 'phone-0-loading');
        shotTaken = true;
      }
    }
    await sleep(150);
  }
  expect('the bar showed ' + [...seen].join(', ') + ' %', seen.size >= 3);
  await page.waitForFunction('window.roadgunFirstFrameMs !== undefined', {timeout: 60000});
  await page.close();
});

await test('phone: turned upright, the page asks to be turned back', async () => {
  const page = await openPage({...phone, width: 390, height: 844}, '');
  await firstFrame(page);
  const shown = await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
  expect('no turn message in portrait: ' + shown, shown === 'flex');
  await shot(page, 'phone-12-portrait');
  await page.setViewport(phone);
  await sleep(800);
  const hidden = await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
  expect('the turn message stays in landscape', hidden === 'none');
  const canvas = await page.evaluate(() => [canvas.width, canvas.height]);
  expect(`after the turn the canvas is ${canvas}`, canvas[0] === 2532 && canvas[1] === 1170);
  await page.close();
});

await test('tablet 4:3: the title, settings and level select in Persian, then in English, and the garage', async () => {
  // Places on a 4:3 screen (1024 x 768 CSS pixels).
  const T = {gear: [967, 56], english: [256, 461], closeEnglish: [847, 198], play: [511, 490], level1: [189, 139]};
  const page = await openPage(tablet, `?trace=${TRACE}`);
  await firstFrame(page);
  const canvas = await page.evaluate(() => [canvas.width, canvas.height]);
  expect(`the canvas is ${canvas}`, canvas[0] === 2048 && canvas[1] === 1536);
  await sleep(600);
  await shot(page, 'tablet-1-title-fa');
  await tap(page, T.gear);
  await sleep(1000);
  await shot(page, 'tablet-2-settings-fa');
  await tap(page, T.english);
  const language = await waitEvent(page, {event: 'setting', name: 'language'}, 0, 10000);
  expect('the language is now ' + language.event.value, language.event.value === 'english');
  await sleep(800);
  await shot(page, 'tablet-3-settings-en');
  await tap(page, T.closeEnglish);
  await sleep(800);
  await shot(page, 'tablet-4-title-en');
  await tap(page, T.play);
  await sleep(2500);
  await shot(page, 'tablet-5-levels-en');
  // Not a first run any more (the phone's saves are this site's): a level button opens the garage.
  const opened = (await trace(page)).length;
  for (let attempt = 0; attempt < 3; ++attempt) {
    await tap(page, T.level1);
    if (await waitEvent(page, {event: 'scene', name: 'PrepairingPage'}, opened, 5000).then(() => true, () => false)) break;
  }
  await waitEvent(page, {event: 'scene', name: 'PrepairingPage'}, opened, 1000);
  await sleep(1000);
  await shot(page, 'tablet-6-garage-en');
  await page.close();
});

await browser.close();
server.close();
fs.rmSync(profile, {recursive: true, force: true});

const bytes = {};
for (const d of figures.downloads || []) bytes[d.name] = d.bytes;
console.log('\nwhat the browser downloads for the first frame:');
for (const [name, size] of Object.entries(bytes)) console.log(`  ${name.padEnd(18)} ${String(size).padStart(9)} bytes`);
console.log(`  total              ${String(Object.values(bytes).reduce((a, b) => a + b, 0)).padStart(9)} bytes`);
if (figures.firstFrameMs !== undefined) console.log(`the title's first frame: ${figures.firstFrameMs} ms after the page began`);
if (figures.fps !== undefined) console.log(`frames a second on the phone's title (software WebGL): ${figures.fps}`);
console.log(`screenshots: ${shots}`);
fs.writeFileSync(path.join(shots, 'console.log'), log.join('\n') + '\n');
const passed = results.filter(r => r.ok).length, failed = results.length - passed;
console.log(`\n${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
