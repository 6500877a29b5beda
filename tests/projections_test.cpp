// The toolkit under projections other than its own, as a demo with its own
// reshape sets them: labels land where gluProject puts their anchors, and
// under a perspective an ALT drag moves the points at the eye distance by the
// dragged pixels when the pan gain is that distance.  Drawn in the program's
// window, read back from the real OpenGL; the drag is real X input through
// the GLUT event loop.
#include <GL/glu.h>
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include "gl_canvas.h"
#include "test_window.h"
#include "viewer.h"
#include "viewer_state.h"
#include "x_input.h"

namespace {

struct Projection {
  const char *name;
  void (*load)(void);  // multiplies the projection onto the identity
  float eyeDistance;   // the scene's origin lies this far in front of the eye
};

// Square pixels in the 250 x 250 window: every projection here has aspect 1.
void orthographic(void) {
  glOrtho(-3, 3, -3, 3, -10, 10);
}
void perspective(void) {
  gluPerspective(60, 1, 1, 100);
}
void frustum(void) {
  glFrustum(-0.5, 0.5, -0.5, 0.5, 1, 100);
}
static const Projection projections[] = {
    {"glOrtho", orthographic, 0.0f},
    {"gluPerspective", perspective, 5.0f},
    {"glFrustum", frustum, 4.0f},
};

// The demo's frame set-up: its projection, then the eye translation.
void loadProjection(const Projection &projection) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  projection.load();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(0.0f, 0.0f, -projection.eyeDistance);
}

struct WindowPoint {
  double x, y;
};

WindowPoint projectWithGlu(float x, float y, float z) {
  GLdouble modelview[16], projection[16];
  GLint viewport[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  GLdouble wx, wy, wz;
  EXPECT_EQ(gluProject(x, y, z, modelview, projection, viewport, &wx, &wy, &wz), GL_TRUE);
  return {wx, wy};
}

// The lowest row and leftmost column of the lit pixels in the window, or -1
// when nothing is lit.
struct LitBounds {
  int left = -1, bottom = -1;
};
LitBounds litBounds(const PixelBlock &block) {
  LitBounds bounds;
  for (int y = block.y; y < block.y + block.height; y++)
    for (int x = block.x; x < block.x + block.width; x++) {
      if (block.isBlack(x, y)) continue;
      if (bounds.left < 0 || x < bounds.left) bounds.left = x;
      if (bounds.bottom < 0 || y < bounds.bottom) bounds.bottom = y;
    }
  return bounds;
}

class Projections : public testing::Test {
 protected:
  void SetUp() override {
    openSpheresWindow();
    resetSpheresState();
  }
};

// The label font's "x" has its lowest lit row on the baseline (row 2 of the
// cell, whose origin is 2 rows up) and a lit pixel in its leftmost column,
// so its lit pixels start at the anchor's window position.
TEST_F(Projections, LabelsStartAtTheirAnchorsWindowPosition) {
  const float anchors[][3] = {{1.0f, 0.0f, 0.0f}, {-1.2f, 0.7f, 0.3f}, {0.4f, -1.1f, -0.5f}};
  for (const Projection &projection : projections) {
    for (const auto &anchor : anchors) {
      SCOPED_TRACE(testing::Message() << projection.name << ", anchor (" << anchor[0] << ", "
                                      << anchor[1] << ", " << anchor[2] << ")");
      Canvas canvas;
      loadProjection(projection);
      const WindowPoint expected = projectWithGlu(anchor[0], anchor[1], anchor[2]);
      glColor3f(1.0f, 1.0f, 1.0f);
      viewerSetLabelAnchor(anchor[0], anchor[1], anchor[2]);
      viewerPrintLabel("x");
      const LitBounds text = litBounds(readBlock(0, 0, 250, 250));
      ASSERT_GE(text.left, 0) << "no text was drawn";
      EXPECT_NEAR(text.left, expected.x, 1.5);
      EXPECT_NEAR(text.bottom, expected.y, 1.5);
    }
  }
}

// The centre of the lit pixels of a 5-pixel point drawn at the scene's
// origin through the camera, in window pixels (y up).
WindowPoint originOnScreen(const Projection &projection) {
  Canvas canvas;
  loadProjection(projection);
  viewerApplyCamera();
  glPointSize(5.0f);
  glColor3f(1.0f, 1.0f, 1.0f);
  glBegin(GL_POINTS);
  glVertex3f(0.0f, 0.0f, 0.0f);
  glEnd();
  glPointSize(1.0f);
  const PixelBlock block = readBlock(0, 0, 250, 250);
  double sumX = 0, sumY = 0;
  int count = 0;
  for (int y = 0; y < 250; y++)
    for (int x = 0; x < 250; x++)
      if (!block.isBlack(x, y)) {
        sumX += x;
        sumY += y;
        count++;
      }
  EXPECT_GT(count, 0) << "the point at the origin is not in the window";
  return count ? WindowPoint{sumX / count, sumY / count} : WindowPoint{-1, -1};
}

// The drag goes 40 pixels right and 30 up; the window's y grows downwards,
// OpenGL's upwards.
TEST_F(Projections, AltDragMovesTheOriginByTheDraggedPixelsAtAGainOfTheEyeDistance) {
  for (const Projection &projection : {projections[1], projections[2]}) {
    SCOPED_TRACE(projection.name);
    resetSpheresState();
    viewerSetPanGain(projection.eyeDistance);
    const WindowPoint before = originOnScreen(projection);
    // The mouse core takes the projection at the press, as it is in a demo
    // that sets its own in its reshape.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    projection.load();
    glMatrixMode(GL_MODELVIEW);
    leftDrag(100, 140, 140, 110, {ALT});
    ASSERT_NE(viewerState.pan[0], 0.0f) << "the drag did not reach the toolkit";
    const WindowPoint after = originOnScreen(projection);
    EXPECT_NEAR(after.x - before.x, 40.0, 1.0);
    EXPECT_NEAR(after.y - before.y, 30.0, 1.0);
  }
  // The program's own projection back, for whatever runs next.
  glutReshapeWindow(250, 250);
  viewerReshape(250, 250);
}

}  // namespace
