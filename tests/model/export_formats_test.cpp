// The text and picture writers against expectations made without them: golden texts from
// an independent script, a real assembler, and a real image reader.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "DocumentEdits.h"
#include "formats/ExportFormats.h"
#include "export_support.h"

namespace tessarin {
namespace {

using namespace tessarin::testing;

// Checks the font exports against results that owe nothing to the writers under test. Two fonts of
// 1024 bytes share one FontMemory; FontBytes picks one, and FontExportText turns it into text,
// while the picture writer cuts its half out of a drawn font map. The two small helpers pass
// either result to WriteFileAtomic, so the tests cover the finished file as well as the bytes in
// memory. The picture tests need an ExportScene first, because its constructor loads both fonts
// and redraws the map that they read. The tools run as separate programs and leave their output in
// a temporary folder.
struct TextCase {
  int type;
  const char* name;  // golden file stem
};
// Each stem stands for two golden files, so "basic" needs both basic-dec.txt and basic-hex.txt.
// The picture type is not in the table because FontExportText gives an empty string for it.
const TextCase kTextCases[] = {{kExportAssembler, "assembler"}, {kExportAction, "action"},
                               {kExportAtariBasic, "basic"},    {kExportFastBasic, "fastbasic"},
                               {kExportMadsDta, "mads"}};

// The exports' bytes written as the dialog writes them.
IoStatus ExportFontText(const FontMemory& ft, int font, const std::string& fileName, int type, bool hex) {
  // The font is counted from 0 here, so 1 means the bytes from 1024 to 2047.
  return WriteFileAtomic(fileName, FontExportText(FontBytes(ft, font), type, hex));
}
IoStatus ExportFontBitmap(int font, const std::string& fileName, const Canvas& fontMap) {
  // The map is 512 by 256 pixels with one font in each half, and the font number picks the half: 0
  // for rows 0 to 127, 1 for rows 128 to 255.
  return WriteFileAtomic(fileName, FontBitmapFile(fontMap, font));
}

FontMemory FontsOf(const std::string& first, const std::string& second) {
  // Starting from zeros matters when a font file is shorter than 1024 bytes: FillFont copies only
  // what the file has and leaves the rest as it was.
  FontMemory ft{};
  FillFont(ft, 0, first);
  FillFont(ft, 1, second);
  return ft;
}

TEST(ExportText, MatchesTheGoldenTextsForEveryTypeAndDataType) {
  TempDir dir;
  // The golden font sits in font 2 here, so reading the wrong half shows as a mismatch.
  const FontMemory ft = FontsOf(kExportFont2, kExportFont1);
  for (const TextCase& c : kTextCases) {
    for (const bool hex : {false, true}) {
      const std::string golden = std::string(TESSARIN_FIXTURES) + "/export/" + c.name +
                                 (hex ? "-hex.txt" : "-dec.txt");
      SCOPED_TRACE(golden);
      const std::string expected = ReadText(golden);
      // An empty golden text would equal the empty string that an unsupported type gives, so the
      // comparison below would prove nothing.
      ASSERT_FALSE(expected.empty());
      EXPECT_EQ(FontExportText(FontBytes(ft, 1), c.type, hex), expected);
      // The same text is checked again after a trip through the disk. ReadText builds its string
      // from raw bytes, so the \r\n line ends are compared exactly as they were written.
      ASSERT_TRUE(ExportFontText(ft, 1, dir.file("out.txt"), c.type, hex));
      EXPECT_EQ(ReadText(dir.file("out.txt")), expected);
    }
  }
}

TEST(ExportText, GoldenTextsHoldTheHandWrittenExamples) {
  // Character 1 of the golden font is 00 18 18 18 18 00 18 00.
  EXPECT_NE(ReadText(std::string(TESSARIN_FIXTURES) + "/export/basic-dec.txt")
                .find("\r\n10020 DATA 0,24,24,24,24,0,24,0\r\n"),
            std::string::npos);
  // The line breaks on both sides of the searched text make it match a whole line, not a part of a
  // longer one.
  EXPECT_NE(ReadText(std::string(TESSARIN_FIXTURES) + "/export/assembler-hex.txt")
                .find("\r\n\t.BYTE $00,$18,$18,$18,$18,$00,$18,$00\r\n"),
            std::string::npos);
}

TEST(ExportText, FramesTheFirstAndLastLinesOfEachType) {
  // Everything is zero but the two outermost bytes of font 2, so a shift by one byte or a read
  // from font 1 shows at the start or the end of the text.
  FontMemory ft{};
  ft[1024] = 0xAB;  // first byte of font 2
  ft[2047] = 7;     // last byte of font 2
  struct Case {
    int type;
    bool hex;
    const char* begins;
    const char* ends;
  };
  // The first byte, $AB, is 171 in decimal. A font has 128 characters of 8 bytes, one to a line,
  // so the last Atari BASIC line is 10010 + 127 * 10 = 11280. In FastBasic each line but the last
  // ends with a comma.
  const Case cases[] = {
      {kExportAssembler, true, "\t.BYTE $AB,$00,", "\r\n\t.BYTE $00,$00,$00,$00,$00,$00,$00,$07"},
      {kExportAction, false, "PROC font()=[\r\n171 0 0", "\r\n0 0 0 0 0 0 0 7\r\n]\r\nMODULE\r\n"},
      {kExportAtariBasic, false, "10000 REM *** DATA FONT ***\r\n10010 DATA 171,0,",
       "0,0\r\n11280 DATA 0,0,0,0,0,0,0,7"},
      {kExportFastBasic, false, "data font() byte = 171,0,0,0,0,0,0,0,\r\ndata byte = 0,",
       "0,0,\r\ndata byte = 0,0,0,0,0,0,0,7"},
      {kExportMadsDta, true, "\tdta $AB,", "\r\n\tdta $00,$00,$00,$00,$00,$00,$00,$07"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const std::string text = FontExportText(FontBytes(ft, 1), c.type, c.hex);
    EXPECT_TRUE(text.starts_with(c.begins)) << text.substr(0, 60);
    EXPECT_TRUE(text.ends_with(c.ends)) << text.substr(text.size() - 60);
  }
  // A type without a text form gives an empty string and does not fall back to one of the other
  // formats.
  EXPECT_EQ(FontExportText(FontBytes(ft, 0), kExportImageBmp, false), "");
  EXPECT_EQ(FontExportText(FontBytes(ft, 0), 6, false), "");
}

TEST(ExportPreview, IsTheExportAsLinesEachEndedByALineBreak) {
  const FontMemory ft = FontsOf(kExportFont1, kExportFont2);
  for (const TextCase& c : kTextCases) {
    // The preview takes the data type as a number, 0 for decimal and 1 for hexadecimal, where
    // FontExportText takes a bool.
    for (const int dataType : {0, 1}) {
      for (const int font : {0, 1}) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(dataType) + std::to_string(font));
        const std::string text = FontExportText(FontBytes(ft, font), c.type, dataType == 1);
        // Action! alone already ends with a line break; the others gain one.
        const std::string expected = c.type == kExportAction ? text : text + "\r\n";
        EXPECT_EQ(ExportFontPreview(ft, font, c.type, dataType), expected);
      }
    }
  }
  // No line break is added to an empty text, so the preview of a picture stays empty.
  EXPECT_EQ(ExportFontPreview(ft, 0, kExportImageBmp, 0), "");
}

TEST(ExportText, AFailedWriteReportsTheSystemTextAndKeepsTheOldFile) {
  TempDir dir;
  const FontMemory ft = FontsOf(kExportFont1, kExportFont2);
  // The folders in the path do not exist, and the writer must report that rather than create them.
  const IoStatus missingFolder = ExportFontText(ft, 0, dir.file("no/such/out.txt"), kExportAssembler, false);
  EXPECT_FALSE(missingFolder);
  EXPECT_NE(missingFolder.message.find("No such file or directory"), std::string::npos)
      << missingFolder.message;

  WriteText(dir.file("keep.txt"), "old");
  // The injected error stays in force until it is set back to 0, so it hits both the text and the
  // picture write below.
  SetInjectedWriteFailure(ENOSPC);
  const IoStatus full = ExportFontText(ft, 0, dir.file("keep.txt"), kExportMadsDta, true);
  // A blank canvas will do, since the write fails whatever the picture holds. It aims at the same
  // file as the text export, so the single read at the end answers for both failures.
  const IoStatus fullPicture = ExportFontBitmap(0, dir.file("keep.txt"), Canvas(512, 256));
  SetInjectedWriteFailure(0);
  EXPECT_FALSE(full);
  EXPECT_FALSE(fullPicture);
  EXPECT_NE(full.message.find("No space left on device"), std::string::npos) << full.message;
  EXPECT_EQ(ReadText(dir.file("keep.txt")), "old");
}

// ---- the assembler export, assembled for real ----

std::vector<std::string> SharedFonts() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(SharedData("fonts")))
    names.push_back(entry.path().filename().string());
  // A directory iterator gives its entries in no fixed order; sorting makes each run go through
  // the fonts in the same order.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ExportAssembler, EveryReferenceFontAssemblesBackToItsBytes) {
  TempDir dir;
  // The linker settings put the CODE segment, where ca65 places bytes by default, into a plain
  // output file with no header. The area may hold 64 KB but is not filled up, so the file is as
  // long as the assembled data.
  WriteText(dir.file("raw.cfg"),
            "MEMORY { ROM: start = $0, size = $10000, file = %O; }\n"
            "SEGMENTS { CODE: load = ROM, type = ro; }\n");
  const std::vector<std::string> fonts = SharedFonts();
  // Without a lower bound, a folder with no fonts in it would let the loop below pass without
  // testing anything.
  ASSERT_GE(fonts.size(), 20u);
  for (const std::string& name : fonts) {
    // A new form for each font keeps bytes of the font before it from standing in for a load that
    // went wrong.
    ScriptedPlatform platform;
    TMainForm form(platform);
    ASSERT_TRUE(form.Load_font(SharedData("fonts/" + name), 0)) << name;
    // Longer files hold trailers or a second font; a load into font 1 keeps the first 1024
    // (of the DOS font file, those after its header).
    const std::vector<unsigned char> expected = SharedFont(name);
    // Makes sure the load itself was right, so that a mismatch after assembling points to the
    // export. Only as many bytes as expected holds are compared, because ft also contains font 2.
    ASSERT_TRUE(std::equal(expected.begin(), expected.end(), form.document.ft().begin())) << name;
    for (const bool hex : {false, true}) {
      SCOPED_TRACE(name + (hex ? " hex" : " dec"));
      ASSERT_TRUE(ExportFontText(form.document.ft(), 0, dir.file("font.s"), kExportAssembler, hex));
      // RunProgram gives -1 when a program cannot be started, so a missing assembler fails here as
      // a syntax error does; the captured error text tells them apart.
      ASSERT_EQ(RunProgram({"ca65", "-o", dir.file("font.o"), dir.file("font.s")}, "/dev/null",
                           dir.file("ca65.err")),
                0)
          << ReadText(dir.file("ca65.err")) << " (is the cc65 package installed?)";
      ASSERT_EQ(RunProgram({"ld65", "-C", dir.file("raw.cfg"), "-o", dir.file("font.bin"),
                            dir.file("font.o")},
                           "/dev/null", dir.file("ld65.err")),
                0)
          << ReadText(dir.file("ld65.err"));
      // Comparing whole vectors checks the length too: one byte too many or too few fails even if
      // all the others agree.
      EXPECT_EQ(ReadBytes(dir.file("font.bin")), expected);
    }
  }
}

