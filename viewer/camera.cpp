// The viewer's camera and scene orientation, and the two transforms the frame
// applies before it draws.
#include "viewer_gl.h"

#include "viewer_state.h"

ViewerState viewerState = {
    {0.0f, 0.0f, 0.0f},  // cameraRotation
    {0.0f, 0.0f},        // pan
    1.0f,                // zoom
    1.0f,                // panGain
    {0.0f, 0.0f, 0.0f},  // orientation
    MODE_NONE,           // mode
    0,                   // dragging
    0,                   // lastButton
    0,
    0,   // lastX, lastY
    0,   // windowWidth
    {},  // projection
};

void viewerSetPanGain(float gain) {
  viewerState.panGain = gain;
}

// The pan comes before the rotations and the zoom, so a pan moves the picture
// by the same distance on screen whatever the zoom.
void viewerApplyCamera(void) {
  glTranslatef(viewerState.pan[0], viewerState.pan[1], 0.0f);
  glRotatef(viewerState.cameraRotation[0], 1.0f, 0.0f, 0.0f);
  glRotatef(viewerState.cameraRotation[1], 0.0f, 1.0f, 0.0f);
  glRotatef(viewerState.cameraRotation[2], 0.0f, 0.0f, 1.0f);
  glScalef(viewerState.zoom, viewerState.zoom, viewerState.zoom);
}

// Applied after the camera: the scene turns about its own axes.
void viewerApplyOrientation(void) {
  glRotatef(viewerState.orientation[0], 1.0f, 0.0f, 0.0f);
  glRotatef(viewerState.orientation[1], 0.0f, 1.0f, 0.0f);
  glRotatef(viewerState.orientation[2], 0.0f, 0.0f, 1.0f);
}
