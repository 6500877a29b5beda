// A program that needs what WebGL 2 cannot give, on the page with WebGL 2:
// Mesa's WebGL 2 driver tells the page (Module.glutGPUCannot), and the page,
// unless the GPU was asked for, shows none of the GPU's pictures, reloads
// once and runs softpipe with the need as its reason.  The programs
// (tests/web/paths/, built against the SDK by paths_test.sh):
//   - logic_op: two white squares drawn with GL_XOR over blue, yellow where
//     one lies and blue where both do (white in both, drawn as a copy);
//   - wide_line: a white line 5 pixels wide (glLineWidth) across black.
// The cases:
//   - ?gl=soft: softpipe's picture, the reference, with the program's
//     colours where they belong;
//   - WebGL 2, nothing asked: the page starts on the GPU, says the need on
//     the console, reloads once (no more), and runs softpipe: #gl-path,
//     Module.glut.gl and the console say why; the window's canvas held no
//     picture of the GPU's when the page left; the picture is the ?gl=soft
//     one byte for byte; and (logic_op) a reload after that starts on
//     softpipe again, without the GPU (the tab keeps the need);
//   - logic_op with ?gl=gpu: it stays on the GPU, without a reload; the
//     console says, once, what is approximated, and #gl-path too; its picture
//     is the copy's (white where the squares overlap), which shows that the
//     need is real in this browser;
//   - logic_op where sessionStorage refuses to store (its setItem throws, as
//     in a browser whose storage is blocked or full: a fake, since the test
//     browsers cannot be started so): it stays on the GPU, says why, and
//     does not reload.
// A window's picture is read through drawImage onto a scratch 2D canvas,
// which works whether the window's canvas is 2D or WebGL.  DRIVER says
// whether the SDK's Mesa has the WebGL 2 driver (yes or no); without it, or
// in a browser without WebGL 2, the cases are left out, saying so.  Prints
// "FAIL: ..." for each check that fails and exits 1 after any.
//
//   node gpu_cannot_session.mjs PAGES_DIR DRIVER [chromium|firefox]
// PAGES_DIR holds logic_op/index.html and wide_line/index.html.
import { allowFrames, fail as failed, openPage, serve, sleep, startBrowser, statusText, waitInPage } from './browser.mjs';

const [pagesDir, driver, browserName = 'chromium'] = process.argv.slice(2);
let failures = 0;
const fail = (message) => {
  failures++;
  failed(message);
};

// The programs, their need as the driver names it, and colours of their
// picture, in canvas pixels (top row 0), on softpipe (soft) and as the GPU
// draws it without the need (gpu, where it differs).
const programs = {
  logic_op: {
    need: 'logic ops',
    colours: [
      { at: [16, 48], soft: [255, 255, 0], gpu: [255, 255, 255], what: 'the lower square alone' },
      { at: [48, 16], soft: [255, 255, 0], gpu: [255, 255, 255], what: 'the upper square alone' },
      { at: [32, 32], soft: [0, 0, 255], gpu: [255, 255, 255], what: 'both squares' },
      { at: [60, 60], soft: [0, 0, 255], what: 'the background' },
    ],
  },
  wide_line: {
    need: 'wide lines',
    colours: [
      { at: [32, 30], soft: [255, 255, 255], what: 'the line, 2 rows above its middle' },
      { at: [32, 33], soft: [255, 255, 255], what: 'the line, 2 rows below its middle' },
      { at: [32, 24], soft: [0, 0, 0], what: 'the background above the line' },
    ],
  },
};
const pathLine = "The page's OpenGL: ";
const gpuLine = 'The GPU path: ';
const uses = (need) => `this program uses ${need}, which WebGL 2 lacks`;

// The window's pixels, RGBA, through a scratch 2D canvas.
const pixels = (page) =>
  page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const scratch = document.createElement('canvas');
    scratch.width = canvas.width;
    scratch.height = canvas.height;
    const context = scratch.getContext('2d');
    context.drawImage(canvas, 0, 0);
    const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode(...data.subarray(i, i + 0x8000));
    return { width: canvas.width, height: canvas.height, rgba: btoa(text) };
  }).then((p) => ({ ...p, rgba: Buffer.from(p.rgba, 'base64') }));

const colourAt = (picture, [x, y]) => {
  const i = (y * picture.width + x) * 4;
  return [...picture.rgba.subarray(i, i + 3)];
};

