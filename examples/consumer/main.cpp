// A demo of its own on the Spheres viewer toolkit: a lit teapot under the
// toolkit's mouse and keyboard camera, with its labelled axes and quit menu.
//
// With --frames N it draws N frames and exits, with status 0 if the last one
// shows the toolkit's yellow x axis and 1 if not.
#include <stdlib.h>
#include <string.h>

#include "viewer.h"
#include "viewer_gl.h"  // GLUT and OpenGL, wherever the demo is built

static float spin = 0.0f;   // the teapot's turn about its vertical axis, degrees
static int framesLeft = 0;  // frames before the exit of --frames N; 0: run on

static void idle(void) {
  spin += 0.5f;
  glutPostRedisplay();
}

// The x axis runs right from the window centre: look for yellow across it,
// a little way along, in the frame not yet swapped to the screen.
static int xAxisDrawn(void) {
  unsigned char column[9][3];
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(glutGet(GLUT_WINDOW_WIDTH) / 2 + 20, glutGet(GLUT_WINDOW_HEIGHT) / 2 - 4, 1, 9,
               GL_RGB, GL_UNSIGNED_BYTE, column);
  for (const unsigned char *rgb : column)
    if (rgb[0] > 200 && rgb[1] > 200 && rgb[2] < 50) return 1;
  return 0;
}

static void display(void) {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glPushMatrix();
  {
    viewerApplyCamera();       // rotation, zoom and pan from the mouse
    viewerApplyOrientation();  // turns from the keys
    viewerDrawAxes();          // x, y, z with their labels, and the grid
    glTranslatef(0.0f, -1.5f, 0.0f);
    glRotatef(spin, 0.0f, 1.0f, 0.0f);
    glutSolidTeapot(1.0);
  }
  glPopMatrix();
  glFlush();
  if (framesLeft > 0 && --framesLeft == 0) exit(xAxisDrawn() ? 0 : 1);
  glutSwapBuffers();
}

int main(int argc, char **argv) {
  glutInit(&argc, argv);  // takes GLUT's own options out of argv
  if (argc == 3 && strcmp(argv[1], "--frames") == 0) framesLeft = atoi(argv[2]);
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
  glutInitWindowSize(250, 250);
  glutCreateWindow("Teapot");
  glEnable(GL_DEPTH_TEST);  // the demo's own render state
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);

  viewerCreateQuitMenu();                        // right button: "Quitter" ends the demo
  viewerSetViewVolume(-3, 3, -3, 3, -500, 500);  // kept square whatever the window's shape
  viewerSetPanGain(1.0);
  glutReshapeFunc(viewerReshape);
  glutKeyboardFunc(viewerKeyboard);  // x y z X Y Z turn, Escape quits
  glutSpecialFunc(viewerSpecial);    // arrows and page keys turn; with CTRL, preset views
  glutMotionFunc(viewerMotion);      // left drag: SHIFT rotates, CTRL zooms, ALT pans
  glutMouseFunc(viewerMouse);
  glutIdleFunc(idle);
  glutDisplayFunc(display);
  glutMainLoop();
  return 0;
}
