// The browser half of scripts/web-bench.sh: time from page load to the first frame, and the
// frame time of a level (each frame's work, WebGL finished included) in a 540x960 page at
// pixel ratio 1 (the native render benchmark's window). Prints one JSON line.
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
        const times = [];
        let start = 0;
        Module.preMainLoop = () => { start = performance.now(); };
        Module.postMainLoop = () => {
          GLctx.finish();  // the frame's drawing done, as a native swap waits for it
          times.push(performance.now() - start);
          if (times.length === frames) {
            Module.preMainLoop = Module.postMainLoop = undefined;
            times.sort((a, b) => a - b);
            resolve({ mean: times.reduce((a, b) => a + b, 0) / times.length,
                      median: times[times.length >> 1], p99: times[Math.floor(times.length * 0.99)] });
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
