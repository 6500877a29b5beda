// Text labels drawn with the toolkit's bitmap fonts, read back from the real
// OpenGL in the program's window: the glyphs as they land in the frame
// buffer, the advances of every font, the display lists behind them, the
// depth test against the scene, and texts that do not fit.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "gl_canvas.h"
#include "glyph_rows.h"
#include "labels.h"
#include "scene.h"
#include "test_window.h"

namespace {

// Where the glyph tests put their anchor, in window pixels.  The half pixel
// keeps the raster position away from pixel edges: the cell's lower-left
// pixel is (anchorX, anchorY - 2), the glyph origin being (0, 2).
static const int anchorX = 100, anchorY = 100;
static const int cellWidth = 8;
static const int margin = 4;  // pixels checked around the cell, which must stay black

// Font advances by font number 1..4, with the small font's 'f' and 'i'.
float advanceOf(int font, int code) {
  static const int usual[] = {10, 6, 10, 8};
  if (font == 2 && code == 'f') return 4;
  if (font == 2 && code == 'i') return 3;
  return usual[font - 1];
}

void setText(const std::string &text) {
  ASSERT_LT(text.size(), sizeof viewerLabelState.labelText);
  memcpy(viewerLabelState.labelText, text.c_str(), text.size() + 1);
}

class Labels : public testing::Test {
 protected:
  void SetUp() override {
    openSpheresWindow();
    resetSpheresState();
  }
};

// Labels drawn at the glyph tests' anchor under a one-unit-per-pixel
// projection, in white on black.
class LabelsOnCanvas : public Labels {
 protected:
  void SetUp() override {
    Labels::SetUp();
    canvas = std::make_unique<Canvas>();
  }
  void TearDown() override { canvas.reset(); }

  // Draws text in a font from a cleared buffer; returns the pixels around
  // the cell(s) and, in *advance, how far the raster position moved.
  PixelBlock draw(int font, const std::string &text, float *advance = nullptr, int cells = 1) {
    canvas->clear();
    glColor3f(1, 1, 1);
    viewerSetLabelAnchor(anchorX + 0.5f, anchorY + 0.5f, 0);
    setText(text);
    const RasterPosition before = rasterPosition();
    viewerDrawText(1, font);
    const RasterPosition after = rasterPosition();
    if (advance) *advance = after.x - before.x;
    EXPECT_EQ(after.y, before.y) << "text only advances horizontally";
    return readBlock(anchorX - margin, anchorY - 2 - margin, cells * 10 + 2 * margin,
                     13 + 2 * margin);
  }

  std::unique_ptr<Canvas> canvas;
};

TEST_F(LabelsOnCanvas, GlyphsLandWithTheirRowsAndOriginAtTheAnchor) {
  const struct {
    int font;
    char code;
    GlyphRows rows;
  } cases[] = {
      {1, 'x', labelGlyphX},
      {1, 'y', labelGlyphY},
      {1, 'z', labelGlyphZ},
      {4, 'F', accentGlyphF},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string("font ") + std::to_string(c.font) + " '" + c.code + "'");
    const PixelBlock block = draw(c.font, std::string(1, c.code));
    const int cellX = anchorX, cellY = anchorY - 2;
    for (int y = block.y; y < block.y + block.height; y++) {
      for (int x = block.x; x < block.x + block.width; x++) {
        const int col = x - cellX, row = y - cellY;
        const bool inCell = col >= 0 && col < cellWidth && row >= 0 && row < 13;
        const bool set = inCell && (c.rows[row] & (0x80 >> col));
        if (set)
          EXPECT_TRUE(block.is(x, y, 255, 255, 255)) << "cell pixel " << col << "," << row;
        else
          EXPECT_TRUE(block.isBlack(x, y)) << "pixel " << col << "," << row << " of the cell";
      }
    }
  }
}

