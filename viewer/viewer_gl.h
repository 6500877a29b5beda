/** \file viewer_gl.h
 * The platform's OpenGL and GLUT headers, in one place: the toolkit's own
 * sources include this, and so can a demo that builds on Linux, Windows and
 * macOS from one source.
 *
 *   Linux, BSD: <GL/glut.h> (freeglut, or any GLUT), which brings <GL/gl.h>.
 *   Windows:    <GL/freeglut.h>.  freeglut is the GLUT there, and its own
 *               build installs GL/freeglut.h but not always GL/glut.h.  It
 *               includes <windows.h> before <GL/gl.h>, which needs it.  A
 *               program linking freeglut's static library defines
 *               FREEGLUT_STATIC (the toolkit's CMake package and pkg-config
 *               module do).
 *   macOS:      Apple's GLUT framework, <GLUT/glut.h>, and <OpenGL/gl.h>.
 *               OpenGL is deprecated there but present; the deprecation
 *               warnings are silenced.
 */
#ifndef SPHERES_VIEWER_GL_H
#define SPHERES_VIEWER_GL_H

#if defined(__APPLE__)
#ifndef GL_SILENCE_DEPRECATION
#define GL_SILENCE_DEPRECATION
#endif
#include <OpenGL/gl.h>
#include <GLUT/glut.h>
#elif defined(_WIN32)
#include <GL/freeglut.h>
#else
#include <GL/glut.h>
#endif

#endif
