/*
 * gl_path.c -- what draws a GLUT program's OpenGL: prints, at its first
 * display, the renderer that glGetString names ("renderer ..." on stdout),
 * then draws in a 64 x 64 double-buffered window with depth, every 50 ms on
 * a timer, the same picture: a blue background, a green square behind a red
 * triangle that covers its lower left half (the depth test decides it: the
 * square is drawn last).  Escape ends it with status 0.
 *
 * Build: cc gl_path.c $(pkg-config --cflags --libs glut gl)
 */
#include "timed_window.h"
#include <stdio.h>

static void display(void) {
  static int told = 0;
  if (!told) {
    told = 1;
    printf("renderer %s\n", (const char *)glGetString(GL_RENDERER));
    fflush(stdout);
  }
  glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glBegin(GL_TRIANGLES);
  glColor3f(1.0f, 0.0f, 0.0f);
  glVertex3f(-1.0f, -1.0f, 0.0f);
  glVertex3f(1.0f, -1.0f, 0.0f);
  glVertex3f(-1.0f, 1.0f, 0.0f);
  glEnd();
  glBegin(GL_QUADS);
  glColor3f(0.0f, 1.0f, 0.0f);
  glVertex3f(-0.5f, -0.5f, 0.5f);
  glVertex3f(0.5f, -0.5f, 0.5f);
  glVertex3f(0.5f, 0.5f, 0.5f);
  glVertex3f(-0.5f, 0.5f, 0.5f);
  glEnd();
  glutSwapBuffers();
}

int main(int argc, char **argv) {
  return run_timed_window(&argc, argv, GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH, "GL path", display);
}
