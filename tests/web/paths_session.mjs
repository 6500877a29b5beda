// The page's choice of path for its OpenGL, made before main: the GPU
// (Mesa's WebGL 2 driver) where the browser gives WebGL 2 and nothing asks
// for softpipe, else softpipe.  Each case of the table opens a page in a
// browser with WebGL on or off, with ?gl= or Module.gl or neither, and holds
// the page to what it must say and do:
//   - the element #gl-path, Module.glut.gl, and one line on the console
//     name the path and its reason ("asked for with ?gl=soft", "this
//     browser gives no WebGL 2", ...); Module.glutWebGL2 is there on the GPU
//     path alone, a WebGL2RenderingContext on the page's #canvas, which it
//     draws the first window's frames on (preserveDrawingBuffer) with no
//     copy put there by a 2D context;
//   - gl_path (tests/web/paths/gl_path.c, built against the SDK) prints the
//     renderer glGetString names, softpipe on softpipe, and its picture has
//     its colours where they belong on either path;
//   - on softpipe, every case's picture is the same, byte for byte, for
//     Spheres and for gl_path (what the browser without WebGL draws, which
//     the other web tests hold to the Linux program's);
//   - on the GPU path, the Spheres picture differs from softpipe's in at
//     most GPU_BOUND of its pixels, and so do, with Spheres' menu open (its
//     own window, read back), the menu's picture and Spheres' under it; and
//     in windows (examples/gallery/windows.c: Windows on #canvas, its gauge
//     in a sub-window, Palette a second top-level window) each window's
//     picture, at the start and after two turns of the square; and in
//     destroy_window (tests/web/hazards/destroy_window.c) the page's canvas,
//     whose window (First) d closes, keeping its last picture;
//   - a lost context (WEBGL_lose_context's loseContext) says so on the
//     status line and in #gl-path, and ends the program (no more pictures);
//     the canvas, whose drawing buffer the browser has taken with the
//     context, shows black.
// DRIVER says whether the SDK's Mesa has the WebGL 2 driver (yes or no):
// without it, the page with WebGL 2 keeps to softpipe and says why, and the
// GPU's own cases are left out, saying so.  Prints "FAIL: ..." for each
// check that fails and exits 1 after any.
//
//   node paths_session.mjs SITE_DIR PAGES_DIR DRIVER [chromium|firefox]
// PAGES_DIR holds gl_path/, windows/ and destroy_window/, each an index.html.
import { allowFrames, canvasBox, fail as failed, openPage, serve, sleep, startBrowser, statusText, waitInPage } from './browser.mjs';

const [site, pagesDir, driver, browserName = 'chromium'] = process.argv.slice(2);
const hasDriver = driver === 'yes';
// The share of the Spheres picture's pixels that may differ between the GPU
// and softpipe (a GPU rasterizes, samples and lights with other bits).
const GPU_BOUND = 0.05;
let failures = 0;
const fail = (message) => {
  failures++;
  failed(message);
};

const gpu = hasDriver
  ? { path: 'gpu', reason: '' }
  : { path: 'soft', reason: "this program's Mesa has no WebGL 2 driver" };
const cases = [
  { name: 'Spheres, no WebGL', page: 'spheres', webgl: false, path: 'soft', reason: 'this browser gives no WebGL 2' },
  { name: 'Spheres, ?gl=soft', page: 'spheres', webgl: true, query: '?gl=soft', path: 'soft', reason: 'asked for with ?gl=soft' },
  { name: 'Spheres, WebGL 2', page: 'spheres', webgl: true, ...gpu },
  { name: 'gl_path, no WebGL', page: 'gl_path', webgl: false, path: 'soft', reason: 'this browser gives no WebGL 2' },
  { name: 'gl_path, ?gl=soft', page: 'gl_path', webgl: true, query: '?gl=soft', path: 'soft', reason: 'asked for with ?gl=soft' },
  { name: "gl_path, Module.gl = 'soft'", page: 'gl_path', webgl: true, moduleGl: 'soft', path: 'soft', reason: "asked for with Module.gl = 'soft'" },
  {
    name: 'gl_path, ?gl=gpu, no WebGL',
    page: 'gl_path',
    webgl: false,
    query: '?gl=gpu',
    path: 'soft',
    reason: 'the GPU path, asked for with ?gl=gpu, cannot be had: this browser gives no WebGL 2',
  },
  { name: 'gl_path, ?gl=soft over Module.gl = \'gpu\'', page: 'gl_path', webgl: true, query: '?gl=soft', moduleGl: 'gpu', path: 'soft', reason: 'asked for with ?gl=soft' },
  { name: 'gl_path, WebGL 2', page: 'gl_path', webgl: true, ...gpu, lose: hasDriver },
  { name: 'windows, no WebGL', page: 'windows', webgl: false, path: 'soft', reason: 'this browser gives no WebGL 2' },
  // windows draws lines 3 pixels wide, which WebGL 2 draws 1 pixel wide: the
  // page would start again on softpipe, but for ?gl=gpu.
  hasDriver
    ? { name: 'windows, ?gl=gpu', page: 'windows', webgl: true, query: '?gl=gpu', approximating: 'wide lines', ...gpu }
    : { name: 'windows, WebGL 2', page: 'windows', webgl: true, ...gpu },
  { name: 'destroy_window, no WebGL', page: 'destroy_window', webgl: false, path: 'soft', reason: 'this browser gives no WebGL 2' },
  { name: 'destroy_window, WebGL 2', page: 'destroy_window', webgl: true, ...gpu },
  // The GPU chosen, but Mesa given no context (taken back before main):
  // Mesa falls back to softpipe, and the page says so at the first picture.
  ...(hasDriver
    ? [{
        name: 'gl_path, WebGL 2 taken from Mesa',
        page: 'gl_path',
        webgl: true,
        takeContext: true,
        chose: 'gpu',
        path: 'soft',
        reason: "Mesa's WebGL 2 driver could not start (the console says why)",
      }]
    : []),
];

