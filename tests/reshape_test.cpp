// The reshape callback: viewport, orthographic projection stretched by the
// window's aspect ratio, and the modelview reset, read back from OpenGL.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <cmath>

#include "frame_features.h"
#include "scene.h"
#include "test_window.h"
#include "viewer_state.h"

namespace {

struct Bounds {
  double left, right, bottom, top;
};

// The matrix glOrtho multiplies by, column-major as OpenGL returns it.
void orthoMatrix(const Bounds &b, double zNear, double zFar, double m[16]) {
  for (int i = 0; i < 16; i++) m[i] = 0;
  m[0] = 2 / (b.right - b.left);
  m[5] = 2 / (b.top - b.bottom);
  m[10] = -2 / (zFar - zNear);
  m[12] = -(b.right + b.left) / (b.right - b.left);
  m[13] = -(b.top + b.bottom) / (b.top - b.bottom);
  m[14] = -(zFar + zNear) / (zFar - zNear);
  m[15] = 1;
}

void expectMatrixNear(const double actual[16], const double expected[16]) {
  for (int i = 0; i < 16; i++)
    EXPECT_NEAR(actual[i], expected[i], 1e-6 * std::max(1.0, std::abs(expected[i])))
        << "element " << i;
}

void expectOrthographic(const Bounds &b, double zNear, double zFar) {
  double actual[16], expected[16];
  glGetDoublev(GL_PROJECTION_MATRIX, actual);
  orthoMatrix(b, zNear, zFar, expected);
  expectMatrixNear(actual, expected);
}

void expectModelviewIdentity() {
  GLint mode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(mode, GL_MODELVIEW);
  float m[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  for (int i = 0; i < 16; i++) EXPECT_EQ(m[i], i % 5 == 0 ? 1.0f : 0.0f) << "element " << i;
}

void expectViewport(int width, int height) {
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[0], 0);
  EXPECT_EQ(viewport[1], 0);
  EXPECT_EQ(viewport[2], width);
  EXPECT_EQ(viewport[3], height);
}

// Leaves both matrices and the matrix mode in a state a reshape must undo.
void disturbMatrices() {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(1, 2, 3);
  glRotatef(30, 1, 1, 0);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glRotatef(10, 0, 0, 1);
}

class Reshape : public testing::Test {
 protected:
  void SetUp() override {
    openSpheresWindow();
    resetSpheresState();
    programVolume = viewerViewVolume;
  }
  void TearDown() override {
    viewerViewVolume = programVolume;
    if (glutGet(GLUT_WINDOW_WIDTH) != 250 || glutGet(GLUT_WINDOW_HEIGHT) != 250) {
      EXPECT_TRUE(resizeWindow(250, 250));
    }
    viewerReshape(250, 250);
    resetSpheresState();
  }
  ViewVolume programVolume;
};

struct ReshapeCase {
  const char *name;
  ViewVolume volume;
  int width, height;
  Bounds expected;
};

void PrintTo(const ReshapeCase &c, std::ostream *out) {
  *out << c.name;
}

static const ViewVolume spheresVolume = {-3, 3, -3, 3, -500, 500};
static const ViewVolume offCentreVolume = {0, 4, -1, 3, -10, 10};

static const ReshapeCase reshapeCases[] = {
    {"square", spheresVolume, 250, 250, {-3, 3, -3, 3}},
    {"wide", spheresVolume, 500, 250, {-6, 6, -3, 3}},
    {"tall", spheresVolume, 250, 500, {-3, 3, -6, 6}},
    {"very_wide", spheresVolume, 400, 100, {-12, 12, -3, 3}},
    {"one_pixel_wide", spheresVolume, 1, 300, {-3, 3, -900, 900}},
    {"odd_ratio", spheresVolume, 250, 333, {-3, 3, -3 * 333.0 / 250, 3 * 333.0 / 250}},
    // The bounds are multiplied about 0, not about the middle of the range.
    {"off_centre_wide", offCentreVolume, 500, 250, {0, 8, -1, 3}},
    {"off_centre_tall", offCentreVolume, 250, 500, {0, 4, -2, 6}},
};

class ReshapeCases : public Reshape, public testing::WithParamInterface<ReshapeCase> {};

TEST_P(ReshapeCases, BoundsStretchTheLongerSideByTheAspectRatio) {
  const ReshapeCase &c = GetParam();
  viewerViewVolume = c.volume;
  double bounds[4];
  ASSERT_EQ(viewerProjectionBounds(c.width, c.height, bounds), 1);
  EXPECT_DOUBLE_EQ(bounds[0], c.expected.left);
  EXPECT_DOUBLE_EQ(bounds[1], c.expected.right);
  EXPECT_DOUBLE_EQ(bounds[2], c.expected.bottom);
  EXPECT_DOUBLE_EQ(bounds[3], c.expected.top);
}

TEST_P(ReshapeCases, SetsViewportOrthographicProjectionAndIdentityModelview) {
  const ReshapeCase &c = GetParam();
  viewerViewVolume = c.volume;
  disturbMatrices();
  viewerReshape(c.width, c.height);
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
  expectViewport(c.width, c.height);
  expectOrthographic(c.expected, c.volume.zNear, c.volume.zFar);
  expectModelviewIdentity();
}

INSTANTIATE_TEST_SUITE_P(Sizes, ReshapeCases, testing::ValuesIn(reshapeCases),
                         [](const testing::TestParamInfo<ReshapeCase> &info) {
                           return std::string(info.param.name);
                         });

TEST_F(Reshape, EachReshapeStartsAgainFromTheRequestedVolume) {
  viewerReshape(500, 250);
  viewerReshape(250, 500);
  viewerReshape(250, 250);
  expectOrthographic({-3, 3, -3, 3}, -500, 500);
  EXPECT_EQ(viewerViewVolume.left, -3);
  EXPECT_EQ(viewerViewVolume.right, 3);
  EXPECT_EQ(viewerViewVolume.bottom, -3);
  EXPECT_EQ(viewerViewVolume.top, 3);
  EXPECT_EQ(viewerViewVolume.zNear, -500);
  EXPECT_EQ(viewerViewVolume.zFar, 500);
}

// Everything with an eye-space z from -500 to 500 is inside, in front of the
// eye and behind it alike.
TEST_F(Reshape, DepthRangeRunsFromMinus500To500) {
  viewerReshape(250, 250);
  double m[16];
  glGetDoublev(GL_PROJECTION_MATRIX, m);
  const struct {
    double z;
    bool inside;
  } cases[] = {{-499, true}, {0, true}, {499, true}, {-501, false}, {501, false}};
  for (const auto &c : cases) {
    const double clipZ = m[10] * c.z + m[14];
    EXPECT_EQ(std::abs(clipZ) <= 1, c.inside) << "eye z " << c.z;
  }
}

// The window really resized through GLUT: the program's reshape, which the
// start-up registered, runs from the event loop and fits the view volume the
// start-up set (x and y from -3 to 3, depth from -500 to 500) to each size,
// and the next frame is drawn through the stretched projection.
TEST_F(Reshape, ResizingTheWindowRunsTheProgramsReshape) {
  const struct {
    int width, height;
    Bounds expected;
  } cases[] = {{500, 250, {-6, 6, -3, 3}}, {250, 500, {-3, 3, -6, 6}}, {250, 250, {-3, 3, -3, 3}}};
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    disturbMatrices();
    glMatrixMode(GL_MODELVIEW);
    ASSERT_TRUE(resizeWindow(c.width, c.height)) << "the reshape never came";
    expectOrthographic(c.expected, -500, 500);
    expectModelviewIdentity();

    // The frame is drawn around the window's centre with square units:
    // each sphere's centre 62.5 px from it along both axes.
    drawFrame();
    const Frame frame = lastFrame();
    ASSERT_EQ(frame.width, c.width);
    ASSERT_EQ(frame.height, c.height);
    for (int sx : {-1, 1})
      for (int sy : {-1, 1}) {
        const int x = (int)(c.width / 2.0 + sx * 62.5), y = (int)(c.height / 2.0 - sy * 62.5);
        EXPECT_FALSE(isBackground(frame.at(x, y))) << "no sphere at " << x << "," << y;
        EXPECT_TRUE(isBackground(frame.at(x + sx * 48, y - sy * 48)))
            << "drawn beyond the sphere at " << x << "," << y;
      }
  }
}

