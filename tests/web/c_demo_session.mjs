// The C demo of examples/c-demo, built for the web against the SDK, in
// headless Chromium with real browser input through the DevTools protocol.
// It checks that the page's title is the demo's window title, "Torus", and
// its canvas 300 x 300; takes a picture of the first frame
// (WORK_DIR/torus.png, whose labels c_demo_test.sh checks); then gives it a
// SHIFT drag 30 pixels to the right, x five times, the demo's own menu on
// the middle button ("Wire or solid") and "Quitter" on the right one.  The
// quit hook must print the camera it was left with on the console, and the
// status must read "Torus has ended with status 0"; no console error, page
// error or failed request.  Prints "FAIL: ..." for each check that fails and
// exits 1 after any.
//
//   node c_demo_session.mjs PAGE_DIR WORK_DIR
import { canvasBox, canvasInput, canvasPicture, chooseFromMenu, expectStatus } from './browser.mjs';
import { fail, inBrowser, openPage, sleep, waitInPage } from './browser.mjs';

const [pageDir, work] = process.argv.slice(2);
const expectedCamera = 'camera 0 30 0 orientation 10 0 0 zoom 1 pan 0 0 wireframe 1';

await inBrowser('chromium', pageDir, {}, async ({ browser, server }) => {
  // The demo has no idle: it draws only when asked, so nothing is held.
  const page = await openPage(browser, { hold: false });
  await page.goto(server.url, { waitUntil: 'load' });
  await waitInPage(page, 'the canvas', () => document.getElementById('canvas'));
  await sleep(500);  // the first frames
  const title = await page.title();
  if (title !== 'Torus') fail(`the page's title is '${title}', not 'Torus'`);
  const box = await canvasBox(page);
  if (box.width !== 300 || box.height !== 300)
    fail(`the canvas is ${box.width} x ${box.height} pixels, not 300 x 300`);
  await canvasPicture(page, `${work}/torus.png`);

  const input = canvasInput(page, box);
  await input.drag('shift', 150, 150, 180, 150);  // 30 degrees about Y
  await input.key('x', 5);  // 10 degrees about X
  // Each menu has one entry: "Wire or solid" on the middle button,
  // "Quitter" on the right.
  if (!(await chooseFromMenu(page, box, 'middle', 100, 100, 0)))
    fail('the middle button opened no menu');
  await sleep(200);
  if (!(await chooseFromMenu(page, box, 'right', 100, 100, 0)))
    fail('the right button opened no menu');
  await expectStatus(page, 'Torus has ended with status 0', 'after "Quitter"');
  if (!page.consoleLines.includes(expectedCamera))
    fail(`the quit hook printed none of '${expectedCamera}'; the console had: ${JSON.stringify(page.consoleLines)}`);
  for (const problem of page.problems) fail(problem);
});
