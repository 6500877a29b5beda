// The page's side of the GPU path for a program that opens no GLUT window:
// a WebGL 2 context on a canvas of its own, given to OSMesa's webgl driver
// before main, as freeglut's browser layer gives it.  ?gl=soft leaves it to
// softpipe; ?gl=nocontext asks for the driver and gives it no context (OSMesa
// must fall back to softpipe and say so).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  if (/[?&]gl=soft\b/.test(location.search)) return;
  if (/[?&]gl=nocontext\b/.test(location.search)) {
    ENV.GALLIUM_DRIVER = 'webgl';
    return;
  }
  var canvas = document.createElement('canvas');
  var gl = canvas.getContext('webgl2', {
    alpha: false, depth: false, stencil: false, antialias: false,
    premultipliedAlpha: false, preserveDrawingBuffer: false,
  });
  if (!gl) return;
  Module.glutWebGL2 = gl;
  ENV.GALLIUM_DRIVER = 'webgl';
});

// Prints what the WebGL canvas shows as "canvas W H HEX", the rows top
// first, RGBA: called in the turn that drew it (its buffer is not kept).
Module.printCanvas = function (w, h) {
  var from = Module.glutWebGL2.canvas;
  var copy = document.createElement('canvas');
  copy.width = w;
  copy.height = h;
  var g = copy.getContext('2d');
  g.drawImage(from, 0, 0);
  var d = g.getImageData(0, 0, w, h).data;
  var hex = '';
  for (var i = 0; i < d.length; i++) hex += (d[i] < 16 ? '0' : '') + d[i].toString(16);
  console.log('canvas ' + from.width + ' ' + from.height + ' ' + hex);
};
