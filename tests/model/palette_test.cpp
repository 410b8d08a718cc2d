// The palette file, the colour registers, the colour panel and the drawing-colour swatches.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <tuple>

#include "DocumentEdits.h"
#include "base/Embedded.h"
#include "display/Swatches.h"

#include "started_editor.h"

namespace tessarin::testing {
namespace {

// ---- the palette file ----

class PaletteFile : public ::testing::Test {
 protected:
  // The tests name files relatively, so this folder also serves as the working directory: a file
  // written as "mine.act" further down is handed over as dir.file("mine.act"). The platform stands
  // before the form because the form is built on a reference to it and has to be destroyed first.
  TempDir dir;
  ScriptedPlatform platform;
  TMainForm f{platform};

  // The step of 7 makes misplaced bytes visible: the first byte of entry n is 21n + 1 modulo 256,
  // which differs for all 256 entries, and the three bytes within an entry differ too. Entry 0 is
  // 1, 8, 15.
  std::vector<unsigned char> ramp(std::size_t size) {
    std::vector<unsigned char> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(i * 7 + 1);
    return bytes;
  }
  // Works out the expected colour by hand, apart from the loader, with red in the lowest byte.
  // Entry 1 of the ramp is the bytes 0x16, 0x1D, 0x24 and so 0x241D16. All three bytes must exist:
  // 3n + 2 has to be below the size of b.
  std::uint32_t entryOf(const std::vector<unsigned char>& b, std::size_t n) {
    return b[3 * n] | (b[3 * n + 1] << 8) | (b[3 * n + 2] << 16);
  }
};

TEST_F(PaletteFile, AFullFileSetsEveryEntryRedInTheLowestByte) {
  const auto bytes = ramp(768);
  WriteBytes("tovi.act", bytes);
  EXPECT_TRUE(f.LoadPalette());
  EXPECT_TRUE(platform.messages.empty());
  for (std::size_t n = 0; n < 256; ++n) ASSERT_EQ(f.document.palette()[n], entryOf(bytes, n)) << n;
}

TEST_F(PaletteFile, ALongerFileIsReadOnlyForItsFirst768Bytes) {
  auto bytes = ramp(768);
  // The tail is one repeated value, so an entry taken from beyond byte 767 would be 0xEEEEEE,
  // while the true entry 255 comes from bytes 765 to 767 and is 0xFAF3EC.
  bytes.resize(4096, 0xEE);
  WriteBytes("tovi.act", bytes);
  EXPECT_TRUE(f.LoadPalette());
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(f.document.palette()[255], entryOf(bytes, 255));
}

TEST_F(PaletteFile, AShortFileWarnsAndSetsTheEntriesItCovers) {
  // An empty file, one that ends inside an entry (31 bytes are ten entries and one byte over), and
  // one a single byte short of full.
  for (std::size_t size : {std::size_t{0}, std::size_t{31}, std::size_t{767}}) {
    SCOPED_TRACE(size);
    platform.messages.clear();
    // Each round's ramp begins with the same bytes as the last one's, so without this refill the
    // entries set by an earlier round would pass for freshly loaded ones.
    f.document.setPalette(Filled<TMyPalette, std::uint32_t>(0x123456));
    const auto bytes = ramp(size);
    WriteBytes("tovi.act", bytes);
    // A short file still counts as loaded: the result is true and the message is only a warning,
    // unlike the missing file below, which gives false.
    EXPECT_TRUE(f.LoadPalette());
    ASSERT_EQ(platform.messageTexts(), std::vector<std::string>{"Palette load error"});
    EXPECT_EQ(platform.messages[0].title, "Atari Tessarin");
    EXPECT_EQ(platform.messages[0].buttons, MsgButtons::Ok);
    // The division drops a partly covered entry, so nothing is claimed about it: for 767 bytes
    // entries 0 to 254 are compared and 255 is not.
    for (std::size_t n = 0; n < size / 3; ++n) ASSERT_EQ(f.document.palette()[n], entryOf(bytes, n)) << n;
  }
}

TEST_F(PaletteFile, AMissingOrUnreadableFileShowsTheSystemsText) {
  EXPECT_FALSE(f.LoadPalette());
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].icon, MsgIcon::Error);
  EXPECT_NE(platform.messages[0].text.find("tovi.act"), std::string::npos) << platform.messages[0].text;

