// The Spheres page's on-screen controls, for a touch screen or a visitor
// without a keyboard: SHIFT, CTRL and ALT latch their modifier for the next
// key, click or drag (Module.glut.latch), and the key buttons, made from
// docs/controls.md, press the program's keys (Module.glut.pressKey), both
// through the same path as the real keyboard and mouse.  Loaded after
// page_status.js (Module) and before spheres.js.
//
// GLUT's page layer gives Module.glut's latch and pressKey once the
// program's loop runs: until then, and once the program has ended, the
// buttons are disabled.
(function() {
  var latches = [].slice.call(document.querySelectorAll('.pad .latch'));
  var keys = [].slice.call(document.querySelectorAll('.pad .key'));
  var buttons = latches.concat(keys);
  var latched = 0;

  function showLatched(bits) {
    latched = bits;
    latches.forEach(function(button) {
      var on = (bits & Number(button.dataset.modifier)) !== 0;
      button.setAttribute('aria-pressed', on ? 'true' : 'false');
    });
  }
  function enable(on) {
    buttons.forEach(function(button) {
      button.disabled = !on;
    });
  }

  // The layer has used the latched modifiers (a key, a click, a drag).
  Module.onGlutLatchUsed = function() {
    showLatched(0);
  };
  var ended = false;
  var onExit = Module.onExit;
  Module.onExit = function(status) {
    ended = true;
    enable(false);
    showLatched(0);
    if (onExit) onExit(status);
  };
  // main() runs right after the runtime is ready and starts the loop in the
  // same task: a few turns of the event loop at most (5 s of them is far
  // more).  A stop before it (no WebAssembly, a failed download) never gets
  // here.
  var onRuntimeInitialized = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = function() {
    if (onRuntimeInitialized) onRuntimeInitialized();
    var tries = 0;
    (function waitForLoop() {
      if (ended) return;
      if (Module.glut && Module.glut.pressKey) enable(true);
      else if (++tries < 100) setTimeout(waitForLoop, 50);
    })();
  };

  // A press with the mouse (or a touch) leaves the focus where it was, on
  // the canvas, so that typing still reaches the program; a button reached
  // with Tab keeps its focus, as any button does.
  buttons.forEach(function(button) {
    button.addEventListener('mousedown', function(event) {
      event.preventDefault();
    });
  });
  latches.forEach(function(button) {
    button.addEventListener('click', function() {
      if (!Module.glut || !Module.glut.latch) return;
      var bits = latched ^ Number(button.dataset.modifier);
      Module.glut.latch(bits);
      showLatched(bits);
    });
  });
  keys.forEach(function(button) {
    button.addEventListener('click', function() {
      if (!Module.glut || !Module.glut.pressKey) return;
      Module.glut.pressKey(button.dataset.key);
    });
  });
})();
