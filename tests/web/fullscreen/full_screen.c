/*
 * full_screen.c -- a window that asks for the whole screen at its start,
 * before any key or click (which a page refuses), and on keys:
 *
 *   f   glutFullScreen
 *   l   glutLeaveFullScreen
 *   t   glutFullScreenToggle
 *
 * It is green while glutGet(GLUT_FULL_SCREEN) says it has the screen, red
 * while it has not, and each picture prints "full STATE WIDTHxHEIGHT" from
 * glutGet, for the test to follow freeglut's state.
 */
#include <stdio.h>
#include <GL/freeglut.h>

static void display(void) {
  const int full = glutGet(GLUT_FULL_SCREEN);
  if (full)
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
  else
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glutSwapBuffers();
  printf("full %d %dx%d\n", full, glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
  fflush(stdout);
}

static void reshape(int width, int height) {
  glViewport(0, 0, width, height);
}

static void keyboard(unsigned char key, int x, int y) {
  (void)x;
  (void)y;
  switch (key) {
    case 'f':
      glutFullScreen();
      break;
    case 'l':
      glutLeaveFullScreen();
      break;
    case 't':
      glutFullScreenToggle();
      break;
    default:
      return;
  }
  glutPostRedisplay();
}

int main(int argc, char **argv) {
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB);
  glutInitWindowSize(200, 150);
  glutCreateWindow("Full screen");
  glutDisplayFunc(display);
  glutReshapeFunc(reshape);
  glutKeyboardFunc(keyboard);
  glutFullScreen();
  glutMainLoop();
  return 0;
}
