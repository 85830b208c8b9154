// Two helpers SDL's browser audio calls by name, which emscripten's own SDL port would add.

// Browsers start an AudioContext suspended until the player does something on the page; resume it
// on each such gesture until it runs. touchend and pointerup count as gestures, touchstart does not.
function autoResumeAudioContext(ctx) {
  var gestures = ['keydown', 'mousedown', 'pointerup', 'touchend'];
  function resume() {
    if (ctx.state === 'suspended') ctx.resume();
    if (ctx.state === 'running') {
      gestures.forEach(function (name) { document.removeEventListener(name, resume, true); });
    }
  }
  gestures.forEach(function (name) { document.addEventListener(name, resume, true); });
}

// Calls a function of the wasm module's table: SDL's audio callback.
function dynCall(signature, pointer, args) {
  var f = wasmTable.get(pointer);
  return args && args.length ? f.apply(null, args) : f();
}
