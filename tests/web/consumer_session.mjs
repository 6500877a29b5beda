// The page's side of the consumer's test (consumer_test.sh): the site's page
// of examples/consumer (a lit teapot on the viewer toolkit, built against the
// web SDK with the toolkit's CMake package) goes through the steps of
// consumer_steps.txt with its animation frames held, as program_session.mjs
// takes Spheres through its steps: one picture of the canvas a step, at a
// known spin.  Then Escape must end it with status 0, and the page must show
// no console error, page error or failed request.
//
// As gpu-chromium or gpu-firefox, the browser has WebGL and the page is
// opened with ?gl=gpu: it must draw on the GPU path (Module.glut.gl.path).
//
//   node consumer_session.mjs PAGE_DIR STEPS_FILE WORK_DIR [[gpu-]chromium|[gpu-]firefox]
import { canvasBox, canvasInput, canvasPicture, expectStatus, fail } from './browser.mjs';
import { inBrowser, openPage, playStep, readStepsFile, waitInPage } from './browser.mjs';

const [pageDir, stepsFile, work, browserName = 'chromium'] = process.argv.slice(2);
const steps = readStepsFile(stepsFile);
const onGPU = browserName.startsWith('gpu-');

await inBrowser(browserName.replace(/^gpu-/, ''), pageDir, { browser: { webgl: onGPU } }, async ({ browser, name, server }) => {
  const page = await openPage(browser);
  await page.goto(server.url + (onGPU ? '?gl=gpu' : ''), { waitUntil: 'load' });
  await waitInPage(page, 'the first animation frame asked for', () => window.__sphereGate?.held() > 0);
  if (onGPU) {
    const gl = await page.evaluate(() => window.Module?.glut?.gl);
    if (gl?.path !== 'gpu') fail(`the page draws on ${gl?.name} (${gl?.reason}), not on the GPU`);
  }
  if ((await page.title()) !== 'Teapot') fail(`the page's title is '${await page.title()}', not 'Teapot'`);
  const box = await canvasBox(page);
  const input = canvasInput(page, box);
  await input.move(125, 125);
  for (const [step, action, ...args] of steps) {
    await playStep(page, input, [125, 125], action, args);
    await canvasPicture(page, `${work}/web-${step}.png`);
  }
  await input.key('Escape', 1);
  await page.evaluate(() => window.__sphereGate.allow(5));
  await expectStatus(page, 'Teapot has ended with status 0', 'after Escape');
  for (const problem of page.problems) fail(problem);
  console.log(`The consumer's page in ${name}${onGPU ? ', on the GPU path' : ''}: ${steps.length} steps`);
});