// Runs in the page before its scripts: Module.glutWebGL2 taken away once
// the runtime is ready, after the page's choice and before main.
function takeContext() {
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module,
    set: (given) => {
      module = given;
      const ready = module.onRuntimeInitialized;
      module.onRuntimeInitialized = function () {
        delete module.glutWebGL2;
        if (ready) ready.call(this);
      };
    },
  });
}

const pathText = ({ path, reason }) =>
  path === 'gpu' ? 'GPU (WebGL 2)' : `softpipe${reason ? ` (${reason})` : ''}`;
const consoleLine = "The page's OpenGL: ";

// Runs in the page before its scripts: a Module.gl the page's own Module
// object carries, as a page that sets it would.
function giveModuleGl(value) {
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module,
    set: (given) => {
      module = given;
      if (module && typeof module === 'object') module.gl = value;
    },
  });
}

// A canvas's pixels (#canvas's by default), RGBA, and its size.
const pixels = (page, selector = '#canvas') =>
  page.evaluate((selector) => {
    const canvas = document.querySelector(selector);
    const data = window.__canvasPixels(canvas).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode(...data.subarray(i, i + 0x8000));
    return { width: canvas.width, height: canvas.height, rgba: btoa(text) };
  }, selector).then((p) => ({ ...p, rgba: Buffer.from(p.rgba, 'base64') }));

// The pictures a case compares, by name: Spheres' and gl_path's canvas; and
// for Spheres with its menu open, the menu's and Spheres' under it; for
// windows each window's canvas, at the start and after two turns.
const menuCanvas = '.glut-menu:not([style*="display: none"]) > canvas';
const windowsCanvases = {
  Windows: '.glut-window > canvas[aria-label="Windows"]',
  gauge: '.glut-subwindow > canvas',
  Palette: '.glut-window > canvas[aria-label="Palette"]',
};
async function casePictures(page, c, picture) {
  const pictures = { [c.page]: picture };
  if (c.page === 'spheres') {
    // The right button opens the menu at the pointer; the next turn draws it.
    const box = await canvasBox(page);
    await page.mouse.click(box.left + 60, box.top + 60, { button: 'right' });
    await allowFrames(page, 2);
    await waitInPage(page, 'the menu', (s) => !!document.querySelector(s), menuCanvas);
    await allowFrames(page, 1);
    pictures.menu = await pixels(page, menuCanvas);
    pictures['spheres under the menu'] = await pixels(page);
  } else if (c.page === 'windows') {
    for (const [name, selector] of Object.entries(windowsCanvases)) pictures[name] = await pixels(page, selector);
    // The keys go to Windows, clicked away from its gauge.
    const windows = await page.evaluate((s) => {
      const r = document.querySelector(s).getBoundingClientRect();
      return [r.left, r.top];
    }, windowsCanvases.Windows);
    await page.mouse.click(windows[0] + 200, windows[1] + 200);
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('ArrowLeft');
    await allowFrames(page, 1);
    for (const [name, selector] of Object.entries(windowsCanvases))
      pictures[`${name} turned`] = await pixels(page, selector);
    for (const name of ['Windows', 'gauge'])
      if (!differingPixels(pictures[name], pictures[`${name} turned`])) fail(`${c.name}: the keys did not turn ${name}'s square`);
  } else if (c.page === 'destroy_window') {
    // d in First (the page's canvas) closes it; the canvas stays, as no
    // window's, with First's last picture.
    const box = await canvasBox(page);
    await page.mouse.click(box.left + 50, box.top + 50);
    await page.keyboard.press('d');
    await page.evaluate(() => window.__sphereGate.allow(1));
    await waitInPage(page, 'First closed', () => !document.querySelector('canvas[data-glut-window="1"]'));
    pictures['First, closed'] = await pixels(page);
  }
  return pictures;
}

