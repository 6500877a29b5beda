// The floor of a WebGL 2 frame in this browser: the frame a benchmark program
// makes through Mesa's WebGL 2 driver, drawn here in plain WebGL 2 with the
// least the picture needs (static buffers made once, one program a kind of
// object, the driver's own shaders from shaders.js), at the rate
// requestAnimationFrame gives, shown in the page's canvas.  The address says
// what to draw and how:
//   scene=lists    the lists window's frame (bench/lit_lists.cpp): a four by
//                  three grid of tori and teapot-sized lumps, lit by two
//                  lights, depth-tested, 12 draws, about the driver's
//                  triangles and indices
//   scene=spheres  Spheres' frame at n = 10: four textured spheres under
//                  three lights (40 draws, 800 triangles) and three lines
//   scene=clear    the clear alone
//   w=, h=         the canvas (default 1024 x 768)
//   fbo=1          drawn into a colour texture with a depth/stencil texture
//                  and blitted onto the canvas upside down, as the driver
//                  draws a window's buffer and presents it
//   depth=F        with fbo=1, the depth buffer's format: 24s8 (the
//                  default, the driver's for a window with a depth buffer),
//                  24, 16, 32f, none
//   blit=0         with fbo=1, nothing blitted: the canvas stays black
//   copy=1         the WebGL canvas kept out of the page and drawn onto a 2D
//                  canvas in it each frame (drawImage), as the page's layer
//                  shows a window where the WebGL canvas is not the window's
//   finish=1       gl.finish() at the end of each frame
//   cull=1         back faces culled (the lists program does not ask for it)
//   sync=1         a pixel read back at the end of each frame (readPixels),
//                  so that the callback waits for the frame to be drawn:
//                  its time is then the drawing's, whatever the page shows
//   frames=N       frames measured, after 30 (default 300)
// window.floor holds the measure: each frame callback's start and cost
// (performance.now()), and done once N frames are in.
'use strict';

