// Start-up from the command line, the default files, and the New button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include "DocumentEdits.h"
#include "DosFiles.h"
#include "ScriptedPlatform.h"
#include "TempDir.h"
#include "base/Embedded.h"
#include "base/Hex.h"
#include "core/TMainForm.h"
#include "document/Palette.h"

namespace tessarin {
namespace {

using testing::ReadBytes;
using testing::ScriptedPlatform;
using testing::SharedData;
using testing::TempDir;
using testing::WriteBytes;
using testing::WriteText;
using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// The same six bytes as the stock view's "colors" string 0E0028CA9446, two hex digits to a
// register. Starts from a font file are expected to end with them too, though no view file is
// named there.
const std::array<Byte, 6> kDefaultColours = {0x0E, 0x00, 0x28, 0xCA, 0x94, 0x46};

Bytes StandardFont() { return ReadBytes(SharedData("atari-os.fnt")); }

// A view file unlike the stock one.
Json PlantedView(const std::string& name1, const std::string& name2, const Bytes& fonts) {
  // 1040 codes make 2080 hex digits, 40 columns by 26 lines, where the stock view holds 1664
  // digits for 32 by 26. Taking i modulo 97 keeps the codes between 0 and 96.
  std::string chars, data;
  for (int i = 0; i < 1040; ++i) AppendHex(chars, static_cast<Byte>(i % 97));
  for (Byte b : fonts) AppendHex(data, b);
  Json j;
  j["version"] = "2007";
  j["coloredGfx"] = "1";
  j["chars"] = chars;
  // Two digits to each of the 26 lines, 52 in all, with only the last pair set. The editor holds
  // the stored number plus one, so 00 gives 1 and this 01 makes chsline[25] equal 2.
  j["lines"] = std::string(50, '0') + "01";
  j["colors"] = "102030405060";
  j["fontname1"] = name1;
  j["fontname2"] = name2;
  j["data"] = data;
  j["fortyBytes"] = "0";
  return j;
}

// Two fonts of 1024 bytes in one block. The cast keeps the low byte, so the values wrap: with seed
// 1, byte 85 is 255 + 1 = 256 and is stored as 0. A different seed shifts the whole pattern, which
// keeps the fonts of different tests apart.
Bytes Fonts(unsigned seed) {
  Bytes b(2048);
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<unsigned char>(i * 3 + seed);
  return b;
}

class StartUp : public ::testing::Test {
 protected:
  TempDir dir;
  ScriptedPlatform platform;
  std::unique_ptr<TMainForm> owner = std::make_unique<TMainForm>(platform);
  TMainForm& form = *owner;

  void TearDown() override { SetInjectedWriteFailure(0); }

  // The folder the editor starts in: the current folder, where its own files lie.
  static std::string Start() { return fs::current_path().string() + "/"; }
  std::string Caption(const std::string& names) const {
    return "Atari Tessarin v" + form.GetExeVersionText() + " - " + names;
  }
  Bytes Font(int n) const {
    return Bytes(form.document.ft().begin() + 1024 * n, form.document.ft().begin() + 1024 * (n + 1));
  }
  bool SampleInView() const {
    return form.document.cell(3, 2) == 0x34 && form.document.cell(27, 2) == 0x73 && form.document.cell(7, 3) == 0x6F &&
           form.document.cell(23, 3) == 0x67 && form.document.cell(2, 2) == 0 && form.document.cell(24, 3) == 0;
  }
  // The history starts with the fonts as loaded: no step recorded, nothing pending. (A load
  // with fonts records its step before the history starts over.)
  bool HistoryStartsWithTheFonts() const {
    return form.history.size() == 0 && !form.document.journalChanged() && !form.Undo_Font.Enabled &&
           !form.Redo_Font.Enabled;
  }
  bool RecolourListsFilled() const {
    const std::vector<std::string> items = {"BAK (00)", "PF0 (01)", "PF1 (10)", "PF2 (11)"};
    return form.lb_cs1.Items == items && form.lb_cs2.Items == items && form.lb_cs1.ItemIndex == 0 &&
           form.lb_cs2.ItemIndex == 0;
  }
  // The editor as a default start in a fresh folder shows it: the program's palette,
  // registers, view and fonts, every picture drawn, the caption with the Save buttons, the
  // recolour lists and the first undo snapshot.
  static ::testing::AssertionResult ShowsTheDefaults(const TMainForm& f) {
    ScriptedPlatform p;
    std::unique_ptr<TMainForm> good;
    {
      TempDir fresh;
      good = std::make_unique<TMainForm>(p);
      good->FormCreate({});
    }
    const Document &d = f.document, &g = good->document;
    const auto fail = [](const char* what) { return ::testing::AssertionFailure() << what << " differs"; };
    if (d.palette() != g.palette()) return fail("the palette");
    if (d.cpal() != g.cpal() || d.gfx() != g.gfx()) return fail("the registers or the mode");
    if (d.ft() != g.ft()) return fail("the fonts");
    if (d.vw() != g.vw() || d.chsline() != g.chsline()) return fail("the view");
    if (d.fname1() != g.fname1() || d.fname2() != g.fname2() || f.Caption != good->Caption) return fail("the caption");
    if (!f.b_save1.Visible || !f.b_save2.Visible) return fail("Save 1 and Save 2 visible");
    if (f.CheckBox40bytes.Checked != good->CheckBox40bytes.Checked) return fail("the column count");
    if (f.lb_cs1.Items != good->lb_cs1.Items || f.lb_cs2.Items != good->lb_cs2.Items) return fail("the recolour lists");
    if (f.history.size() != 0 || f.document.journalChanged() || f.Undo_Font.Enabled) return fail("the undo history");
    const std::pair<const TImage*, const TImage*> pictures[] = {
        {&f.I_fn, &good->I_fn}, {&f.i_view, &good->i_view}, {&f.i_ch, &good->i_ch}, {&f.i_col, &good->i_col},
        {&f.i_chset, &good->i_chset}, {&f.Ic1, &good->Ic1}, {&f.Ic2, &good->Ic2}, {&f.i_actcol, &good->i_actcol},
        {&f.i_rec1, &good->i_rec1}, {&f.i_rec2, &good->i_rec2}};
    for (const auto& [shown, wanted] : pictures)
      for (int y = 0; y < wanted->Picture.height(); ++y)
        for (int x = 0; x < wanted->Picture.width(); ++x)
          if (shown->Picture.pixel(x, y) != wanted->Picture.pixel(x, y))
            return ::testing::AssertionFailure() << shown->Name << " differs at (" << x << ", " << y << ")";
    return ::testing::AssertionSuccess();
  }
  void ExpectOneError(int error) {
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].icon, MsgIcon::Error);
    EXPECT_NE(platform.messages[0].text.find(std::strerror(error)), std::string::npos) << platform.messages[0].text;
  }
};

