// The page's side of the game, inside klondike.js: the player's data folder on IndexedDB, the
// copy after each settings write, and the JavaScript driver's two calls.
if (typeof importScripts !== "function") {  // the page itself, not one of its worker threads
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    // /data is read back from IndexedDB before main() opens the settings store in it.
    FS.mkdir("/data");
    FS.mount(IDBFS, {}, "/data");
    addRunDependency("klondike-data");
    FS.syncfs(true, function (err) {
      if (err) console.warn("klondike: the saved data could not be read", err);
      removeRunDependency("klondike-data");
    });
  });

  // One copy at a time; a write during a copy asks for one more after it.
  var klondikeCopying = false;
  var klondikeCopyAgain = false;
  Module.klondikePersist = function () {
    if (klondikeCopying) {
      klondikeCopyAgain = true;
      return;
    }
    klondikeCopying = true;
    FS.syncfs(false, function (err) {
      klondikeCopying = false;
      if (err) console.warn("klondike: the data could not be saved", err);
      if (klondikeCopyAgain) {
        klondikeCopyAgain = false;
        Module.klondikePersist();
      }
    });
  };
  // True once every write has reached IndexedDB (a page about to be left can wait for it).
  Module.klondikeSaved = function () {
    return !klondikeCopying && !klondikeCopyAgain;
  };

  // One command (an object or its JSON text) in, its answer object out, as under --headless.
  Module.klondikeDriver = function (command) {
    var line = typeof command === "string" ? command : JSON.stringify(command);
    return JSON.parse(Module.ccall("klondike_driver", "string", ["string"], [line]));
  };
  Module.klondikeState = function () {
    return JSON.parse(Module.ccall("klondike_driver_peek", "string", [], []));
  };
  Module.klondikeDriverRelease = function () {
    Module.ccall("klondike_driver_release", null, [], []);
  };
}

// SDL's sound opens a Web Audio context and asks this (a helper of later emscripten releases
// than Debian's) to resume it on the first touch or key, as browsers start audio suspended.
function autoResumeAudioContext(ctx, elements) {
  if (typeof document === "undefined") return;
  if (!elements) elements = [document, document.getElementById("canvas")];
  ["keydown", "mousedown", "touchstart"].forEach(function (event) {
    elements.forEach(function (element) {
      if (!element) return;
      element.addEventListener(event, function () {
        if (ctx.state === "suspended") ctx.resume();
      }, { once: true });
    });
  });
}

// SDL's sound calls its callback through dynCall, which this emscripten leaves out of the
// module unless asked; calling through the function table is all it does.
if (typeof dynCall === "undefined") {
  var dynCall = function (signature, pointer, args) {
    var f = wasmTable.get(pointer);
    return args && args.length ? f.apply(null, args) : f();
  };
}
