// Glyphs as they must appear, written out here by hand as the tests expect
// them: the label font's x, y and z, which label the axes, and the accent
// font's F, a right arrow over the letters.
#pragma once

#include <vector>

// Rows of an 8 x 13 glyph cell, bottom row first, bit 7 the leftmost pixel.
typedef std::vector<unsigned char> GlyphRows;

extern const GlyphRows labelGlyphX, labelGlyphY, labelGlyphZ, accentGlyphF;

// Pixels the glyph sets: the bits set in its rows.
int litPixelsOf(const GlyphRows &rows);
