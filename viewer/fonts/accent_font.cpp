// Font 4, the accent font, 8 x 13, advance 8: marks drawn over a letter of the
// label font, in the top five rows of the cell, above letter height.  'F' is an
// arrow pointing right and 'f' one pointing left (vectors), 'T' and 't' a bar;
// every other code is blank.
#include "bitmap_font.h"
#include "glyph_art.h"

namespace {

constexpr int kHeight = 13;

// Pictures are 13 rows, top row first; only the first five rows are drawn in.

// The bar of both 'T' and 't', on the row of the arrows' shafts.
// clang-format off
constexpr const char *kBarArt =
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
constexpr GlyphArt kArt[FONT_GLYPH_COUNT] = {
    {' ', kBlankGlyph}, {'!', kBlankGlyph}, {'"', kBlankGlyph}, {'#', kBlankGlyph},
    {'$', kBlankGlyph}, {'%', kBlankGlyph}, {'&', kBlankGlyph}, {'\'', kBlankGlyph},
    {'(', kBlankGlyph}, {')', kBlankGlyph}, {'*', kBlankGlyph}, {'+', kBlankGlyph},
    {',', kBlankGlyph}, {'-', kBlankGlyph}, {'.', kBlankGlyph}, {'/', kBlankGlyph},
    {'0', kBlankGlyph}, {'1', kBlankGlyph}, {'2', kBlankGlyph}, {'3', kBlankGlyph},
    {'4', kBlankGlyph}, {'5', kBlankGlyph}, {'6', kBlankGlyph}, {'7', kBlankGlyph},
    {'8', kBlankGlyph}, {'9', kBlankGlyph}, {':', kBlankGlyph}, {';', kBlankGlyph},
    {'<', kBlankGlyph}, {'=', kBlankGlyph}, {'>', kBlankGlyph}, {'?', kBlankGlyph},
    {'@', kBlankGlyph}, {'A', kBlankGlyph}, {'B', kBlankGlyph}, {'C', kBlankGlyph},
    {'D', kBlankGlyph}, {'E', kBlankGlyph},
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
    {'G', kBlankGlyph}, {'H', kBlankGlyph}, {'I', kBlankGlyph}, {'J', kBlankGlyph},
    {'K', kBlankGlyph}, {'L', kBlankGlyph}, {'M', kBlankGlyph}, {'N', kBlankGlyph},
    {'O', kBlankGlyph}, {'P', kBlankGlyph}, {'Q', kBlankGlyph}, {'R', kBlankGlyph},
    {'S', kBlankGlyph},
    {'T', kBarArt},
    {'U', kBlankGlyph}, {'V', kBlankGlyph}, {'W', kBlankGlyph}, {'X', kBlankGlyph},
    {'Y', kBlankGlyph}, {'Z', kBlankGlyph}, {'[', kBlankGlyph}, {'\\', kBlankGlyph},
    {']', kBlankGlyph}, {'^', kBlankGlyph}, {'_', kBlankGlyph}, {'`', kBlankGlyph},
    {'a', kBlankGlyph}, {'b', kBlankGlyph}, {'c', kBlankGlyph}, {'d', kBlankGlyph},
    {'e', kBlankGlyph},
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
    {'g', kBlankGlyph}, {'h', kBlankGlyph}, {'i', kBlankGlyph}, {'j', kBlankGlyph},
    {'k', kBlankGlyph}, {'l', kBlankGlyph}, {'m', kBlankGlyph}, {'n', kBlankGlyph},
    {'o', kBlankGlyph}, {'p', kBlankGlyph}, {'q', kBlankGlyph}, {'r', kBlankGlyph},
    {'s', kBlankGlyph},
    {'t', kBarArt},
    {'u', kBlankGlyph}, {'v', kBlankGlyph}, {'w', kBlankGlyph}, {'x', kBlankGlyph},
    {'y', kBlankGlyph}, {'z', kBlankGlyph}, {'{', kBlankGlyph}, {'|', kBlankGlyph},
    {'}', kBlankGlyph},
};
// clang-format on

// Generated while compiling by packGlyphs() from the pictures above.
constexpr GlyphRows<kHeight> kRows = packGlyphs<kHeight>(kArt);

constexpr GlyphAdvances kAdvances = fixedAdvances(8);

}  // namespace

const BitmapFont viewerAccentFont = {kHeight, kRows.data(), kAdvances.data()};
