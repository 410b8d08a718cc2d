#pragma once
// The editor's own reading of its command line, before any window or display exists:
// "--help" and "--version" answer and end the program, "--" ends the options, and every
// other argument goes on to the start-up unchanged.
#include <string>
#include <vector>

namespace tessarin {

struct EditorCommandLine {
  enum class Request { Start, Help, Version };
  Request request = Request::Start;
  // What the start-up gets: the arguments less the first "--".
  std::vector<std::string> startArguments;
};

EditorCommandLine ReadEditorCommandLine(const std::vector<std::string>& arguments);

// What "--help" and "--version" print.
std::string EditorUsage();
std::string EditorVersion();

}  // namespace tessarin
