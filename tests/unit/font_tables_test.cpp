// Checks of the bitmap font tables: sizes, advances, which codes are drawn, a
// few glyphs whose rows are fixed, and the placement of glyphs on the baseline.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bitmap_font.h"
#include "glyph_rows.h"

namespace {

// Pairs a font table with the name that failure messages print; it holds a reference to the global
// table, so no table is copied into the cases below.
struct NamedFont {
  const char *name;
  const BitmapFont &font;
};

static const NamedFont namedLabelFont{"label font", viewerLabelFont};
static const NamedFont namedSmallFont{"small font", viewerSmallFont};
static const NamedFont namedGreekFont{"Greek font", viewerGreekFont};
static const NamedFont namedAccentFont{"accent font", viewerAccentFont};

// Codes the small font draws; all its other codes are blank.
static const std::string smallFontCodes = "0123456789()*+->Pacdfijklmprstuxy";

// Glyphs lie one after another in one flat array, each `height` bytes long, so a code's rows start
// at (code - FONT_FIRST_CODE) * height. With height 13, the code two past the first starts at byte
// 26. The code must lie in FONT_FIRST_CODE..FONT_LAST_CODE, because nothing here checks it.
const unsigned char *glyph(const BitmapFont &font, int code) {
  return font.rows + (code - FONT_FIRST_CODE) * font.height;
}

// Rows of a glyph, bottom row first.
std::vector<unsigned char> glyphRows(const BitmapFont &font, int code) {
  const unsigned char *rows = glyph(font, code);
  return std::vector<unsigned char>(rows, rows + font.height);
}

// Rows are counted from the bottom, and both bounds are included. A glyph has ink in the range
// when any of those row bytes is nonzero.
bool hasInkInRows(const BitmapFont &font, int code, int firstRow, int lastRow) {
  const unsigned char *rows = glyph(font, code);
  for (int row = firstRow; row <= lastRow; ++row) {
    if (rows[row] != 0) return true;
  }
  return false;
}

bool isBlank(const BitmapFont &font, int code) {
  return !hasInkInRows(font, code, 0, font.height - 1);
}

// The message gives the code both as a number and as a character, so a failing glyph can be found
// in the table either way.
std::string describe(const NamedFont &font, int code) {
  return std::string(font.name) + ", code " + std::to_string(code) + " '" +
         static_cast<char>(code) + "'";
}

// Reverses the columns of one row: column x, read as bit 0x80 >> x, moves to bit 0x01 << x. Column
// 0 (0x80) becomes 0x01, and column 1 (0x40) becomes 0x02.
unsigned char mirrored(unsigned char row) {
  unsigned char result = 0;
  for (int x = 0; x < FONT_WIDTH; ++x) {
    if (row & (0x80 >> x)) result = static_cast<unsigned char>(result | (0x01 << x));
  }
  return result;
}

TEST(FontTablesTest, HeightsFitTheirCells) {
  const struct {
    const NamedFont &font;
    int height;
  } cases[] = {
      {namedLabelFont, 13}, {namedSmallFont, 10}, {namedGreekFont, 13}, {namedAccentFont, 13}};
  for (const auto &c : cases) {
    EXPECT_EQ(c.font.font.height, c.height) << c.font.name;
  }
}

// Every code in the range is checked, not only the drawn ones. A code takes the font's usual
// advance unless it is listed as an exception: in the small font 'f' advances 4, 'i' advances 3
// and every other code advances 6.
TEST(FontTablesTest, AdvancesOfEveryCode) {
  const struct {
    const NamedFont &font;
    int usual;
    std::vector<std::pair<char, int>> exceptions;
  } cases[] = {
      {namedLabelFont, 10, {}},
      {namedSmallFont, 6, {{'f', 4}, {'i', 3}}},
      {namedGreekFont, 10, {}},
      {namedAccentFont, 8, {}},
  };
  for (const auto &c : cases) {
    for (int code = FONT_FIRST_CODE; code <= FONT_LAST_CODE; ++code) {
      int expected = c.usual;
      for (const auto &exception : c.exceptions) {
        if (exception.first == code) expected = exception.second;
      }
      EXPECT_EQ(c.font.font.advance[code - FONT_FIRST_CODE], expected) << describe(c.font, code);
    }
  }
}

// Compares whole glyphs, row for row, against the tables that glyph_rows.h holds, with the bottom
// row first on both sides.
TEST(FontTablesTest, FixedGlyphRows) {
  const struct {
    const NamedFont &font;
    char code;
    std::vector<unsigned char> rows;  // bottom row first
  } cases[] = {
      {namedLabelFont, 'x', labelGlyphX},
      {namedLabelFont, 'y', labelGlyphY},
      {namedLabelFont, 'z', labelGlyphZ},
      {namedAccentFont, 'F', accentGlyphF},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(glyphRows(c.font.font, c.code), c.rows) << describe(c.font, c.code);
  }
}

// The sizes are asserted first so that the row loop never indexes past the shorter vector.
TEST(FontTablesTest, LeftArrowMirrorsRightArrow) {
  const std::vector<unsigned char> right = glyphRows(viewerAccentFont, 'F');
  const std::vector<unsigned char> left = glyphRows(viewerAccentFont, 'f');
  ASSERT_EQ(left.size(), right.size());
  for (std::size_t row = 0; row < right.size(); ++row) {
    EXPECT_EQ(left[row], mirrored(right[row])) << "row " << row;
  }
}

// Space must be blank. The loop starts one past FONT_FIRST_CODE, which the test takes to be ' ',
// and every later code must have some ink.
TEST(FontTablesTest, LabelAndGreekFontsDrawEveryCodeButSpace) {
  for (const NamedFont &font : {namedLabelFont, namedGreekFont}) {
    EXPECT_TRUE(isBlank(font.font, ' ')) << describe(font, ' ');
    for (int code = FONT_FIRST_CODE + 1; code <= FONT_LAST_CODE; ++code) {
      EXPECT_FALSE(isBlank(font.font, code)) << describe(font, code);
    }
  }
}

// The check goes both ways: a listed code must have ink, and a code that is not listed must be
// blank.
TEST(FontTablesTest, SmallFontDrawsOnlyItsCodes) {
  for (int code = FONT_FIRST_CODE; code <= FONT_LAST_CODE; ++code) {
    const bool listed = smallFontCodes.find(static_cast<char>(code)) != std::string::npos;
    EXPECT_EQ(isBlank(viewerSmallFont, code), !listed) << describe(namedSmallFont, code);
  }
}

// No code may have ink in rows 0..7, so every mark sits from row 8 up. Only 'F', 'T', 'f' and 't'
// may have ink at all.
TEST(FontTablesTest, AccentMarksOnlyAboveLetterHeight) {
  const std::string marked = "FTft";
  for (int code = FONT_FIRST_CODE; code <= FONT_LAST_CODE; ++code) {
    EXPECT_FALSE(hasInkInRows(viewerAccentFont, code, 0, 7)) << describe(namedAccentFont, code);
    const bool listed = marked.find(static_cast<char>(code)) != std::string::npos;
    EXPECT_EQ(isBlank(viewerAccentFont, code), !listed) << describe(namedAccentFont, code);
  }
}

// Each lowercase code must look different from the label font's glyph at the same code. Capitals
// only need to be drawn.
TEST(FontTablesTest, GreekFontPutsGreekOnLowerCaseCodes) {
  for (int code = 'a'; code <= 'z'; ++code) {
    EXPECT_NE(glyphRows(viewerGreekFont, code), glyphRows(viewerLabelFont, code))
        << describe(namedGreekFont, code);
  }
  for (int code = 'A'; code <= 'Z'; ++code) {
    EXPECT_FALSE(isBlank(viewerGreekFont, code)) << describe(namedGreekFont, code);
  }
}

// A glyph drawn twice in one font, e.g. art pasted onto the wrong code.
TEST(FontTablesTest, DrawnGlyphsDifferWithinAFont) {
  // Compares each drawn glyph with every later code. Blank codes are skipped as the first of a
  // pair, and a drawn glyph can never equal a blank one. The accent font is left out of this
  // check.
  for (const NamedFont &font : {namedLabelFont, namedSmallFont, namedGreekFont}) {
    for (int a = FONT_FIRST_CODE; a <= FONT_LAST_CODE; ++a) {
      if (isBlank(font.font, a)) continue;
      for (int b = a + 1; b <= FONT_LAST_CODE; ++b) {
        EXPECT_NE(glyphRows(font.font, a), glyphRows(font.font, b))
            << describe(font, a) << " looks like '" << static_cast<char>(b) << "'";
      }
    }
  }
}

// Letters and digits stand on the baseline (row 2) and only those with a
// descender reach the two rows below it; an upside-down or shifted table fails.
TEST(FontTablesTest, GlyphsStandOnTheBaseline) {
  const struct {
    const NamedFont &font;
    std::string standing;
    std::string descending;
  } cases[] = {
      {namedLabelFont, "0123456789ABCDEFGHIJKLMNOPRSTUVWXYZabcdefhiklmnorstuvwxz", "gjpqy"},
      {namedSmallFont, "0123456789Pacdfiklmrstux", "jpy"},
  };
  // FONT_ORIGIN_Y is the baseline row. A standing glyph needs ink on it and none below it, and a
  // descending glyph needs ink below it. With the baseline at row 2, rows 0 and 1 are the
  // descender rows.
  for (const auto &c : cases) {
    for (char code : c.standing) {
      EXPECT_TRUE(hasInkInRows(c.font.font, code, FONT_ORIGIN_Y, FONT_ORIGIN_Y))
          << describe(c.font, code);
      EXPECT_FALSE(hasInkInRows(c.font.font, code, 0, FONT_ORIGIN_Y - 1)) << describe(c.font, code);
    }
    for (char code : c.descending) {
      EXPECT_TRUE(hasInkInRows(c.font.font, code, 0, FONT_ORIGIN_Y - 1)) << describe(c.font, code);
    }
  }
}

}  // namespace
