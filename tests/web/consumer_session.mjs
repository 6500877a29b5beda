// The page's side of the consumer's test (consumer_test.sh): the site's page
// of examples/consumer (a lit teapot on the viewer toolkit, built against the
// web SDK with the toolkit's CMake package) goes through the steps of
// consumer_steps.txt with its animation frames held, as program_session.mjs
// takes Spheres through its steps: one picture of the canvas a step, at a
// known spin.  Then Escape must end it with status 0, and the page must show
// no console error, page error or failed request.
//
//   node consumer_session.mjs PAGE_DIR STEPS_FILE WORK_DIR [chromium|firefox]
import { readFileSync } from 'node:fs';
import {
  allowFrames,
  canvasBox,
  canvasInput,
  canvasPicture,
  openPage,
  serve,
  startBrowser,
  statusText,
  waitInPage,
} from './browser.mjs';

const [pageDir, stepsFile, work, browserName = 'chromium'] = process.argv.slice(2);
let failures = 0;
const fail = (message) => {
  console.error(`FAIL: ${message}`);
  failures++;
};

const steps = readFileSync(stepsFile, 'utf8')
  .split('\n')
  .map((line) => line.trim())
  .filter((line) => line && !line.startsWith('#'))
  .map((line) => line.split('|')[0].trim().split(/\s+/));

const server = await serve(pageDir);
const { browser, name, close } = await startBrowser(browserName);
try {
  const page = await openPage(browser);
  await page.goto(server.url, { waitUntil: 'load' });
  await waitInPage(page, 'the first animation frame asked for', () => window.__sphereGate?.held() > 0);
  if ((await page.title()) !== 'Teapot') fail(`the page's title is '${await page.title()}', not 'Teapot'`);
  const box = await canvasBox(page);
  const input = canvasInput(page, box);
  await input.move(125, 125);
  for (const [step, action, ...args] of steps) {
    if (action === 'none') await allowFrames(page, 1);
    else if (action === 'spin') await allowFrames(page, Number(args[0]));
    else if (action === 'drag') {
      const [modifier, ...at] = args;
      await input.drag(modifier, ...at.map(Number));
      await input.move(125, 125);
      await allowFrames(page, 1);
    } else if (action === 'key') {
      await input.key(args[0], Number(args[1]));
      await allowFrames(page, 1);
    } else throw new Error(`unknown step '${action}' in ${stepsFile}`);
    await canvasPicture(page, `${work}/web-${step}.png`);
  }
  await input.key('Escape', 1);
  await page.evaluate(() => window.__sphereGate.allow(5));
  await waitInPage(page, 'the end', () => /has ended/.test(document.getElementById('status')?.textContent ?? ''), null, 10)
    .catch(() => {});
  const status = await statusText(page);
  if (status !== 'Teapot has ended with status 0') fail(`after Escape the status reads '${status}'`);
  for (const problem of page.problems) fail(problem);
  console.log(`The consumer's page in ${name}: ${steps.length} steps`);
} finally {
  await close();
  await server.close();
}
process.exit(failures ? 1 : 0);
