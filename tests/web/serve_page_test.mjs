// The page's servers (scripts/serve_page.py, which scripts/serve-web runs, and the tests' own
// static_server.mjs) hand out a file's precompressed copy with its Content-Encoding when the
// browser takes that encoding, and the raw file otherwise, in the file's own type (the
// manifest's and the service worker's too), and nothing from outside the folder; with the
// certificate scripts/make-page-cert makes, serve_page.py serves over TLS. Run with `node --test tests/web/serve_page_test.mjs`.
import { strict as assert } from "node:assert";
import { spawn } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { request } from "node:http";
import { request as secureRequest } from "node:https";
import { readFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { brotliCompressSync, brotliDecompressSync, gunzipSync, gzipSync } from "node:zlib";
import { serveFolder } from "./static_server.mjs";

const script = fileURLToPath(new URL("../../scripts/serve_page.py", import.meta.url));

// A page folder: the game with both copies, the wasm with gzip's only, a shell file with none.
const root = mkdtempSync(join(tmpdir(), "beetle-serve-"));
const folder = join(root, "page");
mkdirSync(folder);
writeFileSync(join(root, "secret.txt"), "outside the page");
const files = {
  "index.html": "<!doctype html><title>beetle</title>".repeat(20),
  "beetle.js": "var Module = {};\n".repeat(200),
  "beetle.wasm": Buffer.concat([Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]), Buffer.alloc(4000, 7)]),
  "page.css": "body { margin: 0 }\n",
  "beetle.webmanifest": '{"name": "Beetle"}\n',
  "sw.js": "self.addEventListener('fetch', () => {});\n",
  "icon-192.png": Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 1, 2, 3]),
};
for (const [name, body] of Object.entries(files)) writeFileSync(join(folder, name), body);
for (const name of ["index.html", "beetle.js"]) {
  writeFileSync(join(folder, name + ".br"), brotliCompressSync(Buffer.from(files[name])));
  writeFileSync(join(folder, name + ".gz"), gzipSync(Buffer.from(files[name])));
}
writeFileSync(join(folder, "beetle.wasm.gz"), gzipSync(files["beetle.wasm"]));

function get(url, acceptEncoding) {
  return new Promise((resolve, reject) => {
    const headers = acceptEncoding === undefined ? {} : { "Accept-Encoding": acceptEncoding };
    request(url, { headers }, (response) => {
      const parts = [];
      response.on("data", (part) => parts.push(part));
      response.on("end", () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(parts) }));
    })
      .on("error", reject)
      .end();
  });
}

function decode(body, encoding) {
  if (encoding === "br") return brotliDecompressSync(body);
  if (encoding === "gzip") return gunzipSync(body);
  return body;
}

let python;
const servers = [];
before(async () => {
  python = spawn("python3", [script, folder, "--port", "0"], { stdio: ["ignore", "pipe", "inherit"] });
  const url = await new Promise((resolve, reject) => {
    let seen = "";
    python.stdout.on("data", (part) => {
      seen += part;
      const found = seen.match(/serving (http:\/\/\S+)/);
      if (found) resolve(found[1]);
    });
    python.once("exit", (code) => reject(new Error(`serve_page.py ended with ${code}`)));
  });
  servers.push({ name: "serve_page.py", url });
  const node = await serveFolder(folder);
  servers.push({ name: "static_server.mjs", url: node.url, close: node.close });
});

after(async () => {
  python?.kill();
  for (const s of servers) await s.close?.();
  rmSync(root, { recursive: true, force: true });
});

const cases = [
  // [path, Accept-Encoding, expected Content-Encoding (undefined: the raw file), type]
  ["beetle.js", "gzip, deflate, br", "br", "text/javascript"],
  ["beetle.js", "br;q=1.0, gzip;q=0.8", "br", "text/javascript"],
  ["beetle.js", "gzip, deflate", "gzip", "text/javascript"],
  ["beetle.js", "br;q=0, gzip", "gzip", "text/javascript"],
  ["beetle.js", undefined, undefined, "text/javascript"],
  ["beetle.js", "identity", undefined, "text/javascript"],
  ["", "br", "br", "text/html"],
  ["index.html", "deflate", undefined, "text/html"],
  ["beetle.wasm", "br, gzip", "gzip", "application/wasm"],
  ["beetle.wasm", "br", undefined, "application/wasm"],
  ["page.css", "br, gzip", undefined, "text/css"],
  ["beetle.webmanifest", "br, gzip", undefined, "application/manifest+json"],
  ["sw.js", "br, gzip", undefined, "text/javascript"],
  ["icon-192.png", "br, gzip", undefined, "image/png"],
];

