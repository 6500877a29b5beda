// The page's side of the bad-input tests (hazards_test.sh): the programs of
// tests/web/hazards/, each built against the web SDK as a page of its own
// (PAGES_DIR/NAME/index.html), in one headless browser, with real browser
// input.  What both sides can show is written to WORK_DIR/page.results, one
// "KEY VALUE" line each, for the comparison with the Linux programs:
//   NAME.status              the exit status that reached Module.onExit
//   menu_exit.after_go_on    the colours on the canvas after "Go on"
//   destroy_window.windows   the windows left after d in First, by title
//   destroy_window.second_before, .second_after
//                            the colours on Second's canvas before and
//                            after c (one "R,G,B" each, or several)
// What only the page shows is checked here: the status line and nothing drawn
// for display_mode, nothing drawn after the exit of menu_exit, what the page
// does with the canvas of a destroyed window, the moves of a burst that reach
// stale_motion with GLUT_SKIP_STALE_MOTION_EVENTS off and on (the animation
// frames held while they come, which X cannot be made to do), and no console
// error, page error or failed request but freeglut's own message that the
// display mode cannot be given.  Prints "FAIL: ..." for each check that fails and exits 1
// after any.
//
//   node hazards_session.mjs PAGES_DIR WORK_DIR [chromium|firefox]
import { writeFileSync } from 'node:fs';
import { canvasAt, canvasInput, chooseFromMenu, fail, inBrowser, openPage, statusText, waitInPage } from './browser.mjs';

const [pagesDir, work, browserName = 'chromium'] = process.argv.slice(2);
const results = [];
const result = (key, value) => results.push(`${key} ${value}`);

// Runs in the page before its own scripts: every status the program ends
// with is kept (window.__exitStatuses), whatever the page's own onExit then
// shows.  The page's `var Module = {...}` assigns the global, and so goes
// through this setter, as does the loader's own assignment after it.
function recordExits() {
  window.__exitStatuses = [];
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module,
    set(value) {
      module = value;
      if (!value || value.__exitsRecorded) return;
      const own = value.onExit;
      value.onExit = (status) => {
        window.__exitStatuses.push(status);
        if (own) own(status);
      };
      value.__exitsRecorded = true;
    },
  });
}

// The window's canvas by GLUT's identifier, and where it is in the page.
const windowBox = (page, id) => canvasAt(page, `canvas[data-glut-window="${id}"]`);

// The distinct colours of a canvas's pixels, "R,G,B" each, most frequent
// first.
const canvasColours = (page, selector) =>
  page.evaluate((selector) => {
    const canvas = document.querySelector(selector);
    if (!canvas) return ['(no canvas)'];
    const data = window.__canvasPixels(canvas).data;
    const counts = new Map();
    for (let i = 0; i < data.length; i += 4) {
      const key = `${data[i]},${data[i + 1]},${data[i + 2]}`;
      counts.set(key, (counts.get(key) ?? 0) + 1);
    }
    return [...counts.entries()].sort((a, b) => b[1] - a[1]).map(([key]) => key);
  }, selector);

const presented = (page) => page.evaluate(() => window.__sphereGate.presented);
const exitStatuses = (page) => page.evaluate(() => window.__exitStatuses);

// A short while in which the page may do what it should not: a few real
// animation frames and timer turns (the gate lets every frame through here).
const settle = (page) =>
  page.evaluate(
    () =>
      new Promise((done) => {
        let frames = 0;
        const frame = () => (++frames >= 10 ? setTimeout(done, 100) : window.requestAnimationFrame(frame));
        window.requestAnimationFrame(frame);
      }),
  );

// The program's page, opened with every animation frame let through (the
// programs draw only when asked) but every picture counted.
async function open(browser, server, name) {
  const page = await openPage(browser, { hold: true });
  await page.evaluateOnNewDocument(recordExits);
  await page.goto(`${server.url}${name}/`, { waitUntil: 'load' });
  await page.evaluate(() => window.__sphereGate.allow(1e9));
  return page;
}

// The page's problems but the expected ones.
function checkProblems(name, page, expected = []) {
  for (const problem of page.problems)
    if (!expected.some((pattern) => pattern.test(problem))) fail(`${name}: ${problem}`);
}

const waitForExit = (page, what) =>
  waitInPage(page, what, () => window.__exitStatuses.length > 0, null, 20).catch(() => false);

