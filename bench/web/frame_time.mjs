// The web page of Spheres in headless Chromium, timed in the page: one fresh
// page, the spheres set to n subdivisions with the program's own + and - keys
// (real key events through the DevTools protocol), then the cost of its
// frames.  Each animation frame's callback (the program's idle, its display,
// and the copy of the finished frame onto the canvas) is timed with
// performance.now(), and the frames that ran in the time measured give the
// rate the page keeps; of that cost, the time spent in putImageData (the
// browser's copy of the frame onto the canvas) is put_ms, its mean over the
// measured frames.  Also reports the time from the start of the page's
// navigation to its first picture on the canvas, and the size of the wasm
// memory after the frames.  With GL (soft or gpu), the browser has WebGL and
// the page is opened with ?gl=GL; the path the page took is reported (gl=,
// Module.glut.gl's: the GPU path, asked for, can still be softpipe where it
// cannot be had).  On the GPU path the frame is drawn on the canvas by
// WebGL (the blit of OSMesaPresentWebGL into the canvas's own framebuffer),
// which is then the first picture and what put_ms counts.
//
//   node frame_time.mjs SITE_DIR N WARMUP_FRAMES FRAMES [GL]
// prints one line: frames=... frame_ms=MEDIAN mean_ms=... p90_ms=...
//   put_ms=... fps=... first_picture_ms=... heap_mib=... gl=soft|gpu
import { openPage, serve, startBrowser, waitInPage, watchMemory } from '../../tests/web/browser.mjs';

const [site, ...numbers] = process.argv.slice(2, 6);
const [n, warmup, frames] = numbers.map(Number);
const gl = process.argv[6] ?? '';

// Runs in the page before its scripts.
function timeFrames() {
  const timing = { costs: [], starts: [], calls: 0, recording: false, firstPicture: null, putMs: 0 };
  window.__sphereTiming = timing;
  const realRequest = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) =>
    realRequest((time) => {
      const start = performance.now();
      callback(time);
      const end = performance.now();
      timing.calls++;
      if (timing.recording) {
        timing.costs.push(end - start);
        timing.starts.push(start);
      }
    });
  const timed = (prototype, name, onCanvas) => {
    const real = prototype[name];
    prototype[name] = function (...args) {
      if (!onCanvas(this)) return real.apply(this, args);
      const start = performance.now();
      if (timing.firstPicture === null) timing.firstPicture = start;
      const result = real.apply(this, args);
      if (timing.recording) timing.putMs += performance.now() - start;
      return result;
    };
  };
  for (const name of ['putImageData', 'drawImage']) timed(CanvasRenderingContext2D.prototype, name, () => true);
  if (typeof WebGL2RenderingContext === 'function')
    timed(WebGL2RenderingContext.prototype, 'blitFramebuffer', (gl) => gl.getParameter(gl.DRAW_FRAMEBUFFER_BINDING) === null);
}

const server = await serve(site);
const { browser, close } = await startBrowser('chromium', { webgl: gl !== '' });
try {
  const page = await openPage(browser, { hold: false });
  await page.evaluateOnNewDocument(timeFrames);
  await page.evaluateOnNewDocument(watchMemory);
  await page.goto(server.url + (gl ? `?gl=${gl}` : ''), { waitUntil: 'load' });
  await waitInPage(page, 'the first picture', () => window.__sphereTiming.firstPicture !== null, null, 60);
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return [r.left + r.width / 2, r.top + r.height / 2];
  });
  await page.mouse.move(...box);
  // The program starts at 10 subdivisions and stops at 3.
  for (let k = 10; k !== n && (n > 10 || k > 3); k += n > 10 ? 1 : -1)
    await page.keyboard.press(n > 10 ? '+' : '-');
  const callsAfterKeys = await page.evaluate(() => window.__sphereTiming.calls);
  await waitInPage(page, 'the warm-up', (c) => window.__sphereTiming.calls >= c, callsAfterKeys + warmup, 600);
  await page.evaluate(() => (window.__sphereTiming.recording = true));
  await waitInPage(page, 'the frames', (f) => window.__sphereTiming.costs.length >= f, frames, 900);
  const result = await page.evaluate(() => {
    const t = window.__sphereTiming;
    t.recording = false;
    return {
      costs: t.costs.slice(),
      starts: t.starts.slice(),
      firstPicture: t.firstPicture,
      putMs: t.putMs / t.costs.length,
      heap: Math.max(0, ...window.__memories.map((m) => m.buffer.byteLength)),
      path: window.Module.glut?.gl?.path ?? 'soft',
    };
  });
  const sorted = result.costs.slice().sort((a, b) => a - b);
  const median = sorted[Math.floor((sorted.length - 1) / 2)];
  const mean = sorted.reduce((a, b) => a + b, 0) / sorted.length;
  const p90 = sorted[Math.floor(0.9 * (sorted.length - 1))];
  const span = result.starts[result.starts.length - 1] - result.starts[0];
  const fps = ((result.starts.length - 1) * 1000) / span;
  const problems = page.problems.length ? ` problems=${page.problems.length}` : '';
  console.log(
    `frames=${sorted.length} frame_ms=${median.toFixed(2)} mean_ms=${mean.toFixed(2)}` +
      ` p90_ms=${p90.toFixed(2)} put_ms=${result.putMs.toFixed(3)} fps=${fps.toFixed(1)} first_picture_ms=${result.firstPicture.toFixed(0)}` +
      ` heap_mib=${(result.heap / 1048576).toFixed(1)} gl=${result.path}${problems}`,
  );
} finally {
  await close();
  await server.close();
}
