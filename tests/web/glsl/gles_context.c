/*
 * Creates and tears down an OpenGL ES 3.0 context on the default EGL display with no surface, and
 * compiles shaders and inspects uniforms in it. The display and context are file state shared
 * between gles_start and gles_end. gles_start must succeed before gles_shader or gles_uniform_size
 * is called, and gles_end releases what it made.
 */
#include "gles_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <stdio.h>
#include <string.h>

static EGLDisplay display;
static EGLContext context;

int gles_start(void) {
  display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
  EGLint major, minor;
  if (!eglInitialize(display, &major, &minor)) {
    fprintf(stderr, "no EGL display\n");
    return 0;
  }
  eglBindAPI(EGL_OPENGL_ES_API);
  const EGLint config_attribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
  EGLConfig config;
  EGLint configs = 0;
  eglChooseConfig(display, config_attribs, &config, 1, &configs);
  const EGLint context_attribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
  /* When eglChooseConfig matched nothing, configs stays 0 and the context is asked for with
     EGL_NO_CONFIG_KHR rather than with an unset config variable. */
  context = eglCreateContext(display, configs ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT,
                             context_attribs);
  if (context == EGL_NO_CONTEXT ||
      !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
    fprintf(stderr, "no OpenGL ES 3.0 context without a surface\n");
    return 0;
  }
  return 1;
}

void gles_end(void) {
  eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(display, context);
  eglTerminate(display);
}

GLuint gles_shader(GLenum stage, const char *source, const char *what) {
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, NULL);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[4096];
    glGetShaderInfoLog(shader, sizeof(log), NULL, log);
    fprintf(stderr, "%s does not compile: %s\n%s\n", what, log, source);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

GLint gles_uniform_size(GLuint program, const char *name) {
  GLint count = 0;
  glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
  const size_t length = strlen(name);
  for (GLint u = 0; u < count; u++) {
    char active[256];
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(program, (GLuint)u, sizeof(active), NULL, &size, &type, active);
    /* A prefix match alone would accept longer names, so the next character must end the name or
       open an index: for "wg_fs_c0", both "wg_fs_c0" and "wg_fs_c0[0]" match, but "wg_fs_c01" does
       not. */
    if (!strncmp(active, name, length) && (active[length] == '\0' || active[length] == '['))
      return size;
  }
  return 0;
}
