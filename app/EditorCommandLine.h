#pragma once
// The editor's own reading of its command line, before any window or display exists:
// "--help" and "--version" answer and end the program wherever they stand before "--";
// "--emulator COMMAND" names the emulator, "--palette ntsc|pal|FILE" the palette and
// "--data-folder" asks for a folder of the editor's own for its default files, all before
// the first file name, after which they are file names too; "--" ends the options, and
// every other argument goes on to the start-up unchanged.
#include <optional>
#include <string>
#include <vector>

namespace tessarin {

struct EditorCommandLine {
  enum class Request { Start, Help, Version, Wrong };
  Request request = Request::Start;
  // What the start-up gets: the arguments less the first "--" and the options.
  std::vector<std::string> startArguments;
  // The value of "--emulator", the last one given.
  std::optional<std::string> emulator;
  // The value of "--palette", the last one given: "ntsc", "pal" or a palette file.
  std::optional<std::string> palette;
  // "--data-folder": the default files are kept in the editor's data folder rather than
  // in the current folder.
  bool dataFolder = false;
  // Why the command line is wrong (Request::Wrong).
  std::string error;
};

EditorCommandLine ReadEditorCommandLine(const std::vector<std::string>& arguments);

// The emulator command's words: from "--emulator", else from the environment's
// TESSARIN_EMULATOR (null when it is not set), split at spaces; nothing is quoted or
// expanded. Empty when neither names one.
std::vector<std::string> EmulatorCommand(const EditorCommandLine& line, const char* environment);

// The editor's data folder, with a trailing '/', as the XDG base directories give it:
// XDG_DATA_HOME/atari-tessarin, or HOME/.local/share/atari-tessarin where XDG_DATA_HOME is
// not set, empty or relative (null: not set). Empty when HOME is no absolute folder either.
std::string EditorDataFolder(const char* xdgDataHome, const char* home);

// What "--help" and "--version" print.
std::string EditorUsage();
std::string EditorVersion();

}  // namespace tessarin