TEST_F(LabelsOnCanvas, TextTakesTheCurrentColour) {
  canvas->clear();
  glColor3f(1, 0, 1);
  viewerSetLabelAnchor(anchorX + 0.5f, anchorY + 0.5f, 0);
  viewerPrintLabel("z");
  const PixelBlock block = readBlock(anchorX, anchorY - 2, cellWidth, 13);
  // The bottom stroke of 'z' is its row 2, all eight pixels.
  for (int x = anchorX; x < anchorX + cellWidth; x++)
    EXPECT_TRUE(block.is(x, anchorY, 255, 0, 255));
}

// Every code with a glyph, alone, moves the raster position by its font's
// advance; a whole string by the sum, drawn in one go.
TEST_F(LabelsOnCanvas, EveryCodeAdvancesByItsFontsAdvance) {
  for (int font = 1; font <= FONT_COUNT; font++) {
    float sum = 0;
    std::string all;
    for (int code = 32; code <= 125; code++) {
      float advance = 0;
      draw(font, std::string(1, (char)code), &advance);
      EXPECT_EQ(advance, advanceOf(font, code)) << "font " << font << ", code " << code;
      sum += advanceOf(font, code);
      all += (char)code;
    }
    float advance = 0;
    draw(font, all, &advance);
    EXPECT_EQ(advance, sum) << "font " << font << ", codes 32 to 125 in one text";
  }
}

TEST_F(LabelsOnCanvas, SmallFontNarrowsFAndI) {
  const struct {
    const char *text;
    float advance;
  } cases[] = {{"fi", 7}, {"if1", 13}, {"Pif", 13}, {"(x+y)", 30}, {"iiii", 12}};
  for (const auto &c : cases) {
    float advance = 0;
    draw(2, c.text, &advance);
    EXPECT_EQ(advance, c.advance) << c.text;
  }
}

TEST_F(LabelsOnCanvas, FontNumbersOutsideTwoToFourSelectTheLabelFont) {
  const PixelBlock labelX = draw(1, "x");
  for (int other : {2, 3, 4})
    EXPECT_NE(draw(other, "x").rgb, labelX.rgb) << "font " << other << " has an 'x' of its own";
  for (int font : {0, 5, -1, 100}) {
    float advance = 0;
    EXPECT_EQ(draw(font, "x", &advance).rgb, labelX.rgb) << "font " << font;
    EXPECT_EQ(advance, 10) << "font " << font;
  }
}

// Codes 1..31, 126 and 127 name empty lists of the font's block, and so do
// bytes 128..255, which the text code turns into 127.  Lists after a font's
// block belong to the next font, or (after font 4's) to nobody: a trap block
// there, whose every list draws a pixel and moves on, catches a byte that
// strays out of its font's block.
TEST_F(LabelsOnCanvas, CodesWithoutGlyphDrawAndAdvanceNothing) {
  const int window = glutGetWindow();
  ASSERT_TRUE(viewerFontSet.fontsBuilt[window]) << "the first frame printed the axis labels";
  const int trap = viewerFontSet.fontBase[3][window] + 128;
  for (int c = 0; c < 128; c++) ASSERT_FALSE(glIsList(trap + c)) << "list " << trap + c;
  static const unsigned char dot = 0x80;
  for (int c = 0; c < 128; c++) {
    glNewList(trap + c, GL_COMPILE);
    glBitmap(1, 1, 0, 0, 1, 0, &dot);
    glEndList();
  }

  std::vector<int> codes;
  for (int c = 1; c <= 31; c++) codes.push_back(c);
  for (int c = 126; c <= 255; c++) codes.push_back(c);
  for (int font = 1; font <= 4; font++) {
    for (int code : codes) {
      float advance = -1;
      const PixelBlock block = draw(font, std::string(1, (char)code), &advance);
      EXPECT_EQ(advance, 0) << "font " << font << ", code " << code;
      EXPECT_EQ(block.litCount(), 0) << "font " << font << ", code " << code;
    }
  }
  glDeleteLists(trap, 128);
}