// ---- the picture, read back by ImageMagick ----

std::vector<unsigned char> DecodeWithImageMagick(const TempDir& dir, const std::string& bmp) {
  const std::string raw = dir.file("decoded.rgb");
  // The output of an earlier call has the same name. Removing it first means that a failed
  // conversion cannot pass off the old pixels as its own.
  std::filesystem::remove(raw);
  EXPECT_EQ(RunProgram({"convert", bmp, "-depth", "8", "rgb:" + raw}), 0)
      << "is the imagemagick package installed?";
  return ReadBytes(raw);
}

std::string Identify(const TempDir& dir, const std::string& bmp) {
  // The exit status is not needed: RunProgram empties the output file before the program starts,
  // so a failure leaves a text that does not match.
  RunProgram({"identify", "-format", "%m %w %h %z %[channels]", bmp}, dir.file("identify.out"));
  return ReadText(dir.file("identify.out"));
}

TEST(ExportBitmap, ReadsBackAsTheFontsCellsOfTheFontMap) {
  TempDir dir;
  for (const bool graphics12 : {false, true}) {
    ExportScene scene(ModeOf(graphics12));
    // A reference into the form's own picture, so the scene has to live as long as the map is
    // used.
    const Canvas& map = scene.form->I_fn.Picture;
    for (const int font : {0, 1}) {
      SCOPED_TRACE(std::string(graphics12 ? "Graphics 12" : "Graphics 0") + " font " +
                   std::to_string(font + 1));
      const std::string bmp = dir.file("font.bmp");
      ASSERT_TRUE(ExportFontBitmap(font, bmp, map));
      // A row takes 256 * 3 = 768 bytes, already a multiple of four, so BMP row padding adds
      // nothing to the 54 header bytes and the pixels.
      EXPECT_EQ(ReadBytes(bmp).size(), 54u + 256 * 64 * 3);
      // BMP3: the Windows 3 layout, a BITMAPINFOHEADER.
      EXPECT_EQ(Identify(dir, bmp), "BMP3 256 64 8 srgb");
      const std::vector<unsigned char> rgb = DecodeWithImageMagick(dir, bmp);
      ASSERT_EQ(rgb.size(), 256u * 64 * 3);
      int mismatches = 0;
      for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 256; ++x) {
          // Each picture pixel is the upper left one of a 2 by 2 block of the map. The last pixel
          // of font 2, at 255,63, therefore comes from 510,254.
          const std::uint32_t screen = map.screenColorAt(2 * x, 2 * y + 128 * font);
          const std::size_t i = 3 * (static_cast<std::size_t>(y) * 256 + x);
          // Canvas colours keep red in the lowest byte, so the bytes 12 34 56 (hex) from the
          // decoder become 0x563412.
          const std::uint32_t got = rgb[i] | (rgb[i + 1] << 8) | (rgb[i + 2] << 16);
          // Every mismatch is counted but only the first three are printed, which keeps a wholly
          // wrong picture from flooding the log with 16384 messages.
          if (got != screen && ++mismatches <= 3)
            ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << got << " != " << screen;
        }
      }
      EXPECT_EQ(mismatches, 0);
    }
  }
}

