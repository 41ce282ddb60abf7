// Browser tests of the WebAssembly build: Debian's chromium, headless, software WebGL2
// (SwiftShader), driven by puppeteer-core. scripts/test.sh runs them after the native suite:
//   node tests/web/run.js [--root build/web] [--only NAME] [--variant st|mt|both] [--native PATH]
// Each test waits for the thing itself (a trace event, a frame count), with generous limits.
'use strict';

const { spawn } = require('child_process');
const path = require('path');
const fs = require('fs');
const os = require('os');
const puppeteer = require('puppeteer-core');

const argv = process.argv.slice(2);
const option = (name, fallback) => {
  const i = argv.indexOf(name);
  return i >= 0 && i + 1 < argv.length ? argv[i + 1] : fallback;
};
const repo = path.resolve(__dirname, '..', '..');
const root = path.resolve(option('--root', path.join(repo, 'build', 'web')));
const only = option('--only', '');
const variant = option('--variant', 'both');  // st (no threads), mt (threads) or both
// The native game (scripts/test.sh passes its Debug build): a replay saved in the page must
// play back the same there. Without it that part is left out, and the output says so.
const native = option('--native', process.env.TUMBLEKIN_NATIVE || '');
const chromium = process.env.TUMBLEKIN_CHROMIUM || '/usr/bin/chromium';
const LIMIT_MS = Number(process.env.TUMBLEKIN_WEB_TEST_LIMIT_MS || 240000);

const PORTRAIT = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

// A server of build/web; isolation: with the cross-origin isolation headers (threads).
function serve(isolation) {
  return new Promise((resolve, reject) => {
    const args = [path.join(repo, 'scripts', 'web_serve.py'), '--root', root, '--port', '0', '--quiet'];
    if (!isolation) args.push('--no-isolation');
    const child = spawn('python3', args, { stdio: ['ignore', 'pipe', 'inherit'] });
    let out = '';
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const m = out.match(/http:\/\/([\d.]+):(\d+)\//);
      if (m) resolve({ child, url: `http://127.0.0.1:${m[2]}/` });
    });
    child.on('exit', (code) => reject(new Error('the server stopped: ' + code)));
  });
}

async function waitFor(page, what, test, arg, limit = LIMIT_MS) {
  try {
    await page.waitForFunction(test, { timeout: limit, polling: 100 }, arg);
  } catch (e) {
    const tail = await page.evaluate(() => (window.tumblekin ? window.tumblekin.trace.slice(-8) : []));
    throw new Error(`no ${what} within ${limit / 1000} s; the trace ends with:\n  ${tail.join('\n  ')}`);
  }
}

const hasEvent = (event, extra) => waitForEventFn(event, extra);
function waitForEventFn(event, extra) {
  return { event, extra: extra || {} };
}
async function until(page, event, extra, from = 0) {
  await waitFor(page, `'${event}' ${JSON.stringify(extra || {})}`, ({ event, extra, from }) => {
    const t = window.tumblekin && window.tumblekin.trace;
    if (!t) return false;
    for (let i = from; i < t.length; ++i) {
      const line = JSON.parse(t[i]);
      if (line.event !== event) continue;
      if (Object.keys(extra).every((k) => JSON.stringify(line[k]) === JSON.stringify(extra[k]))) return true;
    }
    return false;
  }, { ...hasEvent(event, extra), from });
  return page.evaluate(({ event, from }) => window.tumblekin.trace.slice(from).map((l) => JSON.parse(l))
    .filter((l) => l.event === event), { event, from });
}

async function step(page, text) {
  const error = await page.evaluate((t) => window.tumblekin.step(t), text);
  if (error) throw new Error(`step ${text}: ${error}`);
}

// A step whose results are trace lines: the lines of that event it wrote.
async function stepFor(page, text, event) {
  const from = await page.evaluate(() => window.tumblekin.trace.length);
  await step(page, text);
  return until(page, event, {}, from);
}

// {"dump":WHAT}: the object the dump line holds under WHAT.
async function dump(page, what) {
  const lines = (await stepFor(page, JSON.stringify({ dump: what }), 'dump')).filter((l) => what in l);
  return lines[lines.length - 1][what];
}

