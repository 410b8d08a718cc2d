// Font files: loading single and dual files, saving, and restoring one character.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "DocumentEdits.h"
#include "DosFiles.h"
#include "ScriptedPlatform.h"
#include "TempDir.h"
#include "started_editor.h"
#include "core/TMainForm.h"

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

// ExpectNotEnoughData compares this for equality, so a change of wording in the editor has to be
// made here too.
constexpr const char* kNotEnough = "Not enough data in provided file!";

// Bytes that differ from the standard character set and from each other's seeds.
std::vector<unsigned char> Pattern(std::size_t size, unsigned seed) {
  // An empty size is allowed and gives an empty vector, which the zero-byte cases rely on.
  std::vector<unsigned char> bytes(size);
  // The step 7 is odd, so no value comes twice within 256 consecutive bytes and a load shifted by
  // a few bytes shows up. The seed moves the start: seed 3 begins with 3 * 31 + 1 = 94, then 101,
  // 108 and so on.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>((i * 7 + seed * 31 + 1) & 0xFF);
  return bytes;
}

// Base fixture for the font file tests. The tests queue answers in platform.files and
// platform.answers, call a button handler of the editor, then compare the font memory, the font
// names and the files in the temporary folder. The two message helpers demand exactly one recorded
// message, so a test with several steps clears platform.messages between them.
class FontFiles : public testing::StartedEditor {
 protected:
  TMainForm& form = f;

  // An ASSERT can leave a test before its own reset, so the injected failure is switched off here
  // as well; otherwise it would still be set when the next test writes its files.
  void TearDown() override { SetInjectedWriteFailure(0); }

  // The slash at the end matters: files.pathf keeps its folder with one, and the tests compare the
  // two as plain strings.
  std::string Folder() const { return dir.path().string() + "/"; }
  // Reads the history position, so the tests compare two readings: a difference of one is one
  // recorded step, and an undo moves it back.
  std::size_t UndoSteps() const { return form.history.position(); }

  // Takes an errno value and looks for its strerror text inside the message, so the words around
  // it are free to change. The count is asserted first because messages[0] needs an entry; a
  // failing ASSERT leaves this helper, not the calling test.
  void ExpectSystemError(int error) {
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, "Atari Tessarin");
    EXPECT_EQ(platform.messages[0].icon, MsgIcon::Error);
    EXPECT_NE(platform.messages[0].text.find(std::strerror(error)), std::string::npos)
        << platform.messages[0].text;
  }
  // A file that is too short is a warning, not an error: the bytes it had are loaded all the same,
  // which the callers check for themselves.
  void ExpectNotEnoughData() {
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, "Error");
    EXPECT_EQ(platform.messages[0].text, kNotEnough);
    EXPECT_EQ(platform.messages[0].icon, MsgIcon::Warning);
    EXPECT_EQ(platform.messages[0].buttons, MsgButtons::Ok);
  }
};

TEST_F(FontFiles, Load_fontPlacesWhatWasReadAndNothingElse) {
  struct Case {
    // Picks the target: 0 is font 1, 1 is font 2, and 2 is both fonts as one block of 2048 bytes.
    int number;
    std::size_t fileSize;
    std::size_t targetStart, targetSize;
  };
  // A short file fills the front of its target and leaves the rest. With {1, 10, 1024, 1024},
  // bytes 1024 to 1033 come from the file and 1034 to 2047 keep their old values. A long file is
  // cut off at the target's end.
  const Case cases[] = {
      {0, 1024, 0, 1024},    {0, 600, 0, 1024},   {0, 3000, 0, 1024}, {1, 1024, 1024, 1024},
      {1, 10, 1024, 1024},   {2, 2048, 0, 2048},  {2, 1500, 0, 2048}, {2, 5000, 0, 2048},
      {0, 0, 0, 1024},
  };
  const std::string name = dir.file("f.bin");
  for (const Case& c : cases) {
    SCOPED_TRACE("number " + std::to_string(c.number) + ", " + std::to_string(c.fileSize) + " bytes");
    const auto file = Pattern(c.fileSize, 3);
    WriteBytes(name, file);
    // Taken as a copy, not a reference, because the load changes the document's fonts and they are
    // compared with this state and set back to it.
    const FontMemory before = form.document.ft();
    const std::size_t steps = UndoSteps();
    // The status is success for short files too, even for one of 0 bytes; the caller has to notice
    // the shortage by other means.
    ASSERT_TRUE(form.Load_font(name, c.number));
    for (std::size_t i = 0; i < form.document.ft().size(); ++i) {
      const bool inTarget = i >= c.targetStart && i < c.targetStart + c.targetSize;
      // Below targetStart this unsigned subtraction wraps to a huge value. The next line tests
      // inTarget first, so the wrapped value is never used as an index.
      const std::size_t at = i - c.targetStart;
      const Byte want = inTarget && at < c.fileSize ? file[at] : before[i];
      ASSERT_EQ(form.document.ft()[i], want) << "byte " << i;
    }
    // Load_font by itself records no undo step; the tests of the button handlers are the ones that
    // expect a step.
    EXPECT_EQ(UndoSteps(), steps);
    EXPECT_TRUE(platform.messages.empty());
    form.document.setFonts(before);
  }
  // A file that cannot be opened gives a false status carrying the system's error text, and it is
  // left to the caller to show it.
  const IoStatus missing = form.Load_font(dir.file("nothing.fnt"), 0);
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.message.find(std::strerror(ENOENT)), std::string::npos);
  EXPECT_TRUE(platform.messages.empty()) << "Load_font reports to nobody";
}

