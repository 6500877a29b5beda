// The Spheres page as a visitor meets it, in a headless browser (Chromium or
// Firefox), every page served under a strict Content-Security-Policy:
//   - the controls table shows the rows of docs/controls.md, cell for cell,
//     with its `code` as keys (<kbd>);
//   - the on-screen key buttons are the keys that docs/controls.md gives,
//     by the rule of web/spheres/render_page.cmake, in its order; SHIFT,
//     CTRL and ALT show released; a click on a key button with the mouse
//     leaves the focus on the canvas;
//   - on a wide screen the controls stand beside the canvas, on a 360-pixel
//     one below it, and nothing scrolls sideways; the canvas sits in its
//     GLUT window container, positioned, and keeps its id and tab stop;
//   - the links to the licences lead to files of the site, those to the
//     source and the web guide to the project's pages;
//   - the .wasm download, sent slowly with and without a Content-Length and
//     compiled with and without streaming: the bar shows the bytes of the
//     total part-way (or, with no total, moves without a value while the
//     status counts the bytes), ends full, then gives way to the first
//     picture; WebAssembly.instantiateStreaming compiles it where the
//     browser has it;
//   - a download cut off part-way says so in the status;
//   - no console error, page error, failed request or policy violation (and
//     an inline style added on purpose is refused, so the policy is in force).
// Prints "FAIL: ..." for each check that fails and exits 1 after any.
//
//   node page_session.mjs SITE_DIR CONTROLS_MD [BROWSER]
// BROWSER is chromium (the default) or firefox.
import { readFileSync, statSync } from 'node:fs';
import { fail, inBrowser, openPage, policyViolations, serve, statusText, strictPolicy, waitInPage } from './browser.mjs';

const [site, controlsFile, browserName = 'chromium'] = process.argv.slice(2);
const policy = { 'Content-Security-Policy': strictPolicy };
const wasmBytes = statSync(`${site}/spheres.wasm`).size;

// The table of docs/controls.md as text a reader sees: header and rows of
// cells, `code` and *word* without their marks; and the code spans of each
// cell.
function controlsTable(file) {
  const rows = readFileSync(file, 'utf8')
    .split('\n')
    .filter((line) => line.startsWith('|'))
    .map((line) => line.replace(/^\| */, '').replace(/ *\|$/, '').split(/ *\| */));
  rows.splice(1, 1); // the separator
  const text = (cell) => cell.replace(/`([^`]*)`/g, '$1').replace(/\*([^*]*)\*/g, '$1');
  const codes = (cell) => [...cell.matchAll(/`([^`]*)`/g)].map((m) => m[1]);
  return { text: rows.map((row) => row.map(text)), codes: rows.map((row) => row.map(codes)) };
}

