// Browser tests of the WebAssembly build: Debian's chromium, headless, software WebGL2
// (SwiftShader), driven by puppeteer-core. scripts/test.sh runs them after the native suite:
//   node tests/web/run.js [--root build/web] [--only NAME] [--variant st|mt|both]
// Each test waits for the thing itself (a trace event, a frame count), with generous limits.
'use strict';

const { spawn } = require('child_process');
const path = require('path');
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

async function open(browser, base, args, viewport = PORTRAIT) {
  const page = await browser.newPage();
  await page.emulate({ viewport, userAgent: await browser.userAgent() });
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
    for (let i = 0; i < 10; ++i) {
      const pages = await until(page, 'debug_page');
      if (pages[pages.length - 1].title === 'Tumblekin') break;
      await stepFor(page, '{"invoke":"ReziDozivPage.NextPage"}', 'debug_page');
    }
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
      for (let i = 0; i < 10; ++i) {
        const pages = await until(page, 'debug_page');
        if (pages[pages.length - 1].title === 'Generic Settings') break;
        await stepFor(page, '{"invoke":"ReziDozivPage.NextPage"}', 'debug_page');
      }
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
};

async function main() {
  const servers = [];
  const browserArgs = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                       '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) browserArgs.push('--no-sandbox');
  let failed = 0;
  // The build without threads on a plain server, then the one with threads behind the
  // isolation headers (the page picks it there).
  const variants = [['without threads', false], ['with threads', true]]
    .filter(([, isolation]) => variant === 'both' || variant === (isolation ? 'mt' : 'st'));
  for (const [label, isolation] of variants) {
    const server = await serve(isolation);
    servers.push(server.child);
    const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args: browserArgs,
                                             protocolTimeout: LIMIT_MS * 2 });
    try {
      for (const [name, test] of Object.entries(tests)) {
        if (only && !name.includes(only)) continue;
        const started = Date.now();
        try {
          await test(browser, server.url);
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
