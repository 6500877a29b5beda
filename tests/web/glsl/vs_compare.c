/* Vertex shaders run both ways: Mesa's TGSI interpreter (tgsi_exec, softpipe's
 * and the draw module's) against the translator's GLSL ES 3.00 on native
 * Mesa (EGL without a window, llvmpipe), whose outputs transform feedback
 * captures.
 *
 *   vs_compare [-j DIR] SHADER.tgsi...
 *
 * With -j, each shader's GLSL, attributes, constants and the interpreter's
 * outputs go to DIR/SHADER.json too, for glsl_webgl_session.mjs to run the
 * same comparison in the browser's WebGL 2.
 *
 * Each shader gets 64 vertices of seeded pseudo-random attributes in
 * [-2, 2] and constants in [0, 1] (as GL's state keeps the shininess that
 * fixed-function lighting raises to from being negative: 0 to a negative
 * power is undefined in GLSL); every channel that an output declares must agree
 * within 1e-4 of its size (the two sides round exp2, log2, pow and
 * inversesqrt their own ways), NaN with NaN.  Prints one line a shader and
 * exits 1 after any difference.  Shaders that sample textures are left out
 * (said so): no texture is bound on either side. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "tgsi/tgsi_exec.h"
#include "tgsi/tgsi_scan.h"
#include "tgsi/tgsi_strings.h"
#include "gles_context.h"
#include "tgsi_file.h"
#include "webgl_glsl.h"

#define VERTICES 64
#define MAX_CONSTS 1024

static struct tgsi_token tokens[16384];
static float inputs[VERTICES][PIPE_MAX_SHADER_INPUTS][4];
static float expected[VERTICES][PIPE_MAX_SHADER_OUTPUTS][4];
static float consts[MAX_CONSTS][4];
static uint32_t seed;

static float random_in(float low, float high) {
  seed = seed * 1664525u + 1013904223u;
  return low + (high - low) * (float)(seed >> 8) / (float)(1u << 24);
}

/* The interpreter, four vertices at a time as the draw module runs it. */
static void run_tgsi(const struct tgsi_shader_info *info) {
  struct tgsi_exec_machine *mach = tgsi_exec_machine_create(PIPE_SHADER_VERTEX);
  tgsi_exec_machine_bind_shader(mach, tokens, NULL, NULL, NULL);
  const void *bufs[PIPE_MAX_CONSTANT_BUFFERS] = {consts};
  unsigned sizes[PIPE_MAX_CONSTANT_BUFFERS] = {sizeof(consts)};
  tgsi_exec_set_constant_buffers(mach, PIPE_MAX_CONSTANT_BUFFERS, bufs, sizes);
  for (unsigned v = 0; v < VERTICES; v += TGSI_QUAD_SIZE) {
    for (unsigned j = 0; j < TGSI_QUAD_SIZE; j++)
      for (unsigned slot = 0; slot < info->num_inputs; slot++)
        for (unsigned c = 0; c < 4; c++) mach->Inputs[slot].xyzw[c].f[j] = inputs[v + j][slot][c];
    mach->NonHelperMask = (1 << TGSI_QUAD_SIZE) - 1;
    tgsi_exec_machine_run(mach, 0);
    for (unsigned j = 0; j < TGSI_QUAD_SIZE; j++)
      for (unsigned slot = 0; slot < info->num_outputs; slot++)
        for (unsigned c = 0; c < 4; c++)
          expected[v + j][slot][c] = mach->Outputs[slot].xyzw[c].f[j];
  }
  tgsi_exec_machine_destroy(mach);
}

static const char *json_dir;

static void json_number(FILE *f, float v) {
  if (isnan(v))
    fputs("null", f);
  else if (isinf(v))
    fputs(v > 0 ? "1e999" : "-1e999", f);
  else
    fprintf(f, "%.9g", v);
}

static void json_string(FILE *f, const char *text) {
  fputc('"', f);
  for (const char *p = text; *p; p++) {
    if (*p == '"' || *p == '\\')
      fprintf(f, "\\%c", *p);
    else if (*p == '\n')
      fputs("\\n", f);
    else
      fputc(*p, f);
  }
  fputc('"', f);
}

