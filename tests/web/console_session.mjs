// A program that ends by itself, as a page: it opens in one headless
// browser, its animation frames let through, until the page's status says
// that it has ended; then what it wrote to the console (its standard output
// and error, a line each; not the page's own line on the path its OpenGL
// takes, "The page's OpenGL: ...") goes to OUTPUT_FILE, and its exit status to
// OUTPUT_FILE.status.  The page must end within 60 s and show no console
// error, page error or failed request.  Prints "FAIL: ..." for each check
// that fails and exits 1 after any.
//
//   node console_session.mjs PAGES_DIR NAME OUTPUT_FILE [chromium|firefox]
// serves PAGES_DIR and opens its NAME/index.html.
import { writeFileSync } from 'node:fs';
import { openPage, serve, startBrowser, statusText, waitInPage } from './browser.mjs';

const [pagesDir, name, output, browserName = 'chromium'] = process.argv.slice(2);
let failures = 0;
const fail = (message) => {
  console.error(`FAIL: ${name} in ${browserName}: ${message}`);
  failures++;
};

const server = await serve(pagesDir);
const { browser, close } = await startBrowser(browserName);
try {
  const page = await openPage(browser, { hold: false });
  await page.goto(`${server.url}${name}/`, { waitUntil: 'load' });
  const ended = () => /has ended with status/.test(document.getElementById('status')?.textContent ?? '');
  await waitInPage(page, 'the end', ended, null, 60).catch((error) => fail(error.message));
  const status = (await statusText(page)).match(/has ended with status (-?\d+)/)?.[1] ?? 'none';
  const printed = page.consoleLines.filter((line) => !line.startsWith("The page's OpenGL: "));
  writeFileSync(output, printed.map((line) => `${line}\n`).join(''));
  writeFileSync(`${output}.status`, `${status}\n`);
  for (const problem of page.problems) fail(problem);
} finally {
  await close();
  await server.close();
}
process.exit(failures ? 1 : 0);
