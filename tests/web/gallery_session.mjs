// The page's side of the gallery's comparison: one program of the gallery,
// as the site's page examples/PROGRAM/, goes through the steps of its steps
// file (tests/web/gallery/PROGRAM.steps, format in the README there) with real
// browser input, and after each step, once its pictures have settled, a
// picture of each of its top-level windows (its canvas with its sub-windows'
// canvases where they lie) is saved as WORK_DIR/web-STEP-WINDOW.png, for
// gallery_test.sh's comparison with the Linux side's pictures.  At the end
// Escape is pressed in the first window, and the program must end with
// status 0 (or the steps file's exit-status).  The page must show no console
// error, page error or failed request.  What the page wrote to its console
// (the program's standard output and error among it) is saved as
// WORK_DIR/web.console.  Prints "FAIL: ..." for each check that fails and
// exits 1 after any.
//
// As gpu-chromium or gpu-firefox, the browser has WebGL and the page is
// opened with ?gl=gpu: it must draw on the GPU path (Module.glut.gl.path),
// and its pictures go to the comparison with the Linux program on llvmpipe.
//
// The input is what the Linux side gives (gallery_linux.sh): positions are
// pixels of the named window's canvas; keys go to the window under the
// pointer, as X sends them with no window manager (here: that window's canvas
// takes the focus, as a person's click would give it, without the click).
//
// With refused after the browser (the steps file's gpu-refused: a context
// the GPU path cannot give), the page must instead end the program with
// status 1 on the GPU path, saying on its console that freeglut could not
// make the context, with no console error, page error or failed request.
//
//   node gallery_session.mjs EXAMPLES_DIR PROGRAM STEPS_FILE WORK_DIR [[gpu-]chromium|[gpu-]firefox] [refused]
import { readFileSync, writeFileSync } from 'node:fs';
import { browserKey, canvasAt, chooseFromMenu, fail as failCheck, inBrowser } from './browser.mjs';
import { openPage, sleep, statusText, waitInPage, windowPictureAt } from './browser.mjs';

const [examples, program, stepsFile, work, browserName = 'chromium', expected = 'windows'] = process.argv.slice(2);
const onGPU = browserName.startsWith('gpu-');
const fail = (message) => failCheck(`${program} in ${browserName}: ${message}`);