/* The case for the browser: what it needs to draw and what it must get. */
static void write_json(const char *path, const char *glsl, const struct tgsi_shader_info *info,
                       const char *const *names, const int *slots, unsigned count, int psize) {
  /* Named after the file and its folder (native/, webgl/ and cases/ share
   * names). */
  char file[4096], name[1024];
  snprintf(name, sizeof(name), "%s", path);
  for (char *p = name; *p; p++)
    if (*p == '/') *p = '_';
  const char *base = strlen(name) > 64 ? name + strlen(name) - 64 : name;
  snprintf(file, sizeof(file), "%s/%s.json", json_dir, base);
  FILE *f = fopen(file, "w");
  if (!f) {
    perror(file);
    return;
  }
  fputs("{\"file\": ", f);
  json_string(f, path);
  fputs(", \"glsl\": ", f);
  json_string(f, glsl);
  fprintf(f, ", \"vertices\": %d, \"inputs\": [", VERTICES);
  for (unsigned slot = 0; slot < info->num_inputs; slot++) {
    fputs(slot ? ", [" : "[", f);
    for (unsigned v = 0; v < VERTICES; v++)
      for (unsigned c = 0; c < 4; c++) {
        if (v || c) fputs(", ", f);
        json_number(f, inputs[v][slot][c]);
      }
    fputc(']', f);
  }
  fputs("], \"constants\": [", f);
  for (unsigned i = 0; i < MAX_CONSTS; i++)
    for (unsigned c = 0; c < 4; c++) {
      if (i || c) fputs(", ", f);
      json_number(f, consts[i][c]);
    }
  fputs("], \"outputs\": [", f);
  for (unsigned k = 0; k < count; k++) {
    unsigned channels = psize >= 0 && k == count - 1 ? 1 : 4;
    fprintf(f, "%s{\"name\": \"%s\", \"channels\": %u, \"mask\": %u, \"values\": [", k ? ", " : "",
            names[k], channels, info->output_usagemask[slots[k]]);
    for (unsigned v = 0; v < VERTICES; v++)
      for (unsigned c = 0; c < channels; c++) {
        if (v || c) fputs(", ", f);
        json_number(f, expected[v][slots[k]][c]);
      }
    fputs("]}", f);
  }
  fputs("]}\n", f);
  fclose(f);
}

static int close_enough(float a, float b) {
  if (isnan(a) || isnan(b)) return isnan(a) && isnan(b);
  if (isinf(a) || isinf(b)) return a == b;
  return fabsf(a - b) <= 1e-4f * fmaxf(1.0f, fmaxf(fabsf(a), fabsf(b)));
}

/* The GLSL: the outputs it gives the fragment stage, gl_Position and
 * gl_PointSize captured for each vertex, drawn as points. */
