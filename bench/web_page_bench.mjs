// The browser page beside the floor page (bench/floor: the game's own shell, web/, around a
// program that draws one textured quad), each on a fresh Chromium profile (a first visit:
// nothing cached, the wasm compiled anew), the two started in turn so that whatever else the
// machine does falls on both. Figures: the time from navigation to the first drawn frame, the
// game's and as a ratio to the floor's; every byte each page loads, as served, as gzip and as
// brotli would send it. After a web build (which builds both pages), with tests/web's packages
// installed:
//   node bench/web_page_bench.mjs [starts]      (default 5 starts of each)
// Goals: the first frame at most 1.25x the floor page's; at most 340 KB gzipped, 280 KB brotli.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";
import { launchPhone } from "../tests/web/browser.mjs";
import { serveFolder } from "../tests/web/static_server.mjs";

const starts = Number(process.argv[2] || 5);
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
