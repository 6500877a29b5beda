// Font 1, the label font: bold upright Latin glyphs, 8 x 13, advance 10.
#include "bitmap_font.h"
#include "glyph_art.h"
#include "latin_art.h"

namespace {

constexpr int glyphHeight = 13;

// Generated while compiling by packGlyphs() from the pictures in latin_art.h.
constexpr GlyphRows<glyphHeight> packedRows = packGlyphs<glyphHeight>(latinArt);

constexpr GlyphAdvances advances = fixedAdvances(10);

}  // namespace

const BitmapFont viewerLabelFont = {glyphHeight, packedRows.data(), advances.data()};
