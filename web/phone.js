// The page as an app on a phone: the service worker that keeps this build for offline starts,
// the storage the browser is asked to keep (the age, the best score, the leaderboard), full
// screen and portrait at the first tap, and the screen's wake lock, which the game holds while
// a ride runs (window.BeetlePhone.keepAwake). Every refusal of the browser changes nothing.
"use strict";

(function () {
  // Registered once the game has drawn its first frame: on a first visit the worker fetches
  // the build again to keep it, which should not slow the start.
  if ("serviceWorker" in navigator) {
    document.addEventListener("beetle-first-frame", function () {
      navigator.serviceWorker.register("sw.js").catch(function (e) {
        console.warn("warning: the game is not kept for offline starts: " + e.message);
      });
    }, { once: true });
  }

  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persisted().then(function (kept) {
      if (!kept) return navigator.storage.persist();
    }).catch(function () {});
  }

  // A tap lets a page go full screen; an installed app opened full screen is there already.
  function enterFullScreen() {
    var root = document.documentElement;
    var ask = root.requestFullscreen || root.webkitRequestFullscreen;
    var already = document.fullscreenElement || document.webkitFullscreenElement ||
                  matchMedia("(display-mode: fullscreen)").matches;
    var full = already || !ask ? Promise.resolve() :
        Promise.resolve(ask.call(root, { navigationUI: "hide" }));
    full.then(function () {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock("portrait");
    }).catch(function () {});
  }
  function firstTap() {
    ["touchend", "mouseup", "keyup"].forEach(function (type) {
      window.removeEventListener(type, firstTap, true);
    });
    try {
      enterFullScreen();
    } catch (e) {
      // a browser without either: the page as it is
    }
  }
  ["touchend", "mouseup", "keyup"].forEach(function (type) {
    window.addEventListener(type, firstTap, true);
  });

  // The wake lock: held while the game wants it and the page shows, asked again on return.
  var wanted = false;
  var lock = null;
  var asking = false;
  function take() {
    if (!wanted || lock || asking || document.visibilityState !== "visible" ||
        !navigator.wakeLock) return;
    asking = true;
    navigator.wakeLock.request("screen").then(function (sentinel) {
      asking = false;
      sentinel.addEventListener("release", function () {
        if (lock === sentinel) lock = null;
      });
      lock = sentinel;
      if (!wanted) letGo();
    }, function () {
      asking = false;  // refused (a battery saver, no right to it): the screen may dim
    });
  }
  function letGo() {
    var held = lock;
    lock = null;
    if (held) held.release().catch(function () {});
  }
  document.addEventListener("visibilitychange", take);

  window.BeetlePhone = {
    keepAwake: function (on) {
      wanted = !!on;
      if (wanted) take();
      else letGo();
    }
  };
})();