  // A folder of that name opens but cannot be read as a file.
  std::filesystem::create_directory("tovi.act");
  // Without this the message of the missing file would be counted again and the size of 1 below
  // would fail.
  platform.messages.clear();
  EXPECT_FALSE(f.LoadPalette());
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].icon, MsgIcon::Error);
  // A failed read must not be taken for a file of zero bytes, which would give the short file's
  // warning.
  EXPECT_NE(platform.messages[0].text, "Palette load error");
}

// ---- the colour panel and swatches ----

using Registers = StartedEditor;

// LUM (register 0) keeps its low four bits and takes the high four from BAK (register 1): $0E with
// $36 gives $3E. The second pair shows that an old hue is replaced and not merged, since $F2 with
// $05 gives $02.
TEST_F(Registers, RedrawpalGivesLumTheHueOfBak) {
  f.document.setRegister(1, 0x36);
  f.document.setRegister(0, 0x0E);
  f.redrawpal();
  EXPECT_EQ(f.document.cpal()[0], 0x3E);
  EXPECT_EQ(f.document.cpal()[1], 0x36);
  f.document.setRegister(1, 0x05);
  f.document.setRegister(0, 0xF2);
  f.redrawpal();
  EXPECT_EQ(f.document.cpal()[0], 0x02);
}

// The repaint gives LUM its hue and draws everything in it at once: nothing is left over
// for the next repaint to draw again.
TEST_F(Registers, ARepaintLeavesNoColourChangeForTheNext) {
  f.document.setRegisters({0x0E, 0x36, 0x28, 0xCA, 0x94, 0x46});
  f.RepaintChanges();
  EXPECT_EQ(f.document.cpal()[0], 0x3E);
  EXPECT_EQ(f.I_fn.Picture.screenColorAt(16 + 2 * 1, 16 + 2 * 3), f.document.palette()[0x3E]) << "a pixel of \"A\" in LUM as the swatch shows it";
  EXPECT_TRUE(f.document.changes().empty());
}

TEST_F(Registers, TheColourPanelShowsSixOverlappingSwatches) {
  // The start keeps the defaults: LUM $0E, BAK $00.
  ASSERT_EQ(f.document.cpal()[0], 0x0E);
  ASSERT_EQ(f.document.cpal()[1], 0x00);
  const Canvas& img = f.i_col.Picture;
  // The parts of the panel where each swatch stays visible. Swatches start every 45 pixels across
  // and 18 down, and a later one covers the edge of an earlier one, so the last row is 20 high
  // where the others are 18. Register k sits in row k / 2, column k % 2: register 3 shows at x 45
  // to 88, y 18 to 35.
  const int rows[3][2] = {{0, 18}, {18, 36}, {36, 56}};
  const int cols[2][2] = {{0, 45}, {45, 89}};
  for (int k = 0; k < 6; ++k) {
    const int r = k / 2, c = k % 2;
    EXPECT_TRUE(SwatchShows(img, cols[c][0], rows[r][0], cols[c][1], rows[r][1], 45 * c, 18 * r, reg(k),
                            kRegisterLabels[static_cast<std::size_t>(k)], TextColorOn(reg(k))))
        << "register " << k;
  }
  // Every other combination of the defaults, after a change of all six.
  f.document.setRegisters({0x3C, 0x30, 0x1A, 0x7E, 0x88, 0xF4});
  // LUM and BAK already share hue 3 in the values just set, so this redraw leaves all six
  // registers as given.
  f.redrawpal();
  for (int k = 0; k < 6; ++k) {
    const int r = k / 2, c = k % 2;
    EXPECT_TRUE(SwatchShows(img, cols[c][0], rows[r][0], cols[c][1], rows[r][1], 45 * c, 18 * r, reg(k),
                            kRegisterLabels[static_cast<std::size_t>(k)], TextColorOn(reg(k))))
        << "register " << k;
  }
}

TEST_F(Registers, ALabelIsBlackOnlyAboveGreen128) {
  struct Case {
    std::uint32_t swatch, text;
  };
  // Green is the middle byte. 0x81 and 0x80 lie on either side of the limit, and 0xFF7FFF stays
  // with white text although red and blue are full, so neither of those counts.
  const Case cases[] = {{0x008100, kBlackText}, {0x008000, kWhiteText}, {0xFFFF00, kBlackText},
                        {0xFF7FFF, kWhiteText}, {0x000000, kWhiteText}};
  for (const Case& c : cases) {
    Canvas swatch(49, 17, 0, 0, ToPixel(c.swatch));
    f.DrawColorLabel(swatch, 1, 1, c.swatch, 2);
    EXPECT_TRUE(SwatchShows(swatch, 0, 0, 49, 17, 1, 1, c.swatch, "PF0 - 01", c.text)) << std::hex << c.swatch;
  }
}

