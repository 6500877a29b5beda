// The camera transform and the scene orientation: the matrices they multiply
// onto the modelview, read back from OpenGL, and what the zoom and the pan do
// to the pixels of a real frame.
#include <math.h>

#include <GL/glut.h>
#include <gtest/gtest.h>

#include "frame_features.h"
#include "test_window.h"
#include "viewer_state.h"

namespace {

// Column-major, as OpenGL keeps it; built here in double precision.
struct Matrix {
  double m[16];
};

Matrix identity() {
  Matrix r = {};
  for (int i = 0; i < 4; i++) r.m[i * 5] = 1.0;
  return r;
}

Matrix operator*(const Matrix &a, const Matrix &b) {
  Matrix r = {};
  for (int col = 0; col < 4; col++)
    for (int row = 0; row < 4; row++)
      for (int k = 0; k < 4; k++) r.m[col * 4 + row] += a.m[k * 4 + row] * b.m[col * 4 + k];
  return r;
}

Matrix translation(double x, double y, double z) {
  Matrix r = identity();
  r.m[12] = x;
  r.m[13] = y;
  r.m[14] = z;
  return r;
}

Matrix scaling(double s) {
  Matrix r = identity();
  r.m[0] = r.m[5] = r.m[10] = s;
  return r;
}

// A right-handed turn by degrees about coordinate axis 0, 1 or 2.
Matrix rotation(double degrees, int axis) {
  const double a = degrees * M_PI / 180.0, c = cos(a), s = sin(a);
  const int u = (axis + 1) % 3, v = (axis + 2) % 3;  // the plane that turns, u towards v
  Matrix r = identity();
  r.m[u * 4 + u] = c;
  r.m[v * 4 + v] = c;
  r.m[u * 4 + v] = s;
  r.m[v * 4 + u] = -s;
  return r;
}

Matrix fromFloats(const float f[16]) {
  Matrix r;
  for (int i = 0; i < 16; i++) r.m[i] = f[i];
  return r;
}

// An arbitrary non-identity matrix with no two entries alike, loaded before
// each transform so that a step that replaced the matrix instead of
// multiplying onto it would show.
static const float startMatrix[16] = {0.9f,  -0.3f, 0.2f, 0.01f, 0.4f, 1.1f,  -0.5f, 0.02f,
                                      -0.6f, 0.7f,  1.3f, 0.03f, 2.5f, -1.5f, 0.8f,  1.04f};

// The modelview after apply() has run on startMatrix; the stack is left as it was.
Matrix modelviewAfter(void (*apply)(void)) {
  float result[16];
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  {
    glLoadMatrixf(startMatrix);
    apply();
    glGetFloatv(GL_MODELVIEW_MATRIX, result);
  }
  glPopMatrix();
  return fromFloats(result);
}

void applyBoth(void) {
  viewerApplyCamera();
  viewerApplyOrientation();
}

void expectMatrixNear(const Matrix &actual, const Matrix &expected, double tolerance) {
  for (int i = 0; i < 16; i++)
    EXPECT_NEAR(actual.m[i], expected.m[i], tolerance) << "column " << i / 4 << ", row " << i % 4;
}

}  // namespace

class ViewTransforms : public testing::Test {
 protected:
  void SetUp() override {
    openSpheresWindow();
    resetSpheresState();
  }
};

TEST_F(ViewTransforms, LeaveTheMatrixAsItWasAtTheInitialState) {
  const struct {
    const char *name;
    void (*apply)(void);
  } transforms[] = {
      {"camera", viewerApplyCamera},
      {"orientation", viewerApplyOrientation},
      {"camera then orientation", applyBoth},
  };
  for (const auto &t : transforms) {
    SCOPED_TRACE(t.name);
    const Matrix after = modelviewAfter(t.apply);
    for (int i = 0; i < 16; i++)
      EXPECT_FLOAT_EQ((float)after.m[i], startMatrix[i]) << "entry " << i;
  }
}

