// tessarin-cli import: the export's picture and hand-made sheets back to the font's bytes,
// and every picture that is not one refused with the first bad pixel named.
#include <gtest/gtest.h>

#include "PictureFiles.h"
#include "cli_support.h"
#include "formats/ExportFormats.h"
#include "picture/PictureFile.h"
#include "render/Renderer.h"

namespace tessarin {
namespace {

using namespace tessarin::testing;

// Takes each shared font out to a picture and back through the command-line tool, twice: once
// straight from the font file and once through a view file. The last comparison is of font bytes,
// so a picture that only looks right isn't enough.
TEST(ImportCli, ThePngExportOfEveryReferenceFontReadsBackInGraphics0AndGraphics12) {
  TempDir dir;
  const std::vector<std::string> fonts = SharedFontNames();
  // Without this floor an empty or shortened font folder would let the loop below pass with little
  // or nothing tested.
  ASSERT_GE(fonts.size(), 20u);
  int index = 0;
  for (const std::string& name : fonts) {
    SCOPED_TRACE(name);
    const std::vector<unsigned char> font = ReferenceFontBytes("fonts/" + name);
    // Graphics 0 with the default registers, from the font file itself.
    WriteBytes(dir.file("in.fnt"), ReadBytes(SharedData("fonts/" + name)));
    ASSERT_EQ(RunCli(dir, {"export", "--format", "png", dir.file("in.fnt"), dir.file("g0.png")}).status, 0);
    // No view is named here, so the import has to match the picture against the default registers,
    // the same ones the export drew with.
    CliRun run = RunCli(dir, {"import", "--from", "png", dir.file("g0.png"), dir.file("g0.fnt")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadBytes(dir.file("g0.fnt")), font);

    // Graphics 12 in the colours of a view file that holds the font, as font 1 or font 2 in
    // turn, so both halves of the font map are read.
    const bool second = index++ % 2 == 1;
    // The view holds two fonts end to end, and the tested one is placed first or second by the
    // parity of index. The other place gets a reference font, so reading the wrong half gives
    // other bytes, unless the tested font is that very one.
    std::vector<unsigned char> fonts2 = second ? ReferenceFontBytes(kExportFont2) : font;
    const std::vector<unsigned char> other = second ? font : ReferenceFontBytes(kExportFont2);
    fonts2.insert(fonts2.end(), other.begin(), other.end());
    const std::string view = WriteViewFile(dir, "g12.atrview", {.graphics12 = true, .fonts = fonts2});
    ASSERT_EQ(RunCli(dir, {"export", "--format", "png", "--font", second ? "2" : "1", view, dir.file("g12.png")}).status,
              0);
    // The import needs the same view as the export: it supplies the six colours, and with no
    // --gfx12 given it is also what tells the mode.
    run = RunCli(dir, {"import", "--from", "png", "--view", view, dir.file("g12.png"), dir.file("g12.fnt")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadBytes(dir.file("g12.fnt")), font);
  }
}

// A 16 x 8 sheet drawn here from the bytes, in the default colours: in Graphics 0 a pixel a
// bit, in Graphics 12 two pixels a pair of bits.
Canvas Sheet(const std::vector<unsigned char>& font, bool graphics12) {
  const TMyPalette palette = EmbeddedPalette();
  // The argument is a register index: 0 is the colour of a set bit in Graphics 0, 1 the
  // background, 2 and up the playfield colours.
  const auto color = [&](int k) { return ToPixel(palette[kDefaultRegisters[static_cast<std::size_t>(k)]]); };
  Canvas sheet(128, 64);
  // Characters lie 16 to a row. Character $41 is 65, so its top left pixel is at x = 8 * 1 and y =
  // 8 * 4, that is (8, 32).
  for (int n = 0; n < 128; ++n)
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c) {
        const unsigned char b = font[static_cast<std::size_t>(8 * n + r)];
        // In Graphics 12, c / 2 gives both pixels of a pair the same shift: 6, 4, 2, 0 across the
        // row. The byte $1B (00 01 10 11) thus takes registers 1, 2, 3, 4, two pixels each. In
        // Graphics 0 the byte $18 has register 0 at columns 3 and 4 and register 1 elsewhere.
        const int k = graphics12 ? ((b >> (6 - 2 * (c / 2))) & 3) + 1 : ((b >> (7 - c)) & 1) ? 0 : 1;
        sheet.setPixel(8 * (n % 16) + c, 8 * (n / 16) + r, color(k));
      }
  return sheet;
}

TEST(ImportCli, ReadsSheetsOfTheCharactersAloneAndTheBmpExport) {
  TempDir dir;
  const std::vector<unsigned char> font = ReferenceFontBytes(kExportFont2);
  for (const bool graphics12 : {false, true}) {
    SCOPED_TRACE(graphics12 ? "Graphics 12" : "Graphics 0");
    const std::vector<std::uint8_t> png = WritePng(Sheet(font, graphics12));
    WriteBytes(dir.file("sheet.png"), {png.begin(), png.end()});
    std::vector<std::string> args = {"import", "--from", "png", dir.file("sheet.png"), dir.file("sheet.fnt")};
    // Position 3 is just after "import --from png", so the option lands before the two file names.
    if (graphics12) args.insert(args.begin() + 3, "--gfx12");
    const CliRun run = RunCli(dir, args);
    ASSERT_EQ(run.status, 0) << run.err;
    // In Graphics 12 the sheet shows pairs of bits, which give every byte back as well.
    EXPECT_EQ(ReadBytes(dir.file("sheet.fnt")), font);
  }
  WriteBytes(dir.file("font.fnt"), font);
  ASSERT_EQ(RunCli(dir, {"export", "--format", "bmp", dir.file("font.fnt"), dir.file("font.bmp")}).status, 0);
  // The option is written with an equals sign here, so both spellings are covered by this test.
  const CliRun run = RunCli(dir, {"import", "--from=bmp", dir.file("font.bmp"), dir.file("bmp.fnt")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadBytes(dir.file("bmp.fnt")), font);
}

TEST(ImportCli, RefusesPicturesThatAreNoFontAndNamesTheFirstBadPixel) {
  TempDir dir;
  const std::vector<unsigned char> font = ReferenceFontBytes(kExportFont1);
  Document document;
  document.setPalette(EmbeddedPalette());
  document.setRegisters(kDefaultRegisters);
  document.setFontBytes(0, font);
  // The exported picture is 256 x 64: 32 characters a row, the 128 plain ones in the upper 32
  // lines and their inverse forms in the lower 32.
  const Canvas exported = FontBitmapPicture(RenderFontMapPicture(document), 0);
  const Pixel foreign = 0xFF123456u;
  const Pixel lum = ToPixel(document.registerColor(0)), bak = ToPixel(document.registerColor(1));

  struct Case {
    const char* name;
    std::function<Canvas()> picture;
    std::vector<std::string> options;
    const char* says;
  };
  // Works on a copy, so one case's bad pixels can't leak into the next.
  const auto changed = [&](std::initializer_list<std::tuple<int, int, Pixel>> pixels) {
    Canvas c = exported;
    for (const auto& [x, y, p] : pixels) c.setPixel(x, y, p);
    return c;
  };
  // Graphics 12 in the default colours: pixel 9 of a row differs from pixel 8, its pair.
  Document colored = document;
  colored.setMode(ColorMode::Graphics12);
  const Canvas pairs = FontBitmapPicture(RenderFontMapPicture(colored), 0);
  const Case cases[] = {
      {"too small", [] { return Canvas(200, 64); }, {}, "the picture is 200 x 64 pixels; a font picture is 256 x 64"},
      {"too wide", [] { return Canvas(300, 64); }, {}, "too large (300 x 64 pixels; at most 256 x 64)"},
      {"foreign colour", [&] { return changed({{5, 3, foreign}}); }, {}, "pixel (5, 3) is #123456, the colour of none"},
      {"the first of two", [&] { return changed({{3, 40, foreign}, {10, 20, foreign}}); }, {}, "pixel (10, 20) is"},
      {"inverse form differs",
       [&] { return changed({{7, 33, exported.pixel(7, 33) == lum ? bak : lum}}); },
       {},
       "pixel (7, 33) differs from character $00 above it (pixel (7, 1))"},
      {"half a wide pixel",
       [&] {
         Canvas c = pairs;
         // The new colour must differ from pixel 8 and still belong to a register. Otherwise the
         // case would test a foreign colour, or change nothing.
         c.setPixel(9, 0, c.pixel(8, 0) == bak ? ToPixel(colored.registerColor(2)) : bak);
         return c;
       },
       {"--gfx12"},
       "pixel (9, 0) is"},
      {"Graphics 0 colours read in Graphics 12", [&] { return exported; }, {"--gfx12"}, "pixel ("},
  };
  // The target exists beforehand with known text, so a refused import that truncated or replaced
  // it would show at the end of the loop.
  WriteText(dir.file("sheet.fnt"), "old");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::uint8_t> png = WritePng(c.picture());
    WriteBytes(dir.file("bad.png"), {png.begin(), png.end()});
    std::vector<std::string> args = {"import", "--from", "png"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.insert(args.end(), {dir.file("bad.png"), dir.file("sheet.fnt")});
    const CliRun run = RunCli(dir, args);
    EXPECT_EQ(run.status, 1);
    // The message has to name the picture, not the font file that was to be written.
    EXPECT_TRUE(run.err.starts_with("tessarin-cli: " + dir.file("bad.png") + ": ")) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(ReadText(dir.file("sheet.fnt")), "old");
  }
}

TEST(ImportCli, RefusesColoursThatTwoRegistersShareAndFilesThatAreNoPicture) {
  TempDir dir;
  // PF1 and PF2 both $3C: a pixel of that colour could be 10 or 11.
  const std::string view = WriteViewFile(dir, "same.atrview", {.colors = "0A741E3C3C56"});
  // The export itself must succeed with two equal colours; only the way back is ambiguous.
  ASSERT_EQ(RunCli(dir, {"export", "--format", "png", view, dir.file("same.png")}).status, 0);
  CliRun run = RunCli(dir, {"import", "--from", "png", "--view", view, dir.file("same.png"), dir.file("out.fnt")});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("PF1 and PF2 have the same colour"), std::string::npos) << run.err;

  // Files that are no picture of a font, each told on one line.
  ASSERT_EQ(RunCli(dir, {"export", "--format", "png", view, dir.file("font.png")}).status, 0);
  ASSERT_EQ(RunCli(dir, {"export", "--format", "bmp", view, dir.file("font.bmp")}).status, 0);
  // The intact pictures are read once as raw material; the damaged cases below are cut or altered
  // from these bytes.
  const Bytes png = ReadBytes(dir.file("font.png")), bmp = ReadBytes(dir.file("font.bmp"));
  const std::string text = "not a picture at all";
  struct Case {
    const char* what;
    Bytes bytes;
    // The BMP loses only its last 100 bytes, so its headers stay whole and the shortage is in the
    // pixels. The oversized file is one byte past the limit and all zeros: it must be refused for
    // its size, not as something that is no picture.
    const char* says;
  } cases[] = {
      {"text", {text.begin(), text.end()}, "not a PNG or BMP picture"},
      {"damaged pixel data", WithDamagedPixels(png), "the picture cannot be read ("},
      {"a PNG cut short", {png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2)}, "the picture is cut short"},
      {"a BMP cut short", {bmp.begin(), bmp.begin() + static_cast<std::ptrdiff_t>(bmp.size() - 100)}, "the picture is cut short"},
      {"larger than 4 MiB", Bytes((4 << 20) + 1, 0), "the file is larger than 4 MiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(dir.file("bad.png"), c.bytes);
    // The option stays png even for the BMP bytes, and the expected message is still that of a cut
    // picture, so the contents decide the format.
    run = RunCli(dir, {"import", "--from", "png", dir.file("bad.png"), dir.file("out.fnt")});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    // No run in this test may create the target, the one with equal colours included.
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.fnt")));
  }
}

}  // namespace
}  // namespace tessarin