TEST_F(Registers, DrawingColourSwatchesShowTheirTags) {
  // A swatch's Tag is the register it offers, and ac is the register being drawn with. A click
  // exchanges the two, so each step below depends on the state the previous one left.
  ASSERT_EQ(f.ac, 2);
  ASSERT_EQ(f.Ic1.Tag, 3);
  ASSERT_EQ(f.Ic2.Tag, 4);
  const auto shows = [&](const TImage& image, int r) {
    return SwatchShows(image.Picture, 0, 0, 49, 17, 1, 1, reg(r), kRegisterLabels[static_cast<std::size_t>(r)],
                       TextColorOn(reg(r)));
  };
  EXPECT_TRUE(shows(f.Ic1, 3));
  EXPECT_TRUE(shows(f.Ic2, 4));
  EXPECT_TRUE(shows(f.i_actcol, 2));

  // ac 2 and Tag 3 change places. The three clicks in this test use three different buttons, and
  // each of them must do the same exchange.
  f.Ic1MouseDown(TMouseButton::mbRight, 0, 5, 5);
  EXPECT_EQ(f.ac, 3);
  EXPECT_EQ(f.Ic1.Tag, 2);
  EXPECT_TRUE(shows(f.Ic1, 2));
  EXPECT_TRUE(shows(f.i_actcol, 3));

  f.Ic2MouseDown(TMouseButton::mbLeft, 0, 0, 0);
  EXPECT_EQ(f.ac, 4);
  EXPECT_EQ(f.Ic2.Tag, 3);
  EXPECT_TRUE(shows(f.Ic2, 3));
  EXPECT_TRUE(shows(f.i_actcol, 4));
  // A second click on the same swatch undoes the first: 4 and 3 trade back, and Ic1 is left alone
  // throughout.
  f.Ic2MouseDown(TMouseButton::mbMiddle, 0, 0, 0);
  EXPECT_EQ(f.ac, 3);
  EXPECT_EQ(f.Ic2.Tag, 4);
  EXPECT_EQ(f.Ic1.Tag, 2);
  EXPECT_TRUE(shows(f.Ic2, 4));
  EXPECT_TRUE(shows(f.i_actcol, 3));
}

TEST_F(Registers, ColourKeysMakeTheirRegisterActive) {
  struct Case {
    const char* action;
    int active;
  };
  // The key's number is one less than its register's. Repeated keys check that choosing the colour
  // already active changes nothing.
  const Case keys[] = {{"Color2", 3}, {"Color2", 3}, {"Color1", 2}, {"Color3", 4},
                       {"Color3", 4}, {"Color2", 3}, {"Color1", 2}};
  for (const Case& k : keys) {
    ASSERT_TRUE(f.ExecuteAction(k.action));
    EXPECT_EQ(f.ac, k.active) << k.action;
    // The three slots always hold PF0, PF1 and PF2.
    std::array<int, 3> slots{f.ac, f.Ic1.Tag, f.Ic2.Tag};
    // Sorted because only the set of three matters here, not which swatch holds which register.
    std::sort(slots.begin(), slots.end());
    EXPECT_EQ(slots, (std::array<int, 3>{2, 3, 4})) << k.action;
    // The bottom right pixel of the 49 by 17 swatch shows its ground and not the label.
    EXPECT_EQ(f.i_actcol.Picture.screenColorAt(48, 16), reg(k.active));
  }
  // "2" from the start: PF1 active, the swatches show the other two.
  f.SetColor(2);
  // SetColor takes the register number, so 3 here does what the "Color2" key does.
  f.SetColor(3);
  EXPECT_EQ(f.ac, 3);
  EXPECT_EQ(std::min(f.Ic1.Tag, f.Ic2.Tag), 2);
  EXPECT_EQ(std::max(f.Ic1.Tag, f.Ic2.Tag), 4);
}

// ---- the session's palette: NTSC, PAL or a file ----

