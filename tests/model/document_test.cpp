// The document's record of what its operations touched, which the pictures repaint from.
#include <gtest/gtest.h>

#include <algorithm>

#include "document/Document.h"

namespace tessarin {
namespace {

TEST(Document, EachOperationRecordsWhatItTouchedAndTakingTheRecordEmptiesIt) {
  Document d;
  EXPECT_TRUE(d.changes().empty());

  d.setGlyphRow(GlyphOf(321), 3, 0x81);  // font 2's character 65
  EXPECT_EQ(d.ft()[1024 + 8 * 65 + 3], 0x81);
  d.setCell(39, 25, 7);
  d.setLineFont(4, 2);
  const DocumentChanges c = d.takeChanges();
  EXPECT_EQ(c.glyphs.count(), 1u);
  EXPECT_TRUE(c.glyphs.test(128 + 65));
  EXPECT_EQ(c.cells.count(), 1u);
  EXPECT_TRUE(c.cells.test(ViewCellIndex(39, 25)));
  EXPECT_EQ(c.lineFonts.count(), 1u);
  EXPECT_TRUE(c.lineFonts.test(4));
  EXPECT_FALSE(c.colors || c.mode || c.fontNames || c.columns);
  EXPECT_TRUE(d.changes().empty());

  // Setting a value it already has still counts: the picture is drawn afresh.
  d.setRegister(1, d.cpal()[1]);
  d.setMode(d.mode());
  EXPECT_TRUE(d.changes().colors && d.changes().mode);

  // Cells outside the view and other lines are ignored, not written past the arrays.
  d.takeChanges();
  d.setCell(40, 0, 1);
  d.setCell(-1, 3, 1);
  d.setLineFont(26, 2);
  EXPECT_TRUE(d.changes().empty());
}

// A pixel is set and read as the register it shows, in the mode's pixels; only its own bits
// of the row byte change.
TEST(Document, PixelsAreSetAndReadAsTheRegistersTheyShow) {
  struct Case {
    ColorMode mode;
    int column, row, reg;
    Byte before, after;
    int readBack;  // the register the pixel shows afterwards
    bool onGlyph = true;
  };
  const Case cases[] = {
      {ColorMode::Graphics0, 0, 0, 0, 0x00, 0x80, 0},     // LUM sets the leftmost bit
      {ColorMode::Graphics0, 7, 7, 0, 0x00, 0x01, 0},     // and the rightmost
      {ColorMode::Graphics0, 3, 2, 1, 0xFF, 0xEF, 1},     // BAK clears
      {ColorMode::Graphics0, 3, 2, 4, 0xFF, 0xEF, 1},     // any other register is the ground
      {ColorMode::Graphics12, 0, 4, 4, 0x00, 0xC0, 4},    // PF2 is 11
      {ColorMode::Graphics12, 3, 4, 2, 0xFF, 0xFD, 2},    // PF0 is 01
      {ColorMode::Graphics12, 1, 1, 1, 0xFF, 0xCF, 1},    // BAK is 00
      {ColorMode::Graphics12, 2, 6, 5, 0x00, 0x0C, 4},    // PF3 is 11, shown as PF2 when not inverse
      {ColorMode::Graphics12, 4, 0, 4, 0x12, 0x12, 1, false},  // off the glyph: nothing, and the ground
      {ColorMode::Graphics0, 8, 0, 0, 0x12, 0x12, 1, false},
      {ColorMode::Graphics0, 0, 8, 0, 0x12, 0x12, 1, false},
      {ColorMode::Graphics0, -1, 0, 0, 0x12, 0x12, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << &c - cases);
    Document d;
    d.setMode(c.mode);
    const int glyph = GlyphOf(300);  // font 2's character 44
    const int row = std::clamp(c.row, 0, 7);
    d.setGlyphRow(glyph, row, c.before);
    d.takeChanges();
    d.setPixel(glyph, c.column, c.row, c.reg);
    EXPECT_EQ(d.glyph(glyph)[static_cast<std::size_t>(row)], c.after);
    EXPECT_EQ(d.pixel(glyph, c.column, c.row), c.readBack);
    EXPECT_EQ(d.changes().glyphs.test(static_cast<std::size_t>(glyph)), c.onGlyph);
    // The other rows stay, and so does the other font's character of that number.
    for (int r = 0; r < 8; ++r)
      if (r != row) EXPECT_EQ(d.glyph(glyph)[static_cast<std::size_t>(r)], 0) << r;
    EXPECT_EQ(d.glyph(GlyphOf(44)), CharRows{});
  }
}

TEST(Document, FontBytesMarkEveryGlyphTheyReachAndStopAtTheEndOfTheFonts) {
  struct Case {
    std::size_t offset, count;
    int firstGlyph, lastGlyph;
  } cases[] = {{0, 1, 0, 0}, {7, 2, 0, 1}, {1024, 1024, 128, 255}, {0, 2048, 0, 255}, {2040, 100, 255, 255}};
  for (const Case& c : cases) {
    Document d;
    const std::vector<Byte> bytes(c.count, 0x55);
    d.setFontBytes(c.offset, bytes);
    const DocumentChanges changed = d.takeChanges();
    for (int g = 0; g < kGlyphs; ++g)
      EXPECT_EQ(changed.glyphs.test(static_cast<std::size_t>(g)), g >= c.firstGlyph && g <= c.lastGlyph)
          << c.offset << "+" << c.count << " glyph " << g;
    EXPECT_EQ(d.ft()[std::min<std::size_t>(c.offset + c.count, 2048) - 1], 0x55);
  }
  Document d;
  d.setFontBytes(2048, std::vector<Byte>(8, 1));
  EXPECT_TRUE(d.changes().empty());
}

TEST(Document, LumTakesBaksHueAndKeepsItsLuminance) {
  EXPECT_EQ(LumShown(0x0E, 0x36), 0x3E);
  EXPECT_EQ(LumShown(0xF2, 0x05), 0x02);
  Document d;
  d.setRegisters({0x0E, 0x36, 0, 0, 0, 0});
  d.takeChanges();
  d.normalizeLum();
  EXPECT_EQ(d.cpal()[0], 0x3E);
  EXPECT_TRUE(d.changes().colors);
  // LUM as it shows already: nothing changes, and nothing is left for a repaint to do again.
  d.takeChanges();
  d.normalizeLum();
  EXPECT_EQ(d.cpal()[0], 0x3E);
  EXPECT_TRUE(d.changes().empty());
}

TEST(Document, GlyphNumbersOfTheMapsCharacterIndices) {
  // Normal and inverse cells share their glyph; font 2 starts at glyph 128.
  EXPECT_EQ(GlyphOf(65), 65);
  EXPECT_EQ(GlyphOf(193), 65);
  EXPECT_EQ(GlyphOf(321), 128 + 65);
  EXPECT_EQ(GlyphOf(449), 128 + 65);
  EXPECT_EQ(GlyphOf(1, 200), 128 + 72);
}

}  // namespace
}  // namespace tessarin