// A page of the game in a browser or a browser context; before: a function run in the page
// before any of its scripts (to stand in for a browser API).
async function open(browser, base, args, viewport = PORTRAIT, before = null) {
  const page = await browser.newPage();
  await page.emulate({ viewport, userAgent: await page.browser().userAgent() });
  if (before) await page.evaluateOnNewDocument(before);
  page.errors = [];
  page.on('console', (m) => { if (m.type() === 'error') page.errors.push(m.text()); });
  page.on('pageerror', (e) => page.errors.push(String(e)));
  await page.goto(base + 'index.html' + (args ? '?args=' + encodeURIComponent(args) : ''));
  await waitFor(page, 'first frames', () => window.tumblekin && window.tumblekin.frame > 10);
  return page;
}

// Touches as a phone's screen sends them (one session per page keeps the fingers down).
async function touch(page, type, points) {
  if (!page.touchSession) page.touchSession = await page.target().createCDPSession();
  await page.touchSession.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map(([x, y], id) => ({ x, y, id, radiusX: 4, radiusY: 4, force: 1 })),
  });
}

// Frames pass: n more than now.
async function frames(page, n) {
  const start = await page.evaluate(() => window.tumblekin.frame);
  await waitFor(page, `${n} frames`, ({ start, n }) => window.tumblekin.frame >= start + n, { start, n });
}

function assert(condition, message) {
  if (!condition) throw new Error(message);
}

// A finger's tap at a point of the page (CSS pixels): down, a few frames, up.
async function tap(page, x, y) {
  await touch(page, 'touchStart', [[x, y]]);
  await frames(page, 3);
  await touch(page, 'touchEnd', []);
}

// A finger's tap on the control drawn with this text ({"dump":"ui"}: rects in canvas pixels,
// origin bottom-left).
async function tapControl(page, text) {
  const lines = (await stepFor(page, '{"dump":"ui"}', 'dump')).filter((l) => 'controls' in l);
  const control = lines[lines.length - 1].controls.find((c) => c.text === text && c.visible);
  assert(control, `no visible control "${text}" on the screen`);
  const [x, y, w, h] = control.rect;
  const [height, ratio] = await page.evaluate(() => [canvas.height, devicePixelRatio]);
  await tap(page, (x + w / 2) / ratio, (height - y - h / 2) / ratio);
}

// The debug menu's page with this title, turned to with its next-page button.
async function turnTo(page, title) {
  for (let i = 0; i < 12; ++i) {
    const pages = await until(page, 'debug_page');
    if (pages[pages.length - 1].title === title) return;
    await stepFor(page, '{"invoke":"ReziDozivPage.NextPage"}', 'debug_page');
  }
  throw new Error(`no debug page "${title}"`);
}

// The trace's lines of that event so far, parsed, from line `from` on.
async function events(page, event, from = 0) {
  return page.evaluate(({ event, from }) => window.tumblekin.trace.slice(from).map((l) => JSON.parse(l))
    .filter((l) => l.event === event), { event, from });
}
const traceLength = (page) => page.evaluate(() => window.tumblekin.trace.length);

// A browser context of its own (storage, permissions, downloads), and its id for CDP.
async function freshContext(browser) {
  const context = await browser.createBrowserContext();
  const cdp = await browser.target().createCDPSession();
  return { context, cdp, id: context.id };
}

