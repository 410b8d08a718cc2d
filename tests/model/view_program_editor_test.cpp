// The view as a program from the editor: "Export view as program…" writes it where the user
// says; the run writes it to a file of the editor's own and starts the user's emulator with
// it, reporting what goes wrong.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "ScriptedPlatform.h"
#include "TempDir.h"
#include "core/TMainForm.h"
#include "formats/ViewProgram.h"

namespace tessarin::testing {
namespace {

// The system's temporary folder, pointed at a folder of the test's own while it lives.
class TemporaryFolderAt {
 public:
  explicit TemporaryFolderAt(const std::string& folder) {
    // Copied into a string before setenv, which may invalidate the pointer that getenv returned.
    if (const char* old = std::getenv("TMPDIR")) old_ = old;
    ::setenv("TMPDIR", folder.c_str(), 1);
  }
  ~TemporaryFolderAt() {
    // With no earlier value saved, the variable is removed again rather than left pointing at the
    // test's folder, which may be gone by then.
    if (old_.empty())
      ::unsetenv("TMPDIR");
    else
      ::setenv("TMPDIR", old_.c_str(), 1);
  }

 private:
  std::string old_;
};

// The mask drops the file type and keeps the permission bits: a regular file's 0100600 gives 0600.
// A path that cannot be read gives -1, which equals no mode.
int ModeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

// The platform is declared before the form, so it is built first and outlives it. The form is held
// by pointer so that a test can destroy it early and still look at the platform's records and the
// disk. The constructor sets the mode, a cell and a line's font so that the program has some
// content.
struct Editor {
  ScriptedPlatform platform;
  std::unique_ptr<TMainForm> form = std::make_unique<TMainForm>(platform);
  Editor() {
    form->document.gfx = true;
    form->document.setCell(3, 4, 0xC1);
    form->document.setLineFont(5, 2);
  }
};

TEST(ViewProgramInTheEditor, ExportWritesTheProgramWhereTheUserSays) {
  TempDir dir;
  Editor e;
  // The answers to two save dialogs in turn: a path, then a cancel.
  e.platform.files = {dir.file("view.xex"), std::nullopt};
  ASSERT_TRUE(e.form->ExecuteAction("Export_viewProgram"));
  ASSERT_TRUE(e.platform.messages.empty());
  EXPECT_EQ(ReadBytes(dir.file("view.xex")), WriteViewProgram(e.form->document));
  ASSERT_EQ(e.platform.dialogs.size(), 1u);
  EXPECT_TRUE(e.platform.dialogs[0].save);
  EXPECT_EQ(e.platform.dialogs[0].request.filter, "Atari program (*.xex)|*.xex");
  EXPECT_EQ(e.platform.dialogs[0].request.defaultExt, "xex");
  EXPECT_EQ(e.form->pathf, dir.path().string() + "/");

  // Cancelled: nothing written, nothing said.
  e.form->document.setCell(0, 0, 1);
  // The cell changed above makes the program for the document differ from the file, so a file
  // rewritten in spite of the cancel would be noticed.
  e.form->ExecuteAction("Export_viewProgram");
  EXPECT_NE(ReadBytes(dir.file("view.xex")), WriteViewProgram(e.form->document));
  EXPECT_TRUE(e.platform.messages.empty());

  // A failed write says why and leaves the file that was there.
  const auto before = ReadBytes(dir.file("view.xex"));
  e.platform.files = {dir.file("view.xex")};
  // The failure stays set until it is put back to 0, so it is lifted right after the action and
  // before anything else is written.
  SetInjectedWriteFailure(ENOSPC);
  e.form->ExecuteAction("Export_viewProgram");
  SetInjectedWriteFailure(0);
  ASSERT_EQ(e.platform.messages.size(), 1u);
  EXPECT_EQ(e.platform.messages[0].icon, MsgIcon::Error);
  EXPECT_NE(e.platform.messages[0].text.find("No space left on device"), std::string::npos);
  EXPECT_EQ(ReadBytes(dir.file("view.xex")), before);
}

TEST(ViewProgramInTheEditor, RunStartsTheEmulatorWithAPrivateFileThatGoesWithTheEditor) {
  TempDir dir;
  // Set before the editor exists and restored after it is gone, so its temporary files stay inside
  // dir for the whole test.
  const TemporaryFolderAt temporary(dir.path().string());
  Editor e;
  e.form->emulatorCommand = {"atari800", "-run"};
  ASSERT_TRUE(e.form->ExecuteAction("Run_viewProgram"));
  EXPECT_TRUE(e.platform.messages.empty());
  ASSERT_EQ(e.platform.programs.size(), 1u);
  const std::vector<std::string>& command = e.platform.programs[0].command;
  ASSERT_EQ(command.size(), 3u);
  EXPECT_EQ(command[0], "atari800");
  EXPECT_EQ(command[1], "-run");
  // Copied out, because command refers into the platform's list, which the second run adds to.
  const std::string first = command[2];
  const std::string folder = std::filesystem::path(first).parent_path().string();
  EXPECT_EQ(std::filesystem::path(folder).parent_path(), dir.path());
  // Only the owner may enter the folder or read and write the file.
  EXPECT_EQ(ModeOf(folder), 0700);
  EXPECT_EQ(ModeOf(first), 0600);
  EXPECT_EQ(ReadBytes(first), WriteViewProgram(e.form->document));

  // Each run its own file, so an emulator still running keeps what it was given.
  e.form->document.setCell(0, 0, 0x41);
  e.form->ExecuteAction("Run_viewProgram");
  ASSERT_EQ(e.platform.programs.size(), 2u);
  const std::string second = e.platform.programs[1].command.back();
  EXPECT_NE(second, first);
  EXPECT_EQ(ReadBytes(second), WriteViewProgram(e.form->document));
  // The first file still holds the program from before the cell changed.
  EXPECT_NE(ReadBytes(first), ReadBytes(second));

  // An emulator that fails later is reported then.
  e.platform.programs[0].onFailure("ended with exit status 3");
  // The start itself reported nothing, so this one message comes from the callback, which puts the
  // whole command in quotes before the reason.
  ASSERT_EQ(e.platform.messages.size(), 1u);
  EXPECT_EQ(e.platform.messages[0].text, "The emulator \"atari800 -run\" ended with exit status 3.");
  EXPECT_EQ(e.platform.messages[0].icon, MsgIcon::Error);

  // Destroys the form while dir is still there, so the checks see what its destruction removed:
  // the files of both runs and their folder.
  e.form.reset();
  EXPECT_FALSE(std::filesystem::exists(folder)) << "the editor's files outlive it";
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(ViewProgramInTheEditor, RunReportsAMissingEmulatorAndWhatCouldNotBeDone) {
  TempDir dir;
  // The run can stop at three points: before anything is done when no emulator is named, at the
  // temporary folder, or at the start itself. started tells whether the platform was asked to
  // start a program, so it is true even where that start failed.
  const struct {
    std::vector<std::string> emulator;
    std::string temporaryFolder;
    std::string startResult;
    std::string message;
    bool started;
  } cases[] = {
      {{}, dir.path().string(), "",
       "No emulator is named. Start the editor with --emulator COMMAND or set TESSARIN_EMULATOR, for example to "
       "\"atari800 -run\".",
       false},
      {{"no-such-emulator"}, dir.path().string(), "No such file or directory",
       "The emulator \"no-such-emulator\" could not be started: No such file or directory.", true},
      {{"atari800"}, dir.file("missing"), "", "Cannot create a temporary folder in \"" + dir.file("missing") + "\". No such file or directory.", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const TemporaryFolderAt temporary(c.temporaryFolder);
    Editor e;
    e.form->emulatorCommand = c.emulator;
    // The platform's answer to a start, with the reason for a failure. The cases that stop earlier
    // do not use it.
    e.platform.programResults = {c.startResult};
    e.form->ExecuteAction("Run_viewProgram");
    EXPECT_EQ(e.platform.programs.size(), c.started ? 1u : 0u);
    ASSERT_EQ(e.platform.messages.size(), 1u);
    EXPECT_EQ(e.platform.messages[0].text, c.message);
  }
}

}  // namespace
}  // namespace tessarin::testing
