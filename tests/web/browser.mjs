// Debian's Chromium (or the one named by BEETLE_CHROMIUM, else the first on PATH), headless,
// through Playwright, on a fresh profile, with the flags that keep it off the network.
import { accessSync, constants, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { delimiter, join } from "node:path";
import { chromium } from "playwright-core";

export function findChromium() {
  if (process.env.BEETLE_CHROMIUM) return process.env.BEETLE_CHROMIUM;
  for (const dir of (process.env.PATH || "").split(delimiter)) {
    for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
      const candidate = join(dir, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {
        // not here
      }
    }
  }
  throw new Error("no chromium on PATH: run scripts/install-deps --web, or set BEETLE_CHROMIUM");
}

// Without these Chromium reaches for its own services at every start, which a closed network
// refuses over and over.
export const QuietFlags = [
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
];

// A phone held upright: touch, a dense screen. Returns { context, close }. A `profile` folder
// given is the browser's to keep (a later launch on it is the same phone started again);
// otherwise a fresh one is made and removed on close.
export async function launchPhone({ width = 360, height = 640, scale = 2, locale, profile: kept } = {}) {
  const profile = kept || mkdtempSync(join(tmpdir(), "beetle-chromium-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    args: QuietFlags,
    viewport: { width, height },
    deviceScaleFactor: scale,
    isMobile: true,
    hasTouch: true,
    locale,
  });
  return {
    context,
    close: async () => {
      await context.close();
      if (!kept) rmSync(profile, { recursive: true, force: true });
    },
  };
}