const tests = {
  async 'the page loads and plays with no console error'(browser, base) {
    const page = await open(browser, base, '--seed 3');
    await until(page, 'level_started');
    await frames(page, 60);
    const trace = await page.evaluate(() => window.tumblekin.trace.map((l) => JSON.parse(l).event));
    assert(trace[0] === 'run_started', 'the trace starts with ' + trace[0]);
    assert(page.errors.length === 0, 'console errors:\n  ' + page.errors.join('\n  '));
    const size = await page.evaluate(() => [canvas.width, canvas.height, devicePixelRatio]);
    assert(size[0] === 390 * 2 && size[1] === 844 * 2, 'canvas at the device pixel ratio: ' + size);
    // The density is 96 CSS pixels an inch times the ratio, counted once.
    const screen = (await stepFor(page, '{"dump":"ui"}', 'dump')).pop().screen;
    assert(screen.width === 780 && screen.height === 1688 && screen.dpi === 192, 'the screen: ' + JSON.stringify(screen));
    // Turned to landscape: the canvas, and the drawing, follow.
    await page.setViewport({ ...PORTRAIT, width: 844, height: 390 });
    await waitFor(page, 'the canvas turned', () => canvas.width === 844 * 2 && canvas.height === 390 * 2);
    await frames(page, 10);
    assert(page.errors.length === 0, 'console errors after turning:\n  ' + page.errors.join('\n  '));
    await page.close();
  },

  async 'the bot wins and loses a level'(browser, base) {
    const page = await open(browser, base, '--autoplay alternate --seed 3');
    await until(page, 'game_over', { outcome: 'win' });
    await until(page, 'game_over', { outcome: 'lose' });
    assert(page.errors.length === 0, 'console errors:\n  ' + page.errors.join('\n  '));
    await page.close();
  },

  async 'a finger dragged right moves the figure right'(browser, base) {
    const page = await open(browser, base, '--seed 3');
    await until(page, 'level_started');
    // The run starts on the title: tap it away (it takes the taps until it has closed).
    await until(page, 'fade_out_completed');
    await stepFor(page, '{"press":"Tap to play"}', 'popup_closed');
    await frames(page, 30);
    const x = [PORTRAIT.width * 0.5, PORTRAIT.width * 0.5, PORTRAIT.height * 0.6];
    await touch(page, 'touchStart', [[x[0], x[2]]]);
    const before = (await dump(page, 'player')).position[0];
    for (let i = 1; i <= 10; ++i) {
      await touch(page, 'touchMove', [[x[0] + i * 14, x[2]]]);
      await frames(page, 2);
    }
    await frames(page, 60);
    const after = (await dump(page, 'player')).position[0];
    await touch(page, 'touchEnd', []);
    const drags = await page.evaluate(() => window.tumblekin.trace.filter((l) => JSON.parse(l).event === 'drag').length);
    assert(drags > 0, 'no drag in the trace');
    // The track's x grows to the screen's right (the same as the native window tests).
    assert(after > before + 0.5, `the figure went from x ${before} to ${after}`);
    await page.close();
  },

  async 'a three-finger tap opens the menu'(browser, base) {
    const page = await open(browser, base, '--seed 3');
    await until(page, 'level_started');
    const from = await page.evaluate(() => window.tumblekin.trace.length);
    const y = PORTRAIT.height * 0.5;
    await touch(page, 'touchStart', [[100, y], [195, y], [290, y]]);
    await frames(page, 3);
    await touch(page, 'touchEnd', []);
    await until(page, 'debug_menu', { open: true }, from);
    await page.close();
  },

  async 'a value typed into the tuning page survives a reload'(browser, base) {
    const args = '--seed 3 --debug-menu';
    let page = await open(browser, base, args);
    await until(page, 'debug_page');
    await turnTo(page, 'Tumblekin');
    const set = await stepFor(page, '{"type":"0.73","into":"Sensibility"}', 'prefs_set');
    const key = set[set.length - 1].key;
    // Stored in IndexedDB a moment later (the page copies the settings folder there): two
    // copies completed, as the first may have started before the set.
    const saved = await page.evaluate(() => window.tumblekin.saved);
    await waitFor(page, 'the settings saved to IndexedDB', (s) => window.tumblekin.saved >= s + 2, saved);
    await page.close();
    page = await open(browser, base, args);
    const prefs = await dump(page, 'prefs');
    assert(Math.abs(prefs[key] - 0.73) < 1e-6, `after the reload ${key} is ${prefs[key]}`);
    await page.close();
  },

  async 'Copy Settings reaches the browser clipboard, or a text box where it refuses'(browser, base) {
    for (const refuse of [false, true]) {
      const context = await browser.createBrowserContext();
      if (!refuse) await context.overridePermissions(base, ['clipboard-read', 'clipboard-sanitized-write']);
      const page = await context.newPage();
      if (refuse) {
        await page.evaluateOnNewDocument(() => {
          navigator.clipboard.writeText = () => Promise.reject(new DOMException('refused', 'NotAllowedError'));
        });
      }
      await page.goto(base + 'index.html?args=' + encodeURIComponent('--seed 3 --debug-menu'));
      await waitFor(page, 'first frames', () => window.tumblekin && window.tumblekin.frame > 10);
      await turnTo(page, 'Generic Settings');
      const set = await stepFor(page, '{"press":"Copy Settings"}', 'clipboard_set');
      const text = set[set.length - 1].text;
      assert(text.startsWith('{'), 'copied ' + text.slice(0, 40));
      if (refuse) {
        await waitFor(page, 'the text box', (t) => getComputedStyle(document.getElementById('clipbox')).display ===
                      'flex' && document.getElementById('cliptext').value === t, text, 20000);
      } else {
        const written = await page.evaluate(() => navigator.clipboard.readText());
        assert(written === text, `the browser's clipboard holds ${String(written).slice(0, 40)}`);
      }
      await context.close();
    }
  },

  async 'the canvas shows a level'(browser, base) {
    for (const viewport of [PORTRAIT, { ...PORTRAIT, width: 844, height: 390 }]) {
      const page = await open(browser, base, '--seed 3', viewport);
      await until(page, 'level_started');
      await frames(page, 90);
      const shot = await page.screenshot({ encoding: 'base64' });
      if (process.env.TUMBLEKIN_WEB_SHOTS) {
        require('fs').writeFileSync(path.join(process.env.TUMBLEKIN_WEB_SHOTS,
          `level-${viewport.width}x${viewport.height}.png`), Buffer.from(shot, 'base64'));
      }
      // Colours counted in the page itself, from the screenshot it decodes.
      const stats = await page.evaluate(async (b64) => {
        const blob = await (await fetch('data:image/png;base64,' + b64)).blob();
        const image = await createImageBitmap(blob);
        const c = new OffscreenCanvas(image.width, image.height);
        const g = c.getContext('2d');
        g.drawImage(image, 0, 0);
        const data = g.getImageData(0, 0, image.width, image.height).data;
        const counts = new Map();
        for (let i = 0; i < data.length; i += 4 * 7) {
          const key = (data[i] >> 4) << 8 | (data[i + 1] >> 4) << 4 | data[i + 2] >> 4;
          counts.set(key, (counts.get(key) || 0) + 1);
        }
        const total = data.length / (4 * 7);
        return { colours: counts.size, largest: Math.max(...counts.values()) / total,
                 cover: getComputedStyle(document.getElementById('cover')).display };
      }, shot);
      assert(stats.cover === 'none', 'the loading cover is still shown');
      assert(stats.colours >= 40, `only ${stats.colours} colours: a blank or flat canvas`);
      assert(stats.largest < 0.8, `one colour covers ${Math.round(stats.largest * 100)} % of the canvas`);
      await page.close();
    }
  },

  async 'a hit vibrates the phone, and the "Vibration" switch off stops it'(browser, base) {
    // Its own context: the switch is stored, and stays out of the other tests' storage.
    const { context } = await freshContext(browser);
    const page = await open(context, base, '--seed 3', PORTRAIT, () => {
      window.vibrations = [];
      Navigator.prototype.vibrate = function (pattern) { window.vibrations.push(pattern); return true; };
    });
    await until(page, 'level_started');
    // Browsers vibrate only for a page that was touched: a player's tap (the title takes it).
    await tap(page, PORTRAIT.width / 2, PORTRAIT.height * 0.6);
    await step(page, '{"autoplay":"win"}');
    await until(page, 'game_over', { outcome: 'win' });
    const won = await traceLength(page);
    const felt = (await events(page, 'haptic')).map((h) => h.ms);
    const asked = await page.evaluate(() => window.vibrations);
    assert(felt.length >= 2, `only ${felt.length} vibrations in a won level`);
    assert(JSON.stringify(asked) === JSON.stringify(felt),
           `navigator.vibrate was called with ${JSON.stringify(asked)}; the trace felt ${JSON.stringify(felt)}`);

    // Vibration off (the HUD's settings panel, as a player does), then the next level.
    await until(page, 'level_started', {}, won);
    await step(page, '{"autoplay":"off"}');
    await stepFor(page, '{"invoke":"SettingsPanel.Open"}', 'popup_opened');
    await frames(page, 2);
    await step(page, '{"toggle":"Vibration"}');
    await until(page, 'prefs_set', { key: 'VibrationOn', value: 0 });
    const from = await traceLength(page);
    const before = await page.evaluate(() => window.vibrations.length);
    const feltBefore = (await events(page, 'haptic')).length;
    assert(before === feltBefore, `${before} calls of navigator.vibrate for ${feltBefore} vibrations traced`);
    await step(page, '{"autoplay":"win"}');
    await until(page, 'game_over', {}, from);
    const hits = await events(page, 'hit', from);
    assert(hits.length >= 2, `only ${hits.length} hits after the switch`);
    const after = await events(page, 'haptic', from);
    assert(after.length === 0, `${after.length} vibrations traced with the switch off`);
    const calls = await page.evaluate(() => window.vibrations.length);
    assert(calls === before, `navigator.vibrate was called ${calls - before} times with the switch off`);
    assert(page.errors.length === 0, 'console errors:\n  ' + page.errors.join('\n  '));
    await context.close();
  },

  async 'sound starts at the first tap, and nothing fails before it'(browser, base, env) {
    // The browsers' own rule, not this runner's: audio waits for a gesture. Puppeteer's own
    // evaluations count as gestures, so this test reads the page through plain CDP calls.
    const strict = await env.launch({ gestureForAudio: true });
    try {
      const page = await strict.newPage();
      await page.emulate({ viewport: PORTRAIT, userAgent: await strict.userAgent() });
      const errors = [];
      page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
      page.on('pageerror', (e) => errors.push(String(e)));
      const cdp = await page.target().createCDPSession();
      const read = async (expression) => {
        const answer = await cdp.send('Runtime.evaluate', { expression, returnByValue: true });
        return answer.result.value;
      };
      const readUntil = async (what, expression) => {
        const deadline = Date.now() + LIMIT_MS;
        while (!(await read(expression))) {
          assert(Date.now() < deadline, `no ${what} within ${LIMIT_MS / 1000} s`);
          await new Promise((r) => setTimeout(r, 100));
        }
      };
      await page.goto(base + 'index.html?args=' + encodeURIComponent('--seed 3'));
      const traced = (event) => `!!(window.tumblekin && window.tumblekin.trace.some((l) => JSON.parse(l).event === '${event}'))`;
      // The game plays its music into a context that is not running yet.
      await readUntil('level', traced('level_started'));
      await readUntil('sound', traced('sound'));
      const start = await read('window.tumblekin.frame');
      await readUntil('30 frames', `window.tumblekin.frame >= ${start + 30}`);
      const audio = `(() => {
        const sdl = window.Module.SDL2, c = sdl && sdl.audioContext;
        return c ? { state: c.state, time: c.currentTime, fed: !!(sdl.audio && sdl.audio.currentOutputBuffer),
                     active: navigator.userActivation.hasBeenActive } : null;
      })()`;
      const before = await read(audio);
      assert(before, 'SDL opened no audio context');
      assert(!before.active && before.state === 'suspended' && !before.fed,
             `before any gesture the audio is ${JSON.stringify(before)}`);
      assert(errors.length === 0, 'console errors before the tap:\n  ' + errors.join('\n  '));
      await touch(page, 'touchStart', [[PORTRAIT.width / 2, PORTRAIT.height * 0.6]]);
      await touch(page, 'touchEnd', []);
      // Running, its clock moving, and SDL's mixer asked for samples.
      await readUntil('audio running after the tap', `(() => {
        const sdl = window.Module.SDL2;
        return sdl.audioContext.state === 'running' && sdl.audioContext.currentTime > 0.1 &&
               !!(sdl.audio && sdl.audio.currentOutputBuffer);
      })()`);
      const now = await read('window.tumblekin.frame');
      await readUntil('30 frames', `window.tumblekin.frame >= ${now + 30}`);
      assert(errors.length === 0, 'console errors after the tap:\n  ' + errors.join('\n  '));
      await page.close();
    } finally {
      await strict.close();
    }
  },

  async 'Paste Settings reads the browser clipboard, or a text box where it refuses'(browser, base) {
    const origin = new URL(base).origin;
    let settingsText = '';  // the settings document pasted: the copied one with one value changed
    const VALUE = 0.42;
    const pasted = async (page, from) => {
      await until(page, 'toast', { text: 'Settings pasted' }, from);
      const sets = await events(page, 'prefs_set', from);
      assert(sets.some((s) => Math.abs(s.value - VALUE) < 1e-6),
             `the paste stored ${JSON.stringify(sets.map((s) => [s.key, s.value]))}`);
    };
    for (const refuse of [false, true]) {
      const { context, cdp, id } = await freshContext(browser);
      if (refuse) {
        await cdp.send('Browser.setPermission', { permission: { name: 'clipboard-read' }, setting: 'denied', origin,
                                                  browserContextId: id });
      } else {
        await cdp.send('Browser.grantPermissions', { permissions: ['clipboardReadWrite', 'clipboardSanitizedWrite'],
                                                     origin, browserContextId: id });
      }
      const page = await open(context, base, '--seed 3 --debug-menu');
      await turnTo(page, 'Generic Settings');
      if (!refuse) {
        const copied = await stepFor(page, '{"press":"Copy Settings"}', 'clipboard_set');
        const settings = JSON.parse(copied[copied.length - 1].text);
        const item = settings.pagesData.flatMap((p) => p.debugInputData)[0];
        assert(item && typeof item.data === 'number', 'the document has no number item');
        item.data = VALUE;
        settingsText = JSON.stringify(settings);
        // Copied elsewhere (another app): the browser's clipboard now holds the changed document.
        await page.evaluate((t) => navigator.clipboard.writeText(t), settingsText);
        const from = await traceLength(page);
        await tapControl(page, 'Paste Settings');
        await pasted(page, from);
      } else {
        // Nothing copied in this page yet: the first Paste opens the text box (and the game
        // finds the clipboard empty); the player pastes into it, presses Done, and Paste again.
        let from = await traceLength(page);
        await tapControl(page, 'Paste Settings');
        await until(page, 'toast', { text: "Couldn't parse the clipboard" }, from);
        await waitFor(page, 'the text box', () => getComputedStyle(document.getElementById('clipbox')).display === 'flex');
        await page.$eval('#cliptext', (box, text) => { box.value = text; }, settingsText);
        await page.tap('#clipdone');
        await waitFor(page, 'the text box closed', () => getComputedStyle(document.getElementById('clipbox')).display === 'none');
        from = await traceLength(page);
        await tapControl(page, 'Paste Settings');
        await pasted(page, from);
      }
      // The empty paste's log line is the one error there is (the game logs what it refused).
      const errors = page.errors.filter((e) => !(refuse && /Couldn't parse the clipboard/.test(e)));
      assert(errors.length === 0, 'console errors:\n  ' + errors.join('\n  '));
      await context.close();
    }
  },

  async 'Save Replay downloads the run, and the native game plays it back the same'(browser, base) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tumblekin-downloads-'));
    try {
      const { context, cdp, id } = await freshContext(browser);
      await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder, browserContextId: id });
      // A level won (the figure dies and tumbles: physics), one lost (the goal), and a while of
      // the next one.
      const page = await open(context, base, '--seed 3 --autoplay alternate');
      await until(page, 'game_over', { outcome: 'win' });
      await until(page, 'game_over', { outcome: 'lose' });
      await until(page, 'level_started', {}, await traceLength(page));
      await frames(page, 30);
      await step(page, '{"autoplay":"off"}');
      await stepFor(page, '{"invoke":"DebugMenu.OpenDebug"}', 'debug_menu');
      await turnTo(page, 'Play Tools');
      const toasts = await stepFor(page, '{"press":"Save Replay"}', 'toast');
      const text = toasts[toasts.length - 1].text;
      const name = (text.match(/^Replay saved: (replay-\d{8}-\d{6}\.replay)$/) || [])[1];
      assert(name, 'the toast says ' + JSON.stringify(text));
      const downloads = await page.evaluate(() => window.tumblekin.downloads);
      assert(JSON.stringify(downloads) === JSON.stringify([name]), 'the page downloaded ' + JSON.stringify(downloads));
      const file = path.join(folder, name);
      // The browser writes it as NAME.crdownload and renames it when it is whole.
      const deadline = Date.now() + LIMIT_MS;
      while (!fs.existsSync(file)) {
        assert(Date.now() < deadline, `no ${name} in the downloads folder: ${fs.readdirSync(folder)}`);
        await new Promise((r) => setTimeout(r, 100));
      }
      const lines = fs.readFileSync(file, 'utf8').split('\n').filter((l) => l !== '');
      const header = JSON.parse(lines[0]);
      const size = await page.evaluate(() => [canvas.width, canvas.height]);
      assert(header.replay === 1 && header.headless === false && JSON.stringify(header.size) === JSON.stringify(size),
             'the file starts ' + lines[0].slice(0, 120));
      assert(lines.some((l) => l.startsWith('{"h":')), 'the replay holds no hash');
      const trace = await page.evaluate(() => window.tumblekin.trace.map((l) => JSON.parse(l)));
      await context.close();
      if (process.env.TUMBLEKIN_WEB_KEEP) fs.copyFileSync(file, path.join(process.env.TUMBLEKIN_WEB_KEEP, name));
      if (!native) {
        console.log('      (the native replay of it is left out: no --native binary given)');
        return;
      }
      // Played back by the native game, headless: every hash matches (exit 0), and the game's
      // events come in the same frames. Both builds compute the float maths functions with the
      // game's own (docs/replays.md), so nothing may part them.
      const replayTrace = path.join(folder, 'replayed.jsonl');
      const run = require('child_process').spawnSync(native, ['--headless', '--replay', file, '--trace', replayTrace],
                                                     { encoding: 'utf8', timeout: LIMIT_MS });
      assert(run.status === 0, `the native replay ended with ${run.status}: ${(run.stderr || '').trim().slice(-800)}`);
      const replayed = fs.readFileSync(replayTrace, 'utf8').split('\n').filter((l) => l).map((l) => JSON.parse(l));
      const last = replayed.find((l) => l.event === 'run_ended').frames;
      const game = (t) => t.filter((l) => ['hit', 'game_over', 'level_started', 'health'].includes(l.event) &&
                                         l.frame < last)
        .map((l) => JSON.stringify({ ...l, time: undefined }));
      const [a, b] = [game(trace), game(replayed)];
      assert(a.length > 3, `only ${a.length} game events recorded`);
      const differ = a.findIndex((l, i) => l !== b[i]);
      assert(differ < 0 && a.length === b.length,
             `the replay's game events differ at #${differ}: browser ${a[differ]}, native ${b[differ]}`);
      const hashes = replayed.filter((l) => l.event === 'replay_hash').length;
      assert(hashes === lines.filter((l) => l.startsWith('{"h":')).length, `the replay checked ${hashes} hashes`);
      console.log(`      (played back natively: ${last} frames, ${hashes} hashes and ${a.length} game events the same)`);
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  },
};

