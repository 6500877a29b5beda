// The soak: a minute of random input, seeded and so the same at every run,
// on a program that takes it all without ending (tests/web/hazards/
// soak_teapot.c, built against the web SDK as PAGE_DIR/index.html), in a
// headless browser with real browser input: keys (its letters and the
// arrows), left-button drags, wheel steps, its menu and sub-menu (chosen by
// entry on freeglut's menu canvases) and new CSS sizes of its canvas, which
// the page turns into reshapes.  Its animation frames run freely.
// Afterwards:
//   - every menu choice closed the menu (the sub-menu's and the menu's
//     canvases hidden), and a menu opened at every right-button press;
//   - the program still answers: p, typed after a menu choice, paints the
//     background magenta;
//   - it has not ended, and the console held no error, no page error and no
//     failed request happened;
//   - the WebAssembly heap (the module's memory, seen by wrapping
//     WebAssembly.Memory before the page's scripts run) was the same size
//     at every sample of the second half of the minute.
// Prints what it did and "FAIL: ..." for each failed check; exits 1 after
// any.
//
//   node soak_session.mjs PAGE_DIR [chromium|firefox] [SECONDS] [SEED] [ACTIONS]
//
// ACTIONS, a comma-separated list of key, drag, wheel, menu and resize,
// is what the soak picks from, each as often as it is named (default
// key,key,drag,wheel,menu,resize): resize alone makes a new size of the
// canvas at every step, and so a new size of the window's buffers.
import { canvasBox, chooseFromMenu, fail, inBrowser, openPage, statusText } from './browser.mjs';
import { waitInPage, watchMemory } from './browser.mjs';

const [pageDir, browserName = 'chromium', secondsArg = '60', seedArg = '1', actionsArg = 'key,key,drag,wheel,menu,resize'] =
  process.argv.slice(2);
const actions = actionsArg.split(',');
for (const action of actions)
  if (!['key', 'drag', 'wheel', 'menu', 'resize'].includes(action)) {
    console.error(`FAIL: no action '${action}' (key, drag, wheel, menu, resize)`);
    process.exit(1);
  }
const seconds = Number(secondsArg);

// mulberry32: a small generator whose sequence the seed fixes.
function generator(seed) {
  let state = seed >>> 0;
  const next = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  return { next, int: (n) => Math.floor(next() * n), pick: (list) => list[Math.floor(next() * list.length)] };
}

const heapBytes = (page) => page.evaluate(() => window.__memories.map((m) => m.buffer.byteLength));

// The colour of the canvas's top left pixel: the background, away from the
// teapot at every size and zoom the soak gives.
const cornerColour = (page) =>
  page.evaluate(() => [...window.__canvasPixels(document.getElementById('canvas'), 2, 2, 1, 1).data].slice(0, 3).join(','));

// The program's keys but p, which the check afterwards keeps for itself.
const letters = ['w', 'l', 'a', '1', '2', '3', '4', 'r'];
const arrows = ['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown'];
// The menu's entries: 2 is the sub-menu of four colours.
const menuChoices = [[0], [1], [2, 0], [2, 1], [2, 2], [2, 3], [3], [4]];

// What goes wrong during the soak, by kind: the first of each is told, and
// how many there were.
const problems = new Map();
const problem = (kind, message) => {
  const seen = problems.get(kind) ?? { first: message, count: 0 };
  seen.count++;
  problems.set(kind, seen);
};

