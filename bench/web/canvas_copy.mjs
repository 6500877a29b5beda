// The copy of a frame onto a 2D canvas, outside the page: what a browser
// keeps of putImageData's bytes on an opaque canvas (getContext('2d',
// {alpha: false})) and on the default one, and what the copy costs.
//
// Bytes: 256 x 64 pixels of random colour, every alpha value 0 ... 255 in
// turn, put on three canvases: an opaque one as they are, an opaque one and
// a default one with the alpha set to 255 first (what the browser layer's
// present does).  Each canvas is read back three ways, as the page's tests
// and a visitor see it: getImageData, drawImage onto a default canvas, and
// toDataURL's PNG drawn back.  Reports, for each way, how many pixels lost
// their colour (colour_changed) and how many did not read back opaque
// (not_opaque).
//
// Cost: FRAMES animation frames (default 30) of a WIDTH x HEIGHT frame
// (default 1024 x 768), each with a burst of 20 alpha passes in JavaScript
// and then 20 puts, timed as a whole and divided (performance.now() is
// coarse in a page that is not cross-origin isolated: 0.1 ms in Chromium,
// 1 ms in Firefox), on an opaque and on a default canvas in turn, twice;
// medians of the frames, in milliseconds a pass and a put.
//
//   node canvas_copy.mjs [chromium|firefox] [WIDTH HEIGHT FRAMES]
import { startBrowser } from '../../tests/web/browser.mjs';

const [name = 'chromium', width = 1024, height = 768, frames = 30] = process.argv
  .slice(2)
  .map((v, i) => (i ? Number(v) : v));

function inPage(width, height, frames) {
  const w = 256;
  const h = 64;
  const source = new Uint8ClampedArray(w * h * 4);
  let seed = 12345;
  const random = () => (seed = (Math.imul(seed, 1103515245) + 12345) >>> 0) >>> 24;
  for (let i = 0; i < w * h; i++) {
    source[4 * i] = random();
    source[4 * i + 1] = random();
    source[4 * i + 2] = random();
    source[4 * i + 3] = i % 256;
  }
  const canvasOf = (cw, ch, options) => {
    const canvas = document.createElement('canvas');
    canvas.width = cw;
    canvas.height = ch;
    document.body.appendChild(canvas);
    return [canvas, canvas.getContext('2d', options)];
  };
  const compare = (data) => {
    let colourChanged = 0;
    let notOpaque = 0;
    for (let i = 0; i < w * h; i++) {
      for (let k = 0; k < 3; k++)
        if (data[4 * i + k] !== source[4 * i + k]) {
          colourChanged++;
          break;
        }
      if (data[4 * i + 3] !== 255) notOpaque++;
    }
    return { colour_changed: colourChanged, not_opaque: notOpaque };
  };
  return (async () => {
    const bytes = {};
    for (const [label, opaque, pass] of [
      ['opaque, bytes as they are', true, false],
      ['opaque, alpha set to 255', true, true],
      ['default, alpha set to 255', false, true],
    ]) {
      const [canvas, context] = canvasOf(w, h, { alpha: !opaque });
      const data = new Uint8ClampedArray(source);
      if (pass) for (let i = 3; i < data.length; i += 4) data[i] = 255;
      context.putImageData(new ImageData(data, w, h), 0, 0);
      const [, drawn] = canvasOf(w, h);
      drawn.drawImage(canvas, 0, 0);
      const image = new Image();
      image.src = canvas.toDataURL('image/png');
      await image.decode();
      const [, png] = canvasOf(w, h);
      png.drawImage(image, 0, 0);
      bytes[label] = {
        getImageData: compare(context.getImageData(0, 0, w, h).data),
        drawImage: compare(drawn.getImageData(0, 0, w, h).data),
        png: compare(png.getImageData(0, 0, w, h).data),
      };
    }
    const frame = new Uint8ClampedArray(width * height * 4);
    for (let i = 0; i < frame.length; i++) frame[i] = Math.imul(i, 2654435761) >>> 24;
    const words = new Uint32Array(frame.buffer);
    const cost = {};
    for (const opaque of [false, true, false, true]) {
      const [, context] = canvasOf(width, height, { alpha: !opaque });
      const times = [];
      const image = new ImageData(frame, width, height);
      const burst = 20;
      for (let f = 0; f < frames; f++) {
        const start = performance.now();
        for (let b = 0; b < burst; b++) for (let i = 0; i < words.length; i++) words[i] |= 0xff000000;
        const put = performance.now();
        for (let b = 0; b < burst; b++) context.putImageData(image, 0, 0);
        context.getImageData(0, 0, 1, 1); // the puts done, not queued
        times.push([(put - start) / burst, (performance.now() - put) / burst]);
        await new Promise(requestAnimationFrame);
      }
      const median = (k) => times.map((t) => t[k]).sort((a, b) => a - b)[frames >> 1];
      const label = opaque ? 'opaque' : 'default';
      (cost[label] ??= []).push({ alpha_pass_ms: median(0), put_ms: median(1) });
    }
    return { bytes, cost };
  })();
}

const { browser, close, name: title } = await startBrowser(name);
try {
  const page = await browser.newPage();
  await page.goto('about:blank');
  const result = await page.evaluate(inPage, width, height, frames);
  console.log(`${title}, ${width} x ${height}`);
  for (const [canvas, ways] of Object.entries(result.bytes))
    for (const [way, counts] of Object.entries(ways))
      console.log(`bytes canvas="${canvas}" read=${way} colour_changed=${counts.colour_changed}` +
        ` not_opaque=${counts.not_opaque} of=${256 * 64}`);
  for (const [canvas, runs] of Object.entries(result.cost))
    for (const run of runs)
      console.log(`cost canvas=${canvas} alpha_pass_ms=${run.alpha_pass_ms.toFixed(3)} put_ms=${run.put_ms.toFixed(3)}`);
} finally {
  await close();
}