TEST_F(StartUp, ADefaultStartInAnEmptyFolderWritesAndLoadsTheDefaults) {
  form.FormCreate({});

  EXPECT_TRUE(platform.messages.empty()) << platform.messages.front().text;
  // The three files, from the embedded defaults.
  EXPECT_EQ(ReadBytes("Default.fnt"), StandardFont());
  const auto act = ReadBytes("tovi.act");
  ASSERT_EQ(act.size(), 768u);
  std::set<std::uint32_t> distinct;
  for (std::size_t n = 0; n < 256; ++n) {
    const std::uint32_t colour = act[3 * n] | act[3 * n + 1] << 8 | act[3 * n + 2] << 16;
    EXPECT_EQ(form.document.palette()[n], colour) << n;
    distinct.insert(colour);
  }
  EXPECT_EQ(distinct.size(), 256u);
  const Json view = Json::parse(ReadBytes("default.atrview"));
  EXPECT_EQ(view["version"], "1911");
  EXPECT_EQ(view["coloredGfx"], "0");
  EXPECT_EQ(std::string(view["chars"]).size(), 1664u);
  EXPECT_EQ(view["lines"], std::string(52, '0'));
  EXPECT_EQ(view["colors"], "0E0028CA9446");
  EXPECT_EQ(view["fontname1"], "Default.fnt");
  EXPECT_EQ(view["fontname2"], "Default.fnt");
  EXPECT_FALSE(view.contains("fortyBytes"));

  // The editor state they give.
  EXPECT_EQ(Font(0), StandardFont());
  EXPECT_EQ(Font(1), StandardFont());
  EXPECT_EQ(form.document.fname1(), "Default.fnt");
  EXPECT_EQ(form.document.fname2(), "Default.fnt");
  EXPECT_EQ(form.Caption, Caption("Default.fnt/Default.fnt"));
  EXPECT_TRUE(form.b_save1.Visible);
  EXPECT_EQ(form.document.cpal(), kDefaultColours);
  EXPECT_FALSE(form.document.gfx());
  EXPECT_EQ(form.ac, 2);
  EXPECT_TRUE(SampleInView());
  for (Byte line : form.document.chsline()) EXPECT_EQ(line, 1);
  EXPECT_EQ(form.document.fortyBytes(), "0");
  EXPECT_FALSE(form.CheckBox40bytes.Checked);
  EXPECT_EQ(form.selectedCharacterIndex, 0);
  EXPECT_EQ(form.files.pathf, Start()) << "the dialogs open where the editor started";
  EXPECT_TRUE(RecolourListsFilled());
  EXPECT_TRUE(HistoryStartsWithTheFonts());
  // The view shows the sample: cell (3, 2) holds code $34 of font 1.
  for (int d = 0; d < 16; ++d)
    ASSERT_EQ(form.i_view.Picture.pixel(48 + d, 32 + d), form.I_fn.Picture.pixel(16 * 20 + d, 16 + d));

  // The banner, for five seconds.
  EXPECT_TRUE(form.i_abo.Visible);
  EXPECT_TRUE(form.Timer1.Enabled);
  EXPECT_TRUE(platform.timerRunning);
  EXPECT_EQ(platform.timerMilliseconds, 5000);
  platform.fireTimer();
  EXPECT_FALSE(form.i_abo.Visible);
  EXPECT_FALSE(form.Timer1.Enabled);
}