const done = { key: 0, drag: 0, wheel: 0, menu: 0, resize: 0 };
await inBrowser(browserName, pageDir, {}, async ({ browser, name, server }) => {
  const page = await openPage(browser, { hold: false });
  await page.evaluateOnNewDocument(watchMemory);
  await page.goto(server.url, { waitUntil: 'load' });
  await waitInPage(page, 'the first picture', () => {
    const canvas = document.getElementById('canvas');
    return canvas?.dataset.glutWindow && window.__canvasPixels(canvas, 2, 2, 1, 1).data[3] === 255;
  }, null, 30);
  const random = generator(Number(seedArg));
  const start = Date.now();
  const samples = [];
  let box = await canvasBox(page);
  const at = () => [box.left + 1 + random.int(box.cssWidth - 2), box.top + 1 + random.int(box.cssHeight - 2)];
  let count = 0;
  while (Date.now() - start < seconds * 1000) {
    count++;
    const action = random.pick(actions);
    if (action === 'key') {
      await page.keyboard.press(random.next() < 0.7 ? random.pick(letters) : random.pick(arrows));
    } else if (action === 'drag') {
      const [x0, y0] = at();
      const [x1, y1] = at();
      await page.mouse.move(x0, y0);
      await page.mouse.down({ button: 'left' });
      await page.mouse.move(x1, y1, { steps: 5 });
      await page.mouse.up({ button: 'left' });
    } else if (action === 'wheel') {
      await page.mouse.move(...at());
      await page.mouse.wheel({ deltaY: random.next() < 0.5 ? -100 : 100 });
    } else if (action === 'menu') {
      const [x, y] = at();
      const choice = random.pick(menuChoices);
      const shownMenus = () =>
        page.evaluate(() =>
          [...document.querySelectorAll('.glut-menu')]
            .filter((m) => getComputedStyle(m).display !== 'none')
            .map((m) => `(${m.style.left}, ${m.style.top})`),
        );
      if (!(await chooseFromMenu(page, box, 'right', x - box.left, y - box.top, ...choice))) {
        problem('menu', `action ${count}: no menu (or sub-menu) opened for entry ${choice} at (${x}, ${y}); menus shown: ${await shownMenus()}`);
      } else {
        // A choice closes the whole menu, as freeglut does on X11.
        await waitInPage(page, 'the menu closed', () =>
          [...document.querySelectorAll('.glut-menu')].every((m) => getComputedStyle(m).display === 'none'),
          null,
          2,
        ).catch(async () =>
          problem('open', `action ${count}: after entry ${choice} from (${x}, ${y}) a menu is still shown at ${await shownMenus()}`),
        );
      }
    } else {
      const width = 120 + random.int(280);
      const height = 100 + random.int(250);
      await page.evaluate(
        (w, h) => Object.assign(document.getElementById('canvas').style, { width: `${w}px`, height: `${h}px` }),
        width,
        height,
      );
      await waitInPage(page, `the canvas at ${width} x ${height}`, (w) => document.getElementById('canvas').width === w, width);
      box = await canvasBox(page);
    }
    done[action]++;
    if (Date.now() - start >= (seconds * 1000) / 2) samples.push(await heapBytes(page));
  }
  console.log(
    `${seconds} s of random input (seed ${seedArg}) in ${name}: ${done.key} keys, ${done.drag} drags,` +
      ` ${done.wheel} wheel steps, ${done.menu} menu choices, ${done.resize} new sizes`,
  );

  for (const { first, count: times } of problems.values()) fail(`${first}${times > 1 ? ` (and ${times - 1} more like it)` : ''}`);

  // Still answering: p paints the background magenta.  It comes right
  // after a menu choice, with no click between, as a person types on: the
  // keyboard must still be the window's.
  const before = await cornerColour(page);
  if (before === '255,0,255') fail('the background was magenta before p');
  if (!(await chooseFromMenu(page, box, 'right', 20, 20, 4))) fail('the menu did not open at the end');
  await page.keyboard.press('p');
  await waitInPage(page, 'the magenta background after p', () => {
    const d = window.__canvasPixels(document.getElementById('canvas'), 2, 2, 1, 1).data;
    return d[0] === 255 && d[1] === 0 && d[2] === 255;
  }).catch((e) => fail(`the program no longer answers: ${e.message}`));
  const status = await statusText(page);
  if (/ended|stopped/.test(status)) fail(`the program has stopped: '${status}'`);
  for (const problem of page.problems) fail(problem);

  const sizes = samples.map((s) => s.join('+'));
  const distinct = [...new Set(sizes)];
  if (!samples.length || !samples[0].length) fail('no WebAssembly memory was seen');
  else if (distinct.length !== 1) fail(`the heap changed size in the second half: ${distinct.join(' -> ')} bytes`);
  console.log(`the heap over the second half (${samples.length} samples): ${distinct.map((b) => `${b / 1048576} MiB`).join(' -> ')}`);
});