TEST_F(LabelsOnCanvas, EmptyTextAndBytesWithoutGlyphBetweenLetters) {
  float advance = -1;
  EXPECT_EQ(draw(1, "", &advance).litCount(), 0);
  EXPECT_EQ(advance, 0);

  // 0xE1 is 'a' + 128: were it not kept in font 1's block, it would reach
  // font 2's 'a', which draws and advances.
  const PixelBlock plain = draw(1, "xy", nullptr, 2);
  const PixelBlock mixed = draw(1, "x\x01~\x7f\x80\xe1\xffy", &advance, 2);
  EXPECT_EQ(advance, 20);
  EXPECT_EQ(mixed.rgb, plain.rgb);
  EXPECT_GT(plain.litCount(), 0);
}

// A byte printed between two letters: 0 ends the text there; any other is
// kept in the text, and draws and advances nothing (128..255 stand for the
// empty list 127 of the font's block; 160 and 193 would otherwise reach the
// next font's space and 'A').
TEST_F(LabelsOnCanvas, PrintedBytesWithoutGlyphAreKeptButDrawNothing) {
  // "A", the byte and "B" in white on black, and how far the text advanced.
  auto print = [this](const char *format, int byte, float *advance) {
    canvas->clear();
    glColor3f(1, 1, 1);
    viewerSetLabelAnchor(anchorX + 0.5f, anchorY + 0.5f, 0);
    const RasterPosition before = rasterPosition();
    viewerPrintLabel(format, byte);
    *advance = rasterPosition().x - before.x;
    return readBlock(anchorX - margin, anchorY - 2 - margin, 3 * 10 + 2 * margin, 13 + 2 * margin);
  };
  float plainAdvance = 0;
  const PixelBlock plain = print("AB%c", 0, &plainAdvance);
  ASSERT_FLOAT_EQ(plainAdvance, 20);
  ASSERT_GT(plain.litCount(), 0) << "\"AB\" drew nothing";
  for (int byte : {0, 31, 126, 127, 128, 160, 193, 255}) {
    SCOPED_TRACE("byte " + std::to_string(byte));
    float advance = 0;
    const PixelBlock drawn = print("A%cB", byte, &advance);
    if (byte == 0) {
      EXPECT_EQ(strlen(viewerLabelState.labelText), 1u) << "byte 0 ends the text";
      EXPECT_FLOAT_EQ(advance, 10);
    } else {
      EXPECT_EQ(strlen(viewerLabelState.labelText), 3u);
      EXPECT_FLOAT_EQ(advance, 20) << "the byte advanced";
      EXPECT_EQ(drawn.rgb, plain.rgb) << "the byte drew something";
    }
  }
}

// ---------------------------------------------------------------------------
// Display lists.  The program's first frame printed the axis labels, which
// built this window's fonts.

std::array<int, FONT_COUNT> basesOf(int window) {
  std::array<int, FONT_COUNT> bases;
  for (int f = 0; f < FONT_COUNT; f++) bases[f] = viewerFontSet.fontBase[f][window];
  return bases;
}

// A list name that glGenLists hands out now (and that is given back).
GLuint probeListName() {
  const GLuint name = glGenLists(1);
  glDeleteLists(name, 1);
  return name;
}

TEST_F(Labels, EachFontHasABlockOf128ListsOfItsOwn) {
  const int window = glutGetWindow();
  ASSERT_GE(window, 1);
  ASSERT_LT(window, FONT_WINDOW_SLOTS);
  EXPECT_EQ(viewerFontSet.fontsBuilt[window], 1);
  const std::array<int, FONT_COUNT> bases = basesOf(window);
  for (int f = 0; f < FONT_COUNT; f++) {
    EXPECT_GT(bases[f], 0) << "font " << f + 1;
    for (int g = 0; g < f; g++)
      EXPECT_GE(abs(bases[f] - bases[g]), FONT_LIST_COUNT) << "fonts " << g + 1 << ", " << f + 1;
  }
}

