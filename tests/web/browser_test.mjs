// The game in the browser, as a player on a phone meets it: the page loads and draws, taps
// pass the age gate, the menu's play button starts a ride, swipes move the car between its
// ways, the ride runs out, and a reload keeps the age and the best score; on the way, the
// sound waits for the first touch, a hidden page stops, saves and pauses the ride, the browser's language and
// online state reach the game, keys and the mouse steer as well as a finger, and a flick that
// falls inside one frame of a slowed page is a swipe too; and the page's ride math gives the
// native build's bits. The page reads the game through its queries (Module.query: the trace
// line, where a control is, a stored value, the device facts, the math's fingerprint, the
// watched ride). A ride autoplayed in the page verifies natively, and, kept as the best, plays
// again from the menu's "Watch best ride" under the Replay mark, the menu coming back after.
import { strict as assert } from "node:assert";
import { spawnSync } from "node:child_process";
import { copyFileSync, cpSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";
import { launchPhone } from "./browser.mjs";
import { serveFolder } from "./static_server.mjs";

const pageFolder =
  process.env.BEETLE_PAGE_DIR || fileURLToPath(new URL("../../build/web/page", import.meta.url));

// The ride math's fingerprint, which the native tests hold every native build to
// (tests/platform/core/math_fingerprint_test.cpp).
const nativeMath = JSON.parse(
  readFileSync(new URL("../platform/core/math_fingerprint.json", import.meta.url), "utf8"));

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// This frame's trace line; null while the game has not started.
async function trace(page) {
  return JSON.parse(await page.evaluate(() => (window.Module && Module.query ? Module.query("trace") : "null")));
}

async function pref(page, key) {
  return JSON.parse(await page.evaluate((k) => Module.query("pref", k), key));
}

async function device(page) {
  return JSON.parse(await page.evaluate(() => Module.query("device")));
}

// The states of the page's sound contexts (Emscripten's OpenAL keeps them in AL.contexts),
// none before the game opens its sound at the first gesture.
async function soundStates(page) {
  return page.evaluate(() => Object.values(AL.contexts).map((c) => c.audioCtx.state));
}

// Whether a voice of the page's sound plays (a source of OpenAL's in AL_PLAYING).
async function soundPlays(page) {
  return page.evaluate(() => Object.values(AL.contexts).some(
      (c) => Object.values(c.sources).some((s) => s && s.state === 0x1012)));
}

// The page as the browser shows or hides it (another tab, a locked phone): the document's
// own state and the event, as the browser would set and send them.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { value: h, configurable: true });
    Object.defineProperty(document, "visibilityState", {
      value: h ? "hidden" : "visible",
      configurable: true,
    });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

// Polls the trace until `wanted` holds for it; fails with the last line seen.
async function waitForTrace(page, wanted, what, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  let last;
  while (Date.now() < end) {
    last = await trace(page);
    if (last && wanted(last)) return last;
    await sleep(100);
  }
  assert.fail(`${what}: not within ${seconds} s; the last trace line: ${JSON.stringify(last)}`);
}

// The car takes no new lane in the air, nor while it still slides and tilts into the last (0.2 s
// of game time): waits, from a line that showed the change, until it is on the road again and
// that has surely passed. (The first ride's car can be in the air at the start: the tutorial's
// Play, pressed while swipes are off, is judged on its release against no press at all, from
// the screen's corner, and reads as a swipe up.)
const carOnTheRoad = -2.6; // the car's height at rest (ride_layout.h, CarRestY)
async function settled(page, changed) {
  await waitForTrace(page, (l) => l.time > changed.time + 0.3 && Math.abs(l.y - carOnTheRoad) < 1e-3,
                     "the car settled in its way", 10);
}

// The page point (CSS pixels) of the control labelled (or named) `what`, once it is there.
async function pointOf(page, what, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    const screen = JSON.parse(await page.evaluate((w) => Module.query("press", w), what));
    if (screen) return JSON.parse(await page.evaluate((p) => Module.query("page", p),
                                                      `${screen.x} ${screen.y}`));
    await sleep(100);
  }
  assert.fail(`no control '${what}' within ${seconds} s`);
}

// Real touch events, as a finger makes them.
async function touch(cdp, type, points) {
  await cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
}

async function tap(page, cdp, what) {
  const p = await pointOf(page, what);
  await touch(cdp, "touchStart", [{ x: p.x, y: p.y, id: 1 }]);
  await sleep(60);
  await touch(cdp, "touchEnd", []);
  await sleep(60);
}

// A drag of `dx` CSS pixels across the lower middle of the page, over a few frames.
async function swipe(page, cdp, dx) {
  const size = page.viewportSize();
  const x = size.width / 2 - dx / 2;
  const y = size.height * 0.7;
  await touch(cdp, "touchStart", [{ x, y, id: 1 }]);
  for (let i = 1; i <= 4; ++i) {
    await sleep(20);
    await touch(cdp, "touchMove", [{ x: x + (dx * i) / 4, y, id: 1 }]);
  }
  await sleep(20);
  await touch(cdp, "touchEnd", []);
}

// A 2 cm flick across the lower middle of the screen whose start, moves and end the page gets
// in one task, so no frame runs between them: a quick flick on a phone too slow to draw a frame
// meanwhile. The touches are TouchEvents on the canvas, as a finger's are. Returns the frame
// the game had reached before the flick's first event and after its last.
async function flickInOneFrame(page, across) {
  return page.evaluate((across) => {
    const canvas = document.getElementById("canvas");
    const { screen } = JSON.parse(Module.query("device"));
    // The page reports no density, so the game counts 72 dots to the inch.
    const drag = (across * 2 * 72) / 2.54;
    const at = (dx) => JSON.parse(Module.query("page", `${screen.width / 2 + dx} ${screen.height * 0.3}`));
    const send = (type, p, down) => {
      const finger = new Touch({ identifier: 7, target: canvas, clientX: p.x, clientY: p.y,
                                 pageX: p.x, pageY: p.y, screenX: p.x, screenY: p.y });
      const held = down ? [finger] : [];
      canvas.dispatchEvent(new TouchEvent(type, { bubbles: true, cancelable: true, touches: held,
                                                  targetTouches: held, changedTouches: [finger] }));
    };
    const before = JSON.parse(Module.query("trace")).frame;
    send("touchstart", at(0), true);
    for (let i = 1; i <= 4; ++i) send("touchmove", at((drag * i) / 4), true);
    send("touchend", at(drag), false);
    return { before, after: JSON.parse(Module.query("trace")).frame };
  }, across);
}

