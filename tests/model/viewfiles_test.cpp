// View files: the JSON view file, the older binary formats, raw screen codes, the buttons.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

#include "DocumentEdits.h"
#include "ScriptedPlatform.h"
#include "TempDir.h"
#include "started_editor.h"
#include "base/Hex.h"
#include "base/JsonFields.h"
#include "core/TMainForm.h"
#include "formats/PaletteFile.h"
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
using ViewLoad = TMainForm::ViewLoad;

// Joins bytes to the form view files use, two digits each with nothing between: 0x1E, 0x10 becomes
// "1E10".
std::string HexOf(const Byte* bytes, std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) AppendHex(s, bytes[i]);
  return s;
}

// What a view file carries, laid out as the editor holds it.
struct ViewData {
  // Held column by column, as in the document: cell (2, 1) is at 26 * 2 + 1 = 53. The file goes
  // line by line, so ToJson has to reorder.
  std::array<Byte, 1040> vw{};
  std::array<Byte, 26> chsline{};
  std::array<Byte, 6> cpal{};
  FontMemory ft{};
  std::string fontname1 = "file1.fnt", fontname2 = "file2.fnt";
  // Texts and not numbers, because the file stores its flags that way.
  std::string coloredGfx = "1", fortyBytes = "1";

  ViewData() {
    for (std::size_t i = 0; i < vw.size(); ++i) vw[i] = static_cast<Byte>(i * 13 + 7);
    for (std::size_t i = 0; i < chsline.size(); ++i) chsline[i] = static_cast<Byte>(i % 3 == 0 ? 2 : 1);
    // The first register, LUM, has the hue of the second, BAK (both 1). A load gives LUM BAK's
    // hue, so with other values cpal would not come back as written here.
    cpal = {0x1E, 0x10, 0x36, 0x5A, 0x84, 0xB2};
    for (std::size_t i = 0; i < ft.size(); ++i) ft[i] = static_cast<Byte>(i * 5 + 3);
  }
  // Turns column and line into the place in vw, so the tests need not repeat the column order.
  Byte cell(int x, int y) const { return vw[static_cast<std::size_t>(26 * x + y)]; }

  // Builds a correct file of the given version, which the tests then damage where they need to.
  // The ordered JSON type keeps the members in the order they are added here.
  Json ToJson(int version = 2007) const {
    // Version 2007 brought 40 columns; before it a file has 32. That makes 1040 or 832 cells, or
    // 2080 or 1664 digits.
    const int width = version >= 2007 ? 40 : 32;
    std::string chars, lines;
    for (int y = 0; y < 26; ++y)
      for (int x = 0; x < width; ++x) AppendHex(chars, cell(x, y));
    // Line fonts are written one lower than the document holds them: font 1 is "00" and font 2 is
    // "01".
    for (Byte l : chsline) AppendHex(lines, static_cast<Byte>(l - 1));
    Json j;
    j["version"] = std::to_string(version);
    j["coloredGfx"] = coloredGfx;
    j["chars"] = chars;
    j["lines"] = lines;
    j["colors"] = HexOf(cpal.data(), 6);
    j["fontname1"] = fontname1;
    j["fontname2"] = fontname2;
    j["data"] = HexOf(ft.data(), ft.size());
    // Files before 2007 have no column member, and a load must not ask for one.
    if (version >= 2007) j["fortyBytes"] = fortyBytes;
    return j;
  }
};

// Everything a view file load may touch.
struct EditorState {
  std::array<Byte, 1040> vw;
  std::array<Byte, 26> chsline;
  std::array<Byte, 6> cpal;
  bool gfx;
  FontMemory ft;
  std::string fname1, fname2, fortyBytes, pathf, caption;
  bool checked;
  int clientWidth;
  // Part of the comparison, so a refused load that adds an empty undo step counts as a change.
  std::size_t undoIndex;
  // Compares member by member. Anything a load comes to change in future needs a field here, or
  // the tests for refused files will not notice it.
  bool operator==(const EditorState&) const = default;
};

// Fixture for the view file tests: an editor in a known state, the test's own folder, and helpers
// that write a file and return its path, so that the call can go straight into LoadViewFile.
class ViewFiles : public testing::StartedEditor {
 protected:
  TMainForm& form = f;

  void SetUp() override {
    // The base fixture goes first; the lines below then replace the content it starts with.
    StartedEditor::SetUp();
    // A state that no test file holds.
    for (std::size_t i = 0; i < form.document.vw().size(); ++i) SetViewCellAt(form.document, i, static_cast<Byte>(200 - i));
    form.document.setLineFonts(Filled<LineFonts>(1));
    form.document.setLineFont(4, 2);
    form.document.setFontName(0, "mine1.fnt");
    form.document.setFontName(1, "mine2.fnt");
    // An empty text is neither "1" nor "0", so a load that stores the member can always be seen.
    form.document.setFortyBytes("");
    form.files.pathf = "/before/";
    // The names were set in the document directly; the caption has to follow before State first
    // records it.
    form.UpdateFormCaption();
    form.Add2UndoInitial();  // the state set here is where the history starts
    // The helpers below expect exactly one message, so what was shown during the start must not
    // count.
    platform.messages.clear();
  }
  // Also runs after a failed assertion, so a simulated write error cannot leak into the next test.
  void TearDown() override { SetInjectedWriteFailure(0); }

  // The values are matched to EditorState's fields by position alone; a new field has to go in at
  // the same place in both.
  EditorState State() const {
    return {form.document.vw(),     form.document.chsline(), form.document.cpal(),       form.document.gfx(),        form.document.ft(),
            form.document.fname1(), form.document.fname2(),  form.document.fortyBytes(), form.files.pathf,      form.Caption,
            form.CheckBox40bytes.Checked, form.ClientWidth, form.history.position()};
  }
  // Ends in a slash, as the remembered folder pathf does.
  std::string Folder() const { return dir.path().string() + "/"; }
  std::string Write(const std::string& name, const std::string& text) {
    WriteText(dir.file(name), text);
    return dir.file(name);
  }
  std::string WriteBin(const std::string& name, const std::vector<unsigned char>& bytes) {
    WriteBytes(dir.file(name), bytes);
    return dir.file(name);
  }
  // Demands exactly one message with exactly this text. A question asked before the notice would
  // therefore fail the test too.
  void ExpectNotice(const std::string& text) {
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, text);
    EXPECT_EQ(platform.messages[0].title, "Atari Tessarin");
    EXPECT_EQ(platform.messages[0].buttons, MsgButtons::Ok);
  }
  // Looks for a part of the text only, since the rest may name the file or the system's reason.
  // The ASSERT leaves this helper, not the calling test.
  void ExpectError(const std::string& part) {
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].icon, MsgIcon::Error);
    EXPECT_NE(platform.messages[0].text.find(part), std::string::npos) << platform.messages[0].text;
  }
};

