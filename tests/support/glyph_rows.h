// The label font's x, y and z as they must appear on the screen, written out
// here by hand as the tests expect them, for the tests that find them in the
// frame buffer.
#pragma once

#include <vector>

// Rows of an 8 x 13 glyph cell, bottom row first, bit 7 the leftmost pixel.
typedef std::vector<unsigned char> GlyphRows;

extern const GlyphRows labelGlyphX, labelGlyphY, labelGlyphZ;

// Pixels the glyph sets: the bits set in its rows.
int litPixelsOf(const GlyphRows &rows);