TEST_F(FontFiles, Load1TellsSingleFromDualFilesByTheExactExtension) {
  struct Case {
    const char* name;
    std::size_t size;
    bool dual;
    bool warned;
  };
  // The comparison is case-sensitive and looks at the end of the name: x.FN2 and a.fn2.fnt load as
  // single fonts. The warning depends on the size the chosen form needs, so 1024 bytes are enough
  // for x.fnt but too few for x.fn2. Surplus bytes, as in the 1029 of x.chr, cause no warning.
  const Case cases[] = {
      {"x.fnt", 1024, false, false}, {"x.fnt", 2048, false, false}, {"x.fnt", 500, false, true},
      {"x.fnt", 0, false, true},     {"x.fn2", 2048, true, false},  {"x.fn2", 1024, true, true},
      {"x.fn2", 3000, true, false},  {"x.FN2", 2048, false, false}, {"x.Fn2", 100, false, true},
      {"x.chr", 1029, false, false}, {"noext", 1024, false, false}, {"a.fn2.fnt", 2048, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(c.size) + " bytes");
    fs::create_directories(dir.path() / "in");
    const std::string path = dir.file("in/" + std::string(c.name));
    const auto file = Pattern(c.size, 5);
    WriteBytes(path, file);
    // A folder that differs from the file's own, so the test can tell that the dialog opens in the
    // old folder and that the load then moves pathf to the new one.
    form.files.pathf = "/start/";
    // A marker name: a single load must leave it alone, while a dual load replaces it.
    form.document.setFontName(1, "old2.fnt");
    const FontMemory before = form.document.ft();
    platform.messages.clear();
    platform.dialogs.clear();
    platform.files.push_back(path);

    form.b_load1Click();

    ASSERT_EQ(platform.dialogs.size(), 1u);
    EXPECT_FALSE(platform.dialogs[0].save);
    EXPECT_EQ(platform.dialogs[0].request.filter,
              "Atari font 1 or Dual font (*.fnt,*.fn2)|*.fnt;*.fn2|All files (*)|*");
    EXPECT_EQ(platform.dialogs[0].request.initialDir, "/start/");
    EXPECT_EQ(platform.dialogs[0].request.fileName, "");
    EXPECT_EQ(platform.dialogs[0].request.defaultExt, "");
    const std::size_t wanted = c.dual ? 2048 : 1024;
    for (std::size_t i = 0; i < 2048; ++i) {
      // Both limits apply: x.fnt with 500 bytes changes bytes 0 to 499, while x.fnt with 2048
      // bytes changes 0 to 1023 and leaves font 2 as it was.
      const Byte want = i < wanted && i < c.size ? file[i] : before[i];
      ASSERT_EQ(form.document.ft()[i], want) << "byte " << i;
    }
    if (c.warned)
      ExpectNotEnoughData();
    else
      EXPECT_TRUE(platform.messages.empty());
    // The folder follows the opened file even when the file was too short.
    EXPECT_EQ(form.files.pathf, Folder() + "in/");
    if (c.dual) {
      // Cuts off the four characters of ".fn2", so in/x.fn2 leads to in/x1.fnt and in/x2.fnt.
      // These are names for later saves; the load itself need not find such files.
      const std::string base = path.substr(0, path.size() - 4);
      EXPECT_EQ(form.document.fname1(), base + "1.fnt");
      EXPECT_EQ(form.document.fname2(), base + "2.fnt");
    } else {
      EXPECT_EQ(form.document.fname1(), path);
      EXPECT_EQ(form.document.fname2(), "old2.fnt");
    }
    // The caption shows both names after either kind of load, so it has to be built after the
    // names are set.
    EXPECT_EQ(form.Caption, "Atari Tessarin v" + form.GetExeVersionText() + " - " +
                                DisplayFileName(form.document.fname1()) + "/" + DisplayFileName(form.document.fname2()));
    // Puts the fonts back so that one case's bytes are not mistaken for the result of the next.
    form.document.setFonts(before);
  }
}

// Load 2 does not treat .fn2 as a sign of a dual file as Load 1 does: the file goes to font 2, and
// name 1 stays.
TEST_F(FontFiles, Load2ReadsOneFontIntoFont2WhateverTheExtension) {
  const std::string path = dir.file("short.fn2");
  // 1000 bytes are 24 short of a font, so font memory 1024 to 2023 is replaced and 2024 to 2047
  // must keep the old bytes.
  const auto file = Pattern(1000, 9);
  WriteBytes(path, file);
  const FontMemory before = form.document.ft();
  const std::string name1 = form.document.fname1();
  platform.files.push_back(path);

  form.b_load2Click();

  ASSERT_EQ(platform.dialogs.size(), 1u);
  EXPECT_EQ(platform.dialogs[0].request.filter, "Atari font 2 (*.fnt)|*.fnt");
  EXPECT_EQ(platform.dialogs[0].request.initialDir, Folder());
  EXPECT_EQ(platform.dialogs[0].request.defaultExt, "");
  EXPECT_TRUE(std::equal(before.begin(), before.begin() + 1024, form.document.ft().begin()));
  EXPECT_TRUE(std::equal(file.begin(), file.end(), form.document.ft().begin() + 1024));
  EXPECT_TRUE(std::equal(before.begin() + 2024, before.end(), form.document.ft().begin() + 2024));
  ExpectNotEnoughData();
  EXPECT_EQ(form.document.fname1(), name1);
  EXPECT_EQ(form.document.fname2(), path);

  // A long file fills font 2 only, silently.
  platform.messages.clear();
  const auto big = Pattern(2048, 4);
  WriteBytes(path, big);
  platform.files.push_back(path);
  form.b_load2Click();
  EXPECT_TRUE(platform.messages.empty());
  // Font 2 takes the first 1024 bytes of the file. The next check shows that the other 1024 do not
  // spill into font 1.
  EXPECT_TRUE(std::equal(big.begin(), big.begin() + 1024, form.document.ft().begin() + 1024));
  EXPECT_TRUE(std::equal(before.begin(), before.begin() + 1024, form.document.ft().begin()));
}