TEST_F(ViewFiles, SaveWritesOneCompactLineOfTextMembersInOrder) {
  // Numbers the cells in the file's order: cell (x, y) gets x + 40 * y, cut to a byte. The
  // expected digits are then simply a count from 0 to 1039.
  for (int x = 0; x < 40; ++x)
    for (int y = 0; y < 26; ++y) form.document.setCell(x, y, static_cast<Byte>(x + 40 * y));
  for (int y = 0; y < 26; ++y) form.document.setLineFont(y, y % 2 ? 2 : 1);
  form.document.setRegisters({0x0E, 0x00, 0x28, 0xCA, 0x94, 0xAB});
  form.b_gfxClick();
  // The pattern repeats every 251 bytes, which does not divide 1024, so the two fonts differ and
  // cannot be swapped unnoticed.
  for (std::size_t i = 0; i < 2048; ++i) SetFontByte(form.document, i, static_cast<Byte>(255 - i % 251));
  // Backslashes and quotes must be escaped in the JSON text; the expected line spells out both.
  form.document.setFontName(0, "C:\\x\\a.fnt");
  form.document.setFontName(1, "say \"hi\"/b.fnt");
  form.SetCheckBox40bytes(true);
  ASSERT_TRUE(form.SaveViewFile(dir.file("v.atrview")));

  std::string chars, lines, data;
  for (int i = 0; i < 1040; ++i) AppendHex(chars, static_cast<Byte>(i));
  for (int y = 0; y < 26; ++y) lines += y % 2 ? "01" : "00";
  for (std::size_t i = 0; i < 2048; ++i) AppendHex(data, static_cast<Byte>(255 - i % 251));
  const std::string expected = R"({"version":"2007","coloredGfx":"1","chars":")" + chars + R"(","lines":")" + lines +
                               R"(","colors":"0E0028CA94AB","fontname1":"C:\\x\\a.fnt","fontname2":"say \"hi\"/b.fnt")" +
                               R"(,"data":")" + data + R"(","fortyBytes":"1"})";
  // Comparing the bytes, not parsed values, pins the order of the members and the absence of
  // spaces and of a final line break.
  const auto written = ReadBytes(dir.file("v.atrview"));
  EXPECT_EQ(std::string(written.begin(), written.end()), expected);

  // Switches columns and mode back and writes over the same file: both flags turn to "0", while
  // the cells are still written in full.
  form.SetCheckBox40bytes(false);
  form.b_gfxClick();
  ASSERT_TRUE(form.SaveViewFile(dir.file("v.atrview")));
  const auto again = Json::parse(ReadBytes(dir.file("v.atrview")));
  EXPECT_EQ(again["coloredGfx"], "0");
  EXPECT_EQ(again["fortyBytes"], "0");
  EXPECT_EQ(again["chars"], chars) << "all 40 columns whatever the count in use";
}

TEST_F(ViewFiles, ASavedViewLoadsBackExactly) {
  struct Case {
    bool gfx, forty;
    std::string name1, name2;
  };
  // The names cover an empty one, backslashes, a quote, a tab and a letter outside ASCII. Mode and
  // column count vary with them.
  const Case cases[] = {
      {false, false, "plain.fnt", ""},
      {true, true, "D:\\fonts\\x.fnt", "/home/ü/\"q\"\t.fnt"},
      {true, false, "", "Default.fnt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name1);
    const ViewData d;
    form.document.setCells(d.vw);
    form.document.setLineFonts(d.chsline);
    // A 7 goes into the file as "06" and must come back as 7, not tidied up to 1 or 2.
    form.document.setLineFont(25, 7);  // kept as written, shown as font 1
    form.document.setRegisters(d.cpal);
    if (form.document.gfx() != c.gfx) form.b_gfxClick();
    form.document.setFonts(d.ft);
    form.document.setFontName(0, c.name1);
    form.document.setFontName(1, c.name2);
    form.SetCheckBox40bytes(c.forty);
    // Taken after the box is set, so it holds the column count and window width the load has to
    // restore.
    const EditorState saved = State();
    ASSERT_TRUE(form.SaveViewFile(dir.file("round.atrview")));

    // Everything is overwritten, and mode and box are set to the opposite, so each match below can
    // only come from the file.
    form.document.setCells(Filled<ViewCells>(0x11));
    form.document.setLineFonts(Filled<LineFonts>(2));
    form.document.setRegisters(Filled<ColorRegisters>(0x22));
    form.b_gfxClick();
    form.document.setFonts(Filled<FontMemory>(0x33));
    form.document.setFontName(0, "other");
    form.document.setFontName(1, "other");
    form.SetCheckBox40bytes(!c.forty);
    EXPECT_EQ(form.LoadViewFile(dir.file("round.atrview"), true), ViewLoad::Done);
    // Compared field by field and not as a whole: the history has moved on, and fortyBytes is now
    // the text read from the file.
    EditorState loaded = State();
    EXPECT_EQ(loaded.vw, saved.vw);
    EXPECT_EQ(loaded.chsline, saved.chsline);
    EXPECT_EQ(loaded.cpal, saved.cpal);
    EXPECT_EQ(loaded.gfx, saved.gfx);
    EXPECT_EQ(loaded.ft, saved.ft);
    EXPECT_EQ(loaded.fname1, saved.fname1);
    EXPECT_EQ(loaded.fname2, saved.fname2);
    EXPECT_EQ(loaded.checked, saved.checked);
    EXPECT_EQ(loaded.clientWidth, saved.clientWidth);
    EXPECT_EQ(form.document.fortyBytes(), c.forty ? "1" : "0");
    EXPECT_TRUE(platform.messages.empty());
  }
}

// A project folder holds its view file and fonts; named relative to the view file, they
// stay together when the folder is moved or copied.
TEST_F(ViewFiles, FontsInTheViewFilesFolderAreNamedRelativeToIt) {
  // The tests' current folder is this folder, which is why a relative name such as "other/c.fnt"
  // means a file in it.
  fs::create_directories(dir.path() / "proj" / "sub");
  fs::create_directories(dir.path() / "other");
  // A second way into the same folder, for the case where font and view are reached by different
  // paths.
  fs::create_directory_symlink(dir.path() / "proj", dir.path() / "link");
  struct Case {
    std::string font, view, written;
  };
  // Only fonts in or below the view file's folder get a relative name, and paths are resolved
  // first: sub/.. drops out and the link leads to proj. projx.fnt shares the letters but not the
  // folder, so it stays absolute. An empty name stays empty.
  const Case cases[] = {
      {dir.file("proj/a.fnt"), dir.file("proj/v.atrview"), "a.fnt"},
      {dir.file("proj/sub/b.fnt"), dir.file("proj/v.atrview"), "sub/b.fnt"},
      {"proj/sub/../a.fnt", dir.file("proj/v.atrview"), "a.fnt"},
      {dir.file("proj/a.fnt"), dir.file("link/v.atrview"), "a.fnt"},
      {dir.file("other/c.fnt"), dir.file("proj/v.atrview"), dir.file("other/c.fnt")},
      {"other/c.fnt", dir.file("proj/v.atrview"), dir.file("other/c.fnt")},
      {dir.file("projx.fnt"), dir.file("proj/v.atrview"), dir.file("projx.fnt")},
      {"", dir.file("proj/v.atrview"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font + " in " + c.view);
    form.document.setFontName(0, c.font);
    form.document.setFontName(1, c.font);
    ASSERT_TRUE(form.SaveViewFile(c.view));
    const Json j = Json::parse(ReadBytes(c.view));
    EXPECT_EQ(j["fontname1"], c.written);
    EXPECT_EQ(j["fontname2"], c.written);
  }

  // Saved with its fonts, moved, and loaded from the new place: the fonts are found there,
  // and Save 1 and Save 2 write there.
  fs::remove(dir.file("proj/v.atrview"));
  // Absolute names, so that Save 1 and Save 2 create the fonts inside proj before the view file
  // refers to them.
  form.document.setFontName(0, dir.file("proj/a.fnt"));
  form.document.setFontName(1, dir.file("proj/sub/b.fnt"));
  ASSERT_TRUE(form.b_save1Click() && form.b_save2Click());
  ASSERT_TRUE(form.SaveViewFile(dir.file("proj/v.atrview")));
  fs::remove(dir.path() / "link");
  // After the move the old absolute paths lead nowhere; only names relative to the view file can
  // still find the fonts.
  fs::rename(dir.path() / "proj", dir.path() / "moved");
  platform.files.push_back(dir.file("moved/v.atrview"));
  platform.answers.push_back(MsgResult::Yes);
  form.b_lviewClick();
  EXPECT_EQ(form.document.fname1(), dir.file("moved/a.fnt"));
  EXPECT_EQ(form.document.fname2(), dir.file("moved/sub/b.fnt"));
  // Changes the first byte of font 1, so the file that Save 1 writes can be recognised by it.
  form.document.setGlyphRow(0, 0, 0xC3);
  ASSERT_TRUE(form.b_save1Click());
  EXPECT_EQ(ReadBytes(dir.file("moved/a.fnt"))[0], 0xC3);
  // Had a save still used the old path, it could have brought this folder back.
  EXPECT_FALSE(fs::exists(dir.path() / "proj"));

  // A relative name the view file's folder lacks means the current folder's file, as it
  // always did; one that both have means the view file's.
  WriteBytes(dir.file("here.fnt"), std::vector<unsigned char>(1024, 1));
  // The same name in two folders with different content; the load has to settle on the one beside
  // the view file.
  WriteBytes(dir.file("both.fnt"), std::vector<unsigned char>(1024, 2));
  WriteBytes(dir.file("other/both.fnt"), std::vector<unsigned char>(1024, 3));
  ViewData d;
  d.fontname1 = "here.fnt";
  d.fontname2 = "both.fnt";
  platform.messages.clear();
  EXPECT_EQ(form.LoadViewFile(Write("other/names.atrview", d.ToJson().dump()), true), ViewLoad::Done);
  EXPECT_EQ(form.document.fname1(), "here.fnt");
  EXPECT_EQ(form.document.fname2(), dir.file("other/both.fnt"));
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ViewFiles, ALoadWithFontsSetsEverythingAndRecordsOneStep) {
  ViewData d;
  // Paths with a drive and backslashes: the document keeps them whole, and the caption shows only
  // the part after the last backslash.
  d.fontname1 = "C:\\x\\a.fnt";
  d.fontname2 = "D:\\b.fnt";
  const std::string name = Write("full.atrview", d.ToJson().dump());
  const std::size_t steps = form.history.position();

  EXPECT_EQ(form.LoadViewFile(name, true), ViewLoad::Done);

  EXPECT_TRUE(platform.messages.empty()) << "forced: no question";
  EXPECT_EQ(form.document.vw(), d.vw);
  EXPECT_EQ(form.document.chsline(), d.chsline);
  EXPECT_EQ(form.document.cpal(), d.cpal);
  EXPECT_TRUE(form.document.gfx());
  EXPECT_EQ(form.document.ft(), d.ft);
  EXPECT_EQ(form.document.fname1(), d.fontname1);
  EXPECT_EQ(form.document.fname2(), d.fontname2);
  EXPECT_EQ(form.Caption, "Atari Tessarin v" + form.GetExeVersionText() + " - a.fnt/b.fnt");
  EXPECT_EQ(form.document.fortyBytes(), "1");
  EXPECT_TRUE(form.CheckBox40bytes.Checked);
  EXPECT_EQ(form.ClientWidth, 1176);
  // Cells, colours, mode, columns and fonts go into the history together, so one undo takes back
  // the whole load.
  EXPECT_EQ(form.history.position(), steps + 1);
  EXPECT_EQ(form.files.pathf, "/before/") << "LoadViewFile leaves the folder to its caller";

  // The same fonts again: no further step.
  const auto index = form.history.position();
  // A load that changes nothing must not add a step the user would have to undo for no effect.
  EXPECT_EQ(form.LoadViewFile(name, true), ViewLoad::Done);
  EXPECT_EQ(form.history.position(), index);
}

TEST_F(ViewFiles, TheEmbeddedFontsQuestion) {
  const ViewData d;
  const std::string name = Write("ask.atrview", d.ToJson().dump());
  // Recorded before the first load, so it serves both for what No leaves alone and for the undo
  // below.
  const EditorState before = State();

  EXPECT_EQ(form.LoadViewFile(name, false), ViewLoad::Done);  // answered No
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].title, "Load embedded fonts");
  EXPECT_EQ(platform.messages[0].text, "Would you like to load fonts embedded in this view file?");
  EXPECT_EQ(platform.messages[0].buttons, MsgButtons::YesNo);
  EXPECT_EQ(form.document.vw(), d.vw);
  EXPECT_EQ(form.document.chsline(), d.chsline);
  EXPECT_EQ(form.document.cpal(), d.cpal);
  EXPECT_TRUE(form.document.gfx());
  EXPECT_TRUE(form.CheckBox40bytes.Checked);
  // No leaves the fonts, and with them their names and the caption, as they were; everything else
  // is taken from the file.
  EXPECT_EQ(form.document.ft(), before.ft);
  EXPECT_EQ(form.document.fname1(), before.fname1);
  EXPECT_EQ(form.document.fname2(), before.fname2);
  EXPECT_EQ(form.Caption, before.caption);
  // The view, the colours and the mode are one undo step, which leaves the fonts alone.
  EXPECT_EQ(form.history.position(), before.undoIndex + 1);
  ASSERT_TRUE(form.ExecuteAction("Undo_Font"));
  // The whole state is compared, so the undo must also bring back the column box, the window
  // width, the fortyBytes text and the history position.
  EXPECT_TRUE(State() == before);
  ASSERT_TRUE(form.ExecuteAction("Redo_Font"));

  // No: "data" is not looked at, so a broken one does not matter.
  Json broken = d.ToJson();
  broken["data"] = "zz";
  platform.messages.clear();
  EXPECT_EQ(form.LoadViewFile(Write("nodata.atrview", broken.dump()), false), ViewLoad::Done);
  // The one message is the question itself; no error about the broken member follows it.
  EXPECT_EQ(platform.messages.size(), 1u);

  platform.answers.push_back(MsgResult::Yes);
  EXPECT_EQ(form.LoadViewFile(name, false), ViewLoad::Done);
  EXPECT_EQ(form.document.ft(), d.ft);
  EXPECT_EQ(form.document.fname1(), d.fontname1);
}

