// The view as a program from the editor: "Export view as program…" writes it where the user
// says; the run writes it to a file of the editor's own and starts the user's emulator with
// it, reporting what goes wrong.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>

#include "ScriptedPlatform.h"
#include "TempDir.h"
#include "base/PrivateFolder.h"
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

std::string Repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// The mask drops the file type and keeps the permission bits: a regular file's 0100600 gives 0600.
// A path that cannot be read gives -1, which equals no mode.
int ModeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

struct Editor {
  ScriptedPlatform platform;
  std::unique_ptr<TMainForm> form = std::make_unique<TMainForm>(platform);
  Editor() {
    form->document.setMode(ColorMode::Graphics12);
    form->document.setCell(3, 4, 0xC1);
    form->document.setLineFont(5, 2);
  }
};

TEST(ViewProgramInTheEditor, ExportWritesTheProgramWhereTheUserSays) {
  TempDir dir;
  Editor e;
  e.platform.files = {dir.file("view.xex"), std::nullopt};
  ASSERT_TRUE(e.form->ExecuteAction("Export_viewProgram"));
  ASSERT_TRUE(e.platform.messages.empty());
  EXPECT_EQ(ReadBytes(dir.file("view.xex")), WriteViewProgram(e.form->document));
  ASSERT_EQ(e.platform.dialogs.size(), 1u);
  EXPECT_TRUE(e.platform.dialogs[0].save);
  EXPECT_EQ(e.platform.dialogs[0].request.filter, "Atari program (*.xex)|*.xex");
  EXPECT_EQ(e.platform.dialogs[0].request.defaultExt, "xex");
  EXPECT_EQ(e.form->files.pathf, dir.path().string() + "/");

  // Cancelled: nothing written, nothing said.
  e.form->document.setCell(0, 0, 1);
  e.form->ExecuteAction("Export_viewProgram");
  EXPECT_NE(ReadBytes(dir.file("view.xex")), WriteViewProgram(e.form->document));
  EXPECT_TRUE(e.platform.messages.empty());

  // A failed write says why and leaves the file that was there.
  const auto before = ReadBytes(dir.file("view.xex"));
  e.platform.files = {dir.file("view.xex")};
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
  const TemporaryFolderAt temporary(dir.path().string());
  Editor e;
  e.form->viewProgram.emulatorCommand = {"atari800", "-run"};
  ASSERT_TRUE(e.form->ExecuteAction("Run_viewProgram"));
  EXPECT_TRUE(e.platform.messages.empty());
  ASSERT_EQ(e.platform.programs.size(), 1u);
  const std::vector<std::string>& command = e.platform.programs[0].command;
  ASSERT_EQ(command.size(), 3u);
  EXPECT_EQ(command[0], "atari800");
  EXPECT_EQ(command[1], "-run");
  const std::string first = command[2];
  const std::string folder = std::filesystem::path(first).parent_path().string();
  EXPECT_EQ(std::filesystem::path(folder).parent_path(), dir.path());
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
  EXPECT_NE(ReadBytes(first), ReadBytes(second));

  // An emulator that fails later is reported then.
  e.platform.programs[0].onFailure("ended with exit status 3");
  ASSERT_EQ(e.platform.messages.size(), 1u);
  EXPECT_EQ(e.platform.messages[0].text, "The emulator \"atari800 -run\" ended with exit status 3.");
  EXPECT_EQ(e.platform.messages[0].icon, MsgIcon::Error);

  e.form.reset();
  EXPECT_FALSE(std::filesystem::exists(folder)) << "the editor's files outlive it";
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(ViewProgramInTheEditor, RunReportsAMissingEmulatorAndWhatCouldNotBeDone) {
  TempDir dir;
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
      // A command of any length is shown by its first 200 characters, counted as the user
      // reads them: UTF-8 characters, and each byte that is no UTF-8.
      {{std::string(120000, 'x')}, dir.path().string(), "No such file or directory",
       "The emulator \"" + std::string(200, 'x') + "…\" could not be started: No such file or directory.", true},
      {{std::string(150, 'y'), std::string(49, 'z')}, dir.path().string(), "No such file or directory",
       "The emulator \"" + std::string(150, 'y') + " " + std::string(49, 'z') + "\" could not be started: No such file or directory.", true},
      {{Repeated("é", 120), Repeated("\xE2\x82\xAC", 100)}, dir.path().string(), "No such file or directory",
       "The emulator \"" + Repeated("é", 120) + " " + Repeated("\xE2\x82\xAC", 79) + "…\" could not be started: No such file or directory.", true},
      {{std::string(300, '\xFF')}, dir.path().string(), "No such file or directory",
       "The emulator \"" + std::string(200, '\xFF') + "…\" could not be started: No such file or directory.", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const TemporaryFolderAt temporary(c.temporaryFolder);
    Editor e;
    e.form->viewProgram.emulatorCommand = c.emulator;
    e.platform.programResults = {c.startResult};
    e.form->ExecuteAction("Run_viewProgram");
    EXPECT_EQ(e.platform.programs.size(), c.started ? 1u : 0u);
    ASSERT_EQ(e.platform.messages.size(), 1u);
    EXPECT_EQ(e.platform.messages[0].text, c.message);
  }
}

// What lies in a folder, by name, with the bytes of each file.
std::map<std::string, std::vector<unsigned char>> Contents(const std::filesystem::path& folder) {
  std::map<std::string, std::vector<unsigned char>> contents;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    contents[entry.path().filename().string()] = ReadBytes(entry.path().string());
  return contents;
}

std::vector<std::string> PrivateFolders(const std::filesystem::path& in) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(in))
    if (entry.path().filename().string().rfind("tessarin-", 0) == 0) found.push_back(entry.path().string());
  return found;
}