// The load and the selection of the character that follows it must end up as a single history
// entry, whichever character is selected.
TEST_F(FontFiles, ALoadIsOneUndoStepAndALoadOfTheSameFontsNone) {
  const FontMemory start = form.document.ft();
  // Once the selected character changes with the load, once only others do.
  for (const std::uint16_t selected : {std::uint16_t{0}, std::uint16_t{5}}) {
    SCOPED_TRACE("selected " + std::to_string(selected));
    form.selectedCharacterIndex = selected;
    auto file = std::vector<unsigned char>(start.begin(), start.begin() + 1024);
    // Byte 43 is row 3 of character 5, and byte 800 below is row 0 of character 100. Selection 5
    // therefore sees its own character change, and selection 0 does not. XOR makes sure that the
    // bytes differ from the start font whatever they held.
    file[8 * 5 + 3] ^= 0xFF;
    file[8 * 100] ^= 0x0F;
    WriteBytes(dir.file("a.fnt"), file);
    const std::size_t steps = UndoSteps();
    platform.files.push_back(dir.file("a.fnt"));
    form.b_load1Click();
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_TRUE(form.Undo_Font.Enabled);
    EXPECT_FALSE(form.Redo_Font.Enabled);
    EXPECT_EQ(form.selectedCharacterIndex, selected) << "the load selects the same character again";
    ASSERT_TRUE(form.ExecuteAction("Undo_Font"));
    // Besides proving the undo, this brings the start font back, so the second pass loads a real
    // change again.
    EXPECT_EQ(form.document.ft(), start);
  }
  // The fonts as they stand: nothing to record.
  WriteBytes(dir.file("same.fnt"), std::vector<unsigned char>(start.begin(), start.begin() + 1024));
  const auto index = form.history.position();
  platform.files.push_back(dir.file("same.fnt"));
  form.b_load1Click();
  // The position stays when the loaded bytes equal the fonts in memory, so undo has no empty
  // steps.
  EXPECT_EQ(form.history.position(), index);
  EXPECT_EQ(form.document.ft(), start);
}

TEST_F(FontFiles, LoadsWorkInMegaCopyModeWithoutTouchingIt) {
  form.SpeedButtonMegaCopy.Down = true;
  form.SpeedButtonMegaCopyClick();
  for (const TMegaCopyStatus status : {TMegaCopyStatus::Selected, TMegaCopyStatus::Pasting}) {
    form.session.megaCopy.megaCopyStatus = status;
    // Arbitrary but distinct values, so a load that resets or swaps the range or the target is
    // noticed.
    form.session.selection.copyRange = {1, 2, 3, 4};
    form.session.megaCopy.copyTarget = {5, 6};
    // The seed depends on the status so that the second pass loads other bytes than the first.
    // Equal bytes would record no undo step, and the step count below would fail.
    const auto file = Pattern(2048, static_cast<unsigned>(status) + 40);
    WriteBytes(dir.file("m.fn2"), file);
    const std::size_t steps = UndoSteps();
    platform.files.push_back(dir.file("m.fn2"));
    form.b_load1Click();
    EXPECT_TRUE(std::equal(file.begin(), file.end(), form.document.ft().begin()));
    EXPECT_EQ(form.session.megaCopy.megaCopyStatus, status);
    EXPECT_EQ(form.session.selection.copyRange, (TRect{1, 2, 3, 4}));
    EXPECT_EQ(form.session.megaCopy.copyTarget, (TPoint{5, 6}));
    EXPECT_EQ(UndoSteps(), steps + 1);
  }
}

TEST_F(FontFiles, AFailedOrCancelledOpenChangesNothing) {
  const FontMemory before = form.document.ft();
  const std::string name1 = form.document.fname1(), name2 = form.document.fname2(), folder = form.files.pathf, caption = form.Caption;
  const auto index = form.history.position();
  // The name has a font extension but is a folder, which gives an error other than the one for a
  // missing file: EISDIR instead of ENOENT.
  fs::create_directory(dir.path() / "folder.fnt");

  const std::string missing = dir.file("missing.fnt");
  struct Step {
    bool load2;
    // An empty optional is what the scripted dialog returns for a cancel.
    std::optional<std::string> file;
    int error;  // 0: cancelled, no message
  };
  const Step steps[] = {
      {false, missing, ENOENT},
      {true, missing, ENOENT},
      {false, dir.file("folder.fnt"), EISDIR},
      {false, std::nullopt, 0},
      {true, std::nullopt, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.file.value_or("cancel"));
    platform.messages.clear();
    platform.files.push_back(s.file);
    if (s.load2)
      form.b_load2Click();
    else
      form.b_load1Click();
    if (s.error)
      ExpectSystemError(s.error);
    else
      EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(form.document.ft(), before);
    EXPECT_EQ(form.document.fname1(), name1);
    EXPECT_EQ(form.document.fname2(), name2);
    // The folder must stay even though a file was chosen: a chosen path counts only once its file
    // has been read.
    EXPECT_EQ(form.files.pathf, folder);
    EXPECT_EQ(form.Caption, caption);
    EXPECT_EQ(form.history.position(), index);
  }
}

