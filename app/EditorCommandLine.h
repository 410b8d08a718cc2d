#pragma once
// The editor's own reading of its command line, before any window or display exists:
// "--help" and "--version" answer and end the program wherever they stand before "--";
// "--emulator COMMAND" names the emulator and "--palette ntsc|pal|FILE" the palette, both
// before the first file name, after which they are file names too; "--" ends the options,
// and every other argument goes on to the start-up unchanged.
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
  // Why the command line is wrong (Request::Wrong).
  std::string error;
};

EditorCommandLine ReadEditorCommandLine(const std::vector<std::string>& arguments);

// The emulator command's words: from "--emulator", else from the environment's
// TESSARIN_EMULATOR (null when it is not set), split at spaces; nothing is quoted or
// expanded. Empty when neither names one.
std::vector<std::string> EmulatorCommand(const EditorCommandLine& line, const char* environment);

// What "--help" and "--version" print.
std::string EditorUsage();
std::string EditorVersion();

}  // namespace tessarin