TEST(ViewProgramInTheEditor, RunRefusesATemporaryFolderWhereOthersCouldReplaceItsFiles) {
  const struct {
    mode_t mode;
    uid_t owner;  // 0: the test's own user
    bool refused;
  } cases[] = {
      {0777, 0, true},     // anyone may rename what stands in it
      {0770, 0, true},     // the group's members too
      {01777, 0, false},   // the sticky bit: each may rename only their own
      {0755, 0, false},    // written by its owner alone
      {01777, 1600, true}, // its owner may rename anything in it
  };
  const std::string advice = " Set TMPDIR to a folder of your own.";
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " owned by " + std::to_string(c.owner));
    TempDir dir;
    const std::string shared = dir.file("shared");
    std::filesystem::create_directory(shared);
    ASSERT_EQ(::chmod(shared.c_str(), c.mode), 0);
    if (c.owner != 0 && (::geteuid() != 0 || ::chown(shared.c_str(), c.owner, c.owner) != 0)) {
      std::cout << "  (a folder of another user needs the superuser: not tried)\n";
      continue;
    }
    const TemporaryFolderAt temporary(shared);
    Editor e;
    e.form->viewProgram.emulatorCommand = {"atari800"};
    e.form->ExecuteAction("Run_viewProgram");
    EXPECT_EQ(PrivateFolders(shared).empty(), c.refused);
    EXPECT_EQ(e.platform.programs.size(), c.refused ? 0u : 1u);
    if (!c.refused) {
      EXPECT_TRUE(e.platform.messages.empty());
      continue;
    }
    ASSERT_EQ(e.platform.messages.size(), 1u);
    EXPECT_EQ(e.platform.messages[0].icon, MsgIcon::Error);
    EXPECT_EQ(e.platform.messages[0].text,
              c.owner != 0 ? "The temporary folder \"" + shared +
                                 "\" belongs to another user, who could replace the editor's files there." + advice
                           : "The temporary folder \"" + shared +
                                 "\" may be written by other users and has no sticky bit: anyone of them could "
                                 "replace the editor's files there." + advice);
  }
}

