// The scenes of tests/web/webgl/webgl_scenes.c in the page, drawn by OSMesa
// on the WebGL 2 driver, against the same program's output on Linux
// (llvmpipe).  A GPU's pixels are not llvmpipe's: a pixel may differ by
// more than TOLERANCE in a channel where the other picture has its like
// within one pixel (a line or an edge a row off); at most LIMITS[scene]
// pixels may have none (the bounds measured, below).  Also checked: the page ran on
// the WebGL driver (its renderer string), gave OpenGL 2.1, reported no GL
// error, the canvas OSMesaPresentWebGL drew shows the last scene the right
// way up, and OSMesaReadBackWebGL puts it in the program's buffer as
// glReadPixels reads it.  Writes each scene of both sides as PNG files into the work
// directory.
//
//   node webgl_session.mjs PAGE_DIR LINUX_OUTPUT WORK_DIR [BROWSER]
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { deflateSync } from 'node:zlib';
import { fail, inBrowser, openPage } from './browser.mjs';

const [pageDir, linuxFile, work, browserName = 'chromium'] = process.argv.slice(2);

// A channel that differs by more than this counts the pixel as different.
const TOLERANCE = 8;
// How many pixels (of 96 x 80) of a scene may have no like within a pixel
// in the other picture.  Measured in Chromium 156 on SwiftShader: 0 for
// every scene but textured_quad 2, lit_sphere 8, lines 7, display_list 1
// (WebGL's lines and texture filtering are not llvmpipe's to the last bit);
// the bounds are about twice that, far below the hundreds or thousands of
// a lost or misplaced primitive, a wrong texture or a wrong winding.
const LIMITS = {
  clear: 0,
  triangle: 4,
  textured_quad: 6,
  lit_sphere: 16,
  lines: 16,
  polygon_line: 6,
  bitmap: 0,
  depth: 4,
  cull: 4,
  display_list: 4,
  scissor: 0,
};

function parse(text) {
  const out = { scenes: new Map(), lines: [] };
  for (const line of text.split('\n')) {
    const m = /^(scene|canvas|buffer) (?:(\S+) )?(\d+) (\d+) ([0-9a-f]+)$/.exec(line);
    if (m && m[1] === 'scene') out.scenes.set(m[2], { w: +m[3], h: +m[4], data: Buffer.from(m[5], 'hex') });
    else if (m) out[m[1]] = { w: +m[3], h: +m[4], data: Buffer.from(m[5], 'hex') };
    else if (line) out.lines.push(line);
  }
  return out;
}

