// The translator's GLSL in the browser's own WebGL 2 (ANGLE; SwiftShader
// here, the GPU's driver on a visitor's machine), which is what the WebGL
// driver compiles it with: every vertex/fragment pair that glsl_test.sh made
// must compile and link there, and every case must draw the colour its TGSI
// computes, read back from a float colour buffer.
//
//   node glsl_webgl_session.mjs GLSL_TEST_WORK_DIR CASES_EXPECTED [BROWSER]
//
// GLSL_TEST_WORK_DIR is glsl_test.sh's work directory after a run (its
// out/*/link-*/ pairs and out/case-* shaders).
import { readdirSync, readFileSync, existsSync } from 'node:fs';
import { join } from 'node:path';
import { fail, inBrowser, openPage } from './browser.mjs';

const [work, expectedFile, browserName = 'chromium'] = process.argv.slice(2);
const out = join(work, 'out');
const read = (file) => readFileSync(file, 'utf8');

const pairs = [];
for (const set of readdirSync(out, { withFileTypes: true })) {
  if (!set.isDirectory()) continue;
  for (const link of readdirSync(join(out, set.name))) {
    const dir = join(out, set.name, link);
    if (!link.startsWith('link-') || !existsSync(join(dir, 'shader.vert'))) continue;
    pairs.push({
      name: read(join(dir, 'pair')).trim(),
      vert: read(join(dir, 'shader.vert')),
      frag: read(join(dir, 'shader.frag')),
    });
  }
}
const cases = read(expectedFile)
  .split('\n')
  .filter((line) => line.trim() && !line.startsWith('#'))
  .map((line) => {
    const [name, ...values] = line.trim().split(/\s+/);
    return {
      name,
      expected: values.map(Number),
      vert: read(join(out, `case-${name}.vert`)),
      frag: read(join(out, `case-${name}.frag`)),
    };
  });

// The vertex shaders that vs_compare ran natively, to run again here: their
// GLSL, attributes, constants and what Mesa's TGSI interpreter gave.
const vertexDir = join(out, 'vertex');
const vertexShaders = existsSync(vertexDir)
  ? readdirSync(vertexDir)
      .filter((file) => file.endsWith('.json'))
      .map((file) => JSON.parse(read(join(vertexDir, file))))
  : [];

// The clip distance's case: x is the distance, the left half is clipped.
const clip = { vert: read(join(out, 'clip.vert')), frag: read(join(out, 'clip.frag')) };