TEST_F(StartUp, DefaultFilesThatExistAreUsedAsTheyAre) {
  const Bytes fonts = Fonts(1);
  const std::string planted = PlantedView("Other1.fnt", "Other2.fnt", fonts).dump();
  WriteText("default.atrview", planted);
  const Bytes gray = ReadBytes(SharedData("palettes/atari800-gray.act"));
  WriteBytes("tovi.act", gray);
  WriteBytes("Default.fnt", Bytes(1024, 0xAB));

  form.FormCreate({"one", "two"});  // two arguments: ignored

  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(ReadBytes("default.atrview"), Bytes(planted.begin(), planted.end()));
  EXPECT_EQ(ReadBytes("tovi.act"), gray);
  EXPECT_EQ(form.document.palette()[255], static_cast<std::uint32_t>(gray[765] | gray[766] << 8 | gray[767] << 16));
  EXPECT_EQ(form.document.ft(), [&] {
    FontMemory ft{};
    std::copy(fonts.begin(), fonts.end(), ft.begin());
    return ft;
  }());
  EXPECT_TRUE(form.document.gfx());
  EXPECT_EQ(form.document.chsline()[25], 2);
  EXPECT_EQ(form.Caption, Caption("Other1.fnt/Other2.fnt"));
  EXPECT_TRUE(form.i_abo.Visible);
  // The stock font is refreshed from font 1, under its own name only.
  EXPECT_EQ(ReadBytes("Default.fnt"), Bytes(fonts.begin(), fonts.begin() + 1024));
  EXPECT_FALSE(fs::exists("Other1.fnt"));
  EXPECT_TRUE(HistoryStartsWithTheFonts());
}