// Each list called on its own: those of codes 32..125 hold one bitmap with
// the font's advance, the others nothing at all.  (Mesa reports every name
// glGenLists reserved as a list, compiled or not, so glIsList cannot tell an
// empty list here; calling it can.)
TEST_F(Labels, EveryListOfABlockHoldsItsGlyphOrNothing) {
  const int window = glutGetWindow();
  Canvas canvas;
  glColor3f(1, 1, 1);
  for (int font = 1; font <= FONT_COUNT; font++) {
    for (int c = 0; c < FONT_LIST_COUNT; c++) {
      const bool glyph = c >= 32 && c <= 125;
      canvas.clear();
      glRasterPos2f(anchorX + 0.5f, anchorY + 0.5f);
      glCallList(viewerFontSet.fontBase[font - 1][window] + c);
      EXPECT_EQ(rasterPosition().x - (anchorX + 0.5f), glyph ? advanceOf(font, c) : 0)
          << "font " << font << ", list " << c;
      const PixelBlock drawn = readBlock(anchorX - margin, anchorY - margin, 16, 20);
      if (!glyph) {
        EXPECT_EQ(drawn.litCount(), 0) << "font " << font << ", list " << c;
      }
    }
  }
  // One glyph each that no font leaves blank, to show the lists draw.
  for (int font : {1, 3}) {
    canvas.clear();
    glRasterPos2f(anchorX + 0.5f, anchorY + 0.5f);
    glCallList(viewerFontSet.fontBase[font - 1][window] + 'A');
    EXPECT_GT(readBlock(anchorX - margin, anchorY - margin, 16, 20).litCount(), 0) << font;
  }
}

TEST_F(Labels, FurtherLabelsAndFramesGenerateNoLists) {
  const int window = glutGetWindow();
  const std::array<int, FONT_COUNT> bases = basesOf(window);
  // How far one probe moves the names glGenLists hands out; were the fonts
  // built again, 512 more names would be taken in between.
  const GLuint first = probeListName();
  const GLuint second = probeListName();
  for (int frame = 0; frame < 5; frame++) drawFrame();
  {
    Canvas canvas;
    for (int font = 1; font <= 4; font++) {
      viewerSetLabelAnchor(10, 10, 0);
      setText("label");
      viewerDrawText(1, font);
      viewerPrintLabel("%d", font);
    }
  }
  EXPECT_EQ(basesOf(window), bases);
  EXPECT_EQ(viewerFontSet.fontsBuilt[window], 1);
  EXPECT_EQ(probeListName() - second, second - first) << "no list names were taken";
}

// ---------------------------------------------------------------------------
// The depth test, under the program's own projection: a unit sphere at the
// origin, drawn in blue, and a white "x" anchored on the z axis in front of
// it or behind it.

struct DepthCase {
  const char *what;
  float anchorZ;
  int depthTest;
  bool sphereAfterText;
  bool visible;
};

TEST_F(Labels, DepthTestAgainstASphere) {
  const DepthCase cases[] = {
      {"depth-tested, behind the sphere", -2, 1, false, false},
      {"depth-tested, in front of the sphere", 2, 1, false, true},
      {"untested, behind the sphere drawn before", -2, 0, false, true},
      {"untested, in front, sphere drawn after", 2, 0, true, false},
      {"depth-tested, in front, sphere drawn after", 2, 1, true, true},
  };
  Canvas canvas(CanvasProjection::Scene);
  glEnable(GL_DEPTH_TEST);
  const int cx = glutGet(GLUT_WINDOW_WIDTH) / 2, cy = glutGet(GLUT_WINDOW_HEIGHT) / 2;
  auto sphere = [] {
    glColor3f(0, 0, 1);
    drawSphere(sceneState.subdivisions);
  };
  for (const DepthCase &c : cases) {
    canvas.clear();
    if (!c.sphereAfterText) sphere();
    glColor3f(1, 1, 1);
    viewerSetLabelAnchor(0, 0, c.anchorZ);
    setText("x");
    viewerDrawText(c.depthTest, 1);
    if (c.sphereAfterText) sphere();
    const PixelBlock cell = readBlock(cx - margin, cy - margin, 16, 16);
    int white = 0, blue = 0;
    for (int y = cell.y; y < cell.y + cell.height; y++)
      for (int x = cell.x; x < cell.x + cell.width; x++) {
        white += cell.is(x, y, 255, 255, 255);
        blue += cell.is(x, y, 0, 0, 255);
      }
    EXPECT_EQ(white, c.visible ? litPixelsOf(labelGlyphX) : 0) << c.what;
    EXPECT_EQ(white + blue, 16 * 16) << c.what << ": the sphere fills the rest";
  }
}

