// The orthographic view volume and the reshape callback that fits it to the
// window, keeping world units square on screen.
#include <GL/glut.h>

#include "viewer_state.h"

// Until a demo sets its own volume, the projection matches OpenGL's default.
ViewVolume viewerViewVolume = {-1.0, 1.0, -1.0, 1.0, -1.0, 1.0};

void viewerSetViewVolume(float left, float right, float bottom, float top, float near, float far) {
  viewerViewVolume.left = left;
  viewerViewVolume.right = right;
  viewerViewVolume.bottom = bottom;
  viewerViewVolume.top = top;
  viewerViewVolume.near = near;
  viewerViewVolume.far = far;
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

// A window with no width or no height shows nothing; it keeps the last good
// projection so that no infinite bound ever reaches glOrtho, and the next real
// size computes a fresh one.
void viewerReshape(int width, int height) {
  double bounds[4];
  glViewport(0, 0, width, height);
  if (viewerProjectionBounds(width, height, bounds)) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(bounds[0], bounds[1], bounds[2], bounds[3], viewerViewVolume.near,
            viewerViewVolume.far);
  }
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}
