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
#include <GL/glut.h>
#include <stdio.h>
#include <stdlib.h>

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
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
  glutInitWindowSize(64, 64);
  glutCreateWindow("GL path");
  glEnable(GL_DEPTH_TEST);
  glutDisplayFunc(display);
  glutKeyboardFunc(keyboard);
  glutTimerFunc(50, tick, 0);
  glutMainLoop();
  return 0;
}
