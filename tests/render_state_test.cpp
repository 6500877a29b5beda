// The render state the scene sets up, read back from OpenGL.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <stdlib.h>

#include "scene.h"
#include "test_window.h"

// Each test reads the current OpenGL context's state, so SetUp opens the program's window before
// calling resetSpheresState.
class RenderState : public testing::Test {
 protected:
  void SetUp() override {
    openSpheresWindow();
    resetSpheresState();
  }
};

TEST_F(RenderState, ClearsToLightGreyWithZeroAlpha) {
  float clear[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  // The clear value is stored as given, so 0.75 reads back exactly; on screen it becomes 191 (0.75
  // × 255 = 191.25).
  EXPECT_FLOAT_EQ(clear[0], 0.75f);
  EXPECT_FLOAT_EQ(clear[1], 0.75f);
  EXPECT_FLOAT_EQ(clear[2], 0.75f);
  EXPECT_FLOAT_EQ(clear[3], 0.0f);
}

TEST_F(RenderState, EnablesNormalizeDepthLightingAndThreeLights) {
  for (GLenum cap : {GL_NORMALIZE, GL_DEPTH_TEST, GL_LIGHTING, GL_LIGHT0, GL_LIGHT1, GL_LIGHT2})
    EXPECT_TRUE(glIsEnabled(cap)) << "capability 0x" << std::hex << cap;
  // Only lights 0 to 2 are switched on: light 3 stays off, and colour material is off too.
  EXPECT_FALSE(glIsEnabled(GL_LIGHT3));
  EXPECT_FALSE(glIsEnabled(GL_COLOR_MATERIAL));
  GLint shade = 0;
  glGetIntegerv(GL_SHADE_MODEL, &shade);
  EXPECT_EQ(shade, GL_SMOOTH);
}

struct LightCase {
  GLenum light;
  float position[4];
  float diffuse[4];
};

// A w of 0 in GL_POSITION makes each light directional, and the position reads back in eye
// coordinates.
TEST_F(RenderState, LightsAreDirectionalInEyeSpaceWithPaletteColours) {
  const LightCase cases[] = {
      {GL_LIGHT0, {1, 1, 1, 0}, {0, 1, 0, 1}},
      {GL_LIGHT1, {-1, 1, 1, 0}, {0, 0, 1, 1}},
      {GL_LIGHT2, {0, -1, 1, 0}, {1, 0, 0, 1}},
  };
  for (const LightCase &c : cases) {
    float position[4], diffuse[4];
    glGetLightfv(c.light, GL_POSITION, position);
    glGetLightfv(c.light, GL_DIFFUSE, diffuse);
    for (int i = 0; i < 4; i++) {
      EXPECT_FLOAT_EQ(position[i], c.position[i]) << "light " << c.light - GL_LIGHT0;
      EXPECT_FLOAT_EQ(diffuse[i], c.diffuse[i]) << "light " << c.light - GL_LIGHT0;
    }
  }
}

TEST_F(RenderState, TextureImageIsTheCheckerboard) {
  unsigned char image[8 * 8 * 3];
  // Packing rows tightly makes texel (r, c) start at byte (r*8+c)*3, so texel (1, 0) starts at
  // byte 24.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, image);
  GLint width = 0, height = 0, components = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &components);
  EXPECT_EQ(width, 8);
  EXPECT_EQ(height, 8);
  // The internal format reads back as 3, the legacy component count for RGB.
  EXPECT_EQ(components, 3);

  // Black (.) and white (#) texels, row 0 first: a checkerboard of single
  // texels, black in the corner texel (0, 0).
  const char *const rows[8] = {
      ".#.#.#.#", "#.#.#.#.", ".#.#.#.#", "#.#.#.#.",
      ".#.#.#.#", "#.#.#.#.", ".#.#.#.#", "#.#.#.#.",
  };
  // Every component of every texel is compared against the drawn pattern, so a swapped row or
  // channel shows which texel it is in.
  for (int r = 0; r < 8; r++)
    for (int c = 0; c < 8; c++)
      for (int b = 0; b < 3; b++)
        EXPECT_EQ(image[(r * 8 + c) * 3 + b], rows[r][c] == '#' ? 255 : 0)
            << "texel " << r << "," << c << ", component " << b;

  EXPECT_EQ(image[0], 0) << "texel (0, 0) is black";
  EXPECT_EQ(image[3], 255) << "texel (0, 1) is white";
  EXPECT_EQ(image[8 * 3], 255) << "row 1 starts white";
  int white = 0;
  // A texel counts as white when its red and green are 255, and half of the 64 texels, 32, must
  // be.
  for (int t = 0; t < 64; t++) white += image[t * 3] == 255 && image[t * 3 + 1] == 255;
  EXPECT_EQ(white, 32);
}

TEST_F(RenderState, CheckerboardTexelsFollowTheirRowAndColumn) {
  // The caller owns the returned buffer and releases it with free below.
  unsigned char *pixels = makeCheckerTexture();
  ASSERT_NE(pixels, nullptr);
  for (int r = 0; r < 8; r++)
    for (int c = 0; c < 8; c++)
      for (int b = 0; b < 3; b++)
        EXPECT_EQ(pixels[(r * 8 + c) * 3 + b], (r + c) % 2 ? 255 : 0) << r << "," << c;
  free(pixels);
}

TEST_F(RenderState, TextureRepeatsWithNearestFilteringAndModulates) {
  const struct {
    GLenum parameter;
    GLint value;
  } cases[] = {
      {GL_TEXTURE_WRAP_S, GL_REPEAT},
      {GL_TEXTURE_WRAP_T, GL_REPEAT},
      {GL_TEXTURE_MAG_FILTER, GL_NEAREST},
      {GL_TEXTURE_MIN_FILTER, GL_NEAREST},
  };
  for (const auto &c : cases) {
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, c.parameter, &value);
    EXPECT_EQ(value, c.value) << "parameter 0x" << std::hex << c.parameter;
  }
  GLint mode = 0;
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
  EXPECT_EQ(mode, GL_MODULATE);
  GLint bound = -1;
  // A binding of 0 means no texture object was bound when the image was loaded.
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(bound, 0) << "the image lives in the default texture";
}

TEST_F(RenderState, WindowIsSpheres250By250At50_50) {
  // glutGet reports the current window's geometry and visual, which agrees with what the
  // end-to-end test reads through X.
  EXPECT_EQ(glutGet(GLUT_WINDOW_WIDTH), 250);
  EXPECT_EQ(glutGet(GLUT_WINDOW_HEIGHT), 250);
  EXPECT_EQ(glutGet(GLUT_WINDOW_X), 50);
  EXPECT_EQ(glutGet(GLUT_WINDOW_Y), 50);
  EXPECT_TRUE(glutGet(GLUT_WINDOW_DOUBLEBUFFER));
  EXPECT_GT(glutGet(GLUT_WINDOW_DEPTH_SIZE), 0);
  EXPECT_TRUE(glutGet(GLUT_WINDOW_RGBA));
}

TEST_F(RenderState, FirstFrameShowsTheLightGreyBackground) {
  const Frame frame = lastFrame();
  ASSERT_EQ(frame.width, 250);
  for (auto [x, y] : {std::pair{0, 0}, {249, 0}, {0, 249}, {249, 249}, {125, 20}}) {
    const unsigned char *p = frame.at(x, y);
    // 191 is the clear value 0.75 scaled to 8 bits, checked at the four corners and near the top
    // middle.
    EXPECT_EQ(p[0], 191);
    EXPECT_EQ(p[1], 191);
    EXPECT_EQ(p[2], 191);
  }
}
