// Spheres: four textured, lit spheres spinning in a window, with a mouse and
// keyboard camera from the viewer toolkit.  The command line goes to GLUT,
// unless it asks for --help or --version.
#include "viewer_gl.h"

#include "scene.h"

int main(int argc, char **argv) {
  answerHelpOrVersion(argc, argv);  // exits when asked, before any GLUT call
  tuneAllocator();
  startSpheres(&argc, argv);
  glutMainLoop();  // never returns: the program ends through exit(0)
  return 0;
}