TEST_F(StartUp, AViewFileStartTakesTheFileAndNamesFont2BesideIt) {
  fs::create_directory("sub");
  const Bytes fonts = Fonts(2);
  WriteText("sub/demo.ATRVIEW", PlantedView("C:\\x\\one.fnt", "two.fnt", fonts).dump());
  WriteText("bare.atrview", PlantedView("a.fnt", "b.fnt", fonts).dump());
  struct Case {
    std::string argument, pathf;
  };
  const Case cases[] = {
      {"sub/demo.ATRVIEW", "sub/"},
      {dir.file("sub/demo.ATRVIEW"), dir.path().string() + "/sub/"},
      {"bare.atrview", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    ScriptedPlatform p;
    auto f = std::make_unique<TMainForm>(p);
    f->FormCreate({c.argument});
    EXPECT_TRUE(p.messages.empty());
    EXPECT_EQ(f->files.pathf, c.pathf);
    EXPECT_EQ(f->document.fname2(), c.pathf + "Default.fnt");
    EXPECT_EQ(f->document.fname1(), c.argument == "bare.atrview" ? "a.fnt" : "C:\\x\\one.fnt");
    // The caption shows the names the file holds; it is not refreshed for fname2.
    EXPECT_EQ(f->Caption, Caption(c.argument == "bare.atrview" ? "a.fnt/b.fnt" : "one.fnt/two.fnt"));
    EXPECT_TRUE(std::equal(fonts.begin(), fonts.end(), f->document.ft().begin()));
    EXPECT_EQ(f->document.cpal()[5], 0x60);
    EXPECT_FALSE(f->i_abo.Visible);
    EXPECT_FALSE(p.timerRunning);
    EXPECT_FALSE(fs::exists("Default.fnt")) << "only a default start writes the stock font";
    EXPECT_TRUE(fs::exists("default.atrview"));
    if (c.pathf.empty()) {
      // Beside a view file in the start folder, that name is the stock font: Save 2 asks.
      EXPECT_FALSE(f->b_save2Click());
      ASSERT_EQ(p.dialogs.size(), 1u);
      EXPECT_TRUE(p.dialogs[0].save);
      EXPECT_FALSE(fs::exists("Default.fnt"));
      continue;
    }
    // Save 2 writes beside the view file.
    EXPECT_TRUE(f->b_save2Click());
    EXPECT_EQ(ReadBytes(f->document.fname2()), Bytes(fonts.begin() + 1024, fonts.end()));
    fs::remove(f->document.fname2());
  }
}

TEST_F(StartUp, ADualFontStartIsChosenByTheExtensionInAnyCase) {
  fs::create_directory("x");
  const Bytes dual = ReadBytes(SharedData("fonts/eba_robos.fnt"));
  ASSERT_EQ(dual.size(), 2048u);
  WriteBytes("x/pack.FN2", dual);

  form.FormCreate({"x/pack.FN2"});

  EXPECT_TRUE(platform.messages.empty());
  EXPECT_TRUE(std::equal(dual.begin(), dual.end(), form.document.ft().begin()));
  EXPECT_EQ(form.document.fname1(), "x/pack1.fnt");
  EXPECT_EQ(form.document.fname2(), "x/pack2.fnt");
  EXPECT_EQ(form.Caption, Caption("pack1.fnt/pack2.fnt"));
  EXPECT_EQ(form.files.pathf, "x/");
  EXPECT_EQ(form.document.cpal(), kDefaultColours);
  EXPECT_TRUE(SampleInView());
  EXPECT_FALSE(form.i_abo.Visible);
  EXPECT_TRUE(RecolourListsFilled());
  EXPECT_TRUE(HistoryStartsWithTheFonts());
  // The editing grid is empty until the first selection: the ground colour with grid dots.
  EXPECT_EQ(form.i_ch.Picture.screenColorAt(10, 10), form.document.palette()[form.document.cpal()[1]]);
}

// An Atari DOS file of both fonts, whatever its name, starts as a dual font does.
TEST_F(StartUp, AnAtariDosFileOfBothFontsStartsAsADualFont) {
  fs::create_directory("x");
  Bytes both = ReadBytes(SharedData("fonts/eba_robos.fnt"));
  ASSERT_EQ(both.size(), 2048u);
  WriteBytes("x/robos.obj", testing::DosFile(both, {}, 0x4000));

  form.FormCreate({"x/robos.obj"});

  EXPECT_TRUE(platform.messages.empty());
  EXPECT_TRUE(std::equal(both.begin(), both.end(), form.document.ft().begin()));
  EXPECT_EQ(form.document.fname1(), "x/robos1.fnt");
  EXPECT_EQ(form.document.fname2(), "x/robos2.fnt");
  EXPECT_TRUE(HistoryStartsWithTheFonts());
}

TEST_F(StartUp, ASingleFontStartLoadsFont1AndGivesFont2TheStandardSet) {
  const char* files[] = {"eba_GOTHIC.FNT", "mp_atari.chr", "eba_BIG1.FNT", "eba_ANGLIK.FNT", "eba_robos.fnt"};
  for (const char* name : files) {
    SCOPED_TRACE(name);
    ScriptedPlatform p;
    auto f = std::make_unique<TMainForm>(p);
    f->FormCreate({SharedData(std::string("fonts/") + name)});
    EXPECT_TRUE(p.messages.empty()) << "Load_font warns nobody";
    const Bytes font = testing::SharedFont(name);
    EXPECT_TRUE(std::equal(font.begin(), font.end(), f->document.ft().begin()));
    EXPECT_TRUE(std::equal(f->document.ft().begin() + 1024, f->document.ft().end(), StandardFont().begin()));
    EXPECT_EQ(f->document.fname1(), SharedData(std::string("fonts/") + name));
    EXPECT_EQ(f->document.fname2(), "");
    EXPECT_EQ(f->Caption, Caption(std::string(name) + "/(not saved)"));
    EXPECT_EQ(f->files.pathf, SharedData("fonts/"));
    EXPECT_EQ(f->document.cpal(), kDefaultColours);
    EXPECT_EQ(f->history.size(), 0u);
    EXPECT_FALSE(f->document.journalChanged());
    EXPECT_EQ(f->lb_cs2.Items.size(), 4u);
    // Save 2 has no name yet and asks for one.
    f->b_save2Click();
    ASSERT_EQ(p.dialogs.size(), 1u);
    EXPECT_EQ(p.dialogs[0].request.filter, "Atari font 2(*.fnt)|*.fnt");
  }
  // A bare name: the current folder.
  WriteBytes("plain.fnt", Bytes(1024, 0x18));
  form.FormCreate({"plain.fnt"});
  EXPECT_EQ(form.files.pathf, "");
  EXPECT_EQ(form.document.ft()[1023], 0x18);
}

// A start step that fails is reported, and the editor goes on as a default start shows it,
// from what the program carries: never a blank window with empty fonts.
TEST_F(StartUp, AFileArgumentThatCannotBeLoadedIsReportedAndTheDefaultsShow) {
  fs::create_directory("folder.fnt");
  WriteText("nochars.atrview", "{\"version\":\"2007\"}");
  Json pair = PlantedView("a", "b", Fonts(3));
  pair["lines"] = "zz";
  WriteText("pair.atrview", pair.dump());
  Json old = PlantedView("a", "b", Fonts(3));
  old["version"] = "1800";
  WriteText("old.atrview", old.dump());
  struct Case {
    const char* argument;
    std::string says;  // a part of the one message; empty: no message
  };
  const Case cases[] = {
      {"missing.fnt", std::strerror(ENOENT)},
      {"missing.fn2", std::strerror(ENOENT)},
      {"missing.atrview", std::strerror(ENOENT)},
      {"missing", std::strerror(ENOENT)},
      {"folder.fnt", std::strerror(EISDIR)},
      {"nochars.atrview", "Viewfile broken: Value 'chars' not found"},
      {"pair.atrview", "'zz' is not a valid hexadecimal byte"},
      {"old.atrview", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    ScriptedPlatform p;
    auto f = std::make_unique<TMainForm>(p);
    f->FormCreate({c.argument});
    if (c.says.empty()) {
      EXPECT_TRUE(p.messages.empty());
    } else {
      ASSERT_EQ(p.messages.size(), 1u);
      EXPECT_NE(p.messages[0].text.find(c.says), std::string::npos) << p.messages[0].text;
    }
    EXPECT_TRUE(ShowsTheDefaults(*f));
    EXPECT_FALSE(f->i_abo.Visible) << "no default start";
    EXPECT_FALSE(fs::exists("Default.fnt")) << "only a default start writes the stock font";
  }
}

TEST_F(StartUp, AFolderWhereTheDefaultFilesCannotBeWritten) {
  SetInjectedWriteFailure(EROFS);
  form.FormCreate({});
  ExpectOneError(EROFS);
  // Nothing is written there, and the editor is the default one all the same.
  EXPECT_FALSE(fs::exists("default.atrview"));
  EXPECT_FALSE(fs::exists("tovi.act"));
  EXPECT_FALSE(fs::exists("Default.fnt"));
  EXPECT_TRUE(ShowsTheDefaults(form));
  EXPECT_TRUE(form.i_abo.Visible);
}

TEST_F(StartUp, AFailingDefaultFileIsReportedAndTheStartGoesOn) {
  // The view file is there; the palette cannot be written: the view comes from the file,
  // the palette from the program, and the stock font is not written into that folder.
  const auto view = embedded::DefaultView();
  WriteBytes("default.atrview", Bytes(view.begin(), view.end()));
  SetInjectedWriteFailure(ENOSPC);
  form.FormCreate({});
  ExpectOneError(ENOSPC);
  EXPECT_TRUE(ShowsTheDefaults(form));
  EXPECT_FALSE(fs::exists("Default.fnt"));
  SetInjectedWriteFailure(0);

  // A palette that is a folder cannot be read.
  ScriptedPlatform p;
  auto f = std::make_unique<TMainForm>(p);
  fs::remove("default.atrview");
  fs::create_directory("tovi.act");
  f->FormCreate({});
  ASSERT_EQ(p.messages.size(), 1u);
  EXPECT_NE(p.messages[0].text.find(std::strerror(EISDIR)), std::string::npos);
  EXPECT_TRUE(ShowsTheDefaults(*f));
}

// A short font is loaded as "Load 1" loads it, and says so.
TEST_F(StartUp, AShortFontArgumentSaysSo) {
  const Bytes font = Fonts(6);
  WriteBytes("short.fnt", Bytes(font.begin(), font.begin() + 1000));
  WriteBytes("empty.fnt", {});
  ASSERT_EQ(::mkfifo("pipe.fnt", 0600), 0);
  WriteBytes("short.fn2", Bytes(font.begin(), font.begin() + 1500));
  struct Case {
    const char* argument;
    std::size_t bytes;
  };
  const Case cases[] = {{"short.fnt", 1000}, {"empty.fnt", 0}, {"pipe.fnt", 0}, {"short.fn2", 1500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    ScriptedPlatform p;
    auto f = std::make_unique<TMainForm>(p);
    f->FormCreate({c.argument});
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_EQ(p.messages[0].title, "Error");
    EXPECT_EQ(p.messages[0].text, "Not enough data in provided file!");
    EXPECT_EQ(p.messages[0].icon, MsgIcon::Warning);
    EXPECT_TRUE(std::equal(font.begin(), font.begin() + static_cast<long>(c.bytes), f->document.ft().begin()));
    EXPECT_EQ(f->document.cpal(), kDefaultColours);
    EXPECT_TRUE(f->b_save1.Visible);
    EXPECT_EQ(f->lb_cs1.Items.size(), 4u);
    EXPECT_EQ(f->history.size(), 0u);
    EXPECT_FALSE(f->document.journalChanged());
  }
}

// An unpacked archive is enough to plant links where the start writes its files: the
// start and New write through none of them and make nothing outside their folder; a
// link is read through, as any file the start reads.
TEST_F(StartUp, PlantedLinksToDefaultFilesAreNeverWrittenThrough) {
  fs::create_symlink(dir.file("elsewhere-view"), "default.atrview");
  fs::create_symlink(dir.file("elsewhere-palette"), "tovi.act");
  form.FormCreate({});
  // Neither can be read; the editor goes on with the program's own.
  ASSERT_EQ(platform.messages.size(), 2u);
  for (const auto& m : platform.messages) EXPECT_NE(m.text.find(std::strerror(ENOENT)), std::string::npos) << m.text;
  EXPECT_TRUE(ShowsTheDefaults(form));
  EXPECT_FALSE(fs::exists("Default.fnt"));
  EXPECT_FALSE(fs::exists(dir.file("elsewhere-view")));
  EXPECT_FALSE(fs::exists(dir.file("elsewhere-palette")));
  EXPECT_TRUE(fs::is_symlink("default.atrview") && fs::is_symlink("tovi.act"));

  const Bytes victim(1024, 0x5A);
  struct Case {
    const char* name;
    std::function<void()> plant;
    std::string says;  // empty: the stock font is refreshed
  };
  const Case cases[] = {
      {"a link to another file", [] { fs::create_symlink("victim", "Default.fnt"); }, std::strerror(ELOOP)},
      {"a link to nowhere", [] { fs::create_symlink("nowhere", "Default.fnt"); }, std::strerror(ELOOP)},
      {"another name of a file", [] { fs::create_hard_link("victim", "Default.fnt"); }, ""},
      {"a named pipe", [] { ::mkfifo("Default.fnt", 0600); }, "It is not a regular file."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir folder;
    const auto view = embedded::DefaultView();
    WriteBytes("default.atrview", Bytes(view.begin(), view.end()));
    fs::create_symlink(SharedData("palettes/atari800-gray.act"), "tovi.act");
    WriteBytes("victim", victim);
    c.plant();
    ScriptedPlatform p;
    auto f = std::make_unique<TMainForm>(p);
    f->FormCreate({});
    p.answers.push_back(MsgResult::Yes);
    f->b_newClick();
    EXPECT_EQ(ReadBytes("victim"), victim);
    EXPECT_FALSE(fs::exists("nowhere"));
    const Bytes gray = ReadBytes(SharedData("palettes/atari800-gray.act"));
    EXPECT_EQ(f->document.palette()[255], static_cast<std::uint32_t>(gray[765] | gray[766] << 8 | gray[767] << 16))
        << "the palette is read through its link";
    std::vector<std::string> errors;
    for (const auto& m : p.messages)
      if (m.icon == MsgIcon::Error) errors.push_back(m.text);
    if (c.says.empty()) {
      EXPECT_TRUE(errors.empty());
      EXPECT_EQ(ReadBytes("Default.fnt"), StandardFont());
    } else {
      ASSERT_EQ(errors.size(), 2u) << "the start's and New's";
      for (const std::string& e : errors) EXPECT_NE(e.find(c.says), std::string::npos) << e;
    }
  }
}

TEST_F(StartUp, AShortPaletteIsReportedAndTheStartGoesOn) {
  WriteBytes("tovi.act", Bytes(300, 0x80));
  form.FormCreate({});
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].text, "Palette load error");
  EXPECT_EQ(form.document.palette()[99], 0x808080u);
  EXPECT_TRUE(RecolourListsFilled());
  EXPECT_TRUE(HistoryStartsWithTheFonts());
}

TEST_F(StartUp, ABrokenViewFileOnTheCommandLineGivesTheDefaultView) {
  // Loaded first: a bad view file must not leave any of its cells behind.
  WriteText("bad.atrview", "{\"version\":\"2007\"}");
  form.FormCreate({"bad.atrview"});
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].text, "Viewfile broken: Value 'chars' not found");
  EXPECT_TRUE(ShowsTheDefaults(form));

  // A bad pair stops the load midway, after some of its cells and line fonts: they go.
  Json j = PlantedView("a", "b", Fonts(3));
  std::string colors = j["colors"];
  j["colors"] = colors.substr(0, 4) + "zz";
  WriteText("pair.atrview", j.dump());
  ScriptedPlatform p;
  auto f = std::make_unique<TMainForm>(p);
  f->FormCreate({"pair.atrview"});
  ASSERT_EQ(p.messages.size(), 1u);
  EXPECT_TRUE(ShowsTheDefaults(*f));
}

