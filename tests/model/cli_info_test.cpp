// tessarin-cli info: one "key: value" line a fact for every kind of file, and the same
// refusals as every command that loads the file.
#include <gtest/gtest.h>

#include <set>

#include "DosFiles.h"
#include "cli_support.h"

namespace tessarin {
namespace {

using namespace tessarin::testing;

// Formats a register the way the tool prints it, as a dollar sign and two hex digits; the cast
// keeps the low byte only.
std::string Dollar(int value) {
  std::string text = "$";
  AppendHex(text, static_cast<std::uint8_t>(value));
  return text;
}

// A font whose characters $01, $02, $03, $41 and $7F are drawn and the others blank.
std::vector<unsigned char> SparseFont() {
  std::vector<unsigned char> font(kFontBytes, 0);
  // Each drawn character gets a single byte, in row c % 8, so a check that looked at one fixed row
  // would miss some. Character $01 is set at byte 9, $41 at 8 * 65 + 1 = 521, and $7F at 1023, the
  // last byte of the font.
  for (const int c : {0x01, 0x02, 0x03, 0x41, 0x7F}) font[static_cast<std::size_t>(8 * c + c % 8)] = 0x18;
  return font;
}

TEST(InfoCli, TellsWhatEachKindOfFileHolds) {
  TempDir dir;
  const std::vector<unsigned char> font = SparseFont();
  WriteBytes(dir.file("sparse.FNT"), font);
  std::vector<unsigned char> pair = font;
  // The added second font is all zeros, which gives the "none" line for a font without a drawn
  // character.
  pair.resize(2 * kFontBytes, 0);
  WriteBytes(dir.file("pair.fn2"), pair);
  // Four codes in all: the $20 that fills the view and three single cells. $C1 is $41 with the
  // inverse bit and counts as a code of its own, and the $7F stands in the last line, 25, so a
  // scan that stopped early would lose it.
  std::vector<unsigned char> cells(kViewCells, 0x20);
  cells[0] = 0x41;
  cells[39] = 0xC1;  // column 39 of line 0
  cells[40 * 25 + 3] = 0x7F;
  const std::string view = WriteViewFile(dir, "scene.atrview",
                                         {.graphics12 = true, .colors = "0A741E3C8456", .fonts = pair, .cells = cells,
                                          .lines = "0100" + std::string(48, '0'), .fortyBytes = "1"});
  // Atari DOS binary files of one font segment at $A000, one with the run address after it.
  WriteBytes(dir.file("sparse.obj"), DosFile(font));
  // The sizes below follow from the segments: 6 header bytes and 1024 of font make 1030, while 6 +
  // 2048 and another 6 for the run address make 2060.
  WriteBytes(dir.file("pair.FN2.xex"), DosFile(pair, kRunAddressSegment));
  // 1040 bytes are 40 columns by 26 lines. The single 200 is the $C8 among the codes.
  std::vector<unsigned char> raw(1040, 7);
  raw[5] = 200;
  WriteBytes(dir.file("screen.dat"), raw);

  const std::string vf2 = SharedData("views/mp_title-vic20.vf2");
  const std::vector<unsigned char> vf2Bytes = ReadBytes(vf2);
  const TMyPalette palette = EmbeddedPalette();
  std::string vf2Registers;
  const char* names[] = {"lum", "bak", "pf0", "pf1", "pf2", "pf3"};
  // The file keeps its six colours as red, green and blue from byte 10 on, so pf3 (k = 5) is at
  // bytes 25 to 27. What the tool must print is the nearest colour number in the built-in palette,
  // worked out here from the file itself.
  for (std::size_t k = 0; k < 6; ++k)
    vf2Registers += std::string(names[k]) + ": " +
                    Dollar(NearestAtariColor(palette, vf2Bytes[10 + 3 * k], vf2Bytes[11 + 3 * k], vf2Bytes[12 + 3 * k])) +
                    "\n";
  // Counts the distinct triples among the 256 of a palette straight from its bytes, independently
  // of the tool. The file must have at least 768 bytes.
  const auto distinctColours = [](const std::string& file) {
    const std::vector<unsigned char> bytes = ReadBytes(file);
    std::set<std::vector<unsigned char>> colours;
    for (std::size_t i = 0; i < 768; i += 3) colours.insert({bytes.begin() + i, bytes.begin() + i + 3});
    return std::to_string(colours.size());
  };
  const std::string act = SharedData("palettes/atari800-gray.act");
  const std::string pal = SharedData("palettes/rasta-altirra_pal_xl.pal");

  struct Case {
    std::string file;
    std::string facts;
  };
  // The facts leave out the "file:" line, which the loop adds. Neighbouring codes are joined, even
  // just two of them, as in $19-$1A. The view's size is asked of the file system, as it depends on
  // the JSON text written.
  const Case cases[] = {
      {dir.file("sparse.FNT"),
       "kind: font\nbytes: 1024\nfonts: 1\nfont1-not-blank: 5\nfont1-not-blank-characters: $01-$03,$41,$7F\n"},
      {dir.file("pair.fn2"),
       "kind: dual font\nbytes: 2048\nfonts: 2\nfont1-not-blank: 5\nfont1-not-blank-characters: $01-$03,$41,$7F\n"
       "font2-not-blank: 0\nfont2-not-blank-characters: none\n"},
      {dir.file("sparse.obj"),
       "kind: Atari DOS font\nbytes: 1030\nfonts: 1\nfont1-not-blank: 5\nfont1-not-blank-characters: $01-$03,$41,$7F\n"},
      {dir.file("pair.FN2.xex"),
       "kind: Atari DOS font\nbytes: 2060\nfonts: 2\nfont1-not-blank: 5\nfont1-not-blank-characters: $01-$03,$41,$7F\n"
       "font2-not-blank: 0\nfont2-not-blank-characters: none\n"},
      {view,
       "kind: view\nbytes: " + std::to_string(std::filesystem::file_size(view)) +
           "\nversion: 2007\nmode: Graphics 12\nlum: $0A\nbak: $74\npf0: $1E\npf1: $3C\npf2: $84\npf3: $56\n"
           "columns: 40\nline-fonts: 21111111111111111111111111\ncells: 40 x 26\nscreen-codes-used: 4\n"
           "screen-codes: $20,$41,$7F,$C1\nfonts: 2\nfont1-name: a.fnt\nfont2-name: b.fnt\nfont1-not-blank: 5\n"
           "font1-not-blank-characters: $01-$03,$41,$7F\nfont2-not-blank: 0\nfont2-not-blank-characters: none\n"},
      {vf2,
       "kind: vf2 view\nbytes: 860\nversion: 3\nmode: Graphics 0\n" + vf2Registers +
           "columns: 32\nline-fonts: 11111111111111111111111111\ncells: 32 x 26\nscreen-codes-used: 27\n"
           "screen-codes: $02-$05,$09,$0F,$14,$16,$19-$1A,$20,$2D,$30,$32,$3A,$44,$46-$49,$4B-$51\nfonts: 0\n"},
      {dir.file("screen.dat"),
       "kind: raw view\nbytes: 1040\ncolumns: 40\ncells: 40 x 26\nscreen-codes-used: 2\nscreen-codes: $07,$C8\n"
       "fonts: 0\n"},
      {act, "kind: palette\nbytes: 768\ndistinct-colours: " + distinctColours(act) + "\n"},
      {pal, "kind: palette\nbytes: 768\ndistinct-colours: " + distinctColours(pal) + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const CliRun run = RunCli(dir, {"info", c.file});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The whole output is compared, so a new, missing or reordered line in the tool fails here and
    // must be changed in the cases too.
    EXPECT_EQ(run.out, "file: " + c.file + "\n" + c.facts);
  }
}

// A font of any other name is font 1, as the editor's start and Load 1 take it; a line of
// an odd value is drawn in font 1, and says so.
TEST(InfoCli, TellsWhatTheEditorMakesOfOtherNamesAndOddLineFonts) {
  TempDir dir;
  WriteBytes(dir.file("same.fnt"), ReadBytes(SharedData("fonts/mp_atari.chr")));
  const CliRun chr = RunCli(dir, {"info", SharedData("fonts/mp_atari.chr")});
  const CliRun fnt = RunCli(dir, {"info", dir.file("same.fnt")});
  ASSERT_EQ(chr.status, 0) << chr.err;
  // The first line names the file and so differs between the two; everything after it has to be
  // the same.
  EXPECT_EQ(chr.out.substr(chr.out.find('\n')), fnt.out.substr(fnt.out.find('\n')));
  EXPECT_NE(chr.out.find("\nkind: font\n"), std::string::npos) << chr.out;

  const std::string view = WriteViewFile(dir, "odd.atrview", {.lines = "01FE0900" + std::string(42, '0') + "01"});
  const CliRun odd = RunCli(dir, {"info", view});
  ASSERT_EQ(odd.status, 0) << odd.err;
  EXPECT_NE(odd.out.find("\nline-fonts: 21111111111111111111111112\n"), std::string::npos) << odd.out;
}

TEST(InfoCli, KeepsOneFactALineWhateverANameHolds) {
  TempDir dir;
  // The doubled backslashes put JSON escapes in the file, so the name has a real line feed and
  // carriage return once it is parsed.
  const std::string view = WriteViewFile(dir, "names.atrview", {.fontname1 = "line\\nbreak\\r.fnt"});
  const CliRun run = RunCli(dir, {"info", view});
  ASSERT_EQ(run.status, 0) << run.err;
  // A view with two fonts has 23 facts, the "file:" line included. A line feed let through from
  // the name would make it 24.
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 23) << run.out;
  EXPECT_NE(run.out.find("\nfont1-name: line"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\nfont2-name: b.fnt\n"), std::string::npos) << run.out;
}

TEST(InfoCli, RefusesWhatItCannotRead) {
  TempDir dir;
  WriteBytes(dir.file("short.fnt"), std::vector<unsigned char>(1000, 1));
  WriteText(dir.file("broken.atrview"), "{\"version\":\"2007\"}");
  WriteBytes(dir.file("cut.vf2"), {3, 0, 1, 1});
  WriteBytes(dir.file("newer.vf2"), {4, 0});
  // The contents are a whole font of 1024 bytes, so it is the name that gets this one refused.
  WriteBytes(dir.file("font.png"), SparseFont());
  // Status 2 is for a command that is wrong in itself, 1 for a file that can't be used. The newer
  // .vf2 has only two bytes, yet the version is what must be reported, so it has to be checked
  // before the length matters.
  const RefusalCase cases[] = {
      {{"info"}, 2, "expected one FILE"},
      {{"info", dir.file("short.fnt"), dir.file("short.fnt")}, 2, "expected one FILE"},
      {{"info", "--hex", dir.file("short.fnt")}, 2, "unknown option '--hex'"},
      {{"info", dir.file("short.fnt")}, 1, "Not enough data in provided file! (1000 of 1024 bytes)"},
      {{"info", dir.file("broken.atrview")}, 1, "broken.atrview: Viewfile broken: Value 'chars' not found"},
      {{"info", dir.file("cut.vf2")}, 1, "Read beyond end of file"},
      {{"info", dir.file("newer.vf2")}, 1, "File was created in newer version of Tessarin"},
      {{"info", dir.file("font.png")}, 1, "info reads fonts, views, maps and palettes, not pictures"},
      {{"info", dir.file("missing.act")}, 1, "No such file or directory"},
  };
  ExpectRefusals(dir, cases);
  // Facts nobody received are no success.
  EXPECT_EQ(RunProgram({TESSARIN_CLI, "info", SharedData("atari-os.fnt")}, "/dev/full", dir.file("err")), 1);
  // Writes to /dev/full fail with the system's "no space" error, which may appear only when
  // buffered output is flushed; the tool must notice it then too.
  EXPECT_EQ(ReadText(dir.file("err")), "tessarin-cli: cannot write to standard output: No space left on device\n");
}

}  // namespace
}  // namespace tessarin