TEST_F(FontFiles, SaveWritesOneFontToItsNameAndNothingElse) {
  form.document.setFonts([] {
    FontMemory ft{};
    const auto bytes = Pattern(2048, 2);
    std::copy(bytes.begin(), bytes.end(), ft.begin());
    return ft;
  }());
  form.document.setFontName(0, dir.file("one.fnt"));
  form.document.setFontName(1, dir.file("two.fnt"));
  WriteBytes(form.document.fname2(), Pattern(5000, 8));  // replaced, not merged
  // Values that a save could not produce by itself. They show that a plain save leaves the folder
  // and the caption alone, unlike "as...".
  form.files.pathf = "/elsewhere/";
  form.Caption = "unchanged";

  EXPECT_TRUE(form.b_save1Click());
  EXPECT_TRUE(form.b_save2Click());

  EXPECT_EQ(ReadBytes(form.document.fname1()), std::vector<unsigned char>(form.document.ft().begin(), form.document.ft().begin() + 1024));
  // Font 2 starts at byte 1024. Comparing whole vectors also checks the length, so nothing of the
  // 5000 old bytes may remain.
  EXPECT_EQ(ReadBytes(form.document.fname2()), std::vector<unsigned char>(form.document.ft().begin() + 1024, form.document.ft().end()));
  EXPECT_TRUE(platform.dialogs.empty());
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(form.files.pathf, "/elsewhere/");
  EXPECT_EQ(form.Caption, "unchanged");
}

TEST_F(FontFiles, ADualFileSavesAsTwoSingleFilesBesideIt) {
  const std::string dual = dir.file("game.fn2");
  const auto bytes = Pattern(2048, 6);
  WriteBytes(dual, bytes);
  platform.files.push_back(dual);
  form.b_load1Click();
  // Nothing is there yet under the derived names.
  platform.messages.clear();
  // The load has renamed the fonts to game1.fnt and game2.fnt, and restoring reads from those
  // names, not from the dual file the bytes came from.
  form.ExecuteAction("Restore_lastSaved");
  ExpectSystemError(ENOENT);

  EXPECT_TRUE(form.b_save1Click());
  EXPECT_TRUE(form.b_save2Click());
  EXPECT_EQ(ReadBytes(dir.file("game1.fnt")), std::vector<unsigned char>(bytes.begin(), bytes.begin() + 1024));
  EXPECT_EQ(ReadBytes(dir.file("game2.fnt")), std::vector<unsigned char>(bytes.begin() + 1024, bytes.end()));
  // Saving goes to the two derived files, so the dual file must keep its old contents.
  EXPECT_EQ(ReadBytes(dual), bytes);
}

TEST_F(FontFiles, SaveWithoutANameAsksForOne) {
  form.document.setFontName(0, "");
  form.document.setFontName(1, "");
  // The first dialog is cancelled: the save returns false and name 1 stays empty, so the next save
  // would ask again.
  platform.files.push_back(std::nullopt);
  EXPECT_FALSE(form.b_save1Click());
  platform.files.push_back(dir.file("chosen2.fnt"));
  // The chosen name is kept as the font's name, as with "as...", and the save returns true once
  // the file is written.
  EXPECT_TRUE(form.b_save2Click());
  ASSERT_EQ(platform.dialogs.size(), 2u);
  EXPECT_TRUE(platform.dialogs[0].save);
  EXPECT_EQ(platform.dialogs[0].request.filter, "Atari font 1(*.fnt)|*.fnt");
  EXPECT_EQ(platform.dialogs[1].request.filter, "Atari font 2(*.fnt)|*.fnt");
  EXPECT_EQ(form.document.fname1(), "");
  EXPECT_EQ(form.document.fname2(), dir.file("chosen2.fnt"));
  EXPECT_EQ(ReadBytes(form.document.fname2()).size(), 1024u);
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(FontFiles, SaveAsTakesTheNewNameAndFolder) {
  fs::create_directory(dir.path() / "out");
  // The dialog must start here, while pathf afterwards must be the folder of the chosen target.
  form.files.pathf = "/from/";
  const std::string target = dir.file("out/new.fnt");
  platform.files.push_back(target);
  form.b_save2asClick();

  ASSERT_EQ(platform.dialogs.size(), 1u);
  const FileDialogRequest& r = platform.dialogs[0].request;
  EXPECT_TRUE(platform.dialogs[0].save);
  EXPECT_EQ(r.filter, "Atari font 2(*.fnt)|*.fnt");
  EXPECT_EQ(r.initialDir, "/from/");
  EXPECT_EQ(r.fileName, "");
  // Save dialogs pass an extension to add; the load dialogs leave it empty.
  EXPECT_EQ(r.defaultExt, "fnt");
  EXPECT_EQ(ReadBytes(target), std::vector<unsigned char>(form.document.ft().begin() + 1024, form.document.ft().end()));
  EXPECT_EQ(form.document.fname2(), target);
  EXPECT_EQ(form.document.fname1(), "Default.fnt");
  EXPECT_EQ(form.files.pathf, Folder() + "out/");
  EXPECT_EQ(form.Caption, "Atari Tessarin v" + form.GetExeVersionText() + " - Default.fnt/new.fnt");

  // Cancelled: only the caption is refreshed.
  platform.dialogs.clear();
  form.Caption = "stale";
  // Counts the direct entries of the folder, to show that the cancelled dialog creates no file.
  const auto filesBefore = std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator());
  // No answer is queued for this dialog, which the scripted platform treats as a cancel.
  form.b_save1asClick();
  ASSERT_EQ(platform.dialogs.size(), 1u);
  EXPECT_EQ(platform.dialogs[0].request.filter, "Atari font 1(*.fnt)|*.fnt");
  EXPECT_EQ(platform.dialogs[0].request.defaultExt, "fnt");
  EXPECT_EQ(form.Caption, "Atari Tessarin v" + form.GetExeVersionText() + " - Default.fnt/new.fnt");
  EXPECT_EQ(form.document.fname1(), "Default.fnt");
  EXPECT_EQ(form.files.pathf, Folder() + "out/");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), filesBefore);
}