// In the page: each pair compiled and linked, each case drawn over a 4 x 4
// RGBA32F buffer with wg_flip_y = 1, constant i of buffer 0 at
// ((i+1)/8, (i+1)/16, 1-(i+1)/8, 1) and the 2 x 2 texture on unit 0, as
// glsl_run.c draws it natively.
function runInPage({ pairs, cases, clip, vertexShaders }) {
  const canvas = document.createElement('canvas');
  const gl = canvas.getContext('webgl2');
  if (!gl) return { error: 'no WebGL 2 context' };
  const renderer = gl.getExtension('WEBGL_debug_renderer_info');
  const name = renderer ? gl.getParameter(renderer.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER);
  const build = (vert, frag) => {
    const program = gl.createProgram();
    const logs = [];
    for (const [type, source] of [
      [gl.VERTEX_SHADER, vert],
      [gl.FRAGMENT_SHADER, frag],
    ]) {
      const shader = gl.createShader(type);
      gl.shaderSource(shader, source);
      gl.compileShader(shader);
      if (!gl.getShaderParameter(shader, gl.COMPILE_STATUS))
        logs.push(`${type === gl.VERTEX_SHADER ? 'vertex' : 'fragment'}: ${gl.getShaderInfoLog(shader)}`);
      gl.attachShader(program, shader);
      gl.deleteShader(shader);
    }
    gl.linkProgram(program);
    if (!logs.length && !gl.getProgramParameter(program, gl.LINK_STATUS))
      logs.push(`link: ${gl.getProgramInfoLog(program)}`);
    return { program, log: logs.join(' ') };
  };
  const failedPairs = [];
  const start = performance.now();
  for (const pair of pairs) {
    const { program, log } = build(pair.vert, pair.frag);
    if (log) failedPairs.push(`${pair.name}: ${log}`);
    gl.deleteProgram(program);
  }
  const compileMs = (performance.now() - start) / Math.max(1, pairs.length);

  if (!gl.getExtension('EXT_color_buffer_float')) return { name, failedPairs, error: 'no EXT_color_buffer_float' };
  const texture = gl.createTexture();
  gl.bindTexture(gl.TEXTURE_2D, texture);
  gl.texStorage2D(gl.TEXTURE_2D, 1, gl.RGBA32F, 4, 4);
  const framebuffer = gl.createFramebuffer();
  gl.bindFramebuffer(gl.FRAMEBUFFER, framebuffer);
  gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, texture, 0);
  gl.viewport(0, 0, 4, 4);
  const buffer = gl.createBuffer();
  gl.bindBuffer(gl.ARRAY_BUFFER, buffer);
  gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 0, 1, 1, -1, 0, 1, -1, 1, 0, 1, 1, 1, 0, 1]), gl.STATIC_DRAW);
  gl.vertexAttribPointer(0, 4, gl.FLOAT, false, 0, 0);
  gl.enableVertexAttribArray(0);
  const tiles = gl.createTexture();
  gl.activeTexture(gl.TEXTURE0);
  gl.bindTexture(gl.TEXTURE_2D, tiles);
  const texels = [0.125, 0, 0, 1, 0.25, 0, 0, 1, 0.5, 0, 0, 1, 1, 0, 0, 1];
  gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA32F, 2, 2, 0, gl.RGBA, gl.FLOAT, new Float32Array(texels));
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
  const results = [];
  for (const c of cases) {
    const { program, log } = build(c.vert, c.frag);
    if (log) {
      results.push({ name: c.name, error: log });
      continue;
    }
    gl.useProgram(program);
    gl.uniform1f(gl.getUniformLocation(program, 'wg_flip_y'), 1);
    gl.uniform1i(gl.getUniformLocation(program, 'wg_fs_s_0'), 0);
    const count = gl.getProgramParameter(program, gl.ACTIVE_UNIFORMS);
    for (let u = 0; u < count; u++) {
      const info = gl.getActiveUniform(program, u);
      if (!/^wg_(vs|fs)_c0/.test(info.name)) continue;
      const values = new Float32Array(4 * info.size);
      for (let i = 0; i < info.size; i++) values.set([(i + 1) / 8, (i + 1) / 16, 1 - (i + 1) / 8, 1], 4 * i);
      gl.uniform4fv(gl.getUniformLocation(program, info.name), values);
    }
    gl.clearColor(0, 0, 0, 0);
    gl.clear(gl.COLOR_BUFFER_BIT);
    gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
    const pixel = new Float32Array(4);
    gl.readPixels(2, 2, 1, 1, gl.RGBA, gl.FLOAT, pixel);
    results.push({ name: c.name, got: Array.from(pixel), glError: gl.getError() });
    gl.deleteProgram(program);
  }
  // Clip distances: the extension enabled before the shader is compiled, as
  // the driver does, and the distance that the shader writes switched on.
  let clipped = null;
  const clipExtension = gl.getExtension('WEBGL_clip_cull_distance');
  if (clipExtension) {
    const { program, log } = build(clip.vert, clip.frag);
    if (log) clipped = { error: log };
    else {
      gl.useProgram(program);
      gl.uniform1f(gl.getUniformLocation(program, 'wg_flip_y'), 1);
      gl.enable(clipExtension.CLIP_DISTANCE0_WEBGL);
      gl.clear(gl.COLOR_BUFFER_BIT);
      gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
      gl.disable(clipExtension.CLIP_DISTANCE0_WEBGL);
      const left = new Float32Array(4), right = new Float32Array(4);
      gl.readPixels(1, 2, 1, 1, gl.RGBA, gl.FLOAT, left);
      gl.readPixels(2, 2, 1, 1, gl.RGBA, gl.FLOAT, right);
      clipped = { left: Array.from(left), right: Array.from(right) };
    }
  }
  // The vertex shaders, their outputs captured by transform feedback.
  const vertexResults = [];
  const fragment = '#version 300 es\nprecision highp float;\nout vec4 c;\nvoid main() { c = vec4(0.0); }\n';
  for (const shader of vertexShaders) {
    const program = gl.createProgram();
    for (const [type, source] of [
      [gl.VERTEX_SHADER, shader.glsl],
      [gl.FRAGMENT_SHADER, fragment],
    ]) {
      const s = gl.createShader(type);
      gl.shaderSource(s, source);
      gl.compileShader(s);
      gl.attachShader(program, s);
      gl.deleteShader(s);
    }
    gl.transformFeedbackVaryings(program, shader.outputs.map((o) => o.name), gl.INTERLEAVED_ATTRIBS);
    gl.linkProgram(program);
    if (!gl.getProgramParameter(program, gl.LINK_STATUS)) {
      vertexResults.push({ file: shader.file, error: gl.getProgramInfoLog(program) });
      continue;
    }
    gl.useProgram(program);
    gl.uniform1f(gl.getUniformLocation(program, 'wg_flip_y'), 1);
    const uniforms = gl.getProgramParameter(program, gl.ACTIVE_UNIFORMS);
    for (let u = 0; u < uniforms; u++) {
      const info = gl.getActiveUniform(program, u);
      if (info.name.startsWith('wg_vs_c0'))
        gl.uniform4fv(gl.getUniformLocation(program, 'wg_vs_c0'), shader.constants.slice(0, 4 * info.size).map((v) => v ?? NaN));
    }
    const buffers = shader.inputs.map((column, slot) => {
      const b = gl.createBuffer();
      gl.bindBuffer(gl.ARRAY_BUFFER, b);
      gl.bufferData(gl.ARRAY_BUFFER, new Float32Array(column.map((v) => v ?? NaN)), gl.STATIC_DRAW);
      gl.vertexAttribPointer(slot, 4, gl.FLOAT, false, 0, 0);
      gl.enableVertexAttribArray(slot);
      return b;
    });
    const floats = shader.outputs.reduce((n, o) => n + o.channels, 0);
    const captured = gl.createBuffer();
    gl.bindBuffer(gl.TRANSFORM_FEEDBACK_BUFFER, captured);
    gl.bufferData(gl.TRANSFORM_FEEDBACK_BUFFER, 4 * floats * shader.vertices, gl.STREAM_READ);
    gl.bindBufferBase(gl.TRANSFORM_FEEDBACK_BUFFER, 0, captured);
    gl.enable(gl.RASTERIZER_DISCARD);
    gl.beginTransformFeedback(gl.POINTS);
    gl.drawArrays(gl.POINTS, 0, shader.vertices);
    gl.endTransformFeedback();
    gl.disable(gl.RASTERIZER_DISCARD);
    gl.bindBufferBase(gl.TRANSFORM_FEEDBACK_BUFFER, 0, null);
    const got = new Float32Array(floats * shader.vertices);
    gl.bindBuffer(gl.TRANSFORM_FEEDBACK_BUFFER, captured);
    gl.getBufferSubData(gl.TRANSFORM_FEEDBACK_BUFFER, 0, got);
    const differences = [];
    let checked = 0;
    for (let v = 0; v < shader.vertices; v++) {
      let at = v * floats;
      for (const o of shader.outputs) {
        for (let c = 0; c < o.channels; c++, at++) {
          if (!(o.mask & (1 << c))) continue;
          const want = o.values[v * o.channels + c] ?? NaN, have = got[at];
          checked++;
          const same = Number.isNaN(want) || Number.isNaN(have)
            ? Number.isNaN(want) && Number.isNaN(have)
            : !Number.isFinite(want) || !Number.isFinite(have)
              ? want === have
              : Math.abs(want - have) <= 1e-4 * Math.max(1, Math.abs(want), Math.abs(have));
          if (!same && differences.length < 4)
            differences.push(`vertex ${v}, ${o.name}.${'xyzw'[c]}: the interpreter gives ${want}, WebGL ${have}`);
        }
      }
    }
    vertexResults.push({ file: shader.file, checked, differences, glError: gl.getError() });
    for (let slot = 0; slot < buffers.length; slot++) gl.disableVertexAttribArray(slot);
    buffers.forEach((b) => gl.deleteBuffer(b));
    gl.deleteBuffer(captured);
    gl.deleteProgram(program);
  }
  return { name, failedPairs, results, clipped, compileMs, vertexResults };
}

