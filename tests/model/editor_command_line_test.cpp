// The editor's command line: the two answers, the end of the options, and what reaches
// the start-up.
#include "EditorCommandLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <memory>
#include <sstream>

#include "ScriptedPlatform.h"
#include "TempDir.h"
#include "core/TMainForm.h"

namespace tessarin {
namespace {

using Request = EditorCommandLine::Request;
using Args = std::vector<std::string>;
using testing::ReadBytes;
using testing::ScriptedPlatform;
using testing::SharedData;
using testing::TempDir;
using testing::WriteBytes;

// The arguments as a failing case shows them: each in brackets, so that empty ones show.
std::string Shown(const Args& arguments) {
  std::string shown;
  for (const auto& a : arguments) shown += "[" + a + "]";
  return shown;
}

TEST(EditorCommandLine, ReadsTheTwoAnswersAndTheEndOfTheOptions) {
  const struct {
    Args arguments;
    Request request;
    Args start;
  } cases[] = {
      {{}, Request::Start, {}},
      {{"--help"}, Request::Help, {}},
      {{"--version"}, Request::Version, {}},
      // Wherever they stand before "--", and the first of them wins.
      {{"font.fnt", "--help"}, Request::Help, {}},
      {{"--version", "--help"}, Request::Version, {}},
      {{"--help", "--version"}, Request::Help, {}},
      // "--" is no argument of its own, and what follows it is a file name.
      {{"--"}, Request::Start, {}},
      {{"--", "-x.fnt"}, Request::Start, {"-x.fnt"}},
      {{"--", "--help"}, Request::Start, {"--help"}},
      {{"--", "--version", "a.fnt"}, Request::Start, {"--version", "a.fnt"}},
      {{"a.fnt", "--", "b.fnt"}, Request::Start, {"a.fnt", "b.fnt"}},
      {{"--", "--"}, Request::Start, {"--"}},
      // Everything else is the start-up's, as it was given: look-alikes, the toolkit's
      // options, short forms and empty names included.
      {{"-x.fnt"}, Request::Start, {"-x.fnt"}},
      {{"-h"}, Request::Start, {"-h"}},
      {{"-v"}, Request::Start, {"-v"}},
      {{"--Help"}, Request::Start, {"--Help"}},
      {{"--help=1"}, Request::Start, {"--help=1"}},
      {{"--versions"}, Request::Start, {"--versions"}},
      {{"-platform", "a.fnt"}, Request::Start, {"-platform", "a.fnt"}},
      {{"", "-"}, Request::Start, {"", "-"}},
  };
  for (const auto& c : cases) {
    const std::string shown = Shown(c.arguments);
    const EditorCommandLine line = ReadEditorCommandLine(c.arguments);
    EXPECT_EQ(line.request, c.request) << shown;
    EXPECT_EQ(line.startArguments, c.start) << shown;
  }
}

// "--emulator" takes the next argument whatever it is, wins over the environment, and is
// split at spaces only: no quotes, no expansion, the words as they are.
TEST(EditorCommandLine, NamesTheEmulatorByOptionOrEnvironment) {
  const struct {
    Args arguments;
    const char* environment;
    Request request;
    Args start;
    Args emulator;
  } cases[] = {
      {{}, nullptr, Request::Start, {}, {}},
      {{}, "atari800 -run", Request::Start, {}, {"atari800", "-run"}},
      {{"--emulator", "atari800 -run", "a.fnt"}, nullptr, Request::Start, {"a.fnt"}, {"atari800", "-run"}},
      // After the first file name it is a file name too.
      {{"a.fnt", "--emulator", "xe"}, "atari800 -run", Request::Start, {"a.fnt", "--emulator", "xe"}, {"atari800", "-run"}},
      {{"--emulator", "a", "--emulator", "b"}, nullptr, Request::Start, {}, {"b"}},
      {{"--emulator", "--help"}, nullptr, Request::Start, {}, {"--help"}},
      {{"--emulator", ""}, "atari800", Request::Start, {}, {}},
      {{}, "  emu   -x  '$HOME/a b'  \"c\"  ", Request::Start, {}, {"emu", "-x", "'$HOME/a", "b'", "\"c\""}},
      {{}, "a\tb", Request::Start, {}, {"a\tb"}},
      {{"--", "--emulator", "x"}, nullptr, Request::Start, {"--emulator", "x"}, {}},
      {{"a.fnt", "--emulator"}, nullptr, Request::Start, {"a.fnt", "--emulator"}, {}},
      {{"--emulator"}, nullptr, Request::Wrong, {}, {}},
  };
  for (const auto& c : cases) {
    const std::string shown = Shown(c.arguments);
    const EditorCommandLine line = ReadEditorCommandLine(c.arguments);
    EXPECT_EQ(line.request, c.request) << shown;
    EXPECT_EQ(line.startArguments, c.start) << shown;
    EXPECT_EQ(EmulatorCommand(line, c.environment), c.emulator) << shown;
  }
  EXPECT_NE(ReadEditorCommandLine({"--emulator"}).error.find("--emulator needs a command"), std::string::npos);
}

// "--palette" takes the next argument whatever it is, before the first file name only.
TEST(EditorCommandLine, NamesThePaletteBeforeTheFiles) {
  using Palette = std::optional<std::string>;
  const struct {
    Args arguments;
    Request request;
    Args start;
    Palette palette;
  } cases[] = {
      {{}, Request::Start, {}, {}},
      {{"--palette", "pal"}, Request::Start, {}, "pal"},
      {{"--palette", "my.act", "a.fnt"}, Request::Start, {"a.fnt"}, "my.act"},
      {{"--palette", "ntsc", "--palette", "./pal"}, Request::Start, {}, "./pal"},
      {{"--emulator", "emu", "--palette", "pal", "v.atrview"}, Request::Start, {"v.atrview"}, "pal"},
      {{"--palette", "--help"}, Request::Start, {}, "--help"},
      {{"a.fnt", "--palette", "pal"}, Request::Start, {"a.fnt", "--palette", "pal"}, {}},
      {{"--", "--palette", "pal"}, Request::Start, {"--palette", "pal"}, {}},
      {{"--palette"}, Request::Wrong, {}, {}},
      {{"--palette", ""}, Request::Wrong, {}, {}},
  };
  for (const auto& c : cases) {
    const std::string shown = Shown(c.arguments);
    const EditorCommandLine line = ReadEditorCommandLine(c.arguments);
    EXPECT_EQ(line.request, c.request) << shown;
    EXPECT_EQ(line.startArguments, c.start) << shown;
    EXPECT_EQ(line.palette, c.palette) << shown;
  }
  EXPECT_NE(ReadEditorCommandLine({"--palette"}).error.find("--palette needs ntsc, pal or a palette file"),
            std::string::npos);
}

// "--data-folder" takes no value, before the first file name only, as the desktop entry
// gives it: "tessarin --data-folder -- FILE".
TEST(EditorCommandLine, AsksForTheDataFolderBeforeTheFiles) {
  const struct {
    Args arguments;
    bool dataFolder;
    Args start;
  } cases[] = {
      {{}, false, {}},
      {{"--data-folder"}, true, {}},
      {{"--data-folder", "--"}, true, {}},
      {{"--data-folder", "--", "/home/u/game.fn2"}, true, {"/home/u/game.fn2"}},
      {{"--data-folder", "--data-folder", "a.fnt"}, true, {"a.fnt"}},
      {{"--palette", "pal", "--data-folder", "--emulator", "emu", "a.fnt"}, true, {"a.fnt"}},
      {{"--data-folder", "--palette", "pal"}, true, {}},
      {{"a.fnt", "--data-folder"}, false, {"a.fnt", "--data-folder"}},
      {{"--", "--data-folder"}, false, {"--data-folder"}},
      {{"--data-folder=/x"}, false, {"--data-folder=/x"}},
      {{"--emulator", "--data-folder"}, false, {}},
  };
  for (const auto& c : cases) {
    const std::string shown = Shown(c.arguments);
    const EditorCommandLine line = ReadEditorCommandLine(c.arguments);
    EXPECT_EQ(line.request, Request::Start) << shown;
    EXPECT_EQ(line.dataFolder, c.dataFolder) << shown;
    EXPECT_EQ(line.startArguments, c.start) << shown;
  }
}

// The data folder as the XDG base directories name it: relative names do not count.
TEST(EditorCommandLine, WorksOutTheDataFolderFromTheEnvironment) {
  const struct {
    const char* xdgDataHome;
    const char* home;
    std::string folder;
  } cases[] = {
      {nullptr, "/home/u", "/home/u/.local/share/atari-tessarin/"},
      {"", "/home/u/", "/home/u/.local/share/atari-tessarin/"},
      {"share", "/home/u", "/home/u/.local/share/atari-tessarin/"},
      {"/data", "/home/u", "/data/atari-tessarin/"},
      {"/data//", nullptr, "/data/atari-tessarin/"},
      {"/", "/home/u", "/atari-tessarin/"},
      {nullptr, "/", "/.local/share/atari-tessarin/"},
      {nullptr, nullptr, ""},
      {"data", "home", ""},
      {"", "", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EditorDataFolder(c.xdgDataHome, c.home), c.folder)
        << (c.xdgDataHome ? c.xdgDataHome : "(unset)") << ", " << (c.home ? c.home : "(unset)");
}

TEST(EditorCommandLine, VersionIsTheBuildsFourPartVersion) {
  ScriptedPlatform platform;
  TMainForm form(platform);
  EXPECT_EQ(EditorVersion(), "tessarin " + form.GetExeVersionText() + "\n");
}

// The help names every key the main window answers to, so the two cannot drift apart.
TEST(EditorCommandLine, HelpListsEveryShortcutOfTheMainWindow) {
  ScriptedPlatform platform;
  TMainForm form(platform);
  const std::string help = EditorUsage();
  const auto keysAt = help.find("\nKeys:\n");
  ASSERT_NE(keysAt, std::string::npos);
  std::istringstream keys(help.substr(keysAt, help.find("\n\n", keysAt + 1) - keysAt));
  std::vector<std::string> words{std::istream_iterator<std::string>(keys), {}};
  int shortcuts = 0;
  for (const auto* list : {&form.ActionListNormalModeOnly, &form.ActionList2}) {
    for (const TAction* action : *list) {
      if (action->ShortCut.empty()) continue;
      ++shortcuts;
      EXPECT_NE(std::find(words.begin(), words.end(), action->ShortCut), words.end())
          << action->Name << " (" << action->ShortCut << ") is missing from the help";
    }
  }
  EXPECT_GT(shortcuts, 10);
  for (const char* part : {"Usage: tessarin [--emulator COMMAND] [--palette ntsc|pal|FILE] [--data-folder] [FILE]",
                           "--help", "--version", "--emulator", "--palette", "--data-folder", "XDG_DATA_HOME",
                           "TESSARIN_EMULATOR", ".atrview", ".fn2", ".fnt", "default.atrview", "tovi.act",
                           "Default.fnt", "man tessarin"})
    EXPECT_NE(help.find(part), std::string::npos) << part;
}

// A font whose name begins with a dash starts after "--" as it does under a name that
// cannot be taken for an option.
TEST(EditorCommandLine, AFileAfterTheEndOfTheOptionsStartsAsItWouldWithAPath) {
  TempDir dir;
  const auto font = ReadBytes(SharedData("fonts/eba_GOTHIC.FNT"));
  ASSERT_EQ(font.size(), 1024u);
  WriteBytes("-x.fnt", font);
  const auto started = [&](const Args& arguments) {
    auto platform = std::make_unique<ScriptedPlatform>();
    auto form = std::make_unique<TMainForm>(*platform);
    form->FormCreate(ReadEditorCommandLine(arguments).startArguments);
    EXPECT_TRUE(platform->messages.empty()) << platform->messages.front().text;
    return std::make_pair(std::move(platform), std::move(form));
  };
  const auto [p1, dashed] = started({"--", "-x.fnt"});
  const auto [p2, pathed] = started({"./-x.fnt"});
  EXPECT_TRUE(std::equal(font.begin(), font.end(), dashed->document.ft().begin()));
  EXPECT_EQ(dashed->document.ft(), pathed->document.ft());
  EXPECT_EQ(dashed->document.fname1(), "-x.fnt");
  EXPECT_EQ(dashed->Caption, pathed->Caption);
  EXPECT_FALSE(std::filesystem::exists("Default.fnt")) << "a font start, not the default start";
}

}  // namespace
}  // namespace tessarin
