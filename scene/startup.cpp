// Everything from GLUT's initialisation to the last callback registration.
#include "viewer_gl.h"

#include "scene.h"
#include "viewer.h"

void startSpheres(int *argc, char **argv) {
  glutInit(argc, argv);
  // Set before the window is created: double buffering for display's glutSwapBuffers, and a depth
  // buffer for initScene's depth test.
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
  glutInitWindowSize(250, 250);
  glutInitWindowPosition(50, 50);
  // Creating the window makes its OpenGL context current, which initScene needs, so the render
  // state comes after this call.
  glutCreateWindow("Spheres");
  initScene();
  viewerCreateQuitMenu();
  viewerSetViewVolume(-3, 3, -3, 3, -500, 500);
  viewerSetPanGain(1.0);

  glutReshapeFunc(viewerReshape);
  glutKeyboardFunc(keyboard);
  glutSpecialFunc(viewerSpecial);
  glutMotionFunc(viewerMotion);
  glutMouseFunc(viewerMouse);
  glutIdleFunc(idle);
  glutDisplayFunc(display);
}
