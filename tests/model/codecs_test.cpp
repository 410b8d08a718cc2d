/*
 * Checks the conversions between font map cells, font bytes and pixels. Cell indexes are mapped to
 * byte offsets, row bytes are unpacked and packed as single bits or bit pairs, and the mode
 * geometry and register rules are compared against those row codecs. The codecs are pinned by
 * literal bytes first, because the later tests use them as their reference. Small domains, such as
 * all 256 row bytes, are run through completely.
 */
#include <gtest/gtest.h>

#include "document/FontMemory.h"

namespace tessarin {
namespace {

TEST(CharOffset, MapsEveryBlockOfTheFontMap) {
  struct Case {
    std::uint16_t index, offset;
  };
  // The pairs sit at the edges of the map's four blocks of 128 cells. Each inverse block repeats
  // the offsets of the normal one: 128 maps to 0 like cell 0, and 384 to 1024 like 256.
  const Case cases[] = {{0, 0},       {1, 8},        {127, 1016},   {128, 0},    {200, 576},
                        {255, 1016},  {256, 1024},   {300, 1376},   {383, 2040}, {384, 1024},
                        {400, 1152},  {511, 2040}};
  for (const Case& c : cases) EXPECT_EQ(CharOffset(c.index), c.offset) << "index " << c.index;
  // The closed form holds for every index.
  for (int i = 0; i < 512; ++i) EXPECT_EQ(CharOffset(static_cast<std::uint16_t>(i)), (i / 256) * 1024 + (i % 128) * 8);
}

TEST(CharOffset, StaysInsideTheFontsForAnyIndex) {
  for (int i = 0; i < 65536; ++i) {
    const int o = CharOffset(static_cast<std::uint16_t>(i));
    // Indexes of 512 and above must also give a whole glyph, eight aligned bytes within the 2048
    // of the two fonts.
    ASSERT_LE(o + 8, 2048) << i;
    ASSERT_EQ(o % 8, 0);
  }
}

TEST(RowCodecs, PackAndSplitTheDocumentedRows) {
  // The leftmost pixel is the highest bit. The pairs 3, 0, 1, 2 are 11 00 01 10, which is C6.
  EXPECT_EQ(BitsToByte({1, 0, 0, 0, 0, 0, 0, 1}), 0x81);
  EXPECT_EQ(ColorPairsToByte({3, 0, 1, 2}), 0xC6);
  EXPECT_EQ(ByteToColorPairs(0xC6), (ColorRow{3, 0, 1, 2}));
  EXPECT_EQ(ByteToBits(0xC6), (BitRow{1, 1, 0, 0, 0, 1, 1, 0}));
  // Out-of-range elements are masked instead of spilling into neighbouring pixels.
  EXPECT_EQ(BitsToByte({2, 0, 0, 0, 0, 0, 0, 3}), 0x01);
  // Each element keeps only its low two bits: 7 becomes 3 and 4 becomes 0, which leaves C0.
  EXPECT_EQ(ColorPairsToByte({7, 0, 0, 4}), 0xC0);
}

TEST(RowCodecs, EveryByteRoundTripsInBothModes) {
  for (int b = 0; b < 256; ++b) {
    const Byte byte = static_cast<Byte>(b);
    EXPECT_EQ(BitsToByte(ByteToBits(byte)), byte);
    EXPECT_EQ(ColorPairsToByte(ByteToColorPairs(byte)), byte);
    // A Graphics 12 value 11 is the pair of set Graphics 0 pixels at the same place.
    const BitRow bits = ByteToBits(byte);
    const ColorRow pairs = ByteToColorPairs(byte);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pairs[i], bits[2 * i] * 2 + bits[2 * i + 1]);
  }
}

// The modes' pixels are the row codecs' elements, and setting one changes that one alone.
TEST(ModeGeometry, PixelsOfARowAreTheCodecsElements) {
  const ModeGeometry& g0 = GeometryOf(ColorMode::Graphics0);
  const ModeGeometry& g12 = GeometryOf(ColorMode::Graphics12);
  EXPECT_EQ(g0.pixelColumns * g0.bitsPerPixel, 8);
  EXPECT_EQ(g12.pixelColumns * g12.bitsPerPixel, 8);
  // A pixel with more bits is drawn as a wider grid cell, so a row has the same total width in
  // both modes.
  EXPECT_EQ(g0.pixelColumns * g0.gridCellWidth, g12.pixelColumns * g12.gridCellWidth) << "one grid for both";
  for (int b = 0; b < 256; ++b) {
    const Byte byte = static_cast<Byte>(b);
    for (int c = 0; c < 8; ++c) {
      ASSERT_EQ(g0.valueAt(byte, c), ByteToBits(byte)[static_cast<std::size_t>(c)]);
      BitRow bits = ByteToBits(byte);
      bits[static_cast<std::size_t>(c)] ^= 1;
      // Toggling a pixel through the geometry must give the same byte as toggling that element and
      // packing the row again.
      ASSERT_EQ(g0.withValueAt(byte, c, g0.valueAt(byte, c) ^ 1), BitsToByte(bits));
    }
    for (int c = 0; c < 4; ++c) {
      ASSERT_EQ(g12.valueAt(byte, c), ByteToColorPairs(byte)[static_cast<std::size_t>(c)]);
      for (int v = 0; v < 4; ++v) {
        ColorRow pairs = ByteToColorPairs(byte);
        pairs[static_cast<std::size_t>(c)] = static_cast<Byte>(v);
        ASSERT_EQ(g12.withValueAt(byte, c, v), ColorPairsToByte(pairs));
      }
    }
  }
}

// The register of every pixel of every row, normal and inverse, as the colour rules give it.
TEST(RegisterOfPixel, FollowsTheColourRulesOfBothModes) {
  for (int b = 0; b < 256; ++b) {
    const Byte byte = static_cast<Byte>(b);
    for (int column = 0; column < 8; ++column)
      for (const bool inverse : {false, true}) {
        const int bit = ByteToBits(byte)[static_cast<std::size_t>(column)];
        // In Graphics 0 a set pixel uses register 0 and a clear one register 1, and inverse swaps
        // the two.
        ASSERT_EQ(RegisterOfPixel(byte, column, inverse, ColorMode::Graphics0), (bit != 0) != inverse ? 0 : 1);
        const int v = ByteToColorPairs(byte)[static_cast<std::size_t>(column / 2)];
        // In Graphics 12 values 0..3 use registers 1..4, and inverse changes only value 3, to
        // register 5. The column still counts eight half-width steps, so columns 4 and 5 of C6
        // both read pair 2, value 1, register 2.
        ASSERT_EQ(RegisterOfPixel(byte, column, inverse, ColorMode::Graphics12), inverse && v == 3 ? 5 : v + 1);
      }
  }
}

}  // namespace
}  // namespace tessarin
