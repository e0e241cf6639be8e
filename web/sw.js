// The page's service worker: keeps one build of the game (everything the page loads) in a cache
// named after the build's content hash, and answers the page from it, so the game plays
// offline from the second visit on. The build stamps this file with its hash and the files'
// (backend/web/stamp_service_worker.cmake); a new build is therefore a new worker, which the
// browser fetches in the background and holds back until no page of the old one is open: the
// next start takes it whole, never half a game. Old builds' caches go as a new one takes over.
"use strict";

var Build = "@BUILD@";
var Cache = "beetle-" + Build;
// Each file the page loads with its SHA-256: a copy that is not this build's (a server caught
// mid-deploy, a stale HTTP cache) is fetched again, and if still wrong the worker is not
// installed; the old one stays.
var Files = @FILES@;
// Loaded by the browser itself, not by the page (the home screen's icons): kept when first asked.
var Later = @LATER@;

function hex(buffer) {
  return Array.prototype.map.call(new Uint8Array(buffer), function (b) {
    return ("0" + b.toString(16)).slice(-2);
  }).join("");
}

// The file's response, once its bytes are this build's.
function fetchChecked(path, mode) {
  return fetch(new Request(path, { cache: mode })).then(function (response) {
    if (!response.ok) throw new Error(path + ": " + response.status);
    return response.clone().arrayBuffer().then(function (body) {
      return crypto.subtle.digest("SHA-256", body);
    }).then(function (digest) {
      if (hex(digest) === Files[path]) return response;
      if (mode === "default") return fetchChecked(path, "reload");
      throw new Error(path + " is not of build " + Build);
    });
  });
}

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(Cache).then(function (cache) {
    return Promise.all(Object.keys(Files).map(function (path) {
      return fetchChecked(path, "default").then(function (response) {
        return cache.put(path, response);
      });
    }));
  }).catch(function (e) {
    // A worker that could not keep the whole build is not installed.
    return caches.delete(Cache).then(function () { throw e; });
  }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf("beetle-") === 0 && name !== Cache;
    }).map(function (name) { return caches.delete(name); }));
  }));
});

self.addEventListener("fetch", function (event) {
  var request = event.request;
  var url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== location.origin) return;
  var scope = new URL("./", location.href).pathname;
  var path = url.pathname.indexOf(scope) === 0 ? url.pathname.slice(scope.length) : null;
  // Every start, whatever its ?args=, is the build's own page.
  if (request.mode === "navigate" && (path === "" || path === "index.html")) path = "./";
  var kept = path !== null && Object.prototype.hasOwnProperty.call(Files, path);
  var later = path !== null && Later.indexOf(path) >= 0;
  if (!kept && !later) return;  // not the game's: the network, as without a worker
  event.respondWith(caches.open(Cache).then(function (cache) {
    return cache.match(path).then(function (hit) {
      if (hit) return hit;
      return fetch(request).then(function (response) {
        if (later && response.ok) cache.put(path, response.clone());
        return response;
      });
    });
  }));
});