// The on-screen keys that docs/controls.md gives, as KeyboardEvent.key
// names, by web/spheres/render_page.cmake's rule: a row whose input cell is
// nothing but keys (split at " / ", a remark in parentheses aside), whose key
// acts with neither CTRL nor ALT in one of its modifier sets.
function padKeys(file) {
  const words = { '←': 'ArrowLeft', '→': 'ArrowRight', '↑': 'ArrowUp', '↓': 'ArrowDown',
    'Page Up': 'PageUp', 'Page Down': 'PageDown', Enter: 'Enter', space: ' ', Escape: 'Escape' };
  const keys = [];
  const rows = readFileSync(file, 'utf8')
    .split('\n')
    .filter((line) => line.startsWith('|'))
    .slice(2)
    .map((line) => line.replace(/^\| */, '').replace(/ *\|$/, '').split(/ *\| */));
  for (const [input, modifiers] of rows) {
    const names = input
      .replace(/ *\([^)]*\)$/, '')
      .split(' / ')
      .map((part) => /^`([^`]+)`$/.exec(part)?.[1] ?? words[part]);
    if (names.some((n) => n === undefined)) continue;
    const sets = modifiers.replace(/ *\(\+ ALT\)/g, '').split(', ');
    const plain = modifiers === '' || /^any/.test(modifiers) || sets.some((set) => !/CTRL|ALT/.test(set));
    if (plain) for (const n of names) if (!keys.includes(n)) keys.push(n);
  }
  return keys;
}

// In the page before its scripts: each state the progress bar and the status
// go through, as { value (null without one), max, position, hidden, status }.
function recordProgress() {
  window.__progressStates = [];
  const record = () => {
    const bar = document.getElementById('progress');
    const status = document.getElementById('status');
    if (!bar || !status) return;
    window.__progressStates.push({
      value: bar.hasAttribute('value') ? bar.value : null,
      max: bar.max,
      position: bar.position,
      hidden: bar.hidden,
      status: status.textContent,
    });
  };
  new MutationObserver(record).observe(document, {
    subtree: true,
    childList: true,
    characterData: true,
    attributes: true,
    attributeFilter: ['value', 'max', 'hidden'],
  });
  // Which compile the loader used.
  window.__compiles = [];
  for (const name of ['instantiateStreaming', 'instantiate']) {
    const real = WebAssembly[name];
    if (typeof real !== 'function') continue;
    WebAssembly[name] = function (...args) {
      window.__compiles.push(name);
      return real.apply(this, args);
    };
  }
}

// Loads the page from a server with those options and lets its frames run.
async function loadPage(browser, serverOptions, prepare) {
  const server = await serve(site, { headers: policy, ...serverOptions });
  const page = await openPage(browser);
  if (prepare) await page.evaluateOnNewDocument(prepare);
  await page.evaluateOnNewDocument(recordProgress);
  await page.evaluateOnNewDocument(() => {
    // Nothing held: every animation frame runs as it comes.
    window.addEventListener('DOMContentLoaded', () => window.__sphereGate.allow(1e9));
  });
  await page.goto(server.url, { waitUntil: 'load' });
  await page.evaluate(() => window.__sphereGate.allow(1e9));
  return { page, server };
}

async function checkProblems(page, what) {
  for (const problem of [...page.problems, ...(await policyViolations(page))]) fail(`${what}: ${problem}`);
}

// Each part serves the site with a server of its own (loadPage).
await inBrowser(browserName, null, {}, async ({ browser, name }) => {
  console.log(`The page as a visitor meets it, in ${name}`);
  // ---- The page itself: its controls, its layout, its links.
  {
    const { page, server } = await loadPage(browser, {});
    await waitInPage(page, 'the first picture', () => window.__sphereGate.presented > 0, undefined, 60);

    const wanted = controlsTable(controlsFile);
    const shown = await page.evaluate(() =>
      [...document.querySelectorAll('#controls tr')].map((tr) => ({
        text: [...tr.cells].map((cell) => cell.textContent.trim()),
        codes: [...tr.cells].map((cell) => [...cell.querySelectorAll('kbd')].map((k) => k.textContent)),
      })),
    );
    if (shown.length !== wanted.text.length)
      fail(`the page's controls table has ${shown.length} rows, docs/controls.md ${wanted.text.length}`);
    wanted.text.forEach((row, i) => {
      if (JSON.stringify(shown[i]?.text) !== JSON.stringify(row))
        fail(`controls row ${i}: the page shows ${JSON.stringify(shown[i]?.text)}, docs/controls.md has ${JSON.stringify(row)}`);
      else if (JSON.stringify(shown[i].codes) !== JSON.stringify(wanted.codes[i]))
        fail(`controls row ${i}: keys ${JSON.stringify(shown[i].codes)}, not ${JSON.stringify(wanted.codes[i])}`);
    });

    // The on-screen buttons, once the program runs.
    await waitInPage(page, 'the on-screen buttons enabled', () =>
      [...document.querySelectorAll('.pad button')].every((b) => !b.disabled),
    );
    const pad = await page.evaluate(() => ({
      keys: [...document.querySelectorAll('.pad .key')].map((b) => b.dataset.key),
      latches: [...document.querySelectorAll('.pad .latch')].map((b) => [b.textContent, b.getAttribute('aria-pressed')]),
    }));
    const wantedKeys = padKeys(controlsFile);
    if (JSON.stringify(pad.keys) !== JSON.stringify(wantedKeys))
      fail(`the page's key buttons are ${JSON.stringify(pad.keys)}, docs/controls.md gives ${JSON.stringify(wantedKeys)}`);
    const wantedLatches = [['SHIFT', 'false'], ['CTRL', 'false'], ['ALT', 'false']];
    if (JSON.stringify(pad.latches) !== JSON.stringify(wantedLatches))
      fail(`the latch buttons are ${JSON.stringify(pad.latches)}, not ${JSON.stringify(wantedLatches)}`);
    // A click on a latch and on a key with the mouse: the latch shows pressed
    // until the key uses it, and the focus stays on the canvas for typing.
    await page.click('#canvas');
    await page.click('.pad .latch[data-modifier="4"]');
    const latchedShown = await page.evaluate(() => document.querySelector('.pad .latch[data-modifier="4"]').getAttribute('aria-pressed'));
    if (latchedShown !== 'true') fail(`a click on ALT shows aria-pressed ${latchedShown}`);
    await page.click('.pad .key[data-key="x"]');
    const afterKey = await page.evaluate(() => ({
      focus: document.activeElement?.id,
      pressed: document.querySelector('.pad .latch[data-modifier="4"]').getAttribute('aria-pressed'),
    }));
    if (afterKey.pressed !== 'false') fail(`ALT still shows aria-pressed ${afterKey.pressed} after the key that used it`);
    if (afterKey.focus !== 'canvas') fail(`after a click on a key button the focus is on '${afterKey.focus || 'the page'}', not the canvas`);

    const container = await page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      const parent = canvas.parentElement;
      const style = getComputedStyle(parent);
      return {
        parentClass: parent.className,
        position: style.position,
        width: parent.getBoundingClientRect().width,
        tabIndex: canvas.getAttribute('tabindex'),
        isModuleCanvas: window.Module?.canvas === canvas,
      };
    });
    if (container.parentClass !== 'glut-window') fail(`the canvas is in '${container.parentClass}', not .glut-window`);
    if (container.position === 'static') fail('the canvas\'s .glut-window is not positioned');
    if (Math.round(container.width) !== 250) fail(`the .glut-window is ${container.width} wide, not the canvas's 250`);
    if (container.tabIndex !== '0') fail(`the canvas's tabindex is ${container.tabIndex}`);
    if (!container.isModuleCanvas) fail('Module.canvas is not the canvas');

    // Wide: the controls beside the canvas; narrow: below it, nothing wider
    // than the screen.
    const layouts = [
      { width: 1280, height: 800, beside: true },
      { width: 360, height: 740, beside: false },
      { width: 390, height: 844, beside: false },
    ];
    for (const { width, height, beside } of layouts) {
      await page.setViewport({ width, height });
      const box = await page.evaluate(() => {
        const rect = (e) => e.getBoundingClientRect().toJSON();
        return {
          canvas: rect(document.getElementById('canvas')),
          controls: rect(document.querySelector('.controls')),
          scrollWidth: document.documentElement.scrollWidth,
        };
      });
      const { canvas, controls } = box;
      if (box.scrollWidth > width) fail(`at ${width} px the page is ${box.scrollWidth} px wide: it scrolls sideways`);
      if (Math.round(canvas.width) !== 250) fail(`at ${width} px the canvas shows ${canvas.width} wide`);
      if (canvas.right > width) fail(`at ${width} px the canvas reaches ${canvas.right}`);
      const isBeside = controls.left >= canvas.right && controls.top < canvas.bottom;
      const isBelow = controls.top >= canvas.bottom;
      if (beside && !isBeside) fail(`at ${width} px the controls (${JSON.stringify(controls)}) are not beside the canvas`);
      if (!beside && !isBelow) fail(`at ${width} px the controls (${JSON.stringify(controls)}) are not below the canvas`);
    }

    const links = await page.evaluate(async () =>
      Promise.all(
        [...document.querySelectorAll('a[href]')].map(async (a) => {
          const local = new URL(a.href).origin === location.origin;
          return {
            text: a.textContent.trim(),
            href: a.href,
            status: local ? (await fetch(a.href)).status : null,
          };
        }),
      ),
    );
    const link = (pattern) => links.find((l) => pattern.test(l.text));
    const wantedLinks = [
      { text: /^source$/, href: /^https:\/\/[^/]+\/.+/ },
      { text: /how this page is built/, href: /^https:\/\/.+\/docs\/web\.md$/ },
      { text: /^Spheres$/, href: /\/licences\/spheres-LICENSE\.txt$/, local: true },
      { text: /^Mesa$/, href: /\/licences\/mesa-license\.rst$/, local: true },
    ];
    for (const { text, href, local } of wantedLinks) {
      const found = link(text);
      if (!found) fail(`no link ${text}`);
      else if (!href.test(found.href)) fail(`the link '${found.text}' leads to ${found.href}`);
      else if (local && found.status !== 200) fail(`the link '${found.text}' (${found.href}) answers ${found.status}`);
    }
    await checkProblems(page, 'the page');

    // The policy is in force: an inline style is refused, and seen refused.
    await page.evaluate(() => {
      const style = document.createElement('style');
      style.textContent = 'body { background: red }';
      document.head.appendChild(style);
    });
    try {
      await waitInPage(page, 'the refusal', () => window.__policyViolations.length > 0, undefined, 5);
    } catch {
      fail('an inline style was not refused: the page was not under the policy');
    }
    await page.close();
    await server.close();
  }

  // ---- The download, slow, with and without a total, streamed or not.
  const slow = { chunkBytes: 256 * 1024, pauseMs: 15 };
  const downloads = [
    { what: 'with a Content-Length, streamed', length: true, streaming: true },
    { what: 'without a Content-Length, streamed', length: false, streaming: true },
    { what: 'with a Content-Length, without streaming', length: true, streaming: false },
    { what: 'without a Content-Length, without streaming', length: false, streaming: false },
  ];
  for (const { what, length, streaming } of downloads) {
    const prepare = streaming ? null : () => delete WebAssembly.instantiateStreaming;
    const { page, server } = await loadPage(browser, { wasm: { length, ...slow } }, prepare);
    try {
      await waitInPage(
        page,
        'the first picture',
        () => window.__sphereGate.presented > 0 && document.getElementById('status').textContent === '',
        undefined,
        60,
      );
    } catch {
      fail(`${what}: no first picture; the status reads '${await statusText(page)}'`);
    }
    const { states, compiles } = await page.evaluate(() => ({
      states: window.__progressStates,
      compiles: window.__compiles,
    }));
    const downloading = states.filter((s) => s.status.startsWith('Downloading'));
    const counted = (s) => Number(/([0-9.]+)( of [0-9.]+)? MB$/.exec(s.status)?.[1]);
    if (length) {
      const partWay = downloading.filter((s) => s.value !== null && s.value > 0 && s.value < s.max);
      if (!partWay.length) fail(`${what}: the bar never showed part of the download`);
      if (downloading.some((s) => s.value === null || s.max !== wasmBytes))
        fail(`${what}: the bar did not count towards the ${wasmBytes} bytes of the .wasm`);
    } else {
      if (downloading.some((s) => s.value !== null || s.position !== -1))
        fail(`${what}: the bar had a value while the total was unknown`);
      if (new Set(downloading.map(counted)).size < 3)
        fail(`${what}: the status did not count the download (${downloading.length} states)`);
    }
    const values = downloading.map((s) => (length ? s.value : counted(s)));
    if (values.some((v, i) => i && v < values[i - 1])) fail(`${what}: the download went backwards`);
    const full = states.findIndex((s) => s.value !== null && s.value === s.max && !s.hidden);
    const hidden = states.findIndex((s) => s.hidden);
    if (full === -1) fail(`${what}: the bar never ended full`);
    else if (states[full].max !== wasmBytes)
      fail(`${what}: the download ended at ${states[full].max} bytes, not the .wasm's ${wasmBytes}`);
    if (hidden === -1 || hidden < full) fail(`${what}: the bar did not give way to the picture once full`);
    const wantedCompile = streaming ? 'instantiateStreaming' : 'instantiate';
    if (JSON.stringify(compiles) !== JSON.stringify([wantedCompile]))
      fail(`${what}: compiled with ${JSON.stringify(compiles)}, not ${wantedCompile}`);
    await checkProblems(page, what);
    await page.close();
    await server.close();
  }

  // ---- A download cut off part-way.
  {
    const { page, server } = await loadPage(browser, { wasm: { chunkBytes: 256 * 1024, pauseMs: 15, cutAfter: 1 << 20 } });
    try {
      await waitInPage(
        page,
        'a reason in the status',
        () => /could not load .*spheres\.wasm/i.test(document.getElementById('status').textContent),
        undefined,
        30,
      );
    } catch {
      fail(`a download cut off: the status reads '${await statusText(page)}'`);
    }
    const state = await page.evaluate(() => ({
      drawn: window.__sphereGate.presented,
      barHidden: document.getElementById('progress').hidden,
    }));
    if (state.drawn) fail(`a download cut off: the page drew ${state.drawn} frames`);
    if (!state.barHidden) fail('a download cut off: the bar is still shown');
    await page.close();
    await server.close();
  }
});
