// The map file on its own: what is written reads back as it was, and a broken or hostile
// file is refused whole, with what is wrong.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "DocumentEdits.h"
#include "formats/MapExport.h"
#include "formats/MapFile.h"

namespace tessarin {
namespace {

// The span only points into the string, so the string has to outlive it. A temporary passed inside
// a single call lasts until that full expression ends, which is long enough for the read.
std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// A 4 x 2 map of 2 x 2 tiles: tile 0 the 1s, tile 1 two codes and their inverse forms; row 1
// in font 2.
Map SampleMap() {
  // The arguments are width, height, tile width and tile height. The finished rows are 01 01 41 42
  // and 01 01 C1 C2, and the literals in the tests below are derived from them, so a change here
  // means changing those too.
  Map map = *Map::Blank(4, 2, 2, 2);
  map.fill({0, 0, 2, 2}, 1);
  map.placeBlock(2, 0, CellBlock{2, 2, {0x41, 0x42, 0xC1, 0xC2}, {}});
  map.setRowFont(1, 2);
  // The 4 x 2 cells divide into 2 x 1 whole blocks of 2 x 2, so the tile map is 00 01.
  map.storeAsTiles();
  return map;
}

Document SampleDocument() {
  Document d;
  // The product is cut to a byte: index 85 gives 255, and index 86 gives 258, which is stored as
  // 2.
  for (std::size_t i = 0; i < d.ft().size(); ++i) SetFontByte(d, i, static_cast<Byte>(i * 3));
  // Six different values, so a register written or read in the wrong place shows up in the
  // comparison.
  d.setRegisters({0x0A, 0x74, 0x1E, 0x3C, 0x84, 0x56});
  d.setMode(ColorMode::Graphics12);
  return d;
}

// The second name contains quotes, which the writer has to escape, so the round trip covers
// escaping as well.
std::string SampleFile() { return WriteMapFile(SampleMap(), SampleDocument(), "fonts/a.fnt", "b \"2\".fnt"); }

// The file with one member's value replaced (as JSON text), or left out when it is empty.
std::string With(std::string text, const std::string& key, const std::string& value) {
  // Searching for the quotes and the colon along with the key keeps "tiles" from matching
  // "tileMap", or a value that happens to hold the same word.
  const std::size_t start = text.find("\"" + key + "\":");
  EXPECT_NE(start, std::string::npos) << key;
  // The 4 skips the key's two quotes, the colon and the value's opening quote: for "width":"4" the
  // search starts 9 characters in, at the 4, and finds the quote after it. An empty value is found
  // too, as its closing quote stands right there. The value being replaced must therefore be a
  // quoted text; a quote after a backslash belongs to the value and is passed over.
  std::size_t end = text.find('"', start + key.size() + 4);  // the value's closing quote
  while (text[end - 1] == '\\') end = text.find('"', end + 1);
  // The range runs from the key's opening quote to just past the value's closing quote, without
  // any comma.
  std::size_t from = start, to = end + 1;
  // Leaving a member out has to take exactly one comma with it, or the result is no longer JSON
  // and would be refused for that instead of for the absent member.
  if (value.empty()) {
    if (text[to] == ',') ++to;
    else --from;  // the last member: its comma before it
  }
  // The value goes in as it stands, so the caller chooses its JSON type: Quoted("4") makes a text,
  // a bare 4 a number.
  text.replace(from, to - from, value.empty() ? "" : "\"" + key + "\":" + value);
  return text;
}

// Nothing is escaped here, so the text must hold no quote or backslash of its own.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

TEST(MapFileFormat, WhatIsWrittenReadsBackAsItWas) {
  const std::string text = SampleFile();
  EXPECT_TRUE(text.starts_with("{\"version\":\"1\",\"width\":\"4\",\"height\":\"2\",\"tileWidth\":\"2\",\"tileHeight\":\"2\","))
      << "the magic that tells a map file";
  // Two hexadecimal digits a cell, row 0 before row 1; in "lines" two digits a row, where 00 is
  // font 1 and 01 is font 2.
  EXPECT_NE(text.find("\"chars\":\"010141420101C1C2\",\"lines\":\"0001\""), std::string::npos) << "row by row: " << text;
  EXPECT_EQ(text.find('\n'), std::string::npos);
  const MapFileRead read = ReadMapFile(Bytes(text));
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_TRUE(read.map == SampleMap());
  EXPECT_TRUE(read.map.storedAsTiles());
  EXPECT_EQ(read.map.rowFont(1), 2);
  EXPECT_EQ(read.fontname1, "fonts/a.fnt");
  EXPECT_EQ(read.fontname2, "b \"2\".fnt");
  Document back;
  // The read result carries the fonts, registers and mode apart from the map; they are applied to
  // a fresh document, so what matches below came from the file.
  ApplyMapFileDocument(read, back);
  EXPECT_EQ(back.ft(), SampleDocument().ft());
  EXPECT_EQ(back.cpal(), SampleDocument().cpal());
  EXPECT_EQ(back.mode(), ColorMode::Graphics12);
  EXPECT_EQ(back.fname2(), "b \"2\".fnt");
  EXPECT_EQ(WriteMapFile(read.map, back, read.fontname1, read.fontname2), text) << "and writes again byte for byte";

  // Stored as cells, and the largest map there is.
  Map cells = *Map::Blank(kMaxMapSide, kMaxMapSide, 8, 8);
  // A fixed seed gives the same numbers on each run. Rows 0, 37, 74 and on to 999 get one random
  // cell each, 28 in all.
  std::mt19937 rng(5);
  for (int y = 0; y < cells.height(); y += 37) cells.setCell(static_cast<int>(rng() % 1024), y, static_cast<Byte>(rng()));
  // Puts a tile in the set while the map stays stored as cells, so the file has to carry a tile
  // set without making the map a tiled one.
  cells.makeTile({0, 0, 8, 8});
  const MapFileRead big = ReadMapFile(Bytes(WriteMapFile(cells, SampleDocument(), "", "")));
  ASSERT_TRUE(big.ok) << big.error;
  EXPECT_TRUE(big.map == cells);
  EXPECT_FALSE(big.map.storedAsTiles());
}

// The sample map file beside the tests (the desktop's file types are checked against it) is
// the writer's to the byte.
TEST(MapFileFormat, TheSampleFileIsWhatTheWriterWrites) {
  // Opened as binary so that no line ending is translated, since the comparison is byte for byte.
  // If the file cannot be opened the text is empty, and the read is refused at the assertion
  // below.
  std::ifstream in(std::string(TESSARIN_FIXTURES) + "/maps/level.atrmap", std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const MapFileRead read = ReadMapFile(Bytes(text));
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_TRUE(read.map.storedAsTiles());
  Document d;
  ApplyMapFileDocument(read, d);
  EXPECT_EQ(WriteMapFile(read.map, d, read.fontname1, read.fontname2), text);
}

TEST(MapFileFormat, WhatAReaderOfJsonMayWriteIsRead) {
  const std::string text = SampleFile();
  std::string pretty = text;
  // Puts a line break and two spaces between members. The three characters matched become six, and
  // the step of 6 continues the search after them.
  for (std::size_t at = 0; (at = pretty.find("\",\"", at)) != std::string::npos; at += 6) pretty.replace(at, 3, "\",\n  \"");
  // The checks after the loop pick cases by position: 1 is the file without a tile map, 4 the
  // tiled one with lower-case digits. Keep the order, or change those indexes with it.
  const std::string cases[] = {
      pretty,
      With(text, "tileMap", ""),
      With(With(With(text, "tileMap", "\"\""), "chars", Quoted("010141420101c1c2")), "tiles", Quoted("010101014142c1c2")),
      "{\"extra\":[1,{\"x\":2}]," + text.substr(1),
      With(text, "chars", Quoted("010141420101c1c2")),  // stored as tiles, digits in lower case
  };
  for (const std::string& c : cases) {
    SCOPED_TRACE(c.substr(0, 120));
    const MapFileRead read = ReadMapFile(Bytes(c));
    EXPECT_TRUE(read.ok) << read.error;
    // Column 3 of row 1 is the last of the eight cells, so it is right only if the whole of
    // "chars" was read, in either case of digits.
    EXPECT_EQ(read.map.cell(3, 1), 0xC2);
  }
  // Without a tile map the file is still good, but the map comes back as cells.
  EXPECT_FALSE(ReadMapFile(Bytes(cases[1])).map.storedAsTiles());
  EXPECT_TRUE(ReadMapFile(Bytes(cases[4])).map == SampleMap());
}

TEST(MapFileFormat, ABrokenOrHostileFileIsRefusedWhole) {
  const std::string text = SampleFile();
  const std::string stored = With(text, "tileMap", "\"\"");
  struct Case {
    const char* name;
    std::string file;
    const char* says;
  };
  // Where a change would upset a second check, the case adjusts that too, so that only the
  // intended fault is left: width 3 comes with 12 digits of cells (3 x 2 x 2), leaving only the
  // tile map to object to. The oversized file is good JSON followed by blanks, so its size alone
  // is the reason. Bytes, rows and blocks in the messages count from 0: in 0101z142 the bad pair
  // z1 is byte 2.
  const Case cases[] = {
      {"empty", "", "it is no JSON text"},
      {"cut short", text.substr(0, text.size() / 2), "it is no JSON text"},
      {"a view file", "{\"version\":\"2007\",\"coloredGfx\":\"0\"}", "version '2007' is not 1"},
      {"an array", "[]", "Value 'version' not found"},
      {"a numeric version", With(text, "version", "1"), "Value 'version' is not a text"},
      {"a newer version", With(text, "version", Quoted("2")), "version '2' is not 1"},
      {"no width", With(text, "width", ""), "Value 'width' not found"},
      {"width 0", With(text, "width", Quoted("0")), "width is '0', not 1 to 1024"},
      {"width 1025", With(text, "width", Quoted("1025")), "width is '1025', not 1 to 1024"},
      {"a huge width", With(text, "width", Quoted("99999999999999999999")), "not 1 to 1024"},
      {"a signed width", With(text, "width", Quoted("+4")), "width is '+4'"},
      {"a width as a number", With(text, "width", "4"), "Value 'width' is not a text"},
      {"height in words", With(text, "height", Quoted("two")), "height is 'two'"},
      {"tile width 9", With(text, "tileWidth", Quoted("9")), "tileWidth is '9', not 1 to 8"},
      {"tile height 0", With(text, "tileHeight", Quoted("0")), "tileHeight is '0', not 1 to 8"},
      {"a cell missing", With(text, "chars", Quoted("01014142010141")), "chars holds 14 digits; 4 x 2 cells take 16"},
      {"a digit missing", With(text, "chars", Quoted("010141420101414")), "chars holds 15 digits"},
      {"a cell too many", With(text, "chars", Quoted("010141420101414200")), "chars holds 18 digits"},
      {"a bad digit", With(text, "chars", Quoted("0101z14201014142")), "chars: 'z1' is not a valid hexadecimal byte (byte 2)"},
      {"chars an object", With(text, "chars", "{\"a\":\"1\"}"), "Value 'chars' is not a text"},
      // What is wrong with the cells is told before what is wrong after them.
      {"a bad digit and a mode 2", With(With(text, "chars", Quoted("0101z14201014142")), "coloredGfx", Quoted("2")),
       "chars: 'z1' is not a valid hexadecimal byte (byte 2)"},
      {"a bad digit and a tile beyond the set", With(With(text, "chars", Quoted("0101z14201014142")), "tileMap",
                                                       Quoted("0007")),
       "chars: 'z1' is not a valid hexadecimal byte (byte 2)"},
      {"a row's font 3", With(text, "lines", Quoted("0002")), "lines: row 1 is '02'; 00 is font 1 and 01 font 2"},
      {"rows missing", With(text, "lines", Quoted("00")), "lines holds 2 digits; 2 rows take 4"},
      {"half a tile", With(text, "tiles", Quoted("0101010141")), "not a whole number of 2 x 2 tiles of 8 digits"},
      {"257 tiles", With(With(With(With(stored, "tileWidth", Quoted("1")), "tileHeight", Quoted("1")), "tiles",
                                 Quoted(std::string(2 * 257, '0'))), "tileMap", ""),
       "tiles holds 257 tiles; a set holds at most 256"},
      {"a tile beyond the set", With(text, "tileMap", Quoted("0007")), "block 1 of tile row 0 is tile 7, beyond the set of 2"},
      {"a tile map too short", With(text, "tileMap", Quoted("00")), "tileMap holds 2 digits; 2 x 1 tiles take 4"},
      {"cells that are no tiles", With(text, "tileMap", Quoted("0100")),
       "the cells of block 0 of tile row 0 are not those of tile 1 the tile map places there"},
      {"cells in lower case that are no tiles", With(With(text, "tileMap", Quoted("0100")), "chars",
                                                        Quoted("010141420101c1c2")),
       "the cells of block 0 of tile row 0 are not those of tile 1 the tile map places there"},
      {"a tile map of a map no whole tiles", With(With(text, "width", Quoted("3")), "chars", Quoted("010141010141")),
       "tileMap is given, but 3 x 2 cells are no whole number of 2 x 2 tiles"},
      {"mode 2", With(text, "coloredGfx", Quoted("2")), "coloredGfx is '2'; 0 is Graphics 0 and 1 Graphics 12"},
      {"no mode", With(text, "coloredGfx", ""), "Value 'coloredGfx' not found"},
      {"a register short", With(text, "colors", Quoted("0A741E3C845")), "colors holds 11 digits; the six registers take 12"},
      {"no first font's name", With(text, "fontname1", ""), "Value 'fontname1' not found"},
      {"a font name as a number", With(text, "fontname2", "2"), "Value 'fontname2' is not a text"},
      {"half the fonts", With(text, "data", Quoted(std::string(2048, '0'))), "data holds 2048 digits; both fonts take 4096"},
      {"larger than any map file", text + std::string(kMaxMapFileBytes, ' '), "larger than any map file (5 MiB)"},
  };
  // These are expectations rather than assertions, so one failing case does not hide the ones
  // after it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MapFileRead read = ReadMapFile(Bytes(c.file));
    EXPECT_FALSE(read.ok);
    EXPECT_TRUE(read.error.starts_with("Map file broken: ")) << read.error;
    EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error;
  }
}

TEST(MapExport, CellsAndTilesAreTheBytesAGameTakes) {
  const Map map = SampleMap();
  std::string problem;
  const std::optional<MapExportParts> cells = MapExportPartsOf(map, MapLayout::Cells, problem);
  ASSERT_TRUE(cells);
  // Row by row, one byte a cell; the rows' fonts are not among these bytes.
  EXPECT_EQ(MapBinary(*cells), (std::vector<std::uint8_t>{1, 1, 0x41, 0x42, 1, 1, 0xC1, 0xC2}));
  const std::optional<MapExportParts> tiles = MapExportPartsOf(map, MapLayout::Tiles, problem);
  ASSERT_TRUE(tiles);
  // The two tile numbers come first, then the four codes of each tile: 2 + 2 x 4 = 10 bytes.
  EXPECT_EQ(MapBinary(*tiles), (std::vector<std::uint8_t>{0, 1, 1, 1, 1, 1, 0x41, 0x42, 0xC1, 0xC2}));
  EXPECT_EQ(MapCa65Text(map, *tiles, "level", true),
            "; Atari map: 2 x 1 tile numbers of 2 x 2 tiles, a line a row of tiles\n.export level\nlevel:\n"
            "\t.byte $00,$01\n"
            "; 2 tiles of 2 x 2 screen codes, a line a tile\n.export level_tiles\nlevel_tiles:\n"
            "\t.byte $01,$01,$01,$01\n\t.byte $41,$42,$C1,$C2\n");
  // The C text writes the codes in decimal, so $41 appears as 65 and $C1 as 193, and the array's
  // dimensions are rows first, then columns.
  EXPECT_EQ(MapCText(map, *cells, "level", false),
            "/* Atari map: 4 x 2 screen codes, a line a row */\nconst unsigned char level[2][4] = {\n"
            "\t{1,1,65,66},\n\t{1,1,193,194},\n};\n");

  // Stored as cells, each block is looked up in the set.
  Map loose = map;
  // The tile set outlives the change to cells, which is what lets the export find blocks 0 and 1
  // again and give the same ten bytes.
  loose.storeAsCells();
  EXPECT_EQ(MapBinary(*MapExportPartsOf(loose, MapLayout::Tiles, problem)), MapBinary(*tiles));
  // The first block becomes 9, 1, 1, 1, which matches neither tile, so the export gives nothing
  // and names the block in the problem text.
  loose.setCell(0, 0, 9);
  EXPECT_FALSE(MapExportPartsOf(loose, MapLayout::Tiles, problem));
  EXPECT_EQ(problem, "the block at column 0, row 0 is no tile of the set");
}

}  // namespace
}  // namespace tessarin
