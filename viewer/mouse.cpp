// Left-button drags with a modifier held move the camera: SHIFT rotates about
// X and Y, SHIFT+CTRL about Z and X, CTRL zooms and ALT pans.
#include <math.h>

#include "viewer_gl.h"

#include "viewer_state.h"

// Five pixels of vertical drag change the zoom by this factor.
static const float zoomBase = 1.02f;
static const double zoomPixels = 5.0;

// The factor for a drag of this many pixels.  The exponent is a real
// division, so even one pixel changes the zoom; the power is taken in double
// precision (two float arguments would pick C++'s single-precision pow) and
// rounded to float.
static float zoomFactor(int pixels) {
  const float exponent = (float)(pixels / zoomPixels);
  return (float)pow((double)zoomBase, (double)exponent);
}

// Dragging down enlarges, dragging up shrinks.
float viewerZoomAfterDrag(float zoom, int dy) {
  if (dy > 0) return zoom * zoomFactor(dy);
  if (dy < 0) return zoom / zoomFactor(-dy);
  return zoom;
}

// projectionX is the x scale 2 / (right - left) of the orthographic
// projection.  Both axes use the window width: the reshape keeps world units
// square on screen, so one pixel spans the same distance vertically, and the
// scene follows the pointer one-to-one at a gain of 1.
void viewerPanAfterDrag(float pan[2], int dx, int dy, float projectionX, int windowWidth,
                        float gain) {
  pan[0] = (float)(pan[0] + ((dx * 2.0) / windowWidth / projectionX) * gain);
  pan[1] = (float)(pan[1] - ((dy * 2.0) / windowWidth / projectionX) * gain);
}

// Every button event takes the projection and window width that a later pan
// uses; only left-button events with a modifier start or end a drag.
int viewerMouseCore(int button, int state, int x, int y) {
  glGetFloatv(GL_PROJECTION_MATRIX, viewerState.projection);
  viewerState.windowWidth = glutGet(GLUT_WINDOW_WIDTH);
  viewerState.lastButton = button;
  if (button != GLUT_LEFT_BUTTON) return 0;

  viewerState.mode = (InteractionMode)viewerInteractionMode();
  if (viewerState.mode == MODE_NONE) return 0;

  viewerState.lastX = x;
  viewerState.lastY = y;
  if (state == GLUT_DOWN) viewerState.dragging = 1;
  if (state == GLUT_UP) viewerState.dragging = 0;
  return 1;
}

// GLUT reports no modifiers during motion, so a drag uses the mode taken at
// its button event (or changed since by a key event).
int viewerMotionCore(int x, int y) {
  if (viewerState.lastButton != GLUT_LEFT_BUTTON || viewerState.dragging != 1) return 0;

  const int dx = x - viewerState.lastX;
  const int dy = y - viewerState.lastY;  // window y grows downwards
  switch (viewerState.mode) {
    case MODE_SHIFT:
      viewerState.cameraRotation[1] += dx;
      viewerState.cameraRotation[0] += dy;
      break;
    case MODE_SHIFT_CTRL:
      viewerState.cameraRotation[2] += dx;
      viewerState.cameraRotation[0] += dy;
      break;
    case MODE_CTRL:
      // The zoom follows only the vertical movement and keeps lastX.
      viewerState.zoom = viewerZoomAfterDrag(viewerState.zoom, dy);
      viewerState.lastY = y;
      return 1;
    case MODE_ALT:
      viewerPanAfterDrag(viewerState.pan, dx, dy, viewerState.projection[0],
                         viewerState.windowWidth, viewerState.panGain);
      break;
    case MODE_CTRL_ALT:
      break;
    case MODE_NONE:
      return 1;
  }
  viewerState.lastX = x;
  viewerState.lastY = y;
  return 1;
}

void viewerMouse(int button, int state, int x, int y) {
  if (viewerMouseCore(button, state, x, y)) glutPostRedisplay();
}

void viewerMotion(int x, int y) {
  if (viewerMotionCore(x, y)) glutPostRedisplay();
}
