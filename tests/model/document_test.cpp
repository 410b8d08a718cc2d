// The document's record of what its operations touched, which the pictures repaint from.
#include <gtest/gtest.h>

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