await inBrowser(browserName, null, { browser: { webgl: true } }, async ({ browser, name }) => {
  const page = await openPage(browser, { hold: false });
  const report = await page.evaluate(runInPage, { pairs, cases, clip, vertexShaders });
  if (report.error && !report.results) {
    fail(`${name}: ${report.error}`);
    return;
  }
  for (const failure of report.failedPairs) fail(`${name} (${report.name}): ${failure}`);
  if (report.error) fail(`${name}: ${report.error}`);
  let passed = 0;
  for (const result of report.results ?? []) {
    const c = cases.find((x) => x.name === result.name);
    if (result.error) fail(`case ${result.name} does not build in ${name}: ${result.error}`);
    else if (result.glError) fail(`case ${result.name}: GL error ${result.glError}`);
    else if (result.got.some((v, i) => v !== c.expected[i]))
      fail(`case ${result.name} gives ${result.got.join(' ')} in ${name} where its TGSI gives ${c.expected.join(' ')}`);
    else passed++;
  }
  let vertexAgreeing = 0;
  for (const r of report.vertexResults ?? []) {
    if (r.error) fail(`${r.file} does not link in ${name}: ${r.error}`);
    else if (r.glError) fail(`${r.file}: GL error ${r.glError} in ${name}`);
    else if (r.differences.length) fail(`${r.file} computes otherwise in ${name}: ${r.differences.join('; ')}`);
    else if (!r.checked) fail(`${r.file}: nothing captured in ${name}`);
    else vertexAgreeing++;
  }
  const clipped = report.clipped;
  let clipNote = 'no WEBGL_clip_cull_distance';
  if (clipped?.error) fail(`the clip case does not build in ${name}: ${clipped.error}`);
  else if (clipped) {
    clipNote = `clip distance: left ${clipped.left.join(' ')}, right ${clipped.right.join(' ')}`;
    if (clipped.left.join(' ') !== '0 0 0 0' || clipped.right.join(' ') !== '1 0.5 0.25 1')
      fail(`the clip case is not clipped at x = 0 in ${name} (${clipNote})`);
  }
  console.log(
    `${name} (${report.name}): ${pairs.length - report.failedPairs.length} of ${pairs.length} pairs ` +
      `compiled and linked (${report.compileMs?.toFixed(1)} ms a pair), ${passed} of ${cases.length} cases gave their TGSI's colour, ` +
      `${vertexAgreeing} of ${vertexShaders.length} vertex shaders computed as Mesa's TGSI interpreter; ${clipNote}`,
  );
  if (!pairs.length || !cases.length || !vertexShaders.length) fail('nothing to check');
});
