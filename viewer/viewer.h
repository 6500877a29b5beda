// The viewer toolkit: what a demo calls to get a mouse and keyboard camera,
// an aspect-correct orthographic view, labelled reference axes and a quit menu.
//
// A typical demo, after glutCreateWindow and its own render state:
//
//   viewerCreateQuitMenu();
//   viewerSetViewVolume(-3, 3, -3, 3, -500, 500);
//   viewerSetPanGain(1.0);
//   glutReshapeFunc(viewerReshape);
//   glutKeyboardFunc(myKeyboard);   // offers each key to viewerKeyboardCore first
//   glutSpecialFunc(viewerSpecial);
//   glutMotionFunc(viewerMotion);
//   glutMouseFunc(viewerMouse);
//
// and in its display callback, inside a glPushMatrix/glPopMatrix pair:
//
//   viewerApplyCamera();
//   viewerApplyOrientation();
//   viewerDrawAxes();
//   ... the demo's own geometry ...
#pragma once

// Quit menu on the right mouse button ("Quitter" ends the program).
void viewerCreateQuitMenu(void);

// Orthographic view volume and the reshape callback that fits it to the window.
void viewerSetViewVolume(float left, float right, float bottom, float top, float near, float far);
void viewerReshape(int width, int height);

// Camera and scene orientation, applied by the frame before it draws.
void viewerSetPanGain(float gain);
void viewerApplyCamera(void);
void viewerApplyOrientation(void);

// Input. viewerKeyboardCore returns 1 when the toolkit took the key; the demo's
// own keyboard callback handles the key only when it returns 0.
int viewerKeyboardCore(unsigned char key, int x, int y);
void viewerSpecial(int key, int x, int y);
void viewerMouse(int button, int state, int x, int y);
void viewerMotion(int x, int y);

// Reference axes with their labels, and the unit grid switch.
void viewerDrawAxes(void);
void viewerToggleGrid(void);

// Fixed RGBA colours, four floats each, for glColor4fv and glLightfv.
const float *colorYellow(void);
const float *colorCyan(void);
const float *colorMagenta(void);
const float *colorRed(void);
const float *colorGreen(void);
const float *colorBlue(void);
const float *colorGrey(void);