TEST_F(ViewTransforms, ComposePanRotationsZoomThenOrientationInThatOrder) {
  ViewerState &v = viewerState;
  v.pan[0] = 0.7f;
  v.pan[1] = -1.3f;
  v.cameraRotation[0] = 25.0f;
  v.cameraRotation[1] = -40.0f;
  v.cameraRotation[2] = 70.0f;
  v.zoom = 1.7f;
  v.orientation[0] = 15.0f;
  v.orientation[1] = 100.0f;
  v.orientation[2] = -35.0f;

  const Matrix start = fromFloats(startMatrix);
  const Matrix camera = translation(v.pan[0], v.pan[1], 0) * rotation(v.cameraRotation[0], 0) *
                        rotation(v.cameraRotation[1], 1) * rotation(v.cameraRotation[2], 2) *
                        scaling(v.zoom);
  const Matrix orientation =
      rotation(v.orientation[0], 0) * rotation(v.orientation[1], 1) * rotation(v.orientation[2], 2);
  {
    SCOPED_TRACE("camera");
    expectMatrixNear(modelviewAfter(viewerApplyCamera), start * camera, 1e-5);
  }
  {
    SCOPED_TRACE("orientation");
    expectMatrixNear(modelviewAfter(viewerApplyOrientation), start * orientation, 1e-5);
  }
  {
    SCOPED_TRACE("camera then orientation");
    expectMatrixNear(modelviewAfter(applyBoth), start * camera * orientation, 1e-5);
  }
}

// 250 pixels span the six units of the default view volume: 41.7 per unit.
TEST_F(ViewTransforms, ZoomOfTwoDoublesTheAxesOnScreenAboutTheOrigin) {
  drawFrame();
  const PixelRun one = xAxisLine(lastFrame());
  viewerState.zoom = 2.0f;
  drawFrame();
  const PixelRun two = xAxisLine(lastFrame());

  EXPECT_NEAR(one.length, 42, 1.5) << "the unit x axis at zoom 1";
  EXPECT_NEAR(two.length, 2 * one.length, 2) << "the unit x axis at zoom 2";
  EXPECT_NEAR(two.length, 83, 1.5);
  EXPECT_NEAR(two.start, one.start, 1) << "the origin stays put";
  EXPECT_NEAR(two.row, one.row, 1);
}

TEST_F(ViewTransforms, ZoomOfTwoDoublesTheSpheres) {
  // The sphere at (1.5, 1.5) is panned to the middle of the window, where its
  // whole disc shows at either zoom (the pan is not scaled, so it grows with
  // the zoom).
  int width[2], height[2];
  const float zooms[2] = {1.0f, 2.0f};
  for (int i = 0; i < 2; i++) {
    viewerState.zoom = zooms[i];
    viewerState.pan[0] = viewerState.pan[1] = -1.5f * zooms[i];
    drawFrame();
    const Frame frame = lastFrame();
    width[i] = drawnWidthThrough(frame, 125, 125);
    height[i] = drawnHeightThrough(frame, 125, 125);
  }
  EXPECT_NEAR(width[0], 83, 4) << "a unit sphere is two units across";
  EXPECT_NEAR(width[1], 2 * width[0], 2);
  EXPECT_NEAR(height[1], 2 * height[0], 2);
}

TEST_F(ViewTransforms, PanMovesThePictureAlikeAtEveryZoom) {
  // 0.6 units are 25 pixels, 0.36 units 15 pixels.
  for (float zoom : {1.0f, 2.0f, 0.5f}) {
    SCOPED_TRACE(testing::Message() << "zoom " << zoom);
    viewerState.zoom = zoom;
    viewerState.pan[0] = viewerState.pan[1] = 0.0f;
    drawFrame();
    const PixelRun still = xAxisLine(lastFrame());
    viewerState.pan[0] = 0.6f;
    viewerState.pan[1] = -0.36f;
    drawFrame();
    const PixelRun moved = xAxisLine(lastFrame());
    ASSERT_GT(still.length, 0);
    EXPECT_NEAR(moved.start - still.start, 25, 1) << "right";
    EXPECT_NEAR(moved.row - still.row, 15, 1) << "down";
    EXPECT_NEAR(moved.length, still.length, 1);
  }
}
