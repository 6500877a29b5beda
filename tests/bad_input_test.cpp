// Every kind of bad input in one table: the input that the program is never
// to be upset by, and the sound behaviour the code has chosen for each.  The
// cases run in the program's own window, on the real GLUT loop and Mesa:
//
//   reshape to 0 x h, w x 0, 0 x 0   the last good projection stays (no NaN or
//                                    infinity reaches it); the next real size
//                                    draws the same frame as before
//   labels of 1999, 2000, 10000      cut at 1999 bytes, nothing written past
//   characters                       the text buffer, 1999 glyphs drawn
//   window identifiers 9, 10, 11     9 builds its fonts and draws; 10 and 11
//                                    draw no text and build nothing
//   label bytes 0, 31, 126, 127,     0 ends the text; the others draw nothing
//   128, 160, 193, 255               and do not advance (128..255 stand for
//                                    the empty list 127 of the font's block;
//                                    160 and 193 would otherwise reach the
//                                    next font's space and 'A')
//   '-' at n = 3, several times      n stays 3, each press still redraws
//   n = 1000, drawn once             the frame completes, without GL errors
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <math.h>
#include <string.h>

#include <X11/keysym.h>

#include <algorithm>
#include <string>
#include <vector>

#include "labels.h"
#include "scene.h"
#include "test_window.h"
#include "viewer_state.h"
#include "x_input.h"

namespace {

struct BadInput {
  const char *name;
  void (*check)();
};

bool isBackground(const unsigned char *rgb) {
  return rgb[0] == 191 && rgb[1] == 191 && rgb[2] == 191;  // 0.75 grey
}
constexpr int kAdvance = 10;  // the label font's advance
constexpr int kLongest = LABEL_TEXT_SIZE - 1;

void projection(float matrix[16]) {
  glGetFloatv(GL_PROJECTION_MATRIX, matrix);
}

bool allFinite(const float matrix[16]) {
  for (int i = 0; i < 16; i++)
    if (!std::isfinite(matrix[i])) return false;
  return true;
}

float rasterX() {
  float position[4];
  glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
  return position[0];
}

// The label anchor at the scene's origin, which the program's default view
// puts at the window's centre.
void anchorAtOrigin() {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  viewerSetLabelAnchor(0.0f, 0.0f, 0.0f);
  ASSERT_TRUE(viewerLabelState.anchorValid);
}

// --- reshape to an empty window ------------------------------------------
// No X window has a zero width or height, so GLUT never reports one from a
// real window; the reshape callback is called as GLUT would call it.
void reshapeToEmptyKeepsProjection(int width, int height) {
  drawFrame();
  const Frame before = lastFrame();
  float good[16];
  projection(good);

  viewerReshape(width, height);
  float after[16];
  projection(after);
  EXPECT_TRUE(allFinite(after));
  for (int i = 0; i < 16; i++) EXPECT_FLOAT_EQ(after[i], good[i]) << "element " << i;
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);