async function displayMode(browser, server) {
  const page = await open(browser, server, 'display_mode');
  if ((await waitForExit(page, 'the end')) === false) fail('display_mode: the page did not end');
  const statuses = await exitStatuses(page);
  result('display_mode.status', statuses.join(','));
  await settle(page);
  const status = await statusText(page);
  if (!/GLUT_INDEX/.test(status)) fail(`display_mode: the status line does not name the display mode: '${status}'`);
  const pictures = await presented(page);
  if (pictures !== 0) fail(`display_mode: ${pictures} pictures were put on a canvas`);
  if (page.consoleLines.includes('drawn')) fail('display_mode: the display callback ran');
  // freeglut's own message, through its error function, is expected: on
  // the program's standard error, which emscripten's runtime writes to the
  // console as a warning.
  const freeglutError = /No configuration with the display mode asked for: colour index \(GLUT_INDEX\)/;
  if (!page.consoleLines.some((line) => freeglutError.test(line)))
    fail("display_mode: freeglut's error is not on the console");
  checkProblems('display_mode', page, [freeglutError]);
  console.log(`display_mode: status line '${status}', ${pictures} pictures, exit ${statuses}`);
  await page.close();
}

async function menuExit(browser, server) {
  const page = await open(browser, server, 'menu_exit');
  await waitInPage(page, 'the first picture', () => window.__sphereGate.presented > 0);
  let box = await windowBox(page, 1);
  if (!(await chooseFromMenu(page, box, 'right', 80, 60, 0))) fail('menu_exit: the right button opened no menu');
  // Still running: a new size of the canvas is a reshape, then a new picture.
  const before = await presented(page);
  await page.evaluate(() => (document.getElementById('canvas').style.width = '200px'));
  await waitInPage(
    page,
    'a picture at the new size after "Go on"',
    (n) => window.__sphereGate.presented > n && document.getElementById('canvas').width === 200,
    before,
  ).catch((e) => fail(`menu_exit: ${e.message}`));
  if ((await exitStatuses(page)).length) fail('menu_exit: "Go on" ended the program');
  result('menu_exit.after_go_on', (await canvasColours(page, '#canvas')).join(' '));

  box = await windowBox(page, 1);
  if (!(await chooseFromMenu(page, box, 'right', 80, 60, 1))) fail('menu_exit: the right button opened no menu again');
  if ((await waitForExit(page, 'the end')) === false) fail('menu_exit: "End with 3" did not end the program');
  const atEnd = await presented(page);
  // Nothing more, whatever comes: a new size, a click, a key.
  await page.evaluate(() => (document.getElementById('canvas').style.width = '120px'));
  await page.mouse.click(box.left + 40, box.top + 40);
  await page.keyboard.press('a');
  await settle(page);
  const after = await presented(page);
  if (after !== atEnd) fail(`menu_exit: ${after - atEnd} pictures were put on a canvas after the end`);
  const statuses = await exitStatuses(page);
  result('menu_exit.status', statuses.join(','));
  const status = await statusText(page);
  if (status !== 'Menu exit has ended with status 3') fail(`menu_exit: the status line reads '${status}'`);
  checkProblems('menu_exit', page);
  console.log(`menu_exit: status line '${status}', exit ${statuses}`);
  await page.close();
}

// A key typed into a window's canvas, the pointer on it first (a click, as
// a person gives a window the keyboard).
async function keyIn(page, box, key) {
  await page.mouse.click(box.left + 50, box.top + 50);
  await page.keyboard.press(key);
}

async function destroyWindow(browser, server) {
  const page = await open(browser, server, 'destroy_window');
  await waitInPage(page, 'both windows drawn', () => {
    const second = document.querySelector('canvas[data-glut-window="2"]');
    return second && window.__sphereGate.presented >= 2;
  });
  const first = await windowBox(page, 1);
  const second = await windowBox(page, 2);
  const secondCanvas = 'canvas[data-glut-window="2"]';
  await waitInPage(page, "Second's first picture", (s) => {
    const c = document.querySelector(s);
    const d = window.__canvasPixels(c, 0, 0, 1, 1).data;
    return d[3] === 255 && (d[0] || d[1] || d[2]);
  }, secondCanvas);
  result('destroy_window.second_before', (await canvasColours(page, secondCanvas)).join(' '));

  await keyIn(page, first, 'd');
  await waitInPage(page, 'First gone', () => !document.querySelector('canvas[data-glut-window="1"]')).catch(
    (e) => fail(`destroy_window: ${e.message}`),
  );
  if (!page.consoleLines.includes('destroying window 1')) fail('destroy_window: d in First did not reach it');
  // First was the page's own canvas: the page keeps it, with its last
  // picture, in its box, but as no window's.
  const quiet = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return {
      there: !!canvas,
      window: canvas?.dataset.glutWindow ?? null,
      inBox: !!canvas?.parentElement?.classList.contains('glut-window'),
      windows: [...document.querySelectorAll('canvas[data-glut-window]')]
        .filter((c) => !c.closest('.glut-menu'))
        .map((c) => c.getAttribute('aria-label')),
    };
  });
  if (!quiet.there || !quiet.inBox) fail('destroy_window: the page lost its own canvas with First');
  if (quiet.window !== null) fail(`destroy_window: the page's canvas is still window ${quiet.window}`);
  result('destroy_window.windows', quiet.windows.join(',') || '(none)');
  // Input on the canvas First left reaches nothing: c there changes no
  // picture, d there destroys nothing.
  const beforeQuiet = await presented(page);
  await keyIn(page, first, 'c');
  await keyIn(page, first, 'd');
  await settle(page);
  if ((await presented(page)) !== beforeQuiet) fail("destroy_window: keys on First's old canvas drew something");
  if (page.consoleLines.filter((l) => l.startsWith('destroying')).length !== 1)
    fail("destroy_window: a key on First's old canvas reached a window");

  // Second still answers.
  await keyIn(page, second, 'c');
  await waitInPage(page, "Second's new colour", (s) => {
    const c = document.querySelector(s);
    const d = window.__canvasPixels(c, 0, 0, 1, 1).data;
    return !(d[0] === 204 && d[1] === 51 && d[2] === 51);
  }, secondCanvas).catch((e) => fail(`destroy_window: ${e.message}`));
  result('destroy_window.second_after', (await canvasColours(page, secondCanvas)).join(' '));

  await keyIn(page, second, 'd');
  if ((await waitForExit(page, 'the end')) === false) fail('destroy_window: d in Second did not end the program');
  result('destroy_window.status', (await exitStatuses(page)).join(','));
  const status = await statusText(page);
  if (status !== 'First has ended with status 0') fail(`destroy_window: the status line reads '${status}'`);
  checkProblems('destroy_window', page);
  console.log(`destroy_window: status line '${status}', windows left after d in First: ${quiet.windows}`);
  await page.close();
}