// A start normally refreshes Default.fnt from font 1. After a failed load font 1 is empty, and
// writing it out would destroy the user's stock font, so the refresh must be skipped.
TEST_F(StartUp, ABrokenDefaultViewDoesNotOverwriteTheStockFont) {
  WriteText("default.atrview", "not a view file");
  const Bytes stock = Fonts(4);
  WriteBytes("Default.fnt", Bytes(stock.begin(), stock.begin() + 1024));
  form.FormCreate({});
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].text, "Viewfile broken");
  EXPECT_EQ(ReadBytes("Default.fnt"), Bytes(stock.begin(), stock.begin() + 1024));
  EXPECT_TRUE(RecolourListsFilled());
  EXPECT_TRUE(HistoryStartsWithTheFonts());
}

// Every file dialog opens in the folder the editor started in until the user has chosen
// one: an installed program's own folder is no place for the user's files.
TEST_F(StartUp, TheDialogsOpenInTheStartFolder) {
  form.FormCreate({});
  const std::function<void()> dialogs[] = {
      [&] { form.b_load1Click(); },      [&] { form.b_load2Click(); },     [&] { form.b_lviewClick(); },
      [&] { form.b_sviewClick(); },      [&] { form.b_save1asClick(); },   [&] { form.b_save2asClick(); },
      [&] { form.b_save1Click(); },      [&] { form.ExecuteAction("Export_viewProgram"); },
      [&] { form.ExecuteAction("Convert_picture"); },
  };
  for (const auto& open : dialogs) open();
  platform.answers.push_back(MsgResult::Yes);
  form.files.pathf = "/elsewhere/";
  form.b_newClick();
  form.b_load1Click();
  ASSERT_EQ(platform.dialogs.size(), std::size(dialogs) + 1);
  for (const auto& d : platform.dialogs) EXPECT_EQ(d.request.initialDir, Start()) << d.request.filter;
}

