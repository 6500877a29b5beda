// The orthographic view volume and the reshape callback that fits it to the
// window, keeping world units square on screen.
#include "viewer_gl.h"

#include "viewer_state.h"

// Until a demo sets its own volume, the projection matches OpenGL's default.
ViewVolume viewerViewVolume = {-1.0, 1.0, -1.0, 1.0, -1.0, 1.0};

void viewerSetViewVolume(float left, float right, float bottom, float top, float zNear,
                         float zFar) {
  viewerViewVolume.left = left;
  viewerViewVolume.right = right;
  viewerViewVolume.bottom = bottom;
  viewerViewVolume.top = top;
  viewerViewVolume.zNear = zNear;
  viewerViewVolume.zFar = zFar;
}

// The bounds of the longer window side are multiplied by the aspect ratio,
// which scales them about 0 rather than about the middle of the range.
int viewerProjectionBounds(int width, int height, double bounds[4]) {
  if (width <= 0 || height <= 0) return 0;  // the aspect ratio would divide by zero
  const double w = width;
  const double h = height;
  if (w <= h) {
    bounds[0] = viewerViewVolume.left;
    bounds[1] = viewerViewVolume.right;
    bounds[2] = viewerViewVolume.bottom * h / w;
    bounds[3] = viewerViewVolume.top * h / w;
  } else {
    bounds[0] = viewerViewVolume.left * w / h;
    bounds[1] = viewerViewVolume.right * w / h;
    bounds[2] = viewerViewVolume.bottom;
    bounds[3] = viewerViewVolume.top;
  }
  return 1;
}

ViewerWindowSizes viewerWindowSizes;

// GLUT makes the window being reshaped current before it calls the reshape,
// and glutGetWindow answers from GLUT's own state, without the X server.
static void keepWindowSize(int width, int height) {
  const int window = glutGetWindow();
  if (window < 0 || window >= FONT_WINDOW_SLOTS) return;
  viewerWindowSizes.width[window] = width;
  viewerWindowSizes.height[window] = height;
  // An X window always has a width and a height: a size without one never
  // came from the server, and glutGet tells the size the window has.
  viewerWindowSizes.known[window] = width > 0 && height > 0;
}

// Each glutGet of the size is a round trip to the X server; the size of the
// last reshape is also the viewport's, which the pixel projection must match.
void viewerWindowSize(int *width, int *height) {
  const int window = glutGetWindow();
  if (window >= 0 && window < FONT_WINDOW_SLOTS && viewerWindowSizes.known[window]) {
    *width = viewerWindowSizes.width[window];
    *height = viewerWindowSizes.height[window];
  } else {
    *width = glutGet(GLUT_WINDOW_WIDTH);
    *height = glutGet(GLUT_WINDOW_HEIGHT);
  }
}

// A window with no width or no height shows nothing; it keeps the last good
// projection so that no infinite bound ever reaches glOrtho, and the next real
// size computes a fresh one.
void viewerReshape(int width, int height) {
  double bounds[4];
  keepWindowSize(width, height);
  glViewport(0, 0, width, height);
  if (viewerProjectionBounds(width, height, bounds)) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(bounds[0], bounds[1], bounds[2], bounds[3], viewerViewVolume.zNear,
            viewerViewVolume.zFar);
  }
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}
