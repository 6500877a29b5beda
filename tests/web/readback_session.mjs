// The depth and stencil read-backs of tests/web/webgl/readback_scenes.c in
// the page, on the WebGL 2 driver, against the same program on Linux
// (llvmpipe).  WebGL's readPixels reads no depth or stencil: the driver
// draws them into colour and reads that, which this checks:
// - stencil to the byte, but for at most a few pixels on the edges of a
//   triangle (a GPU's coverage of an edge is not llvmpipe's), and those
//   only where the other side has the same value within one pixel;
// - depth within DEPTH_UNITS (of 2^-24) and a small part of the step to
//   the neighbouring pixels of llvmpipe's, but for a few pixels on the
//   edges of triangles that one side covers and the other not, and a
//   cleared value to the bit; a box and a single value read back are the
//   same as those pixels of the whole window's read (rows flipped, a byte
//   swapped, a box misplaced, a bit lost: each fails here);
// - the colour drawn after a read-back in the middle of a frame (the
//   second of two draws of the same state) as llvmpipe's: the read-back
//   left WebGL's state as the driver's caches have it;
// - no GL error, no WebGL error on the console, the renderer the WebGL
//   driver.
//
//   node readback_session.mjs PAGE_DIR LINUX_OUTPUT WORK_DIR [BROWSER]
// (the page's output goes to WORK_DIR/page.txt)
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fail, inBrowser, openPage } from './browser.mjs';

const [pageDir, linuxFile, work, browserName = 'chromium'] = process.argv.slice(2);

// A depth that differs from llvmpipe's by at most DEPTH_UNITS (of 2^-24)
// plus DEPTH_STEP_FRACTION of the largest step to a neighbouring pixel is
// the same.  A GPU snaps a triangle's corners to its own grid of subpixels
// and so tilts its depth plane a little from llvmpipe's: measured in
// Chromium 156 on SwiftShader, up to 1.6 % of the step inside triangles
// (and 0 units on flat ones); a box read a pixel off, rows flipped or a
// byte swapped differ by a whole step or more.
const DEPTH_UNITS = 4;
const DEPTH_STEP_FRACTION = 0.05;
// A colour channel that differs by more than this counts the pixel as
// different (as webgl_session.mjs).
const TOLERANCE = 8;
// How many pixels of a read-back (of 64 x 48) may differ beyond the bounds
// above with no like within a pixel in the other picture; the cleared
// values none at all.  Measured as 0 in every read; a misplaced triangle
// or a wrong operation makes hundreds.
const EDGE_PIXELS = 4;
// How many pixels of a depth read may be drawn on one side and not on the
// other: a long, nearly level edge on which the GPU's rasterizer breaks
// ties other than llvmpipe's.  Measured: at most 10 (two such edges of
// five pixels each).
const COVERAGE_PIXELS = 16;
const EXACT = new Set(['cleared']);

function parse(text) {
  const out = { reads: new Map(), lines: [] };
  for (const line of text.split('\n')) {
    const m = /^([zfhsdc]) (\S+) (\d+) (\d+) ([0-9a-f]*)$/.exec(line);
    if (!m) {
      if (line) out.lines.push(line);
      continue;
    }
    const [, kind, scene, w, h, hex] = m;
    const digits = kind === 's' ? 2 : kind === 'h' ? 4 : 8;
    const values = [];
    for (let i = 0; i < hex.length; i += digits) values.push(parseInt(hex.slice(i, i + digits), 16));
    if (values.length !== w * h) fail(`${kind} ${scene}: ${values.length} values for ${w} x ${h}`);
    out.reads.set(`${kind} ${scene}`, { kind, scene, w: +w, h: +h, values });
    // GL_DEPTH_STENCIL's stencil bytes, compared as stencil.
    if (kind === 'd') out.reads.set(`ds ${scene}`, { kind: 's', scene, w: +w, h: +h, values: values.map((v) => v & 255) });
  }
  return out;
}

// A depth read's value in [0, 1] (GL_DEPTH_STENCIL's depth bits).
function depthOf(kind, v) {
  switch (kind) {
    case 'z': return v / 4294967295;
    case 'd': return (v >>> 8) / 16777215;
    case 'h': return v / 65535;
    case 'f': {
      const b = Buffer.alloc(4);
      b.writeUInt32BE(v);
      return b.readFloatBE(0);
    }
  }
  return null;
}

// Whether value i of a has its like in b at i or within one pixel of it.
function likeNearby(same, a, b, w, h, i) {
  const x = i % w, y = Math.floor(i / w);
  for (let dy = -1; dy <= 1; dy++)
    for (let dx = -1; dx <= 1; dx++) {
      const xx = x + dx, yy = y + dy;
      if (xx >= 0 && xx < w && yy >= 0 && yy < h && same(a[i], b[yy * w + xx])) return true;
    }
  return false;
}

// The largest step in depth from value i of v to a neighbour.
function stepAt(v, w, h, i) {
  const x = i % w, y = Math.floor(i / w);
  let step = 0;
  for (let dy = -1; dy <= 1; dy++)
    for (let dx = -1; dx <= 1; dx++) {
      const xx = x + dx, yy = y + dy;
      if (xx >= 0 && xx < w && yy >= 0 && yy < h) step = Math.max(step, Math.abs(v[i] - v[yy * w + xx]));
    }
  return step;
}