// ---- a data folder of the editor's own ----

// Everything below the folder, as "name mode" lines, folders with a trailing '/'.
std::vector<std::string> Listing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    struct stat st {};
    ::lstat(entry.path().c_str(), &st);
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
    names.push_back(fs::relative(entry.path(), folder).string() + (S_ISDIR(st.st_mode) ? std::string("/ ") + mode : ""));
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The start keeps its own files in the data folder, making it (and the folders on the
// way) open to this user alone, and writes nothing into the current folder; the dialogs
// still open where it started, and the stock font there is the program's.
TEST_F(StartUp, AnOwnDataFolderTakesTheDefaultFilesAndTheCurrentFolderNone) {
  fs::create_directory("home");
  const std::string data = dir.file("home/.local/share/atari-tessarin") + "/";
  fs::create_directory("work");
  fs::current_path("work");
  const std::string work = Start();
  ScriptedPlatform p;
  auto f = std::make_unique<TMainForm>(p);
  f->files.UseOwnDataFolder(data);
  f->FormCreate({});
  EXPECT_TRUE(p.messages.empty()) << p.messages.front().text;
  EXPECT_TRUE(fs::is_empty(work));
  EXPECT_EQ(Listing(dir.file("home")),
            (std::vector<std::string>{".local/ 0700", ".local/share/ 0700", ".local/share/atari-tessarin/ 0700",
                                      ".local/share/atari-tessarin/Default.fnt",
                                      ".local/share/atari-tessarin/default.atrview",
                                      ".local/share/atari-tessarin/tovi.act"}));
  EXPECT_EQ(ReadBytes(data + "Default.fnt"), StandardFont());
  const auto palette = embedded::DefaultPalette();
  EXPECT_EQ(ReadBytes(data + "tovi.act"), Bytes(palette.begin(), palette.end()));
  EXPECT_EQ(f->document.palette(), EmbeddedPalette());
  EXPECT_TRUE(std::equal(f->document.ft().begin(), f->document.ft().begin() + 1024, ReadBytes(data + "Default.fnt").begin()));
  EXPECT_EQ(f->Caption, Caption("Default.fnt/Default.fnt"));
  EXPECT_TRUE(f->i_abo.Visible);
  EXPECT_EQ(f->document.fname1(), data + "Default.fnt");
  EXPECT_EQ(f->document.fname2(), data + "Default.fnt");
  EXPECT_EQ(f->files.pathf, work);
  // The stock font is the program's: Save 1 asks for a name, and the dialog opens in the
  // start folder.
  EXPECT_FALSE(f->b_save1Click());
  ASSERT_EQ(p.dialogs.size(), 1u);
  EXPECT_EQ(p.dialogs[0].request.initialDir, work);
  // RES D restores from the data folder's stock font.
  WriteBytes(data + "Default.fnt", Bytes(1024, 0x42));
  f->b_resdClick();
  EXPECT_EQ(f->document.ft()[0], 0x42);
  // New takes the default view from there again, and refreshes the stock font there.
  p.answers.push_back(MsgResult::Yes);
  f->b_newClick();
  EXPECT_EQ(ReadBytes(data + "Default.fnt"), StandardFont());
  EXPECT_EQ(f->files.pathf, work);
  EXPECT_TRUE(fs::is_empty(work));

  // The next start uses what it finds there, as it is; a folder that exists keeps its mode.
  fs::permissions(dir.file("home/.local"), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  const Bytes gray = ReadBytes(SharedData("palettes/atari800-gray.act"));
  WriteBytes(data + "tovi.act", gray);
  ScriptedPlatform p2;
  auto again = std::make_unique<TMainForm>(p2);
  again->files.UseOwnDataFolder(data);
  again->FormCreate({SharedData("fonts/eba_GOTHIC.FNT")});
  EXPECT_TRUE(p2.messages.empty());
  EXPECT_EQ(again->document.fname1(), SharedData("fonts/eba_GOTHIC.FNT")) << "the file by its full name";
  EXPECT_EQ(again->document.palette()[255], static_cast<std::uint32_t>(gray[765] | gray[766] << 8 | gray[767] << 16));
  EXPECT_EQ(Listing(dir.file("home"))[0], ".local/ 0750");
  EXPECT_TRUE(fs::is_empty(work));
}

// A data folder that cannot be had, or that someone else could have put there, is not
// used: the start says why and goes on as a start whose default files cannot be written
// does, reading and writing nothing there. New does the same.
TEST_F(StartUp, ADataFolderThatIsNotTheEditorsOwnIsRefused) {
  fs::create_directory("planted");
  WriteText("planted/default.atrview", PlantedView("Other1.fnt", "Other2.fnt", Fonts(7)).dump());
  WriteBytes("planted/tovi.act", ReadBytes(SharedData("palettes/atari800-gray.act")));
  WriteBytes("planted/Default.fnt", Bytes(1024, 0x77));
  fs::create_directory_symlink(dir.file("planted"), "linked");
  WriteText("file", "");
  fs::create_directory("theirs");
  // The superuser can give a folder away; anyone else finds one of root's.
  const bool root = ::geteuid() == 0;
  if (root) ASSERT_EQ(::chown(dir.file("theirs").c_str(), 65534, 65534), 0);
  const std::string theirs = root ? dir.file("theirs") : std::string("/usr");
  struct Case {
    std::string folder, says;
  };
  const Case cases[] = {
      {dir.file("linked") + "/", "The data folder \"" + dir.file("linked") + "\" is a symbolic link: the editor's files are neither read nor written there."},
      {dir.file("file") + "/", "The data folder \"" + dir.file("file") + "\" is not a folder: the editor's files are neither read nor written there."},
      {theirs + "/", "The data folder \"" + theirs + "\" belongs to another user: the editor's files are neither read nor written there."},
      {dir.file("file") + "/atari-tessarin/", "Cannot make the data folder \"" + dir.file("file") + "/atari-tessarin\". Not a directory."},
      {"", "The editor has no data folder: neither XDG_DATA_HOME nor HOME names an absolute folder."},
  };
  const auto before = Listing(dir.path());
  const Bytes standard = StandardFont();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    ScriptedPlatform p;
    auto f = std::make_unique<TMainForm>(p);
    f->files.UseOwnDataFolder(c.folder);
    f->FormCreate({});
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_EQ(p.messages[0].icon, MsgIcon::Error);
    EXPECT_EQ(p.messages[0].text, c.says);
    EXPECT_TRUE(ShowsTheDefaults(*f)) << "nothing planted there is read";
    f->document.setGlyph(GlyphOf(0, 0), CharRows{1, 2, 3, 4, 5, 6, 7, 8});
    f->b_resdClick();
    EXPECT_TRUE(std::equal(standard.begin(), standard.begin() + 8, f->document.ft().begin()))
        << "RES D restores the standard set";
    p.answers.push_back(MsgResult::Yes);
    f->b_newClick();
    ASSERT_EQ(p.messages.size(), 3u);
    EXPECT_EQ(p.messages[2].text, c.says);
    EXPECT_EQ(Listing(dir.path()), before) << "nothing written";
  }
}

// Begins where a default start has ended, with the banner gone and the messages cleared, so that
// New's question is messages[0] in every test here.
class New : public StartUp {
 protected:
  void SetUp() override {
    StartUp::SetUp();
    form.FormCreate({});
    platform.fireTimer();
    platform.messages.clear();
  }
  // Turns a character index into its place on the font map, 32 cells of 16 pixels to a row: index
  // 300 is column 12 of row 9, at (192, 144).
  void Select(int index) { form.I_fnMouseDown(TMouseButton::mbLeft, 0, 16 * (index % 32), 16 * (index / 32)); }
  // Draws one pixel of the character under edit: no snapshot yet.
  void DrawPixel() { form.i_chMouseDown(TMouseButton::mbLeft, 0, 5, 5); form.i_chMouseUp(TMouseButton::mbLeft, 0, 5, 5); }
};

TEST_F(New, AnsweredNoNothingHappens) {
  SetFontByte(form.document, 100, static_cast<Byte>(form.document.ft()[100] ^ 0xFF));
  form.document.setCell(0, 0, 0x55);
  form.files.pathf = "/elsewhere/";
  form.Add2UndoInitial();  // the state as set here is where the history starts
  const FontMemory fonts = form.document.ft();
  const auto cells = form.document.vw();
  const auto index = form.history.position();
  WriteBytes("Default.fnt", Bytes(1024, 1));

  form.b_newClick();

  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].title, "Atari Tessarin");
  EXPECT_EQ(platform.messages[0].text, "Are you sure to load default character sets?");
  EXPECT_EQ(platform.messages[0].icon, MsgIcon::Question);
  EXPECT_EQ(platform.messages[0].buttons, MsgButtons::YesNo);
  EXPECT_EQ(form.document.ft(), fonts);
  EXPECT_EQ(form.document.vw(), cells);
  EXPECT_EQ(form.files.pathf, "/elsewhere/");
  EXPECT_EQ(form.history.position(), index);
  EXPECT_EQ(ReadBytes("Default.fnt"), Bytes(1024, 1));
}

