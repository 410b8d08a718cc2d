// tessarin-cli's --palette: ntsc and pal are the palettes built in, anything else a palette
// file; every command that draws or matches colours uses it as the editor started with the
// same --palette does.
#include <gtest/gtest.h>

#include "cli_support.h"
#include "formats/ExportFormats.h"
#include "picture/PictureFile.h"
#include "started_editor.h"

namespace tessarin {
namespace {

using namespace tessarin::testing;

// Made-up colours, none of them a built-in palette's: entry n is 255 - n, n, n / 2.
std::vector<unsigned char> MadeUpPalette() {
  std::vector<unsigned char> bytes;
  for (int n = 0; n < 256; ++n)
    for (const int c : {255 - n, n, n / 2}) bytes.push_back(static_cast<unsigned char>(c));
  return bytes;
}

Canvas ReadPng(const std::string& path, int width, int height) {
  const std::vector<unsigned char> bytes = ReadBytes(path);
  PictureRead read = ReadPicture(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), width, height);
  EXPECT_TRUE(read.ok) << path << ": " << read.error;
  return std::move(read.picture);
}

TEST(CliPalette, PicturesAreDrawnInThePaletteAsTheEditorStartedWithItDrawsThem) {
  TempDir dir;
  // A file called "pal" is only read as "./pal": the word alone is the PAL palette.
  WriteBytes("pal", MadeUpPalette());
  std::vector<unsigned char> cells(kViewCells);
  for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = static_cast<unsigned char>(i * 7 + 1);
  const std::string view = WriteViewFile(dir, "scene.atrview", {.graphics12 = true, .cells = cells});
  std::vector<std::vector<unsigned char>> outputs;
  for (const char* choice : {"ntsc", "pal", "./pal"}) {
    SCOPED_TRACE(choice);
    ScriptedPlatform platform;
    TMainForm editor(platform);
    ASSERT_EQ(editor.paletteChoice.ChooseNamed(choice), "");
    editor.FormCreate({});
    platform.files.push_back(view);
    platform.answers.push_back(MsgResult::Yes);
    editor.b_lviewClick();

    CliRun run = RunCli(dir, {"export", "--format", "png", "--palette", choice, view, dir.file("font.png")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(SamePixels(ReadPng(dir.file("font.png"), 256, 64), 0, 0, FontBitmapPicture(editor.I_fn.Picture, 0), 0,
                           0, 256, 64));
    run = RunCli(dir, {"export", "--format", "bmp", "--palette", choice, "--font", "2", view, dir.file("font.bmp")});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::uint8_t> bmp = FontBitmapFile(editor.I_fn.Picture, 1);
    EXPECT_EQ(ReadBytes(dir.file("font.bmp")), std::vector<unsigned char>(bmp.begin(), bmp.end()));
    run = RunCli(dir, {"export-view", "--format", "png", "--palette", choice, view, dir.file("view.png")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(SamePixels(ReadPng(dir.file("view.png"), 640, 416), 0, 0, editor.i_view.Picture, 0, 0, 512, 416));
    outputs.push_back(ReadBytes(dir.file("view.png")));
  }
  // NTSC is the default; the three palettes draw three pictures.
  ASSERT_EQ(RunCli(dir, {"export-view", "--format", "png", view, dir.file("default.png")}).status, 0);
  EXPECT_EQ(ReadBytes(dir.file("default.png")), outputs[0]);
  EXPECT_NE(outputs[0], outputs[1]);
  EXPECT_NE(outputs[1], outputs[2]);
  // With the palette built in, a file called "pal" is no input: it may be the output.
  const CliRun run = RunCli(dir, {"export", "--format", "png", "--palette", "pal", view, "pal"});
  EXPECT_EQ(run.status, 0) << run.err;
}

TEST(CliPalette, ImportAndConvertMatchTheColoursOfThePaletteNamed) {
  TempDir dir;
  // The font's picture in PAL colours (of registers that have a hue) reads back to its
  // bytes with the PAL palette only.
  const std::string fonts = WriteViewFile(dir, "fonts.atrview", {.graphics12 = true});
  ASSERT_EQ(RunCli(dir, {"export", "--format", "png", "--palette", "pal", fonts, dir.file("pal.png")}).status, 0);
  CliRun run = RunCli(dir, {"import", "--from", "png", "--view", fonts, "--palette", "pal", dir.file("pal.png"),
                            dir.file("back.fnt")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadBytes(dir.file("back.fnt")), ReferenceFontBytes(kExportFont1));
  run = RunCli(dir, {"import", "--from", "png", "--view", fonts, dir.file("pal.png"), dir.file("ntsc.fnt")});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("the colour of none of the registers"), std::string::npos) << run.err;

  // A screen in PAL colours converts exactly with the PAL palette; with NTSC's its colours are replaced.
  std::vector<unsigned char> cells(kViewCells);
  for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = static_cast<unsigned char>(i % 64);
  const std::string view = WriteViewFile(dir, "screen.atrview", {.graphics12 = false, .cells = cells});
  ASSERT_EQ(RunCli(dir, {"export-view", "--format", "png", "--palette", "pal", view, dir.file("screen.png")}).status, 0);
  run = RunCli(dir, {"convert", "--palette", "pal", dir.file("screen.png"), dir.file("pal.atrview")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind("exact: ", 0), 0u) << run.out;
  run = RunCli(dir, {"convert", dir.file("screen.png"), dir.file("ntsc.atrview")});
  ASSERT_EQ(run.status, 0) << run.err;
  // The shapes come back, but not the colours: NTSC has none of them.
  EXPECT_EQ(run.out.rfind("shapes exact: ", 0), 0u) << run.out;
}

TEST(CliPalette, APaletteThatCannotBeHadIsRefused) {
  TempDir dir;
  WriteBytes(dir.file("short.act"), std::vector<unsigned char>(700, 0x10));
  WriteBytes(dir.file("colours.act"), MadeUpPalette());
  WriteText(dir.file("pic.png"), "");
  const std::string font = SharedData(kExportFont1);
  const std::string out = dir.file("out.png");
  const RefusalCase cases[] = {
      {{"convert", "--palette", "", dir.file("pic.png"), dir.file("o.atrview")}, 2, "--palette needs ntsc, pal or a file name"},
      {{"convert", "--palette", dir.file("short.act"), dir.file("pic.png"), dir.file("o.atrview")}, 1,
       "Palette load error (700 of 768 bytes)"},
      {{"convert", "--palette", dir.file("colours.act"), dir.file("pic.png"), dir.file("colours.atrview")}, 1,
       "not a PNG or BMP picture"},
      {{"convert", "--palette", dir.file("o-1.fnt"), dir.file("pic.png"), dir.file("o.atrview")}, 2,
       "OUTPUT is the --palette file"},
      {{"export", "--format", "png", "--palette", "", font, out}, 2, "--palette needs ntsc, pal or a file name"},
      {{"export", "--format", "png", "--palette", "PAL", font, out}, 1, "No such file or directory"},
      {{"import", "--from", "png", "--palette=", dir.file("pic.png"), out}, 2, "--palette needs ntsc, pal or a file name"},
  };
  WriteBytes(dir.file("o-1.fnt"), MadeUpPalette());
  ExpectRefusals(dir, cases);
  EXPECT_EQ(ReadBytes(dir.file("o-1.fnt")), MadeUpPalette());
  EXPECT_FALSE(std::filesystem::exists(dir.file("o.atrview")));
}

}  // namespace
}  // namespace tessarin
