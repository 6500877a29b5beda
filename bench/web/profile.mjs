// Where the page's frame goes: Chromium's sampling CPU profiler over the
// page's animation frames at n subdivisions, the samples summed by function
// (self time) and, for the functions named on the command line, with all
// they call (total time).  A site linked with --profiling-funcs names the
// WebAssembly's functions; without it they are numbers.  With N "start",
// what is profiled is the page's start instead: from before its navigation
// to its first picture (and SECONDS is ignored).
//
//   node profile.mjs SITE_DIR N|start SECONDS [FUNCTION...]
// prints the 40 functions of most self time, as a share of the samples and
// in milliseconds per animation frame, then each FUNCTION's total.
import { openPage, serve, startBrowser, waitInPage } from '../../tests/web/browser.mjs';

const [site, n, seconds, ...watched] = process.argv.slice(2);
const server = await serve(site);
const { browser, close } = await startBrowser();
try {
  const page = await openPage(browser, { hold: false });
  await page.evaluateOnNewDocument(() => {
    window.__frames = 0;
    const real = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) =>
      real((time) => {
        window.__frames++;
        callback(time);
      });
  });
  const cdp = await page.target().createCDPSession();
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', { interval: 100 });
  const start = n === 'start';
  if (start) {
    await page.evaluateOnNewDocument(() => {
      const real = CanvasRenderingContext2D.prototype.putImageData;
      CanvasRenderingContext2D.prototype.putImageData = function (...args) {
        window.__firstPicture ??= performance.now();
        return real.apply(this, args);
      };
    });
    await cdp.send('Profiler.start');
  }
  await page.goto(server.url, { waitUntil: 'load' });
  if (start) await waitInPage(page, 'the first picture', () => window.__firstPicture !== undefined, null, 60);
  else await waitInPage(page, 'the first frames', () => window.__frames > 5, null, 60);
  if (!start) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return [r.left + r.width / 2, r.top + r.height / 2];
  });
  await page.mouse.move(...box);
  const target = Number(n);
  for (let k = 10; k !== target && (target > 10 || k > 3); k += target > 10 ? 1 : -1)
    await page.keyboard.press(target > 10 ? '+' : '-');
  }
  let frames = 1;
  if (!start) {
    await new Promise((resolve) => setTimeout(resolve, 500));
    const framesBefore = await page.evaluate(() => window.__frames);
    await cdp.send('Profiler.start');
    await new Promise((resolve) => setTimeout(resolve, Number(seconds) * 1000));
    frames = (await page.evaluate(() => window.__frames)) - framesBefore;
  }
  const { profile } = await cdp.send('Profiler.stop');

  const nodes = new Map(profile.nodes.map((node) => [node.id, node]));
  const parent = new Map();
  for (const node of profile.nodes) for (const child of node.children ?? []) parent.set(child, node.id);
  const self = new Map(), total = new Map();
  let all = 0;
  profile.samples.forEach((id, i) => {
    const dt = (profile.timeDeltas[i + 1] ?? 0) / 1000; // ms
    all += dt;
    const name = (node) => node.callFrame.functionName || `(${node.callFrame.url.split('/').pop()}:${node.callFrame.lineNumber})`;
    const node = nodes.get(id);
    self.set(name(node), (self.get(name(node)) ?? 0) + dt);
    const seen = new Set();
    for (let at = id; at !== undefined; at = parent.get(at)) {
      const label = name(nodes.get(at));
      if (!seen.has(label)) {
        seen.add(label);
        total.set(label, (total.get(label) ?? 0) + dt);
      }
    }
  });
  console.log(`n=${n} frames=${frames} profiled_ms=${all.toFixed(0)} per_frame_ms=${(all / frames).toFixed(2)}`);
  console.log('self_% self_ms_per_frame function');
  for (const [label, ms] of [...self].sort((a, b) => b[1] - a[1]).slice(0, 40))
    console.log(`${((100 * ms) / all).toFixed(1).padStart(5)} ${(ms / frames).toFixed(3).padStart(7)} ${label}`);
  console.log('total_% total_ms_per_frame function');
  for (const label of watched)
    console.log(`${((100 * (total.get(label) ?? 0)) / all).toFixed(1).padStart(5)} ${((total.get(label) ?? 0) / frames).toFixed(3).padStart(7)} ${label}`);
} finally {
  await close();
  await server.close();
}