TEST_F(New, AnsweredYesBringsTheDefaultsBackAndUndoTheEdits) {
  // Edits of both fonts, recorded, and other state changed.
  Select(65);
  DrawPixel();
  Select(300);
  DrawPixel();
  Select(7);
  const FontMemory edited = form.document.ft();
  ASSERT_NE(Bytes(edited.begin(), edited.begin() + 1024), StandardFont());
  form.b_gfxClick();
  form.document.setRegister(2, 0x11);
  form.document.setLineFont(2, 2);
  form.document.setCell(3, 2, 0);
  form.document.setCell(35, 0, 0x99);
  form.SetCheckBox40bytes(true);
  form.files.pathf = "/elsewhere/";
  form.document.setFontName(0, "elsewhere.fnt");
  WriteBytes("Default.fnt", Bytes(1024, 1));
  fs::remove("tovi.act");

  platform.answers.push_back(MsgResult::Yes);
  form.b_newClick();

  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(Font(0), StandardFont());
  EXPECT_EQ(Font(1), StandardFont());
  EXPECT_FALSE(form.document.gfx());
  EXPECT_EQ(form.document.cpal(), kDefaultColours);
  EXPECT_EQ(form.document.chsline()[2], 1);
  EXPECT_TRUE(SampleInView());
  EXPECT_EQ(form.document.cell(35, 0), 0x99) << "the stock view has 32 columns";
  EXPECT_FALSE(form.CheckBox40bytes.Checked);
  EXPECT_EQ(form.files.pathf, Start());
  EXPECT_EQ(form.document.fname1(), "Default.fnt");
  EXPECT_EQ(form.Caption, Caption("Default.fnt/Default.fnt"));
  EXPECT_EQ(ReadBytes("Default.fnt"), StandardFont());
  EXPECT_TRUE(fs::exists("tovi.act"));
  EXPECT_EQ(form.selectedCharacterIndex, 7) << "New keeps the selection";

  ASSERT_TRUE(form.ExecuteAction("Undo_Font"));
  EXPECT_EQ(form.document.ft(), edited);
}