TEST(BuiltInPalettes, NtscIsTheDefaultAndPalIsWhatItsGeneratorMakes) {
  EXPECT_EQ(BuiltInPalette(PaletteModel::Ntsc), EmbeddedPalette());
  const TMyPalette ntsc = BuiltInPalette(PaletteModel::Ntsc);
  const TMyPalette pal = BuiltInPalette(PaletteModel::Pal);
  // No two PAL entries may share a colour.
  EXPECT_EQ(std::set<std::uint32_t>(pal.begin(), pal.end()).size(), 256u);
  for (std::size_t l = 0; l < 16; ++l) EXPECT_EQ(pal[l], ntsc[l]) << "hue 0 is the same grey ramp, " << l;
  EXPECT_NE(pal[1], 0u);
  // Some of the 240 coloured entries may coincide in both palettes, so the test asks for more than
  // 200 differences, not for all.
  int differ = 0;
  for (std::size_t n = 16; n < 256; ++n) differ += pal[n] != ntsc[n];
  EXPECT_GT(differ, 200);
  // The committed files are their generators', and what the program carries.
  TempDir dir;
  const std::string data = std::string(TESSARIN_SOURCE) + "/data/";
  for (const auto& [generator, file, carried] : {std::tuple{"gen_palette.py", "default.act", embedded::DefaultPalette()},
                                                 std::tuple{"gen_pal_palette.py", "pal.act", embedded::PalPalette()}}) {
    SCOPED_TRACE(generator);
    const std::string made = dir.file(file);
    // Needs python3 on the path. The variable keeps Python from leaving bytecode files in the
    // source tree's data folder.
    ASSERT_EQ(std::system(("PYTHONDONTWRITEBYTECODE=1 python3 " + data + generator + " " + made).c_str()), 0);
    const auto bytes = ReadBytes(made);
    EXPECT_EQ(bytes, ReadBytes(data + file)) << "run data/" << generator;
    EXPECT_EQ(bytes, std::vector<unsigned char>(carried.begin(), carried.end()));
  }
  EXPECT_EQ(PaletteModelNamed("ntsc"), PaletteModel::Ntsc);
  EXPECT_EQ(PaletteModelNamed("pal"), PaletteModel::Pal);
  // Only the exact lower-case names select a built-in palette. Anything else gives no model, which
  // lets "./pal" reach a file called pal.
  for (const char* file : {"PAL", "./pal", "pal.act", "", "ntsc "}) EXPECT_FALSE(PaletteModelNamed(file)) << file;
}

class ChosenPalette : public ::testing::Test {
 protected:
  TempDir dir;
  ScriptedPlatform platform;
  TMainForm f{platform};
  // A palette file of made-up colours, entry n being n, n + 1, n + 2 (wrapping).
  std::vector<unsigned char> madeUp() const {
    std::vector<unsigned char> bytes(768);
    // i / 3 is the entry and i % 3 the colour byte within it. The cast wraps at 256, so entry 255
    // is 255, 0, 1.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i / 3 + i % 3);
    return bytes;
  }
  TMyPalette paletteOf(const std::vector<unsigned char>& bytes) const {
    TMyPalette p{};
    PaletteFromBytes(bytes, p);
    return p;
  }
};

// The command line's choice stands for the start: no tovi.act is read (a short one says
// nothing), and every picture is drawn in the colours chosen.
TEST_F(ChosenPalette, TheStartDrawsInThePaletteTheCommandLineNames) {
  // A file with the same name as a built-in palette: "pal" must still mean the built-in one, and
  // "./pal" this file.
  WriteBytes("pal", madeUp());
  const struct {
    const char* choice;
    TMyPalette palette;
  } cases[] = {
      {"ntsc", BuiltInPalette(PaletteModel::Ntsc)},
      {"pal", BuiltInPalette(PaletteModel::Pal)},
      {"./pal", paletteOf(madeUp())},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choice);
    std::filesystem::remove("tovi.act");
    WriteBytes("tovi.act", std::vector<unsigned char>(30, 0x55));
    platform.messages.clear();
    // Each round needs a form that has not started yet, so the fixture's own form is not used. The
    // choice has to be made before FormCreate, which is the start under test.
    ScriptedPlatform own;
    TMainForm form(own);
    ASSERT_EQ(form.paletteChoice.ChooseNamed(c.choice), "");
    form.FormCreate({});
    // front() is reached only when the check fails, and then there is a message to show.
    EXPECT_TRUE(own.messages.empty()) << own.messages.front().text;
    EXPECT_EQ(form.document.palette(), c.palette);
    // The font map's set pixels are LUM, its ground BAK; the panel's PF0 swatch is $28.
    EXPECT_EQ(form.I_fn.Picture.screenColorAt(16 + 2 * 1, 16 + 2 * 3), c.palette[0x0E]);  // a pixel of "A"
    EXPECT_EQ(form.I_fn.Picture.screenColorAt(1, 1), c.palette[0x00]);
    EXPECT_EQ(form.i_col.Picture.screenColorAt(43, 34), c.palette[0x28]);
    EXPECT_EQ(form.Ic1.Picture.screenColorAt(47, 15), c.palette[0xCA]);
  }
}

