// Draws the scene's sphere mesh once for each subdivision count given on the
// command line, so that a test can record exactly what OpenGL receives
// (apitrace) without the rest of a frame around it.  Each mesh is preceded by
// glPassThrough(n), which marks where it begins in the recording and does
// nothing outside feedback mode.
#include <stdlib.h>

#include <GL/glut.h>

#include "scene.h"

int main(int argc, char **argv) {
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
  glutCreateWindow("sphere meshes");  // only for its OpenGL context: never shown
  for (int i = 1; i < argc; i++) {
    const int n = atoi(argv[i]);
    glPassThrough((float)n);
    drawSphere(n);
  }
  glFinish();
  return 0;
}
