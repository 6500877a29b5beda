// How long the page takes to show its first picture, over fresh loads: each
// load in a browser context of its own (an empty HTTP cache and no compiled
// code kept from an earlier load), from the start of the navigation to the
// first putImageData on a canvas.  Also when the .wasm's last byte arrived
// (the resource's responseEnd) and when its compile and instantiation ended,
// and whether it went through WebAssembly.instantiateStreaming.  With
// "nostream", the page is made to lack instantiateStreaming, so that its
// download script falls back to gathering the bytes and compiling them whole:
// the difference is what streaming compilation saves.  With GL (soft or
// gpu), the browser has WebGL and the page is opened with ?gl=GL; on the GPU
// path the first picture is the first blit into a WebGL canvas's own
// framebuffer (OSMesaPresentWebGL's).
//
//   node first_picture.mjs SITE_DIR LOADS [nostream|stream [GL]]
// prints one line per load: load=K first_picture_ms=... wasm_end_ms=...
//   instantiated_ms=... streaming=0|1 gl=soft|gpu
import { openPage, serve, startBrowser, waitInPage } from '../../tests/web/browser.mjs';

const [site, loads, mode, gl = ''] = process.argv.slice(2);

function watch(noStreaming) {
  const t = { firstPicture: null, instantiated: null, streaming: 0 };
  window.__firstPicture = t;
  if (noStreaming) delete WebAssembly.instantiateStreaming;
  for (const name of ['instantiate', 'instantiateStreaming']) {
    const real = WebAssembly[name];
    if (!real) continue;
    WebAssembly[name] = async function (...args) {
      if (name === 'instantiateStreaming') t.streaming = 1;
      const result = await real.apply(this, args);
      if (t.instantiated === null) t.instantiated = performance.now();
      return result;
    };
  }
  const watched = (prototype, name, onCanvas) => {
    const real = prototype[name];
    prototype[name] = function (...args) {
      if (t.firstPicture === null && onCanvas(this)) t.firstPicture = performance.now();
      return real.apply(this, args);
    };
  };
  for (const name of ['putImageData', 'drawImage']) watched(CanvasRenderingContext2D.prototype, name, () => true);
  if (typeof WebGL2RenderingContext === 'function')
    watched(WebGL2RenderingContext.prototype, 'blitFramebuffer', (gl) => gl.getParameter(gl.DRAW_FRAMEBUFFER_BINDING) === null);
}

const server = await serve(site);
const { browser, close } = await startBrowser('chromium', { webgl: gl !== '' });
try {
  for (let load = 1; load <= Number(loads); load++) {
    const context = await browser.createBrowserContext();
    const page = await openPage(context, { hold: false });
    await page.evaluateOnNewDocument(watch, mode === 'nostream');
    await page.goto(server.url + (gl ? `?gl=${gl}` : ''), { waitUntil: 'load' });
    await waitInPage(page, 'the first picture', () => window.__firstPicture.firstPicture !== null, null, 60);
    const r = await page.evaluate(() => {
      const wasm = performance.getEntriesByType('resource').find((e) => e.name.endsWith('.wasm'));
      return { ...window.__firstPicture, wasmEnd: wasm ? wasm.responseEnd : -1, path: window.Module.glut?.gl?.path ?? 'soft' };
    });
    console.log(
      `load=${load} first_picture_ms=${r.firstPicture.toFixed(0)} wasm_end_ms=${r.wasmEnd.toFixed(0)}` +
        ` instantiated_ms=${r.instantiated.toFixed(0)} streaming=${r.streaming} gl=${r.path}`,
    );
    await context.close();
  }
} finally {
  await close();
  await server.close();
}
