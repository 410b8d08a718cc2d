#include "cli/OutputGuard.h"

#include <filesystem>

namespace tessarin {

bool OutputIsAnInput(const std::string& output, std::initializer_list<ReadFile> inputs, Console& console) {
  for (const ReadFile& input : inputs) {
    if (input.path.empty()) continue;
    // A link or another name of the same file counts as the same.
    std::error_code ec;
    if (std::filesystem::equivalent(input.path, output, ec)) {
      console.printLine(output + ": OUTPUT is the " + std::string(input.role) +
                        " file; it would be overwritten (see tessarin-cli --help)");
      return true;
    }
  }
  return false;
}

}  // namespace tessarin
