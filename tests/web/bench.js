// The browser half of scripts/web-bench.sh: time from page load to the first frame, and the
// frame time of a level (the interval from one frame to the next, at the page's own pace)
// in a 540x960 page at pixel ratio 1 (the native render benchmark's window). Prints one
// JSON line.
//   node tests/web/bench.js URL [--frames N] [--loads N]
'use strict';

const puppeteer = require('puppeteer-core');

const argv = process.argv.slice(2);
const url = argv[0];
const option = (name, fallback) => {
  const i = argv.indexOf(name);
  return i >= 0 ? Number(argv[i + 1]) : fallback;
};
const FRAMES = option('--frames', 600);
const LOADS = option('--loads', 3);
const LIMIT = 300000;

async function main() {
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: process.env.TUMBLEKIN_CHROMIUM || '/usr/bin/chromium',
                                           headless: true, args, protocolTimeout: LIMIT });
  const firstFrames = [];
  let frame = null;
  for (let load = 0; load < LOADS; ++load) {
    const context = await browser.createBrowserContext();  // nothing cached between loads
    const page = await context.newPage();
    await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1 });
    await page.goto(url + 'index.html?args=--seed%203');
    await page.waitForFunction(() => window.tumblekin && window.tumblekin.firstFrameMs > 0, { timeout: LIMIT });
    firstFrames.push(await page.evaluate(() => window.tumblekin.firstFrameMs));
    if (load === LOADS - 1) {
      await page.waitForFunction(() => window.tumblekin.trace.some((l) => l.includes('"level_started"')),
                                 { timeout: LIMIT });
      frame = await page.evaluate((frames) => new Promise((resolve) => {
        // The page's own pace: a frame is the time from one main-loop pass to the next, so
        // the WebGL drawing done in the GPU process counts wherever it lands (the renderer
        // queries no GL state, so nothing in a frame waits for it, and finish() does not
        // either). "work" is the main-loop pass alone: the wasm and its WebGL calls.
        const intervals = [];
        const works = [];
        let start = 0;
        let last = 0;
        const summary = (values) => {
          values.sort((a, b) => a - b);
          return { mean: values.reduce((a, b) => a + b, 0) / values.length, median: values[values.length >> 1],
                   p99: values[Math.floor(values.length * 0.99)] };
        };
        Module.preMainLoop = () => {
          start = performance.now();
          if (last) intervals.push(start - last);
          last = start;
        };
        Module.postMainLoop = () => {
          works.push(performance.now() - start);
          if (intervals.length === frames) {
            Module.preMainLoop = Module.postMainLoop = undefined;
            resolve({ ...summary(intervals), work: summary(works) });
          }
        };
      }), FRAMES);
    }
    await context.close();
  }
  await browser.close();
  firstFrames.sort((a, b) => a - b);
  console.log(JSON.stringify({ firstFrameMs: firstFrames[firstFrames.length >> 1], firstFrames, frame }));
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
