// The toolkit's state records and input cores, for code that inspects or
// drives the viewer directly: tests, and demos that install their own GLUT
// callbacks.  Demos that only use the toolkit need viewer.h alone.
#pragma once

#include "viewer.h"

// Modifier keys held at an input event, decoded by viewerModeFromModifiers.
enum InteractionMode : int {
  MODE_NONE = 0,
  MODE_SHIFT = 1,
  MODE_SHIFT_CTRL = 2,
  MODE_CTRL = 3,
  MODE_ALT = 4,
  MODE_CTRL_ALT = 5
};

struct ViewerState {
  float cameraRotation[3];  // camera rotation about X, Y, Z, degrees (mouse)
  float pan[2];             // camera translation in X and Y, view-volume units
  float zoom;               // uniform scale of the scene
  float panGain;            // multiplier on panning
  float orientation[3];     // scene orientation about X, Y, Z, degrees (keys)
  InteractionMode mode;     // modifiers at the last left-button or key event
  int dragging;             // 1 while a modified left drag is under way
  int lastButton;           // GLUT button of the last mouse button event
  int lastX, lastY;         // last pointer position used by dragging, pixels
  int windowWidth;          // window width at the last mouse button event
  float projection[16];     // projection matrix at the last button event
};
extern ViewerState viewerState;

struct ViewVolume {
  double left, right;  // requested x extent
  double bottom, top;  // requested y extent
  double near, far;    // depth range, passed to glOrtho unchanged
};
extern ViewVolume viewVolume;

// Modifier decoding.  viewerInteractionMode reads glutGetModifiers, so it only
// answers inside keyboard, special and mouse-button callbacks.
int viewerModeFromModifiers(int modifiers);
int viewerInteractionMode(void);

// The projection bounds {left, right, bottom, top} that viewerReshape gives a
// width x height window: the requested volume stretched along one axis by the
// window's aspect ratio.  Returns 0, leaving bounds alone, for an empty window.
int viewerProjectionBounds(int width, int height, double bounds[4]);

// Camera arithmetic of a drag, free of GL and GLUT.
float viewerZoomAfterDrag(float zoom, int dy);
void viewerPanAfterDrag(float pan[2], int dx, int dy, float projectionX, int windowWidth,
                        float gain);

// Input cores: update the state and return 1 when the event was taken.
int viewerMouseCore(int button, int state, int x, int y);
int viewerMotionCore(int x, int y);
int viewerSpecialCore(int key, int x, int y);

void viewerQuitMenu(int value);

// 1 while the unit grid is drawn with the axes.
extern int gridVisible;
