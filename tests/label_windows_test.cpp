// The fonts of each window: every GLUT window has an OpenGL context of its
// own, with its own display lists, so the fonts are built per window
// identifier, on the first text drawn in that window.  These tests open
// further real windows next to the program's; freeglut numbers windows from 1
// upwards and never reuses a number, so the identifiers under test are had by
// opening windows one after the other.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "gl_canvas.h"
#include "glyph_rows.h"
#include "labels.h"
#include "test_window.h"
#include "viewer_state.h"

namespace {

// The records as the program starts, before any window exists.
static const LabelState labelsAtStart = viewerLabelState;
static const FontSet fontsAtStart = viewerFontSet;

static const int windowSize = 120;

void blankDisplay(void) {}

// Opens a window beside the program's and makes it current; its projection
// and modelview are OpenGL's defaults, so (0, 0, 0) is the window's centre.
int openWindow() {
  glutInitWindowPosition(400, 50);
  glutInitWindowSize(windowSize, windowSize);
  const int id = glutCreateWindow("label test");
  glutDisplayFunc(blankDisplay);
  return id;
}

// The windows the tests use, whatever order they run in: the first three
// opened for the first texts in a window and one for its size, then 9, the last with fonts, and
// 10 and 11, beyond the tables.  (The program's window and its quit menu,
// which freeglut counts as a window too, took the first numbers.)  All are
// opened together the first time one is asked for; those in between only to
// get past them, and closed again.
enum WindowUse { FRESH_1, FRESH_2, FRESH_3, FRESH_4, LAST_WITH_FONTS, BEYOND_1, BEYOND_2 };
static const int windowsBeyond[] = {FONT_WINDOW_SLOTS, FONT_WINDOW_SLOTS + 1};  // 10 and 11

int useWindow(WindowUse use) {
  static int ids[7] = {};
  if (!ids[FRESH_1]) {
    for (int opened = 0;;) {
      const int id = openWindow();
      if (opened < LAST_WITH_FONTS) {
        ids[opened++] = id;
        EXPECT_LT(id, FONT_WINDOW_SLOTS - 1) << "the fresh windows have font slots";
      } else if (id >= FONT_WINDOW_SLOTS - 1) {
        ids[LAST_WITH_FONTS + id - (FONT_WINDOW_SLOTS - 1)] = id;
        if (id == windowsBeyond[1]) break;
      } else {
        glutDestroyWindow(id);
      }
    }
    pumpEvents();
  }
  glutSetWindow(ids[use]);
  EXPECT_EQ(glutGetWindow(), ids[use]);
  return ids[use];
}

// No display list names are in use in the current context.
bool noListsExist() {
  for (GLuint name = 1; name <= 4 * FONT_LIST_COUNT + 64; name++)
    if (glIsList(name)) return false;
  return true;
}

// Pixels of the whole current window that are not black.
int litPixels() {
  return readBlock(0, 0, glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT)).litCount();
}

// A white text at the centre of the current window, depth-tested, in font 1;
// returns how far the raster position moved.
float printCentred(const char *text) {
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glColor3f(1, 1, 1);
  viewerSetLabelAnchor(0, 0, 0);
  EXPECT_EQ(viewerLabelState.anchorValid, 1);
  const float before = rasterPosition().x;
  viewerPrintLabel("%s", text);
  return rasterPosition().x - before;
}

float printCentredX() {
  return printCentred("x");
}

