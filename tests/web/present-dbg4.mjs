import { openPage, serve, startBrowser } from './browser.mjs';
const server = await serve(process.argv[2], {});
const { browser, close } = await startBrowser('chromium', { webgl: true });
const page = await openPage(browser, {hold:false});
await page.goto(server.url + 'index.html?gl=gpu');
await new Promise(r=>setTimeout(r,4000));
console.log(page.consoleLines.filter(l => !/GL Driver Message/.test(l)).join('\n'));
await close(); await server.close();
