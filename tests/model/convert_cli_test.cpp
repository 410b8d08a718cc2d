// tessarin-cli convert, the real program: the fonts and the view file it writes load into
// the editor, which then shows the picture and saves the fonts back to those files; bad
// pictures, wrong command lines and unwritable outputs leave nothing half-written.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "DocumentEdits.h"
#include "MapPictures.h"
#include "PictureFiles.h"
#include "ScreenPictures.h"
#include "export_support.h"
#include "convert/ScreenPicture.h"
#include "picture/PictureFile.h"

namespace tessarin {
namespace {

using namespace tessarin::testing;
namespace fs = std::filesystem;

// What one run leaves: its exit status and the full text of both streams. The tests expect status
// 0 for success, 1 for a picture or an output that cannot be used, and 2 for a wrong command line.
struct CliRun {
  int status;
  std::string out, err;
};

// Puts the program and its subcommand in front of args, runs it, and reads both streams back from
// files. args is taken by value, so a test's own list stays as it is. The two stream files are in
// the test's folder, which is why Written has to leave them out.
CliRun Convert(const TempDir& dir, std::vector<std::string> args) {
  args.insert(args.begin(), {TESSARIN_CLI, "convert"});
  const int status = RunProgram(args, dir.file("cli.out"), dir.file("cli.err"));
  return {status, ReadText(dir.file("cli.out")), ReadText(dir.file("cli.err"))};
}

// Writes PNG bytes whatever the name's extension says; one test uses this to put a picture under a
// font's name.
void WritePicture(const std::string& path, const Canvas& picture) { WriteBytes(path, WritePng(picture)); }

// Files of the folder other than the picture and the tool's own output.
std::vector<std::string> Written(const TempDir& dir, const std::string& picture) {
  // Looks at the top level only: a subfolder would appear by its name, without its contents.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    if (name != picture && name != "cli.out" && name != "cli.err") names.push_back(name);
  }
  // A directory iterator promises no order, so the names are sorted to compare with a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

// The view file names its fonts relative to its own folder, so the three move together.
TEST(ConvertCli, TheViewFileNamesItsFontsRelativeToItsFolder) {
  TempDir dir;
  WritePicture(dir.file("screen.png"), Canvas(64, 16, 0, 0, 0xFF000000u));
  // The folder is made first because convert does not create missing folders, as the
  // "no/such/folder" case shows.
  fs::create_directory(dir.path() / "sub");
  const CliRun run = Convert(dir, {"screen.png", "sub/out.atrview"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string view = ReadText(dir.file("sub/out.atrview"));
  // OUTPUT was given with its folder, but the font names in the view must come without it.
  EXPECT_NE(view.find(R"("fontname1":"out-1.fnt","fontname2":"out-2.fnt")"), std::string::npos) << view;

  // After this rename, a font name leading through "sub" would lead nowhere.
  fs::rename(dir.path() / "sub", dir.path() / "moved");
  ScriptedPlatform platform;
  TMainForm editor(platform);
  // Starting the editor with a file takes another way in than its Load View button, which the next
  // test uses. The two differ in the name they give font 2.
  editor.FormCreate({dir.file("moved/out.atrview")});
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(editor.document.fname1(), dir.file("moved/out-1.fnt"));
  EXPECT_EQ(editor.document.fname2(), dir.file("moved/Default.fnt")) << "a view file start names font 2 so";
  EXPECT_TRUE(editor.b_save1Click());
  EXPECT_EQ(ReadBytes(dir.file("moved/out-1.fnt")).size(), 1024u);
}

// A screen converted on the command line and loaded into the editor: the editor shows the
// picture, names the two fonts and saves them back to them.
TEST(ConvertCli, WritesFontsAndAViewThatTheEditorLoadsAndSavesBack) {
  struct Case {
    const char* what;
    bool graphics12, twoFonts;
    // Decides the view's width: 30 columns fit into 32, so "fortyBytes" is 0, and 40 columns need
    // it to be 1.
    int widthInCells;
  } cases[] = {
      {"one font, 32 columns", false, false, 30},
      {"two fonts by lines, 40 columns", false, true, 40},
      {"Graphics 12 as the view picture", true, false, 40},
  };
  // A fixed seed draws the same screens in each run, so a failure can be repeated. The generator
  // carries on from case to case, so adding or moving a case changes the pictures of those after
  // it.
  std::mt19937 rng(11);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    // Starts as all false, so without twoFonts no line is marked for the second font.
    std::array<bool, kViewLines> lines{};
    if (c.twoFonts)
      for (bool& second : lines) second = rng() % 2 != 0;
    const Document screen = RandomScreen(rng, SharedFont("eba_GOTHIC.FNT"), SharedFont("mp_ROMAN.FNT"), ModeOf(c.graphics12), true, lines);
    const Canvas view = RenderViewPicture(screen);
    // The view picture shows a Graphics 0 screen at double size, so it is halved and then cut to 8
    // pixels a column: 30 columns make 240 x 208. Graphics 12 takes the view picture as it is.
    const Canvas picture = c.graphics12 ? view : Cut(HalfSize(view), 8 * c.widthInCells, 208);
    WritePicture(dir.file("screen.png"), picture);

    const CliRun run = Convert(dir, c.graphics12 ? std::vector<std::string>{"--gfx12", "screen.png", "out.atrview"}
                                                 : std::vector<std::string>{"screen.png", "out.atrview"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // With a start position of 0, rfind can match only at the very beginning, so this tests for a
    // prefix without searching the rest.
    EXPECT_EQ(run.out.rfind("exact: ", 0), 0u) << run.out;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    EXPECT_EQ(Written(dir, "screen.png"), (std::vector<std::string>{"out-1.fnt", "out-2.fnt", "out.atrview"}));
    EXPECT_EQ(ReadText(dir.file("out.atrview")).find('\n'), std::string::npos);

    const std::string viewFile = ReadText(dir.file("out.atrview"));
    EXPECT_EQ(viewFile.rfind("{\"version\":\"2007\",\"coloredGfx\":\"" + std::string(c.graphics12 ? "1" : "0"), 0), 0u);
    EXPECT_NE(viewFile.find(c.widthInCells > 32 ? "\"fortyBytes\":\"1\"" : "\"fortyBytes\":\"0\""), std::string::npos);

    ScriptedPlatform platform;
    TMainForm editor(platform);
    editor.FormCreate({});
    // "Load View", with its fonts.
    platform.files.push_back(dir.file("out.atrview"));
    // Queued before the click, because the question is asked and answered within it. Yes makes the
    // editor take the fonts that the view names.
    platform.answers.push_back(MsgResult::Yes);
    editor.b_lviewClick();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "Would you like to load fonts embedded in this view file?");
    // Compares which file a path leads to and not how the path is spelled, so a relative and an
    // absolute name would both do.
    EXPECT_TRUE(fs::equivalent(editor.document.fname1(), dir.file("out-1.fnt"))) << editor.document.fname1();
    EXPECT_TRUE(fs::equivalent(editor.document.fname2(), dir.file("out-2.fnt"))) << editor.document.fname2();
    const std::vector<unsigned char> font1 = ReadBytes(dir.file("out-1.fnt"));
    const std::vector<unsigned char> font2 = ReadBytes(dir.file("out-2.fnt"));
    EXPECT_TRUE(std::equal(font1.begin(), font1.end(), editor.document.ft().begin()));
    // ft holds both fonts one after the other, so the second begins kFontBytes further on.
    EXPECT_TRUE(std::equal(font2.begin(), font2.end(), editor.document.ft().begin() + kFontBytes));
    // When the picture needs only one font, the second file is still written, with the contents of
    // the standard font.
    if (!c.twoFonts) EXPECT_EQ(font2, ReadBytes(SharedData("atari-os.fnt")));
    // Compares only the columns that the picture had. For the case of 30 columns, the rest of the
    // view is left out.
    for (int y = 0; y < kViewHeight; ++y)
      for (int x = 0; x < kCellPixels * c.widthInCells; ++x)
        ASSERT_EQ(editor.i_view.Picture.pixel(x, y), view.pixel(x, y)) << x << ", " << y;

    // Glyph 0 is the first of font 1 and glyph 128 the first of font 2, so row 0 of each is byte 0
    // of its file. The two values differ, so fonts saved to each other's files would be noticed.
    editor.document.setGlyphRow(0, 0, 0xA5);
    editor.document.setGlyphRow(128, 0, 0x5A);
    ASSERT_TRUE(editor.b_save1Click());
    ASSERT_TRUE(editor.b_save2Click());
    EXPECT_EQ(ReadBytes(dir.file("out-1.fnt"))[0], 0xA5);
    EXPECT_EQ(ReadBytes(dir.file("out-2.fnt"))[0], 0x5A);
  }
}

TEST(ConvertCli, ReportsWhatAnApproximationChanges) {
  TempDir dir;
  std::mt19937 rng(2);
  // A full Graphics 0 screen has 40 x 26 = 1040 cells and 320 x 208 = 66560 pixels, the totals the
  // report has to name. Noise gives far more different cells than two fonts can hold, so the
  // result cannot be exact.
  WritePicture(dir.file("noise.png"), Noise(rng, 320, 208));
  const CliRun run = Convert(dir, {"noise.png", "noise.atrview"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind("approximate: ", 0), 0u) << run.out;
  EXPECT_NE(run.out.find(" of 1040 cells and "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(" of 66560 pixels differ from the picture"), std::string::npos) << run.out;
  EXPECT_EQ(Written(dir, "noise.png"), (std::vector<std::string>{"noise-1.fnt", "noise-2.fnt", "noise.atrview"}));

  // Two colours no register shows: every cell comes back in shape, the colours nearly.
  WritePicture(dir.file("two.png"), Tiled(Noise(rng, 40, 32, {0xFF102030u, 0xFFF0E0D0u}), 320, 192));
  // The repeated patch is 40 x 32 pixels, so the picture has at most 5 x 4 = 20 different cells.
  // They all fit into a font, which leaves only the colours to be approximated.
  const CliRun two = Convert(dir, {"two.png", "two.atrview"});
  ASSERT_EQ(two.status, 0) << two.err;
  EXPECT_EQ(two.out.rfind("shapes exact: every pixel shows the register chosen for its colour; 2 of the picture's 2 "
                          "colours replaced by the nearest palette colour, at most ", 0), 0u) << two.out;
  // Not paired for Graphics 12: the pair that differs is named.
  const CliRun unpaired = Convert(dir, {"--gfx12", "two.png", "two.atrview"});
  // The command line is valid and it is the picture that does not fit the mode, hence 1 and not 2.
  EXPECT_EQ(unpaired.status, 1);
  // The searched text ends at the bracket because the place of the first unequal pair depends on
  // the noise.
  EXPECT_NE(unpaired.err.find("the picture is 320 x 192 pixels, which Graphics 12 takes only with each wide pixel two "
                              "pixels wide, and pixels ("), std::string::npos) << unpaired.err;
}

// Files no screen can come from: one line on standard error, status 1, nothing written.
TEST(ConvertCli, RefusesBadPicturesWritingNothing) {
  TempDir dir;
  std::mt19937 rng(4);
  const std::vector<std::uint8_t> png = WritePng(Noise(rng, 64, 32));
  std::vector<std::uint8_t> depth = png;
  // In a PNG the depth is at offset 24: 8 bytes of signature, 8 for the first chunk's length and
  // type, then 4 each for width and height. PNG allows no depth of 5. The chunk's checksum is not
  // recomputed, so the depth has to be reported in preference to a checksum error.
  depth[24] = 5;  // bits per channel
  // Rows of 64 * 3 = 192 bytes are a multiple of 4 and need no padding. The last case can
  // therefore keep the 54 bytes of headers and exactly two rows, 54 + 384 = 438 bytes.
  const Bytes bmp = EncodeBmp({64, 64, 24, 0, {}, {}, Bytes(64 * 64 * 3, 0x40)});
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    // A part of the expected line, not the whole of it.
    const char* error;
  } cases[] = {
      {"not a picture", {'G', 'I', 'F', '8', '9', 'a'}, "not a PNG or BMP picture"},
      {"cut short", {png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2)}, "cut short"},
      {"an unsupported depth", depth, "unsupported colour depth"},
      {"too large to read", WritePng(Canvas(kMaxPictureWidth + 1, 8)), "too large"},
      {"a size no screen has", WritePng(Noise(rng, 330, 100)), "Graphics 0 takes at most 320 x 208"},
      {"damaged pixel data", WithDamagedPixels(png), "the picture cannot be read ("},
      {"a BMP with 2 of its 64 rows", {bmp.begin(), bmp.begin() + 54 + 2 * 64 * 3}, "the picture is cut short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The name ends in .png in each case, also for the BMP bytes: the kind of picture is told from
    // its contents.
    WriteBytes(dir.file("bad.png"), c.bytes);
    const CliRun run = Convert(dir, {"bad.png", "out.atrview"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind("tessarin-cli: bad.png: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    // The picture and the two stream files are already left out, so an empty list means that no
    // output was even begun.
    EXPECT_EQ(Written(dir, "bad.png"), std::vector<std::string>{});
  }
  const CliRun missing = Convert(dir, {"missing.png", "out.atrview"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("Cannot open file \"missing.png\""), std::string::npos) << missing.err;
}

// The fonts are written first and the view last, so a view file never names a font that
// is missing; a failure names what was written before it.
TEST(ConvertCli, AFailedWriteLeavesNoViewWithoutItsFonts) {
  TempDir dir;
  std::mt19937 rng(6);
  WritePicture(dir.file("screen.png"), Noise(rng, 80, 40));
  // A folder under the first font's name makes that write fail for any user, whereas root would
  // pass over missing write permission. The second font and the view must then not appear.
  fs::create_directory(dir.file("first-1.fnt"));
  const CliRun first = Convert(dir, {"screen.png", "first.atrview"});
  EXPECT_EQ(first.status, 1);
  EXPECT_NE(first.err.find("first-1.fnt"), std::string::npos) << first.err;
  EXPECT_FALSE(fs::exists(dir.file("first-2.fnt")));
  EXPECT_FALSE(fs::exists(dir.file("first.atrview")));

  // A limit of 4 KiB a file lets the fonts through and stops the larger view file, which
  // no look at the outputs beforehand can foresee.
  const int last = RunProgram({"bash", "-c", "ulimit -f 4 && trap '' XFSZ && exec \"$@\"", "bash", TESSARIN_CLI,
                               "convert", "screen.png", "last.atrview"},
                              dir.file("cli.out"), dir.file("cli.err"));
  // An empty trap makes bash ignore the signal for an oversized file, and exec hands that on to
  // the program. The write then fails with an error that the program can report, instead of the
  // signal ending it. The second "bash" in the command only fills $0, so that "$@" starts with the
  // program.
  EXPECT_EQ(last, 1);
  const std::string lastErr = ReadText(dir.file("cli.err"));
  EXPECT_NE(lastErr.find("(last-1.fnt and last-2.fnt written before it)"), std::string::npos) << lastErr;
  // The fonts, 1024 bytes each, stay under the limit and are kept. The view that broke it must not
  // remain, not even in part.
  EXPECT_TRUE(fs::exists(dir.file("last-2.fnt")));
  EXPECT_FALSE(fs::exists(dir.file("last.atrview")));

  const CliRun nowhere = Convert(dir, {"screen.png", "no/such/folder/out.atrview"});
  EXPECT_EQ(nowhere.status, 1);
  EXPECT_EQ(std::count(nowhere.err.begin(), nowhere.err.end(), '\n'), 1) << nowhere.err;
}

// A picture larger than a screen, drawn from a map, converted to an .atrmap and exported
// back as the map's picture: the same pixels, in both modes, with and without tiles; the map
// file names its fonts beside it and was written last.
TEST(ConvertCli, ALargePictureConvertsToAMapAndExportsBackToTheSamePicture) {
  struct Case {
    const char* what;
    ColorMode mode;
    // Counted in character cells. In Graphics 0, 128 x 64 cells are 1024 x 512 pixels, well over a
    // screen's 320 x 208.
    int width, height;
    std::vector<std::string> options;
    const char* says;
  } cases[] = {
      {"Graphics 0, two fonts by rows", ColorMode::Graphics0, 128, 64, {}, "2 fonts by rows, of "},
      {"Graphics 12, two fonts by rows, tiles", ColorMode::Graphics12, 96, 80, {"--gfx12", "--tile", "1x2"},
       "tiles of 1 x 2: "},
  };
  std::mt19937 rng(26);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const Document drawing = DrawingDocument(rng, c.mode);
    // The function is true for rows 1, 5, 9 and so on, so the font changes from row to row within
    // the map. The converter is given only the finished pixels and has to find that split again.
    const Canvas picture = PictureOf(drawing, DrawnMap(rng, c.width, c.height, 120, [](int y) { return y % 4 == 1; }));
    WritePicture(dir.file("level.png"), picture);
    fs::create_directory(dir.path() / "out");
    // A copy of the case's options, to which the two file names are added, since options come
    // before them.
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {"level.png", "out/level.atrmap"});
    const CliRun run = Convert(dir, args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.rfind("exact: the map shows the picture ", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("a map of " + std::to_string(c.width) + " x " + std::to_string(c.height) + " cells"),
              std::string::npos) << run.out;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    const std::string mapFile = ReadText(dir.file("out/level.atrmap"));
    // The map is in "out", yet it names its fonts without that folder, just as a view file does.
    EXPECT_NE(mapFile.find(R"("fontname1":"level-1.fnt","fontname2":"level-2.fnt")"), std::string::npos);
    for (const char* font : {"out/level-1.fnt", "out/level-2.fnt"}) EXPECT_EQ(ReadBytes(dir.file(font)).size(), 1024u);
    // Less or equal, because files written in quick succession can carry the same time where the
    // file system's clock is coarse.
    EXPECT_LE(fs::last_write_time(dir.file("out/level-2.fnt")), fs::last_write_time(dir.file("out/level.atrmap")));

    // The export needs the map and the fonts it names, so the round trip checks that the written
    // files belong together, not merely that they exist.
    ASSERT_EQ(RunProgram({TESSARIN_CLI, "export-map", "--format", "png", dir.file("out/level.atrmap"), dir.file("back.png")},
                         dir.file("cli.out"), dir.file("cli.err")),
              0)
        << ReadText(dir.file("cli.err"));
    // Read with the limits for map pictures, as this one is larger than a screen.
    const PictureRead read = ReadPictureFile(dir.file("back.png"), kMaxMapPictureWidth, kMaxMapPictureHeight);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_TRUE(SamePixels(read.picture, picture));
  }
}

// Pictures no map has: one line naming the file and the reason, status 1, nothing written.
TEST(ConvertCli, RefusesPicturesNoMapHas) {
  TempDir dir;
  std::mt19937 rng(27);
  // Each picture is made to fail on one rule alone. A width of 8192 + 8 = 8200 is still whole
  // characters, so only the size is wrong. 400 x 212 has a width of 50 * 8 but a height that is no
  // multiple of 8. 216 is 27 * 8, which leaves only the pairing of pixels to complain about.
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::vector<std::string> options;
    const char* error;
  } cases[] = {
      {"too large", WritePng(Canvas(kMaxMapPictureWidth + 8, 8)), {}, "too large (8200 x 8 pixels; at most 8192 x 8192)"},
      {"no whole characters", WritePng(Noise(rng, 400, 212)), {},
       "the picture is 400 x 212 pixels; a map takes only whole characters, a multiple of 8 x 8 pixels"},
      {"Graphics 12, pixels not in pairs", WritePng(Noise(rng, 400, 216)), {"--gfx12"},
       "the picture is 400 x 216 pixels, which a Graphics 12 map takes only with each wide pixel two pixels wide, "
       "and pixels (0, 0) and (1, 0) differ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(dir.file("bad.png"), c.bytes);
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {"bad.png", "out.atrmap"});
    const CliRun run = Convert(dir, args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind("tessarin-cli: bad.png: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(Written(dir, "bad.png"), std::vector<std::string>{});
  }
  // Over 64 MiB: refused unread.
  WriteBytes(dir.file("huge.png"), {});
  // Extends the empty file with zeros to one byte over the limit. Such contents are no picture
  // either, so the message about the size shows that the size is looked at first.
  fs::resize_file(dir.file("huge.png"), kMaxPictureFileBytes + 1);
  // Larger than a screen but a map's picture: the line says where it goes.
  WriteBytes(dir.file("wide.png"), WritePng(Noise(rng, 640, 64, {0xFF000000u, 0xFFFFFFFFu})));
  const CliRun wide = Convert(dir, {"wide.png", "out.atrview"});
  EXPECT_EQ(wide.status, 1);
  EXPECT_NE(wide.err.find("the picture is 640 x 64 pixels; Graphics 0 takes at most 320 x 208"), std::string::npos);
  // The line break in the searched text makes sure that the hint is the end of the line.
  EXPECT_NE(wide.err.find("; as a map it converts to OUTPUT.atrmap\n"), std::string::npos) << wide.err;
  const CliRun huge = Convert(dir, {"huge.png", "out.atrmap"});
  EXPECT_EQ(huge.status, 1);
  EXPECT_NE(huge.err.find("larger than 64 MiB"), std::string::npos) << huge.err;
}

TEST(ConvertCli, WrongCommandLinesAreRefusedWithStatus2) {
  TempDir dir;
  std::mt19937 rng(8);
  WritePicture(dir.file("a.png"), Noise(rng, 16, 16));
  WritePicture(dir.file("x-1.fnt"), Noise(rng, 16, 16));  // a picture under a font's name
  // Converting x-1.fnt to x.atrview would write font 1 to x-1.fnt, over the picture itself. These
  // bytes are compared after the runs to show that it was left alone.
  const std::vector<unsigned char> picture = ReadBytes(dir.file("x-1.fnt"));
  // "--tile" takes the next argument as its size, whatever it is. In "--tile a.png b.atrmap" that
  // uses up the picture's name, so the error is about the missing file name and not about the
  // size. The size itself allows digits only: "+2x2" is refused although common number parsers
  // accept a plus sign.
  struct Case {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{}, "convert expects PICTURE and OUTPUT.atrview or OUTPUT.atrmap"},
      {{"a.png"}, "convert expects PICTURE and OUTPUT.atrview or OUTPUT.atrmap"},
      {{"a.png", "b.atrview", "c"}, "convert expects PICTURE and OUTPUT.atrview or OUTPUT.atrmap"},
      {{"--gfx", "a.png", "b.atrview"}, "unknown option '--gfx'"},
      {{"--gfx12", "--gfx12", "a.png", "b.atrview"}, "--gfx12 given twice"},
      {{"a.png", "b.view"}, "OUTPUT must be an .atrview or an .atrmap file, not 'b.view'"},
      {{"--tile", "2x2", "a.png", "b.atrview"}, "--tile groups a map's cells into tiles: OUTPUT must be an .atrmap"},
      {{"--tile", "a.png", "b.atrmap"}, "convert expects PICTURE and OUTPUT"},
      {{"--tile", "9x1", "a.png", "b.atrmap"}, "--tile takes WIDTHxHEIGHT, each 1 to 8 cells, such as 2x2; not '9x1'"},
      {{"--tile", "0x2", "a.png", "b.atrmap"}, "not '0x2'"},
      {{"--tile", "2", "a.png", "b.atrmap"}, "not '2'"},
      {{"--tile", "2x2x", "a.png", "b.atrmap"}, "not '2x2x'"},
      {{"--tile", "x2", "a.png", "b.atrmap"}, "not 'x2'"},
      {{"--tile", "+2x2", "a.png", "b.atrmap"}, "not '+2x2'"},
      {{"a.png", ""}, "empty file name"},
      {{"x-1.fnt", "x.atrview"}, "OUTPUT is the PICTURE file"},
  };
  for (const Case& c : cases) {
    std::string shown;
    // The brackets keep an empty argument visible in the trace.
    for (const auto& a : c.args) shown += "[" + a + "]";
    SCOPED_TRACE(shown);
    const CliRun run = Convert(dir, c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
  // Checked once after all the cases: beside a.png there is only the file this test made, so none
  // of the refused commands left an output.
  EXPECT_EQ(Written(dir, "a.png"), std::vector<std::string>{"x-1.fnt"});
  EXPECT_EQ(ReadBytes(dir.file("x-1.fnt")), picture);

  // Help that was asked for is a success and goes to standard output, unlike the usage errors
  // above.
  const CliRun help = Convert(dir, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("tessarin-cli convert [--gfx12] [--tile WxH] [--palette ntsc|pal|FILE] PICTURE "
                          "OUTPUT.atrview|OUTPUT.atrmap"),
            std::string::npos);
}

}  // namespace
}  // namespace tessarin