// A window without width or height would make the aspect ratio divide by
// zero: the reshape keeps the last good projection, and the next real size
// computes a fresh one.
struct EmptyCase {
  int width, height;
};
class EmptyWindow : public Reshape, public testing::WithParamInterface<EmptyCase> {};

TEST_P(EmptyWindow, HasNoBounds) {
  double bounds[4] = {7, 7, 7, 7};
  EXPECT_EQ(viewerProjectionBounds(GetParam().width, GetParam().height, bounds), 0);
  for (double b : bounds) EXPECT_EQ(b, 7) << "bounds are left alone";
}

TEST_P(EmptyWindow, KeepsTheLastGoodProjection) {
  viewerReshape(500, 250);
  float good[16];
  glGetFloatv(GL_PROJECTION_MATRIX, good);
  disturbMatrices();
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(good);

  viewerReshape(GetParam().width, GetParam().height);
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
  float kept[16];
  glGetFloatv(GL_PROJECTION_MATRIX, kept);
  for (int i = 0; i < 16; i++) {
    EXPECT_TRUE(std::isfinite(kept[i])) << "element " << i;
    EXPECT_EQ(kept[i], good[i]) << "element " << i;
  }
  expectViewport(GetParam().width, GetParam().height);
  expectModelviewIdentity();
}

TEST_P(EmptyWindow, NextRealSizeDrawsTheSameFrameAsBefore) {
  viewerReshape(250, 250);
  drawFrame();
  const Frame before = lastFrame();

  viewerReshape(GetParam().width, GetParam().height);
  viewerReshape(250, 250);
  expectOrthographic({-3, 3, -3, 3}, -500, 500);
  drawFrame();
  const Frame after = lastFrame();
  ASSERT_EQ(after.width, before.width);
  ASSERT_EQ(after.height, before.height);
  EXPECT_TRUE(after.rgb == before.rgb);
}

INSTANTIATE_TEST_SUITE_P(Sizes, EmptyWindow,
                         testing::Values(EmptyCase{0, 250}, EmptyCase{250, 0}, EmptyCase{0, 0}),
                         [](const testing::TestParamInfo<EmptyCase> &info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