// Runs in the page before its scripts: when the page leaves (the reload),
// what it had shown goes into sessionStorage, which the reloaded page keeps:
// the path, the pictures put on the window's canvas, and the colour at AT.
function recordLeaving(at) {
  window.addEventListener('pagehide', () => {
    const canvas = document.getElementById('canvas');
    const presented = window.__sphereGate?.presented;
    const scratch = document.createElement('canvas');
    scratch.width = canvas.width;
    scratch.height = canvas.height;
    const context = scratch.getContext('2d');
    context.drawImage(canvas, 0, 0);
    const colour = [...context.getImageData(at[0], at[1], 1, 1).data.subarray(0, 3)];
    const record = { path: window.Module?.glut?.gl?.path, presented, colour };
    window.sessionStorage.setItem('test: the page left', JSON.stringify(record));
  });
}

// Runs in the page before its scripts: sessionStorage refuses to store.
function refuseStorage() {
  Storage.prototype.setItem = function () {
    throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
  };
}

const seenOf = (page) =>
  page.evaluate(() => ({
    element: document.getElementById('gl-path')?.textContent ?? '(no #gl-path)',
    gl: window.Module.glut.gl,
    navigation: performance.getEntriesByType('navigation')[0]?.type,
  }));

const linesOf = (page, prefix) => page.consoleLines.filter((line) => line.startsWith(prefix));
const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);

async function started(page, what) {
  await waitInPage(page, `${what}: the loop`, () => !!window.Module?.glut?.pressKey);
}