TEST(ExportBitmap, FontTwoIsTheLowerHalfOfTheMapAtEverySecondPixel) {
  TempDir dir;
  ExportScene scene;
  const Canvas& map = scene.form->I_fn.Picture;
  // The map's lower half, scaled down by ImageMagick's own point sampling.
  const std::string mapRaw = dir.file("map.rgb");
  {
    // Raw RGB wants red first, and red is the lowest byte of a canvas colour, so the bytes are
    // taken from the bottom up.
    std::vector<unsigned char> rgb;
    for (int y = 128; y < 256; ++y)
      for (int x = 0; x < 512; ++x) {
        const std::uint32_t c = map.screenColorAt(x, y);
        rgb.insert(rgb.end(), {static_cast<unsigned char>(c), static_cast<unsigned char>(c >> 8),
                               static_cast<unsigned char>(c >> 16)});
      }
    WriteBytes(mapRaw, rgb);
  }
  // The raw input has no header, so its size and depth must be given ahead of the file name.
  // Halving 512 by 128 gives the 256 by 64 of the exported picture.
  ASSERT_EQ(RunProgram({"convert", "-size", "512x128", "-depth", "8", "rgb:" + mapRaw, "-sample",
                        "50%", "-depth", "8", "rgb:" + dir.file("half.rgb")}),
            0);
  ASSERT_TRUE(ExportFontBitmap(1, dir.file("font2.bmp"), map));
  const std::vector<unsigned char> picture = DecodeWithImageMagick(dir, dir.file("font2.bmp"));
  EXPECT_EQ(picture, ReadBytes(dir.file("half.rgb")));
  // The two fonts differ, so the halves must too.
  ASSERT_TRUE(ExportFontBitmap(0, dir.file("font1.bmp"), map));
  EXPECT_NE(DecodeWithImageMagick(dir, dir.file("font1.bmp")), picture);
}