TEST_F(ViewFiles, BrokenAndHostileFilesAreRefusedAndChangeNothing) {
  const ViewData d;
  // Builds a file that lacks the given members and is otherwise correct, so the refusal can have
  // no other cause.
  const auto without = [&](std::initializer_list<const char*> keys, int version = 2007) {
    Json j = d.ToJson(version);
    for (const char* k : keys) j.erase(k);
    return j.dump();
  };
  // Replaces one member, or adds it; the value may be of any JSON type, which is how the cases
  // with a wrong type are made.
  const auto with = [&](const char* key, Json value) {
    Json j = d.ToJson();
    j[key] = std::move(value);
    return j.dump();
  };
  const std::string broken = "Viewfile broken";
  const std::string missing = "Viewfile broken: Value '";
  struct Case {
    const char* what;
    std::string text;
    std::string message;  // empty: refused without a word
  };
  // Only the first line is read, up to a carriage return or a line feed, so pretty-printed JSON
  // counts as broken. Versions before 1911 are refused without a message. If two members are
  // missing, the one the format lists first is named. The deep nesting must end in a refusal, not
  // in a stack overflow.
  const std::vector<Case> cases = {
      {"empty file", "", broken},
      {"not JSON", "hello", broken},
      {"truncated JSON", d.ToJson().dump().substr(0, 3000), broken},
      {"trailing garbage", d.ToJson().dump() + "x", broken},
      {"an array", "[\"version\",\"2007\"]", broken},
      {"a string", "\"2007\"", broken},
      {"no version", without({"version"}), broken},
      {"version not a number", with("version", "20x7"), broken},
      {"version with a fraction", with("version", "2007.5"), broken},
      {"version empty", with("version", ""), broken},
      {"version an object", with("version", Json::object({{"v", "2007"}})), broken},
      {"version beyond 32 bits", with("version", "99999999999"), broken},
      {"version 1910", with("version", "1910"), ""},
      {"version 0", with("version", "0"), ""},
      {"version negative", with("version", "-2007"), ""},
      {"no chars", without({"chars"}), missing + "chars' not found"},
      {"no lines", without({"lines"}), missing + "lines' not found"},
      {"no colors", without({"colors"}), missing + "colors' not found"},
      {"no data", without({"data"}), missing + "data' not found"},
      {"no fontname1", without({"fontname1"}), missing + "fontname1' not found"},
      {"no fontname2", without({"fontname2"}), missing + "fontname2' not found"},
      {"no coloredGfx", without({"coloredGfx"}), missing + "coloredGfx' not found"},
      {"first missing key named", without({"fontname2", "lines"}), missing + "lines' not found"},
      {"2007 without fortyBytes", without({"fortyBytes"}), missing + "fortyBytes' not found"},
      {"chars a number", with("chars", 12), missing + "chars' is not a text"},
      {"fontname1 null", with("fontname1", nullptr), missing + "fontname1' is not a text"},
      {"coloredGfx not a number", with("coloredGfx", "one"), missing + "coloredGfx' is not an integer"},
      {"fortyBytes a number", with("fortyBytes", 1), missing + "fortyBytes' is not a text"},
      {"pretty-printed", d.ToJson().dump(2), broken},
      {"line break inside", "{\"version\":\r\"2007\"}", broken},
      {"nested a million deep", std::string(1000000, '['), broken},
      {"keys nested one level down", Json{{"view", d.ToJson()}}.dump(), broken},
      {"first line over a megabyte", with("fontname1", std::string(1100000, 'n')), broken},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform.messages.clear();
    const EditorState before = State();
    const std::string name = Write("bad.atrview", c.text);
    // Both ways of loading must refuse alike. Without force this also shows that the check comes
    // before the fonts question: even "data", which a No leaves unread, has to be present.
    for (const bool force : {true, false}) {
      platform.messages.clear();
      EXPECT_EQ(form.LoadViewFile(name, force), ViewLoad::Refused);
      if (c.message.empty())
        EXPECT_TRUE(platform.messages.empty());
      else
        ExpectNotice(c.message);
      // Refused means nothing was touched, not even the history; LoadViewFile must check the
      // members before it stores the first value.
      EXPECT_TRUE(State() == before);
    }
  }
}

