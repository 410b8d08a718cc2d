#pragma once
// Shared by the export tests: a main window with two real fonts drawn in known colours, and
// a way to run the outside tools (assembler, image reader, the command-line tool).
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "ScriptedPlatform.h"
#include "TempDir.h"
#include "core/TMainForm.h"
#include "document/Palette.h"

extern char** environ;

namespace tessarin::testing {

// Fonts whose bytes differ almost everywhere, so a mix-up of font 1 and font 2 shows.
inline const char* kExportFont1 = "fonts/atari-os-intl.fnt";
inline const char* kExportFont2 = "fonts/eba_GOTHIC.FNT";

inline void FillFont(FontMemory& ft, int font, const std::string& sharedName) {
  const std::vector<unsigned char> bytes = ReadBytes(SharedData(sharedName));
  const std::size_t n = std::min<std::size_t>(bytes.size(), kFontBytes);
  std::copy_n(bytes.begin(), n, ft.begin() + (font == 1 ? kFontBytes : 0));
}

inline void FillFont(Document& document, int font, const std::string& sharedName) {
  FontMemory ft = document.ft();
  FillFont(ft, font, sharedName);
  document.setFonts(ft);
}

struct ExportScene {
  ScriptedPlatform platform;
  std::unique_ptr<TMainForm> form = std::make_unique<TMainForm>(platform);

  explicit ExportScene(ColorMode mode = ColorMode::Graphics0) {
    form->document.setPalette(EmbeddedPalette());
    form->document.setRegisters(kDefaultRegisters);
    form->document.setMode(mode);
    FillFont(form->document, 0, kExportFont1);
    FillFont(form->document, 1, kExportFont2);
    form->RedrawSet();
  }
};

// Runs a program without a shell; its standard output and error go to the named files.
// The result is its exit status, or -1 when it could not be started or did not exit.
inline int RunProgram(const std::vector<std::string>& argv, const std::string& outFile = "/dev/null",
                      const std::string& errFile = "/dev/null") {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int started = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

inline std::string ReadText(const std::string& path) {
  const std::vector<unsigned char> bytes = ReadBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace tessarin::testing
