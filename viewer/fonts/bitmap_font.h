// Bitmap font tables shared by the label code.
//
// Every font covers the character codes 32 to 125.  A glyph is 8 pixels wide,
// one byte per row with bit 7 the leftmost pixel, rows stored bottom row first,
// exactly the layout glBitmap reads with an unpack alignment of 1.  The glyph of
// code c starts at byte (c - 32) * height.  All fonts put the glyph origin at
// (0, 2), so the two lowest rows hang below the baseline.
#pragma once

enum {
  FONT_FIRST_CODE = 32,  // first code with a glyph (space)
  FONT_LAST_CODE = 125,  // last code with a glyph ('}')
  FONT_GLYPH_COUNT = FONT_LAST_CODE - FONT_FIRST_CODE + 1,
  FONT_WIDTH = 8,  // pixels per row, one byte
  FONT_ORIGIN_X = 0,
  FONT_ORIGIN_Y = 2  // rows below the baseline
};

struct BitmapFont {
  int height;                    // rows per glyph
  const unsigned char *rows;     // FONT_GLYPH_COUNT * height bytes
  const unsigned char *advance;  // FONT_GLYPH_COUNT horizontal advances
};

// Font 1: bold upright label font, 8 x 13, advance 10.
extern const BitmapFont viewerLabelFont;
// Font 2: small font, 8 x 10, advance 6 ('f' 4, 'i' 3); only some codes drawn.
extern const BitmapFont viewerSmallFont;
// Font 3: Greek letters on the lower-case codes, Latin elsewhere, 8 x 13.
extern const BitmapFont viewerGreekFont;
// Font 4: accent marks above letter height, 8 x 13, advance 8.
extern const BitmapFont viewerAccentFont;
