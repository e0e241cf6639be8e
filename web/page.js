// The page's loader: fetches and compiles the game while it checks for WebGL, with a loading
// bar, starts it with the page's arguments (?args=--seed=3), and hides the bar once the game
// has drawn its first frame. The game's log lines go to the console by their level.
"use strict";

(function () {
  var loading = document.getElementById("loading");
  var fill = loading.querySelector(".fill");
  var message = document.getElementById("message");

  function show(text) {
    loading.classList.add("done");
    message.textContent = text;
    message.hidden = false;
  }

  function progress(share) {
    var percent = Math.round(Math.max(0, Math.min(1, share)) * 100);
    fill.style.width = percent + "%";
    loading.setAttribute("aria-valuenow", String(percent));
  }

  // No pinch zoom on browsers that zoom past the viewport's wish (iOS Safari), no double-tap
  // zoom, no long-press menu.
  ["gesturestart", "gesturechange", "dblclick", "contextmenu"].forEach(function (type) {
    document.addEventListener(type, function (e) { e.preventDefault(); }, { passive: false });
  });

  // The wasm comes with its progress; compiling starts while it downloads, and the download
  // at once, beside beetle.js's (index.html preloads it), rather than when the glue asks for
  // it: the compile, the page's longest wait, runs while the glue loads and WebGL is probed.
  var compiled = fetch("beetle.wasm").then(function (response) {
    if (!response.ok) throw new Error("beetle.wasm: " + response.status);
    // A compressed answer's Content-Length counts the bytes on the wire, not those read
    // here: our servers give the decoded length beside it.
    var length = response.headers.get("Content-Encoding") ? "X-Decoded-Length" : "Content-Length";
    var total = Number(response.headers.get(length)) || 0;
    var seen = 0;
    var reader = response.body.getReader();
    var counted = new ReadableStream({
      pull: function (controller) {
        return reader.read().then(function (part) {
          if (part.done) {
            progress(1);
            controller.close();
            return;
          }
          seen += part.value.byteLength;
          if (total) progress(seen / total);
          controller.enqueue(part.value);
        });
      }
    });
    var wasm = new Response(counted, { headers: { "Content-Type": "application/wasm" } });
    return WebAssembly.compileStreaming(wasm);
  });
  compiled.catch(function () {});  // told by instantiate below, once the glue asks

  var probe = document.createElement("canvas");
  if (!window.WebGLRenderingContext || !probe.getContext("webgl")) {
    show("Beetle needs WebGL, which this browser does not offer or has switched off. " +
         "Try another browser, or turn on hardware acceleration in its settings.");
    return;
  }

  function instantiate(imports, receive) {
    compiled.then(function (module) {
      return WebAssembly.instantiate(module, imports).then(function (instance) {
        receive(instance, module);
      });
    }).catch(function (e) {
      show("Beetle could not load: " + e.message);
      console.error(e);
    });
    return {};
  }

  var params = new URLSearchParams(location.search);
  var args = (params.get("args") || "").split(/\s+/).filter(Boolean);
  // ?server=http://HOST:PORT: the game's own game-services server (beetle-server).
  if (params.get("server")) args.push("--server", params.get("server"));

  window.Module = {
    canvas: document.getElementById("canvas"),
    arguments: args,
    instantiateWasm: instantiate,
    print: function (line) { console.log(line); },
    printErr: function (line) {
      if (/^error: /.test(line)) console.error(line);
      else if (/^warning: /.test(line)) console.warn(line);
      else console.log(line);
    },
    onFirstFrame: function () {
      window.beetleFirstFrame = performance.now();
      loading.classList.add("done");
      document.dispatchEvent(new Event("beetle-first-frame"));
    },
    onNoWebGl: function (why) {
      show("Beetle needs WebGL: " + why + ".");
    }
  };

  var script = document.createElement("script");
  script.src = "beetle.js";
  document.body.appendChild(script);
})();