// How many different colours the page shows, from a screenshot decoded by the page itself.
async function coloursShown(page) {
  const png = (await page.screenshot()).toString("base64");
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = "data:image/png;base64," + data;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = image.width;
    canvas.height = image.height;
    const g = canvas.getContext("2d");
    g.drawImage(image, 0, 0);
    const pixels = g.getImageData(0, 0, image.width, image.height).data;
    const seen = new Set();
    for (let i = 0; i < pixels.length; i += 4 * 7)
      seen.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    return seen.size;
  }, png);
}

// The share of plain black pixels in the page's left and top edges (a bar's place), from a
// screenshot decoded by the page itself.
async function blackAtTheEdges(page) {
  const png = (await page.screenshot()).toString("base64");
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = "data:image/png;base64," + data;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = image.width;
    canvas.height = image.height;
    const g = canvas.getContext("2d");
    g.drawImage(image, 0, 0);
    const share = (x, y, w, h) => {
      const pixels = g.getImageData(x, y, w, h).data;
      let black = 0;
      for (let i = 0; i < pixels.length; i += 4)
        if (Math.max(pixels[i], pixels[i + 1], pixels[i + 2]) <= 12) ++black;
      return black / (pixels.length / 4);
    };
    const side = Math.max(1, Math.round(image.width * 0.03));
    const top = Math.max(1, Math.round(image.height * 0.03));
    return { left: share(0, 0, side, image.height), top: share(0, 0, image.width, top) };
  }, png);
}

async function open(page) {
  await page.goto(server.url);
  await page.waitForFunction(() => window.beetleFirstFrame !== undefined, null, {
    timeout: 30000,
  });
}

// Runs the page's own clock on (when the test holds it) until `probe`, evaluated in the page,
// gives something truthy, which it returns; fails after `seconds` of the page's clock.
async function runClockUntil(page, probe, what, seconds = 120, arg = undefined) {
  for (let ms = 0; ms <= seconds * 1000; ms += 250) {
    const got = await page.evaluate(probe, arg);
    if (got) return got;
    await page.clock.runFor(250);
  }
  assert.fail(`${what}: not within ${seconds} s of the page's clock`);
}

// The buffers the page's looping voices play now (the music, the engine's hum), in order;
// each clip of each engine has a buffer of its own.
async function loopsPlaying(page) {
  return page.evaluate(() => Object.values(AL.contexts).flatMap(
      (c) => Object.values(c.sources).filter((s) => s && s.state === 0x1012 && s.looping)
          .map((s) => s.bufQueue[0].id)).sort((a, b) => a - b));
}

// Every item of the page's storage, in key order, as text to compare.
async function storageText(page) {
  return page.evaluate(() => JSON.stringify(
      Object.keys(localStorage).sort().map((k) => [k, localStorage.getItem(k)])));
}

// Pixels of a screenshot's rectangle (CSS pixels at a scale of one) that are red, and white.
async function redAndWhiteIn(page, rect) {
  const png = (await page.screenshot()).toString("base64");
  return page.evaluate(async ({ data, r }) => {
    const image = new Image();
    image.src = "data:image/png;base64," + data;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = image.width;
    canvas.height = image.height;
    const g = canvas.getContext("2d");
    g.drawImage(image, 0, 0);
    const pixels = g.getImageData(r.x, r.y, r.width, r.height).data;
    let red = 0, white = 0;
    for (let i = 0; i < pixels.length; i += 4) {
      const [pr, pg, pb] = [pixels[i], pixels[i + 1], pixels[i + 2]];
      if (pr > 200 && pg < 110 && pb < 110) ++red;
      if (pr > 220 && pg > 220 && pb > 220) ++white;
    }
    return { red, white };
  }, { data: png, r: rect });
}

let server;
let phone;

