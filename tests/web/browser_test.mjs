// The web game in Debian's headless Chromium on a 360 x 640 touch screen:
// it loads, shows the start screen, starts on a tap of the start button, plays
// a few turns by touch, draws a real picture, and keeps the best score and
// the coins over a reload; the English page starts without the Chinese font,
// and a player who switches to Chinese gets it and sees Chinese. Prints the
// page's load and frame figures.
//
//   node tests/web/browser_test.mjs --dir build/web/app/web [--artifacts DIR]
//
// Exit 0 when every check passed, 1 when one failed, 77 when it cannot run here
// (no Chromium, no web build). Waits are generous and nothing is timed as a check.
import { spawn } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { inflateSync } from 'node:zlib';

const SKIP = 77;
const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const CHROMIUM = process.env.TARNWICK_CHROMIUM ?? '/usr/bin/chromium';
const VIEW = { width: 360, height: 640 };
const DESIGN = { width: 720, height: 1280 };
const LONG = 120_000; // loading a cold page in a busy CI machine
const START_BUTTON = { x: 0, y: -90 }; // the start screen's green button, in design units
const TIP_CLOSE = { x: 262, y: 342 }; // the close button of the pop-up offering a helmet

function option(name, fallback) {
  const i = process.argv.indexOf(name);
  return i > 0 ? process.argv[i + 1] : fallback;
}
const dir = resolve(option('--dir', join(repo, 'build/web/app/web')));
// The leaderboard server, when given: the page's score upload must reach it.
const serverBinary = option('--server', null);
const artifacts = resolve(option('--artifacts', join(repo, 'build/web/artifacts')));

let passed = 0;
let failed = 0;
function check(ok, what) {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
}

