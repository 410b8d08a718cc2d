// The file formats on their own: bytes in, what was read and how far it got out.
#include <gtest/gtest.h>

#include <string>

#include "DocumentEdits.h"
#include "base/Hex.h"
#include "formats/BinaryView.h"
#include "formats/FontFile.h"
#include "formats/ViewFile.h"

namespace tessarin {
namespace {

std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// A view file with every line on font 2, cell (x, y) holding x + y, colours 1..6 and font
// byte i holding i.
Document Sample() {
  Document d;
  for (int y = 0; y < kViewLines; ++y) {
    d.setLineFont(y, 2);
    for (int x = 0; x < kViewColumns; ++x) SetViewCellAt(d, static_cast<std::size_t>(ViewCellIndex(x, y)), static_cast<Byte>(x + y));
  }
  d.setRegisters({1, 2, 3, 4, 5, 6});
  for (std::size_t i = 0; i < d.ft().size(); ++i) SetFontByte(d, i, static_cast<Byte>(i));
  d.setFontName(0, "a.fnt");
  d.setFontName(1, "b.fnt");
  d.setMode(ColorMode::Graphics12);
  d.setViewColumns(40);
  return d;
}

// Replaces the pair at `pair` (counting pairs) of a member's hexadecimal text.
std::string WithBadPair(std::string text, const std::string& key, std::size_t pair) {
  const std::size_t at = text.find("\"" + key + "\":\"") + key.size() + 4 + 2 * pair;
  text.replace(at, 2, "zz");
  return text;
}

TEST(ViewFileFormat, WriteThenReadGivesTheDocumentBack) {
  const Document d = Sample();
  const ViewFileRead read = ReadViewFile(Bytes(WriteViewFile(d)));
  ASSERT_EQ(read.outcome, ViewFileRead::Outcome::Read);
  Document back;
  EXPECT_FALSE(ApplyViewFileLayout(read, back));
  EXPECT_FALSE(ApplyViewFileColors(read, back));
  EXPECT_FALSE(ApplyViewFileFonts(read, back));
  EXPECT_EQ(back.vw(), d.vw());
  EXPECT_EQ(back.chsline(), d.chsline());
  EXPECT_EQ(back.cpal(), d.cpal());
  EXPECT_EQ(back.ft(), d.ft());
  EXPECT_EQ(back.fname1(), "a.fnt");
  EXPECT_EQ(read.mode, ColorMode::Graphics12);
  EXPECT_EQ(read.fortyBytes, "1");
}

TEST(ViewFileFormat, ABadPairEndsItsPartWhereItStands) {
  const std::string text = WriteViewFile(Sample());
  // Line 3's font is read after lines 0..2 with their 40 cells each.
  {
    const ViewFileRead read = ReadViewFile(Bytes(WithBadPair(text, "lines", 3)));
    EXPECT_EQ(read.layout.pairs, 3u * 41);
    Document d;
    EXPECT_EQ(ApplyViewFileLayout(read, d), BadHexMessage("zz"));
    EXPECT_EQ(d.lineFont(2), 2);
    EXPECT_EQ(d.lineFont(3), 1) << "line 3's font was not read";
    EXPECT_EQ(d.cell(39, 2), 41);
    EXPECT_EQ(d.cell(0, 3), 0);
    EXPECT_FALSE(read.colors.error) << "the other parts decode on their own";
  }
  // Cell (5, 1) stops the layout after line 1's font and its first five cells.
  {
    const ViewFileRead read = ReadViewFile(Bytes(WithBadPair(text, "chars", 40 + 5)));
    EXPECT_EQ(read.layout.pairs, 41u + 1 + 5);
    Document d;
    EXPECT_TRUE(ApplyViewFileLayout(read, d));
    EXPECT_EQ(d.cell(4, 1), 5);
    EXPECT_EQ(d.cell(5, 1), 0);
    EXPECT_EQ(d.lineFont(1), 2);
  }
  // Font byte 1000: the names and the 1000 bytes before it are placed.
  {
    const ViewFileRead read = ReadViewFile(Bytes(WithBadPair(text, "data", 1000)));
    Document d;
    EXPECT_TRUE(ApplyViewFileFonts(read, d));
    EXPECT_EQ(d.fname2(), "b.fnt");
    EXPECT_EQ(d.ft()[999], static_cast<Byte>(999));
    EXPECT_EQ(d.ft()[1000], 0);
  }
}

TEST(ViewFileFormat, WhatIsNoViewFileIsToldApart) {
  struct Case {
    std::string text;
    ViewFileRead::Outcome outcome;
    std::string error;
  } cases[] = {
      {"", ViewFileRead::Outcome::Broken, ""},
      {"[1,2]", ViewFileRead::Outcome::Broken, ""},
      {"{\"version\":\"1910\"}", ViewFileRead::Outcome::TooOld, ""},
      {"{\"version\":\"1911\"}", ViewFileRead::Outcome::MissingMember, "Value 'chars' not found"},
      {R"({"version":"2007","chars":"","lines":"","colors":"","data":"","fontname1":"","fontname2":"","coloredGfx":"0"})",
       ViewFileRead::Outcome::MissingMember, "Value 'fortyBytes' not found"},
  };
  for (const Case& c : cases) {
    const ViewFileRead read = ReadViewFile(Bytes(c.text));
    EXPECT_EQ(read.outcome, c.outcome) << c.text;
    EXPECT_EQ(read.error, c.error) << c.text;
  }
}

TEST(BinaryViewFormat, ACutHeaderCountsWhatCameBeforeIt) {
  const TMyPalette palette = EmbeddedPalette();
  // A .vf2 of version 3, Graphics 12, five line fonts and no more.
  const std::vector<std::uint8_t> bytes = {3, 1, 2, 2, 1, 2, 1};
  const BinaryViewRead read = ReadBinaryView(bytes, BinaryViewKind::Vf2, palette);
  EXPECT_EQ(read.outcome, BinaryViewRead::Outcome::Truncated);
  EXPECT_TRUE(read.modeRead);
  EXPECT_EQ(read.mode, ColorMode::Graphics12);
  EXPECT_EQ(read.lineFontsRead, 5);
  EXPECT_EQ(read.colorsRead, 0);
  Document d;
  d.setCells(Filled<ViewCells>(9));
  ApplyBinaryView(read, bytes, d);
  EXPECT_EQ(d.chsline()[3], 2);
  EXPECT_EQ(d.chsline()[4], 1);
  EXPECT_EQ(d.chsline()[5], 0);
  EXPECT_EQ(d.cell(0, 0), 9) << "no cells from a cut header";

  EXPECT_EQ(ReadBinaryView(std::vector<std::uint8_t>{4}, BinaryViewKind::Vf2, palette).outcome,
            BinaryViewRead::Outcome::Newer);
}

TEST(FontFileFormat, AShortFileFillsTheStartOfItsSlot) {
  const std::vector<std::uint8_t> bytes(1000, 0x42);
  const FontFileRead read = ReadFontFile(bytes, FontSlot::Font2);
  EXPECT_FALSE(read.complete());
  Document d;
  d.setFonts(Filled<FontMemory>(0x11));
  ApplyFontFile(read, d);
  EXPECT_EQ(d.ft()[1023], 0x11);
  EXPECT_EQ(d.ft()[1024], 0x42);
  EXPECT_EQ(d.ft()[2023], 0x42);
  EXPECT_EQ(d.ft()[2024], 0x11);
  EXPECT_EQ(WriteFontFile(d, 1).size(), 1024u);
}

}  // namespace
}  // namespace tessarin
