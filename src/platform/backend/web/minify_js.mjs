// Shrinks the page's beetle.js in place after the link with terser (Debian's node-terser,
// which Emscripten's package brings): Debian's Emscripten has no Closure Compiler that runs, so
// its glue comes out with only the whitespace taken. Local names are shortened and dead code
// dropped; the top-level names stay, as the page and Emscripten's own lookups use them.
//   node minify_js.mjs FILE
import { readFileSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";

const require = createRequire(import.meta.url);
const { minify } = require("terser");

const file = process.argv[2];
const result = await minify(readFileSync(file, "utf8"), {
  ecma: 2015,
  compress: { passes: 2 },
  mangle: true,
});
writeFileSync(file, result.code);
