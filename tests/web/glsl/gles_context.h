/* What the translator's native tools share to run GLSL ES 3.00 on native
 * Mesa: a context without a window, and shaders compiled in it. */
#ifndef GLES_CONTEXT_H
#define GLES_CONTEXT_H

#include <GLES3/gl3.h>

/* Makes an OpenGL ES 3.0 context on EGL without a surface current; 0 (with
 * the reason on stderr) where there is none. */
int gles_start(void);
void gles_end(void);

/* The stage's shader compiled from SOURCE; 0 where it does not compile,
 * with WHAT (a file, a shader's name), the log and the source on stderr. */
GLuint gles_shader(GLenum stage, const char *source, const char *what);

/* How many elements the linked PROGRAM's active uniform NAME has (an array
 * is reported as "NAME[0]"); 0 where the program has no such uniform. */
GLint gles_uniform_size(GLuint program, const char *name);

#endif