test("the game in the browser", { timeout: 240000 }, async (t) => {
  server = await serveFolder(pageFolder);
  // A Turkish phone: the game reads the browser's language as the system's.
  phone = await launchPhone({ locale: "tr-TR" });
  const problems = [];
  const page = phone.context.pages()[0] || (await phone.context.newPage());
  page.on("console", (m) => {
    if (m.type() === "error") problems.push(`console error: ${m.text()}`);
  });
  page.on("pageerror", (e) => problems.push(`page error: ${e.message}`));
  page.on("response", (r) => {
    if (r.status() >= 400) problems.push(`${r.status()} for ${r.url()}`);
  });
  // Chromium reports some repeated loads' wasm download as aborted after its bytes have
  // arrived (the game starts all the same); any other failed request is the page's fault.
  page.on("requestfailed", (r) => {
    const why = r.failure() ? r.failure().errorText : "";
    if (why !== "net::ERR_ABORTED") problems.push(`request failed: ${r.url()} (${why})`);
  });
  const cdp = await phone.context.newCDPSession(page);
  let best;

  try {
    await t.test("the page loads and draws the age gate", async () => {
      await open(page);
      const line = await waitForTrace(page, (l) => l.scene === "AgeSelectScene", "the age gate");
      assert.equal(line.age, "");
      assert.equal(await page.locator("#loading").isVisible(), false, "the loading bar is gone");
      await sleep(300);
      // A blank or single-colour canvas shows a handful; the gate's sky, pad and road hundreds.
      const colours = await coloursShown(page);
      assert.ok(colours > 100, `the page shows only ${colours} colours`);
      const facts = await device(page);
      assert.equal(facts.platform, "web");
      assert.equal(facts.language, "Turkish");
      assert.equal(facts.reachable, true);
      // The 360x640 page at two pixels to a point is exactly 9:16: the game fills it, and
      // without insets all of it is safe.
      assert.deepEqual(facts.screen, { width: 720, height: 1280 });
      assert.deepEqual(facts.safeArea, { x: 0, y: 0, width: 720, height: 1280 });
      // The sound is opened at the first gesture, so nothing can run before one.
      assert.deepEqual(await soundStates(page), [], "sound before any touch");
    });

    await t.test("the page's ride math gives the native build's bits", async () => {
      const math = JSON.parse(await page.evaluate(() => Module.query("math")));
      assert.deepEqual(math, nativeMath);
    });

    await t.test("taps on the pad pass the age gate to the menu", async () => {
      await tap(page, cdp, "2");
      // Opened inside the touch's handler, the context starts running once its audio thread has.
      let sound = await soundStates(page);
      for (let i = 0; i < 50 && !(sound.length === 1 && sound[0] === "running"); ++i) {
        await sleep(20);
        sound = await soundStates(page);
      }
      assert.deepEqual(sound, ["running"], "sound after a touch");
      await tap(page, cdp, "5");
      await waitForTrace(page, (l) => l.age === "25", "the typed age");
      await tap(page, cdp, "KeyConfirm");
      await waitForTrace(page, (l) => l.scene === "OpeningScene" && l.loading === null, "the menu");
      assert.equal(await pref(page, "userAge"), 25);
      assert.ok(await soundPlays(page), "the menu's music plays");
    });

    await t.test("a hidden page stops its frames and saves; shown, it goes on", async () => {
      await setHidden(page, true);
      const stored = await page.evaluate(() => localStorage.getItem("beetle.prefs"));
      assert.match(stored || "", /"userAge"/, "the age is saved as the page hides");
      const hidden = await trace(page);
      await sleep(700);
      const still = await trace(page);
      assert.equal(still.frame, hidden.frame, "no frame runs while hidden");
      await setHidden(page, false);
      const back = await waitForTrace(page, (l) => l.frame > hidden.frame + 1, "frames again", 5);
      // The time away comes as one step, clamped to a third of a second.
      assert.ok(back.unscaledTime - hidden.unscaledTime < 0.7,
                `${back.unscaledTime - hidden.unscaledTime} s passed in the game`);
    });

    await t.test("the browser's online state reaches the game", async () => {
      await phone.context.setOffline(true);
      await page.waitForFunction(() => JSON.parse(Module.query("device")).reachable === false);
      await phone.context.setOffline(false);
      await page.waitForFunction(() => JSON.parse(Module.query("device")).reachable === true);
    });

    await t.test("the play button starts a ride", async () => {
      await tap(page, cdp, "Play");
      await waitForTrace(page, (l) => l.scene === "MainScene" && l.popups &&
                                      l.popups.GameplayTutorial === "open", "the first ride's tutorial");
      await tap(page, cdp, "Play");
      await waitForTrace(page, (l) => l.counting === true && l.timeScale === 1, "the ride's countdown");
    });

    await t.test("swipes move the car one way at a time", async () => {
      await settled(page, await trace(page));
      const start = (await trace(page)).way;
      const across = start > 0 ? -1 : 1;
      await swipe(page, cdp, across * 120);
      await settled(page, await waitForTrace(page, (l) => l.way === start + across,
                                             "the first lane change", 5));
      await swipe(page, cdp, -across * 120);
      await waitForTrace(page, (l) => l.way === start, "the lane change back", 5);
    });

    await t.test("keys and a mouse drag steer as a finger does", async () => {
      await settled(page, await trace(page));
      const start = (await trace(page)).way;
      const across = start > 0 ? -1 : 1;
      await page.keyboard.press(across < 0 ? "ArrowLeft" : "ArrowRight");
      await settled(page, await waitForTrace(page, (l) => l.way === start + across,
                                             "the key's lane change", 5));
      const size = page.viewportSize();
      const y = size.height * 0.7;
      await page.mouse.move(size.width / 2, y);
      await page.mouse.down();
      await page.mouse.move(size.width / 2 - across * 120, y, { steps: 4 });
      await page.mouse.up();
      await waitForTrace(page, (l) => l.way === start, "the drag's lane change", 5);
    });

    await t.test("a flick inside one frame of a slowed phone changes the way", async () => {
      // Six times slower, as a cheap phone is: each frame takes several times as long.
      await cdp.send("Emulation.setCPUThrottlingRate", { rate: 6 });
      try {
        await settled(page, await trace(page));
        const start = (await trace(page)).way;
        const across = start > 0 ? -1 : 1;
        const frames = await flickInOneFrame(page, across);
        assert.equal(frames.after, frames.before, "the whole flick came between two frames");
        await settled(page, await waitForTrace(page, (l) => l.way === start + across,
                                               "the flick's lane change", 10));
        await flickInOneFrame(page, -across);
        await waitForTrace(page, (l) => l.way === start, "the flick back", 10);
      } finally {
        await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
      }
    });

    await t.test("a hidden page pauses the ride; Resume counts it back in", async () => {
      await waitForTrace(page, (l) => l.counting === true && l.timeScale === 1, "a running ride");
      await setHidden(page, true);
      const away = await trace(page);
      await sleep(500);
      await setHidden(page, false);
      const paused = await waitForTrace(page, (l) => l.popups.PausePopup === "open",
                                        "the pause popup after the page came back", 5);
      assert.equal(paused.timeScale, 0);
      // What the ride had left when the page hid is what it has now, give or take the frame
      // the page hid in.
      assert.ok(Math.abs(paused.remaining - away.remaining) < 0.1,
                `${away.remaining} s left when hidden, ${paused.remaining} s after`);
      await sleep(1000);
      assert.equal((await trace(page)).popups.PausePopup, "open", "coming back resumes nothing");
      await tap(page, cdp, "Resume");
      await waitForTrace(page, (l) => l.resumeCount === 3, "the count to go on", 5);
      const going = await waitForTrace(page, (l) => l.resumeCount === null && l.timeScale === 1,
                                       "the ride going on after the count", 8);
      assert.ok(Math.abs(going.remaining - paused.remaining) < 0.1,
                `${paused.remaining} s left in the pause, ${going.remaining} s as it goes on`);
    });

    await t.test("the ride runs out and the result screen shows the best score", async () => {
      // Unsteered, the ride's countdown runs out within its first level's 30 s; the offer of
      // more time lapses by itself.
      await waitForTrace(page, (l) => l.popups.TimeIsUpPopup === "open", "the result screen", 90);
      const line = await waitForTrace(page, (l) => l.bestScore > 0, "a best score", 20);
      best = line.bestScore;
      assert.equal(await pref(page, "bestScore"), best);
    });

    await t.test("a reload keeps the age and the best score", async () => {
      await open(page);
      await waitForTrace(page, (l) => l.scene === "OpeningScene", "the menu, straight after a reload");
      assert.equal(await pref(page, "userAge"), 25);
      assert.equal(await pref(page, "bestScore"), best);
    });

    await t.test("a phone turned sideways and a tall phone are filled at once", async () => {
      // Turned: a 3:4 column in the middle of the 640x360 page, the scenery around it; then a
      // 9:19.5 phone, all of it the game's.
      const shapes = [
        { page: { width: 640, height: 360 }, screen: { width: 540, height: 720 } },
        { page: { width: 360, height: 780 }, screen: { width: 720, height: 1560 } },
      ];
      for (const shape of shapes) {
        await page.setViewportSize(shape.page);
        await sleep(400);
        const facts = await device(page);
        assert.deepEqual(facts.screen, shape.screen, `the game's screen in ${shape.page.width}x${shape.page.height}`);
        const edges = await blackAtTheEdges(page);
        assert.ok(edges.left < 0.5 && edges.top < 0.5,
                  `black at the edges of ${shape.page.width}x${shape.page.height}: ${JSON.stringify(edges)}`);
      }
      await page.setViewportSize({ width: 360, height: 640 });
    });

    await t.test("the page logged no error", () => {
      assert.deepEqual(problems, []);
    });
  } finally {
    await phone.close();
    await server.close();
  }
});

