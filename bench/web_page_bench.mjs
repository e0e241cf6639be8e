// The browser page beside the floor page (bench/floor: the game's own shell, web/, around a
// program that draws one textured quad), each on a fresh Chromium profile (a first visit:
// nothing cached, the wasm compiled anew), the two started in turn so that whatever else the
// machine does falls on both. Figures: the time from navigation to the first drawn frame, the
// game's and as a ratio to the floor's; every byte each page loads, as served, as gzip and as
// brotli would send it. After a web build (which builds both pages), with tests/web's packages
// installed:
//   node bench/web_page_bench.mjs [starts]      (default 5 starts of each)
// Goals: the first frame at most 1.25x the floor page's; at most 340 KB gzipped, 280 KB brotli.
// Then the game on a phone's screen (390x844 CSS pixels at 3x), unthrottled and under CDP's
// CPU throttling of 4 (a phone-class CPU), a fresh profile each: the first drawn frame after
// navigation, the frames of an autoplayed ride (8 s once the ride runs: the page's work in each
// animation frame, and the intervals between them), and a second visit with the network off, which the service worker
// starts from its cache. Goals under throttling 4: the ride frames' work at the 95th percentile
// at most 33 ms, the first drawn frame at most 2 s; the page's bytes at most 1 MB raw and 400 KB
// gzipped. BEETLE_BENCH_PHONE_STARTS sets the phone runs of each rate (default 1).
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";
import { launchPhone } from "../tests/web/browser.mjs";
import { serveFolder } from "../tests/web/static_server.mjs";

const starts = Number(process.argv[2] || 5);
const phoneStarts = Number(process.env.BEETLE_BENCH_PHONE_STARTS || 1);
const build = (name) => fileURLToPath(new URL(`../build/web/${name}`, import.meta.url));
const pages = [
  { name: "game", folder: process.env.BEETLE_PAGE_DIR || build("page") },
  { name: "floor", folder: process.env.BEETLE_FLOOR_PAGE_DIR || build("floor") },
];