(function () {
  const q = new URLSearchParams(location.search);
  const scene = q.get('scene') ?? 'lists';
  const width = Number(q.get('w') ?? 1024);
  const height = Number(q.get('h') ?? 768);
  const fbo = q.get('fbo') === '1';
  const copy = q.get('copy') === '1';
  const depthFormat = q.get('depth') ?? '24s8';
  const blit = q.get('blit') !== '0';
  const finish = q.get('finish') === '1';
  const sync = q.get('sync') === '1';
  const cull = q.get('cull') === '1';
  const pixel = new Uint8Array(4);
  const wanted = Number(q.get('frames') ?? 300);
  const warmup = 30;
  const floor = (window.floor = { starts: [], costs: [], done: false, calls: 0, error: null });

  const glCanvas = document.createElement('canvas');
  glCanvas.width = width;
  glCanvas.height = height;
  let shown = glCanvas;
  if (copy) {
    shown = document.createElement('canvas');
    shown.width = width;
    shown.height = height;
  }
  shown.id = 'canvas';
  document.body.appendChild(shown);
  const gl = glCanvas.getContext('webgl2', {
    alpha: false,
    depth: !fbo,
    stencil: false,
    antialias: false,
    premultipliedAlpha: false,
    preserveDrawingBuffer: false,
  });
  if (!gl) {
    floor.error = 'no WebGL 2';
    return;
  }
  const shownContext = copy ? shown.getContext('2d') : null;
  const info = gl.getExtension('WEBGL_debug_renderer_info');
  floor.renderer = info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER);

  // ---- Matrices, column-major as GL has them.
  const identity = () => [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1];
  function multiply(a, b) {
    const r = new Array(16).fill(0);
    for (let c = 0; c < 4; c++)
      for (let row = 0; row < 4; row++)
        for (let k = 0; k < 4; k++) r[c * 4 + row] += a[k * 4 + row] * b[c * 4 + k];
    return r;
  }
  function frustum(l, r, b, t, n, f) {
    return [2 * n / (r - l), 0, 0, 0, 0, 2 * n / (t - b), 0, 0, (r + l) / (r - l), (t + b) / (t - b),
      -(f + n) / (f - n), -1, 0, 0, -2 * f * n / (f - n), 0];
  }
  function translate(m, x, y, z) {
    return multiply(m, [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1]);
  }
  function rotate(m, degrees, x, y, z) {
    const s = Math.hypot(x, y, z);
    x /= s; y /= s; z /= s;
    const a = (degrees * Math.PI) / 180, c = Math.cos(a), n = Math.sin(a), k = 1 - c;
    return multiply(m, [x * x * k + c, y * x * k + z * n, x * z * k - y * n, 0, x * y * k - z * n,
      y * y * k + c, y * z * k + x * n, 0, x * z * k + y * n, y * z * k - x * n, z * z * k + c, 0,
      0, 0, 0, 1]);
  }
  // The constants of a driver's lit shader: the modelview's columns, the
  // normal matrix's rows (the modelview's rotation, rows), the whole
  // transform's columns.
  const columns = (m) => [0, 1, 2, 3].map((c) => m.slice(c * 4, c * 4 + 4));
  const normalRows = (m) => [0, 1, 2].map((r) => [m[r], m[4 + r], m[8 + r], 0]);

  // ---- Programs and geometry.
  function program(vertex, fragment) {
    const p = gl.createProgram();
    for (const [type, source] of [[gl.VERTEX_SHADER, vertex], [gl.FRAGMENT_SHADER, fragment]]) {
      const s = gl.createShader(type);
      gl.shaderSource(s, source);
      gl.compileShader(s);
      if (!gl.getShaderParameter(s, gl.COMPILE_STATUS)) throw new Error(gl.getShaderInfoLog(s));
      gl.attachShader(p, s);
    }
    gl.linkProgram(p);
    if (!gl.getProgramParameter(p, gl.LINK_STATUS)) throw new Error(gl.getProgramInfoLog(p));
    const at = (name) => gl.getUniformLocation(p, name);
    gl.useProgram(p);
    gl.uniform1f(at('wg_flip_y'), fbo ? -1 : 1);
    gl.uniform1f(at('wg_flip_bias'), 0);
    const sampler = at('wg_fs_s_0');
    if (sampler) gl.uniform1i(sampler, 0);
    return { p, vc: at('wg_vs_c0'), fc: at('wg_fs_c0') };
  }
  // A mesh in a vertex array: position (location 0), normal (1), texture
  // coordinate (2), 32-bit floats interleaved, 16-bit indices of triangles.
  function mesh(vertices, indices, mode = gl.TRIANGLES) {
    const vao = gl.createVertexArray();
    gl.bindVertexArray(vao);
    const vb = gl.createBuffer();
    gl.bindBuffer(gl.ARRAY_BUFFER, vb);
    gl.bufferData(gl.ARRAY_BUFFER, new Float32Array(vertices), gl.STATIC_DRAW);
    for (const [location, size, offset] of [[0, 3, 0], [1, 3, 12], [2, 2, 24]]) {
      gl.enableVertexAttribArray(location);
      gl.vertexAttribPointer(location, size, gl.FLOAT, false, 32, offset);
    }
    const ib = gl.createBuffer();
    gl.bindBuffer(gl.ELEMENT_ARRAY_BUFFER, ib);
    gl.bufferData(gl.ELEMENT_ARRAY_BUFFER, new Uint16Array(indices), gl.STATIC_DRAW);
    gl.bindVertexArray(null);
    return { vao, count: indices.length, mode };
  }
  // A surface of u by v quads, two triangles each, from f(s, t) giving
  // [position, normal] with s, t in [0, 1].
  function grid(u, v, f) {
    const vertices = [], indices = [];
    for (let j = 0; j <= v; j++)
      for (let i = 0; i <= u; i++) {
        const [p, n] = f(i / u, j / v);
        vertices.push(...p, ...n, i / u, j / v);
      }
    for (let j = 0; j < v; j++)
      for (let i = 0; i < u; i++) {
        const a = j * (u + 1) + i, b = a + u + 1;
        indices.push(a, b, a + 1, a + 1, b, b + 1);
      }
    return { vertices, indices };
  }
  // The same as one triangle strip, ring after ring, each joined to the
  // next by two repeated indices.
  function strip(u, v, surface) {
    const indices = [];
    for (let j = 0; j < v; j++) {
      if (j) indices.push(indices[indices.length - 1], j * (u + 1));
      for (let i = 0; i <= u; i++) indices.push(j * (u + 1) + i, (j + 1) * (u + 1) + i);
    }
    return { vertices: surface.vertices, indices };
  }
  function torus(inner, outer, sides, rings) {
    return grid(sides, rings, (s, t) => {
      const a = 2 * Math.PI * s, b = 2 * Math.PI * t;
      const n = [Math.cos(a) * Math.cos(b), Math.cos(a) * Math.sin(b), Math.sin(a)];
      const r = outer + inner * Math.cos(a);
      return [[r * Math.cos(b), r * Math.sin(b), inner * Math.sin(a)], n];
    });
  }
  function sphere(radius, slices, stacks) {
    return grid(slices, stacks, (s, t) => {
      const a = 2 * Math.PI * s, b = Math.PI * t;
      const n = [Math.cos(a) * Math.sin(b), Math.sin(a) * Math.sin(b), Math.cos(b)];
      return [n.map((c) => c * radius), n];
    });
  }

  let draw;
  if (scene === 'lists') {
    // The driver draws GLUT's torus (24 sides by 48 rings) as one triangle
    // strip of 2398 indices and its teapot as 9408 indices of triangles
    // (3136): here the torus as a strip of 2494 and, for the teapot, a lump
    // of its size of 9600 (3200 triangles).
    const lit = program(floorShaders.litVert, floorShaders.colourFrag);
    const t = strip(24, 48, torus(0.3, 0.7, 24, 48)), l = sphere(0.75, 40, 40);
    const shapes = [mesh(t.vertices, t.indices, gl.TRIANGLE_STRIP), mesh(l.vertices, l.indices)];
    const colours = [[0.85, 0.35, 0.25, 1], [0.3, 0.7, 0.35, 1], [0.3, 0.45, 0.85, 1]];
    const aspect = width / height;
    const projection = frustum(-0.5 * aspect, 0.5 * aspect, -0.5, 0.5, 1.5, 40);
    let turn = 0;
    draw = () => {
      gl.clearColor(0.08, 0.08, 0.12, 1);
      gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
      gl.useProgram(lit.p);
      for (let k = 0; k < 12; k++) {
        const row = Math.floor(k / 4), column = k % 4, c = colours[k % 3];
        let mv = translate(identity(), 0, 0, -10);
        mv = translate(mv, 2.2 * (column - 1.5), 2.2 * (1 - row), 0);
        mv = rotate(mv, turn + 30 * k, 0.3, 1, 0.2);
        const constants = [[0, 0, 0, 0], [40, 0, 0, 0], c.map((x, i) => (i < 3 ? 0.2 * x : 1)), [0, 0, 0, 0],
          c, [1, 1, 1, 1], [0, 0, 0, 0], c.map((x, i) => x * [0.35, 0.35, 0.4, 1][i]), [0, 0, 0, 0],
          ...columns(mv), ...normalRows(mv), ...columns(multiply(projection, mv)), [4, 5, 8, 1], [-6, -2, 4, 1]];
        gl.uniform4fv(lit.vc, constants.flat());
        const shape = shapes[k & 1];
        gl.bindVertexArray(shape.vao);
        gl.drawElements(shape.mode, shape.count, gl.UNSIGNED_SHORT, 0);
      }
      turn = (turn + 1) % 360;
    };
  } else if (scene === 'spheres') {
    const lit = program(floorShaders.litTexturedVert, floorShaders.texturedFrag);
    const flat = program(floorShaders.flatVert, floorShaders.flatFrag);
    // Spheres at n = 10: 10 by 10 quads a sphere, drawn a band of 10 at a time.
    const s = sphere(0.45, 10, 10), ball = mesh(s.vertices, s.indices);
    const texels = new Uint8Array(64 * 64 * 4);
    for (let i = 0; i < 64 * 64; i++) texels.set(((i >> 3) ^ (i >> 9)) & 1 ? [230, 200, 90, 255] : [60, 90, 200, 255], i * 4);
    const texture = gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, texture);
    gl.texStorage2D(gl.TEXTURE_2D, 1, gl.RGBA8, 64, 64);
    gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, 0, 64, 64, gl.RGBA, gl.UNSIGNED_BYTE, texels);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
    const axes = gl.createVertexArray();
    gl.bindVertexArray(axes);
    gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
    gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([0, 0, 0, 1.5, 0, 0, 0, 0, 0, 0, 1.5, 0, 0, 0, 0, 0, 0, 1.5]), gl.STATIC_DRAW);
    gl.enableVertexAttribArray(0);
    gl.vertexAttribPointer(0, 3, gl.FLOAT, false, 0, 0);
    gl.bindVertexArray(null);
    const projection = frustum(-0.6, 0.6, -0.6, 0.6, 1.5, 20);
    let turn = 0;
    draw = () => {
      gl.clearColor(0, 0, 0, 1);
      gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
      gl.useProgram(lit.p);
      gl.bindTexture(gl.TEXTURE_2D, texture);
      gl.bindVertexArray(ball.vao);
      const view = rotate(translate(identity(), 0, 0, -4), 20, 1, 0, 0);
      for (let k = 0; k < 4; k++) {
        let mv = translate(view, 1.1 * Math.cos((k * Math.PI) / 2), 0, 1.1 * Math.sin((k * Math.PI) / 2));
        mv = rotate(mv, turn * (k + 1), 0, 1, 0);
        const constants = [[0, 0, 0, 0], [0.1, 0.1, 0.1, 1], [0, 0, 0, 0], [0.7, 0.7, 0.7, 0], [0.7, 0.7, 0.7, 0],
          [0, 0, 0, 0], [0.3, 0.3, 0.3, 0], [0.3, 0.3, 0.3, 0], [0, 0, 0, 0], [0.2, 0.2, 0.2, 0],
          [0.2, 0.2, 0.2, 0], ...normalRows(mv), ...columns(multiply(projection, mv)),
          [0.4, 0.6, 0.7, 0], [-0.7, 0.2, 0.7, 0], [0, -0.8, 0.6, 0]];
        gl.uniform4fv(lit.vc, constants.flat());
        for (let band = 0; band < 10; band++) gl.drawElements(gl.TRIANGLES, 60, gl.UNSIGNED_SHORT, band * 120);
      }
      gl.useProgram(flat.p);
      gl.uniform4fv(flat.vc, columns(multiply(projection, view)).flat());
      gl.uniform4fv(flat.fc, [1, 1, 1, 1]);
      gl.bindVertexArray(axes);
      gl.drawArrays(gl.LINES, 0, 6);
      gl.bindVertexArray(null);
      turn = (turn + 1) % 360;
    };
  } else {
    draw = () => {
      gl.clearColor(0.08, 0.08, 0.12, 1);
      gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
    };
  }

  // The driver's window buffer: an RGBA8 texture with a 24/8 depth/stencil
  // texture, the picture stored top row first and blitted the right way up.
  let target = null, readFb = null;
  if (fbo) {
    const colour = gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, colour);
    gl.texStorage2D(gl.TEXTURE_2D, 1, gl.RGBA8, width, height);
    target = gl.createFramebuffer();
    gl.bindFramebuffer(gl.FRAMEBUFFER, target);
    gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, colour, 0);
    const formats = { '24s8': [gl.DEPTH24_STENCIL8, gl.DEPTH_STENCIL_ATTACHMENT],
      24: [gl.DEPTH_COMPONENT24, gl.DEPTH_ATTACHMENT], 16: [gl.DEPTH_COMPONENT16, gl.DEPTH_ATTACHMENT],
      '32f': [gl.DEPTH_COMPONENT32F, gl.DEPTH_ATTACHMENT] };
    if (formats[depthFormat]) {
      const [format, attachment] = formats[depthFormat];
      const depth = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, depth);
      gl.texStorage2D(gl.TEXTURE_2D, 1, format, width, height);
      gl.framebufferTexture2D(gl.FRAMEBUFFER, attachment, gl.TEXTURE_2D, depth, 0);
    }
    readFb = target;
    gl.frontFace(gl.CW);
  }
  gl.enable(gl.DEPTH_TEST);
  if (cull) gl.enable(gl.CULL_FACE);
  gl.viewport(0, 0, width, height);

  function frame() {
    const start = performance.now();
    if (fbo) gl.bindFramebuffer(gl.FRAMEBUFFER, target);
    draw();
    if (fbo && blit) {
      gl.bindFramebuffer(gl.READ_FRAMEBUFFER, readFb);
      gl.bindFramebuffer(gl.DRAW_FRAMEBUFFER, null);
      gl.blitFramebuffer(0, 0, width, height, 0, height, width, 0, gl.COLOR_BUFFER_BIT, gl.NEAREST);
    }
    if (copy) shownContext.drawImage(glCanvas, 0, 0);
    if (finish) gl.finish();
    if (sync) gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
    const cost = performance.now() - start;
    floor.calls++;
    if (floor.calls > warmup && !floor.done) {
      floor.starts.push(start);
      floor.costs.push(cost);
      floor.done = floor.costs.length >= wanted;
    }
    requestAnimationFrame(frame);
  }
  requestAnimationFrame(frame);
})();