// The native program that checks the page's ride: the release build's, which CI builds before
// this test, else the development build's (BEETLE_NATIVE names another).
function nativeProgram() {
  const candidates = [
    process.env.BEETLE_NATIVE,
    fileURLToPath(new URL("../../build/release/src/app/beetle", import.meta.url)),
    fileURLToPath(new URL("../../build/dev/src/app/beetle", import.meta.url)),
  ].filter(Boolean);
  const found = candidates.find((p) => existsSync(p));
  assert.ok(found, `no native beetle program at ${candidates.join(", ")}`);
  return found;
}

test("a ride autoplayed in the page verifies in the native build", { timeout: 420000 }, async (t) => {
  const program = nativeProgram();
  const pages = await serveFolder(pageFolder);
  // A small phone: the page draws every frame of the ride, and fewer pixels draw sooner.
  const browser = await launchPhone({ width: 180, height: 320, scale: 1 });
  const folder = mkdtempSync(join(tmpdir(), "beetle-page-ride-"));
  try {
    const page = browser.context.pages()[0] || (await browser.context.newPage());
    const rides = [];
    page.on("console", (m) => {
      const ride = /^ride 1: .*score (\d+)/.exec(m.text());
      if (ride) rides.push(Number(ride[1]));
    });
    // The page's clock is the test's: the ride's two minutes go by as fast as the page can
    // draw them, each animation frame a sixtieth of a second later.
    await page.clock.install({ time: 0 });
    await page.goto(`${pages.url}?args=${encodeURIComponent("--autoplay --rides 1 --seed 5")}`);
    let replay = null;
    for (let seconds = 0; seconds < 600 && replay === null; seconds += 2) {
      await page.clock.runFor(2000);
      replay = JSON.parse(await page.evaluate(
          () => (window.Module && Module.query ? Module.query("replay") : "null")));
    }
    assert.ok(replay, "the page kept no ride within ten minutes of its clock");
    assert.equal(rides.length, 1, "the page's autoplay told its ride's score");
    const file = join(folder, "page.ride");
    writeFileSync(file, Buffer.from(replay, "base64"));
    const verify = spawnSync(program, ["--verify", file], { encoding: "utf8" });
    assert.equal(verify.status, 0, `--verify: ${verify.stdout}${verify.stderr}`);
    const score = /score (\d+)/.exec(verify.stdout);
    assert.ok(score, verify.stdout);
    assert.equal(Number(score[1]), rides[0]);

    // One final state in both builds: the page's ride and a few the native build recorded
    // (offers declined and taken), each played by the page as --verify plays it natively.
    const files = [file];
    for (const [seed, offers] of [[2, "decline"], [7, "accept"], [11, "accept"]]) {
      const data = join(folder, `native-${seed}`);
      const run = spawnSync(program, ["--headless", "--autoplay", "--rides", "1", "--seed",
                                      String(seed), "--offers", offers, "--data-dir", data],
                            { encoding: "utf8" });
      assert.equal(run.status, 0, `native ride ${seed}: ${run.stderr}`);
      files.push(join(data, "last.ride"));
    }
    for (const ride of files) {
      const native = spawnSync(program, ["--verify", ride], { encoding: "utf8" });
      assert.equal(native.status, 0, `--verify ${ride}: ${native.stdout}${native.stderr}`);
      const stated = /verified: score (\d+), stated \d+, state ([0-9a-f]+), (\d+) frames/
          .exec(native.stdout);
      assert.ok(stated, native.stdout);
      const paged = JSON.parse(await page.evaluate(
          (b64) => Module.query("verify", b64), readFileSync(ride).toString("base64")));
      assert.deepEqual(paged, { score: Number(stated[1]), stated: Number(stated[1]),
                                state: stated[2], frames: Number(stated[3]) }, ride);
    }

    await t.test("the page's ride, kept as the best, plays again from the menu", async () => {
      const kept = await page.evaluate(() => localStorage.getItem("beetle.ride.best"));
      assert.equal(kept, replay, "the only ride is the best");
      // The page again, without the autoplay: the age is kept, so the menu shows at once.
      await page.goto(pages.url);
      const control = await runClockUntil(page, () => {
        if (!window.Module || !Module.query) return null;
        const line = JSON.parse(Module.query("trace"));
        if (!line || line.scene !== "OpeningScene" || line.loading !== null) return null;
        const at = JSON.parse(Module.query("press", "Watch best ride"));
        return at && JSON.parse(Module.query("page", `${at.x} ${at.y}`));
      }, "the menu's Watch best ride");
      await page.clock.runFor(1000);
      const before = await storageText(page);
      const idle = JSON.parse(await page.evaluate(() => Module.query("watch")));
      assert.deepEqual(idle, { playing: false, framesPlayed: 0, frames: 0, stated: 0, ended: 0,
                               lastScore: null });

      const cdp = await browser.context.newCDPSession(page);
      await cdp.send("Input.dispatchTouchEvent",
                     { type: "touchStart", touchPoints: [{ x: control.x, y: control.y, id: 1 }] });
      await page.clock.runFor(100);
      await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
      const playing = JSON.parse(await runClockUntil(page, () => {
        const w = Module.query("watch");
        return JSON.parse(w).playing && w;
      }, "the watch", 5));
      const recorded = /verified: score (\d+), stated \d+, state [0-9a-f]+, (\d+) frames/
          .exec(spawnSync(program, ["--verify", file], { encoding: "utf8" }).stdout);
      assert.equal(playing.stated, Number(recorded[1]));
      assert.equal(playing.frames, Number(recorded[2]));
      const menuFrame = (await trace(page)).frame;

      // Well into the ride: the mark at the top centre, a red dot and white lettering, while
      // the menu's engine stands still.
      await runClockUntil(page, () => JSON.parse(Module.query("watch")).framesPlayed > 600,
                          "600 frames of the watch", 60);
      const mark = await redAndWhiteIn(page, { x: 50, y: 2, width: 80, height: 13 });
      assert.ok(mark.red > 4 && mark.white > 12, `the Replay mark: ${JSON.stringify(mark)}`);
      assert.equal((await trace(page)).frame, menuFrame, "the menu stands still meanwhile");
      // The tap opened the sound, which the watched ride has: its music and hum, not the menu's.
      const watchLoops = await loopsPlaying(page);
      assert.equal(watchLoops.length, 2, `the ride's loops: ${watchLoops}`);

      const done = JSON.parse(await runClockUntil(page, () => {
        const w = Module.query("watch");
        return JSON.parse(w).ended === 1 && w;
      }, "the watch's end", 600));
      assert.deepEqual(done, { playing: false, framesPlayed: 0, frames: 0, stated: 0, ended: 1,
                               lastScore: Number(recorded[1]) }, "played to its stated score");
      await runClockUntil(page, (from) => {
        const line = JSON.parse(Module.query("trace"));
        return line.scene === "OpeningScene" && line.frame > from + 10;
      }, "the menu going on again", 5, menuFrame);
      const back = await redAndWhiteIn(page, { x: 50, y: 2, width: 80, height: 13 });
      assert.ok(back.red <= 4, `no mark over the menu: ${JSON.stringify(back)}`);
      const menuLoops = await loopsPlaying(page);
      assert.equal(menuLoops.length, 1, `the menu's music again: ${menuLoops}`);
      assert.ok(!watchLoops.includes(menuLoops[0]), "the menu's own clip, not the ride's");
      assert.equal(await storageText(page), before, "watching changes nothing kept");
    });
  } finally {
    rmSync(folder, { recursive: true, force: true });
    await browser.close();
    await pages.close();
  }
});

