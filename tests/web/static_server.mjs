// Serves a folder on a loopback port for the browser tests and benches: files only, with the
// types a page needs, nothing cached, and the body's length for the loading bar; as
// scripts/serve-web does, a file's precompressed copy (name.br, name.gz) goes out with its
// Content-Encoding to a browser that takes it.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, sep } from "node:path";

const Types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
};

// Best first: brotli's copies are the smaller.
const Encodings = [
  ["br", ".br"],
  ["gzip", ".gz"],
];

// The encodings an Accept-Encoding header takes (a q of 0 refuses one).
function acceptedEncodings(header) {
  const taken = new Set();
  for (const part of (header || "").split(",")) {
    const [name, ...params] = part.split(";").map((s) => s.trim());
    const q = params.find((p) => p.startsWith("q="));
    if (name && !(q && !(Number(q.slice(2)) > 0))) taken.add(name.toLowerCase());
  }
  return taken;
}

// Resolves to { url, close, served } once listening; `served` lists each path asked for.
export function serveFolder(folder, { host = "127.0.0.1", port = 0 } = {}) {
  const root = normalize(folder);
  const served = [];
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
    served.push(path);
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const raw = await stat(file);
      if (!raw.isFile()) throw new Error("not a file");
      const headers = {
        "Content-Type": Types[extname(file)] || "application/octet-stream",
        "Cache-Control": "no-store",
        Vary: "Accept-Encoding",
      };
      let body;
      const taken = acceptedEncodings(request.headers["accept-encoding"]);
      for (const [encoding, suffix] of Encodings) {
        if (!taken.has(encoding)) continue;
        body = await readFile(file + suffix).catch(() => undefined);
        if (body) {
          headers["Content-Encoding"] = encoding;
          headers["X-Decoded-Length"] = raw.size;
          break;
        }
      }
      body ??= await readFile(file);
      headers["Content-Length"] = body.length;
      response.writeHead(200, headers);
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, host, () => {
      const { port: bound } = server.address();
      resolve({
        url: `http://${host}:${bound}/`,
        served,
        close: () => new Promise((done) => server.close(done)),
      });
    });
  });
}