// Lets one more held animation frame run, and waits up to two seconds for
// it (a program waiting for input asks for none).
async function oneFrame(page) {
  const target = await page.evaluate(() => {
    window.__sphereGate.allow(1);
    return window.__sphereGate.allowed;
  });
  await waitInPage(page, 'a frame', (t) => window.__sphereGate.ran >= t, target, 2).catch(() => {});
}

// One turn of the loop, for what has been queued: the program's next line
// that matches pattern.
async function turnFor(page, pattern) {
  const before = page.consoleLines.length;
  await oneFrame(page);
  for (let i = 0; i < 100; i++) {
    const line = page.consoleLines.slice(before).find((l) => pattern.test(l));
    if (line) return line;
    await new Promise((done) => setTimeout(done, 20));
  }
  throw new Error(`no line matching ${pattern} after a turn`);
}

// Five moves across the window and r, all held for one turn: what reached the
// passive motion callback.
async function burst(page, box) {
  const input = canvasInput(page, box);
  for (let i = 1; i <= 5; i++) await input.move(20 * i, 10 + 15 * i);
  await page.keyboard.press('r');
  return turnFor(page, /^moves /);
}

async function staleMotion(browser, server) {
  const page = await openPage(browser, { hold: true });
  await page.goto(`${server.url}stale_motion/`, { waitUntil: 'load' });
  // The turns up to the first picture, one at a time; then the program waits
  // for input, as it has no idle callback.
  for (let i = 0; i < 20 && !(await presented(page)); i++) await oneFrame(page);
  if (!(await presented(page))) throw new Error('no first picture');
  // The keyboard to the window, and what the click's moves gave cleared.
  const box = await windowBox(page, 1);
  await page.mouse.click(box.left + 10, box.top + 10);
  await page.keyboard.press('r');
  await turnFor(page, /^moves /);
  // The last move is at (100, 85), give or take the browser's rounding of
  // the pointer to whole CSS pixels (Firefox's), the same both times.
  const each = await burst(page, box);
  const [, count, x, y] = each.match(/^moves (\d+), last at (-?\d+),(-?\d+)$/) ?? [];
  if (count !== '5' || Math.abs(x - 100) > 1 || Math.abs(y - 85) > 1)
    fail(`stale_motion: without the option, five moves held for a turn gave '${each}'`);
  await page.keyboard.press('s');
  const skip = await turnFor(page, /^skip /);
  if (skip !== 'skip 1') fail(`stale_motion: s printed '${skip}'`);
  const last = await burst(page, box);
  if (last !== `moves 1, last at ${x},${y}`)
    fail(`stale_motion: with GLUT_SKIP_STALE_MOTION_EVENTS, five moves held for a turn gave '${last}'`);
  checkProblems('stale_motion', page);
  console.log(`stale_motion: a burst of five moves, '${each}' without the option, '${last}' with it`);
  await page.close();
}

await inBrowser(browserName, pagesDir, {}, async ({ browser, name, server }) => {
  console.log(`The bad-input programs in ${name}`);
  for (const test of [displayMode, menuExit, destroyWindow, staleMotion]) {
    try {
      await test(browser, server);
    } catch (error) {
      fail(`${test.name}: ${error.message}`);
    }
  }
  writeFileSync(`${work}/page.results`, results.join('\n') + '\n');
});