// What a phone does for the page, recorded by a script that runs before the page's own: every
// navigator.vibrate pattern, every wake lock asked for and let go (a stand-in lock, as a
// headless browser has no screen to keep on), and the full screen and portrait lock asked for
// at the first tap, both refused, as some browsers refuse them.
function recordThePhone() {
  window.beetlePhoneLog = { vibrations: [], wake: [], fullScreen: 0, portrait: 0, persist: 0 };
  const log = window.beetlePhoneLog;
  StorageManager.prototype.persisted = () => Promise.resolve(false);
  StorageManager.prototype.persist = () => {
    log.persist += 1;
    return Promise.resolve(true);
  };
  Object.defineProperty(Navigator.prototype, "vibrate", {
    configurable: true,
    value: function (pattern) {
      log.vibrations.push(Array.isArray(pattern) ? pattern.slice() : [pattern]);
      return true;
    },
  });
  const wakeLock = {
    request(type) {
      log.wake.push("request " + type);
      const sentinel = new EventTarget();
      sentinel.released = false;
      sentinel.type = type;
      sentinel.release = () => {
        if (!sentinel.released) {
          sentinel.released = true;
          log.wake.push("release");
          sentinel.dispatchEvent(new Event("release"));
        }
        return Promise.resolve();
      };
      return Promise.resolve(sentinel);
    },
  };
  Object.defineProperty(Navigator.prototype, "wakeLock", { configurable: true, get: () => wakeLock });
  Element.prototype.requestFullscreen = function () {
    log.fullScreen += 1;
    return Promise.reject(new DOMException("not now", "NotAllowedError"));
  };
  if (screen.orientation)
    screen.orientation.lock = function () {
      log.portrait += 1;
      return Promise.reject(new DOMException("not here", "NotSupportedError"));
    };
}

async function phoneLog(page) {
  return page.evaluate(() => window.beetlePhoneLog);
}

async function query(page, name, argument) {
  return JSON.parse(await page.evaluate(([n, a]) => Module.query(n, a), [name, argument]));
}

