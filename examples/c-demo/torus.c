/* A demo in C on the Spheres viewer toolkit: a lit torus seen in perspective
 * through glFrustum, under the toolkit's mouse and keyboard camera, with its
 * labelled axes, a label of its own and two menus: the toolkit's "Quitter"
 * on the right button and the demo's own on the middle button.
 *
 * Keys of its own: w switches the torus between solid and wire.  Escape or
 * "Quitter" print where the camera was left, one line on standard output,
 * and end the demo with status 0.
 */
#include <stdio.h>
#include <stdlib.h>

#include "viewer.h"
#include "viewer_gl.h" /* GLUT and OpenGL, wherever the demo is built */
#include "viewer_state.h"

/* The eye stands this far in front of the scene's origin. */
#define EYE_DISTANCE 6.0f

static int wireframe = 0;

static void toggleWireframe(void) {
  wireframe = !wireframe;
  glutPostRedisplay();
}

static void demoMenu(int value) {
  if (value == 1) toggleWireframe();
}

static void reshape(int width, int height) {
  const double aspect = height > 0 ? (double)width / height : 1.0;
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  /* Half a unit across at the near plane, one unit away: pixels stay square. */
  glFrustum(-0.5 * aspect, 0.5 * aspect, -0.5, 0.5, 1.0, 100.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

static void display(void) {
  static const float torusColour[4] = {0.9f, 0.6f, 0.2f, 1.0f};
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glPushMatrix();
  /* The eye first, then the toolkit's camera: the camera turns, zooms and
   * pans the scene about its origin, in front of the eye. */
  glTranslatef(0.0f, 0.0f, -EYE_DISTANCE);
  viewerApplyCamera();
  viewerApplyOrientation();
  viewerDrawAxes();

  glColor3f(1.0f, 1.0f, 1.0f);
  viewerSetLabelAnchor(-0.5f, 1.3f, 0.0f);
  viewerPrintLabel("torus %s", wireframe ? "(wire)" : "(solid)");

  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, torusColour);
  if (wireframe)
    glutWireTorus(0.3, 1.0, 16, 32);
  else
    glutSolidTorus(0.3, 1.0, 16, 32);
  glPopMatrix();
  glutSwapBuffers();
}

static void keyboard(unsigned char key, int x, int y) {
  if (viewerKeyboardCore(key, x, y)) {
    glutPostRedisplay();
    return;
  }
  if (key == 'w') toggleWireframe();
}

static void quit(void) {
  printf("camera %g %g %g orientation %g %g %g zoom %g pan %g %g wireframe %d\n",
         viewerState.cameraRotation[0], viewerState.cameraRotation[1],
         viewerState.cameraRotation[2], viewerState.orientation[0], viewerState.orientation[1],
         viewerState.orientation[2], viewerState.zoom, viewerState.pan[0], viewerState.pan[1],
         wireframe);
  exit(0);
}

int main(int argc, char **argv) {
  static const float lightPosition[4] = {1.0f, 1.0f, 1.0f, 0.0f};
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
  glutInitWindowSize(300, 300);
  glutInitWindowPosition(50, 50);
  glutCreateWindow("Torus");

  glClearColor(0.1f, 0.1f, 0.2f, 0.0f);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);

  /* The demo's own menu is created first; the toolkit leaves it current, so
   * the attach after the toolkit's menu puts it on the middle button. */
  glutCreateMenu(demoMenu);
  glutAddMenuEntry("Wire or solid", 1);
  viewerCreateQuitMenu();
  glutAttachMenu(GLUT_MIDDLE_BUTTON);

  viewerSetPanGain(EYE_DISTANCE); /* the origin follows the pointer */
  viewerSetQuitHook(quit);

  glutReshapeFunc(reshape);
  glutKeyboardFunc(keyboard);
  glutSpecialFunc(viewerSpecial);
  glutMotionFunc(viewerMotion);
  glutMouseFunc(viewerMouse);
  glutDisplayFunc(display);
  glutMainLoop();
  return 0;
}