async function main() {
  const servers = [];
  const commonArgs = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) commonArgs.push('--no-sandbox');
  // Sound without a gesture, so that every test hears the game from its first frame; the
  // test of the audio's unlock launches a browser with the rule browsers have by default
  // (headless Chromium's own default lets sound start without one).
  const launch = ({ gestureForAudio = false } = {}) => puppeteer.launch({
    executablePath: chromium, headless: true, protocolTimeout: LIMIT_MS * 2,
    args: [...commonArgs, '--autoplay-policy=' +
           (gestureForAudio ? 'document-user-activation-required' : 'no-user-gesture-required')],
  });
  let failed = 0;
  // The build without threads on a plain server, then the one with threads behind the
  // isolation headers (the page picks it there).
  const variants = [['without threads', false], ['with threads', true]]
    .filter(([, isolation]) => variant === 'both' || variant === (isolation ? 'mt' : 'st'));
  for (const [label, isolation] of variants) {
    const server = await serve(isolation);
    servers.push(server.child);
    const browser = await launch();
    try {
      for (const [name, test] of Object.entries(tests)) {
        if (only && !name.includes(only)) continue;
        const started = Date.now();
        try {
          await test(browser, server.url, { launch });
          console.log(`ok    [${label}] ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
        } catch (e) {
          failed += 1;
          console.log(`FAIL  [${label}] ${name}: ${e.message}`);
        }
      }
      const threads = await (async () => {
        const page = await browser.newPage();
        await page.goto(server.url + 'index.html?args=--seed%201');
        await waitFor(page, 'first frames', () => window.tumblekin && window.tumblekin.frame > 2);
        const t = await page.evaluate(() => window.tumblekin.threads);
        await page.close();
        return t;
      })();
      if (threads !== isolation) {
        failed += 1;
        console.log(`FAIL  [${label}] the page runs the build ${threads ? 'with' : 'without'} threads`);
      } else {
        console.log(`ok    [${label}] the page runs the build ${threads ? 'with' : 'without'} threads`);
      }
    } finally {
      await browser.close();
    }
  }
  for (const child of servers) child.kill();
  if (failed) {
    console.log(`${failed} browser test(s) failed`);
    process.exit(1);
  }
  console.log('all browser tests passed');
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
