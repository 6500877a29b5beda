// The web page of Spheres in a headless browser (Chromium through the
// DevTools protocol, Firefox through WebDriver BiDi), driven by real browser
// input, and served under a strict Content-Security-Policy, as a site that
// allows nothing inline and no eval would serve it.  It goes through the steps of
// program_steps.txt, as the Linux program does in linux_session.sh, with the
// page's animation frames held back so that each picture has the spin its
// step names, and takes a picture of the canvas at each step
// (WORK_DIR/web-STEP.png).  It checks what only the page can show:
//   - the page's title is the window's, "Spheres", and the canvas is
//     250 x 250, in its pixels and on the page;
//   - the canvas has the keyboard focus once the page is loaded;
//   - the browser's own actions on the keys and the buttons the program uses
//     are prevented (scrolling on space and the arrows, the context menu,
//     shortcuts on CTRL and ALT);
//   - with the frames held, the picture stays put;
//   - Escape ends the program: the status reads "Spheres has ended with
//     status 0", and no frame is drawn afterwards;
//   - on a fresh page, the right button opens a menu at the pointer whose
//     one entry reads "Quitter", and choosing it ends with status 0;
//   - no console error, page error, failed request or violation of the
//     Content-Security-Policy on either page;
//   - without WebAssembly, or when the .wasm fails to load, the status says
//     so and nothing is drawn (on softpipe's session: the page stops there
//     before it chooses its path).
// Prints "FAIL: ..." for each check that fails and exits 1 after any.
//
//   node program_session.mjs SITE_DIR STEPS_FILE WORK_DIR [BROWSER]
// BROWSER is chromium (the default) or firefox.  With SPHERES_PAGE_GL=gpu in
// the environment, the browser has WebGL and the pages are opened with
// ?gl=gpu: the page must draw on the GPU path (Module.glut.gl).
import { mkdirSync } from 'node:fs';
import { canvasBox, canvasInput, canvasPicture, chooseFromMenu, expectStatus } from './browser.mjs';
import { fail, inBrowser, openPage, playStep, policyViolations } from './browser.mjs';
import { readStepsFile, sleep, statusText, strictPolicy, waitInPage } from './browser.mjs';

const [site, stepsFile, work, browserName = 'chromium'] = process.argv.slice(2);
mkdirSync(work, { recursive: true });
const expectedStatus = 'Spheres has ended with status 0';

// In the page before its scripts: after each event of these kinds has been
// dispatched, whether its default action was prevented.
function recordDefaultActions() {
  window.__sphereDefaults = [];
  const record = (event) =>
    setTimeout(() =>
      window.__sphereDefaults.push({
        type: event.type,
        key: event.key,
        ctrl: event.ctrlKey,
        alt: event.altKey,
        button: event.button,
        prevented: event.defaultPrevented,
      }),
    );
  for (const type of ['keydown', 'contextmenu', 'mousedown', 'wheel'])
    window.addEventListener(type, record);
}

const steps = readStepsFile(stepsFile);

