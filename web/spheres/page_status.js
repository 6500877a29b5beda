// The Spheres page's side of the program: the Module that emscripten's
// loader reads (the canvas, the start, the end), and the status element and
// progress bar that say how the loading and the program are going.  Loaded
// before spheres.js; wasm_download.js adds the download to Module.
var statusElement = document.getElementById('status');
var progressElement = document.getElementById('progress');
var stopped = false; // the first reason given for a stop is kept
function showStatus(text) {
  statusElement.textContent = text;
}
function showStop(text) {
  if (!stopped) showStatus(text);
  stopped = true;
  progressElement.hidden = true;
}
function programName() {
  return document.title === 'Loading…' ? 'The program' : document.title;
}
function megabytes(bytes) {
  return (bytes / 1e6).toFixed(1);
}
// The download: loaded bytes of total, or of an unknown total (0), where the
// bar moves without a value.
function showDownload(loaded, total) {
  if (stopped) return;
  if (total) {
    progressElement.max = total;
    progressElement.value = Math.min(loaded, total);
    showStatus('Downloading the program: ' + megabytes(loaded) + ' of ' + megabytes(total) + ' MB');
  } else {
    progressElement.removeAttribute('value');
    showStatus('Downloading the program: ' + megabytes(loaded) + ' MB');
  }
}
// The whole download is there: the bar is full while it compiles and starts.
function showDownloaded(bytes) {
  if (stopped) return;
  progressElement.max = bytes || 1;
  progressElement.value = bytes || 1;
  showStatus('Starting…');
}
var hasWebAssembly = typeof WebAssembly === 'object' &&
    typeof WebAssembly.instantiate === 'function';
var Module = {
  canvas: document.getElementById('canvas'),
  onRuntimeInitialized: function() {
    progressElement.hidden = true;
    showStatus('');
  },
  // A reason given for a stop (freeglut's, for one) stays on the status
  // line through the end that follows it.
  onExit: function(status) {
    if (!stopped) showStatus(programName() + ' has ended with status ' + status);
  },
  // What freeglut says when the program cannot go on (a display mode that
  // cannot be given).
  onGlutFail: function(text) {
    showStop(text);
  },
  onAbort: function(what) {
    showStop(programName() + ' has stopped: ' + what);
  }
};
if (!hasWebAssembly) showStop('This browser has no WebAssembly, which the program needs.');
// A script or the .wasm that fails to load, or an error the program did not
// handle.
window.addEventListener('error', function(event) {
  if (event.target && event.target !== window && event.target.src)
    showStop('Could not load ' + event.target.src);
  else if (event.message)
    showStop(programName() + ' has stopped: ' + event.message);
}, true);
// A promise that the loader leaves unhandled rejects with no error event
// and no abort reaching the page, only this.
window.addEventListener('unhandledrejection', function(event) {
  var reason = event.reason;
  var text = reason && reason.message ? reason.message : String(reason);
  showStop('Could not load the program: ' + text);
});