TEST_F(ViewFiles, WhatFollowsTheFirstLineIsIgnored) {
  const ViewData d;
  // A carriage return alone also ends the line, as the last tail shows.
  for (const char* tail : {"\n", "\r\n", "\ngarbage {", "\rrest"}) {
    // Cleared each time, so cells left from the tail before cannot pass for loaded ones.
    form.document.setCells(Filled<ViewCells>(0));
    EXPECT_EQ(form.LoadViewFile(Write("tail.atrview", d.ToJson().dump() + tail), true), ViewLoad::Done);
    EXPECT_EQ(form.document.vw(), d.vw);
  }
  EXPECT_TRUE(platform.messages.empty());
}

// Here the members are present, so the load begins, and a bad pair is found only on the way.
// Unlike a refusal, the load then keeps what it has read. The cases pin the order: for each line
// its font and then its cells, next the colours, the mode, the font names, the font data, and last
// the column count.
TEST_F(ViewFiles, ABadPairStopsTheLoadWhereItStands) {
  const ViewData d;
  struct Case {
    const char* what;
    std::function<void(Json&)> spoil;
    bool force;
    // Checks on the state the stopped load leaves.
    std::function<void(const EditorState& before, const TMainForm& shown)> check;
  };
  const auto cellIs = [](const TMainForm& shown, int x, int y, Byte v) { return shown.document.cell(x, y) == v; };
  const std::vector<Case> cases = {
      {"bad digit in chars at cell (5, 2)",
       [](Json& j) {
         std::string s = j["chars"];
         // The second digit of the pair for cell (5, 2): 2 * (5 + 80) + 1 = 171.
         s[2 * (5 + 40 * 2) + 1] = 'g';
         j["chars"] = s;
       },
       true,
       [&](const EditorState& before, const TMainForm& shown) {
         for (int y = 0; y < 26; ++y)
           for (int x = 0; x < 40; ++x) {
             // The cells before (5, 2) in reading order, which goes line by line although vw is
             // held by columns.
             const bool loaded = y < 2 || (y == 2 && x < 5);
             ASSERT_TRUE(cellIs(shown, x, y, loaded ? d.cell(x, y) : before.vw[static_cast<std::size_t>(26 * x + y)]))
                 << x << "," << y;
           }
         for (std::size_t y = 0; y < 26; ++y) EXPECT_EQ(shown.document.chsline()[y], y <= 2 ? d.chsline[y] : before.chsline[y]);
         EXPECT_EQ(shown.document.cpal(), before.cpal);
         EXPECT_EQ(shown.document.gfx(), before.gfx);
       }},
      {"lines too short for line 10",
       [](Json& j) { j["lines"] = std::string(j["lines"]).substr(0, 20); },
       true,
       [&](const EditorState& before, const TMainForm& shown) {
         for (std::size_t y = 0; y < 26; ++y) EXPECT_EQ(shown.document.chsline()[y], y < 10 ? d.chsline[y] : before.chsline[y]);
         EXPECT_TRUE(cellIs(shown, 39, 9, d.cell(39, 9)));
         EXPECT_TRUE(cellIs(shown, 0, 10, before.vw[10]));
       }},
      {"lines ending in half a pair",
       [](Json& j) { j["lines"] = std::string(j["lines"]).substr(0, 20) + "1"; },
       true,
       [&](const EditorState& before, const TMainForm& shown) {
         // The lone digit counts as the pair; the next pair is wholly missing.
         EXPECT_EQ(before.chsline[10], 1);
         EXPECT_EQ(shown.document.chsline()[10], 2);
         EXPECT_EQ(shown.document.chsline()[11], before.chsline[11]);
         EXPECT_TRUE(cellIs(shown, 39, 10, d.cell(39, 10)));
       }},
      {"chars of 32 columns in a 2007 file",
       [&](Json& j) { j["chars"] = d.ToJson(1911)["chars"]; },
       true,
       [&](const EditorState& before, const TMainForm& shown) {
         // Read 40 to a line, the 1664 digits end at cell 32 of line 20.
         EXPECT_TRUE(cellIs(shown, 31, 20, d.cell(31, 25)));
         // 832 cells at 40 to a line fill 20 lines and 32 cells more, so (32, 20) is the first
         // without a pair. The last one read belonged to (31, 25) in the narrow layout.
         EXPECT_TRUE(cellIs(shown, 32, 20, before.vw[26 * 32 + 20]));
         EXPECT_EQ(shown.document.cpal(), before.cpal);
       }},
      {"bad colour 3",
       [](Json& j) { j["colors"] = "1E1036-A84B2"; },
       true,
       [&](const EditorState& before, const TMainForm& shown) {
         EXPECT_EQ(shown.document.vw(), d.vw);
         EXPECT_EQ(shown.document.chsline(), d.chsline);
         EXPECT_EQ(shown.document.cpal()[2], 0x36);
         // The digits split into 1E, 10, 36 and then "-A". Registers 0 to 2 are stored before the
         // fourth pair fails.
         EXPECT_EQ(shown.document.cpal()[3], before.cpal[3]);
         EXPECT_EQ(shown.document.gfx(), before.gfx) << "the mode comes after the colours";
         EXPECT_FALSE(shown.CheckBox40bytes.Checked);
       }},
      {"data breaks at byte 1500",
       [](Json& j) {
         std::string s = j["data"];
         // Byte 1500 starts at digit 3000. It lies in font 2, so font 1 arrives whole and font 2
         // only up to byte 475.
         s[3000] = ' ';
         j["data"] = s;
       },
       true,
       [&](const EditorState& before, const TMainForm& shown) {
         EXPECT_EQ(shown.document.fname1(), d.fontname1) << "the names come before the data";
         EXPECT_TRUE(std::equal(shown.document.ft().begin(), shown.document.ft().begin() + 1500, d.ft.begin()));
         EXPECT_TRUE(std::equal(shown.document.ft().begin() + 1500, shown.document.ft().end(), before.ft.begin() + 1500));
         // The caption is brought up to date only after a complete load, although the new names
         // are already in the document.
         EXPECT_EQ(shown.Caption, before.caption);
         // What the load changed before it stopped is one undo step, the fonts with the rest.
         EXPECT_EQ(shown.history.position(), before.undoIndex + 1);
         // The column count comes after the font data and was not reached, while the mode, read
         // earlier, has changed.
         EXPECT_FALSE(shown.CheckBox40bytes.Checked);
         EXPECT_TRUE(shown.document.gfx());
       }},
      {"data too short",
       [](Json& j) { j["data"] = std::string(j["data"]).substr(0, 100); },
       true,
       [&](const EditorState& before, const TMainForm& shown) {
         // 100 digits are 50 bytes; byte 50 is the first that keeps its old value.
         EXPECT_TRUE(std::equal(shown.document.ft().begin(), shown.document.ft().begin() + 50, d.ft.begin()));
         EXPECT_EQ(shown.document.ft()[50], before.ft[50]);
         EXPECT_EQ(shown.ClientWidth, before.clientWidth);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json j = d.ToJson();
    c.spoil(j);
    platform.messages.clear();
    // Taken anew for each case, because the history keeps the steps of earlier cases and is not
    // set back below.
    const EditorState before = State();
    // Failed, in contrast to Refused, tells the caller that the load broke off with an error; Load
    // View then does not move its folder.
    EXPECT_EQ(form.LoadViewFile(Write("pair.atrview", j.dump()), c.force), ViewLoad::Failed);
    ExpectError("not a valid hexadecimal byte");
    c.check(before, form);
    // Back to the fixture's state for the next case.
    form.document.setCells(before.vw);
    form.document.setLineFonts(before.chsline);
    form.document.setRegisters(before.cpal);
    if (form.document.gfx() != before.gfx) form.b_gfxClick();
    form.document.setFonts(before.ft);
    form.document.setFontName(0, before.fname1);
    form.document.setFontName(1, before.fname2);
  }
}

TEST_F(ViewFiles, OlderFilesHold32ColumnsAndNoColumnKey) {
  ViewData d;
  d.coloredGfx = "0";
  // Both are set to 40 columns first, so the load must actively turn them back to 32.
  form.SetCheckBox40bytes(true);
  form.document.setFortyBytes("1");
  const auto before = form.document.vw();
  // Digits in either case are read.
  Json j = d.ToJson(1911);
  std::string chars = j["chars"];
  // The cast matters: tolower is undefined for a negative value, which a plain char may hold.
  for (char& ch : chars) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  j["chars"] = chars;
  j["fortyBytes"] = "1";  // not read before version 2007
  EXPECT_EQ(form.LoadViewFile(Write("old.atrview", j.dump()), true), ViewLoad::Done);
  for (int x = 0; x < 40; ++x)
    for (int y = 0; y < 26; ++y)
      ASSERT_EQ(form.document.cell(x, y), x < 32 ? d.cell(x, y) : before[static_cast<std::size_t>(26 * x + y)]);
  EXPECT_EQ(form.document.fortyBytes(), "0");
  EXPECT_FALSE(form.CheckBox40bytes.Checked);
  EXPECT_EQ(form.ClientWidth, 1048);

  // The stock default view is such a file.
  EXPECT_EQ(form.LoadViewFile("default.atrview", true), ViewLoad::Done);
  // The code that DefaultView also writes to this cell, as view_test.cpp checks.
  EXPECT_EQ(form.document.cell(3, 2), 0x34);
  EXPECT_EQ(form.document.fname1(), "Default.fnt");
  EXPECT_EQ(form.document.fname2(), "Default.fnt");
}

TEST_F(ViewFiles, ModeAndColumnValuesOutsideTheUsualOnes) {
  struct Case {
    Json coloredGfx;
    bool gfx;
  };
  // Only the number 1 means Graphics 12, whether written as a text, as a number or with a leading
  // zero. Any other whole number means Graphics 0.
  const Case modes[] = {{"1", true}, {"2", false}, {"0", false}, {"-1", false}, {1, true}, {"01", true}};
  for (const bool startGfx : {false, true}) {
    for (const Case& c : modes) {
      SCOPED_TRACE(c.coloredGfx.dump() + (startGfx ? " from Graphics 12" : " from Graphics 0"));
      // Each value is loaded from both modes, since a load that merely toggled would be right from
      // one of them only.
      if (form.document.gfx() != startGfx) form.b_gfxClick();
      ViewData d;
      Json j = d.ToJson();
      j["coloredGfx"] = c.coloredGfx;
      EXPECT_EQ(form.LoadViewFile(Write("mode.atrview", j.dump()), true), ViewLoad::Done);
      EXPECT_EQ(form.document.gfx(), c.gfx);
    }
  }
  // A fortyBytes value that is neither "1" nor "0" leaves the box alone.
  for (const bool checked : {false, true}) {
    form.SetCheckBox40bytes(checked);
    Json j = ViewData().ToJson();
    j["fortyBytes"] = "yes";
    EXPECT_EQ(form.LoadViewFile(Write("forty.atrview", j.dump()), true), ViewLoad::Done);
    EXPECT_EQ(form.CheckBox40bytes.Checked, checked);
    // The text is kept as it was read, even though it does not move the box.
    EXPECT_EQ(form.document.fortyBytes(), "yes");
  }
  // Line fonts beyond 1 and 2 are stored as value + 1.
  Json j = ViewData().ToJson();
  std::string lines = j["lines"];
  lines.replace(0, 2, "05");
  j["lines"] = lines;
  form.LoadViewFile(Write("lines.atrview", j.dump()), true);
  EXPECT_EQ(form.document.chsline()[0], 6);
}

TEST_F(ViewFiles, FontNamesThatAreNotUtf8AreReadAsLatin1) {
  Json j = ViewData().ToJson();
  j["fontname1"] = "PLACEHOLDER1";
  j["fontname2"] = "plain.fnt";
  std::string text = j.dump();
  // The bytes go in after dump, because the JSON library will not write text that is not UTF-8.
  // The name ends up with one backslash: four in the source are two in the file, which JSON reads
  // as one.
  text.replace(text.find("PLACEHOLDER1"), 12, "caf\xE9\\\\x\xFF.fnt");
  EXPECT_EQ(form.LoadViewFile(Write("latin.atrview", text), true), ViewLoad::Done);
  // Byte E9 becomes C3 A9 and byte FF becomes C3 BF, the UTF-8 forms of the same two Latin-1
  // letters.
  EXPECT_EQ(form.document.fname1(), "caf\xC3\xA9\\x\xC3\xBF.fnt");
  EXPECT_EQ(form.document.fname2(), "plain.fnt");
  EXPECT_TRUE(IsValidUtf8(form.Caption));
  // Saved again, the file is valid JSON with the name in UTF-8.
  ASSERT_TRUE(form.SaveViewFile(dir.file("utf8.atrview")));
  const auto saved = Json::parse(ReadBytes(dir.file("utf8.atrview")));
  EXPECT_EQ(saved["fontname1"], "caf\xC3\xA9\\x\xC3\xBF.fnt");
}

TEST_F(ViewFiles, AFileThatCannotBeReadChangesNothing) {
  const EditorState before = State();
  EXPECT_EQ(form.LoadViewFile(dir.file("absent.atrview"), true), ViewLoad::Failed);
  ExpectError(std::strerror(ENOENT));
  // A folder has a name that exists but cannot be read as a file, so the error comes at a
  // different point from that of an absent file.
  fs::create_directory(dir.path() / "dir.atrview");
  platform.messages.clear();
  EXPECT_EQ(form.LoadViewFile(dir.file("dir.atrview"), true), ViewLoad::Failed);
  ExpectError(std::strerror(EISDIR));
  EXPECT_TRUE(State() == before);
}

// ---- the older binary formats ----

class BinaryViews : public ViewFiles {
 protected:
  // The red, green and blue of a hardware colour in the loaded palette.
  std::vector<unsigned char> Rgb(Byte colour) const {
    // A palette entry holds red in its lowest byte, then green, then blue, while the file has the
    // three in that order as single bytes.
    const std::uint32_t c = form.document.palette()[colour];
    return {static_cast<unsigned char>(c & 0xFF), static_cast<unsigned char>((c >> 8) & 0xFF),
            static_cast<unsigned char>((c >> 16) & 0xFF)};
  }
  // Three bytes for each of the six registers, 18 in all. The older formats store colours like
  // this and not as register values, so a load has to search the palette for them.
  std::vector<unsigned char> Colours(const std::array<Byte, 6>& registers) const {
    std::vector<unsigned char> out;
    for (Byte r : registers) {
      const auto rgb = Rgb(r);
      out.insert(out.end(), rgb.begin(), rgb.end());
    }
    return out;
  }
  void LoadThroughButton(const std::string& name) {
    // The name must be queued before the press, since a dialog without a queued file counts as
    // cancelled. The extension then picks the reader.
    platform.files.push_back(name);
    form.b_lviewClick();
  }
  // All even, because the search only yields even colours; LUM and BAK share hue 0, so LUM is not
  // altered either.
  static constexpr std::array<Byte, 6> kColours = {0x0C, 0x00, 0x36, 0x5A, 0x84, 0xB2};
};

TEST_F(BinaryViews, Vf2Version3CarriesAScreenOf32By26) {
  // Version, mode and the fonts of eight lines; 18 colour bytes and the cells follow. The 0 and
  // the 9 among the fonts check that these bytes are stored as they are, without the + 1 of the
  // JSON format.
  std::vector<unsigned char> file = {3, 2, 2, 1, 2, 1, 0, 9, 2, 2};
  const auto colours = Colours(kColours);
  file.insert(file.end(), colours.begin(), colours.end());
  for (int i = 0; i < 832; ++i) file.push_back(static_cast<unsigned char>(i * 3));
  const EditorState before = State();
  LoadThroughButton(WriteBin("screen.vf2", file));

  // These formats carry no fonts, so the question about embedded fonts must not appear.
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_TRUE(form.document.gfx()) << "any mode byte but 0 is Graphics 12";
  for (std::size_t y = 0; y < 26; ++y)
    EXPECT_EQ(form.document.chsline()[y], y < 8 ? file[2 + y] : before.chsline[y]) << y;
  EXPECT_EQ(form.document.cpal(), kColours);
  for (int y = 0; y < 26; ++y)
    for (int x = 0; x < 40; ++x)
      ASSERT_EQ(form.document.cell(x, y), x < 32 ? static_cast<Byte>((32 * y + x) * 3) : before.vw[static_cast<std::size_t>(26 * x + y)]);
  EXPECT_EQ(form.document.ft(), before.ft);
  EXPECT_EQ(form.document.fname1(), before.fname1);
  EXPECT_EQ(form.document.fortyBytes(), before.fortyBytes);
  EXPECT_EQ(form.CheckBox40bytes.Checked, before.checked);
  EXPECT_EQ(form.files.pathf, Folder());
}

TEST_F(BinaryViews, Vf2Version2CarriesEightLinesOf31Cells) {
  std::vector<unsigned char> file = {2, 0, 1, 1, 1, 1, 2, 2, 2, 2};
  const auto colours = Colours(kColours);
  file.insert(file.end(), colours.begin(), colours.end());
  // The file ends early on purpose. In this format missing cells become 0: cell (6, 3) is the
  // hundredth and last one present, and (7, 3) is already 0.
  for (int i = 0; i < 100; ++i) file.push_back(static_cast<unsigned char>(i + 1));  // of 248
  // Starts in Graphics 12, so the mode byte 0 has an effect that can be seen.
  form.b_gfxClick();
  const EditorState before = State();
  LoadThroughButton(WriteBin("v2.vf2", file));
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_FALSE(form.document.gfx());
  for (int y = 0; y < 26; ++y)
    for (int x = 0; x < 40; ++x) {
      const std::size_t at = static_cast<std::size_t>(31 * y + x);
      const Byte want = x < 31 && y < 8 ? (at < 100 ? static_cast<Byte>(at + 1) : 0)
                                        : before.vw[static_cast<std::size_t>(26 * x + y)];
      ASSERT_EQ(form.document.cell(x, y), want) << x << "," << y;
    }
}

TEST_F(BinaryViews, Vf2VersionsWithoutCellsAndNewerVersions) {
  for (const unsigned char version : std::array<unsigned char, 2>{0, 1}) {
    std::vector<unsigned char> file = {version, 1, 2, 2, 2, 2, 2, 2, 2, 2};
    const auto colours = Colours(kColours);
    file.insert(file.end(), colours.begin(), colours.end());
    // Bytes after the colours must not be taken for cells in versions 0 and 1.
    file.insert(file.end(), 500, 0xAA);
    const auto cells = form.document.vw();
    LoadThroughButton(WriteBin("v01.vf2", file));
    EXPECT_EQ(form.document.vw(), cells);
    EXPECT_EQ(form.document.chsline()[7], 2);
    EXPECT_EQ(form.document.cpal(), kColours);
  }
  for (const unsigned char version : std::array<unsigned char, 2>{4, 255}) {
    platform.messages.clear();
    form.files.pathf = "/before/";
    const EditorState before = State();
    // 860 bytes is the full length of a version 3 file, so the version byte is the only reason to
    // refuse.
    std::vector<unsigned char> file(860, 1);
    file[0] = version;
    LoadThroughButton(WriteBin("new.vf2", file));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, "Error");
    EXPECT_EQ(platform.messages[0].text, "File was created in newer version of Tessarin (bad load file\?\?\?)");
    EXPECT_EQ(platform.messages[0].icon, MsgIcon::Error);
    EXPECT_TRUE(State() == before);
  }
}

TEST_F(BinaryViews, AHeaderCutShortStopsWithAReadError) {
  // Version, mode, eight line fonts and five of the eighteen colour bytes.
  std::vector<unsigned char> file = {3, 1, 2, 2, 2, 2, 2, 2, 2, 2};
  const auto colours = Colours(kColours);
  // Three bytes complete register 0, and two more begin register 1. Only a register with all three
  // is stored, so register 1 keeps its value.
  file.insert(file.end(), colours.begin(), colours.begin() + 5);
  form.files.pathf = "/before/";
  const EditorState before = State();
  LoadThroughButton(WriteBin("cut.vf2", file));
  ExpectError("Read beyond end of file");
  EXPECT_TRUE(form.document.gfx());
  EXPECT_EQ(form.document.chsline()[0], 2);
  EXPECT_EQ(form.document.cpal()[0], kColours[0]) << "what was read stays";
  EXPECT_EQ(form.document.cpal()[1], before.cpal[1]);
  EXPECT_EQ(form.document.vw(), before.vw);
  // The folder stays, because the load failed.
  EXPECT_EQ(form.files.pathf, "/before/");

  for (const char* name : {"empty.vf2", "empty.vfn", "empty.xyz"}) {
    SCOPED_TRACE(name);
    platform.messages.clear();
    const EditorState now = State();
    // Without a first byte each of the readers must stop before it changes anything.
    LoadThroughButton(WriteBin(name, {}));
    ExpectError("Read beyond end of file");
    EXPECT_TRUE(State() == now);
  }
}

TEST_F(BinaryViews, VfnCarriesSixLinesColumnByColumn) {
  // There is no version byte and there are no line fonts: the mode is followed at once by the
  // colours and then by 31 columns of 6 cells, 186 in all.
  std::vector<unsigned char> file = {0};
  const auto colours = Colours(kColours);
  file.insert(file.end(), colours.begin(), colours.end());
  for (int i = 0; i < 150; ++i) file.push_back(static_cast<unsigned char>(i + 50));  // of 186
  form.b_gfxClick();
  const EditorState before = State();
  LoadThroughButton(WriteBin("old.VFN", file));
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_FALSE(form.document.gfx());
  EXPECT_EQ(form.document.cpal(), kColours);
  EXPECT_EQ(form.document.chsline(), before.chsline);
  for (int x = 0; x < 40; ++x)
    for (int y = 0; y < 26; ++y) {
      // Column by column, so the 150 cells present are exactly the first 25 columns; columns 25 to
      // 30 become 0.
      const std::size_t at = static_cast<std::size_t>(6 * x + y);
      Byte want = before.vw[static_cast<std::size_t>(26 * x + y)];
      if (x < 31 && y < 6) want = at < 150 ? static_cast<Byte>(at + 50) : 0;
      if (x < 31 && (y == 6 || y == 7)) want = 0;
      ASSERT_EQ(form.document.cell(x, y), want) << x << "," << y;
    }
}

TEST_F(BinaryViews, AnyOtherExtensionReadsModeAndColoursOnly) {
  // BAK is 0x36 here, not black, so the pictures below show whether they were repainted; LUM has
  // the same hue.
  constexpr std::array<Byte, 6> registers = {0x3C, 0x36, 0x00, 0x5A, 0x84, 0xB2};
  std::vector<unsigned char> file = {7};
  const auto colours = Colours(registers);
  file.insert(file.end(), colours.begin(), colours.end());
  // Bytes of one value that must not reach the view.
  file.insert(file.end(), 900, 0x42);
  const EditorState before = State();
  ASSERT_EQ(form.selectedCharacterIndex, 0);  // the blank character: background only
  LoadThroughButton(WriteBin("other.bin", file));
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_TRUE(form.document.gfx());
  EXPECT_EQ(form.document.cpal(), registers);
  // The enlarged character is painted in the colours read, like the map.
  EXPECT_EQ(form.i_ch.Picture.screenColorAt(5, 5), form.document.palette()[0x36]);
  EXPECT_EQ(form.I_fn.Picture.screenColorAt(5, 5), form.document.palette()[0x36]);
  EXPECT_EQ(form.document.vw(), before.vw);
  EXPECT_EQ(form.document.chsline(), before.chsline);
  EXPECT_EQ(form.files.pathf, Folder());
}

TEST_F(BinaryViews, ARealTitleScreen) {
  const std::string name = SharedData("views/mp_title-vic20.vf2");
  const auto file = ReadBytes(name);
  // 2 bytes of version and mode, 8 line fonts, 18 colour bytes and 832 cells, which is why the
  // cells are read from byte 28 below.
  ASSERT_EQ(file.size(), 860u);
  LoadThroughButton(name);
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(form.document.gfx(), file[1] != 0);
  for (std::size_t y = 0; y < 8; ++y) EXPECT_EQ(form.document.chsline()[y], file[2 + y]);
  for (int y = 0; y < 26; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_EQ(form.document.cell(x, y), file[static_cast<std::size_t>(28 + 32 * y + x)]);
  for (Byte c : form.document.cpal()) EXPECT_EQ(c % 2, 0);
  // White is white in any sensible palette: the brightest grey.
  EXPECT_EQ(form.document.cpal()[0] & 0xF0, 0);
  EXPECT_GE(form.document.cpal()[0] & 0x0F, 0x0C);
}

TEST_F(BinaryViews, NearestAtariColorTakesTheLowestEvenColourOfTheSmallestDistance) {
  TMyPalette palette{};
  // White is far from the colours asked for below, so only the entries set next can win.
  palette.fill(0xFFFFFF);
  palette[4] = 0x00000A;   // red 10
  palette[10] = 0x000A00;  // green 10
  palette[5] = 0x000505;   // an exact match, but odd
  form.document.setPalette(palette);
  // Colour 4 is 5 off in red and 5 in green, 25 + 25 = 50, and so is colour 10. Colour 5 matches
  // exactly but is odd and is never considered.
  EXPECT_EQ(form.NearestAtariColor(5, 5, 0), 4) << "a tie goes to the lower number";
  EXPECT_EQ(form.NearestAtariColor(0, 10, 0), 10);
  EXPECT_EQ(form.NearestAtariColor(10, 0, 0), 4);
  palette.fill(0);
  form.document.setPalette(palette);
  EXPECT_EQ(form.NearestAtariColor(255, 255, 255), 0) << "all alike: the first";

  // Over real palettes: always even, and no even colour is nearer.
  for (const auto& entry : fs::directory_iterator(SharedData("palettes"))) {
    SCOPED_TRACE(entry.path().filename().string());
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(ReadPrefix(entry.path().string(), kPaletteFileBytes, bytes));
    form.document.setPalette(ReadPaletteFile(bytes, form.document.palette()).palette);
    for (int i = 0; i < 300; ++i) {
      // Three multipliers with different offsets spread the 300 colours over the cube; the casts
      // wrap the products at 256.
      const auto r = static_cast<Byte>(i * 37), g = static_cast<Byte>(i * 91 + 5), b = static_cast<Byte>(i * 53 + 11);
      const Byte n = form.NearestAtariColor(r, g, b);
      ASSERT_EQ(n % 2, 0);
      // The sum of the squared differences of the three channels. It is worked out here
      // separately, so the test does not rest on the editor's own measure.
      const auto distance = [&](int k) {
        const std::uint32_t c = form.document.palette()[static_cast<std::size_t>(k)];
        const int dr = static_cast<int>(c & 0xFF) - r, dg = static_cast<int>((c >> 8) & 0xFF) - g,
                  db = static_cast<int>((c >> 16) & 0xFF) - b;
        return dr * dr + dg * dg + db * db;
      };
      for (int k = 0; k < 256; k += 2) ASSERT_LE(distance(n), distance(k));
    }
  }
}

// ---- raw screen codes ----

TEST_F(ViewFiles, RawFilesHoldTheColumnsInUseLineByLine) {
  for (const bool forty : {false, true}) {
    SCOPED_TRACE(forty ? "40 columns" : "32 columns");
    form.SetCheckBox40bytes(forty);
    // The file has no header, so its length follows from the columns in use when it is saved: 832
    // or 1040 bytes. A load reads it with the count set at that moment.
    const int width = forty ? 40 : 32;
    for (int x = 0; x < 40; ++x)
      for (int y = 0; y < 26; ++y) form.document.setCell(x, y, static_cast<Byte>(x * 26 + y + 1));
    const auto saved = form.document.vw();
    platform.files.push_back(dir.file("screen.dat"));
    form.b_sviewClick();
    const auto file = ReadBytes(dir.file("screen.dat"));
    ASSERT_EQ(file.size(), static_cast<std::size_t>(26 * width));
    for (int y = 0; y < 26; ++y)
      for (int x = 0; x < width; ++x) ASSERT_EQ(file[static_cast<std::size_t>(width * y + x)], form.document.cell(x, y));

    // Shows what the load writes: at 32 columns the last eight must keep this value.
    form.document.setCells(Filled<ViewCells>(0xEE));
    platform.files.push_back(dir.file("screen.dat"));
    form.b_lviewClick();
    for (int x = 0; x < 40; ++x)
      for (int y = 0; y < 26; ++y)
        ASSERT_EQ(form.document.cell(x, y), x < width ? saved[static_cast<std::size_t>(26 * x + y)] : 0xEE);
  }
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ViewFiles, RawFilesOfOtherSizes) {
  // Short: the cells it lacks keep their content. Long: read as far as needed.
  std::vector<unsigned char> file(100);
  for (std::size_t i = 0; i < file.size(); ++i) file[i] = static_cast<unsigned char>(i + 1);
  const auto before = form.document.vw();
  platform.files.push_back(WriteBin("short.DAT", file));
  form.b_lviewClick();
  for (int y = 0; y < 26; ++y)
    for (int x = 0; x < 40; ++x) {
      const int at = 32 * y + x;
      ASSERT_EQ(form.document.cell(x, y), x < 32 && at < 100 ? at + 1 : before[static_cast<std::size_t>(26 * x + y)]);
    }
  std::vector<unsigned char> big(5000, 0x5A);
  platform.files.push_back(WriteBin("big.dat", big));
  form.b_lviewClick();
  EXPECT_EQ(form.document.cell(31, 25), 0x5A);
  // Place 26 * 32 is the top cell of column 32, the first one outside the width in use.
  EXPECT_EQ(form.document.cell(32, 0), before[26 * 32]);
  EXPECT_TRUE(platform.messages.empty());

  platform.files.push_back(dir.file("gone.dat"));
  form.files.pathf = "/before/";
  form.b_lviewClick();
  ExpectError(std::strerror(ENOENT));
  EXPECT_EQ(form.files.pathf, "/before/");
}

// ---- the buttons ----

TEST_F(ViewFiles, LoadViewAndSaveViewDialogs) {
  // No file is queued, so both dialogs are cancelled, but what was asked of them is recorded.
  form.b_lviewClick();
  form.b_sviewClick();
  ASSERT_EQ(platform.dialogs.size(), 2u);
  EXPECT_FALSE(platform.dialogs[0].save);
  EXPECT_EQ(platform.dialogs[0].request.filter,
            "Atari Tessarin View (*.atrview,*.vf2,*.vfn)|*.atrview;*.vf2;*.vfn|Raw data (*.dat)|*.dat");
  EXPECT_EQ(platform.dialogs[0].request.initialDir, "/before/");
  EXPECT_EQ(platform.dialogs[0].request.fileName, "");
  EXPECT_EQ(platform.dialogs[0].request.defaultExt, "");
  EXPECT_TRUE(platform.dialogs[1].save);
  EXPECT_EQ(platform.dialogs[1].request.filter, "Atari Tessarin View (*.atrview)|*.atrview|Raw data (*.dat)|*.dat");
  EXPECT_EQ(platform.dialogs[1].request.initialDir, "/before/");
  // Only saving adds an extension to a name without one; loading takes the name as it was typed.
  EXPECT_EQ(platform.dialogs[1].request.defaultExt, "atrview");
  // Both cancelled: nothing happened.
  EXPECT_EQ(form.files.pathf, "/before/");
}

TEST_F(ViewFiles, SaveViewChoosesTheFormatByTheExtension) {
  fs::create_directories(dir.path() / "a" / "b");
  // The extension is matched whatever its case; the member found below shows that the JSON writer
  // was chosen.
  platform.files.push_back(dir.file("a/V.ATRVIEW"));
  form.b_sviewClick();
  EXPECT_TRUE(Json::parse(ReadBytes(dir.file("a/V.ATRVIEW"))).contains("fortyBytes"));
  EXPECT_EQ(form.files.pathf, Folder() + "a/");

  // Save View writes only these two kinds: any other name is refused with a word, and
  // nothing is written; the folder still follows the choice.
  for (const char* name : {"notes.txt", "test.vf2", "test.VFN", "test."}) {
    SCOPED_TRACE(name);
    platform.messages.clear();
    platform.files.push_back(dir.file("a/b/") + name);
    form.b_sviewClick();
    EXPECT_FALSE(fs::exists(dir.file("a/b/") + name));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].icon, MsgIcon::Warning);
    EXPECT_EQ(platform.messages[0].text, "\"" + std::string(name) +
                                             "\" was not saved: Save View writes view files (.atrview) and raw data (.dat) only.");
    EXPECT_EQ(form.files.pathf, Folder() + "a/b/");
  }
  platform.messages.clear();

  // A failed write keeps the old file and the folder.
  Write("a/old.atrview", "keep");
  // Makes the next write fail as on a full disk. The old four bytes must survive, so the target
  // may not be emptied before the new content is safely written.
  SetInjectedWriteFailure(ENOSPC);
  platform.files.push_back(dir.file("a/old.atrview"));
  form.b_sviewClick();
  ExpectError(std::strerror(ENOSPC));
  EXPECT_EQ(ReadBytes(dir.file("a/old.atrview")).size(), 4u);
  EXPECT_EQ(form.files.pathf, Folder() + "a/b/");
}