  // The next real size: the same 250 x 250 view as before, the same frame.
  viewerReshape(250, 250);
  projection(after);
  EXPECT_FLOAT_EQ(after[0], 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(after[5], 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(after[10], -1.0f / 500.0f);
  drawFrame();
  const Frame again = lastFrame();
  ASSERT_EQ(again.width, before.width);
  ASSERT_EQ(again.height, before.height);
  EXPECT_TRUE(again.rgb == before.rgb) << "the frame after the real size differs";
}

// --- long labels ------------------------------------------------------------
void longLabelIsCut(int length) {
  anchorAtOrigin();
  const LabelState before = viewerLabelState;
  const float startX = rasterX();
  const std::string text(length, 'a');
  viewerPrintLabel("%s", text.c_str());

  const int kept = length < kLongest ? length : kLongest;
  EXPECT_EQ((int)strnlen(viewerLabelState.labelText, LABEL_TEXT_SIZE), kept);
  EXPECT_EQ(viewerLabelState.labelText[kLongest], '\0');
  // The fields right after the text are untouched.
  EXPECT_EQ(viewerLabelState.anchorValid, before.anchorValid);
  EXPECT_EQ(memcmp(viewerLabelState.anchor, before.anchor, sizeof before.anchor), 0);
  // One glyph, one advance, for every byte kept.
  EXPECT_FLOAT_EQ(rasterX() - startX, (float)(kept * kAdvance));
}

// --- window identifiers -------------------------------------------------------
void blankDisplay(void) {}

// freeglut numbers windows (and menus) from 1 up and never reuses a number:
// windows are opened until the one wanted; those before it are closed.
void useWindow(int wanted) {
  for (int id = 0; id < wanted;) {
    glutInitWindowSize(40, 40);
    id = glutCreateWindow("bad input");
    glutDisplayFunc(blankDisplay);
    if (id < wanted) glutDestroyWindow(id);
  }
  ASSERT_EQ(glutGetWindow(), wanted);
  pumpEvents();
}

GLint stackDepth(GLenum which) {
  GLint depth = 0;
  glGetIntegerv(which, &depth);
  return depth;
}

void windowIdentifier(int id) {
  useWindow(id);
  // The new window's projection is the identity: the origin is its centre.
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  viewerSetLabelAnchor(0.0f, 0.0f, 0.0f);
  ASSERT_TRUE(viewerLabelState.anchorValid);
  const FontSet fontsBefore = viewerFontSet;
  const float startX = rasterX();
  viewerPrintLabel("abc");

  if (id < FONT_WINDOW_SLOTS) {
    EXPECT_EQ(viewerFontSet.fontsBuilt[id], 1);
    for (int font = 0; font < FONT_COUNT; font++)
      EXPECT_TRUE(glIsList(viewerFontSet.fontBase[font][id] + 'a')) << "font " << font + 1;
    EXPECT_FLOAT_EQ(rasterX() - startX, 3.0f * kAdvance);
  } else {
    EXPECT_EQ(memcmp(&viewerFontSet, &fontsBefore, sizeof viewerFontSet), 0) << "the font records changed";
    for (GLuint name = 1; name <= FONT_COUNT * FONT_LIST_COUNT; name++)
      ASSERT_FALSE(glIsList(name)) << "list " << name << " was built";
    EXPECT_FLOAT_EQ(rasterX(), startX) << "text was drawn";
  }
  EXPECT_EQ(stackDepth(GL_MODELVIEW_STACK_DEPTH), 1);
  EXPECT_EQ(stackDepth(GL_PROJECTION_STACK_DEPTH), 1);
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// --- label bytes ----------------------------------------------------------------
// "A", the byte and "B" drawn in white on black, read back from the window.
std::vector<unsigned char> drawLabel(const char *format, int byte, float *advance) {
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_LIGHTING);
  glColor3f(1.0f, 1.0f, 1.0f);
  anchorAtOrigin();
  const float startX = rasterX();
  viewerPrintLabel(format, byte);
  *advance = rasterX() - startX;
  glFinish();
  std::vector<unsigned char> pixels(64 * 24 * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(120, 120, 64, 24, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  glEnable(GL_LIGHTING);
  glClearColor(0.75f, 0.75f, 0.75f, 0.0f);
  return pixels;
}

void labelByte(int byte) {
  float plainAdvance = 0, advance = 0;
  const std::vector<unsigned char> plain = drawLabel("AB%c", 0, &plainAdvance);
  ASSERT_FLOAT_EQ(plainAdvance, 2.0f * kAdvance);
  ASSERT_NE(std::count(plain.begin(), plain.end(), 255), 0) << "\"AB\" drew nothing";
  const std::vector<unsigned char> drawn = drawLabel("A%cB", byte, &advance);
  if (byte == 0) {
    EXPECT_EQ(strlen(viewerLabelState.labelText), 1u) << "byte 0 ends the text";
    EXPECT_FLOAT_EQ(advance, 1.0f * kAdvance);
  } else {
    EXPECT_EQ(strlen(viewerLabelState.labelText), 3u);
    EXPECT_FLOAT_EQ(advance, 2.0f * kAdvance) << "byte " << byte << " advanced";
    EXPECT_TRUE(drawn == plain) << "byte " << byte << " drew something";
  }
}

// --- tessellation ---------------------------------------------------------------
void minusAtFewest() {
  movePointer(125, 125);
  for (int press = 0; press < 7; press++) typeKey(XK_minus);
  ASSERT_EQ(sceneState.subdivisions, 3);
  for (int press = 0; press < 3; press++) {
    const int frames = framesDrawn();
    typeKey(XK_minus);
    EXPECT_EQ(sceneState.subdivisions, 3);
    EXPECT_TRUE(pumpUntil([frames] { return framesDrawn() > frames; })) << "no redraw";
  }
}

// n = 1000 cannot be typed in the time of a test (990 presses of '+'); the
// count is set as the key handler would leave it.
void thousandSubdivisions() {
  sceneState.subdivisions = 1000;
  const int frames = framesDrawn();
  glutPostRedisplay();
  ASSERT_TRUE(pumpUntil([frames] { return framesDrawn() > frames; }, 50.0)) << "no frame";
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
  EXPECT_EQ(stackDepth(GL_MODELVIEW_STACK_DEPTH), 1);
  const Frame frame = lastFrame();
  // The spheres' centres, 62.5 pixels from the window's centre, are covered;
  // the corners stay background.
  for (auto [x, y] : {std::pair{187, 62}, {62, 187}, {62, 62}, {187, 187}})
    EXPECT_FALSE(isBackground(frame.at(x, y))) << x << "," << y;
  for (auto [x, y] : {std::pair{0, 0}, {249, 249}})
    EXPECT_TRUE(isBackground(frame.at(x, y))) << x << "," << y;
}

const BadInput kBadInputs[] = {
    {"ReshapeToZeroWidth", [] { reshapeToEmptyKeepsProjection(0, 250); }},
    {"ReshapeToZeroHeight", [] { reshapeToEmptyKeepsProjection(250, 0); }},
    {"ReshapeToNothing", [] { reshapeToEmptyKeepsProjection(0, 0); }},
    {"Label1999Characters", [] { longLabelIsCut(1999); }},
    {"Label2000Characters", [] { longLabelIsCut(2000); }},
    {"Label10000Characters", [] { longLabelIsCut(10000); }},
    {"Window9", [] { windowIdentifier(9); }},
    {"Window10", [] { windowIdentifier(10); }},
    {"Window11", [] { windowIdentifier(11); }},
    {"LabelByte0", [] { labelByte(0); }},
    {"LabelByte31", [] { labelByte(31); }},
    {"LabelByte126", [] { labelByte(126); }},
    {"LabelByte127", [] { labelByte(127); }},
    {"LabelByte128", [] { labelByte(128); }},
    {"LabelByte160", [] { labelByte(160); }},
    {"LabelByte193", [] { labelByte(193); }},
    {"LabelByte255", [] { labelByte(255); }},
    {"MinusAtThreeStaysThree", minusAtFewest},
    {"ThousandSubdivisionsDrawOnce", thousandSubdivisions},
};

void PrintTo(const BadInput &input, std::ostream *out) {
  *out << input.name;
}

class BadInputs : public testing::TestWithParam<BadInput> {
 protected:
  void SetUp() override {
    openSpheresWindow();
    resetSpheresState();
  }
};

TEST_P(BadInputs, AreTakenSoundly) {
  GetParam().check();
}

INSTANTIATE_TEST_SUITE_P(Table, BadInputs, testing::ValuesIn(kBadInputs),
                         [](const testing::TestParamInfo<BadInput> &info) {
                           return std::string(info.param.name);
                         });

}  // namespace
