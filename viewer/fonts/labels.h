// Text labels at points of the 3D scene, drawn with the toolkit's bitmap fonts.
//
//   viewerSetLabelAnchor(1.05f, 0.05f, 0.05f);  // a point in modelling coordinates
//   viewerPrintLabel("x = %d", 3);              // font 1, depth-tested
//
// The text takes the current raster colour: with lighting off, the colour set
// before the anchor.
#pragma once

enum {
  LABEL_TEXT_SIZE = 2000,  // bytes of labelText, terminating NUL included
  FONT_COUNT = 4,
  FONT_LIST_COUNT = 128,  // display-list names per font and window
  FONT_WINDOW_SLOTS = 10  // window identifiers 0..9 have fonts
};

struct FontSet {
  int fontBase[FONT_COUNT][FONT_WINDOW_SLOTS];  // first list of each font's block, by window
  int fontsBuilt[FONT_WINDOW_SLOTS];            // 1 once that window's fonts exist
};
extern FontSet fontSet;

struct LabelState {
  char labelText[LABEL_TEXT_SIZE];  // the formatted text, NUL-terminated
  int anchorValid;                  // raster position valid when the anchor was taken
  float anchor[4];                  // window x, window y, depth, clip w of the anchor
};
extern LabelState labelState;

// Capture the window position and depth of (x, y, z) for the next text.
void viewerSetLabelAnchor(float x, float y, float z);
// printf-style; a text longer than LABEL_TEXT_SIZE - 1 bytes is cut there.
void viewerPrintLabel(const char *format, ...) __attribute__((format(printf, 1, 2)));
// Draw labelText at the anchor in font 1..4 (any other value: font 1); a
// non-zero depthTest hides the text behind nearer geometry.
void viewerDrawText(int depthTest, int font);
// Build the four fonts' display lists in the current window, whose GLUT
// identifier is window (0..9).
void viewerBuildFonts(int window);