const onGPU = process.env.SPHERES_PAGE_GL === 'gpu';
const options = { headers: { 'Content-Security-Policy': strictPolicy }, browser: { webgl: onGPU } };
await inBrowser(browserName, site, options, async ({ browser, name, server }) => {
  console.log(`The page in ${name}${onGPU ? ', on the GPU path' : ''}`);
  const address = server.url + (onGPU ? '?gl=gpu' : '');
  // ---- The session of steps, then Escape.
  const page = await openPage(browser);
  await page.evaluateOnNewDocument(recordDefaultActions);
  await page.goto(address, { waitUntil: 'load' });
  // The page asks for its first animation frame once the program is ready.
  await waitInPage(page, 'the first animation frame asked for', () => window.__sphereGate?.held() > 0);
  if (onGPU) {
    const gl = await page.evaluate(() => window.Module.glut?.gl);
    if (gl?.path !== 'gpu') fail(`the page draws on ${gl?.name} (${gl?.reason}), not on the GPU`);
  }

  const title = await page.title();
  if (title !== 'Spheres') fail(`the page's title is '${title}', not 'Spheres'`);
  const box = await canvasBox(page);
  if (box.width !== 250 || box.height !== 250)
    fail(`the canvas is ${box.width} x ${box.height} pixels, not 250 x 250`);
  if (Math.round(box.cssWidth) !== 250 || Math.round(box.cssHeight) !== 250)
    fail(`the canvas shows as ${box.cssWidth} x ${box.cssHeight} on the page, not 250 x 250`);
  const focused = await page.evaluate(() => document.activeElement?.id);
  if (focused !== 'canvas') fail(`after the load the focus is on '${focused}', not the canvas`);

  const input = canvasInput(page, box);
  await input.move(125, 125);
  for (const [name, action, ...args] of steps) {
    if (action === 'none') {
      // The first animation frame draws the first frame, at spin 0, before
      // the first idle step; nothing is drawn before it.
      const presented = await page.evaluate(() => window.__sphereGate.presented);
      if (presented !== 0) fail(`${presented} frames were drawn before the first animation frame`);
    }
    await playStep(page, input, [125, 125], action, args);
    await canvasPicture(page, `${work}/web-${name}.png`);
  }
  // On the GPU, every frame stays there: Mesa's WebGL 2 context is the
  // canvas's own, and draws each frame on it, never copied by a 2D context.
  if (onGPU) {
    const shown = await page.evaluate(() => {
      const canvas = document.getElementById('canvas'), id = canvas.dataset.glutWindow;
      const gate = window.__sphereGate;
      return { own: window.Module.glutWebGL2?.canvas === canvas, onGPU: gate.onGPU[id] ?? 0, copied: gate.copied[id] ?? 0 };
    });
    console.log(`On the GPU: ${shown.onGPU} frames drawn on the canvas by WebGL, ${shown.copied} copied`);
    if (!shown.own) fail("the canvas is not the one of the page's WebGL 2 context");
    if (shown.copied || shown.onGPU < steps.length)
      fail(`${shown.onGPU} frames were drawn on the canvas by WebGL and ${shown.copied} copied there, in ${steps.length} steps`);
  }

  // Held, the frames stop: nothing is drawn while no animation frame runs.
  const presented = await page.evaluate(() => window.__sphereGate.presented);
  await sleep(300);
  const presentedLater = await page.evaluate(() => window.__sphereGate.presented);
  if (presentedLater !== presented)
    fail(`${presentedLater - presented} frames were drawn while the animation frames were held`);

  await input.key('Escape', 1);
  await page.evaluate(() => window.__sphereGate.allow(5));
  await expectStatus(page, expectedStatus, 'after Escape');
  const presentedAtEnd = await page.evaluate(() => window.__sphereGate.presented);
  await page.evaluate(() => window.__sphereGate.allow(5));
  await sleep(500);
  const presentedAfterEnd = await page.evaluate(() => window.__sphereGate.presented);
  if (presentedAfterEnd !== presentedAtEnd)
    fail(`${presentedAfterEnd - presentedAtEnd} frames were drawn after the program ended`);

  // The browser's own actions on what the program uses.
  const defaults = await page.evaluate(() => window.__sphereDefaults);
  const used = (d) =>
    (d.type === 'keydown' &&
      !['Shift', 'Control', 'Alt'].includes(d.key) &&
      (d.key === ' ' || d.key.startsWith('Arrow') || d.ctrl || d.alt)) ||
    d.type === 'contextmenu';
  const allowedThrough = defaults.filter((d) => used(d) && !d.prevented);
  for (const d of allowedThrough)
    fail(`the browser's own action on ${d.type} ${d.key ?? ''}${d.ctrl ? ' with CTRL' : ''}${d.alt ? ' with ALT' : ''} was not prevented`);
  if (!defaults.some((d) => d.type === 'keydown' && d.key === ' '))
    fail('the space key never reached the page');
  for (const problem of [...page.problems, ...(await policyViolations(page))])
    fail(`session page: ${problem}`);
  await page.close();

  // ---- "Quitter" on the right button, on a fresh page.
  const menuPage = await openPage(browser);
  await menuPage.evaluateOnNewDocument(recordDefaultActions);
  await menuPage.goto(address, { waitUntil: 'load' });
  await menuPage.evaluate(() => window.__sphereGate.allow(1e9));  // nothing held here
  await waitInPage(menuPage, 'the first frame', () => window.__sphereGate.presented > 0);
  const menuBox = await canvasBox(menuPage);
  const entry = await chooseFromMenu(menuPage, menuBox, 'right', 125, 125, 0);
  if (!entry) {
    fail('the right button opened no menu');
  } else {
    if (Math.abs(entry.left - entry.pointer[0]) > 30 || Math.abs(entry.top - entry.pointer[1]) > 30)
      fail(`the menu opened at (${entry.left}, ${entry.top}), not at the pointer (${entry.pointer})`);
    await expectStatus(menuPage, expectedStatus, 'after "Quitter"');
  }
  const menuDefaults = await menuPage.evaluate(() => window.__sphereDefaults);
  if (!menuDefaults.some((d) => d.type === 'contextmenu' && d.prevented))
    fail("the browser's context menu was not prevented on the right button");
  for (const problem of [...menuPage.problems, ...(await policyViolations(menuPage))])
    fail(`menu page: ${problem}`);
  await menuPage.close();

  // ---- A page that cannot run says why in its status, and draws nothing.
  // (Console errors are expected here: they are what went wrong.)  It
  // stops before the page chooses a path: the same in the session on
  // softpipe, which checks it in each browser, and left out on the GPU.
  const failedStarts = onGPU ? [] : [
    {
      what: 'without WebAssembly',
      prepare: (page) => page.evaluateOnNewDocument(() => delete window.WebAssembly),
      says: /WebAssembly/,
    },
    {
      what: 'when the .wasm fails to load',
      prepare: async (page) => {
        await page.setRequestInterception(true);
        page.on('request', (request) =>
          request.url().endsWith('.wasm') ? request.abort() : request.continue(),
        );
      },
      says: /could not load|has stopped/i,
    },
  ];
  for (const { what, prepare, says } of failedStarts) {
    const failedPage = await openPage(browser);
    await prepare(failedPage);
    await failedPage.goto(server.url, { waitUntil: 'load' });
    await failedPage.evaluate(() => window.__sphereGate.allow(1e9));
    try {
      await waitInPage(
        failedPage,
        'a reason in the status',
        (pattern) => new RegExp(pattern, 'i').test(document.getElementById('status')?.textContent ?? ''),
        says.source,
        15,
      );
    } catch {
      fail(`${what}, the status reads '${await statusText(failedPage)}'`);
    }
    const drawn = await failedPage.evaluate(() => window.__sphereGate.presented);
    if (drawn) fail(`${what}, the page drew ${drawn} frames`);
    await failedPage.close();
  }
});
