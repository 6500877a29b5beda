// Formatted text drawn at the window position and depth of a 3D point.
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "viewer_gl.h"

#include "viewer_state.h"

LabelState viewerLabelState;

// The code that stands in for bytes 128..255: it names an empty list of the
// font's own block, so such a byte draws nothing and never reaches the lists
// of another font.
static const unsigned char blankCode = 127;

void viewerSetLabelAnchor(float x, float y, float z) {
  GLboolean valid = GL_FALSE;
  glRasterPos4f(x, y, z, 1.0f);
  glGetBooleanv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
  viewerLabelState.anchorValid = valid;
  glGetFloatv(GL_CURRENT_RASTER_POSITION, viewerLabelState.anchor);
}

// The whole text, cut at the size of labelText as vsnprintf would cut it.
static void setLabelText(const char *text) {
  const size_t length = strnlen(text, sizeof viewerLabelState.labelText - 1);
  memmove(viewerLabelState.labelText, text, length);  // text may be labelText itself
  viewerLabelState.labelText[length] = '\0';
}

// A plain text, or a lone "%s" of one, is copied as it is: what vsnprintf
// would write, without its parsing and its stream set-up, which cost more
// than the copy of a label.
void viewerPrintLabel(const char *format, ...) {
  va_list args;
  va_start(args, format);
  const char *text = NULL;
  if (format[0] == '%' && format[1] == 's' && format[2] == '\0') {
    va_list copy;
    va_copy(copy, args);
    text = va_arg(copy, const char *);
    va_end(copy);
  } else if (!strchr(format, '%')) {
    text = format;
  }
  if (text)
    setLabelText(text);
  else
    vsnprintf(viewerLabelState.labelText, sizeof viewerLabelState.labelText, format, args);
  va_end(args);
  viewerDrawText(1, 1);
}

// Draws the text under a pixel projection at the anchor's window position
// and depth, so that the depth test can hide it behind nearer geometry.
void viewerDrawText(int depthTest, int font) {
  const int window = glutGetWindow();
  if (window < 0 || window >= FONT_WINDOW_SLOTS) return;  // no font slot for this window
  if (!viewerFontSet.fontsBuilt[window]) {
    viewerFontSet.fontsBuilt[window] = 1;
    viewerBuildFonts(window);
  }
  const int fontIndex = (font >= 2 && font <= FONT_COUNT) ? font - 1 : 0;

  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  int width, height;
  viewerWindowSize(&width, &height);
  glOrtho(0, width, 0, height, 0, 1);
  glMatrixMode(GL_MODELVIEW);
  // Under this projection a depth d is reached from eye z = -d.  The anchor is
  // already a window position, divided by its clip w when it was captured, so
  // it goes in with w = 1: under a perspective projection its own w would
  // divide x and y a second time.
  glRasterPos4f(viewerLabelState.anchor[0], viewerLabelState.anchor[1], -viewerLabelState.anchor[2],
                1.0f);

  // The caller's depth-test setting comes back with the attribute group.
  glPushAttrib(GL_DEPTH_BUFFER_BIT);
  if (depthTest)
    glEnable(GL_DEPTH_TEST);
  else
    glDisable(GL_DEPTH_TEST);
  if (viewerLabelState.anchorValid) {
    // The text goes to OpenGL as it is unless a byte beyond the font's block
    // has to be replaced, which only then costs a copy.
    const unsigned char *text = (const unsigned char *)viewerLabelState.labelText;
    size_t length = 0;
    int beyondBlock = 0;
    while (length < sizeof viewerLabelState.labelText && text[length]) {
      beyondBlock |= text[length] >= FONT_LIST_COUNT;
      length++;
    }
    unsigned char replaced[LABEL_TEXT_SIZE];
    if (beyondBlock) {
      for (size_t i = 0; i < length; i++)
        replaced[i] = text[i] < FONT_LIST_COUNT ? text[i] : blankCode;
      text = replaced;
    }
    glPushAttrib(GL_LIST_BIT);
    glListBase(viewerFontSet.fontBase[fontIndex][window]);
    glCallLists((GLsizei)length, GL_UNSIGNED_BYTE, text);
    glPopAttrib();
  }
  glPopAttrib();

  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}