TEST_F(Labels, DepthIsWrittenOnlyByDepthTestedText) {
  Canvas canvas(CanvasProjection::Scene);
  const int cx = glutGet(GLUT_WINDOW_WIDTH) / 2, cy = glutGet(GLUT_WINDOW_HEIGHT) / 2;
  for (int depthTest : {0, 1}) {
    canvas.clear();
    glColor3f(1, 1, 1);
    viewerSetLabelAnchor(0, 0, 0);
    const float anchorDepth = viewerLabelState.anchor[2];
    setText("x");
    viewerDrawText(depthTest, 1);
    const PixelBlock pixels = readBlock(cx, cy - 2, cellWidth, 13);
    const std::vector<float> depth = readDepth(cx, cy - 2, cellWidth, 13);
    ASSERT_EQ(pixels.litCount(), litPixelsOf(labelGlyphX));
    for (int i = 0; i < cellWidth * 13; i++) {
      const bool lit = pixels.rgb[i * 3] != 0;
      const float expected = depthTest && lit ? anchorDepth : 1.0f;
      EXPECT_NEAR(depth[i], expected, 1e-6) << "depth test " << depthTest << ", pixel " << i;
    }
  }
}

// The settings the text code changes on its way come back as they were.
TEST_F(Labels, DepthTestListBaseAndMatricesAreRestored) {
  Canvas canvas(CanvasProjection::Scene);
  glMatrixMode(GL_PROJECTION);
  glTranslatef(0.25f, 0, 0);  // any matrix that is not the pixel projection
  glMatrixMode(GL_MODELVIEW);
  glRotatef(30, 1, 2, 3);
  glListBase(7);
  auto matrix = [](GLenum which) {
    std::array<float, 16> m;
    glGetFloatv(which, m.data());
    return m;
  };
  const auto modelview = matrix(GL_MODELVIEW_MATRIX), projection = matrix(GL_PROJECTION_MATRIX);
  const GLint modelviewDepth = glInteger(GL_MODELVIEW_STACK_DEPTH);
  const GLint projectionDepth = glInteger(GL_PROJECTION_STACK_DEPTH);
  const GLint attribDepth = glInteger(GL_ATTRIB_STACK_DEPTH);
  for (bool enabledBefore : {false, true})
    for (int depthTest : {0, 1})
      for (float anchorZ : {0.0f, 1000.0f}) {  // a valid and an invalid anchor
        SCOPED_TRACE(testing::Message()
                     << "depth test " << (enabledBefore ? "on" : "off") << " before, depthTest "
                     << depthTest << ", anchor z " << anchorZ);
        if (enabledBefore)
          glEnable(GL_DEPTH_TEST);
        else
          glDisable(GL_DEPTH_TEST);
        viewerSetLabelAnchor(0, 0, anchorZ);
        EXPECT_EQ(viewerLabelState.anchorValid, anchorZ == 0.0f);
        setText("xyz");
        viewerDrawText(depthTest, 1);
        EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), enabledBefore);
        EXPECT_EQ(glInteger(GL_MATRIX_MODE), GL_MODELVIEW);
        EXPECT_EQ(matrix(GL_MODELVIEW_MATRIX), modelview);
        EXPECT_EQ(matrix(GL_PROJECTION_MATRIX), projection);
        EXPECT_EQ(glInteger(GL_MODELVIEW_STACK_DEPTH), modelviewDepth);
        EXPECT_EQ(glInteger(GL_PROJECTION_STACK_DEPTH), projectionDepth);
        EXPECT_EQ(glInteger(GL_ATTRIB_STACK_DEPTH), attribDepth);
        EXPECT_EQ(glInteger(GL_LIST_BASE), 7);
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
      }
}

