// The web page of Spheres on a phone, emulated in a headless browser: a
// 390 x 844 screen that is touched, not clicked (hasTouch, isMobile), no
// keyboard and no mouse.  It goes through the steps of program_steps.txt as
// program_session.mjs does with the keyboard and the mouse, but with touch
// alone: a drag is a touch drag on the canvas, its modifier latched before
// by a tap on the page's SHIFT, CTRL or ALT button; a key is a tap on the
// page's button for it (CTRL + the left arrow: CTRL latched, then the
// arrow).  The frames are held as there, so each step's picture
// (WORK_DIR/web-STEP.png) has the spin its step names, for program_test.sh
// to compare with the Linux program's.  It also checks:
//   - a latched modifier shows pressed (aria-pressed) until the drag or key
//     that uses it, then released;
//   - the on-screen buttons leave the focus on the canvas;
//   - the Escape button ends the program (status 0), and the buttons are
//     disabled afterwards;
//   - on a fresh page, a double tap and a swipe over the canvas neither
//     scroll nor zoom the page (window.scrollY, visualViewport.scale), and a
//     long press opens the menu there, whose entry "Quitter", tapped, ends
//     the program with status 0;
//   - no console error, page error, failed request or violation of the
//     strict Content-Security-Policy.
// Prints "FAIL: ..." for each check that fails and exits 1 after any.
//
//   node phone_session.mjs SITE_DIR STEPS_FILE WORK_DIR [BROWSER]
// BROWSER is chromium (the default) or firefox.
import { mkdirSync } from 'node:fs';
import { allowFrames, browserKey, canvasBox, canvasPicture, expectStatus } from './browser.mjs';
import { fail, inBrowser, menuEntryMiddle, openPage, policyViolations } from './browser.mjs';
import { readStepsFile, strictPolicy, waitInPage } from './browser.mjs';

