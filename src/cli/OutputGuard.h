#pragma once
// An OUTPUT that is one of the files a command reads would be replaced by what was made from
// it: swapped arguments must not turn a font into its export.
#include <initializer_list>
#include <string>
#include <string_view>

#include "cli/Console.h"

namespace tessarin {

struct ReadFile {
  std::string_view role;  // how the usage names it: "INPUT", "--view"
  std::string path;       // empty: not given
};

// True, after saying so, when OUTPUT is one of the files under any name or link.
bool OutputIsAnInput(const std::string& output, std::initializer_list<ReadFile> inputs, Console& console);

}  // namespace tessarin