TEST_F(FontFiles, AFailedSaveKeepsTheOldFileAndTheNames) {
  const auto old = Pattern(1024, 11);
  WriteBytes(dir.file("keep.fnt"), old);
  form.document.setFontName(0, dir.file("keep.fnt"));
  SetFontByte(form.document, 0, static_cast<Byte>(form.document.ft()[0] ^ 0xFF));

  // From here until the reset to 0, writing a file fails with this error, so both saves below meet
  // a full disk.
  SetInjectedWriteFailure(ENOSPC);
  EXPECT_FALSE(form.b_save1Click());
  ExpectSystemError(ENOSPC);
  // The old contents must survive whole, so the target may not be emptied before the new data is
  // written.
  EXPECT_EQ(ReadBytes(dir.file("keep.fnt")), old);

  // Save as: the name, the folder and the caption stay as they were.
  platform.messages.clear();
  form.Caption = "before";
  platform.files.push_back(dir.file("keep.fnt"));
  form.b_save2asClick();
  ExpectSystemError(ENOSPC);
  EXPECT_EQ(ReadBytes(dir.file("keep.fnt")), old);
  EXPECT_EQ(form.document.fname2(), "Default.fnt");
  EXPECT_EQ(form.Caption, "before");
  // Switched off here so that the errors below come from the file system itself.
  SetInjectedWriteFailure(0);

  // A folder in the way of the name, and a folder that does not exist.
  fs::create_directory(dir.path() / "dir.fnt");
  platform.messages.clear();
  form.document.setFontName(1, dir.file("dir.fnt"));
  EXPECT_FALSE(form.b_save2Click());
  ExpectSystemError(EISDIR);
  // The failed save must not remove the folder to make room for its file.
  EXPECT_TRUE(fs::is_directory(dir.path() / "dir.fnt"));
  platform.messages.clear();
  form.document.setFontName(1, dir.file("no/such/folder.fnt"));
  EXPECT_FALSE(form.b_save2Click());
  ExpectSystemError(ENOENT);
  // No temporary files are left behind.
  for (const auto& entry : fs::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(FontFiles, RestoreTakesTheEightBytesOfTheCharacterFromItsFile) {
  struct Case {
    // The index counts 256 per font, and within a font the upper 128 are the same glyphs again.
    // The glyph is index % 128 at 8 bytes each, plus 1024 in memory from index 256 on. So 300
    // gives glyph 44, file offset 352 and memory 1376; 400 gives glyph 16, file offset 128 and
    // memory 1152.
    std::uint16_t selected;
    const char* action;
    int source;  // 0: the stock font Default.fnt, 1: fname1, 2: fname2
    std::size_t fileOffset, ftOffset;
  };
  const Case cases[] = {
      {300, "Restore_default", 0, 352, 1376}, {44, "Restore_default", 0, 352, 352},
      {200, "Restore_lastSaved", 1, 576, 576}, {400, "Restore_lastSaved", 2, 128, 1152},
      {127, "Restore_lastSaved", 1, 1016, 1016},
  };
  // Three seeds, so that bytes from the wrong file are noticed. The third file is longer than a
  // font, which must not disturb reading a character from it.
  const auto stock = Pattern(1024, 21), one = Pattern(1024, 22), two = Pattern(1100, 23);
  WriteBytes(dir.file("Default.fnt"), stock);
  WriteBytes(dir.file("one.fnt"), one);
  WriteBytes(dir.file("two.fnt"), two);
  form.document.setFontName(0, dir.file("one.fnt"));
  form.document.setFontName(1, dir.file("two.fnt"));
  for (const Case& c : cases) {
    SCOPED_TRACE("index " + std::to_string(c.selected));
    form.selectedCharacterIndex = c.selected;
    const FontMemory before = form.document.ft();
    const std::size_t steps = UndoSteps();
    ASSERT_TRUE(form.ExecuteAction(c.action));
    const auto& file = c.source == 0 ? stock : c.source == 1 ? one : two;
    for (std::size_t i = 0; i < 2048; ++i) {
      const bool restored = i >= c.ftOffset && i < c.ftOffset + 8;
      // Outside the eight restored bytes the fonts must stay as they were, including the same
      // glyph of the other font.
      ASSERT_EQ(form.document.ft()[i], restored ? file[c.fileOffset + i - c.ftOffset] : before[i]) << "byte " << i;
    }
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(form.selectedCharacterIndex, c.selected);
    EXPECT_EQ(UndoSteps(), steps + 1) << "the re-selection records the restored character";
  }
}

// RES D reads the stock font the start and New write in their folder; where there is none
// to read, the standard set it would hold.
TEST_F(FontFiles, RestoreDefaultTakesTheStockFontOrTheStandardSet) {
  const auto standard = ReadBytes(SharedData("atari-os.fnt"));
  const auto mine = Pattern(1024, 24);
  struct Case {
    const char* name;
    std::function<void()> prepare;
    bool fromStock;
  };
  const Case cases[] = {
      {"the stock font as the start wrote it", [] {}, true},
      {"the stock font changed since", [&] { WriteBytes(dir.file("Default.fnt"), mine); }, true},
      {"removed since the start", [&] { fs::remove(dir.file("Default.fnt")); }, false},
      {"a folder in its place", [&] {
         // The file has to go first, since a folder cannot be created under a name that a file
         // still holds.
         fs::remove(dir.file("Default.fnt"));
         fs::create_directory(dir.file("Default.fnt"));
       }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The last case leaves a folder under this name; remove_all takes a file or a folder and
    // accepts that nothing is there.
    fs::remove_all(dir.file("Default.fnt"));
    WriteBytes(dir.file("Default.fnt"), standard);
    c.prepare();
    // Read after prepare, so that the changed stock font is what the second case expects. Where
    // the file cannot be read, the standard set is expected instead.
    const auto stock = c.fromStock ? ReadBytes(dir.file("Default.fnt")) : standard;
    platform.messages.clear();
    for (const std::uint16_t index : {std::uint16_t{33}, std::uint16_t{300}}) {
      form.selectedCharacterIndex = index;
      const std::size_t at = CharOffset(index);
      // Overwrites the glyph first, so the check below can pass only if the restore really writes
      // its rows.
      form.document.setFontBytes(at, Filled<CharRows>(0x55));
      ASSERT_TRUE(form.ExecuteAction("Restore_default"));
      // The stock file holds one font, so both fonts read from the same 1024 bytes: index 33 from
      // offset 264, and index 300 from 8 * 44 = 352.
      EXPECT_TRUE(std::equal(form.document.ft().begin() + static_cast<long>(at), form.document.ft().begin() + static_cast<long>(at) + 8,
                             stock.begin() + 8 * (index % 128)))
          << index;
    }
    EXPECT_TRUE(platform.messages.empty()) << platform.messages.front().text;
  }
  // A start from a font file writes no stock font; RES D still restores.
  fs::remove_all(dir.file("Default.fnt"));
  WriteBytes(dir.file("some.fnt"), mine);
  // The second editor gets its own platform, so its messages stay apart from those of the
  // fixture's editor.
  ScriptedPlatform p;
  TMainForm started(p);
  started.FormCreate({"some.fnt"});
  ASSERT_FALSE(fs::exists(dir.file("Default.fnt")));
  started.selectedCharacterIndex = 65;
  ASSERT_TRUE(started.ExecuteAction("Restore_default"));
  EXPECT_TRUE(p.messages.empty()) << p.messages.front().text;
  // Character 65 starts at 65 * 8 = 520. The document was started with other bytes, so a match
  // with the standard set shows where the rows came from.
  EXPECT_TRUE(std::equal(started.document.ft().begin() + 520, started.document.ft().begin() + 528, standard.begin() + 520));
}

// The stock font is the program's: the next start or New rewrites it. While a font's file
// is that very file, under any name, Save 1 and Save 2 ask for a name as "as..." does.
TEST_F(FontFiles, SavingOverTheStockFontAsksForANameInstead) {
  fs::create_directory(dir.path() / "sub");
  WriteBytes(dir.file("sub/Default.fnt"), Pattern(1024, 25));
  // A hard link is a second name for the same file, which comparing paths as text would miss. The
  // symbolic link below is the other way to reach it.
  fs::create_hard_link(dir.file("Default.fnt"), dir.file("alias.fnt"));
  fs::create_symlink("Default.fnt", dir.file("link.fnt"));
  // Returns a step to be run later: it saves a view file, replaces both font names in its JSON and
  // loads it back, answering Yes to the question. The file and the name are captured by value
  // because the references end before the step runs.
  const auto viewNaming = [&](const std::string& file, const std::string& name) {
    return [this, file, name] {
      ASSERT_TRUE(form.SaveViewFile(dir.file(file)));
      Json j = Json::parse(ReadBytes(dir.file(file)));
      j["fontname1"] = name;
      j["fontname2"] = name;
      WriteText(dir.file(file), j.dump());
      platform.files.push_back(dir.file(file));
      platform.answers.push_back(MsgResult::Yes);
      form.b_lviewClick();
    };
  };
  // Loads the same file into both fonts, so Save 1 and Save 2 face the same decision.
  const auto load = [&](const std::string& file) {
    return [this, file] {
      platform.files.push_back(dir.file(file));
      form.b_load1Click();
      platform.files.push_back(dir.file(file));
      form.b_load2Click();
    };
  };
  struct Case {
    const char* name;
    std::function<void()> prepare;
    bool stock;
  };
  const Case cases[] = {
      {"after the default start", [] {}, true},
      {"after New", [this] { platform.answers.push_back(MsgResult::Yes); form.b_newClick(); }, true},
      {"a view file naming it by its full name", viewNaming("sub/full.atrview", dir.file("Default.fnt")), true},
      {"a view file elsewhere naming Default.fnt", viewNaming("sub2/bare.atrview", "Default.fnt"), true},
      {"another name of it", load("alias.fnt"), true},
      {"a link to it", load("link.fnt"), true},
      {"removed since: the name of the place the next start writes",
       [this] {
         // New comes first, as it puts the names back to the stock font and writes the file; only
         // then can its removal be tested.
         platform.answers.push_back(MsgResult::Yes);
         form.b_newClick();
         fs::remove(dir.file("Default.fnt"));
       },
       true},
      {"a Default.fnt in another folder", load("sub/Default.fnt"), false},
  };
  // The view case for sub2 writes there when its prepare runs, so the folder must exist before the
  // loop.
  fs::create_directory(dir.path() / "sub2");
  const auto stockBefore = ReadBytes(dir.file("Default.fnt"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.prepare();
    // Drops the dialogs that prepare caused, so the counts below cover the two saves only.
    platform.clearRecords();
    // The index here counts 128 glyphs per font, not 256 as the selected index does: 0 is the
    // first byte of font 1, and 128 is the first byte of font 2. The two marks show later which
    // font went to which file.
    form.document.setGlyphRow(0, 0, 0xA5);
    form.document.setGlyphRow(128, 0, 0x5A);
    const std::string named1 = form.document.fname1(), named2 = form.document.fname2();
    // An answer is queued in each case, even where no dialog is expected; the other branch clears
    // what was not used.
    platform.files.push_back(dir.file("mine1.fnt"));
    EXPECT_TRUE(form.b_save1Click());
    platform.files.push_back(dir.file("mine2.fnt"));
    EXPECT_TRUE(form.b_save2Click());
    if (c.stock) {
      ASSERT_EQ(platform.dialogs.size(), 2u);
      EXPECT_EQ(platform.dialogs[0].request.filter, "Atari font 1(*.fnt)|*.fnt");
      EXPECT_EQ(platform.dialogs[1].request.filter, "Atari font 2(*.fnt)|*.fnt");
      EXPECT_EQ(ReadBytes(dir.file("mine1.fnt"))[0], 0xA5);
      EXPECT_EQ(ReadBytes(dir.file("mine2.fnt"))[0], 0x5A);
      EXPECT_EQ(form.document.fname1(), dir.file("mine1.fnt"));
      EXPECT_EQ(form.document.fname2(), dir.file("mine2.fnt"));
      EXPECT_NE(form.Caption.find("mine1.fnt/mine2.fnt"), std::string::npos) << form.Caption;
    } else {
      EXPECT_TRUE(platform.dialogs.empty());
      // Both fonts carry the same name here, so the second save replaces the first and the file
      // begins with font 2's mark.
      EXPECT_EQ(ReadBytes(named2)[0], 0x5A);
      platform.files.clear();
    }
    // In the removed case the saves must not bring the file back. exists() follows links, so a
    // dangling link would look absent too; the check below rules that out. The file is then
    // written again for the next case.
    if (!fs::exists(dir.file("Default.fnt"))) {
      EXPECT_FALSE(fs::is_symlink(dir.file("Default.fnt")));
      WriteBytes(dir.file("Default.fnt"), stockBefore);
    }
    EXPECT_EQ(ReadBytes(dir.file("Default.fnt")), stockBefore) << "the stock font stays the program's";
    // Removed so that the next case cannot pass by reading files from this one.
    fs::remove(dir.file("mine1.fnt"));
    fs::remove(dir.file("mine2.fnt"));
  }
  // Cancelled: nothing is written, and the save says it failed.
  platform.answers.push_back(MsgResult::Yes);
  form.b_newClick();
  // The answer queue is empty at this point, so the dialog for the stock font's name counts as
  // cancelled.
  EXPECT_FALSE(form.b_save1Click());
  EXPECT_EQ(form.document.fname1(), "Default.fnt");
  EXPECT_EQ(ReadBytes(dir.file("Default.fnt")), stockBefore);
}

TEST_F(FontFiles, RestorePastTheEndOfAShortFileChangesNothing) {
  // 356 bytes: character 44 would have its first four bytes only.
  WriteBytes(dir.file("short.fnt"), Pattern(356, 30));
  form.document.setFontName(1, dir.file("short.fnt"));
  // Index 300 is glyph 44 of font 2, which needs file bytes 352 to 359, while the file ends at
  // 355.
  form.selectedCharacterIndex = 300;
  const FontMemory before = form.document.ft();
  const auto index = form.history.position();
  // True says that the action was run, not that the restore worked; the failure is reported by
  // message.
  ASSERT_TRUE(form.ExecuteAction("Restore_lastSaved"));
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].icon, MsgIcon::Error);
  EXPECT_NE(platform.messages[0].text.find("Read beyond end of file"), std::string::npos);
  // The four bytes that could be read must not be stored either: a character is restored whole or
  // not at all.
  EXPECT_EQ(form.document.ft(), before);
  EXPECT_EQ(form.history.position(), index);

  platform.messages.clear();
  form.document.setFontName(1, dir.file("absent.fnt"));
  form.ExecuteAction("Restore_lastSaved");
  ExpectSystemError(ENOENT);
  EXPECT_EQ(form.document.ft(), before);
}

TEST_F(FontFiles, EveryReferenceFontComesBackAsTheFontItHolds) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(SharedData("fonts"))) {
    SCOPED_TRACE(entry.path().filename().string());
    ++count;
    const auto original = ReadBytes(entry.path().string());
    ASSERT_GE(original.size(), 1024u);
    // The expected font is taken separately from the raw file, because a file may hold more than
    // the font, such as the header of eba_BIG1.FNT.
    const std::vector<unsigned char> font = testing::SharedFont(entry.path().filename().string());

    platform.messages.clear();
    platform.files.push_back(entry.path().string());
    form.b_load1Click();
    EXPECT_TRUE(platform.messages.empty());
    platform.files.push_back(dir.file("back1.fnt"));
    form.b_save1asClick();
    EXPECT_EQ(ReadBytes(dir.file("back1.fnt")), font);

    platform.files.push_back(entry.path().string());
    form.b_load2Click();
    EXPECT_TRUE(platform.messages.empty());
    // Load 2 has set the name to the reference file itself. Without a new name the save would
    // write over the shared data.
    form.document.setFontName(1, dir.file("back2.fnt"));
    form.b_save2Click();
    EXPECT_EQ(ReadBytes(dir.file("back2.fnt")), font);
    EXPECT_EQ(ReadBytes(entry.path().string()), original) << "the source is only read";
  }
  // A loop over an empty folder would pass without checking anything, so a minimum number of fonts
  // is required.
  EXPECT_GE(count, 28);
}

}  // namespace
}  // namespace tessarin