// Polls fn in the test until it gives something truthy; fails naming `what`.
async function until(fn, what, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  let last;
  while (Date.now() < end) {
    last = await fn();
    if (last) return last;
    await sleep(100);
  }
  assert.fail(`${what}: not within ${seconds} s (last: ${JSON.stringify(last)})`);
}

// The image at `url` as the page decodes it: its width and height.
async function imageSize(page, url) {
  return page.evaluate(async (u) => {
    const response = await fetch(u);
    if (!response.ok) return { status: response.status };
    const type = response.headers.get("Content-Type");
    const bitmap = await createImageBitmap(await response.blob());
    return { width: bitmap.width, height: bitmap.height, type };
  }, url);
}

test("the page as an app on a phone", { timeout: 300000 }, async (t) => {
  const pages = await serveFolder(pageFolder);
  const phone = await launchPhone();
  const problems = [];
  try {
    await phone.context.addInitScript(recordThePhone);
    const page = phone.context.pages()[0] || (await phone.context.newPage());
    page.on("pageerror", (e) => problems.push(`page error: ${e.message}`));
    page.on("console", (m) => {
      if (m.type() === "error") problems.push(`console error: ${m.text()}`);
    });
    const cdp = await phone.context.newCDPSession(page);
    const start = async (url = pages.url) => {
      await page.goto(url);
      await page.waitForFunction(() => window.beetleFirstFrame !== undefined, null, { timeout: 30000 });
    };

    await t.test("the manifest is linked and parses, its icons load at their sizes", async () => {
      await start();
      const manifestUrl = await page.evaluate(() => document.querySelector("link[rel=manifest]").href);
      const manifest = await page.evaluate(async (u) => (await fetch(u)).json(), manifestUrl);
      assert.equal(manifest.name, "Beetle");
      assert.equal(manifest.short_name, "Beetle");
      assert.equal(manifest.display, "fullscreen");
      assert.deepEqual(manifest.display_override, ["fullscreen", "standalone"]);
      assert.equal(manifest.orientation, "portrait");
      assert.equal(new URL(manifest.start_url, manifestUrl).href, pages.url);
      assert.match(manifest.theme_color, /^#[0-9A-Fa-f]{6}$/);
      const sizes = manifest.icons.map((i) => `${i.sizes} ${i.purpose}`).sort();
      assert.deepEqual(sizes, ["192x192 any", "512x512 any", "512x512 maskable"]);
      for (const icon of manifest.icons) {
        const size = await imageSize(page, new URL(icon.src, manifestUrl).href);
        assert.equal(`${size.width}x${size.height}`, icon.sizes, icon.src);
        assert.equal(size.type, "image/png", icon.src);
      }
      const apple = await page.evaluate(() => document.querySelector("link[rel=apple-touch-icon]").href);
      assert.deepEqual(await imageSize(page, apple), { width: 180, height: 180, type: "image/png" });
      await until(async () => (await phoneLog(page)).persist === 1, "the storage asked to be kept");
    });

    await t.test("the first tap asks for full screen and portrait once; refused, the game goes on", async () => {
      const before = await phoneLog(page);
      assert.deepEqual([before.fullScreen, before.portrait], [0, 0], "nothing before a tap");
      await tap(page, cdp, "2");
      await tap(page, cdp, "5");
      await tap(page, cdp, "KeyConfirm");
      await waitForTrace(page, (l) => l.scene === "OpeningScene" && l.loading === null, "the menu");
      const log = await phoneLog(page);
      assert.equal(log.fullScreen, 1, "full screen asked at the first tap only");
      // Portrait is asked once full screen is granted; refused, it is not asked for.
      assert.equal(log.portrait, 0);
    });

    await t.test("the sound comes back when the page shows again, or at the next touch", async () => {
      const states = () => page.evaluate(() => Object.values(AL.contexts).map((c) => c.audioCtx.state));
      const interrupt = () => page.evaluate(() => Promise.all(
          Object.values(AL.contexts).map((c) => c.audioCtx.suspend())));
      await until(async () => (await states()).join() === "running", "the sound running");
      await interrupt();
      await setHidden(page, true);
      await setHidden(page, false);
      await until(async () => (await states()).join() === "running", "the sound resumed on return");

      // A browser that refuses the resume without a gesture: the next touch resumes it.
      await interrupt();
      await page.evaluate(() => {
        window.beetleRefusedResumes = 0;
        for (const c of Object.values(AL.contexts)) {
          const resume = c.audioCtx.resume.bind(c.audioCtx);
          c.audioCtx.resume = function () {
            if (window.beetleRefusedResumes++ === 0) return Promise.reject(new DOMException("", "NotAllowedError"));
            return resume();
          };
        }
      });
      await setHidden(page, true);
      await setHidden(page, false);
      await until(() => page.evaluate(() => window.beetleRefusedResumes === 1), "the resume asked on return");
      assert.deepEqual(await states(), ["suspended"], "refused, the sound waits");
      const size = page.viewportSize();
      await touch(cdp, "touchStart", [{ x: size.width / 2, y: size.height * 0.45, id: 1 }]);
      await touch(cdp, "touchEnd", []);
      await until(async () => (await states()).join() === "running", "the sound resumed at the touch");
    });

    await t.test("the service worker controls the page after a reload", async () => {
      await page.evaluate(() => navigator.serviceWorker.ready);
      await start();
      assert.equal(await page.evaluate(() => navigator.serviceWorker.controller !== null), true);
      const caches = await page.evaluate(() => window.caches.keys());
      assert.equal(caches.length, 1, caches.join(", "));
      assert.match(caches[0], /^beetle-[0-9a-f]{16}$/);
    });

    await t.test("a reload with the network off plays to the menu", async () => {
      await phone.context.setOffline(true);
      try {
        const served = pages.served.length;
        // With page arguments too: every start is the build's own page.
        await start(`${pages.url}?args=${encodeURIComponent("--seed 4")}`);
        await waitForTrace(page, (l) => l.scene === "OpeningScene" && l.loading === null,
                           "the menu, offline");
        assert.deepEqual(pages.served.slice(served), [], "nothing reached the server");
      } finally {
        await phone.context.setOffline(false);
      }
    });

    await t.test("a ride holds the wake lock while it runs and lets go when it pauses", async () => {
      await tap(page, cdp, "Play");
      await waitForTrace(page, (l) => l.popups && l.popups.GameplayTutorial === "open", "the tutorial");
      assert.deepEqual((await phoneLog(page)).wake, [], "no lock in the menu or the tutorial");
      await tap(page, cdp, "Play");
      await waitForTrace(page, (l) => l.counting === true && l.timeScale === 1, "a running ride");
      await until(async () => (await phoneLog(page)).wake.length === 1, "the lock asked for");
      assert.deepEqual((await phoneLog(page)).wake, ["request screen"]);
      // Tapped again, as a player would, should a tap land in the moment the ride takes no
      // pause (one run on a loaded machine saw a tap go unanswered); the lock is judged after.
      for (let tries = 1; ; ++tries) {
        await tap(page, cdp, "PauseButton");
        try {
          await waitForTrace(page, (l) => l.popups.PausePopup === "open", "the pause popup", 6);
          break;
        } catch (e) {
          if (tries === 3) throw e;
        }
      }
      await until(async () => (await phoneLog(page)).wake.length === 2, "the lock let go");
      assert.deepEqual((await phoneLog(page)).wake, ["request screen", "release"]);
      await tap(page, cdp, "Resume");
      await waitForTrace(page, (l) => l.resumeCount === null && l.timeScale === 1, "the ride again", 8);
      await until(async () => (await phoneLog(page)).wake.length === 3, "the lock asked for again");
      await setHidden(page, true);
      assert.deepEqual((await phoneLog(page)).wake.slice(2), ["request screen", "release"],
                       "a hidden page lets go at once");
      await setHidden(page, false);
      await waitForTrace(page, (l) => l.popups.PausePopup === "open", "paused on return", 5);
      await sleep(300);
      assert.equal((await phoneLog(page)).wake.length, 4, "a paused ride takes no lock on return");
      await tap(page, cdp, "Resume");
      await until(async () => (await phoneLog(page)).wake.length === 5, "the lock again after Resume", 8);
    });

    await t.test("a crash vibrates with the crash's pulse", async () => {
      // Left in its way, the car meets the traffic the lanes' statistics send it.
      const felt = await until(async () => (await query(page, "haptics")).played.crash > 0,
                               "a crash", 60);
      assert.ok(felt);
      const log = await phoneLog(page);
      assert.ok(log.vibrations.some((p) => p.length === 1 && p[0] === 70),
                JSON.stringify(log.vibrations));
      await waitForTrace(page, (l) => l.popups.TimeIsUpPopup === "open", "the result screen", 90);
      assert.equal((await phoneLog(page)).wake.at(-1), "release", "the ended ride let go");
    });

    await t.test("with the switch off, a crash does not vibrate", async () => {
      await start();
      await waitForTrace(page, (l) => l.scene === "OpeningScene" && l.loading === null, "the menu");
      await tap(page, cdp, "GearButton");
      await sleep(600);  // the bar opens over 0.4 s of real time
      await tap(page, cdp, "VibrationToggle");
      await until(async () => (await pref(page, "vibration")) === 0, "vibration stored off");
      assert.match(await page.evaluate(() => localStorage.getItem("beetle.prefs")), /"vibration"/,
                   "saved at once");
      await tap(page, cdp, "Play");
      await waitForTrace(page, (l) => l.counting === true && l.timeScale === 1, "a running ride");
      const before = (await phoneLog(page)).vibrations.length;
      await until(async () => (await query(page, "haptics")).held.crash > 0, "a crash", 60);
      assert.equal((await phoneLog(page)).vibrations.length, before, "nothing vibrated");
      assert.equal((await query(page, "haptics")).played.crash, 0);
    });

    await t.test("the page logged no error", () => {
      assert.deepEqual(problems, []);
    });
  } finally {
    await phone.close();
    await pages.close();
  }
});

test("a doubled score is in the page's leaderboard after a reload", { timeout: 300000 }, async () => {
  const pages = await serveFolder(pageFolder);
  const phone = await launchPhone({ width: 180, height: 320, scale: 1 });
  try {
    const page = phone.context.pages()[0] || (await phone.context.newPage());
    // As in the ride the native build verifies: the page's clock is the test's.
    await page.clock.install({ time: 0 });
    await page.goto(`${pages.url}?args=${encodeURIComponent("--autoplay --rides 1 --offers accept --seed 5")}`);
    let kept = null;
    for (let seconds = 0; seconds < 900 && !kept; seconds += 2) {
      await page.clock.runFor(2000);
      const text = await page.evaluate(() => localStorage.getItem("beetle.leaderboard"));
      const mine = text && JSON.parse(text).rows.find((r) => r.id === "local-player");
      if (mine) kept = mine;
    }
    assert.ok(kept, "no score reached the leaderboard within fifteen minutes of the page's clock");
    const best = await pref(page, "bestScore");
    assert.equal(kept.score, best, "the reported score is the doubled best");

    await page.goto(pages.url);
    const shown = async () => {
      await page.clock.runFor(500);
      return page.evaluate(() => (window.Module && Module.query ? Module.query("trace") : "null"));
    };
    await until(async () => {
      const line = JSON.parse(await shown());
      return line && line.scene === "OpeningScene" && line.loading === null;
    }, "the menu after the reload", 60);
    const open = async (what) => {
      const screen = JSON.parse(await page.evaluate((w) => Module.query("press", w), what));
      const p = JSON.parse(await page.evaluate((s) => Module.query("page", s), `${screen.x} ${screen.y}`));
      await page.mouse.click(p.x, p.y);
      await page.clock.runFor(1000);
    };
    await open("GearButton");
    await open("LeaderboardButton");
    const rows = await until(async () => {
      await page.clock.runFor(500);
      const list = await query(page, "leaderboard");
      return list && list.some((r) => r.name === "You") ? list : null;
    }, "the player's row in the leaderboard", 60);
    assert.deepEqual(rows.filter((r) => r.name === "You"), [{ name: "You", score: String(best) }]);
  } finally {
    await phone.close();
    await pages.close();
  }
});

// A new build on the server: the page open now keeps its own build whole, the new one is
// fetched in the background and waits; the next start (the browser started again on the same
// profile, as a phone reopens the app) plays the new build, and the old build's cache is gone.
test("a new build takes over at the next start, never in the middle", { timeout: 180000 }, async () => {
  const folder = mkdtempSync(join(tmpdir(), "beetle-builds-"));
  const profile = mkdtempSync(join(tmpdir(), "beetle-phone-"));
  cpSync(pageFolder, folder, { recursive: true });
  const pages = await serveFolder(folder);
  let phone;
  try {
    let page;
    const launch = async () => {
      phone = await launchPhone({ profile });
      page = phone.context.pages()[0] || (await phone.context.newPage());
    };
    const start = async () => {
      await page.goto(pages.url);
      await page.waitForFunction(() => window.beetleFirstFrame !== undefined, null, { timeout: 30000 });
    };
    const style = () => page.evaluate(async () => (await fetch("page.css")).text());
    const kept = () => page.evaluate(() => caches.keys());
    await launch();
    await start();
    await page.evaluate(() => navigator.serviceWorker.ready);
    const [first] = await kept();
    assert.match(first, /^beetle-[0-9a-f]{16}$/);
    const oldStyle = await style();

    // The next build: another style sheet, and the worker stamped for it as the build does.
    writeFileSync(join(folder, "page.css"), oldStyle + "\n/* the next build */\n");
    copyFileSync(fileURLToPath(new URL("../../web/sw.js", import.meta.url)), join(folder, "sw.js"));
    for (const name of ["page.css", "sw.js"])
      for (const suffix of [".br", ".gz"]) rmSync(join(folder, name + suffix), { force: true });
    const stamp = spawnSync("cmake", [`-DFOLDER=${folder}`, "-P", fileURLToPath(
        new URL("../../src/platform/backend/web/stamp_service_worker.cmake", import.meta.url))],
        { encoding: "utf8" });
    assert.equal(stamp.status, 0, stamp.stderr);

    await start();  // a reload: the old build still controls, the new one comes behind it
    assert.equal(await style(), oldStyle, "the open game stays its own build");
    await until(async () => (await kept()).length === 2, "the new build kept beside the old");
    await until(() => page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return registration.waiting !== null;
    }), "the new worker waiting for the next start");
    assert.equal(await style(), oldStyle, "still the open game's own build");

    await phone.close();
    await launch();  // the next start
    await start();
    assert.match(await style(), /the next build/, "the next start plays the new build");
    let names;
    await until(async () => {
      names = await kept();
      return names.length === 1 && names[0] !== first;
    }, "the old build's cache deleted");
  } finally {
    await phone?.close();
    await pages.close();
    rmSync(folder, { recursive: true, force: true });
    rmSync(profile, { recursive: true, force: true });
  }
});