TEST_F(Labels, AnchorOutsideTheViewVolumeSuppressesTheText) {
  Canvas canvas(CanvasProjection::Scene);
  glColor3f(1, 1, 1);
  for (float z : {1000.0f, -1000.0f}) {
    canvas.clear();
    viewerSetLabelAnchor(0, 0, z);
    EXPECT_EQ(viewerLabelState.anchorValid, 0) << "z " << z;
    viewerPrintLabel("xyz");
    EXPECT_EQ(readBlock(0, 0, glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT)).litCount(),
              0)
        << "z " << z;
  }
}

// ---------------------------------------------------------------------------
// Texts that do not fit labelText are cut at its last byte, and nothing
// after it (the anchor, which follows it in the record) is touched.

struct LongTextCase {
  const char *what;
  size_t length;  // of the text before formatting cuts it
  void (*print)(const std::string &text);
};

TEST_F(Labels, LongTextsAreCutToFitTheBuffer) {
  const LongTextCase cases[] = {
      {"5 characters", 5, [](const std::string &t) { viewerPrintLabel("%s", t.c_str()); }},
      {"1999 characters", 1999, [](const std::string &t) { viewerPrintLabel("%s", t.c_str()); }},
      {"2000 characters", 2000, [](const std::string &t) { viewerPrintLabel("%s", t.c_str()); }},
      {"10000 characters", 10000, [](const std::string &t) { viewerPrintLabel("%s", t.c_str()); }},
      {"1000 + 1000 + 1000 characters", 3000,
       [](const std::string &t) {
         const std::string third = t.substr(0, 1000);
         viewerPrintLabel("%s%s%s", third.c_str(), third.c_str(), third.c_str());
       }},
  };
  Canvas canvas;
  glColor3f(1, 1, 1);
  for (const LongTextCase &c : cases) {
    SCOPED_TRACE(c.what);
    std::string text;
    for (size_t i = 0; i < c.length; i++) text += (char)('a' + i % 1000 % 26);
    viewerSetLabelAnchor(anchorX + 0.5f, anchorY + 0.5f, 0);
    LabelState before;
    memcpy(&before, &viewerLabelState, sizeof before);
    c.print(text);
    const size_t kept = std::min(c.length, sizeof viewerLabelState.labelText - 1);
    ASSERT_EQ(strnlen(viewerLabelState.labelText, sizeof viewerLabelState.labelText), kept);
    EXPECT_EQ(viewerLabelState.labelText[sizeof viewerLabelState.labelText - 1], '\0');
    EXPECT_EQ(std::string(viewerLabelState.labelText), text.substr(0, kept));
    EXPECT_EQ(viewerLabelState.anchorValid, before.anchorValid);
    EXPECT_EQ(memcmp(viewerLabelState.anchor, before.anchor, sizeof before.anchor), 0);
    EXPECT_EQ(rasterPosition().x, anchorX + 0.5f + 10.0f * kept) << "every kept letter is drawn";
  }
}

TEST_F(Labels, PrintLabelFormatsLikePrintf) {
  Canvas canvas;
  viewerSetLabelAnchor(anchorX, anchorY, 0);
  viewerPrintLabel("%s = %d, %.2f%%", "x", -3, 12.5);
  EXPECT_STREQ(viewerLabelState.labelText, "x = -3, 12.50%");
  viewerPrintLabel("%*d", 3000, 42);  // a field wider than the buffer
  EXPECT_EQ(strlen(viewerLabelState.labelText), sizeof viewerLabelState.labelText - 1);
  EXPECT_EQ(viewerLabelState.labelText[0], ' ');
}

}  // namespace
