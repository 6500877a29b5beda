/*
 * logic_op.c -- a GLUT program that needs a logic op: in a 64 x 64
 * double-buffered window, every 50 ms on a timer, the same picture: a blue
 * background and two white squares drawn with GL_XOR over it, which
 * overlap in the middle.  Where one square lies the picture is yellow
 * (blue XOR white), where both lie blue again; drawn as a copy it would be
 * white in both.  Escape ends it with status 0.
 *
 * Build: cc logic_op.c $(pkg-config --cflags --libs glut gl)
 */
#include "timed_window.h"

static void square(float x0, float y0, float x1, float y1) {
  glBegin(GL_QUADS);
  glVertex2f(x0, y0);
  glVertex2f(x1, y0);
  glVertex2f(x1, y1);
  glVertex2f(x0, y1);
  glEnd();
}

static void display(void) {
  glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_COLOR_LOGIC_OP);
  glLogicOp(GL_XOR);
  glColor3f(1.0f, 1.0f, 1.0f);
  square(-0.75f, -0.75f, 0.25f, 0.25f);
  square(-0.25f, -0.25f, 0.75f, 0.75f);
  glDisable(GL_COLOR_LOGIC_OP);
  glutSwapBuffers();
}

int main(int argc, char **argv) {
  return run_timed_window(&argc, argv, GLUT_RGB | GLUT_DOUBLE, "Logic op", display);
}