// The beetle-server beside the native program, started on a loopback port of its own for the
// page's origin; its first line says where it listens.
async function startGameServer(origin, dataDir) {
  const candidates = [
    process.env.BEETLE_SERVER,
    fileURLToPath(new URL("../../build/release/src/server/beetle-server", import.meta.url)),
    fileURLToPath(new URL("../../build/dev/src/server/beetle-server", import.meta.url)),
  ].filter(Boolean);
  const program = candidates.find((p) => existsSync(p));
  assert.ok(program, `no beetle-server at ${candidates.join(", ")}`);
  const { spawn } = await import("node:child_process");
  const child = spawn(program, ["--listen", "127.0.0.1:0", "--data-dir", dataDir, "--origin", origin],
                      { stdio: ["ignore", "pipe", "ignore"] });
  const url = await new Promise((done, fail) => {
    let text = "";
    child.stdout.on("data", (d) => {
      text += d;
      const bound = /listening on (\S+)\n/.exec(text);
      if (bound) done(`http://${bound[1]}`);
    });
    child.on("exit", () => fail(new Error("beetle-server ended: " + text)));
  });
  return { url, stop: () => child.kill("SIGTERM") };
}

test("the page reports its doubled score to the game's server with fetch", { timeout: 300000 }, async () => {
  const pages = await serveFolder(pageFolder);
  const folder = mkdtempSync(join(tmpdir(), "beetle-page-server-"));
  const origin = new URL(pages.url).origin;
  const gameServer = await startGameServer(origin, folder);
  const browser = await launchPhone({ width: 180, height: 320, scale: 1 });
  try {
    const page = browser.context.pages()[0] || (await browser.context.newPage());
    await page.clock.install({ time: 0 });
    const args = encodeURIComponent("--autoplay --rides 1 --seed 5 --offers accept");
    await page.goto(`${pages.url}?args=${args}&server=${encodeURIComponent(gameServer.url)}`);
    let entries = [];
    for (let seconds = 0; seconds < 600 && entries.length === 0; seconds += 2) {
      await page.clock.runFor(2000);
      entries = (await (await fetch(`${gameServer.url}/v1/leaderboard/top?count=10`)).json()).entries;
    }
    assert.equal(entries.length, 1, "the page's doubled score reached the server's board");
    // The player and its token are kept in the page's storage, for the next visit.
    const kept = JSON.parse(await page.evaluate(
        () => window.localStorage.getItem("beetle.online.game-server-player.json")));
    assert.equal(kept.id, entries[0].id);
    assert.equal(kept.token.length, 64);
  } finally {
    gameServer.stop();
    rmSync(folder, { recursive: true, force: true });
    await browser.close();
    await pages.close();
  }
});