// Text leaves the matrix stacks as it found them and raises no GL error.
void expectStacksAndNoError() {
  EXPECT_EQ(glInteger(GL_MODELVIEW_STACK_DEPTH), 1);
  EXPECT_EQ(glInteger(GL_PROJECTION_STACK_DEPTH), 1);
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

class LabelWindows : public testing::Test {
 protected:
  void SetUp() override {
    openSpheresWindow();
    mainWindow = glutGetWindow();
  }
  void TearDown() override { glutSetWindow(mainWindow); }
  int mainWindow = 0;
};

TEST_F(LabelWindows, NothingIsBuiltOrAnchoredAtStart) {
  EXPECT_EQ(labelsAtStart.anchorValid, 0);
  for (int w = 0; w < FONT_WINDOW_SLOTS; w++) EXPECT_EQ(fontsAtStart.fontsBuilt[w], 0) << w;
}

TEST_F(LabelWindows, FirstLabelInAWindowBuildsItsFontsOnce) {
  const int main = mainWindow;
  const FontSet before = viewerFontSet;
  const int w = useWindow(FRESH_1);
  EXPECT_EQ(viewerFontSet.fontsBuilt[w], 0);
  EXPECT_TRUE(noListsExist()) << "a new window starts without lists";

  printCentredX();
  EXPECT_EQ(viewerFontSet.fontsBuilt[w], 1);
  EXPECT_EQ(litPixels(), litPixelsOf(labelGlyphX)) << "the label is drawn in the new window";
  for (int f = 0; f < FONT_COUNT; f++) {
    for (int c = 32; c <= 125; c++)
      EXPECT_TRUE(glIsList(viewerFontSet.fontBase[f][w] + c)) << "font " << f + 1 << ", code " << c;
    for (int g = 0; g < f; g++)
      EXPECT_GE(abs(viewerFontSet.fontBase[f][w] - viewerFontSet.fontBase[g][w]), FONT_LIST_COUNT);
    EXPECT_EQ(viewerFontSet.fontBase[f][main], before.fontBase[f][main])
        << "the main window's fonts";
  }
  EXPECT_EQ(viewerFontSet.fontsBuilt[main], 1);

  // A second label, in this window and in the main one, builds nothing more.
  const FontSet built = viewerFontSet;
  const GLuint probe = glGenLists(1);
  glDeleteLists(probe, 1);
  printCentredX();
  glutSetWindow(main);
  drawFrame();
  useWindow(FRESH_1);
  printCentredX();
  EXPECT_EQ(memcmp(&viewerFontSet, &built, sizeof built), 0);
  const GLuint next = glGenLists(1);
  glDeleteLists(next, 1);
  EXPECT_LT(next - probe, (GLuint)FONT_LIST_COUNT) << "no font block was generated again";
}

// The label code still builds the fonts when it has no valid anchor to
// draw at: a point beyond the view volume, or none taken yet.
TEST_F(LabelWindows, TextWithoutValidAnchorDrawsNothingButBuildsTheFonts) {
  const struct {
    const char *what;
    WindowUse window;
    void (*anchor)(void);
  } cases[] = {
      {"anchor beyond the far plane", FRESH_2, [] { viewerSetLabelAnchor(0, 0, 1000); }},
      {"no anchor taken yet", FRESH_3, [] { viewerLabelState = labelsAtStart; }},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const int w = useWindow(c.window);
    EXPECT_EQ(viewerFontSet.fontsBuilt[w], 0);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3f(1, 1, 1);
    c.anchor();
    EXPECT_EQ(viewerLabelState.anchorValid, 0);
    viewerPrintLabel("xyz");
    EXPECT_EQ(litPixels(), 0);
    EXPECT_EQ(viewerFontSet.fontsBuilt[w], 1);
    // The lists are there and draw: 'x' of font 1 called by hand.
    glRasterPos2f(0, 0);
    const float x0 = rasterPosition().x;
    glCallList(viewerFontSet.fontBase[0][w] + 'x');
    EXPECT_EQ(rasterPosition().x - x0, 10);
    EXPECT_EQ(litPixels(), litPixelsOf(labelGlyphX));
  }
}

// The per-window tables hold identifiers 0..9; in a window numbered 10 or
// more a label draws nothing, builds nothing and leaves the tables alone.
TEST_F(LabelWindows, WindowsFromTenOnHaveNoFonts) {
  const int last = useWindow(LAST_WITH_FONTS);
  ASSERT_EQ(last, FONT_WINDOW_SLOTS - 1);
  EXPECT_FLOAT_EQ(printCentredX(), 10);
  EXPECT_EQ(litPixels(), litPixelsOf(labelGlyphX)) << "window " << last << " still has fonts";
  EXPECT_EQ(viewerFontSet.fontsBuilt[last], 1);
  for (int font = 0; font < FONT_COUNT; font++)
    EXPECT_TRUE(glIsList(viewerFontSet.fontBase[font][last] + 'a')) << "font " << font + 1;
  EXPECT_FLOAT_EQ(printCentred("abc"), 30);
  expectStacksAndNoError();

  for (WindowUse use : {BEYOND_1, BEYOND_2}) {
    const FontSet before = viewerFontSet;
    const int id = useWindow(use);
    SCOPED_TRACE(testing::Message() << "window " << id);
    ASSERT_GE(id, FONT_WINDOW_SLOTS);
    EXPECT_FLOAT_EQ(printCentredX(), 0) << "text was drawn";
    EXPECT_FLOAT_EQ(printCentred("abc"), 0) << "text was drawn";
    for (int font = 1; font <= FONT_COUNT; font++) viewerDrawText(0, font);
    EXPECT_EQ(litPixels(), 0);
    expectStacksAndNoError();
    viewerBuildFonts(id);
    EXPECT_TRUE(noListsExist());
    EXPECT_EQ(memcmp(&viewerFontSet, &before, sizeof before), 0) << "the tables are unchanged";
  }
}

// The pixel projection of a text takes the window's size from the toolkit's
// last reshape of that window, without asking the X server; a window the
// toolkit never reshaped, or last reshaped to nothing, asks GLUT.  The text
// lands at its anchor when that size is the viewport's: the raster position
// after an "x" is the anchor's window position plus the glyph's advance.
TEST_F(LabelWindows, TextTakesTheWindowSizeOfTheToolkitsLastReshape) {
  const int w = useWindow(FRESH_4);  // its own window: GLUT's default reshape
  const struct {
    const char *what;
    void (*reshape)(void);
    int width, height;  // what viewerWindowSize answers
    int known;
  } steps[] = {
      {"never reshaped by the toolkit: GLUT's size", [] {}, windowSize, windowSize, 0},
      {"a toolkit reshape to 60 x 120", [] { viewerReshape(60, 120); }, 60, 120, 1},
      {"a toolkit reshape to no width", [] { viewerReshape(0, 120); }, windowSize, windowSize, 0},
      {"a toolkit reshape to no height", [] { viewerReshape(90, 0); }, windowSize, windowSize, 0},
      {"a real resize to 150 x 100 through the toolkit's callback",
       [] {
         glutReshapeFunc(viewerReshape);
         EXPECT_TRUE(resizeWindow(150, 100)) << "the reshape never came";
       },
       150, 100, 1},
  };
  for (const auto &step : steps) {
    SCOPED_TRACE(step.what);
    step.reshape();
    int width = 0, height = 0;
    viewerWindowSize(&width, &height);
    EXPECT_EQ(width, step.width);
    EXPECT_EQ(height, step.height);
    EXPECT_EQ(viewerWindowSizes.known[w], step.known);

    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (viewport[2] <= 0 || viewport[3] <= 0) glViewport(0, 0, step.width, step.height);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    printCentredX();
    const RasterPosition after = rasterPosition();
    if (viewport[2] == step.width && viewport[3] == step.height) {
      EXPECT_FLOAT_EQ(after.x, viewport[2] / 2.0f + 10);
      EXPECT_FLOAT_EQ(after.y, viewport[3] / 2.0f);
    }
  }
  glutReshapeFunc(nullptr);
}

}  // namespace