// The steps file: its windows and its steps, comments taken off.
function readSteps(file) {
  const windows = [];
  const steps = [];
  let exitStatus = 0;
  for (const raw of readFileSync(file, 'utf8').split('\n')) {
    const line = raw.replace(/#.*/, '').replace(/\s+$/, '');
    if (!line.trim()) continue;
    const words = line.trim().split(/\s+/);
    if (words[0] === 'windows') windows.push(...words.slice(1));
    else if (words[0] === 'exit-status') exitStatus = Number(words[1]);
    else if (['linux-drivers', 'exact', 'gpu-refused', 'gpu-unlike'].includes(words[0])) continue;
    else {
      const [name, window, action, ...args] = words;
      // type's text is the rest of the line, its inner spaces kept.
      const text = action === 'type' ? line.trim().replace(/^\S+\s+\S+\s+type /, '') : '';
      steps.push({ name, window, action, args, text });
    }
  }
  return { windows, steps, exitStatus };
}

const buttons = { 1: 'left', 2: 'middle', 3: 'right' };
// xdotool's names that browser.mjs's table leaves out.
const moreKeys = { BackSpace: 'Backspace', Tab: 'Tab', Delete: 'Delete', Home: 'Home', End: 'End' };
const keyName = (name) => moreKeys[name] ?? browserKey(name);

// A top-level window's canvas by its title (GLUT gives it as the canvas's
// label), and where it is on the page.
const windowCanvas = (title) => `.glut-window > canvas[data-glut-window][aria-label=${JSON.stringify(title)}]`;
const windowBox = (page, title) => canvasAt(page, windowCanvas(title));

// The picture of a top-level window with its sub-windows (browser.mjs), as
// a PNG data URL.
const windowPicture = (page, title) => windowPictureAt(page, windowCanvas(title));

// Waits until the pictures differ from the last step's (but after the first
// step) and then are the same three times in a row, 0.2 s apart, as the Linux
// side waits; 20 s for each.  Resolves to the pictures by window.
async function settledPictures(page, windows, before) {
  const take = async () => {
    const pictures = {};
    for (const title of windows) pictures[title] = await windowPicture(page, title);
    return pictures;
  };
  const same = (a, b) => windows.every((t) => a && b && a[t] === b[t]);
  let pictures = await take();
  if (before) {
    for (let i = 0; same(pictures, before) && i < 100; i++) {
      await sleep(200);
      pictures = await take();
    }
  }
  let alike = 1;
  for (let i = 0; alike < 3 && i < 100; i++) {
    await sleep(200);
    const next = await take();
    alike = same(next, pictures) ? alike + 1 : 1;
    pictures = next;
  }
  if (alike < 3) fail('the pictures did not settle within 20 s');
  return pictures;
}

const { windows, steps, exitStatus } = readSteps(stepsFile);
await inBrowser(browserName.replace(/^gpu-/, ''), examples, { browser: { webgl: onGPU } }, async ({ browser, name, server }) => {
  const page = await openPage(browser, { hold: false });
  await page.setViewport({ width: 900, height: 700 });
  // The pointer starts outside every window, at the bottom right corner.
  let pointer = [899, 699];
  await page.goto(`${server.url}${program}/${onGPU ? '?gl=gpu' : ''}`, { waitUntil: 'load' });
  // Room around the windows, as a screen has around a window placed away
  // from its corner: steps that go past a window's edge stay on the page
  // (Firefox's driver refuses a pointer outside the viewport).
  await page.evaluate(() => {
    document.body.style.padding = '120px';
  });
  await page.mouse.move(...pointer);
  if (expected === 'refused') {
    await waitInPage(page, 'the end', () => /has ended with status/.test(document.getElementById('status')?.textContent ?? ''), null, 30)
      .catch(() => {});
    const status = await statusText(page);
    if (!status.endsWith('has ended with status 1')) fail(`with its context refused the status reads '${status}'`);
    const gl = await page.evaluate(() => window.Module?.glut?.gl);
    if (gl?.path !== 'gpu') fail(`the page drew on ${gl?.name} (${gl?.reason}), not on the GPU`);
    const said = page.consoleLines.filter((line) => /^freeglut .*Unable to create OpenGL/.test(line));
    if (said.length !== 1) fail(`the console does not say once that freeglut could not make the context: ${page.consoleLines.join(' | ')}`);
    for (const problem of page.problems) fail(problem);
    writeFileSync(`${work}/web.console`, page.consoleLines.map((line) => `${line}\n`).join(''));
    console.log(`${program} in ${name}, on the GPU path: ${said[0]}; ${status}`);
    return;
  }
  for (const title of windows)
    await waitInPage(page, `the window "${title}"`, (t) =>
      [...document.querySelectorAll('.glut-window > canvas')].some((c) => c.getAttribute('aria-label') === t),
    title, 30);
  if (onGPU) {
    const gl = await page.evaluate(() => window.Module?.glut?.gl);
    if (gl?.path !== 'gpu') fail(`the page draws on ${gl?.name} (${gl?.reason}), not on the GPU`);
  }

  // Whole CSS pixels: the canvas's pixel (x, y) itself, in either browser
  // (Firefox's driver rounds a fraction of a pixel where Chromium's keeps it).
  const jump = async (box, x, y) => {
    pointer = [Math.round(box.left) + Number(x), Math.round(box.top) + Number(y)];
    await page.mouse.move(...pointer);
  };
  // Ten steps from (x0, y0) to (x1, y1), each rounded toward zero as the
  // Linux side's are.
  const glide = async (box, x0, y0, x1, y1) => {
    for (let i = 1; i <= 10; i++)
      await jump(box, Number(x0) + Math.trunc(((x1 - x0) * i) / 10), Number(y0) + Math.trunc(((y1 - y0) * i) / 10));
  };
  const focusUnderPointer = () =>
    page.evaluate(([x, y]) => {
      const element = document.elementFromPoint(x, y);
      if (element instanceof HTMLCanvasElement && element.dataset.glutWindow) element.focus();
    }, pointer);
  const withModifier = async (modifier, run) => {
    if (modifier !== '-') await page.keyboard.down(browserKey(modifier));
    await run();
    if (modifier !== '-') await page.keyboard.up(browserKey(modifier));
  };
  const press = async (key) => {
    const parts = key.split('+');
    const last = parts.pop();
    // A letter with SHIFT held is typed as its capital, as X's keyboard
    // mapping gives it.
    const shifted = parts.includes('shift') && /^[a-z]$/.test(last) ? last.toUpperCase() : keyName(last);
    for (const m of parts) await page.keyboard.down(browserKey(m));
    await page.keyboard.press(shifted);
    for (const m of parts.reverse()) await page.keyboard.up(browserKey(m));
  };

  let before = null;
  for (const step of steps) {
    const box = await windowBox(page, step.window);
    if (!box) {
      fail(`step ${step.name}: no window titled "${step.window}"`);
      break;
    }
    const a = step.args;
    switch (step.action) {
      case 'none':
        break;
      case 'key': {
        const [key, count = 1, x = Math.floor(box.width / 2), y = Math.floor(box.height / 2)] = a;
        await jump(box, x, y);
        await focusUnderPointer();
        for (let i = 0; i < Number(count); i++) await press(key);
        break;
      }
      case 'type':
        await jump(box, Math.floor(box.width / 2), Math.floor(box.height / 2));
        await focusUnderPointer();
        await page.keyboard.type(step.text);
        break;
      case 'click': {
        const [button, modifier, x, y] = a;
        await jump(box, x, y);
        await withModifier(modifier, () => page.mouse.click(...pointer, { button: buttons[button] }));
        break;
      }
      case 'drag': {
        const [button, modifier, x0, y0, x1, y1] = a.map((v, i) => (i > 1 ? Number(v) : v));
        await jump(box, x0, y0);
        await withModifier(modifier, async () => {
          await page.mouse.down({ button: buttons[button] });
          await glide(box, x0, y0, x1, y1);
          await page.mouse.up({ button: buttons[button] });
        });
        break;
      }
      case 'move': {
        const [x0, y0, x1, y1] = a.map(Number);
        await jump(box, x0, y0);
        await glide(box, x0, y0, x1, y1);
        break;
      }
      case 'wheel': {
        const [button, count, x, y] = a;
        await jump(box, x, y);
        for (let i = 0; i < Number(count); i++) await page.mouse.wheel({ deltaY: button === '4' ? -100 : 100 });
        break;
      }
      case 'menu': {
        const [button, x, y, path] = a;
        const entries = path.split('/').map((n) => Number(n) - 1);
        if (!(await chooseFromMenu(page, box, buttons[button], Number(x), Number(y), ...entries)))
          fail(`step ${step.name}: the menu of button ${button} did not open`);
        await waitInPage(page, `step ${step.name}: the menu closed`, () =>
          [...document.querySelectorAll('.glut-menu')].every((m) => getComputedStyle(m).display === 'none'),
        ).catch((error) => fail(error.message));
        break;
      }
      default:
        fail(`step ${step.name}: no action "${step.action}"`);
    }
    const pictures = await settledPictures(page, windows, before);
    for (const title of windows) {
      const url = pictures[title];
      if (!url) {
        fail(`step ${step.name}: no picture of "${title}"`);
        continue;
      }
      writeFileSync(`${work}/web-${step.name}-${title}.png`, Buffer.from(url.slice(url.indexOf(',') + 1), 'base64'));
    }
    before = pictures;
  }

  // Escape in the first window ends the program, with the status the steps
  // file says.
  const first = await windowBox(page, windows[0]);
  if (first) {
    await jump(first, Math.floor(first.width / 2), Math.floor(first.height / 2));
    await focusUnderPointer();
    await page.keyboard.press('Escape');
    await waitInPage(page, 'the end', () => /has ended with status/.test(document.getElementById('status')?.textContent ?? ''), null, 10)
      .catch(() => {});
    const status = await statusText(page);
    if (!status.endsWith(`has ended with status ${exitStatus}`)) fail(`after Escape the status reads '${status}'`);
  }
  for (const problem of page.problems) fail(problem);
  writeFileSync(`${work}/web.console`, page.consoleLines.map((line) => `${line}\n`).join(''));
  console.log(`${program}: ${steps.length} steps in ${name}${onGPU ? ', on the GPU path' : ''}`);
});