TEST_F(ChosenPalette, AFileThatIsNoPaletteIsRefusedAndChangesNothing) {
  // PAL differs from the NTSC default, so a refusal that fell back to the default would be
  // noticed. Setting the document's palette directly is not a choice, which is why Chosen() is
  // still false below.
  f.document.setPalette(BuiltInPalette(PaletteModel::Pal));
  WriteBytes("short.act", std::vector<unsigned char>(700, 1));
  std::filesystem::create_directory("folder.act");
  EXPECT_EQ(f.paletteChoice.ChooseNamed("short.act"), "Palette load error: short.act holds 700 of the 768 bytes of a palette.");
  EXPECT_NE(f.paletteChoice.ChooseNamed("missing.act").find("No such file or directory"), std::string::npos);
  EXPECT_NE(f.paletteChoice.ChooseNamed("folder.act").find("Cannot read file"), std::string::npos);
  EXPECT_EQ(f.document.palette(), BuiltInPalette(PaletteModel::Pal));
  EXPECT_FALSE(f.paletteChoice.Chosen());
  EXPECT_EQ(f.paletteChoice.File(), "tovi.act");
  // A longer file gives its first 768 bytes, as tovi.act does.
  auto longer = madeUp();
  longer.resize(4096, 0xEE);
  WriteBytes("long.pal", longer);
  EXPECT_EQ(f.paletteChoice.ChooseNamed("long.pal"), "");
  EXPECT_EQ(f.document.palette(), paletteOf(madeUp()));
  EXPECT_EQ(f.paletteChoice.File(), "long.pal");
  EXPECT_FALSE(f.paletteChoice.Model());
}

// "File..." asks for a palette file; a cancel or a file that is none changes nothing.
TEST_F(ChosenPalette, AskingForAFileTakesItOrSaysWhyNot) {
  WriteBytes("mine.act", madeUp());
  WriteBytes("short.act", std::vector<unsigned char>(3, 1));
  f.paletteChoice.Choose(PaletteModel::Pal);
  // One answer per dialog, in this order: a cancel, a file of 3 bytes, a full palette.
  platform.files = {std::nullopt, dir.file("short.act"), dir.file("mine.act")};
  EXPECT_FALSE(f.paletteChoice.AskFile());
  EXPECT_FALSE(f.paletteChoice.AskFile());
  // One message after two refusals: the cancel is silent and only the short file is reported.
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].icon, MsgIcon::Error);
  EXPECT_NE(platform.messages[0].text.find("short.act holds 3 of the 768 bytes"), std::string::npos);
  EXPECT_EQ(f.document.palette(), BuiltInPalette(PaletteModel::Pal));
  EXPECT_EQ(f.paletteChoice.Model(), PaletteModel::Pal);
  EXPECT_TRUE(f.paletteChoice.AskFile());
  EXPECT_EQ(f.document.palette(), paletteOf(madeUp()));
  EXPECT_EQ(f.paletteChoice.File(), dir.file("mine.act"));
  ASSERT_EQ(platform.dialogs.size(), 3u);
  EXPECT_FALSE(platform.dialogs[0].save);
  EXPECT_EQ(platform.dialogs[0].request.filter, "Palette (*.act, *.pal)|*.act;*.pal|Any file (*)|*");
  // The next look starts in the folder of the file in use.
  platform.files = {std::nullopt};
  f.paletteChoice.AskFile();
  EXPECT_EQ(platform.dialogs.back().request.initialDir, dir.path().string() + "/");
}

}  // namespace
}  // namespace tessarin::testing
