// tessarin-cli export-map and info of a map: every format gives the map's bytes, the source
// forms built by the tools they are for into exactly the bytes of the bin form, the
// picture the renderer's, and whatever does not fit refused with one line.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>

#include "cli/InputFiles.h"
#include "cli_support.h"
#include "formats/MapFile.h"
#include "formats/MapProgram.h"
#include "picture/PictureFile.h"
#include "render/MapPicture.h"

namespace tessarin {
namespace {

using namespace tessarin::testing;

// A 12 x 6 map of 3 x 2 tiles, every block one of five tiles of inverse and plain codes,
// rows in both fonts; stored as tiles, or as cells.
Map SampleMap(bool asTiles) {
  Map map = *Map::Blank(12, 6, 3, 2);
  std::mt19937 rng(9);
  std::vector<std::vector<Byte>> tiles(5, std::vector<Byte>(6));
  for (auto& t : tiles)
    for (Byte& b : t) b = static_cast<Byte>(rng());
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) {
      const std::vector<Byte>& t = tiles[(r * 4 + c) % 5];
      map.placeBlock(3 * c, 2 * r, CellBlock{3, 2, t, {}});
    }
  for (int y = 0; y < 6; ++y) map.setRowFont(y, y % 3 == 1 ? 2 : 1);
  for (int t = 4; t >= 0; --t) map.makeTile({3 * t % 12, 2 * (t / 4), 3, 2});
  if (asTiles) map.storeAsTiles();
  return map;
}

Document SampleDocument() {
  Document d = StartingDocument();
  FillFont(d, 0, kExportFont1);
  FillFont(d, 1, kExportFont2);
  d.setRegisters({0x0A, 0x74, 0x1E, 0x3C, 0x84, 0x56});
  d.setMode(ColorMode::Graphics12);
  return d;
}

std::string SaveMap(const TempDir& dir, const std::string& name, const Map& map) {
  const std::string path = dir.file(name);
  WriteText(path, WriteMapFile(map, SampleDocument(), "one.fnt", "two.fnt"));
  return path;
}

std::vector<unsigned char> Concat(std::vector<unsigned char> a, const std::vector<unsigned char>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(ExportMapCli, EverySourceFormBuildsIntoTheBytesOfTheBinForm) {
  TempDir dir;
  const Map tiled = SampleMap(true);
  for (const bool stored : {true, false}) {
    const Map map = SampleMap(stored);
    const std::string path = SaveMap(dir, "level.atrmap", map);
    std::string problem;
    for (const bool tiles : {false, true}) {
      SCOPED_TRACE(std::string(stored ? "stored as tiles" : "stored as cells") + (tiles ? ", as tiles" : ", as cells"));
      const std::string as = tiles ? "tiles" : "cells";
      ASSERT_EQ(RunCli(dir, {"export-map", "--format", "bin", "--as", as, path, dir.file("level.bin")}).status, 0);
      const std::vector<unsigned char> bin = ReadBytes(dir.file("level.bin"));
      // Stored as cells, each block is found in the set: the numbers the tile map has.
      const std::vector<unsigned char> expected =
          tiles ? Concat(std::vector<unsigned char>(tiled.tileMap().begin(), tiled.tileMap().end()),
                         std::vector<unsigned char>(tiled.tileSet().begin(), tiled.tileSet().end()))
                : std::vector<unsigned char>(map.cells().begin(), map.cells().end());
      EXPECT_EQ(bin, expected);
      EXPECT_EQ(bin.size(), tiles ? 4u * 3 + 5 * 6 : 72u);
      for (const bool hex : {false, true}) {
        std::vector<std::string> args = {"export-map", "--format", "ca65", "--as", as, "--label", "level"};
        if (hex) args.push_back("--hex");
        args.insert(args.end(), {path, dir.file("level.s")});
        const CliRun run = RunCli(dir, args);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(AssembleRaw(dir, {dir.file("level.s")}), bin);
        args[2] = "c";
        args.back() = dir.file("level.c");
        ASSERT_EQ(RunCli(dir, args).status, 0);
        const std::string codes = tiles ? "level[3][4]" : "level[6][12]";
        std::vector<unsigned char> compiled = CompileAndDump(dir, dir.file("level.c"), "const unsigned char " + codes, "level");
        if (tiles)
          compiled = Concat(compiled, CompileAndDump(dir, dir.file("level.c"), "const unsigned char level_tiles[5][6]",
                                                     "level_tiles"));
        EXPECT_EQ(compiled, bin);
      }
    }
  }
  // The tile set's label is the one another module finds, after the map's.
  const std::string path = SaveMap(dir, "level.atrmap", SampleMap(true));
  ASSERT_EQ(RunCli(dir, {"export-map", "--format", "ca65", "--as", "tiles", "--label", "lv", path, dir.file("lv.s")}).status, 0);
  WriteText(dir.file("user.s"), ".import lv, lv_tiles\n.word lv, lv_tiles\n");
  const std::vector<unsigned char> linked = AssembleRaw(dir, {dir.file("user.s"), dir.file("lv.s")});
  ASSERT_GE(linked.size(), 4u);
  EXPECT_EQ(std::vector<unsigned char>(linked.begin(), linked.begin() + 4), (std::vector<unsigned char>{4, 0, 16, 0}));
}

TEST(ExportMapCli, ThePictureIsTheWholeMapAtAPixelAHiresPixel) {
  TempDir dir;
  const Map map = SampleMap(true);
  const std::string path = SaveMap(dir, "level.atrmap", map);
  for (const char* palette : {"ntsc", "pal"}) {
    SCOPED_TRACE(palette);
    const CliRun run = RunCli(dir, {"export-map", "--format", "png", "--palette", palette, path, dir.file("level.png")});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<unsigned char> png = ReadBytes(dir.file("level.png"));
    const PictureRead read = ReadPicture(std::vector<std::uint8_t>(png.begin(), png.end()), 96, 48);
    ASSERT_TRUE(read.ok) << read.error;
    ASSERT_EQ(read.picture.width(), 96);
    ASSERT_EQ(read.picture.height(), 48);
    // The document as the tool loads the map: its fonts, registers (LUM in BAK's hue) and mode.
    Document document = StartingDocument();
    std::ostringstream ignored;
    Console console(ignored, "");
    ASSERT_TRUE(LoadPaletteOption(palette, document, console));
    Map loaded;
    ASSERT_TRUE(LoadMapFile(path, document, loaded, console));
    Canvas expected(96, 48);
    RenderMapCells(document, loaded, {0, 0, 12, 6}, 1, expected, 0, 0);
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 96; ++x) ASSERT_EQ(read.picture.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
  }
}

TEST(ExportMapCli, WhatDoesNotFitIsRefusedWithOneLine) {
  TempDir dir;
  const std::string path = SaveMap(dir, "level.atrmap", SampleMap(true));
  Map loose = SampleMap(false);
  loose.setCell(4, 3, static_cast<Byte>(loose.cell(4, 3) ^ 1));
  const std::string looseMap = SaveMap(dir, "loose.atrmap", loose);
  WriteText(dir.file("broken.atrmap"), "{\"version\":\"1\",\"width\":\"4\"}");
  WriteText(dir.file("level.atrview"), "{}");
  const std::string out = dir.file("out.bin");
  const RefusalCase cases[] = {
      {{"export-map", "--format", "bin", path}, 2, "expected MAP and OUTPUT"},
      {{"export-map", path, out}, 2, "no --format given"},
      {{"export-map", "--format", "atr", path, out}, 2, "unknown format 'atr'"},
      {{"export-map", "--format", "xex", "--as", "tiles", path, out}, 2, "--as is for the bin, ca65 and c formats only"},
      {{"export-map", "--format", "png", "--as", "tiles", path, out}, 2, "--as is for the bin, ca65 and c formats only"},
      {{"export-map", "--format", "bin", "--as", "blocks", path, out}, 2, "--as must be cells or tiles, not 'blocks'"},
      {{"export-map", "--format", "bin", "--hex", path, out}, 2, "--hex is offered for ca65 and c only"},
      {{"export-map", "--format", "bin", "--label", "x", path, out}, 2, "--label is for the ca65 and c formats only"},
      {{"export-map", "--format", "c", "--label", "int", path, out}, 2, "--label 'int' is reserved in C"},
      {{"export-map", "--format", "ca65", "--label", "lda", path, out}, 2, "is an instruction or register name of ca65"},
      {{"export-map", "--format", "c", "--label", "2level", path, out}, 2, "must be an identifier"},
      {{"export-map", "--format", "bin", "--palette", "pal", path, out}, 2, "--palette is for the png format only"},
      {{"export-map", "--format", "bin", path, path}, 2, "OUTPUT is the MAP file"},
      {{"export-map", "--format", "bin", dir.file("level.atrview"), out}, 1, "MAP must be an .atrmap file"},
      {{"export-map", "--format", "bin", dir.file("missing.atrmap"), out}, 1, "No such file or directory"},
      {{"export-map", "--format", "bin", dir.file("broken.atrmap"), out}, 1,
       "broken.atrmap: Map file broken: Value 'height' not found"},
      {{"export-map", "--format", "bin", "--as", "tiles", looseMap, out}, 1,
       "loose.atrmap: cannot export the map as tiles: the block at column 3, row 2 is no tile of the set"},
  };
  ExpectRefusals(dir, cases, out);
}

// The scrolling program of the map: the cells, the rows' fonts, both fonts, the registers as
// the editor shows them (LUM in BAK's hue) and the mode; a map the Atari cannot hold is
// refused with what it needs, and nothing is written.
TEST(ExportMapCli, TheProgramIsTheMapsScrollingProgram) {
  TempDir dir;
  const Map map = SampleMap(true);
  const std::string path = SaveMap(dir, "level.atrmap", map);
  const CliRun run = RunCli(dir, {"export-map", "--format", "xex", path, dir.file("level.xex")});
  ASSERT_EQ(run.status, 0) << run.err;
  const Document document = SampleDocument();
  ColorRegisters shown = document.cpal();
  shown[0] = LumShown(shown[0], shown[1]);
  const MapProgram expected =
      WriteMapProgram({12, 6, map.cells(), map.rowFonts(), document.ft(), shown, ColorMode::Graphics12});
  ASSERT_EQ(expected.refusal, "");
  EXPECT_EQ(ReadBytes(dir.file("level.xex")), std::vector<unsigned char>(expected.file.begin(), expected.file.end()));

  const std::string wide = SaveMap(dir, "wide.atrmap", *Map::Blank(1024, 30, 2, 2));
  const std::vector<Byte> blank(1024 * 30, 0), fonts(30, 1);
  const std::string refusal =
      WriteMapProgram({1024, 30, blank, fonts, document.ft(), shown, ColorMode::Graphics12}).refusal;
  ASSERT_NE(refusal.find("The map is too large for the Atari: it needs "), std::string::npos) << refusal;
  const RefusalCase cases[] = {{{"export-map", "--format", "xex", wide, dir.file("wide.xex")}, 1, ""}};
  ExpectRefusals(dir, cases, dir.file("wide.xex"));
  EXPECT_EQ(RunCli(dir, cases[0].args).err, "tessarin-cli: " + wide + ": " + refusal + "\n");
}

TEST(InfoCli, TellsWhatAMapHolds) {
  TempDir dir;
  Map map = SampleMap(false);
  map.setCell(4, 3, static_cast<Byte>(map.cell(4, 3) ^ 1));  // one block no tile of the set
  const std::string path = SaveMap(dir, "level.atrmap", map);
  const CliRun run = RunCli(dir, {"info", path});
  ASSERT_EQ(run.status, 0) << run.err;
  std::set<int> font1, font2;
  for (int y = 0; y < 6; ++y)
    for (Byte code : map.row(y)) (map.rowFont(y) == 1 ? font1 : font2).insert(code & 127);
  for (const std::string& fact : std::vector<std::string>{
           "kind: map", "version: 1", "mode: Graphics 12", "lum: $0A", "pf3: $56", "cells: 12 x 6", "tile-size: 3 x 2",
        "stored-as: cells", "tiles: 5", "tiles-used: 5", "blocks-without-tile: 1", "rows-font1: 4", "rows-font2: 2",
        "font1-characters-used: " + std::to_string(font1.size()), "font2-characters-used: " + std::to_string(font2.size()),
        "font1-name: one.fnt", "font2-name: two.fnt"})
    EXPECT_NE(run.out.find("\n" + fact + "\n"), std::string::npos) << fact << " in\n" << run.out;
  const CliRun tiled = RunCli(dir, {"info", SaveMap(dir, "tiled.atrmap", SampleMap(true))});
  EXPECT_NE(tiled.out.find("\nstored-as: tiles\ntiles: 5\ntiles-used: 5\nblocks-without-tile: 0\n"), std::string::npos)
      << tiled.out;
}

// The build a game makes of a level drawn as tiles: a 256 x 64 map of 2 x 2 tiles, its font
// and its tiles in ca65 form, linked by cl65 into an Atari program.
TEST(ExportMapCli, ALevelOfTilesBuildsIntoAnAtariProgram) {
  TempDir dir;
  const std::string fixture = std::string(TESSARIN_FIXTURES) + "/ca65-map-build/";
  for (const char* name : {"Makefile", "level.s"}) WriteBytes(dir.file(name), ReadBytes(fixture + name));
  // Forty tiles drawn in the first row of blocks, then placed all over the map with the
  // tile pen, which stores the map as tiles and the blank blocks it met as a tile more.
  Map map = *Map::Blank(256, 64, 2, 2);
  std::mt19937 rng(64);
  std::vector<Byte> cells(4);
  for (int t = 0; t < 40; ++t) {
    for (Byte& b : cells) b = static_cast<Byte>(rng());
    map.placeBlock(2 * t, 0, CellBlock{2, 2, cells, {}});
    ASSERT_TRUE(map.makeTile({2 * t, 0, 2, 2}).added);
  }
  for (int r = 1; r < 32; ++r) ASSERT_TRUE(map.fillTile({0, 2 * r, 256, 2}, r % 40));
  ASSERT_TRUE(map.storedAsTiles());
  ASSERT_TRUE(map.fillTile({80, 0, 176, 2}, 0));
  for (int i = 0; i < 2000; ++i)
    ASSERT_TRUE(map.placeTile(static_cast<int>(rng() % 256), static_cast<int>(rng() % 64), static_cast<int>(rng() % 40)));
  ASSERT_EQ(map.tileCount(), 41);
  WriteText(dir.file("level.atrmap"), WriteMapFile(map, SampleDocument(), "", ""));
  ASSERT_EQ(RunProgram({"make", "-C", dir.path().string(), std::string("CLI=") + TESSARIN_CLI}, dir.file("make.out"),
                       dir.file("make.err")),
            0)
      << ReadText(dir.file("make.err"));
  // $FFFF, the first block from $3000: the font, the tile numbers, the tiles.
  const std::vector<unsigned char> program = ReadBytes(dir.file("level.xex"));
  ASSERT_GE(program.size(), 6u + 1024 + 4096 + 164);
  EXPECT_EQ(std::vector<unsigned char>(program.begin(), program.begin() + 4),
            (std::vector<unsigned char>{0xFF, 0xFF, 0x00, 0x30}));
  const Document document = SampleDocument();
  const std::vector<unsigned char> font(document.ft().begin(), document.ft().begin() + 1024);
  EXPECT_EQ(std::vector<unsigned char>(program.begin() + 6, program.begin() + 6 + 1024), font);
  const auto at = program.begin() + 6 + 1024;
  EXPECT_EQ(std::vector<unsigned char>(at, at + 4096), std::vector<unsigned char>(map.tileMap().begin(), map.tileMap().end()));
  EXPECT_EQ(std::vector<unsigned char>(at + 4096, at + 4096 + 164),
            std::vector<unsigned char>(map.tileSet().begin(), map.tileSet().end()));
}

}  // namespace
}  // namespace tessarin