const [site, stepsFile, work, browserName = 'chromium'] = process.argv.slice(2);
mkdirSync(work, { recursive: true });
const expectedStatus = 'Spheres has ended with status 0';
const phone = { width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const modifierBits = { shift: 1, ctrl: 2, alt: 4 };

const steps = readStepsFile(stepsFile);

// The middle of the element that selector finds, in the page's viewport.
async function middleOf(page, selector) {
  const middle = await page.evaluate((s) => {
    const element = document.querySelector(s);
    if (!element) return null;
    const r = element.getBoundingClientRect();
    return [r.left + r.width / 2, r.top + r.height / 2];
  }, selector);
  if (!middle) throw new Error(`no ${selector} on the page`);
  return middle;
}
// A tap on an on-screen button, and a wait for the click it makes (the
// browser dispatches it a little after the touch has ended).
async function tap(page, selector) {
  const clicks = await page.evaluate(() => window.__padClicks);
  await page.touchscreen.tap(...(await middleOf(page, selector)));
  await waitInPage(page, `the click of a tap on ${selector}`, (n) => window.__padClicks > n, clicks, 5);
}
// In the page before its scripts: the clicks on the on-screen buttons,
// counted, and the type of each pointer pressed on the canvas.
function countPadClicks() {
  window.__padClicks = 0;
  window.__canvasPointers = [];
  document.addEventListener('pointerdown', (event) => {
    if (event.target.id === 'canvas') window.__canvasPointers.push(event.pointerType);
  }, true);
  document.addEventListener('click', (event) => {
    if (event.target.closest?.('.pad button')) window.__padClicks++;
  }, true);
}
const keySelector = (name) => `.pad .key[data-key="${quoted(browserKey(name))}"]`;
const latchSelector = (bit) => `.pad .latch[data-modifier="${bit}"]`;
function quoted(text) {
  return text.replace(/["\\]/g, '\\$&');
}
// The latch buttons' aria-pressed, as the bits they stand for.
const shownLatched = (page) =>
  page.evaluate(() =>
    [...document.querySelectorAll('.pad .latch')]
      .filter((b) => b.getAttribute('aria-pressed') === 'true')
      .reduce((bits, b) => bits | Number(b.dataset.modifier), 0),
  );

// Touch input at canvas pixels.
function touchInput(page, box) {
  const at = (x, y) => [box.left + x + 0.5, box.top + y + 0.5];
  return {
    // A finger drawn from (x0, y0) to (x1, y1) in ten moves, as the mouse
    // drag of the other sessions.
    async drag(x0, y0, x1, y1, { beforeEnd } = {}) {
      await page.touchscreen.touchStart(...at(x0, y0));
      for (let i = 1; i <= 10; i++)
        await page.touchscreen.touchMove(...at(x0 + ((x1 - x0) * i) / 10, y0 + ((y1 - y0) * i) / 10));
      if (beforeEnd) await beforeEnd();
      // The finger rests before it lifts.  Lifted on the move, the drag
      // ends in a fling, and Chromium takes the next tap for the touch that
      // stops the fling: it makes no click of it (seen after the CTRL drag,
      // with Chromium 156).  This shapes the input; no picture waits on it.
      await new Promise((done) => setTimeout(done, 100));
      await page.touchscreen.touchEnd();
    },
    tap: (x, y) => page.touchscreen.tap(...at(x, y)),
    start: (x, y) => page.touchscreen.touchStart(...at(x, y)),
    end: () => page.touchscreen.touchEnd(),
  };
}

// Latches the modifiers named (shift, ctrl, alt) by tapping their buttons,
// and checks that they show latched.
async function latch(page, what, modifiers) {
  let bits = 0;
  for (const m of modifiers) {
    if (!(m in modifierBits)) throw new Error(`no latch for '${m}'`);
    bits |= modifierBits[m];
    await tap(page, latchSelector(modifierBits[m]));
  }
  const shown = await shownLatched(page);
  if (shown !== bits) fail(`${what}: after tapping ${modifiers.join(' and ')} the latches show ${shown}, not ${bits}`);
}
async function expectReleased(page, what) {
  const shown = await shownLatched(page);
  if (shown !== 0) fail(`${what}: the latches still show ${shown} once used`);
}

// A fresh page on the phone, loaded, with its buttons ready.
async function phonePage(browser, server, hold) {
  const page = await openPage(browser);
  await page.setViewport(phone);
  await page.evaluateOnNewDocument(countPadClicks);
  await page.goto(server.url, { waitUntil: 'load' });
  if (!hold) await page.evaluate(() => window.__sphereGate.allow(1e9)); // nothing held here
  await waitInPage(page, 'the on-screen buttons enabled', () => {
    const buttons = [...document.querySelectorAll('.pad button')];
    return buttons.length && buttons.every((b) => !b.disabled);
  });
  return page;
}

const policy = { headers: { 'Content-Security-Policy': strictPolicy } };
await inBrowser(browserName, site, policy, async ({ browser, name, server }) => {
  console.log(`The page on an emulated phone (${phone.width} x ${phone.height}, touch), in ${name}`);
  // ---- The session of steps, touch only, then the Escape button.
  const page = await phonePage(browser, server, true);
  await waitInPage(page, 'the first animation frame asked for', () => window.__sphereGate?.held() > 0);
  // Firefox's driver (WebDriver BiDi) sends touches but emulates no touch
  // screen: navigator.maxTouchPoints stays 0 there.  In both, the canvas
  // must meet touches only (pointerType, below).
  const touchPoints = await page.evaluate(() => navigator.maxTouchPoints);
  if (browserName === 'chromium' && !(touchPoints > 0))
    fail(`the emulated phone has no touch points (navigator.maxTouchPoints ${touchPoints})`);
  const box = await canvasBox(page);
  if (box.width !== 250 || box.height !== 250)
    fail(`the canvas is ${box.width} x ${box.height} pixels, not 250 x 250`);
  const input = touchInput(page, box);
  for (const [step, action, ...args] of steps) {
    if (action === 'none') {
      await allowFrames(page, 1);
    } else if (action === 'spin') {
      await allowFrames(page, Number(args[0]));
    } else if (action === 'drag') {
      const [modifier, ...at] = args;
      await latch(page, step, modifier.split('+'));
      await input.drag(...at.map(Number), {
        // Not used until the drag ends.
        beforeEnd: async () => {
          const shown = await shownLatched(page);
          if (shown === 0) fail(`${step}: the latch shows released before the drag has ended`);
        },
      });
      await expectReleased(page, step);
      await allowFrames(page, 1);
    } else if (action === 'key') {
      const modifiers = args[0].split('+');
      const key = modifiers.pop();
      for (let i = 0; i < Number(args[1]); i++) {
        if (modifiers.length) await latch(page, step, modifiers);
        await tap(page, keySelector(key));
        if (modifiers.length) await expectReleased(page, step);
      }
      await allowFrames(page, 1);
    } else {
      throw new Error(`unknown step '${action}' in ${stepsFile}`);
    }
    await canvasPicture(page, `${work}/web-${step}.png`);
  }
  const pointers = await page.evaluate(() => window.__canvasPointers);
  if (!pointers.length || pointers.some((type) => type !== 'touch'))
    fail(`the canvas met pointers of types ${JSON.stringify([...new Set(pointers)])}, not touches alone`);
  const focused = await page.evaluate(() => document.activeElement?.id);
  if (focused !== 'canvas') fail(`after the taps on the buttons the focus is on '${focused || 'the page'}', not the canvas`);

  await tap(page, keySelector('Escape'));
  await page.evaluate(() => window.__sphereGate.allow(5));
  await expectStatus(page, expectedStatus, 'after the Escape button');
  const enabled = await page.evaluate(() => [...document.querySelectorAll('.pad button')].filter((b) => !b.disabled).length);
  if (enabled) fail(`${enabled} on-screen buttons are still enabled after the program ended`);
  for (const problem of [...page.problems, ...(await policyViolations(page))]) fail(`session page: ${problem}`);
  await page.close();

  // ---- A fresh page: the canvas takes touches, not the browser; a long
  // press opens the menu, and a tap on "Quitter" ends the program.
  const menuPage = await phonePage(browser, server, false);
  await waitInPage(menuPage, 'the first frame', () => window.__sphereGate.presented > 0);
  const menuBox = await canvasBox(menuPage);
  const touch = touchInput(menuPage, menuBox);
  const viewport = () => menuPage.evaluate(() => ({ scrollY: window.scrollY, scale: window.visualViewport.scale }));
  const scrollable = await menuPage.evaluate(() => document.documentElement.scrollHeight - window.innerHeight);
  if (scrollable <= 0) fail('the page does not scroll at all on the phone: the swipe proves nothing');
  const before = await viewport();
  await touch.tap(125, 125);
  await touch.tap(125, 125);
  await touch.drag(125, 240, 125, 10); // a swipe up, which would scroll the page down
  // What the browser does with a double tap or a swipe, it does within a
  // frame or two of the touch's end: the program's own frames run freely
  // here, so a few of them have gone by once these are drawn.
  const drawn = await menuPage.evaluate(() => window.__sphereGate.presented);
  await waitInPage(menuPage, 'frames after the swipe', (n) => window.__sphereGate.presented >= n + 5, drawn);
  const after = await viewport();
  if (after.scrollY !== before.scrollY) fail(`a swipe over the canvas scrolled the page from ${before.scrollY} to ${after.scrollY}`);
  if (after.scale !== before.scale) fail(`a double tap over the canvas zoomed the page from ${before.scale} to ${after.scale}`);

  await touch.start(125, 125);
  const menu = await menuPage
    .waitForFunction(
      () => {
        const shown = [...document.querySelectorAll('.glut-menu')].find((m) => getComputedStyle(m).display !== 'none');
        if (!shown) return null;
        const r = shown.getBoundingClientRect();
        return { left: r.left, top: r.top, width: r.width, height: r.height };
      },
      { timeout: 5000, polling: 50 },
    )
    .then((handle) => handle.jsonValue())
    .catch(() => null);
  await touch.end();
  if (!menu) {
    fail('a long press on the canvas opened no menu');
  } else {
    const pressed = [menuBox.left + 125.5, menuBox.top + 125.5];
    if (Math.abs(menu.left - pressed[0]) > 30 || Math.abs(menu.top - pressed[1]) > 30)
      fail(`the menu opened at (${menu.left}, ${menu.top}), not where the finger pressed (${pressed})`);
    await menuPage.touchscreen.tap(menu.left + menu.width / 2, menu.top + menuEntryMiddle(0));
    await expectStatus(menuPage, expectedStatus, 'after a tap on "Quitter"');
  }
  for (const problem of [...menuPage.problems, ...(await policyViolations(menuPage))]) fail(`menu page: ${problem}`);
  await menuPage.close();
});
