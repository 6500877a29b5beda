// Glyph art: the bitmap fonts are drawn as pictures in the source and packed
// into glBitmap rows by the compiler.
//
// A glyph is a picture of H rows of 8 characters, '#' for a set pixel and '.'
// for a clear one, written top row first as it appears on screen, one string
// literal per row so that the adjacent literals join into H * 8 characters:
//
//   {'T',
//    "########"
//    "...##..."
//    ...},
//
// A font's art table lists one GlyphArt per code, 32 to 125, in code order; a
// glyph without pixels may be given as blankGlyph instead of a picture.
// packGlyphs<H>() turns such a table into the layout of bitmap_font.h: one byte
// per row, bit 7 the leftmost pixel, the bottom row first (the picture is turned
// upside down on the way), glyph of code c at byte (c - 32) * H.
//
// The fonts pack their tables into constexpr arrays, so the packing runs while
// compiling, and a faulty table stops the build: an entry out of code order (a
// missing or doubled glyph), a picture that is not exactly H * 8 characters, or
// a character other than '#' and '.' reaches one of the throws below, which
// cannot be evaluated at compile time.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>

#include "bitmap_font.h"

struct GlyphArt {
  char code;         // the character this glyph is drawn for
  const char *rows;  // H * 8 of '#' and '.', top row first, or blankGlyph
};

// Picture of a glyph that has no pixels.
constexpr const char *blankGlyph = nullptr;

// An art table assembled at compile time, e.g. by replaceGlyphs().
using GlyphTable = std::array<GlyphArt, FONT_GLYPH_COUNT>;

// Packed rows of a font of height H.
template <int H>
using GlyphRows = std::array<unsigned char, FONT_GLYPH_COUNT * H>;

// Advances of a font.
using GlyphAdvances = std::array<unsigned char, FONT_GLYPH_COUNT>;

namespace glyph_art_detail {

template <int H>
constexpr GlyphRows<H> pack(const GlyphArt *art) {
  static_assert(H > 0, "a glyph has at least one row");
  GlyphRows<H> bytes{};
  for (int glyph = 0; glyph < FONT_GLYPH_COUNT; ++glyph) {
    if (art[glyph].code != FONT_FIRST_CODE + glyph) {
      throw std::logic_error("glyph art: entry out of code order");
    }
    const char *pixel = art[glyph].rows;
    if (pixel == blankGlyph) continue;   // the bytes are already clear
    for (int row = 0; row < H; ++row) {  // row counts from the top of the picture
      unsigned char bits = 0;
      for (int x = 0; x < FONT_WIDTH; ++x, ++pixel) {
        if (*pixel == '#') {
          bits = static_cast<unsigned char>(bits | (0x80 >> x));
        } else if (*pixel != '.') {
          // Also reached at the terminating '\0' of a picture that is too short.
          throw std::logic_error("glyph art: picture too short or not made of '#' and '.'");
        }
      }
      bytes[glyph * H + (H - 1 - row)] = bits;  // bottom row first
    }
    if (*pixel != '\0') throw std::logic_error("glyph art: picture too long");
  }
  return bytes;
}

}  // namespace glyph_art_detail

// Packs an art table of glyphs H rows high into glBitmap rows.
template <int H>
constexpr GlyphRows<H> packGlyphs(const GlyphArt (&art)[FONT_GLYPH_COUNT]) {
  return glyph_art_detail::pack<H>(art);
}

template <int H>
constexpr GlyphRows<H> packGlyphs(const GlyphTable &art) {
  return glyph_art_detail::pack<H>(art.data());
}

// Copy of the art table base with some glyphs drawn anew; the replacements must
// be listed in increasing code order, each code once.
template <std::size_t N>
constexpr GlyphTable replaceGlyphs(const GlyphArt (&base)[FONT_GLYPH_COUNT],
                                   const GlyphArt (&replacements)[N]) {
  GlyphTable table{};
  for (int glyph = 0; glyph < FONT_GLYPH_COUNT; ++glyph) table[glyph] = base[glyph];
  int previous = FONT_FIRST_CODE - 1;
  for (const GlyphArt &glyph : replacements) {
    if (glyph.code <= previous || glyph.code > FONT_LAST_CODE) {
      throw std::logic_error("glyph art: replacement out of code order or range");
    }
    previous = glyph.code;
    table[glyph.code - FONT_FIRST_CODE] = glyph;
  }
  return table;
}

// Advance table of a font whose glyphs all advance by the same width.
constexpr GlyphAdvances fixedAdvances(unsigned char width) {
  GlyphAdvances advances{};
  for (unsigned char &advance : advances) advance = width;
  return advances;
}