function startServer() {
  const server = spawn(process.execPath, [join(repo, 'tools/web/serve.mjs'), '--dir', dir, '--port', '0'], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  return new Promise((ready, fail) => {
    let seen = '';
    server.stdout.on('data', (chunk) => {
      seen += chunk;
      const m = seen.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (m) ready({ server, url: m[0] });
    });
    server.on('exit', (code) => fail(new Error(`the server stopped (${code})`)));
  });
}

// Starts the leaderboard server on free ports, answering the page's origin;
// resolves once it says where it listens. Its access lines collect in `lines`.
function startLeaderboard(saltFile, database, origin, lines) {
  const server = spawn(serverBinary, ['--salt-file', saltFile, '--listen', '127.0.0.1:0', '--json-listen', '127.0.0.1:0',
    '--db', `sqlite:${database}`, '--cors-origin', origin], { stdio: ['ignore', 'ignore', 'pipe'] });
  return new Promise((ready, fail) => {
    let seen = '';
    server.stderr.on('data', (chunk) => {
      seen += chunk;
      lines.push(...String(chunk).split('\n').filter(Boolean));
      const form = seen.match(/form service on 127\.0\.0\.1:(\d+)/);
      const json = seen.match(/JSON call on 127\.0\.0\.1:(\d+)/);
      if (form && json) ready({ server, formPort: +form[1], jsonPort: +json[1] });
    });
    server.on('exit', (code) => fail(new Error(`the leaderboard server stopped (${code}): ${seen}`)));
  });
}

// Design units (x right, y up, from the centre) to page pixels, for the
// letterboxed 9:16 picture in the page.
function toPage(point, box) {
  const scale = Math.min(box.width / DESIGN.width, box.height / DESIGN.height);
  return { x: box.x + box.width / 2 + point.x * scale, y: box.y + box.height / 2 - point.y * scale };
}

async function dump(page) {
  return page.evaluate(() => (window.Module && Module.tarnwick && Module.tarnwick.dump ? Module.tarnwick.dump() : null));
}

async function waitFor(page, what, test, timeout = LONG) {
  const until = Date.now() + timeout;
  for (;;) {
    const state = await dump(page).catch(() => null);
    if (state && test(state)) return state;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// The width, height and count of distinct colours of a PNG (8-bit RGB or RGBA, no interlace).
function pngSummary(bytes) {
  if (bytes.readUInt32BE(0) !== 0x89504e47) return null;
  let width = 0, height = 0, channels = 0;
  const data = [];
  for (let at = 8; at < bytes.length; ) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('ascii', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = { 2: 3, 6: 4 }[body[9]] ?? 0;
      if (body[8] !== 8 || body[12] !== 0 || !channels) return { width, height, colours: -1 };
    } else if (type === 'IDAT') data.push(body);
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  const colours = new Set();
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? rows[y * stride + x - channels] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c;
      const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      const add = [0, a, b, (a + b) >> 1, paeth][filter];
      rows[y * stride + x] = (line[x] + add) & 0xff;
    }
    for (let x = 0; x < width; x += 4) {
      const i = y * stride + x * channels;
      colours.add((rows[i] << 16) | (rows[i + 1] << 8) | rows[i + 2]);
    }
  }
  return { width, height, colours: colours.size };
}

// A pop-up or another screen over the game: taps would go to it.
// (The title fading out after the start covers nothing, and neither does the
// black fade in and out of a level: a tap on the start screen can come while
// the screen is still fading in, and the fade passes by itself.)
const covered = (s) => s.game.views.some((v) => !['GameView', 'AdBanner', 'LogoTitel', 'FlashBlack'].includes(v));

// The gun's elevation, in degrees, that points from the gunman to the opponent.
function aimAt(game) {
  const [gx, gy] = game.gunman.position;
  const [ox, oy] = game.opponent.position;
  return (Math.atan2(oy - gy, Math.abs(ox - gx)) * 180) / Math.PI;
}

// The helmet offer after the first kill, which can open while the gun is
// already swinging: refuses it as a player would, with its close button.
// Returns whether there was one.
async function refuseOffer(page, box, state) {
  if (!state.game.views.includes('TipBoxView')) return false;
  const close = toPage(TIP_CLOSE, box);
  await page.touchscreen.tap(close.x, close.y);
  await waitFor(page, 'the offer to close', (s) => s.game && !s.game.views.includes('TipBoxView'));
  return true;
}

// Plays up to `turns` shots by touch, each tapped as the swinging gun comes
// in line with the opponent (a little early, for the time a tap takes to
// arrive); a tap that fires nothing is tried again. Stops at game over or
// when something covers the game. Returns the last state.
async function playTurns(page, box, turns) {
  const field = toPage({ x: 0, y: 200 }, box);
  const LEAD = 3;
  let shots = 0;
  for (let turn = 0; turn < turns; turn++) {
    let state = await waitFor(page, 'the gun to aim', (s) =>
      s.game && (s.game.isGameOver || covered(s) || (s.game.gunman.aiming && s.game.opponent)));
    if (await refuseOffer(page, box, state)) {
      turn--;
      continue;
    }
    if (state.game.isGameOver || covered(state)) break;
    const target = aimAt(state.game);
    state = await waitFor(page, 'the gun to come in line', (s) =>
      s.game && (s.game.isGameOver || covered(s) || !s.game.gunman.aiming || s.game.gunman.elevation >= target - LEAD));
    if (await refuseOffer(page, box, state)) {
      turn--;
      continue;
    }
    if (state.game.isGameOver || covered(state)) break;
    for (let attempt = 0; ; attempt++) {
      await page.touchscreen.tap(field.x, field.y);
      try {
        state = await waitFor(page, 'the shot', (s) => s.game && (!s.game.gunman.aiming || s.game.isGameOver || covered(s)), 3000);
        break;
      } catch (error) {
        if (attempt >= 5) throw error;
      }
    }
    shots++;
    // The shot, the reply and the climb play out before the next aim.
    await waitFor(page, 'the next aim', (s) => s.game && (s.game.gunman.aiming || s.game.isGameOver || covered(s)));
  }
  return { ...(await dump(page)), shots };
}

// The saved store as IndexedDB holds it: the size of /data/store.db in the
// file system's database, or -1 when it is not there.
async function storedStoreSize(page) {
  return page.evaluate(() => new Promise((done) => {
    const open = indexedDB.open('/data');
    open.onerror = () => done(-1);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) return done(-1);
      const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/data/store.db');
      get.onsuccess = () => done(get.result && get.result.contents ? get.result.contents.length : -1);
      get.onerror = () => done(-1);
    };
  }));
}