namespace tessarin {
namespace {

TEST_F(FontFiles, AnAtariDosFontFileLoadsItsFontAndSaveWritesItBackInItsForm) {
  // The reference data's file, loaded as the same 1024 bytes without its header, by Load 1
  // and by Load 2, and written back byte for byte by Save 1 and Save 2.
  const std::vector<unsigned char> original = ReadBytes(SharedData("fonts/eba_BIG1.FNT"));
  // The header takes the first 6 bytes; the rest of this file is the font.
  const std::vector<unsigned char> font(original.begin() + 6, original.end());
  ASSERT_EQ(font.size(), 1024u);
  for (const int number : {0, 1}) {
    SCOPED_TRACE(number);
    // Each pass has its own file, so the edit saved by Load 1's pass cannot reach the other one.
    const std::string name = dir.file(number == 0 ? "BIG1.FNT" : "BIG2.FNT");
    WriteBytes(name, original);
    platform.messages.clear();
    platform.files.push_back(name);
    number == 0 ? form.b_load1Click() : form.b_load2Click();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(std::equal(font.begin(), font.end(), form.document.ft().begin() + number * 1024));
    EXPECT_EQ(number == 0 ? form.document.fname1() : form.document.fname2(), name);
    // Byte 9 of a font is row 1 of character 1, since 9 = 1 * 8 + 1.
    SetFontByte(form.document, static_cast<std::size_t>(number * 1024 + 9), 0x81);
    number == 0 ? form.b_save1Click() : form.b_save2Click();
    std::vector<unsigned char> edited = original;
    // The same byte in the file lies behind the header, at 6 + 9 = 15. The rest, header included,
    // must come back unchanged.
    edited[6 + 9] = 0x81;
    EXPECT_EQ(ReadBytes(name), edited);
    // Restore Last Saved reads the character from the font in the file, after its header.
    SetFontByte(form.document, static_cast<std::size_t>(number * 1024 + 9), 0);
    // Character 1 of either font: index 1 for font 1, and 257 for font 2.
    form.SelectCharacter(number * 256 + 1);
    form.ExecuteAction("Restore_lastSaved");
    EXPECT_EQ(form.document.ft()[static_cast<std::size_t>(number * 1024 + 9)], 0x81);
    EXPECT_EQ(form.document.ft()[static_cast<std::size_t>(number * 1024 + 8)], edited[6 + 8]);
  }
  // "as..." onto a DOS font file keeps its form too; a new name gets the raw font.
  platform.files.push_back(dir.file("BIG1.FNT"));
  form.b_save2asClick();
  // 6 header bytes and 1024 font bytes. The existing file at the target decides the form, not the
  // file the font was loaded from.
  EXPECT_EQ(ReadBytes(dir.file("BIG1.FNT")).size(), 1030u);
  platform.files.push_back(dir.file("raw.fnt"));
  form.b_save2asClick();
  EXPECT_EQ(ReadBytes(dir.file("raw.fnt")).size(), 1024u);
}

TEST_F(FontFiles, AnAtariDosFileOfBothFontsLoadsThemAsADualFileDoes) {
  const std::vector<unsigned char> both = Pattern(2048, 5);
  const std::vector<unsigned char> file = testing::DosFile(both, testing::kRunAddressSegment);
  // None of these ends in exactly .fn2, so by its name each would be a single font. Here the
  // contents decide, and Load 2 fills both fonts as well.
  for (const char* name : {"pair.fnt", "pair.FN2", "pair.xex"}) {
    for (const bool intoFont2 : {false, true}) {
      SCOPED_TRACE(std::string(name) + (intoFont2 ? " Load 2" : " Load 1"));
      WriteBytes(dir.file(name), file);
      // Cleared before each load, since the earlier passes would otherwise have left the very
      // bytes that are expected.
      form.document.setFonts(Filled<FontMemory>(0));
      platform.messages.clear();
      platform.files.push_back(dir.file(name));
      intoFont2 ? form.b_load2Click() : form.b_load1Click();
      EXPECT_TRUE(platform.messages.empty());
      EXPECT_TRUE(std::equal(both.begin(), both.end(), form.document.ft().begin()));
      // The derived names drop the extension whatever it is, so the three files share pair1.fnt
      // and pair2.fnt.
      EXPECT_EQ(form.document.fname1(), Folder() + "pair1.fnt");
      EXPECT_EQ(form.document.fname2(), Folder() + "pair2.fnt");
    }
  }
  // Saved as a dual file's fonts are, each to a single font file beside it; the DOS file is
  // left as it was.
  form.b_save1Click();
  form.b_save2Click();
  // The new files hold the raw 1024 bytes of one font each, without the DOS form of the file they
  // were loaded from.
  EXPECT_EQ(ReadBytes(dir.file("pair1.fnt")), std::vector<unsigned char>(both.begin(), both.begin() + 1024));
  EXPECT_EQ(ReadBytes(dir.file("pair2.fnt")), std::vector<unsigned char>(both.begin() + 1024, both.end()));
  EXPECT_EQ(ReadBytes(dir.file("pair.xex")), file);
}

}  // namespace
}  // namespace tessarin
