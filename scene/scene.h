// The Spheres scene: four textured, lit unit spheres spinning at the corners
// of a square, drawn through the viewer toolkit's camera.
#pragma once

struct SceneState {
  int subdivisions;  // stacks and slices of each sphere, 3 or more
  int filled;        // 1: polygons filled, 0: outlines
  float spin[3];     // spin angles about X, Y, Z, degrees
};
extern SceneState sceneState;

// Prints the help or the version and exits (status 0) when an argument is
// exactly --help or --version, the first of them if both are there; returns
// otherwise.  main calls it before anything else, GLUT included.
void answerHelpOrVersion(int argc, char **argv);

// Start-up up to the event loop: GLUT, the window, the render state, the
// toolkit's view and menu, and every callback.  main then enters glutMainLoop.
void startSpheres(int *argc, char **argv);

// Keeps the memory a frame frees inside the process, so that the next frame
// does not fault it in again.  main calls it first.
void tuneAllocator(void);

// Render state: background, lights and the checkerboard texture.  Needs a
// current OpenGL context.
void initScene(void);
// A new 8 x 8 RGB checkerboard, 192 bytes, texel (0, 0) black; NULL when the
// memory cannot be had.
unsigned char *makeCheckerTexture(void);

void drawSphere(int n);
void display(void);
// The same frame with each sphere drawn by drawOne(subdivisions) in place of
// drawSphere: display() is displayWith(drawSphere).  The benchmark times other
// ways of drawing a sphere in this very frame.
void displayWith(void (*drawOne)(int n));
// The four spheres alone, textured, each placed and spun and drawn by
// drawOne(subdivisions): the part of the frame after the axes.
void drawSpheres(void (*drawOne)(int n));
void idle(void);
void keyboard(unsigned char key, int x, int y);
