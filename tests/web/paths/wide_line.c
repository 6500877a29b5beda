/*
 * wide_line.c -- a GLUT program that needs a wide line: in a 64 x 64
 * double-buffered window, every 50 ms on a timer, the same picture: a
 * black background and a white horizontal line across the middle, 5 pixels
 * wide (glLineWidth), which a WebGL 2 context of line widths 1 to 1 would
 * draw 1 pixel wide.  Escape ends it with status 0.
 *
 * Build: cc wide_line.c $(pkg-config --cflags --libs glut gl)
 */
#include "timed_window.h"

static void display(void) {
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glLineWidth(5.0f);
  glColor3f(1.0f, 1.0f, 1.0f);
  glBegin(GL_LINES);
  glVertex2f(-0.75f, 0.0f);
  glVertex2f(0.75f, 0.0f);
  glEnd();
  glLineWidth(1.0f);
  glutSwapBuffers();
}

int main(int argc, char **argv) {
  return run_timed_window(&argc, argv, GLUT_RGB | GLUT_DOUBLE, "Wide line", display);
}
