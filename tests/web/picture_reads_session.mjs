// The tests' reads of a window's picture (browser.mjs: canvasPicture,
// canvasColour, windowPictureAt) on both kinds of canvas a window can be:
// a 2D canvas (softpipe's path, and the GPU path's where the layer copies
// the WebGL canvas onto the window's) and a WebGL 2 canvas made with
// preserveDrawingBuffer (the GPU path's where Mesa draws on the window's own
// canvas).  Each canvas is given the same picture, a red ground with a
// green top left quarter and a blue bottom right one, and a sub-window's
// canvas of the other kind over it (yellow, at (4, 20)); the reads must find
// it the right way up, in the right colours, after the frame it was drawn
// in has been shown.  Prints "FAIL: ..." for each check that fails and exits
// 1 after any.
//
//   node picture_reads_session.mjs BROWSER...    (chromium, firefox)
import { canvasColour, canvasPicture, fail as failed, openPage, startBrowser, windowPictureAt } from './browser.mjs';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const browserNames = process.argv.slice(2);
let failures = 0;
const fail = (message) => {
  failures++;
  failed(message);
};
const scratch = mkdtempSync(join(tmpdir(), 'spheres-picture-reads-'));

// In the page: a GLUT-like window of that kind (its canvas #canvas, 40 x 30)
// with a sub-window of the other (8 x 6), each painted, then two animation
// frames, so that the pictures have been shown.
function makeWindow(kind) {
  const paint = (canvas, kind, rects) => {
    if (kind === '2d') {
      const context = canvas.getContext('2d');
      for (const [r, g, b, x, y, w, h] of rects) {
        context.fillStyle = `rgb(${r}, ${g}, ${b})`;
        context.fillRect(x, y, w, h);
      }
      return;
    }
    const gl = canvas.getContext('webgl2', { preserveDrawingBuffer: true, antialias: false });
    gl.enable(gl.SCISSOR_TEST);
    for (const [r, g, b, x, y, w, h] of rects) {
      // WebGL counts rows from the bottom.
      gl.scissor(x, canvas.height - y - h, w, h);
      gl.clearColor(r / 255, g / 255, b / 255, 1);
      gl.clear(gl.COLOR_BUFFER_BIT);
    }
  };
  document.body.innerHTML =
    '<div class="glut-window" style="position: relative"><canvas id="canvas" data-glut-window="1" width="40" height="30"></canvas>' +
    '<div class="glut-subwindow" style="position: absolute; left: 4px; top: 20px"><canvas width="8" height="6"></canvas></div></div>';
  const canvas = document.getElementById('canvas');
  paint(canvas, kind, [
    [255, 0, 0, 0, 0, 40, 30],
    [0, 255, 0, 0, 0, 20, 15],
    [0, 0, 255, 20, 15, 20, 15],
  ]);
  paint(document.querySelector('.glut-subwindow canvas'), kind === '2d' ? 'webgl2' : '2d', [[255, 255, 0, 0, 0, 8, 6]]);
  return new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => done(true))));
}

// A PNG data URL's pixels at those points, read back in the page.
const pixelsOf = (page, url, points) =>
  page.evaluate(
    async (url, points) => {
      const image = new Image();
      image.src = url;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      return { size: [image.width, image.height], colours: points.map(([x, y]) => [...context.getImageData(x, y, 1, 1).data].join(',')) };
    },
    url,
    points,
  );

const red = '255,0,0,255', green = '0,255,0,255', blue = '0,0,255,255', yellow = '255,255,0,255';
// Points and what each read must find there: the sub-window is in the
// window's picture (windowPictureAt) alone, not in its canvas's.
const points = [[2, 2], [35, 5], [5, 12], [30, 25], [6, 22]];
const inCanvas = [green, red, green, blue, red];
const inWindow = [green, red, green, blue, yellow];

for (const browserName of browserNames) {
  const { browser, name, close } = await startBrowser(browserName, { webgl: true });
  try {
    const page = await openPage(browser, { hold: false });
    for (const kind of ['2d', 'webgl2']) {
      const what = `${name}, a ${kind === '2d' ? '2D' : 'WebGL 2'} canvas`;
      if (!(await page.evaluate(makeWindow, kind))) fail(`${what}: not made`);
      const colours = [];
      for (const [x, y] of points) colours.push((await canvasColour(page, x, y))?.join(','));
      if (colours.join(' ') !== inCanvas.join(' ')) fail(`${what}: canvasColour read ${colours.join(' ')}, not ${inCanvas.join(' ')}`);
      const file = join(scratch, `${browserName}-${kind}.png`);
      await canvasPicture(page, file);
      const picture = await pixelsOf(page, `data:image/png;base64,${readFileSync(file).toString('base64')}`, points);
      if (picture.size.join('x') !== '40x30' || picture.colours.join(' ') !== inCanvas.join(' '))
        fail(`${what}: canvasPicture gave ${picture.size.join('x')}: ${picture.colours.join(' ')}, not 40x30: ${inCanvas.join(' ')}`);
      const window = await pixelsOf(page, await windowPictureAt(page, '#canvas'), points);
      if (window.size.join('x') !== '40x30' || window.colours.join(' ') !== inWindow.join(' '))
        fail(`${what}: windowPictureAt gave ${window.size.join('x')}: ${window.colours.join(' ')}, not 40x30: ${inWindow.join(' ')}`);
    }
    for (const problem of page.problems) fail(`${name}: ${problem}`);
    console.log(`The pictures of a 2D and a WebGL 2 canvas read alike in ${name}`);
  } finally {
    await close();
  }
}
rmSync(scratch, { recursive: true, force: true });
process.exit(failures ? 1 : 0);