const brotli = (body) =>
  brotliCompressSync(body, {
    params: {
      [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
      [constants.BROTLI_PARAM_SIZE_HINT]: body.length,
    },
  }).length;

// One fresh start of a page: its first drawn frame after navigation, in ms.
async function firstFrame(server) {
  const phone = await launchPhone();
  try {
    const page = phone.context.pages()[0] || (await phone.context.newPage());
    await page.goto(server.url);
    await page.waitForFunction(() => window.beetleFirstFrame !== undefined, null,
                               { timeout: 30000 });
    return await page.evaluate(() => window.beetleFirstFrame);
  } finally {
    await phone.close();
  }
}

for (const p of pages) {
  p.server = await serveFolder(p.folder);
  p.firstFrames = [];
}
try {
  for (let i = 0; i < starts; ++i)
    for (const p of pages) p.firstFrames.push(await firstFrame(p.server));
} finally {
  for (const p of pages) await p.server.close();
}

const kb = (n) => (n / 1024).toFixed(1).padStart(8) + " KB";
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
for (const p of pages) {
  // What the server handed out: the files as they are on disk.
  const paths = [...new Set(p.server.served)].sort();
  p.total = { bytes: 0, gzipped: 0, brotli: 0 };
  console.log(`what the ${p.name} page loads`.padEnd(34) + "served      gzipped       brotli");
  for (const path of paths) {
    const body = readFileSync(join(p.folder, path.endsWith("/") ? path + "index.html" : path));
    const s = { bytes: body.length, gzipped: gzipSync(body, { level: 9 }).length,
                brotli: brotli(body) };
    console.log(`  ${path.padEnd(28)} ${kb(s.bytes)} ${kb(s.gzipped)} ${kb(s.brotli)}`);
    for (const k of Object.keys(p.total)) p.total[k] += s[k];
  }
  console.log(`  ${"in all".padEnd(28)} ${kb(p.total.bytes)} ${kb(p.total.gzipped)} ` +
              `${kb(p.total.brotli)}`);
  p.median = median(p.firstFrames);
}
const [game, floor] = pages;
console.log(`game page in all: ${kb(game.total.gzipped).trim()} gzipped (goal at most 340 KB), ` +
            `${kb(game.total.brotli).trim()} brotli (goal at most 280 KB)`);
for (const p of pages)
  console.log(`first drawn frame of the ${p.name} page after navigation, ${starts} fresh ` +
              `starts: median ${p.median.toFixed(0)} ms, fastest ` +
              `${Math.min(...p.firstFrames).toFixed(0)} ms, slowest ` +
              `${Math.max(...p.firstFrames).toFixed(0)} ms`);
console.log(`first drawn frame: ${(game.median / floor.median).toFixed(2)}x the floor page's ` +
            `(goal at most 1.25x)`);
console.log(`game page in all: ${kb(game.total.bytes).trim()} raw (goal at most 1024 KB), ` +
            `${kb(game.total.gzipped).trim()} gzipped (goal at most 400 KB)`);

// One run of the game on a phone-sized screen at a CPU throttling rate: the first frame, the
// ride's frame intervals, and the second visit offline.
async function phoneRun(server, rate) {
  const phone = await launchPhone({ width: 390, height: 844, scale: 3 });
  try {
    const page = phone.context.pages()[0] || (await phone.context.newPage());
    // The page's own work in each animation frame (the game's frame, on its throttled thread),
    // apart from the interval between frames, which also waits for the software rasteriser
    // of a headless browser, a process that the throttling does not slow.
    await page.addInitScript(() => {
      const raf = window.requestAnimationFrame.bind(window);
      window.beetleFrameWork = [];
      window.requestAnimationFrame = (callback) => raf((time) => {
        const begin = performance.now();
        callback(time);
        window.beetleFrameWork.push(performance.now() - begin);
      });
    });
    const cdp = await phone.context.newCDPSession(page);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate });
    await page.goto(`${server.url}?args=${encodeURIComponent("--autoplay --seed 3")}`);
    await page.waitForFunction(() => window.beetleFirstFrame !== undefined, null, { timeout: 60000 });
    const first = await page.evaluate(() => window.beetleFirstFrame);
    await page.waitForFunction(() => {
      const line = window.Module && Module.query ? JSON.parse(Module.query("trace")) : null;
      return line && line.scene === "MainScene" && line.counting === true && line.timeScale === 1;
    }, null, { timeout: 120000, polling: 250 });
    const from = await page.evaluate(() => window.beetleFrameWork.length);
    const intervals = await page.evaluate(() => new Promise((done) => {
      const times = [];
      const step = (now) => {
        times.push(now);
        if (now - times[0] < 8000) requestAnimationFrame(step);
        else done(times.slice(1).map((t, i) => t - times[i]));
      };
      requestAnimationFrame(step);
    }));
    // Every other callback is the interval's own counter above, which does next to nothing.
    const work = (await page.evaluate((n) => window.beetleFrameWork.slice(n), from))
        .filter((ms) => ms > 0.05);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const before = server.served.length;
    await phone.context.setOffline(true);
    await page.goto(server.url);
    await page.waitForFunction(() => window.beetleFirstFrame !== undefined, null, { timeout: 60000 });
    const offline = {
      first: await page.evaluate(() => window.beetleFirstFrame),
      controlled: await page.evaluate(() => navigator.serviceWorker.controller !== null),
      served: server.served.length - before,
    };
    return { first, intervals, work, offline };
  } finally {
    await phone.close();
  }
}

const quantile = (v, q) => [...v].sort((a, b) => a - b)[Math.min(v.length - 1, Math.floor(v.length * q))];
const phoneServer = await serveFolder(pages[0].folder);
try {
  for (const rate of [1, 4]) {
    for (let i = 0; i < phoneStarts; ++i) {
      const run = await phoneRun(phoneServer, rate);
      const goal = rate === 4 ? " (goals at most 33 ms, 2000 ms)" : "";
      console.log(`phone 390x844 at 3x, CPU throttling ${rate}: first drawn frame ` +
                  `${run.first.toFixed(0)} ms; ride frames' work median ` +
                  `${quantile(run.work, 0.5).toFixed(1)} ms, p95 ${quantile(run.work, 0.95).toFixed(1)} ` +
                  `ms${goal}; between frames (${run.intervals.length} in 8 s) median ` +
                  `${quantile(run.intervals, 0.5).toFixed(1)} ms, p95 ` +
                  `${quantile(run.intervals, 0.95).toFixed(1)} ms; second visit offline: ` +
                  `first drawn frame ${run.offline.first.toFixed(0)} ms, from the service ` +
                  `worker ${run.offline.controlled ? "yes" : "NO"}, ${run.offline.served} ` +
                  `requests reached the server`);
    }
  }
} finally {
  await phoneServer.close();
}
