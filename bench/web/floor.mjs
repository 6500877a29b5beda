// The floor page (bench/web/floor/) in the bench's Chromium with WebGL: its
// frames at the rate requestAnimationFrame gives, the page's own frame
// callback timed too.  OPTIONS are the page's address options (scene=, w=,
// h=, fbo=, depth=, blit=, copy=, finish=, sync=, frames=); the environment's
// SPHERES_FLOOR_FLAGS adds Chromium flags to the bench's, a word "-" taking
// out the flag after it (e.g. "- --disable-gpu").
//
//   node floor.mjs [OPTIONS]     e.g. node floor.mjs scene=lists w=1024 h=768
// prints one line: frames=... frame_ms=... (1000 / fps) fps=... callback_ms=MEDIAN
//   callback_p90_ms=... renderer=...
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { openPage, serve, startBrowser, waitInPage } from '../../tests/web/browser.mjs';

const options = process.argv.slice(2).join('&');
const words = (process.env.SPHERES_FLOOR_FLAGS ?? '').split(/\s+/).filter(Boolean);
const args = [], drop = [];
for (let k = 0; k < words.length; k++) {
  if (words[k] === '-') drop.push(words[++k]);
  else args.push(words[k]);
}
const server = await serve(join(dirname(fileURLToPath(import.meta.url)), 'floor'));
const { browser, close } = await startBrowser('chromium', { webgl: true, args, drop });
try {
  const page = await openPage(browser, { hold: false });
  await page.goto(`${server.url}?${options}`, { waitUntil: 'load' });
  await waitInPage(page, 'the frames', () => window.floor.done || window.floor.error, null, 300);
  const r = await page.evaluate(() => window.floor);
  if (r.error) throw new Error(r.error);
  if (page.problems.length) throw new Error(page.problems.join('; '));
  const sorted = r.costs.slice().sort((a, b) => a - b);
  const at = (f) => sorted[Math.floor(f * (sorted.length - 1))];
  const fps = ((r.starts.length - 1) * 1000) / (r.starts[r.starts.length - 1] - r.starts[0]);
  console.log(
    `frames=${sorted.length} frame_ms=${(1000 / fps).toFixed(2)} fps=${fps.toFixed(1)}` +
      ` callback_ms=${at(0.5).toFixed(2)} callback_p90_ms=${at(0.9).toFixed(2)} renderer="${r.renderer}"`,
  );
} finally {
  await close();
  await server.close();
}