// A fresh player whose settings point at a leaderboard server started here:
// after a reload the game's score upload, through the browser's fetch and the
// server's CORS answers, must reach the server.
async function playOnline(browser, url, profile) {
  const context = await browser.createBrowserContext();
  const lines = [];
  let leaderboard = null;
  try {
    const page = await context.newPage();
    await page.setViewport({ ...VIEW, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    await page.goto(url, { waitUntil: 'load', timeout: LONG });
    await waitFor(page, 'the start screen', (s) => s.game && s.game.views.includes('StartView'));
    const settings = await page.evaluate(() => JSON.parse(Module.FS.readFile('/data/settings.json', { encoding: 'utf8' })));

    const saltFile = join(profile, 'salt');
    writeFileSync(saltFile, settings.leaderboard.signSalt + '\n');
    leaderboard = await startLeaderboard(saltFile, join(profile, 'leaderboard.sqlite'), new URL(url).origin, lines);
    settings.leaderboard.serviceAddress = `http://127.0.0.1:${leaderboard.formPort}/v1/`;
    settings.leaderboard.serverUrl = `http://127.0.0.1:${leaderboard.jsonPort}/`;
    await page.evaluate((text) => {
      Module.FS.writeFile('/data/settings.json', text);
      Module.tarnwickStorage.flushIfChanged();
    }, JSON.stringify(settings, null, 1));
    await page.waitForFunction(() => Module.tarnwickStorage.idle(), { timeout: LONG });

    await page.reload({ waitUntil: 'load', timeout: LONG });
    await waitFor(page, 'the start screen with the new settings', (s) => s.game && s.game.views.includes('StartView'));
    const until = Date.now() + LONG;
    const uploaded = () => lines.some((l) => / POST \/v1\/[^/ ]+\/post 200 /.test(l));
    while (!uploaded() && Date.now() < until) await new Promise((r) => setTimeout(r, 100));
    check(uploaded(), 'the page\'s score upload reaches the leaderboard server');
    // The answer reaches the game only if the server's CORS headers let the browser hand it over.
    const answered = await waitFor(page, 'the game to hear the upload\'s answer',
      (s) => s.online && s.online.last && s.online.last.post, LONG).catch(() => null);
    const post = answered && answered.online.last.post;
    check(post && post.ok, `the game hears the server's answer through the browser (${JSON.stringify(post)})`);
  } finally {
    if (leaderboard) leaderboard.server.kill();
    await context.close().catch(() => {});
    if (failed) console.log(lines.slice(-10).join('\n'));
  }
}

// The Chinese font, which the page fetches only when a text needs it.
const CJK_FONT = /\/wqy-microhei\.ttc$/;

// A player who switches to Chinese (the settings' `language`, then a reload):
// the page fetches the Chinese font, and texts are drawn in it.
async function switchToChinese(page, fontRequests) {
  const settings = await page.evaluate(() => JSON.parse(Module.FS.readFile('/data/settings.json', { encoding: 'utf8' })));
  settings.language = 'Chinese';
  await page.evaluate((text) => {
    Module.FS.writeFile('/data/settings.json', text);
    Module.tarnwickStorage.flushIfChanged();
  }, JSON.stringify(settings, null, 1));
  await page.waitForFunction(() => Module.tarnwickStorage.idle(), { timeout: LONG });
  check(fontRequests.length === 0, `nothing in English play needed the Chinese font (${fontRequests.length} requests)`);
  await page.reload({ waitUntil: 'load', timeout: LONG });
  await waitFor(page, 'the start screen in Chinese', (s) => s.game && s.game.views.includes('StartView'));
  const drawn = await page.waitForFunction(() => Module.tarnwick.cjkTextsDrawn > 0, { timeout: LONG })
    .then(() => page.evaluate(() => Module.tarnwick.cjkTextsDrawn)).catch(() => 0);
  check(fontRequests.some((r) => r.status === 200), `in Chinese the page fetches the Chinese font (${JSON.stringify(fontRequests)})`);
  check(drawn > 0, `texts are drawn in the Chinese font (${drawn})`);
  await new Promise((r) => setTimeout(r, 500));
  await page.screenshot({ path: join(artifacts, 'web-chinese.png') });
}

async function main() {
  if (!existsSync(CHROMIUM)) {
    console.log(`skipped: no Chromium at ${CHROMIUM}`);
    return SKIP;
  }
  if (!existsSync(join(dir, 'index.html'))) {
    console.log(`skipped: no web build in ${dir} (./web --build-only makes it)`);
    return SKIP;
  }
  const require = createRequire(join(repo, 'tools/web/package.json'));
  let puppeteer;
  try {
    puppeteer = require('puppeteer-core');
  } catch {
    console.log('skipped: puppeteer-core is not installed (./web installs it)');
    return SKIP;
  }
  mkdirSync(artifacts, { recursive: true });
  const profile = mkdtempSync(join(tmpdir(), 'tarnwick-chromium-'));
  const { server, url } = await startServer();
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    userDataDir: profile,
    protocolTimeout: LONG,
    // WebGL through the software rasteriser: CI machines have no GPU.
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio',
      // As a phone's browser: no sound before the player touches the page.
      '--autoplay-policy=user-gesture-required'],
  });
  const figures = {};
  const log = [];
  try {
    const page = await browser.newPage();
    page.on('console', (m) => log.push(`${m.type()}: ${m.text()}`));
    page.on('pageerror', (e) => log.push(`pageerror: ${e.message}`));
    const fontRequests = [];
    page.on('request', (r) => { if (CJK_FONT.test(r.url())) fontRequests.push({ url: r.url(), status: 0 }); });
    page.on('response', (r) => {
      if (CJK_FONT.test(r.url())) fontRequests.push({ url: r.url(), status: r.status() });
    });
    await page.setViewport({ ...VIEW, deviceScaleFactor: 2, isMobile: true, hasTouch: true });

    await page.goto(url, { waitUntil: 'load', timeout: LONG });
    await page.waitForFunction(() => window.Module && Module.tarnwick && Module.tarnwick.firstFrameAt, {
      timeout: LONG,
    });
    figures.firstFrameMs = await page.evaluate(() => Module.tarnwick.firstFrameAt);
    let state = await waitFor(page, 'the start screen', (s) => s.game && s.game.views.includes('StartView'));
    figures.startScreenMs = await page.evaluate(() => performance.now());
    check(!state.game.isStartGame, 'the start screen shows before any tap');
    // The start screen's texts are drawn by now (it has faded in); none needed the Chinese font.
    await new Promise((r) => setTimeout(r, 1000));
    check(fontRequests.length === 0, `the English page starts without the Chinese font (${fontRequests.length} requests)`);
    const before = { bestScore: state.game.bestScore, coins: state.game.coins };

    const box = await page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { x: r.x, y: r.y, width: r.width, height: r.height };
    });
    check(box.width === VIEW.width && box.height === VIEW.height, `the game fills the page (${box.width} x ${box.height})`);
    const scroll = await page.evaluate(() => ({
      x: document.documentElement.scrollWidth > innerWidth,
      y: document.documentElement.scrollHeight > innerHeight,
    }));
    check(!scroll.x && !scroll.y, 'the page has nothing to scroll');

    const audio = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
    const start = toPage(START_BUTTON, box);
    await page.touchscreen.tap(start.x, start.y);
    state = await waitFor(page, 'the run to start', (s) => s.game && !s.game.views.includes('StartView'));
    check(true, 'a tap on the start button leaves the start screen');
    await page.waitForFunction(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === 'running',
      { timeout: LONG }).catch(() => {});
    check((await audio()) === 'running', `the sound plays after the first touch (${await audio()})`);

    await page.evaluate(() => Module.tarnwick.frameTimes(true));
    const frameClock = await page.evaluate(() => {
      window.__frameGaps = [];
      let last = performance.now();
      (function tick(now) {
        window.__frameGaps.push(now - last);
        last = now;
        if (window.__frameGaps.length < 100000) requestAnimationFrame(tick);
      })(last);
      return true;
    });
    check(frameClock, 'the page measures its frames');

    state = await playTurns(page, box, 5);
    const game = state.game;
    check(state.shots >= 1, `taps on the play field fired (${state.shots} shots)`);
    check(game && game.isStartGame, `the run went on for the taps (${JSON.stringify(game && game.views)})`);
    check(game && Number.isInteger(game.score) && game.score >= 0, `the score reads ${game && game.score}`);
    check(game && game.bestScore >= game.score, `the best score (${game && game.bestScore}) is at least the score`);
    const frames = await page.evaluate(() => Module.tarnwick.frameTimes(false));
    const gaps = await page.evaluate(() => window.__frameGaps.slice(1));
    figures.frameWorkMeanMs = frames.meanMs;
    figures.frameWorkLongestMs = frames.longestMs;
    figures.frames = frames.frames;
    figures.frameIntervalMeanMs = gaps.reduce((a, b) => a + b, 0) / Math.max(gaps.length, 1);
    check(frames.frames > 0, `frames ran while playing (${frames.frames})`);

    const shot = join(artifacts, 'web-play.png');
    await page.screenshot({ path: shot });
    const picture = pngSummary(readFileSync(shot));
    check(picture && picture.width === VIEW.width * 2 && picture.height === VIEW.height * 2,
      `the screenshot is ${picture && picture.width} x ${picture && picture.height}`);
    check(picture && picture.colours > 50, `the screenshot is a real picture (${picture && picture.colours} colours)`);

    // Another tab in front: the page is told it is hidden, and the game pauses as on a phone.
    const setHidden = (hidden) => page.evaluate((hidden) => {
      for (const [name, value] of [['hidden', hidden], ['visibilityState', hidden ? 'hidden' : 'visible']]) {
        Object.defineProperty(document, name, { configurable: true, get: () => value });
      }
      document.dispatchEvent(new Event('visibilitychange'));
      return Module.tarnwick.paused();
    }, hidden);
    check((await setHidden(true)) === true, 'a hidden page pauses the game');
    check((await setHidden(false)) === false, 'the game resumes when the page shows again');

    // The saved files reach the browser's storage after the frame that wrote them.
    await page.waitForFunction(() => Module.tarnwickStorage.idle() && Module.tarnwickStorage.flushes > 0, {
      timeout: LONG,
    });
    const saved = await dump(page);
    const storeSize = await storedStoreSize(page);
    check(storeSize > 0, `the saved store is in IndexedDB (${storeSize} bytes)`);
    await page.reload({ waitUntil: 'load', timeout: LONG });
    const again = await waitFor(page, 'the start screen after the reload', (s) => s.game && s.game.views.includes('StartView'));
    check(again.game.bestScore === saved.game.bestScore && again.game.bestScore >= before.bestScore,
      `the best score survives the reload (${saved.game.bestScore} -> ${again.game.bestScore})`);
    check(again.game.coins === saved.game.coins, `the coins survive the reload (${saved.game.coins} -> ${again.game.coins})`);
    check(again.game.killNum === saved.game.killNum, `the kills survive the reload (${saved.game.killNum} -> ${again.game.killNum})`);

    // A desktop browser's mouse plays as well as a finger.
    await page.mouse.click(start.x, start.y);
    await waitFor(page, 'a click to start the run', (s) => s.game && !s.game.views.includes('StartView'));
    check(true, 'a mouse click on the start button leaves the start screen');

    await switchToChinese(page, fontRequests);

    if (serverBinary) await playOnline(browser, url, profile);
  } finally {
    writeFileSync(join(artifacts, 'web-console.log'), log.join('\n') + '\n');
    await browser.close().catch(() => {});
    server.kill();
    rmSync(profile, { recursive: true, force: true });
  }
  const round = (v) => Math.round(v * 10) / 10;
  console.log(`web figures: ${JSON.stringify(Object.fromEntries(Object.entries(figures).map(([k, v]) => [k, round(v)])))}`);
  console.log(`${passed} passed, ${failed} failed`);
  return failed === 0 ? 0 : 1;
}

main().then(
  (code) => process.exit(code),
  (error) => {
    console.log(`FAIL ${error.stack || error}`);
    console.log(`${passed} passed, ${failed + 1} failed`);
    process.exit(1);
  },
);
