/* Two windows, each destroyed from its own keyboard callback by d: the
 * other goes on drawing and answering keys (c changes its colour), and the
 * program ends, with status 0, when the last is gone.
 */
#include <GL/glut.h>
#include <stdio.h>

static const float colours[3][3] = {{0.8f, 0.2f, 0.2f}, {0.2f, 0.7f, 0.3f}, {0.9f, 0.8f, 0.2f}};
static int colour[3]; /* by window identifier, 1 and 2 */

static void display(void) {
  const float *rgb = colours[colour[glutGetWindow()] % 3];
  glClearColor(rgb[0], rgb[1], rgb[2], 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glutSwapBuffers();
}

static void keyboard(unsigned char key, int x, int y) {
  (void)x;
  (void)y;
  if (key == 'd') {
    printf("destroying window %d\n", glutGetWindow());
    fflush(stdout);
    glutDestroyWindow(glutGetWindow());
  } else if (key == 'c') {
    colour[glutGetWindow()]++;
    glutPostRedisplay();
  }
}

static void openWindow(const char *title, int x) {
  glutInitWindowPosition(x, 40);
  glutCreateWindow(title);
  glutDisplayFunc(display);
  glutKeyboardFunc(keyboard);
}

int main(int argc, char **argv) {
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
  glutInitWindowSize(100, 100);
  openWindow("First", 40);
  openWindow("Second", 200);
  glutMainLoop();
  return 0;
}
