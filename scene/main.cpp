// Spheres: four textured, lit spheres spinning in a window, with a mouse and
// keyboard camera from the viewer toolkit.  The command line goes to GLUT.
#include <GL/glut.h>

#include "scene.h"

int main(int argc, char **argv) {
  tuneAllocator();
  startSpheres(&argc, argv);
  glutMainLoop();  // never returns: the program ends through exit(0)
  return 0;
}
