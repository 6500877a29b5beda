// Formatted text drawn at the window position and depth of a 3D point.
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include <GL/glut.h>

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

void viewerPrintLabel(const char *format, ...) {
  va_list args;
  va_start(args, format);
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
  glOrtho(0, glutGet(GLUT_WINDOW_WIDTH), 0, glutGet(GLUT_WINDOW_HEIGHT), 0, 1);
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
    unsigned char codes[LABEL_TEXT_SIZE];
    const size_t length = strnlen(viewerLabelState.labelText, sizeof viewerLabelState.labelText);
    for (size_t i = 0; i < length; i++) {
      const unsigned char c = (unsigned char)viewerLabelState.labelText[i];
      codes[i] = c < FONT_LIST_COUNT ? c : blankCode;
    }
    glPushAttrib(GL_LIST_BIT);
    glListBase(viewerFontSet.fontBase[fontIndex][window]);
    glCallLists((GLsizei)length, GL_UNSIGNED_BYTE, codes);
    glPopAttrib();
  }
  glPopAttrib();

  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}
