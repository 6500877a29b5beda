// What the browser tests share: a session's checks and its start and end
// (inBrowser), a static server of their own on loopback, Debian's Chromium
// or Firefox started headless through puppeteer-core, a page with its
// animation frames held back, its console and its Content-Security-Policy
// violations watched, pictures of its canvas, and the steps of a steps file
// played on it.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize, sep } from 'node:path';
import puppeteer from 'puppeteer-core';

// ---- The session: its checks, its server and its browser.

// A failed check: "FAIL: message" on stderr.  The session ends with status 1
// after any (inBrowser).
let failureCount = 0;
export function fail(message) {
  console.error(`FAIL: ${message}`);
  failureCount++;
}

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// A session in the browser of that name: serves root (with serve's options)
// unless root is null, starts the browser (with startBrowser's options as
// options.browser), runs body({ browser, name, server }), then closes the
// browser and the server whatever body did, and ends the process, with
// status 1 after any failed check (or, as an uncaught error, when body
// throws).
export async function inBrowser(browserName, root, options, body) {
  const { browser: browserOptions = {}, ...serveOptions } = options ?? {};
  const server = root === null ? null : await serve(root, serveOptions);
  const { browser, name, close } = await startBrowser(browserName, browserOptions);
  try {
    await body({ browser, name, server });
  } finally {
    await close();
    await server?.close();
  }
  process.exit(failureCount ? 1 : 0);
}

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.css': 'text/css; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8',
  '.png': 'image/png',
};

// Serves the files under root on 127.0.0.1, on a port the system picks.
// Resolves to { url, close }.  By default it sends no header beyond the
// content type and length, as any static server does; the options add:
//   headers   more headers for every response, e.g. a Content-Security-Policy
//   wasm      how .wasm files are sent: { length: false } leaves out their
//             Content-Length (the body goes chunked, as a compressing or
//             streaming server sends it); { chunkBytes, pauseMs } sends the
//             body in pieces of that size with a pause after each, a slow
//             connection; { cutAfter } drops the connection once that many
//             bytes of the body have gone (with chunkBytes).
export function serve(root, { headers = {}, wasm = {} } = {}) {
  const { length = true, chunkBytes = 0, pauseMs = 0, cutAfter = Infinity } = wasm;
  const server = createServer((request, response) => {
    let path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    if (path.endsWith('/')) path += 'index.html';
    const file = normalize(join(root, path));
    if (!file.startsWith(normalize(root) + sep)) {
      response.writeHead(403).end();
      return;
    }
    let body;
    try {
      if (!statSync(file).isFile()) throw new Error('not a file');
      body = readFileSync(file);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
      return;
    }
    const isWasm = extname(file) === '.wasm';
    response.writeHead(200, {
      'Content-Type': contentTypes[extname(file)] ?? 'application/octet-stream',
      ...(isWasm && !length ? {} : { 'Content-Length': body.length }),
      'Cache-Control': 'no-store',
      ...headers,
    });
    if (!isWasm || !chunkBytes) {
      response.end(body);
      return;
    }
    let at = 0;
    const next = () => {
      if (response.destroyed) return;
      if (at >= cutAfter) {
        response.destroy();
        return;
      }
      const piece = body.subarray(at, at + chunkBytes);
      at += chunkBytes;
      // The last piece ends the response, as a server does that has the
      // whole file.
      if (at >= body.length) response.end(piece);
      else {
        response.write(piece);
        setTimeout(next, pauseMs);
      }
    };
    next();
  });
  return new Promise((resolve, reject) => {
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      resolve({
        url: `http://127.0.0.1:${port}/`,
        close: () => {
          server.closeAllConnections();
          return new Promise((done) => server.close(done));
        },
      });
    });
  });
}

// The browsers the tests run in, by the names test-web.sh gives them:
// Debian's Chromium, through the DevTools protocol, and Debian's Firefox ESR,
// through WebDriver BiDi; $CHROMIUM or $FIREFOX name another executable.
const browsers = {
  chromium: { variable: 'CHROMIUM', command: 'chromium', title: 'Chromium' },
  firefox: { variable: 'FIREFOX', command: 'firefox-esr', title: 'Firefox' },
};

