// Files dropped on the window open as the load buttons open the same file: each drop is
// compared with a second editor that loads the file through the button's dialog.
#include <gtest/gtest.h>

#include <filesystem>

#include "DocumentEdits.h"
#include "base/FileIO.h"
#include "formats/ViewFile.h"
#include "started_editor.h"

namespace tessarin {
namespace {

using testing::ScriptedPlatform;
using testing::SharedData;
using testing::WriteBytes;

// Every byte follows from its index and the seed, so a file can be written again with the same
// content: seed 1 starts 12, 25, 38 and seed 2 starts 19, 32, 45. Since 13 is odd, each run of 256
// bytes holds every value once, and a byte loaded to the wrong offset within such a run shows up
// in a comparison.
std::vector<unsigned char> Pattern(std::size_t size, unsigned seed) {
  std::vector<unsigned char> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>((i * 13 + seed * 7 + 5) & 0xFF);
  return bytes;
}

// Drop points in the window: font 1's rows of the map, font 2's rows, the view.
constexpr int kMapX = 2, kMapY = 208;
// The map's rows start at y 208 and each font takes 128 pixels of them, so 308 lies in font 1's
// half (208 to 335) and 408 in font 2's (336 to 463).
constexpr int kFontOneRows = kMapY + 100, kFontTwoRows = kMapY + 200;

// Holds two editors side by side: `f` receives the drops, `byButton` the button clicks. Each has a
// platform of its own, so messages and dialogs are recorded apart and can be compared.
class DroppedFiles : public testing::StartedEditor {
 protected:
  // Declared before `byButton`, which is constructed with it: members are initialized in the order
  // of declaration.
  ScriptedPlatform buttonPlatform;
  TMainForm byButton{buttonPlatform};

  void SetUp() override {
    StartedEditor::SetUp();
    byButton.FormCreate({});
  }

  // Returns the full path, so a table of cases can write its file and name it in one expression.
  std::string Write(const std::string& name, const std::vector<unsigned char>& bytes) {
    WriteBytes(dir.file(name), bytes);
    return dir.file(name);
  }