// RGBA rows, bottom first (glReadPixels' order), as a PNG file.
function writePng(file, { w, h, data }) {
  const raw = Buffer.alloc((w * 4 + 1) * h);
  for (let y = 0; y < h; y++) data.copy(raw, y * (w * 4 + 1) + 1, (h - 1 - y) * w * 4, (h - y) * w * 4);
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (buf) => {
    let c = 0xffffffff;
    for (const b of buf) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (type, body) => {
    const len = Buffer.alloc(4);
    len.writeUInt32BE(body.length);
    const td = Buffer.concat([Buffer.from(type), body]);
    const c = Buffer.alloc(4);
    c.writeUInt32BE(crc(td));
    return Buffer.concat([len, td, c]);
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(w, 0);
  ihdr.writeUInt32BE(h, 4);
  ihdr.set([8, 6, 0, 0, 0], 8);
  writeFileSync(
    file,
    Buffer.concat([
      Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
      chunk('IHDR', ihdr),
      chunk('IDAT', deflateSync(raw)),
      chunk('IEND', Buffer.alloc(0)),
    ]),
  );
}

const near = (a, i, b, j) => {
  for (let c = 0; c < 4; c++) if (Math.abs(a[i + c] - b[j + c]) > TOLERANCE) return false;
  return true;
};

// Whether pixel i of a has its like in b within one pixel of it.
function matchedNearby(a, b, w, h, i) {
  const x = (i / 4) % w, y = Math.floor(i / 4 / w);
  for (let dy = -1; dy <= 1; dy++)
    for (let dx = -1; dx <= 1; dx++) {
      const xx = x + dx, yy = y + dy;
      if (xx >= 0 && xx < w && yy >= 0 && yy < h && near(a, i, b, (yy * w + xx) * 4)) return true;
    }
  return false;
}

// Pixels that differ by more than TOLERANCE (count), the largest difference
// (max), and the pixels of either picture with no like in the other within
// one pixel (displaced): a GPU may put an edge or a line a row or a column
// off llvmpipe's, but not lose, add or recolour one.
function differing(a, b, w, h) {
  let count = 0, max = 0, displaced = 0;
  for (let i = 0; i < a.length; i += 4) {
    let d = 0;
    for (let c = 0; c < 4; c++) d = Math.max(d, Math.abs(a[i + c] - b[i + c]));
    max = Math.max(max, d);
    if (d <= TOLERANCE) continue;
    count++;
    if (!matchedNearby(a, b, w, h, i) || !matchedNearby(b, a, w, h, i)) displaced++;
  }
  return { count, max, displaced };
}

const linux = parse(readFileSync(linuxFile, 'utf8'));

// Runs the page at url and waits for its last line; resolves to what it
// printed, parsed, with its console lines.
async function runPage(browser, url) {
  const page = await openPage(browser, { hold: false });
  await page.goto(url);
  const start = Date.now();
  while (!page.consoleLines.includes('done') && !page.problems.length && Date.now() - start < 60000)
    await new Promise((r) => setTimeout(r, 50));
  const out = parse(page.consoleLines.join('\n'));
  out.consoleLines = page.consoleLines;
  out.problems = page.problems;
  await page.close();
  return out;
}

const found = (lines, prefix) => lines.find((l) => l.startsWith(prefix)) ?? '(none)';

// The browser with WebGL (a test browser may have it off unless asked).
await inBrowser(browserName, pageDir, { browser: { webgl: true } }, async ({ browser, name, server }) => {
  const web = await runPage(browser, server.url);
  writeFileSync(join(work, 'page.txt'), web.consoleLines.join('\n') + '\n');
  for (const problem of web.problems) fail(`${name}: ${problem}`);
  if (!web.consoleLines.includes('done')) fail(`${name}: the scenes did not finish`);

  const renderer = found(web.lines, 'renderer ');
  const version = found(web.lines, 'version ');
  console.log(`${name}: ${renderer}; ${version}`);
  if (!/^renderer WebGL 2 \(/.test(renderer)) fail(`${name}: not drawn by the WebGL driver: ${renderer}`);
  if (!/^version 2\.1 /.test(version)) fail(`${name}: OpenGL ${version}, not 2.1`);
  for (const line of web.lines.filter((l) => l.startsWith('error '))) fail(`${name}: GL ${line}`);
  // OpenGL 2.1 gives no core profile: the context fails, the program goes on.
  if (!web.lines.includes('core 0')) fail(`${name}: ${found(web.lines, 'core ')}: a core profile of 3.3 was not refused`);

  for (const [scene, limit] of Object.entries(LIMITS)) {
    const a = linux.scenes.get(scene), b = web.scenes.get(scene);
    if (!a) { fail(`the Linux program drew no scene ${scene}`); continue; }
    if (!b) { fail(`${name}: the page drew no scene ${scene}`); continue; }
    writePng(join(work, `${scene}-linux.png`), a);
    writePng(join(work, `${scene}-page.png`), b);
    const { count, max, displaced } = differing(a.data, b.data, a.w, a.h);
    console.log(
      `${scene}: ${count} pixels differ by more than ${TOLERANCE} (at most ${max}), ` +
        `${displaced} with no like within a pixel; bound ${limit}`,
    );
    if (displaced > limit) fail(`${name}: ${scene}: ${displaced} pixels unlike Linux's (bound ${limit})`);
  }

  // The canvas: the last scene, top row first, opaque.
  if (!web.lines.includes('present 1')) fail(`${name}: OSMesaPresentWebGL did not present`);
  const last = web.scenes.get('scissor');
  if (!web.canvas || !last) fail(`${name}: no canvas to compare`);
  else if (web.canvas.w !== last.w || web.canvas.h !== last.h)
    fail(`${name}: the canvas is ${web.canvas.w} x ${web.canvas.h}, not ${last.w} x ${last.h}`);
  else {
    const flipped = Buffer.alloc(last.data.length);
    for (let y = 0; y < last.h; y++)
      web.canvas.data.copy(flipped, (last.h - 1 - y) * last.w * 4, y * last.w * 4, (y + 1) * last.w * 4);
    writePng(join(work, 'canvas.png'), { w: last.w, h: last.h, data: flipped });
    const { count } = differing(flipped, last.data, last.w, last.h);
    console.log(`canvas: ${count} pixels differ from the scene read back`);
    if (count) fail(`${name}: the canvas shows ${count} pixels other than glReadPixels read`);
  }

  // The buffer given to OSMesaMakeCurrent, read back on request
  // (OSMesaReadBackWebGL): the last scene, as glReadPixels read it.
  if (!web.lines.includes('readback 1')) fail(`${name}: OSMesaReadBackWebGL did not read back`);
  else if (!web.buffer || !last || web.buffer.w !== last.w || web.buffer.h !== last.h)
    fail(`${name}: no buffer read back of the last scene's size`);
  else {
    let count = 0;
    for (let i = 0; i < last.data.length; i += 4) if (web.buffer.data.compare(last.data, i, i + 4, i, i + 4)) count++;
    console.log(`buffer: ${count} pixels differ from the scene read back`);
    if (count) fail(`${name}: the buffer read back holds ${count} pixels other than glReadPixels read`);
  }

  // Softpipe, asked for, and where the driver is asked for with no context:
  // the same program draws every scene, presents nothing, and the second
  // says why it fell back.
  for (const [query, why] of [['?gl=soft', null], ['?gl=nocontext', 'webgl: drawing with softpipe instead']]) {
    const soft = await runPage(browser, server.url + query);
    const r = found(soft.lines, 'renderer ');
    console.log(`${query}: ${r}; ${found(soft.lines, 'present ')}`);
    for (const problem of soft.problems) fail(`${name} ${query}: ${problem}`);
    if (!/^renderer softpipe/.test(r)) fail(`${name} ${query}: ${r}, not softpipe`);
    if (!soft.lines.includes('present 0')) fail(`${name} ${query}: OSMesaPresentWebGL did not answer GL_FALSE`);
    if (!soft.lines.includes('readback 0')) fail(`${name} ${query}: OSMesaReadBackWebGL did not answer GL_FALSE`);
    if (!soft.lines.includes('core 1')) fail(`${name} ${query}: softpipe gave no core profile`);
    if (soft.scenes.size !== Object.keys(LIMITS).length) fail(`${name} ${query}: ${soft.scenes.size} scenes`);
    if (why && !soft.consoleLines.some((l) => l.includes(why))) fail(`${name} ${query}: no "${why}" on the console`);
  }
});