const pages = await serve(pagesDir, {});
const begun = Date.now();
let browser = null;
let count = 0;
try {
  if (driver !== 'yes') {
    console.log("The SDK's Mesa has no WebGL 2 driver: what the GPU cannot draw is left out.");
  } else {
    browser = await startBrowser(browserName, { webgl: true });
    const reference = {};
    let webgl2 = true;
    for (const [name, program] of Object.entries(programs)) {
      const what = `${name}, ?gl=soft, in ${browserName}`;
      const page = await openPage(browser.browser);
      await page.goto(`${pages.url}${name}/index.html?gl=soft`, { waitUntil: 'load' });
      count++;
      try {
        await started(page, what);
        await allowFrames(page, 1);
      } catch (error) {
        fail(`${error.message}; the status reads '${await statusText(page)}'`);
        await page.close();
        continue;
      }
      webgl2 = await page.evaluate(() => !!document.createElement('canvas').getContext('webgl2'));
      const picture = (reference[name] = await pixels(page));
      for (const { at, soft, what: where } of program.colours) {
        const got = colourAt(picture, at);
        if (!same(got, soft)) fail(`${what}: ${where} at (${at}) is (${got}), not (${soft})`);
      }
      for (const problem of page.problems) fail(`${what}: ${problem}`);
      await page.close();
    }
    if (!webgl2) {
      console.log(`${browserName} gives no WebGL 2 here: the GPU's cases are left out.`);
    } else {
      // Nothing asked: the GPU, one reload, softpipe.
      for (const [name, program] of Object.entries(programs)) {
        const what = `${name}, WebGL 2, in ${browserName}`;
        const page = await openPage(browser.browser);
        const probe = program.colours.find((c) => c.gpu) ?? program.colours[0];
        await page.evaluateOnNewDocument(recordLeaving, probe.at);
        await page.goto(`${pages.url}${name}/index.html`, { waitUntil: 'load' });
        count++;
        try {
          await started(page, what);
          const first = await seenOf(page);
          if (first.gl.path !== 'gpu') fail(`${what}: the page started on ${first.gl.path}, not the GPU`);
          const reloaded = page.waitForNavigation({ waitUntil: 'load', timeout: 20000 });
          await page.evaluate(() => window.__sphereGate.allow(1));
          await reloaded;
          await started(page, `${what}, reloaded`);
          await allowFrames(page, 1);
        } catch (error) {
          fail(`${error.message}; the status reads '${await statusText(page)}'`);
          await page.close();
          continue;
        }
        const reason = uses(program.need);
        const seen = await seenOf(page);
        if (seen.element !== `OpenGL: softpipe (${reason})`)
          fail(`${what}: after the reload #gl-path reads '${seen.element}'`);
        const expected = { path: 'soft', name: 'softpipe', reason, lost: false };
        if (!same(seen.gl, expected)) fail(`${what}: Module.glut.gl is ${JSON.stringify(seen.gl)}, not ${JSON.stringify(expected)}`);
        if (seen.navigation !== 'reload') fail(`${what}: the second start was a '${seen.navigation}', not a reload`);
        const left = JSON.parse((await page.evaluate(() => sessionStorage.getItem('test: the page left'))) ?? 'null');
        if (!left || left.path !== 'gpu') fail(`${what}: the page left on ${JSON.stringify(left)}, not the GPU`);
        else if (left.presented !== 0 || (probe.gpu && same(left.colour, probe.gpu)))
          fail(`${what}: the page showed the GPU's picture before it left (${left.presented} pictures, (${left.colour}) at (${probe.at}))`);
        // A few more frames: no second reload.
        await allowFrames(page, 3);
        await sleep(200);
        const paths = linesOf(page, pathLine);
        const expectedPaths = [`${pathLine}GPU (WebGL 2)`, `${pathLine}softpipe (${reason})`];
        if (!same(paths, expectedPaths)) fail(`${what}: the console's lines on the path are ${JSON.stringify(paths)}, not ${JSON.stringify(expectedPaths)}`);
        const told = linesOf(page, gpuLine);
        const expectedTold = [`${gpuLine}${reason}: the page starts again on softpipe`];
        if (!same(told, expectedTold)) fail(`${what}: the console's lines on the GPU are ${JSON.stringify(told)}, not ${JSON.stringify(expectedTold)}`);
        const picture = await pixels(page);
        if (!reference[name] || Buffer.compare(picture.rgba, reference[name].rgba) !== 0)
          fail(`${what}: the picture after the reload is not the ?gl=soft picture byte for byte`);
        // The tab keeps the need: a reload (the visitor's, or the program's
        // own) starts on softpipe again, without the GPU.
        if (name === 'logic_op') {
          try {
            await page.reload({ waitUntil: 'load' });
            await started(page, `${what}, reloaded again`);
            await allowFrames(page, 2);
            await sleep(200);
            const again = await seenOf(page);
            if (!same(again.gl, expected)) fail(`${what}: after a reload of its own Module.glut.gl is ${JSON.stringify(again.gl)}`);
            const more = linesOf(page, pathLine).slice(expectedPaths.length);
            if (!same(more, [`${pathLine}softpipe (${reason})`]))
              fail(`${what}: after a reload of its own the console's lines on the path are ${JSON.stringify(more)}`);
            if (linesOf(page, gpuLine).length !== 1) fail(`${what}: after a reload of its own the GPU told of a need again`);
          } catch (error) {
            fail(`${error.message}; the status reads '${await statusText(page)}'`);
          }
        }
        for (const problem of page.problems) fail(`${what}: ${problem}`);
        await page.close();
      }

      // The GPU asked for, or the need not remembered: the GPU goes on.
      const stays = [
        {
          name: 'logic_op, ?gl=gpu',
          query: '?gl=gpu',
          why: 'the GPU was asked for with ?gl=gpu',
        },
        {
          name: 'logic_op, sessionStorage refusing',
          query: '',
          setup: refuseStorage,
          why: 'this page cannot remember softpipe over a reload (no sessionStorage)',
        },
      ];
      for (const c of stays) {
        const what = `${c.name}, in ${browserName}`;
        const page = await openPage(browser.browser);
        if (c.setup) await page.evaluateOnNewDocument(c.setup);
        await page.goto(`${pages.url}logic_op/index.html${c.query}`, { waitUntil: 'load' });
        count++;
        try {
          await started(page, what);
          await allowFrames(page, 4);
          await sleep(200);
        } catch (error) {
          fail(`${error.message}; the status reads '${await statusText(page)}'`);
          await page.close();
          continue;
        }
        const need = programs.logic_op.need;
        const seen = await seenOf(page);
        if (seen.element !== `OpenGL: GPU (WebGL 2), approximating ${need}`) fail(`${what}: #gl-path reads '${seen.element}'`);
        if (seen.gl.path !== 'gpu') fail(`${what}: Module.glut.gl.path is '${seen.gl.path}', not 'gpu'`);
        if (seen.navigation !== 'navigate') fail(`${what}: the page was started by a '${seen.navigation}'`);
        const told = linesOf(page, gpuLine);
        const expectedTold = [`${gpuLine}${uses(need)}: approximated, as ${c.why} (?gl=soft draws it as on Linux)`];
        if (!same(told, expectedTold)) fail(`${what}: the console's lines on the GPU are ${JSON.stringify(told)}, not ${JSON.stringify(expectedTold)}`);
        const picture = await pixels(page);
        for (const { at, soft, gpu, what: where } of programs.logic_op.colours) {
          const want = gpu ?? soft;
          const got = colourAt(picture, at);
          if (!same(got, want)) fail(`${what}: ${where} at (${at}) is (${got}), not the GPU's (${want})`);
        }
        for (const problem of page.problems) fail(`${what}: ${problem}`);
        await page.close();
      }
    }
  }
} catch (error) {
  fail(error.stack ?? String(error));
} finally {
  await browser?.close();
  await pages.close();
}
console.log(`What the GPU cannot draw, in ${browserName}: ${count} pages in ${((Date.now() - begun) / 1000).toFixed(1)} s`);
process.exit(failures ? 1 : 0);
