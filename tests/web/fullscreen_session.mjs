// Full screen as the page really has it (fullscreen_test.sh): the program
// of tests/web/fullscreen/ as a page of the web SDK (PAGE_DIR/index.html),
// in one headless browser, with real browser input.  The program asks for
// the screen at its start, with no key or click behind it, which the
// browser refuses; then, on its keys, it enters full screen, the browser
// takes it back as a visitor would have it do (Escape in Firefox; in
// Chromium, whose headless shell leaves Escape to the page, the browser
// window put back to its normal state), and it enters again; then
// glutFullScreenToggle leaves and enters, and glutLeaveFullScreen leaves.
// At each point freeglut's state (glutGet(GLUT_FULL_SCREEN), the window's
// size, which the program prints with each picture and shows as green or
// red) must be the page's: the canvas the document's full-screen element or
// not, at the screen's size or at its own.  Prints "FAIL: ..." for each
// check that fails and exits 1 after any.
//
//   node fullscreen_session.mjs PAGE_DIR [chromium|firefox]
import { openPage, serve, startBrowser, waitInPage } from './browser.mjs';

const [pageDir, browserName = 'chromium'] = process.argv.slice(2);
let failures = 0;
const fail = (message) => {
  console.error(`FAIL: ${message}`);
  failures++;
};
const own = [200, 150]; // the window's size, glutInitWindowSize

const server = await serve(pageDir);
const browser = await startBrowser(browserName);
try {
  const page = await openPage(browser.browser, { hold: false });
  await page.goto(server.url);

  // The page's side: whether the canvas has the screen, and its size; the
  // program's: the last state it printed, and the colour it drew.
  const pageState = () =>
    page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      return { full: document.fullscreenElement === canvas, width: canvas.width, height: canvas.height };
    });
  const printed = () => page.consoleLines.filter((line) => /^full \d+ \d+x\d+$/.test(line));
  const colour = () =>
    page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      const copy = document.createElement('canvas');
      copy.width = copy.height = 1;
      copy.getContext('2d').drawImage(canvas, canvas.width >> 1, canvas.height >> 1, 1, 1, 0, 0, 1, 1);
      const [r, g, b] = copy.getContext('2d').getImageData(0, 0, 1, 1).data;
      return `${r},${g},${b}`;
    });
  // Waits until the program has printed the state the page is in, at that
  // size, after everything it printed before: its picture shows it.
  const expect = async (what, full, since) => {
    try {
      // The document's state first, then the canvas's size (the browser
      // fires fullscreenchange after it has changed the state).
      await waitInPage(page, `${what}: the canvas ${full ? 'full screen, at the screen\'s size' : 'back in the page, at its own size'}`,
        ([f, w, h]) => {
          const canvas = document.getElementById('canvas');
          const own = canvas.width === w && canvas.height === h;
          return (document.fullscreenElement === canvas) === f && own !== f;
        }, [full, ...own], 10);
      const state = await pageState();
      const line = `full ${full ? 1 : 0} ${state.width}x${state.height}`;
      const start = Date.now();
      while (!printed().slice(since).includes(line)) {
        if (Date.now() - start > 10000)
          throw new Error(`${what}: the program printed ${JSON.stringify(printed().slice(since))}, not "${line}"`);
        await new Promise((resolve) => setTimeout(resolve, 20));
      }
      const shown = await colour();
      if (shown !== (full ? '0,255,0' : '255,0,0')) fail(`${what}: the window shows ${shown}`);
      console.log(`${what}: ${line}`);
    } catch (error) {
      fail(error.message);
    }
  };
  const key = async (name) => {
    const since = printed().length;
    await page.focus('#canvas');
    await page.keyboard.press(name);
    return since;
  };

  const start = Date.now();
  while (!page.consoleLines.some((line) => line.startsWith('Full screen refused')) && Date.now() - start < 10000)
    await new Promise((resolve) => setTimeout(resolve, 20));
  if (!page.consoleLines.some((line) => line.startsWith('Full screen refused')))
    fail('the start: the browser did not refuse the full screen asked with no key behind it');
  await expect('refused at the start', false, 0);

  await expect('f, glutFullScreen', true, await key('f'));

  // The browser takes the screen back.
  let since = printed().length;
  if (browserName === 'chromium') {
    const session = await page.createCDPSession();
    const { windowId } = await session.send('Browser.getWindowForTarget');
    await session.send('Browser.setWindowBounds', { windowId, bounds: { windowState: 'normal' } });
  } else {
    await page.keyboard.press('Escape');
  }
  await expect('the browser leaves full screen', false, since);

  await expect('f again, glutFullScreen', true, await key('f'));
  await expect('t, glutFullScreenToggle', false, await key('t'));
  await expect('t again, glutFullScreenToggle', true, await key('t'));
  await expect('l, glutLeaveFullScreen', false, await key('l'));

  // The refusal is the browser's message on the console; nothing else may be.
  const problems = page.problems.filter((problem) => !/Permissions check failed|denied|refused/i.test(problem));
  if (problems.length) fail(`the page's problems: ${problems.join('; ')}`);
} catch (error) {
  fail(error.stack ?? String(error));
} finally {
  await browser.close();
  server.close();
}
if (failures) process.exit(1);
console.log(`Full screen follows the page in ${browser.name}: refused, entered, left by the browser, entered again, toggled, left.`);
