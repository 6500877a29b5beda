// One display list per glyph, so a whole string is drawn with one glCallLists.
// Each font gets a block of 128 list names in each window; the codes without a
// glyph (0..31, 126, 127) name empty lists that draw and advance nothing.
#include "viewer_gl.h"

#include "bitmap_font.h"
#include "viewer_state.h"

FontSet viewerFontSet;

// In the order of the fonts' numbers, 1 to 4.
static const BitmapFont *const fonts[FONT_COUNT] = {&viewerLabelFont, &viewerSmallFont,
                                                    &viewerGreekFont, &viewerAccentFont};

void viewerBuildFonts(int window) {
  if (window < 0 || window >= FONT_WINDOW_SLOTS) return;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (int f = 0; f < FONT_COUNT; f++)
    viewerFontSet.fontBase[f][window] = glGenLists(FONT_LIST_COUNT);

  for (int f = 0; f < FONT_COUNT; f++) {
    const BitmapFont &font = *fonts[f];
    for (int c = FONT_FIRST_CODE; c <= FONT_LAST_CODE; c++) {
      const int glyph = c - FONT_FIRST_CODE;
      glNewList(viewerFontSet.fontBase[f][window] + c, GL_COMPILE);
      glBitmap(FONT_WIDTH, font.height, FONT_ORIGIN_X, FONT_ORIGIN_Y, font.advance[glyph], 0,
               font.rows + glyph * font.height);
      glEndList();
    }
  }
}