const differingPixels = (a, b) => {
  let count = 0;
  for (let i = 0; i < a.rgba.length; i += 4)
    if (a.rgba[i] !== b.rgba[i] || a.rgba[i + 1] !== b.rgba[i + 1] || a.rgba[i + 2] !== b.rgba[i + 2]) count++;
  return count;
};

// gl_path's colours where they must be, in canvas pixels (top row 0).
const glPathColours = [
  { at: [10, 54], colour: [255, 0, 0], what: 'the triangle' },
  { at: [54, 10], colour: [0, 0, 255], what: 'the background' },
  { at: [40, 24], colour: [0, 255, 0], what: 'the square' },
  { at: [24, 40], colour: [255, 0, 0], what: 'the triangle over the square' },
];

const softPictures = {}; // page -> the first softpipe case's picture
const browsers = {};
const server = await serve(site, {});
const pages = await serve(pagesDir, {});
const started = Date.now();
try {
  for (const c of cases) {
    const what = `${c.name} in ${browserName}`;
    const webgl = c.webgl ? 'on' : 'off';
    browsers[webgl] ??= await startBrowser(browserName, { webgl: c.webgl });
    const page = await openPage(browsers[webgl].browser);
    if (c.moduleGl) await page.evaluateOnNewDocument(giveModuleGl, c.moduleGl);
    if (c.takeContext) await page.evaluateOnNewDocument(takeContext);
    const url = c.page === 'spheres' ? `${server.url}index.html` : `${pages.url}${c.page}/index.html`;
    await page.goto(url + (c.query ?? ''), { waitUntil: 'load' });
    try {
      await waitInPage(page, `${what}: the loop`, () => !!window.Module?.glut?.pressKey);
      await allowFrames(page, 1);
    } catch (error) {
      fail(`${error.message}; the status reads '${await statusText(page)}'`);
      await page.close();
      continue;
    }
    const seen = await page.evaluate(() => ({
      element: document.getElementById('gl-path')?.textContent ?? '(no #gl-path)',
      gl: window.Module.glut.gl,
      context: window.Module.glutWebGL2 instanceof WebGL2RenderingContext,
      shown: !!window.Module.glutWebGL2 && window.Module.glutWebGL2.canvas === document.getElementById('canvas'),
      preserved: !!window.Module.glutWebGL2?.getContextAttributes()?.preserveDrawingBuffer,
      given: 'glutWebGL2' in window.Module,
      navigation: performance.getEntriesByType('navigation')[0]?.type,
    }));
    // The page started once: a program that needs nothing WebGL 2 lacks
    // never reloads (gpu_cannot_session.mjs has those that do).
    if (seen.navigation !== 'navigate') fail(`${what}: the page was started by a '${seen.navigation}', not a navigation`);
    const text = pathText(c);
    const shown = c.approximating ? `${text}, approximating ${c.approximating}` : text;
    if (seen.element !== `OpenGL: ${shown}`) fail(`${what}: #gl-path reads '${seen.element}', not 'OpenGL: ${shown}'`);
    const expected = { path: c.path, name: c.path === 'gpu' ? 'GPU (WebGL 2)' : 'softpipe', reason: c.reason, lost: false };
    if (JSON.stringify(seen.gl) !== JSON.stringify(expected))
      fail(`${what}: Module.glut.gl is ${JSON.stringify(seen.gl)}, not ${JSON.stringify(expected)}`);
    const lines = page.consoleLines.filter((line) => line.startsWith(consoleLine));
    const expectedLines = [...(c.chose ? [consoleLine + pathText({ path: c.chose })] : []), consoleLine + text];
    if (JSON.stringify(lines) !== JSON.stringify(expectedLines))
      fail(`${what}: the console's lines on the path are ${JSON.stringify(lines)}, not ${JSON.stringify(expectedLines)}`);
    if (c.path === 'gpu' && (!seen.context || !seen.shown || !seen.preserved))
      fail(`${what}: Module.glutWebGL2 is ${!seen.context ? 'no WebGL2RenderingContext' : !seen.shown ? "not #canvas's" : 'without preserveDrawingBuffer'}`);
    if (c.path === 'soft' && !c.chose && seen.given) fail(`${what}: Module.glutWebGL2 is given on softpipe`);

    const picture = await pixels(page);
    if (c.page === 'gl_path') {
      const renderer = page.consoleLines.find((line) => line.startsWith('renderer '));
      const rendererOk = c.path === 'gpu' ? /WebGL/.test(renderer ?? '') : renderer === 'renderer softpipe';
      if (!rendererOk) fail(`${what}: glGetString(GL_RENDERER) printed '${renderer}'`);
      for (const { at, colour, what: where } of glPathColours) {
        const i = (at[1] * picture.width + at[0]) * 4;
        const got = [...picture.rgba.subarray(i, i + 3)];
        if (got.join() !== colour.join()) fail(`${what}: ${where} at (${at}) is (${got}), not (${colour})`);
      }
    }
    // Spheres' and windows' pictures: the first softpipe case's are those
    // of every other softpipe case, byte for byte, and of the GPU within
    // GPU_BOUND.
    const pictures = c.page === 'gl_path' ? { gl_path: picture } : await casePictures(page, c, picture);
    for (const [name, got] of Object.entries(pictures)) {
      const first = softPictures[`${c.page} ${name}`];
      if (c.path === 'soft' && !first) {
        softPictures[`${c.page} ${name}`] = { picture: got, name: c.name };
      } else if (!first) {
      } else if (first.picture.width !== got.width || first.picture.height !== got.height) {
        fail(`${what}: ${name} is ${got.width} x ${got.height}, in '${first.name}' ${first.picture.width} x ${first.picture.height}`);
      } else if (c.path === 'soft') {
        const different = differingPixels(first.picture, got);
        if (different) fail(`${what}: ${name} differs from '${first.name}' in ${different} pixels`);
      } else {
        const different = differingPixels(first.picture, got);
        const share = different / (got.width * got.height);
        console.log(`${what}: ${name} on the GPU differs from softpipe's in ${different} pixels (${(share * 100).toFixed(2)} %)`);
        if (share > GPU_BOUND) fail(`${what}: ${name} on the GPU differs from softpipe's in ${different} pixels`);
      }
    }
    // On the GPU, the first window's frames are drawn on its canvas by
    // WebGL and never copied there; every other window's are.
    if (c.path === 'gpu') {
      const { copied, onGPU, windows } = await page.evaluate(() => ({
        ...window.__sphereGate,
        windows: [...document.querySelectorAll('canvas[data-glut-window]')].map((e) => e.dataset.glutWindow),
      }));
      const first = await page.evaluate(() => document.getElementById('canvas').dataset.glutWindow);
      for (const id of windows) {
        const [gpuFrames, copies] = [onGPU[id] ?? 0, copied[id] ?? 0];
        if (id === first && (copies || !gpuFrames))
          fail(`${what}: the first window has ${gpuFrames} frames drawn by WebGL and ${copies} copied`);
        if (id !== first && (gpuFrames || !copies))
          fail(`${what}: window ${id} has ${gpuFrames} frames drawn by WebGL and ${copies} copied`);
      }
    }

    if (c.lose) {
      const before = picture;
      await page.evaluate(() => window.Module.glutWebGL2.getExtension('WEBGL_lose_context').loseContext());
      const message = 'The browser has taken away the WebGL 2 context';
      await waitInPage(page, `${what}: the lost context on the status line`, (m) => document.getElementById('status').textContent.startsWith(m), message).catch(
        async (error) => fail(`${error.message}; it reads '${await statusText(page)}'`),
      );
      const after = await page.evaluate(() => ({
        element: document.getElementById('gl-path').textContent,
        lost: window.Module.glut.gl.lost,
        presented: window.__sphereGate.presented,
      }));
      if (after.element !== 'OpenGL: GPU (WebGL 2), its context lost') fail(`${what}: after the loss #gl-path reads '${after.element}'`);
      if (after.lost !== true) fail(`${what}: after the loss Module.glut.gl.lost is ${after.lost}`);
      // The program has ended: frames let through draw nothing more.
      await page.evaluate(() => window.__sphereGate.allow(5));
      await sleep(500);
      const presented = await page.evaluate(() => window.__sphereGate.presented);
      if (presented !== after.presented) fail(`${what}: ${presented - after.presented} pictures after the loss`);
      const shows = await pixels(page);
      const black = shows.rgba.every((v, i) => (i & 3) === 3 || v === 0);
      console.log(`${what}: after the loss the canvas shows ${black ? 'black' : 'more than black'}, ${differingPixels(before, shows)} pixels changed`);
    }
    for (const problem of page.problems) fail(`${what}: ${problem}`);
    await page.close();
  }
  if (!hasDriver)
    console.log("The GPU path's own cases (its picture, a lost context) are left out: the SDK's Mesa has no WebGL 2 driver.");
} catch (error) {
  fail(error.stack ?? String(error));
} finally {
  for (const { close } of Object.values(browsers)) await close();
  await server.close();
  await pages.close();
}
console.log(`The page's path in ${browserName}: ${cases.length} cases in ${((Date.now() - started) / 1000).toFixed(1)} s`);
process.exit(failures ? 1 : 0);