  // What a load can touch, the repainted pictures included.
  void ExpectSameOutcome() {
    const Document& a = f.document;
    const Document& b = byButton.document;
    EXPECT_EQ(a.ft(), b.ft());
    EXPECT_EQ(a.fname1(), b.fname1());
    EXPECT_EQ(a.fname2(), b.fname2());
    EXPECT_EQ(a.cpal(), b.cpal());
    EXPECT_EQ(a.gfx(), b.gfx());
    EXPECT_EQ(a.vw(), b.vw());
    EXPECT_EQ(a.chsline(), b.chsline());
    EXPECT_EQ(a.viewColumns(), b.viewColumns());
    EXPECT_EQ(f.files.pathf, byButton.files.pathf);
    EXPECT_EQ(f.Caption, byButton.Caption);
    EXPECT_EQ(f.selectedCharacterIndex, byButton.selectedCharacterIndex);
    EXPECT_EQ(f.history.position(), byButton.history.position());
    // Stops here when the sizes differ, since the loop below indexes both histories by the size of
    // the first. The assertion leaves only this helper; the calling test goes on with its next
    // case.
    ASSERT_EQ(f.history.size(), byButton.history.size());
    for (std::size_t i = 0; i < f.history.size(); ++i) EXPECT_TRUE(f.history.step(i) == byButton.history.step(i));
    EXPECT_EQ(platform.messageTexts(), buttonPlatform.messageTexts());
    for (const auto& [mine, theirs] : {std::pair{&f.I_fn, &byButton.I_fn}, {&f.i_view, &byButton.i_view},
                                       {&f.i_ch, &byButton.i_ch}, {&f.i_col, &byButton.i_col}})
      EXPECT_TRUE(testing::SamePixels(mine->Picture, 0, 0, theirs->Picture, 0, 0, mine->Picture.width(),
                                      mine->Picture.height()))
          << mine->Name;
  }
};

// The cases run one after another on the same two editors, so each starts from what the earlier
// ones loaded. A difference in one case can therefore show again in those after it.
TEST_F(DroppedFiles, EachKindOpensAsItsButtonOpensIt) {
  struct Case {
    const char* name;
    std::string file;
    int x, y;
    void (TMainForm::*button)();
    std::deque<MsgResult> answers;
  };
  // The view file is written from a changed copy, so that loading it visibly alters cells, a
  // register, the mode, a font name and the fonts; the open document itself stays as it is.
  Document changed = f.document;
  for (int i = 0; i < 40; ++i) changed.setCell(i, 5, static_cast<Byte>(i + 65));
  changed.setRegister(2, 0x36);
  changed.setMode(ColorMode::Graphics12);
  changed.setFontName(0, "/elsewhere/one.fnt");
  // The cast keeps the low eight bits: byte 51 is 255 and byte 52, from 260, is 4.
  for (std::size_t i = 0; i < changed.ft().size(); ++i) SetFontByte(changed, i, static_cast<Byte>(i * 5));
  const std::string view = dir.file("scene.atrview");
  ASSERT_TRUE(WriteFileAtomic(view, WriteViewFile(changed)));
  std::filesystem::copy_file(view, dir.file("SCENE.ATRVIEW"));
  std::vector<unsigned char> vfn(19 + 186);
  for (std::size_t i = 0; i < vfn.size(); ++i) vfn[i] = static_cast<unsigned char>(i);

  const auto lview = &TMainForm::b_lviewClick;
  const auto load1 = &TMainForm::b_load1Click;
  const auto load2 = &TMainForm::b_load2Click;
  const Case cases[] = {
      {"a view file, its fonts taken", view, 700, 100, lview, {MsgResult::Yes}},
      {"a view file in capitals on font 2's rows, its fonts refused", dir.file("SCENE.ATRVIEW"), 50,
       kFontTwoRows, lview, {MsgResult::No}},
      {"a .vf2 view", SharedData("views/mp_title-vic20.vf2"), 700, 100, lview, {}},
      {"a .VFN view", Write("old.VFN", vfn), 10, 10, lview, {}},
      {"a .Dat screen", Write("screen.Dat", Pattern(832, 1)), 700, 100, lview, {}},
      {"a font on font 1's rows", Write("a.fnt", Pattern(1024, 2)), 300, kFontOneRows, load1, {}},
      {"a font on font 2's rows", Write("b.fnt", Pattern(1024, 3)), 300, kFontTwoRows, load2, {}},
      {"a .FNT font on the view", SharedData("fonts/eba_ABBUC1.FNT"), 700, 100, load1, {}},
      {"a dual font", Write("pair.fn2", Pattern(2048, 4)), 700, 100, load1, {}},
      {"a dual font on font 2's rows", Write("pair2.fn2", Pattern(2048, 5)), 300, kFontTwoRows, load2, {}},
      {"an Atari DOS font on font 1's rows", SharedData("fonts/eba_BIG1.FNT"), 300, kFontOneRows, load1, {}},
      {"an Atari DOS font on font 2's rows", SharedData("fonts/eba_BIG1.FNT"), 300, kFontTwoRows, load2, {}},
      {"a short file of another extension", Write("short.bin", Pattern(600, 6)), 10, 10, load1, {}},
      {"a file that is not there", dir.file("gone.fnt"), 10, 10, load1, {}},
      {"a folder", (std::filesystem::create_directory(dir.file("fonts.fnt")), dir.file("fonts.fnt")), 10, 10,
       load1, {}},
      {"a view file that is not there", dir.file("gone.vf2"), 10, 10, lview, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform.clearRecords();
    buttonPlatform.clearRecords();
    // Kept to prove that the drop had an effect: two editors that both did nothing would also
    // compare as equal.
    const FontMemory fontsBefore = f.document.ft();
    const ViewCells cellsBefore = f.document.vw();

    platform.answers = c.answers;
    f.FormDropFiles({c.file}, c.x, c.y);
    // Each editor gets its own copy of the answers, and only the button's platform gets a file for
    // its dialog.
    buttonPlatform.answers = c.answers;
    buttonPlatform.files = {c.file};
    (byButton.*c.button)();

    EXPECT_TRUE(platform.dialogs.empty()) << "a drop asks for no file";
    EXPECT_TRUE(f.document.ft() != fontsBefore || f.document.vw() != cellsBefore || !platform.messages.empty())
        << "the drop did nothing";
    ExpectSameOutcome();
  }
}

// A drop names the file in the case it has: ".FN2" is a dual file as on the command line,
// though "Load 1" takes only the lower-case extension for one.
TEST_F(DroppedFiles, CapitalDualFontFillsBothFonts) {
  const auto bytes = Pattern(2048, 9);
  f.FormDropFiles({Write("GAME.FN2", bytes)}, 700, 100);
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), f.document.ft().begin()));
  // Both names come from the dual file's: the extension goes and 1 or 2 with ".fnt" is added. The
  // test writes no files of these names.
  EXPECT_EQ(f.document.fname1(), dir.file("GAME1.fnt"));
  EXPECT_EQ(f.document.fname2(), dir.file("GAME2.fnt"));
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(DroppedFiles, FontTwoRowsAreTheLowerHalfOfTheMapOnly) {
  struct Point {
    int x, y;
    bool fontTwo;
  };
  // The first two points are the top-left and bottom-right pixels of font 2's half, x 2 to 513 and
  // y 336 to 463. The other four lie just above, left, right and below it, and there the font goes
  // to font 1.
  const Point points[] = {
      {kMapX, kMapY + 128, true},          {kMapX + 511, kMapY + 255, true}, {kMapX, kMapY + 127, false},
      {kMapX - 1, kMapY + 200, false},     {kMapX + 512, kMapY + 200, false}, {kMapX + 100, kMapY + 256, false},
  };
  const std::string name = Write("f.fnt", Pattern(1024, 7));
  for (const Point& p : points) {
    SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
    // Every point drops the same file, so a name left from the point before would pass for a fresh
    // load.
    f.document.setFontName(0, "");
    f.document.setFontName(1, "");
    f.FormDropFiles({name}, p.x, p.y);
    EXPECT_EQ(f.document.fname2() == name, p.fontTwo);
    EXPECT_EQ(f.document.fname1() == name, !p.fontTwo);
  }
}

TEST_F(DroppedFiles, SeveralFilesChangeNothing) {
  const std::string font = Write("a.fnt", Pattern(1024, 1));
  const std::string view = Write("v.dat", Pattern(832, 2));
  const Document before = f.document;
  // The same path given three times still counts as several files, while an empty drop passes
  // without a message.
  const struct {
    std::vector<std::string> paths;
    std::string message;
  } cases[] = {
      {{font, view}, "Drop one file at a time."},
      {{font, font, font}, "Drop one file at a time."},
      {{}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    platform.clearRecords();
    f.FormDropFiles(c.paths, 300, kFontTwoRows);
    // An empty text in the table stands for no message at all, not for a message without text.
    EXPECT_EQ(platform.messageTexts(), c.message.empty() ? std::vector<std::string>{}
                                                         : std::vector<std::string>{c.message});
    EXPECT_TRUE(platform.dialogs.empty());
    EXPECT_EQ(f.document.ft(), before.ft());
    EXPECT_EQ(f.document.vw(), before.vw());
    EXPECT_EQ(f.document.fname1(), before.fname1());
    EXPECT_EQ(f.document.fname2(), before.fname2());
  }
}

}  // namespace
}  // namespace tessarin