TEST_F(New, AnEditStillPendingCanBeUndoneToo) {
  Select(33);
  DrawPixel();  // not recorded yet: the selection has not moved on
  const FontMemory edited = form.document.ft();
  ASSERT_TRUE(form.CharacterEdited());

  platform.answers.push_back(MsgResult::Yes);
  form.b_newClick();
  EXPECT_EQ(Font(0), StandardFont());
  ASSERT_TRUE(form.ExecuteAction("Undo_Font"));
  EXPECT_EQ(form.document.ft(), edited);
}

TEST_F(New, TheStockFontIsWrittenUnderItsOwnNameOnly) {
  const Bytes fonts = Fonts(5);
  WriteText("default.atrview", PlantedView("../Other1.fnt", "Other2.fnt", fonts).dump());
  platform.answers.push_back(MsgResult::Yes);
  form.b_newClick();
  EXPECT_EQ(form.document.fname1(), "../Other1.fnt");
  EXPECT_EQ(ReadBytes("Default.fnt"), Bytes(fonts.begin(), fonts.begin() + 1024));
  EXPECT_FALSE(fs::exists("../Other1.fnt"));
}

TEST_F(New, ABrokenDefaultViewLeavesTheFontsAndTheStockFontAlone) {
  SetFontByte(form.document, 5, static_cast<Byte>(form.document.ft()[5] ^ 0xFF));
  const FontMemory fonts = form.document.ft();
  const Bytes stock = ReadBytes("Default.fnt");
  WriteText("default.atrview", "{\"version\":\"2007\",\"chars\":\"\"}");
  platform.answers.push_back(MsgResult::Yes);
  form.b_newClick();
  ASSERT_EQ(platform.messages.size(), 2u);
  EXPECT_EQ(platform.messages[1].text, "Viewfile broken: Value 'lines' not found");
  EXPECT_EQ(form.document.ft(), fonts);
  EXPECT_EQ(ReadBytes("Default.fnt"), stock);
}

}  // namespace
}  // namespace tessarin
