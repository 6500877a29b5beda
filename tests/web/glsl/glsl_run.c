/* Runs a translated vertex/fragment pair on native Mesa's GLSL ES 3.00 and
 * prints the colour it draws.
 *
 *   glsl_run SHADER.vert SHADER.frag     prints "R G B A"
 *   glsl_run -l DIR...                   links each DIR/shader.vert with
 *                                        DIR/shader.frag, and names those
 *                                        that do not compile or link
 *
 * An OpenGL ES 3.0 context on EGL without a window (EGL_PLATFORM=surfaceless)
 * draws a quad over a 4 x 4 RGBA32F colour buffer, attribute 0 its corners,
 * with wg_flip_y = 1 and constant i of buffer 0 (wg_vs_c0, wg_fs_c0) set to
 * ((i+1)/8, (i+1)/16, 1-(i+1)/8, 1), and a 2 x 2 RGBA32F texture on unit 0
 * (wg_fs_s_0), nearest, red 0.125 and 0.25 in its first row, 0.5 and 1 in
 * its second; pixel (2, 2) is read back. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "gles_context.h"

static char *read_file(const char *path) {
  FILE *f = fopen(path, "rb");
  if (!f) {
    perror(path);
    exit(2);
  }
  fseek(f, 0, SEEK_END);
  long n = ftell(f);
  fseek(f, 0, SEEK_SET);
  char *text = malloc((size_t)n + 1);
  if (!text || fread(text, 1, (size_t)n, f) != (size_t)n) exit(2);
  text[n] = '\0';
  fclose(f);
  return text;
}

/* Whether a failure ends the program (a run) or is only reported (-l). */
static int keep_going;
static int failed;

static GLuint compile(GLenum stage, const char *path) {
  char *text = read_file(path);
  GLuint shader = gles_shader(stage, text, path);
  if (!shader) {
    if (!keep_going) exit(1);
    failed = 1;
  }
  free(text);
  return shader;
}

static void set_constants(GLuint program) {
  static const char *const names[] = {"wg_vs_c0", "wg_fs_c0"};
  for (size_t n = 0; n < sizeof(names) / sizeof(names[0]); n++) {
    const GLint size = gles_uniform_size(program, names[n]);
    if (!size) continue;
    GLfloat *values = malloc(sizeof(GLfloat) * 4 * (size_t)size);
    for (GLint i = 0; i < size; i++) {
      values[4 * i + 0] = (i + 1) / 8.0f;
      values[4 * i + 1] = (i + 1) / 16.0f;
      values[4 * i + 2] = 1.0f - (i + 1) / 8.0f;
      values[4 * i + 3] = 1.0f;
    }
    glUniform4fv(glGetUniformLocation(program, names[n]), size, values);
    free(values);
  }
}

static GLuint link(const char *vert, const char *frag) {
  GLuint program = glCreateProgram();
  GLuint vs = compile(GL_VERTEX_SHADER, vert), fs = compile(GL_FRAGMENT_SHADER, frag);
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[4096];
    glGetProgramInfoLog(program, sizeof(log), NULL, log);
    fprintf(stderr, "%s and %s do not link: %s\n", vert, frag, log);
    if (!keep_going) exit(1);
    failed = 1;
  }
  return program;
}

int main(int argc, char **argv) {
  keep_going = argc >= 2 && !strcmp(argv[1], "-l");
  if (argc != 3 && !keep_going) {
    fprintf(stderr, "usage: %s SHADER.vert SHADER.frag | -l DIR...\n", argv[0]);
    return 2;
  }
  if (!gles_start()) return 2;

  if (keep_going) {
    for (int i = 2; i < argc; i++) {
      char vert[4096], frag[4096];
      snprintf(vert, sizeof(vert), "%s/shader.vert", argv[i]);
      snprintf(frag, sizeof(frag), "%s/shader.frag", argv[i]);
      glDeleteProgram(link(vert, frag));
    }
    return failed;
  }

  GLuint texture, framebuffer;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA32F, 4, 4);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    fprintf(stderr, "no float colour buffer\n");
    return 2;
  }
  glViewport(0, 0, 4, 4);

  GLuint program = link(argv[1], argv[2]);
  glUseProgram(program);
  glUniform1f(glGetUniformLocation(program, "wg_flip_y"), 1.0f);
  set_constants(program);
  static const GLfloat texels[] = {0.125f, 0, 0, 1, 0.25f, 0, 0, 1, 0.5f, 0, 0, 1, 1, 0, 0, 1};
  GLuint tiles;
  glActiveTexture(GL_TEXTURE0);
  glGenTextures(1, &tiles);
  glBindTexture(GL_TEXTURE_2D, tiles);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, 2, 2, 0, GL_RGBA, GL_FLOAT, texels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glUniform1i(glGetUniformLocation(program, "wg_fs_s_0"), 0);

  static const GLfloat corners[] = {-1, -1, 0, 1, 1, -1, 0, 1, -1, 1, 0, 1, 1, 1, 0, 1};
  GLuint buffer;
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, NULL);
  glEnableVertexAttribArray(0);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);

  GLfloat pixel[4] = {-1, -1, -1, -1};
  glReadPixels(2, 2, 1, 1, GL_RGBA, GL_FLOAT, pixel);
  if (glGetError() != GL_NO_ERROR) {
    fprintf(stderr, "GL error\n");
    return 1;
  }
  printf("%g %g %g %g\n", pixel[0], pixel[1], pixel[2], pixel[3]);
  gles_end();
  return 0;
}