test("each server hands out the precompressed copy the browser takes, in the file's own type", async () => {
  for (const server of servers) {
    for (const [path, acceptEncoding, encoding, type] of cases) {
      const what = `${server.name} /${path} with Accept-Encoding ${acceptEncoding}`;
      const answer = await get(server.url + path, acceptEncoding);
      assert.equal(answer.status, 200, what);
      assert.equal(answer.headers["content-encoding"], encoding, what);
      assert.ok(answer.headers["content-type"].startsWith(type), `${what}: ${answer.headers["content-type"]}`);
      assert.match(answer.headers.vary || "", /Accept-Encoding/, what);
      assert.equal(Number(answer.headers["content-length"]), answer.body.length, what);
      const raw = Buffer.from(files[path || "index.html"]);
      assert.deepEqual(decode(answer.body, encoding), raw, what);
      if (encoding) {
        assert.ok(answer.body.length < raw.length, `${what}: the copy is the smaller`);
        assert.equal(Number(answer.headers["x-decoded-length"]), raw.length, what);
      }
    }
  }
});

test("nothing outside the page's folder or missing from it is handed out", async () => {
  for (const server of servers) {
    for (const path of ["missing.js", "../secret.txt", "%2e%2e/secret.txt", "..%2fsecret.txt"]) {
      const answer = await get(server.url + path, "br, gzip");
      assert.ok(answer.status === 404 || answer.status === 403, `${server.name} /${path}: ${answer.status}`);
      assert.ok(!answer.body.toString().includes("outside the page"), `${server.name} /${path}`);
    }
  }
});

// serve_page.py over TLS with the certificate serve-web --https makes: a client that trusts
// the certificate's authority (as a phone does once it is installed) reaches the page by each
// address the certificate names; one that does not is refused, and the server goes on.
test("serve_page.py serves over TLS with make-page-cert's certificate", async () => {
  const certs = join(root, "tls");
  const make = spawn("bash", [fileURLToPath(new URL("../../scripts/make-page-cert", import.meta.url)),
                              certs, "127.0.0.2"], { stdio: "inherit" });
  assert.equal(await new Promise((done) => make.once("exit", done)), 0, "make-page-cert");
  const tls = spawn("python3", [script, folder, "--port", "0", "--host", "0.0.0.0",
                                "--cert", join(certs, "cert.pem"), "--key", join(certs, "key.pem")],
                    { stdio: ["ignore", "pipe", "inherit"] });
  try {
    const port = await new Promise((resolve, reject) => {
      let seen = "";
      tls.stdout.on("data", (part) => {
        seen += part;
        const found = seen.match(/serving https:\/\/\S+:(\d+)\//);
        if (found) resolve(found[1]);
      });
      tls.once("exit", (code) => reject(new Error(`serve_page.py ended with ${code}`)));
    });
    const ca = readFileSync(join(certs, "ca.pem"));
    const fetchOver = (host, options) => new Promise((resolve, reject) => {
      secureRequest({ host, port, path: "/beetle.webmanifest", ...options }, (response) => {
        const parts = [];
        response.on("data", (part) => parts.push(part));
        response.on("end", () => resolve({ status: response.statusCode, type: response.headers["content-type"],
                                           body: Buffer.concat(parts).toString() }));
      }).on("error", reject).end();
    });
    for (const host of ["127.0.0.1", "127.0.0.2"]) {
      const answer = await fetchOver(host, { ca });
      assert.equal(answer.status, 200, host);
      assert.equal(answer.type, "application/manifest+json", host);
      assert.equal(answer.body, files["beetle.webmanifest"], host);
    }
    await assert.rejects(fetchOver("127.0.0.1", {}), /self[- ]signed|unable to verify|certificate/i,
                         "a client without the authority is refused");
    const again = await fetchOver("127.0.0.1", { ca });
    assert.equal(again.status, 200, "the refused client held nothing up");
  } finally {
    tls.kill();
  }
});
