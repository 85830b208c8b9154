// The page around the game: where it draws, where its log goes, what shows while it loads, and the
// "tap to play again" page once the player has quit.
(function () {
  var canvas = document.getElementById('canvas');
  var status = document.getElementById('status');
  var ended = document.getElementById('ended');

  // A long press opens no menu; a double tap zooms nothing.
  document.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  document.addEventListener('dblclick', function (e) { e.preventDefault(); });
  canvas.addEventListener('webglcontextlost', function (e) {
    e.preventDefault();
    status.textContent = 'The graphics stopped. Reload the page to play on.';
    status.hidden = false;
  });

  window.Module = {
    canvas: canvas,
    print: function (line) { console.log(line); },
    printErr: function (line) { console.log(line); },
    setStatus: function (text) {
      if (text) status.textContent = text.replace(/\(\d+\/\d+\)/, '').trim() || 'Loading…';
    },
    onRuntimeInitialized: function () {
      status.hidden = true;
      canvas.focus();
    },
    // main() has set up the frame loop; the next animation frame runs and draws the game's first.
    postRun: [function () {
      requestAnimationFrame(function () {
        console.log('page: first frame ' + Math.round(performance.now()) + ' ms after the page began loading');
      });
    }],
    onAbort: function (what) {
      status.textContent = 'The game stopped: ' + what;
      status.hidden = false;
    },
    tankGameEnded: function () {
      ended.hidden = false;
      var again = function () { location.reload(); };
      ended.addEventListener('pointerup', again);
      document.addEventListener('keydown', again);
    }
  };
})();
