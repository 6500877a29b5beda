// Font 4, the accent font, 8 x 13, advance 8: marks drawn over a letter of the
// label font, in the top five rows of the cell, above letter height.  'F' is an
// arrow pointing right and 'f' one pointing left (vectors), 'T' and 't' a bar;
// every other code is blank.
#include "bitmap_font.h"
#include "glyph_art.h"

namespace {

constexpr int glyphHeight = 13;

// Pictures are 13 rows, top row first; only the first five rows are drawn in.

// The bar of both 'T' and 't', on the row of the arrows' shafts.
// clang-format off
constexpr const char *barArt =
    "........"
    "........"
    "#######."
    "........"
    "........"
    "........"
    "........"
    "........"
    "........"
    "........"
    "........"
    "........"
    "........";
// clang-format on

// clang-format off
constexpr GlyphArt art[FONT_GLYPH_COUNT] = {
    {' ', blankGlyph}, {'!', blankGlyph}, {'"', blankGlyph}, {'#', blankGlyph},
    {'$', blankGlyph}, {'%', blankGlyph}, {'&', blankGlyph}, {'\'', blankGlyph},
    {'(', blankGlyph}, {')', blankGlyph}, {'*', blankGlyph}, {'+', blankGlyph},
    {',', blankGlyph}, {'-', blankGlyph}, {'.', blankGlyph}, {'/', blankGlyph},
    {'0', blankGlyph}, {'1', blankGlyph}, {'2', blankGlyph}, {'3', blankGlyph},
    {'4', blankGlyph}, {'5', blankGlyph}, {'6', blankGlyph}, {'7', blankGlyph},
    {'8', blankGlyph}, {'9', blankGlyph}, {':', blankGlyph}, {';', blankGlyph},
    {'<', blankGlyph}, {'=', blankGlyph}, {'>', blankGlyph}, {'?', blankGlyph},
    {'@', blankGlyph}, {'A', blankGlyph}, {'B', blankGlyph}, {'C', blankGlyph},
    {'D', blankGlyph}, {'E', blankGlyph},
    {'F',
     "....#..."
     ".....#.."
     "#######."
     ".....#.."
     "....#..."
     "........"
     "........"
     "........"
     "........"
     "........"
     "........"
     "........"
     "........"},
    {'G', blankGlyph}, {'H', blankGlyph}, {'I', blankGlyph}, {'J', blankGlyph},
    {'K', blankGlyph}, {'L', blankGlyph}, {'M', blankGlyph}, {'N', blankGlyph},
    {'O', blankGlyph}, {'P', blankGlyph}, {'Q', blankGlyph}, {'R', blankGlyph},
    {'S', blankGlyph},
    {'T', barArt},
    {'U', blankGlyph}, {'V', blankGlyph}, {'W', blankGlyph}, {'X', blankGlyph},
    {'Y', blankGlyph}, {'Z', blankGlyph}, {'[', blankGlyph}, {'\\', blankGlyph},
    {']', blankGlyph}, {'^', blankGlyph}, {'_', blankGlyph}, {'`', blankGlyph},
    {'a', blankGlyph}, {'b', blankGlyph}, {'c', blankGlyph}, {'d', blankGlyph},
    {'e', blankGlyph},
    {'f',
     "...#...."
     "..#....."
     ".#######"
     "..#....."
     "...#...."
     "........"
     "........"
     "........"
     "........"
     "........"
     "........"
     "........"
     "........"},
    {'g', blankGlyph}, {'h', blankGlyph}, {'i', blankGlyph}, {'j', blankGlyph},
    {'k', blankGlyph}, {'l', blankGlyph}, {'m', blankGlyph}, {'n', blankGlyph},
    {'o', blankGlyph}, {'p', blankGlyph}, {'q', blankGlyph}, {'r', blankGlyph},
    {'s', blankGlyph},
    {'t', barArt},
    {'u', blankGlyph}, {'v', blankGlyph}, {'w', blankGlyph}, {'x', blankGlyph},
    {'y', blankGlyph}, {'z', blankGlyph}, {'{', blankGlyph}, {'|', blankGlyph},
    {'}', blankGlyph},
};
// clang-format on

// Generated while compiling by packGlyphs() from the pictures above.
constexpr GlyphRows<glyphHeight> packedRows = packGlyphs<glyphHeight>(art);

constexpr GlyphAdvances advances = fixedAdvances(8);

}  // namespace

const BitmapFont viewerAccentFont = {glyphHeight, packedRows.data(), advances.data()};