TEST(ExportBitmap, WritesAStandardHeader) {
  // The header does not depend on the pixels, so a blank map is enough.
  const std::vector<std::uint8_t> file = FontBitmapFile(Canvas(512, 256), 0);
  const auto u32 = [&](std::size_t at) {
    // BMP numbers are stored low byte first: the file size 49206 is $C036 and stands as 36 C0 00
    // 00. The top byte is made unsigned before the shift, because a promoted int could not hold a
    // value of 128 or more moved up by 24 bits.
    return file[at] | (file[at + 1] << 8) | (file[at + 2] << 16) | (std::uint32_t{file[at + 3]} << 24);
  };
  const auto u16 = [&](std::size_t at) { return file[at] | (file[at + 1] << 8); };
  // Stops the test if the size is wrong, since the reads below index the vector without a bounds
  // check.
  ASSERT_EQ(file.size(), 49206u);
  EXPECT_EQ(file[0], 'B');
  EXPECT_EQ(file[1], 'M');
  EXPECT_EQ(u32(2), 49206u);   // file size
  EXPECT_EQ(u32(10), 54u);     // pixel data offset
  EXPECT_EQ(u32(14), 40u);     // BITMAPINFOHEADER
  EXPECT_EQ(u32(18), 256u);    // width
  EXPECT_EQ(u32(22), 64u);     // height, positive: bottom-up
  EXPECT_EQ(u16(26), 1);       // planes
  EXPECT_EQ(u16(28), 24);      // bits per pixel
  EXPECT_EQ(u32(30), 0u);      // uncompressed
  // 256 * 64 pixels of 3 bytes each, which is the file size less the 54 header bytes.
  EXPECT_EQ(u32(34), 49152u);  // pixel bytes
}

}  // namespace
}  // namespace tessarin
