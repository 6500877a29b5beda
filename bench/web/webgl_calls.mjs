// What a page asks of WebGL 2 in a frame: every method of
// WebGL2RenderingContext wrapped in the page before its scripts, counted
// and timed (performance.now() around the call, the time the page's thread
// spends in it), over FRAMES animation frames after WARMUP, in the bench's
// Chromium with WebGL.  Prints, per frame, each call's count and ms (the
// most costly first), the vertices drawn by mode and the frame's time; with
// DUMP_DIR, writes there every shader source the page compiled
// (shader-K.vert / shader-K.frag), for the floor page and for reading.
//
//   node webgl_calls.mjs SITE_DIR [GL [WARMUP [FRAMES [DUMP_DIR]]]]   GL default gpu
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { openPage, serve, startBrowser, waitInPage } from '../../tests/web/browser.mjs';

const [site, gl = 'gpu', warmupText = '30', framesText = '60', dump = ''] = process.argv.slice(2);
const warmup = Number(warmupText);
const frames = Number(framesText);

// Runs in the page before its scripts.
function countCalls() {
  const record = { frames: 0, recording: false, calls: {}, vertices: {}, shaders: [], frameMs: [] };
  window.__webglCalls = record;
  const proto = WebGL2RenderingContext.prototype;
  const modes = { 0: 'points', 1: 'lines', 2: 'line_loop', 3: 'line_strip', 4: 'triangles', 5: 'triangle_strip', 6: 'triangle_fan' };
  for (const name of Object.getOwnPropertyNames(proto)) {
    const descriptor = Object.getOwnPropertyDescriptor(proto, name);
    if (typeof descriptor.value !== 'function' || name === 'constructor') continue;
    const real = descriptor.value;
    proto[name] = function (...args) {
      if (name === 'shaderSource') record.shaders.push({ type: this.getShaderParameter(args[0], this.SHADER_TYPE), source: args[1] });
      if (!record.recording) return real.apply(this, args);
      const start = performance.now();
      const result = real.apply(this, args);
      const entry = (record.calls[name] ??= { count: 0, ms: 0 });
      entry.count++;
      entry.ms += performance.now() - start;
      if (name.startsWith('draw') && name !== 'drawBuffers') {
        const mode = modes[args[0]] ?? args[0];
        const count = name.startsWith('drawElements') ? args[1] : args[2];
        record.vertices[mode] = (record.vertices[mode] ?? 0) + count;
      }
      return result;
    };
  }
  const realRequest = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) =>
    realRequest((time) => {
      const start = performance.now();
      callback(time);
      record.frames++;
      if (record.recording) record.frameMs.push(performance.now() - start);
    });
}

const server = await serve(site);
const { browser, name, close } = await startBrowser('chromium', { webgl: true });
try {
  const page = await openPage(browser, { hold: false });
  await page.evaluateOnNewDocument(countCalls);
  await page.goto(server.url + `?gl=${gl}`, { waitUntil: 'load' });
  await waitInPage(page, 'the warm-up', (w) => window.__webglCalls.frames >= w, warmup, 120);
  const first = await page.evaluate(() => {
    window.__webglCalls.recording = true;
    return window.__webglCalls.frames;
  });
  await waitInPage(page, 'the frames', (f) => window.__webglCalls.frames >= f, first + frames, 300);
  const r = await page.evaluate(() => {
    const w = window.__webglCalls;
    w.recording = false;
    return { calls: w.calls, vertices: w.vertices, shaders: w.shaders, frameMs: w.frameMs, path: window.Module.glut?.gl?.path };
  });
  const n = r.frameMs.length;
  const sorted = r.frameMs.slice().sort((a, b) => a - b);
  console.log(`browser: ${name}; page path: ${r.path}; ${n} frames; frame callback median ${sorted[Math.floor((n - 1) / 2)].toFixed(2)} ms`);
  console.log('call per_frame ms_per_frame');
  for (const [call, e] of Object.entries(r.calls).sort((a, b) => b[1].ms - a[1].ms))
    console.log(`${call} ${(e.count / n).toFixed(1)} ${(e.ms / n).toFixed(3)}`);
  console.log('vertices drawn per frame: ' + Object.entries(r.vertices).map(([m, v]) => `${m}=${v / n}`).join(' '));
  console.log(`shaders compiled: ${r.shaders.length}`);
  if (dump) {
    mkdirSync(dump, { recursive: true });
    r.shaders.forEach((s, k) => writeFileSync(join(dump, `shader-${k}.${s.type === 35633 ? 'vert' : 'frag'}`), s.source));
  }
} finally {
  await close();
  await server.close();
}