// Another user who could rename the private folder (a temporary folder without the sticky
// bit, as it was allowed once) puts a link to a folder of the user's own in its place.
TEST(ViewProgramInTheEditor, AFolderSwappedForALinkLeadsNoWriteAndNoRemovalThere) {
  for (const bool runAgain : {false, true}) {
    SCOPED_TRACE(runAgain ? "run again, then quit" : "quit");
    TempDir dir;
    const TemporaryFolderAt temporary(dir.path().string());
    const std::filesystem::path victim = dir.path() / "victim";
    std::filesystem::create_directory(victim);
    WriteBytes((victim / "view-2.xex").string(), {'m', 'i', 'n', 'e'});
    WriteBytes((victim / "notes.txt").string(), {'k', 'e', 'e', 'p'});
    const auto victimHeld = Contents(victim);

    Editor e;
    e.form->viewProgram.emulatorCommand = {"atari800"};
    e.form->ExecuteAction("Run_viewProgram");
    ASSERT_EQ(e.platform.programs.size(), 1u);
    const std::filesystem::path made = std::filesystem::path(e.platform.programs[0].command.back()).parent_path();
    const std::filesystem::path moved = dir.path() / "moved";
    std::filesystem::rename(made, moved);
    std::filesystem::create_directory_symlink(victim, made);

    if (runAgain) {
      e.form->ExecuteAction("Run_viewProgram");
      EXPECT_EQ(e.platform.programs.size(), 1u) << "the emulator was given a file behind the link";
      ASSERT_EQ(e.platform.messages.size(), 1u);
      EXPECT_EQ(e.platform.messages[0].text, "The folder \"" + made.string() +
                                                 "\" is no longer the one the editor made; nothing was left there.");
      EXPECT_EQ(Contents(victim), victimHeld);
      // Given up, with what the editor had put in it; the next run has a folder of its own.
      EXPECT_TRUE(std::filesystem::is_empty(moved));
      e.form->ExecuteAction("Run_viewProgram");
      ASSERT_EQ(e.platform.programs.size(), 2u);
      const std::string again = e.platform.programs[1].command.back();
      EXPECT_NE(std::filesystem::path(again).parent_path(), made);
      EXPECT_EQ(ReadBytes(again), WriteViewProgram(e.form->document));
    }
    e.form.reset();
    EXPECT_EQ(Contents(victim), victimHeld);
    EXPECT_TRUE(std::filesystem::is_symlink(made)) << "what the editor did not make stays";
    EXPECT_EQ(PrivateFolders(dir.path()), std::vector<std::string>{made.string()});
  }
}

TEST(ViewProgramInTheEditor, QuitRemovesOnlyWhatTheEditorMade) {
  TempDir dir;
  const TemporaryFolderAt temporary(dir.path().string() + "//");
  Editor e;
  e.form->viewProgram.emulatorCommand = {"atari800"};
  e.form->ExecuteAction("Run_viewProgram");
  ASSERT_EQ(e.platform.programs.size(), 1u);
  const std::string program = e.platform.programs[0].command.back();
  EXPECT_EQ(program.rfind(dir.path().string() + "/tessarin-", 0), 0u) << program;
  const std::filesystem::path folder = std::filesystem::path(program).parent_path();
  // An emulator that keeps a file of its own beside the program (a saved state).
  WriteBytes((folder / "view-1.sav").string(), {1, 2, 3});
  e.form.reset();
  EXPECT_FALSE(std::filesystem::exists(program));
  ASSERT_TRUE(std::filesystem::is_directory(folder)) << "a file the editor did not make went with it";
  EXPECT_EQ(Contents(folder), (std::map<std::string, std::vector<unsigned char>>{{"view-1.sav", {1, 2, 3}}}));
}

// The program ended by a signal: every editor's folder goes at once, and an editor that
// runs again afterwards makes a new one.
TEST(ViewProgramInTheEditor, EveryPrivateFolderGoesAtOnce) {
  TempDir dir;
  const TemporaryFolderAt temporary(dir.path().string());
  Editor first, second;
  for (Editor* e : {&first, &second}) {
    e->form->viewProgram.emulatorCommand = {"atari800"};
    e->form->ExecuteAction("Run_viewProgram");
  }
  ASSERT_EQ(PrivateFolders(dir.path()).size(), 2u);
  PrivateFolder::RemoveEvery();
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  first.form->ExecuteAction("Run_viewProgram");
  ASSERT_EQ(first.platform.programs.size(), 2u);
  EXPECT_EQ(ReadBytes(first.platform.programs[1].command.back()), WriteViewProgram(first.form->document));
  first.form.reset();
  second.form.reset();
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
}  // namespace tessarin::testing