TEST_F(ViewFiles, LoadViewMovesTheFolderUnlessTheLoadFailed) {
  fs::create_directories(dir.path() / "views");
  const ViewData d;
  struct Case {
    const char* name;
    std::string text;
    // Whether the remembered folder follows the file. It does after Done and also after Refused,
    // with a message or without one; only Failed leaves it.
    bool moves;
  };
  std::string badPair = d.ToJson().dump();
  // The searched text is 10 characters long, so the two replaced are the first colour's digits.
  // That file passes the check of its members and fails on the way.
  badPair.replace(badPair.find("\"colors\":\"") + 10, 2, "xx");
  const Case cases[] = {
      {"good.atrview", d.ToJson().dump(), true},
      {"broken.atrview", "{}", true},
      {"old.AtrView", ViewData().ToJson(1800).dump(), true},
      {"pair.atrview", badPair, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form.files.pathf = "/before/";
    platform.files.push_back(Write("views/" + std::string(c.name), c.text));
    form.b_lviewClick();
    EXPECT_EQ(form.files.pathf, c.moves ? Folder() + "views/" : "/before/");
  }
  platform.files.push_back(dir.file("views/missing.atrview"));
  form.files.pathf = "/before/";
  form.b_lviewClick();
  EXPECT_EQ(form.files.pathf, "/before/");
}

TEST_F(ViewFiles, LoadViewRedrawsWhatItLoaded) {
  ViewData d;
  d.coloredGfx = "0";
  d.vw.fill(0);
  // A single cell that is not 0, at 26 * 2 + 1, so a picture with columns and lines swapped would
  // show it in the wrong place.
  d.vw[26 * 2 + 1] = 0x21;  // cell (2, 1)
  d.chsline.fill(1);
  const std::string name = Write("draw.atrview", d.ToJson().dump());
  platform.files.push_back(name);
  platform.answers.push_back(MsgResult::Yes);
  form.b_lviewClick();
  ASSERT_EQ(form.document.cell(2, 1), 0x21);
  // Cell (2, 1) shows font-map cell 33, which the loaded fonts and colours painted.
  for (int dy = 0; dy < 16; ++dy)
    for (int dx = 0; dx < 16; ++dx) {
      // Index 33 is row 1, column 1 of the font map, which starts at pixel (16, 16); view cell (2,
      // 1) starts at (32, 16).
      ASSERT_EQ(form.i_view.Picture.pixel(32 + dx, 16 + dy), form.I_fn.Picture.pixel(16 + dx, 16 + dy));
      const Byte row = d.ft[8 * 33 + static_cast<std::size_t>(dy / 2)];
      // Each dot is 2 by 2 pixels, and the highest bit is on the left. Row 0 is byte 264 * 5 + 3,
      // cut to 43 or 00101011 in binary, so dx 4 and 5 are the first set pixels.
      const bool set = (row >> (7 - dx / 2)) & 1;
      ASSERT_EQ(form.I_fn.Picture.screenColorAt(16 + dx, 16 + dy), form.document.palette()[d.cpal[set ? 0 : 1]]);
    }
}

// LUM always shows BAK's hue; a file whose LUM has another hue shows everywhere in the one
// LUM the colour panel shows, the font map too.
TEST_F(ViewFiles, ALoadedLumShowsInBaksHueInEveryPicture) {
  ViewData d;
  d.coloredGfx = "0";
  // LUM 0x3E keeps its luminance E and takes hue 0 from BAK, which gives 0x0E.
  d.cpal = {0x3E, 0x00, 0x28, 0xCA, 0x94, 0x46};
  // Each dot of each character is set, so any pixel that is tested shows LUM and not BAK.
  d.ft.fill(0xFF);
  const std::string name = Write("lum.atrview", d.ToJson().dump());
  platform.files.push_back(name);
  platform.answers.push_back(MsgResult::Yes);
  form.b_lviewClick();
  ASSERT_EQ(form.document.cpal()[0], 0x0E);
  const std::uint32_t lum = form.document.palette()[0x0E];
  EXPECT_EQ(form.I_fn.Picture.screenColorAt(0, 0), lum);
  EXPECT_EQ(form.i_view.Picture.screenColorAt(0, 0), lum);
  EXPECT_EQ(form.i_ch.Picture.screenColorAt(10, 10), lum);
}

// ---- the reader of top-level members ----

// What a "version" or "coloredGfx" member may hold, and what only nested objects hold.
TEST(JsonFieldsIntegers, DecimalTextsAndWholeNumbersWithin32Bits) {
  JsonFields j;
  ASSERT_TRUE(j.parse(R"({"d":"2007","neg":"-3","plus":"+7","zero":"007","f":2007.0,"half":1.5,)"
                      R"("big":4294967296,"bigtext":"2147483648","min":"-2147483648","sp":" 7","empty":"",)"
                      R"("hex":"7D7","nested":{"k":"1"},"arr":[{"k":1}]})"));
  struct Case {
    const char* key;
    bool ok;
    std::int32_t value;
  };
  // 2007.0 passes because it is whole, 1.5 does not. "2147483648" is one more than the largest
  // 32-bit value, while the smallest is still accepted. A leading space, an empty text and
  // hexadecimal digits are refused, but a plus sign and leading zeros are not.
  const Case cases[] = {
      {"d", true, 2007},         {"neg", true, -3},        {"plus", true, 7},     {"zero", true, 7},
      {"f", true, 2007},         {"min", true, std::numeric_limits<std::int32_t>::min()}, {"half", false, 0},    {"big", false, 0},
      {"bigtext", false, 0},     {"sp", false, 0},         {"empty", false, 0},   {"hex", false, 0},
      {"nested", false, 0},      {"arr", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // A value that none of the cases expects, so a call that returns true without storing anything
    // is caught.
    std::int32_t n = 12345;
    std::string error;
    EXPECT_EQ(j.getInteger(c.key, n, error), c.ok);
    if (c.ok) {
      EXPECT_EQ(n, c.value);
    } else {
      EXPECT_EQ(error, "Value '" + std::string(c.key) + "' is not an integer");
    }
  }
  EXPECT_FALSE(j.has("k")) << "members of nested objects are not the object's";
  // A lone FF byte is not valid UTF-8. LoadViewFile does accept such names as Latin-1, so that
  // conversion has to happen before the text gets here.
  EXPECT_FALSE(j.parse("{\"a\":\"\xFF\"}")) << "JSON text is UTF-8; the caller converts first";
}

}  // namespace
}  // namespace tessarin
