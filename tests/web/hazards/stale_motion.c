/* A burst of moves that wait together for the loop's next turn: with
 * GLUT_SKIP_STALE_MOTION_EVENTS set, the passive motion callback hears only
 * the last of them, as freeglut on X11 keeps the last motion event queued;
 * without it, each.  s switches the option; r prints what the callback has
 * heard since the last r ("moves N, last at X,Y") and starts again.
 */
#include <GL/freeglut.h>
#include <stdio.h>

static int moves, lastX = -1, lastY = -1;

static void display(void) {
  glClearColor(0.2f, 0.3f, 0.6f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glutSwapBuffers();
}

static void passive(int x, int y) {
  moves++;
  lastX = x;
  lastY = y;
}

static void keyboard(unsigned char key, int x, int y) {
  (void)x;
  (void)y;
  if (key == 's') {
    glutSetOption(GLUT_SKIP_STALE_MOTION_EVENTS, !glutGet(GLUT_SKIP_STALE_MOTION_EVENTS));
    printf("skip %d\n", glutGet(GLUT_SKIP_STALE_MOTION_EVENTS));
  } else if (key == 'r') {
    printf("moves %d, last at %d,%d\n", moves, lastX, lastY);
    moves = 0;
  }
  fflush(stdout);
}

int main(int argc, char **argv) {
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
  glutInitWindowSize(200, 200);
  glutCreateWindow("Stale motion");
  glutDisplayFunc(display);
  glutPassiveMotionFunc(passive);
  glutKeyboardFunc(keyboard);
  glutMainLoop();
  return 0;
}