static int compare(const char *path) {
  if (!read_tgsi(path, tokens, sizeof(tokens) / sizeof(tokens[0]))) {
    printf("FAIL: %s is not TGSI text\n", path);
    return 0;
  }
  struct tgsi_shader_info info;
  tgsi_scan_shader(tokens, &info);
  if (info.processor != PIPE_SHADER_VERTEX) {
    printf("FAIL: %s is no vertex shader\n", path);
    return 0;
  }
  if (info.file_count[TGSI_FILE_SAMPLER]) {
    printf("%s: samples textures, left out\n", path);
    return 1;
  }
  struct webgl_glsl_key key = {1, NULL};
  char *glsl = webgl_glsl_translate(tokens, &key);
  if (!glsl) {
    printf("FAIL: %s refused\n", path);
    return 0;
  }
  seed = 12345;
  for (unsigned v = 0; v < VERTICES; v++)
    for (unsigned slot = 0; slot < PIPE_MAX_SHADER_INPUTS; slot++)
      for (unsigned c = 0; c < 4; c++) inputs[v][slot][c] = random_in(-2.0f, 2.0f);
  for (unsigned i = 0; i < MAX_CONSTS; i++)
    for (unsigned c = 0; c < 4; c++) consts[i][c] = random_in(0.0f, 1.0f);
  run_tgsi(&info);

  /* Which output each captured vec4 is. */
  const char *names[PIPE_MAX_SHADER_OUTPUTS];
  char storage[PIPE_MAX_SHADER_OUTPUTS][64];
  int slots[PIPE_MAX_SHADER_OUTPUTS];
  int psize = -1;
  unsigned count = 0;
  for (unsigned slot = 0; slot < info.num_outputs; slot++) {
    unsigned sem = info.output_semantic_name[slot];
    if (sem == TGSI_SEMANTIC_POSITION) {
      names[count] = "gl_Position";
    } else if (sem == TGSI_SEMANTIC_PSIZE) {
      psize = (int)slot;
      continue;
    } else if (sem == TGSI_SEMANTIC_GENERIC || sem == TGSI_SEMANTIC_COLOR ||
               sem == TGSI_SEMANTIC_BCOLOR || sem == TGSI_SEMANTIC_TEXCOORD ||
               sem == TGSI_SEMANTIC_FOG) {
      char lower[32];
      const char *n = tgsi_semantic_names[sem];
      unsigned k;
      for (k = 0; n[k] && k < sizeof(lower) - 1; k++) lower[k] = (char)(n[k] | 0x20);
      lower[k] = '\0';
      snprintf(storage[count], sizeof(storage[count]), "wg_v_%s_%u", lower,
               info.output_semantic_index[slot]);
      names[count] = storage[count];
    } else {
      continue;
    }
    slots[count++] = (int)slot;
  }
  if (psize >= 0) {
    names[count] = "gl_PointSize";
    slots[count++] = psize;
  }

  if (json_dir) write_json(path, glsl, &info, names, slots, count, psize);
  GLuint vs = gles_shader(GL_VERTEX_SHADER, glsl, path);
  GLuint fs = gles_shader(GL_FRAGMENT_SHADER,
                          "#version 300 es\nprecision highp float;\nout vec4 c;\n"
                          "void main() { c = vec4(0.0); }\n",
                          "the fragment shader");
  free(glsl);
  if (!vs || !fs) {
    printf("FAIL: %s: the GLSL does not compile\n", path);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glTransformFeedbackVaryings(program, (GLsizei)count, names, GL_INTERLEAVED_ATTRIBS);
  glLinkProgram(program);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[4096];
    glGetProgramInfoLog(program, sizeof(log), NULL, log);
    printf("FAIL: %s: does not link: %s\n", path, log);
    return 0;
  }
  glUseProgram(program);
  glUniform1f(glGetUniformLocation(program, "wg_flip_y"), 1.0f);
  const GLint size = gles_uniform_size(program, "wg_vs_c0");
  if (size && size <= MAX_CONSTS)
    glUniform4fv(glGetUniformLocation(program, "wg_vs_c0"), size, &consts[0][0]);

  GLuint buffers[PIPE_MAX_SHADER_INPUTS + 1];
  glGenBuffers(info.num_inputs + 1, buffers);
  static float column[VERTICES][4];
  for (unsigned slot = 0; slot < info.num_inputs; slot++) {
    for (unsigned v = 0; v < VERTICES; v++) memcpy(column[v], inputs[v][slot], sizeof(column[v]));
    glBindBuffer(GL_ARRAY_BUFFER, buffers[slot]);
    glBufferData(GL_ARRAY_BUFFER, sizeof(column), column, GL_STATIC_DRAW);
    glVertexAttribPointer(slot, 4, GL_FLOAT, GL_FALSE, 0, NULL);
    glEnableVertexAttribArray(slot);
  }
  size_t captured_size = sizeof(float) * 4 * count * VERTICES;
  GLuint captured = buffers[info.num_inputs];
  glBindBuffer(GL_TRANSFORM_FEEDBACK_BUFFER, captured);
  glBufferData(GL_TRANSFORM_FEEDBACK_BUFFER, (GLsizeiptr)captured_size, NULL, GL_STREAM_READ);
  glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, captured);
  glEnable(GL_RASTERIZER_DISCARD);
  glBeginTransformFeedback(GL_POINTS);
  glDrawArrays(GL_POINTS, 0, VERTICES);
  glEndTransformFeedback();
  glDisable(GL_RASTERIZER_DISCARD);
  GLenum error = glGetError();
  if (error != GL_NO_ERROR) fprintf(stderr, "%s: GL error 0x%x in the draw\n", path, error);
  const float *got =
      glMapBufferRange(GL_TRANSFORM_FEEDBACK_BUFFER, 0, (GLsizeiptr)captured_size, GL_MAP_READ_BIT);
  int differences = 0;
  if (!got) {
    printf("FAIL: %s: nothing captured (GL error 0x%x)\n", path, glGetError());
    differences = 1;
  }
  unsigned checked = 0;
  for (unsigned v = 0; got && v < VERTICES; v++) {
    const float *row = got + (size_t)v * 4 * (count - (psize >= 0)) + (size_t)v * (psize >= 0);
    for (unsigned k = 0; k < count; k++) {
      unsigned channels = psize >= 0 && k == count - 1 ? 1 : 4;
      for (unsigned c = 0; c < channels; c++) {
        if (!(info.output_usagemask[slots[k]] & (1u << c))) continue;
        float want = expected[v][slots[k]][c], have = row[4 * k + c];
        checked++;
        if (!close_enough(want, have) && differences++ < 8)
          printf("FAIL: %s: vertex %u, %s.%c: the interpreter gives %.9g, the GLSL %.9g\n", path, v,
                 names[k], "xyzw"[c], want, have);
      }
    }
  }
  if (got) glUnmapBuffer(GL_TRANSFORM_FEEDBACK_BUFFER);
  glDeleteBuffers(info.num_inputs + 1, buffers);
  glDeleteProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  if (!differences)
    printf("%s: %u outputs of %u vertices agree (%u channels)\n", path, count, VERTICES, checked);
  return !differences;
}

int main(int argc, char **argv) {
  if (!gles_start()) return 2;
  /* Nothing is drawn, but a draw wants a complete framebuffer. */
  GLuint framebuffer, colour;
  glGenRenderbuffers(1, &colour);
  glBindRenderbuffer(GL_RENDERBUFFER, colour);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 1, 1);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
  int ok = 1, first = 1;
  if (argc > 2 && !strcmp(argv[1], "-j")) {
    json_dir = argv[2];
    first = 3;
  }
  for (int i = first; i < argc; i++) ok &= compare(argv[i]);
  gles_end();
  return ok ? 0 : 1;
}
