/*
 * Checks how a cell of the font map is turned into a byte offset, and how glyph bytes are unpacked
 * into pixels and packed again. Both fonts share one 2048-byte array, 1024 bytes each, and an
 * inverse cell uses the bytes of its normal character. The matrix tests combine offset and row
 * packing through that sharing.
 */
#include <gtest/gtest.h>

#include "document/FontMemory.h"

namespace tessarin {
namespace {

TEST(CharOffset, MapsEveryBlockOfTheFontMap) {
  struct Case {
    std::uint16_t index, offset;
  };
  // Index 200 is the inverse of character 72, hence 72 * 8 = 576; 300 is character 44 of font 2,
  // hence 1024 + 352 = 1376.
  const Case cases[] = {{0, 0},       {1, 8},        {127, 1016},   {128, 0},    {200, 576},
                        {255, 1016},  {256, 1024},   {300, 1376},   {383, 2040}, {384, 1024},
                        {400, 1152},  {511, 2040}};
  for (const Case& c : cases) EXPECT_EQ(CharOffset(c.index), c.offset) << "index " << c.index;
  // The closed form holds for every index.
  for (int i = 0; i < 512; ++i) EXPECT_EQ(CharOffset(i), (i / 256) * 1024 + (i % 128) * 8);
}

TEST(CharOffset, StaysInsideTheFontsForAnyIndex) {
  for (int i = 0; i < 65536; ++i) {
    const int o = CharOffset(static_cast<std::uint16_t>(i));
    // Indexes above 511 are not cells of the map, yet their eight bytes must still fit in the
    // array.
    ASSERT_LE(o + 8, 2048) << i;
    ASSERT_EQ(o % 8, 0);
  }
}

TEST(RowCodecs, PackAndSplitTheDocumentedRows) {
  EXPECT_EQ(BitsToByte({1, 0, 0, 0, 0, 0, 0, 1}), 0x81);
  // The first element takes the highest bits: 3, 0, 1, 2 is 11 00 01 10, or C6.
  EXPECT_EQ(ColorPairsToByte({3, 0, 1, 2}), 0xC6);
  EXPECT_EQ(ByteToColorPairs(0xC6), (ColorRow{3, 0, 1, 2}));
  EXPECT_EQ(ByteToBits(0xC6), (BitRow{1, 1, 0, 0, 0, 1, 1, 0}));
  // Out-of-range elements are masked instead of spilling into neighbouring pixels.
  EXPECT_EQ(BitsToByte({2, 0, 0, 0, 0, 0, 0, 3}), 0x01);
  // Each value keeps its low two bits: 7 becomes 3 and 4 becomes 0.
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

TEST(CharacterCodecs, WritingThroughAnInverseIndexChangesTheSharedCharacter) {
  FontMemory ft{};
  CharMatrix m{};
  m[0][0] = 1;  // top-left pixel
  m[7][7] = 1;  // bottom-right pixel
  BitMatrixToChar(ft, m, 200);
  EXPECT_EQ(ft[576], 0x80);
  EXPECT_EQ(ft[583], 0x01);
  CharMatrix back{};
  // Cell 72 is the normal form of cell 200, so it reads the same bytes.
  CharToBitMatrix(ft, 72, back);
  EXPECT_EQ(back, m);
}

TEST(CharacterCodecs, ColourMatrixUsesFourColumnsOnly) {
  FontMemory ft{};
  for (int i = 0; i < 8; ++i) ft[1024 + 8 * 5 + i] = static_cast<Byte>(0x1B + i);
  CharMatrix m{};
  for (auto& column : m) column.fill(9);
  CharToColorMatrix(ft, 261, m);
  // 1B is 00 01 10 11, so columns 0 to 3 of the first row are 0, 1, 2, 3.
  EXPECT_EQ(m[0][0], 0);
  EXPECT_EQ(m[1][0], 1);
  EXPECT_EQ(m[2][0], 2);
  EXPECT_EQ(m[3][0], 3);
  EXPECT_EQ(m[4][0], 9) << "columns 4..7 are not written";
  FontMemory copy{};
  // Columns 4 to 7 still hold 9, which must not reach the packed bytes.
  ColorMatrixToChar(copy, m, 389);  // the inverse cell of the same character
  for (int i = 0; i < 8; ++i) EXPECT_EQ(copy[1024 + 40 + i], 0x1B + i);
}

}  // namespace
}  // namespace tessarin
