/* A menu whose entry ends the program from inside its callback, with a
 * status of its own: the program ends there, with that status, and draws
 * nothing more.  The other entry leaves it running.
 */
#include <GL/glut.h>
#include <stdlib.h>

static void display(void) {
  glClearColor(0.2f, 0.4f, 0.8f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glutSwapBuffers();
}

/* The first entry (0) does nothing: the program goes on. */
static void menu(int value) {
  if (value) exit(value);
}

int main(int argc, char **argv) {
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
  glutInitWindowSize(160, 120);
  glutInitWindowPosition(40, 40);
  glutCreateWindow("Menu exit");
  glutDisplayFunc(display);
  glutCreateMenu(menu);
  glutAddMenuEntry("Go on", 0);
  glutAddMenuEntry("End with 3", 3);
  glutAttachMenu(GLUT_RIGHT_BUTTON);
  glutMainLoop();
  return 0;
}