// Compares one read of both sides: how many values differ beyond the
// bound, the largest difference (in 2^-24 for depth), and how many of
// those are unlike: for stencil and colour, with no like within a pixel in
// the other read; for depth, all of them (the bound grows with the step
// to the neighbours, which is large across an edge).
function compare(kind, scene, a, b, w, h) {
  const exact = EXACT.has(scene);
  let count = 0, max = 0, unlike = 0;
  if ('zfhd'.includes(kind)) {
    const units = exact ? 0 : DEPTH_UNITS;
    const fraction = exact ? 0 : DEPTH_STEP_FRACTION;
    const da = a.map((v) => depthOf(kind, v) * 16777215), db = b.map((v) => depthOf(kind, v) * 16777215);
    const far = (d) => d >= 16777215 - 0.5;
    let coverage = 0;
    for (let i = 0; i < a.length; i++) {
      const d = Math.abs(da[i] - db[i]);
      const step = Math.max(stepAt(da, w, h, i), stepAt(db, w, h, i));
      if (far(da[i]) === far(db[i])) max = Math.max(max, d);
      if (d <= units + fraction * step + 1e-6) continue;
      count++;
      // Drawn on one side, left at the cleared far plane on the other: a
      // pixel on a triangle's edge that one rasterizer covers and the
      // other not.
      if (!exact && far(da[i]) !== far(db[i])) coverage++;
      else unlike++;
    }
    return { count, max, unlike, coverage };
  }
  let same, diff;
  if (kind === 's') {
    same = (p, q) => p === q;
    diff = (p, q) => Math.abs(p - q);
  } else {
    const channels = (p) => [24, 16, 8, 0].map((s) => (p >>> s) & 255);
    diff = (p, q) => Math.max(...channels(p).map((c, k) => Math.abs(c - channels(q)[k])));
    same = (p, q) => diff(p, q) <= TOLERANCE;
  }
  for (let i = 0; i < a.length; i++) {
    max = Math.max(max, diff(a[i], b[i]));
    if (same(a[i], b[i])) continue;
    count++;
    if (exact || !likeNearby(same, a, b, w, h, i) || !likeNearby(same, b, a, w, h, i)) unlike++;
  }
  return { count, max, unlike };
}

const linux = parse(readFileSync(linuxFile, 'utf8'));

await inBrowser(browserName, pageDir, { browser: { webgl: true } }, async ({ browser, name, server }) => {
  const page = await openPage(browser, { hold: false });
  await page.goto(server.url);
  const start = Date.now();
  while (!page.consoleLines.includes('done') && !page.problems.length && Date.now() - start < 60000)
    await new Promise((r) => setTimeout(r, 50));
  const web = parse(page.consoleLines.join('\n'));
  writeFileSync(join(work, 'page.txt'), page.consoleLines.join('\n') + '\n');
  for (const problem of page.problems) fail(`${name}: ${problem}`);
  await page.close();
  if (!web.lines.includes('done')) fail(`${name}: the scenes did not finish`);
  const renderer = web.lines.find((l) => l.startsWith('renderer ')) ?? '(none)';
  console.log(`${name}: ${renderer}`);
  if (!/^renderer WebGL 2 \(/.test(renderer)) fail(`${name}: not drawn by the WebGL driver: ${renderer}`);
  for (const line of web.lines.filter((l) => /^(error|no context) /.test(l))) fail(`${name}: ${line}`);
  // A WebGL call the driver got wrong (a feedback loop, an incomplete
  // framebuffer, a blit between two depth formats) is a warning of the
  // browser's on the console.
  for (const line of web.lines.filter((l) => /^WebGL: |GL_INVALID_/.test(l))) fail(`${name}: ${line}`);
  for (const line of linux.lines.filter((l) => /^bits /.test(l)))
    if (!web.lines.includes(line)) fail(`${name}: not "${line}" as on Linux`);

  for (const [key, a] of linux.reads) {
    const b = web.reads.get(key);
    // A single value has no neighbours to bound it by: it is checked
    // against the page's read of the whole window below.
    if (a.w * a.h === 1 && b) continue;
    if (!b) {
      fail(`${name}: the page read no ${key}`);
      continue;
    }
    if (a.w !== b.w || a.h !== b.h) {
      fail(`${name}: ${key} is ${b.w} x ${b.h}, not ${a.w} x ${a.h}`);
      continue;
    }
    const { count, max, unlike, coverage } = compare(a.kind, a.scene, a.values, b.values, a.w, a.h);
    const exact = EXACT.has(a.scene);
    const bound = exact ? 0 : EDGE_PIXELS;
    if (coverage === undefined) {
      console.log(`${key}: ${count} differ, at most by ${max}, ${unlike} with no like within a pixel; bound ${bound}`);
      if (unlike > bound) fail(`${name}: ${key}: ${unlike} values unlike Linux's (bound ${bound})`);
      continue;
    }
    const coverageBound = exact ? 0 : COVERAGE_PIXELS;
    console.log(
      `${key}: ${count} differ beyond the bound, ${coverage} of them on an edge covered by one side ` +
        `(bound ${coverageBound}), ${unlike} others (bound 0); elsewhere at most ${+max.toFixed(1)} of 2^-24 apart`,
    );
    if (unlike) fail(`${name}: ${key}: ${unlike} depths unlike Linux's`);
    if (coverage > coverageBound) fail(`${name}: ${key}: ${coverage} pixels of edges differ (bound ${coverageBound})`);
  }

  // The box and the single value against the same pixels of the whole
  // window's read, in the page itself: to the bit.
  const whole = web.reads.get('z functions');
  for (const [key, x0, y0] of [['z functions_box', 11, 5], ['z functions_pick', 37, 21]]) {
    const part = web.reads.get(key);
    if (!whole || !part) continue;
    let wrong = 0;
    for (let y = 0; y < part.h; y++)
      for (let x = 0; x < part.w; x++)
        if (part.values[y * part.w + x] !== whole.values[(y0 + y) * whole.w + x0 + x]) wrong++;
    console.log(`${key}: ${wrong} values other than the whole window's read`);
    if (wrong) fail(`${name}: ${key}: ${wrong} values other than those of the whole window`);
  }
});
