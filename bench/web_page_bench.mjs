// The browser page's weight and start: every byte the page loads (as served, and as gzip
// would send it), and the time from navigation to the game's first drawn frame, in headless
// Chromium on a fresh profile each time (a first visit: nothing cached, the wasm compiled
// anew). After `scripts/test` or a web build, with tests/web's packages installed:
//   node bench/web_page_bench.mjs [starts]      (default 5 starts)
// Budgets: at most 1.5 MB loaded, 600 KB gzipped, the first frame within 1.5 s.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";
import { launchPhone } from "../tests/web/browser.mjs";
import { serveFolder } from "../tests/web/static_server.mjs";

const starts = Number(process.argv[2] || 5);
const folder =
  process.env.BEETLE_PAGE_DIR || fileURLToPath(new URL("../build/web/page", import.meta.url));

const server = await serveFolder(folder);
const sizes = new Map();  // path -> { bytes, gzipped }
const firstFrames = [];
try {
  for (let i = 0; i < starts; ++i) {
    const phone = await launchPhone();
    try {
      const page = phone.context.pages()[0] || (await phone.context.newPage());
      await page.goto(server.url);
      await page.waitForFunction(() => window.beetleFirstFrame !== undefined, null,
                                 { timeout: 30000 });
      firstFrames.push(await page.evaluate(() => window.beetleFirstFrame));
      // What the server handed out: the files as they are on disk.
      for (const path of server.served) {
        const body = readFileSync(join(folder, path.endsWith("/") ? path + "index.html" : path));
        sizes.set(path, { bytes: body.length, gzipped: gzipSync(body, { level: 9 }).length });
      }
    } finally {
      await phone.close();
    }
  }
} finally {
  await server.close();
}

const kb = (n) => (n / 1024).toFixed(1).padStart(8) + " KB";
let bytes = 0, gzipped = 0;
console.log("what the page loads              served      gzipped");
for (const [path, s] of [...sizes].sort()) {
  console.log(`  ${path.padEnd(28)} ${kb(s.bytes)} ${kb(s.gzipped)}`);
  bytes += s.bytes;
  gzipped += s.gzipped;
}
console.log(`  ${"in all".padEnd(28)} ${kb(bytes)} ${kb(gzipped)}   (budget 1536 KB, 600 KB)`);
firstFrames.sort((a, b) => a - b);
const median = firstFrames[Math.floor(firstFrames.length / 2)];
console.log(`first drawn frame after navigation, ${starts} fresh starts: median ${median.toFixed(0)} ms, ` +
            `fastest ${firstFrames[0].toFixed(0)} ms, slowest ${firstFrames.at(-1).toFixed(0)} ms ` +
            `(budget 1500 ms)`);
