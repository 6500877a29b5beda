/* A window in a display mode that no configuration has: colour index.
 * freeglut ends the program when it cannot make the window; nothing is
 * drawn, and the display callback never runs.
 */
#include <GL/glut.h>
#include <stdio.h>

static void display(void) {
  glClear(GL_COLOR_BUFFER_BIT);
  glFlush();
  puts("drawn");
}

int main(int argc, char **argv) {
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_INDEX | GLUT_SINGLE);
  glutInitWindowSize(120, 120);
  glutCreateWindow("Index");
  glutDisplayFunc(display);
  glutMainLoop();
  return 0;
}
