/*
 * wide_line.c -- a GLUT program that needs a wide line: in a 64 x 64
 * double-buffered window, every 50 ms on a timer, the same picture: a
 * black background and a white horizontal line across the middle, 5 pixels
 * wide (glLineWidth), which a WebGL 2 context of line widths 1 to 1 would
 * draw 1 pixel wide.  Escape ends it with status 0.
 *
 * Build: cc wide_line.c $(pkg-config --cflags --libs glut gl)
 */
#include <GL/glut.h>
#include <stdlib.h>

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

static void tick(int value) {
  glutPostRedisplay();
  glutTimerFunc(50, tick, value);
}

static void keyboard(unsigned char key, int x, int y) {
  (void)x;
  (void)y;
  if (key == 27) exit(0);
}

int main(int argc, char **argv) {
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
  glutInitWindowSize(64, 64);
  glutCreateWindow("Wide line");
  glutDisplayFunc(display);
  glutKeyboardFunc(keyboard);
  glutTimerFunc(50, tick, 0);
  glutMainLoop();
  return 0;
}