function executable(name) {
  const { variable, command } = browsers[name];
  if (process.env[variable]) return process.env[variable];
  try {
    return execFileSync('sh', ['-c', `command -v ${command}`], { encoding: 'utf8' }).trim();
  } catch {
    throw new Error(`no ${command} on PATH (set ${variable} to its path)`);
  }
}

// The browser of that name headless, with a fresh profile of its own, which
// close() removes.  Nothing in the background reaches the network.  WebGL is
// off unless webgl is true: a page then draws on softpipe, the pixels of the
// Linux program under softpipe, which the tests compare byte for byte (with
// WebGL 2 the page would choose the GPU); args adds Chromium's flags and drop
// takes some of these out (the benchmarks' experiments).  Resolves to
// { browser, name, close }, name with the browser's version, for the tests'
// output.
export async function startBrowser(name = 'chromium', { webgl = false, args: moreArgs = [], drop = [] } = {}) {
  if (!browsers[name]) throw new Error(`no browser '${name}' (${Object.keys(browsers)})`);
  const profile = mkdtempSync(join(tmpdir(), `spheres-${name}-`));
  let browser;
  if (name === 'firefox') {
    browser = await puppeteer.launch({
      browser: 'firefox',
      executablePath: executable(name),
      headless: true,
      userDataDir: profile,
      extraPrefsFirefox: {
        'app.update.enabled': false,
        'browser.safebrowsing.malware.enabled': false,
        'browser.safebrowsing.phishing.enabled': false,
        'extensions.update.enabled': false,
        'network.captive-portal-service.enabled': false,
        'network.connectivity-service.enabled': false,
        'webgl.disabled': !webgl,
      },
    });
  } else {
    // The sandbox needs an unprivileged user: as root, Chromium refuses to
    // start with it.
    const args = [
      '--headless=new',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      `--user-data-dir=${profile}`,
    ];
    if (!webgl) args.push('--disable-webgl');
    args.push(...moreArgs);
    args.splice(0, args.length, ...args.filter((arg) => !drop.includes(arg)));
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    browser = await puppeteer.launch({
      executablePath: executable(name),
      headless: true,
      args,
      ignoreDefaultArgs: ['--user-data-dir'],
    });
  }
  const version = (await browser.version()).replace(/^[^/]*\//, '');
  return {
    browser,
    name: `${browsers[name].title} ${version}`,
    close: async () => {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Runs in the page before its own scripts.  Every callback given to
// window.requestAnimationFrame is held until the test lets it through
// (gate.allow(n)): then it runs on a real animation frame.  Frames put on the
// canvas (putImageData, drawImage; on the GPU path a blit into a WebGL
// canvas's own framebuffer, which is what OSMesaPresentWebGL draws) are
// counted, so that the test knows when the frame of the last animation frame
// is shown; and by window (its canvas's data-glut-window), those put with a
// 2D context (copied) and those drawn by WebGL (onGPU).
function holdAnimationFrames() {
  const realRequest = window.requestAnimationFrame.bind(window);
  const held = [];
  const gate = { allowed: 0, scheduled: 0, ran: 0, presented: 0, presentedSinceRun: 0, copied: {}, onGPU: {} };
  const pass = () => {
    while (gate.scheduled < gate.allowed && held.length) {
      const callback = held.shift();
      gate.scheduled++;
      realRequest((time) => {
        gate.ran++;
        gate.presentedSinceRun = 0;
        callback(time);
      });
    }
  };
  window.requestAnimationFrame = (callback) => {
    held.push(callback);
    pass();
    return gate.scheduled + held.length;
  };
  gate.allow = (count) => {
    gate.allowed += count;
    pass();
  };
  gate.held = () => held.length;
  window.__sphereGate = gate;
  const byWindow = (table, canvas) => {
    const id = canvas?.dataset?.glutWindow;
    if (id) table[id] = (table[id] ?? 0) + 1;
  };
  const count = (prototype, name) => {
    const real = prototype[name];
    prototype[name] = function (...args) {
      gate.presented++;
      gate.presentedSinceRun++;
      byWindow(gate.copied, this.canvas);
      return real.apply(this, args);
    };
  };
  count(CanvasRenderingContext2D.prototype, 'putImageData');
  count(CanvasRenderingContext2D.prototype, 'drawImage');
  if (typeof WebGL2RenderingContext === 'function') {
    const blit = WebGL2RenderingContext.prototype.blitFramebuffer;
    WebGL2RenderingContext.prototype.blitFramebuffer = function (...args) {
      if (this.getParameter(this.DRAW_FRAMEBUFFER_BINDING) === null) {
        gate.presented++;
        gate.presentedSinceRun++;
        byWindow(gate.onGPU, this.canvas);
      }
      return blit.apply(this, args);
    };
  }
}

// Runs in the page before its own scripts: every Content-Security-Policy
// violation is kept.  The browser also reports them on its console, but not
// the same way in every browser, nor through every protocol; the event is the
// same in all.
function recordPolicyViolations() {
  window.__policyViolations = [];
  document.addEventListener('securitypolicyviolation', (event) =>
    window.__policyViolations.push(
      `${event.effectiveDirective} refused ${event.blockedURI || '(inline)'} at ${event.sourceFile}:${event.lineNumber}`,
    ),
  );
}

// Runs in the page before its own scripts: the module's memory, whether the
// page makes it or the module exports it.
export function watchMemory() {
  window.__memories = [];
  const RealMemory = WebAssembly.Memory;
  WebAssembly.Memory = function (descriptor) {
    const memory = new RealMemory(descriptor);
    window.__memories.push(memory);
    return memory;
  };
  WebAssembly.Memory.prototype = RealMemory.prototype;
  for (const name of ['instantiate', 'instantiateStreaming']) {
    const real = WebAssembly[name];
    WebAssembly[name] = async function (...args) {
      const result = await real.apply(this, args);
      const instance = result.instance ?? result;
      for (const value of Object.values(instance.exports ?? {}))
        if (value instanceof RealMemory && !window.__memories.includes(value)) window.__memories.push(value);
      return result;
    };
  }
}

// Runs in the page before its own scripts: the WebGL objects live in every
// WebGL 2 context of the page, by kind, counted by wrapping the
// create and delete calls of WebGL2RenderingContext.prototype.  An object
// is live from its create call until the first delete call given it; a
// delete of null, of a deleted object or of one made before the count
// began changes nothing.  window.__webglObjects() gives the counts, e.g.
// { texture: 3, buffer: 5, ... }, every kind there, 0 or more.
export function countWebGLObjects() {
  const kinds = {
    texture: ['createTexture', 'deleteTexture'],
    buffer: ['createBuffer', 'deleteBuffer'],
    framebuffer: ['createFramebuffer', 'deleteFramebuffer'],
    renderbuffer: ['createRenderbuffer', 'deleteRenderbuffer'],
    program: ['createProgram', 'deleteProgram'],
    shader: ['createShader', 'deleteShader'],
    vertexArray: ['createVertexArray', 'deleteVertexArray'],
    sampler: ['createSampler', 'deleteSampler'],
    query: ['createQuery', 'deleteQuery'],
    transformFeedback: ['createTransformFeedback', 'deleteTransformFeedback'],
    sync: ['fenceSync', 'deleteSync'],
  };
  const live = {};
  const prototype = window.WebGL2RenderingContext?.prototype;
  for (const [kind, [create, remove]] of Object.entries(kinds)) {
    live[kind] = new Set();
    if (!prototype?.[create]) continue;
    const realCreate = prototype[create];
    const realDelete = prototype[remove];
    prototype[create] = function (...args) {
      const object = realCreate.apply(this, args);
      if (object) live[kind].add(object);
      return object;
    };
    prototype[remove] = function (object, ...args) {
      live[kind].delete(object);
      return realDelete.call(this, object, ...args);
    };
  }
  window.__webglObjects = () => Object.fromEntries(Object.entries(live).map(([kind, set]) => [kind, set.size]));
}

// The colour of pixel (x, y) of a canvas, counted from its top left corner,
// as [R, G, B, A], or null when there is no such canvas (or it has no size).  The canvas is drawn
// onto a scratch 2D canvas and read there, so that this reads a 2D canvas
// and a WebGL canvas (made with preserveDrawingBuffer) alike; the canvas's
// own context is never asked for.
export const canvasColour = (page, x, y, selector = '#canvas') =>
  page.evaluate(
    ([x, y, selector]) => {
      const canvas = document.querySelector(selector);
      if (!canvas || !canvas.width || !canvas.height) return null;
      const scratch = document.createElement('canvas');
      scratch.width = 1;
      scratch.height = 1;
      const context = scratch.getContext('2d');
      context.drawImage(canvas, x, y, 1, 1, 0, 0, 1, 1);
      return [...context.getImageData(0, 0, 1, 1).data];
    },
    [x, y, selector],
  );

// A page whose console messages and errors are collected: every message of
// type error, every uncaught exception and every failed request is a problem
// (page.problems), and every violation of its Content-Security-Policy
// (policyViolations(page)).  With hold, its animation frames are held back.
export async function openPage(browser, { hold = true } = {}) {
  const page = await browser.newPage();
  page.problems = [];
  page.consoleLines = [];
  // The browser asks for /favicon.ico of its own accord; a site need not
  // have one.
  const browsersOwn = (url) => new URL(url, 'http://localhost').pathname === '/favicon.ico';
  page.on('console', (message) => {
    page.consoleLines.push(message.text());
    if (message.type() === 'error' && !browsersOwn(message.location()?.url ?? ''))
      page.problems.push(`console error: ${message.text()}`);
  });
  page.on('pageerror', (error) => page.problems.push(`page error: ${error.message}`));
  // Chromium reports a fetch whose body came in pieces and was read by the
  // page (even a plain fetch().arrayBuffer()) as aborted, net::ERR_ABORTED,
  // once the page has read its last piece (seen with Chromium 156, from a
  // server that sends the .wasm slowly).  A request with its response there
  // that fails so is kept apart (page.abortedAfterResponse): whether its body
  // arrived whole is for the test to tell from the page.
  page.abortedAfterResponse = [];
  page.on('requestfailed', (request) => {
    const error = request.failure()?.errorText;
    if (error === 'net::ERR_ABORTED' && request.response()?.ok()) page.abortedAfterResponse.push(request.url());
    else page.problems.push(`request failed: ${request.url()} ${error}`);
  });
  page.on('response', (response) => {
    if (response.status() >= 400 && !browsersOwn(response.url()))
      page.problems.push(`HTTP ${response.status()}: ${response.url()}`);
  });
  await page.evaluateOnNewDocument(recordPolicyViolations);
  await page.evaluateOnNewDocument(readCanvases);
  if (hold) await page.evaluateOnNewDocument(holdAnimationFrames);
  return page;
}

// Runs in the page before its own scripts (and before holdAnimationFrames,
// so that a test's reads are not counted as frames):
// window.__canvasPixels(canvas, x, y, width, height) is the ImageData of a
// window's canvas (all of it by default), whether the canvas is 2D or the
// GPU path's WebGL one: drawn onto a scratch 2D canvas and read there, as a
// WebGL canvas has no 2D context to read.
function readCanvases() {
  const drawImage = CanvasRenderingContext2D.prototype.drawImage;
  window.__canvasPixels = (canvas, x = 0, y = 0, width = canvas.width, height = canvas.height) => {
    const scratch = document.createElement('canvas');
    scratch.width = width;
    scratch.height = height;
    const context = scratch.getContext('2d');
    drawImage.call(context, canvas, -x, -y);
    return context.getImageData(0, 0, width, height);
  };
}

// The Content-Security-Policy violations of the page's document so far.
export const policyViolations = (page) => page.evaluate(() => window.__policyViolations ?? ['(not recorded)']);

// The policy that a page hostable anywhere must run under: its scripts, its
// style and its WebAssembly only from its own site, nothing inline, no eval.
export const strictPolicy = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'";

// Waits until fn() in the page is truthy; throws with what after the time.
export async function waitInPage(page, what, fn, arg, seconds = 20) {
  try {
    await page.waitForFunction(fn, { timeout: seconds * 1000, polling: 20 }, arg);
  } catch {
    throw new Error(`${what}: not within ${seconds} s`);
  }
}

// Lets count held animation frames run and waits until the last of them has
// run and put a frame on the canvas.
export async function allowFrames(page, count) {
  const target = await page.evaluate((n) => {
    window.__sphereGate.allow(n);
    return window.__sphereGate.allowed;
  }, count);
  await waitInPage(
    page,
    `animation frame ${target} and its picture`,
    (t) => window.__sphereGate.ran >= t && window.__sphereGate.presentedSinceRun > 0,
    target,
  );
}

// The canvas's pixels as a PNG file, read back from the canvas itself.
export async function canvasPicture(page, file) {
  const url = await page.evaluate(() => document.getElementById('canvas').toDataURL('image/png'));
  writeFileSync(file, Buffer.from(url.slice(url.indexOf(',') + 1), 'base64'));
}

// The picture of a GLUT top-level window, the canvas selector finds, as a
// window system shows it: its own canvas, and its sub-windows' canvases
// over it, each at its place in its parent, the later ones on top, drawn
// onto a scratch 2D canvas (so that a 2D canvas and a WebGL one made with
// preserveDrawingBuffer are read alike).  A PNG, as a data URL, or null
// when there is no such canvas.
export const windowPictureAt = (page, selector) =>
  page.evaluate((selector) => {
    const canvas = document.querySelector(selector);
    if (!canvas) return null;
    const picture = document.createElement('canvas');
    picture.width = canvas.width;
    picture.height = canvas.height;
    const context = picture.getContext('2d');
    context.drawImage(canvas, 0, 0);
    const subWindows = (box, x, y) => {
      for (const sub of box.querySelectorAll(':scope > .glut-subwindow')) {
        if (sub.style.display === 'none') continue;
        const left = x + parseInt(sub.style.left || '0', 10);
        const top = y + parseInt(sub.style.top || '0', 10);
        context.drawImage(sub.querySelector(':scope > canvas'), left, top);
        subWindows(sub, left, top);
      }
    };
    subWindows(canvas.parentElement, 0, 0);
    return picture.toDataURL('image/png');
  }, selector);

// Where the canvas is in the page, for input at canvas pixels.
export async function canvasBox(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    return {
      left: box.left,
      top: box.top,
      cssWidth: box.width,
      cssHeight: box.height,
      width: canvas.width,
      height: canvas.height,
    };
  });
}

// The first canvas that selector finds: where it is on the page and its
// size in pixels, or null.
export const canvasAt = (page, selector) =>
  page.evaluate((selector) => {
    const canvas = document.querySelector(selector);
    if (!canvas) return null;
    const r = canvas.getBoundingClientRect();
    return { left: r.left, top: r.top, width: canvas.width, height: canvas.height };
  }, selector);

// xdotool's key names, as the Linux side of a test types them, to the keys
// of puppeteer's US keyboard.  Space is ' ', the name both of puppeteer's
// drivers know (WebDriver BiDi's has no 'Space').
const keyNames = {
  Right: 'ArrowRight',
  Left: 'ArrowLeft',
  Up: 'ArrowUp',
  Down: 'ArrowDown',
  Prior: 'PageUp',
  Next: 'PageDown',
  Return: 'Enter',
  space: ' ',
  plus: '+',
  minus: '-',
  Escape: 'Escape',
  shift: 'Shift',
  ctrl: 'Control',
  alt: 'Alt',
};
export const browserKey = (name) => keyNames[name] ?? name;

// Real input through the DevTools protocol, at canvas pixels.
export function canvasInput(page, box) {
  const at = (x, y) => [box.left + x + 0.5, box.top + y + 0.5];
  return {
    move: (x, y) => page.mouse.move(...at(x, y)),
    // The left button dragged from (x0, y0) to (x1, y1) in ten steps with a
    // modifier held, as the Linux side's glide does.
    async drag(modifier, x0, y0, x1, y1) {
      await page.mouse.move(...at(x0, y0));
      await page.keyboard.down(browserKey(modifier));
      await page.mouse.down({ button: 'left' });
      for (let i = 1; i <= 10; i++)
        await page.mouse.move(...at(x0 + ((x1 - x0) * i) / 10, y0 + ((y1 - y0) * i) / 10));
      await page.mouse.up({ button: 'left' });
      await page.keyboard.up(browserKey(modifier));
    },
    // A key by xdotool's name, with modifiers as MOD+KEY, count times.
    async key(name, count = 1) {
      const modifiers = name.split('+');
      const key = modifiers.pop();
      for (let i = 0; i < count; i++) {
        for (const m of modifiers) await page.keyboard.down(browserKey(m));
        await page.keyboard.press(browserKey(key));
        for (const m of modifiers.slice().reverse()) await page.keyboard.up(browserKey(m));
      }
    },
  };
}

// The steps of a program's steps file (program_steps.txt,
// consumer_steps.txt): one a line, as [NAME, ACTION, ARG...], what follows
// a '|' and lines starting with '#' left out.
export const readStepsFile = (file) =>
  readFileSync(file, 'utf8')
    .split('\n')
    .map((line) => line.trim())
    .filter((line) => line && !line.startsWith('#'))
    .map((line) => line.split('|')[0].trim().split(/\s+/));

// Plays one step of such a file with canvasInput's real input, the pointer
// back at rest ([x, y]) after a drag, and lets its animation frames run: one
// after a drag, a key (KEY COUNT) or none; COUNT for spin COUNT.
export async function playStep(page, input, rest, action, args) {
  if (action === 'none') await allowFrames(page, 1);
  else if (action === 'spin') await allowFrames(page, Number(args[0]));
  else if (action === 'drag') {
    const [modifier, ...at] = args;
    await input.drag(modifier, ...at.map(Number));
    await input.move(...rest);
    await allowFrames(page, 1);
  } else if (action === 'key') {
    await input.key(args[0], Number(args[1]));
    await allowFrames(page, 1);
  } else throw new Error(`unknown step '${action}'`);
}

// The text of the page's status element.
export const statusText = (page) =>
  page.evaluate(() => document.getElementById('status')?.textContent ?? '(no #status)');

// Waits up to 10 s for the status to read expected; a failed check when it
// does not: "WHEN the status reads '...'".
export async function expectStatus(page, expected, when) {
  try {
    await waitInPage(page, 'the status', (s) => document.getElementById('status')?.textContent === s, expected, 10);
  } catch {
    fail(`${when} the status reads '${await statusText(page)}'`);
  }
}

// freeglut's menus are windows of their own, canvases over the page
// (class glut-menu): entries one under the other, each as tall as
// Helvetica 18's glyphs (glutBitmapHeight: 23 pixels) and 2 pixels between
// them, inside a border of 2 pixels (as freeglut lays them out on X11).
export const menuEntryMiddle = (entry) => 2 + entry * 25 + 12;

// Opens the menu on a mouse button ('left', 'middle', 'right') at canvas
// pixel (x, y), as a person would: the press and release, then a glide onto
// the entry (of the menu, then of each sub-menu the entries before the last
// open) and a click.  Returns where the menu opened on the page, and the
// pointer, or null when no menu showed.
export async function chooseFromMenu(page, box, button, x, y, ...entries) {
  // Whole CSS pixels, which both browsers' drivers keep as they are.
  const at = [Math.round(box.left) + x, Math.round(box.top) + y];
  await page.mouse.move(...at);
  await page.mouse.down({ button });
  await page.mouse.up({ button });
  // The pointer glides as the Linux side's does: from the click onto the
  // entry, in ten steps; for a sub-menu, straight across at the same height
  // into it once it is open (its first entry, which opens level with the
  // entry that opened it), then down to the entry.
  let first = null;
  let pointer = at;
  const glide = async (to) => {
    to = to.map(Math.round);
    for (let i = 1; i <= 10; i++)
      await page.mouse.move(
        pointer[0] + Math.trunc(((to[0] - pointer[0]) * i) / 10),
        pointer[1] + Math.trunc(((to[1] - pointer[1]) * i) / 10),
      );
    pointer = to;
  };
  for (let depth = 0; depth < entries.length; depth++) {
    const menu = await page
      .waitForFunction(
        (count) => {
          const shown = [...document.querySelectorAll('.glut-menu')].filter(
            (m) => getComputedStyle(m).display !== 'none',
          );
          if (shown.length < count) return null;
          const r = shown[count - 1].getBoundingClientRect();
          return { left: r.left, top: r.top, width: r.width, height: r.height };
        },
        { timeout: 5000, polling: 50 },
        depth + 1,
      )
      .then((handle) => handle.jsonValue())
      .catch(() => null);
    if (!menu) return null;
    first ??= menu;
    const middle = menu.left + menu.width / 2;
    if (depth > 0) await glide([middle, pointer[1]]);
    await glide([middle, menu.top + menuEntryMiddle(entries[depth])]);
  }
  await page.mouse.click(...pointer);
  return { ...first, pointer: at };
}
