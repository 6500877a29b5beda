/*
 * timed_window.h -- the frame of this folder's small GLUT programs: one
 * 64 x 64 window of the display mode given (its depth test on where the
 * mode has depth), drawn again every 50 ms on a timer; Escape ends the
 * program with status 0.  Each program includes it once and gives its
 * display function to run_timed_window.
 */
#include <GL/glut.h>
#include <stdlib.h>

static void timed_window_tick(int value) {
  glutPostRedisplay();
  glutTimerFunc(50, timed_window_tick, value);
}

static void timed_window_keyboard(unsigned char key, int x, int y) {
  (void)x;
  (void)y;
  if (key == 27) exit(0);
}

static int run_timed_window(int *argc, char **argv, unsigned int mode, const char *title,
                            void (*display)(void)) {
  glutInit(argc, argv);
  glutInitDisplayMode(mode);
  glutInitWindowSize(64, 64);
  glutCreateWindow(title);
  if (mode & GLUT_DEPTH) glEnable(GL_DEPTH_TEST);
  glutDisplayFunc(display);
  glutKeyboardFunc(timed_window_keyboard);
  glutTimerFunc(50, timed_window_tick, 0);
  glutMainLoop();
  return 0;
}
