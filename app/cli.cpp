// tessarin-cli: the editor's formats, exports and pictures on the command line, without a window.
#include <exception>
#include <iostream>

#include "cli/CommandLine.h"

int main(int argc, char** argv) {
  try {
    return tessarin::RunCommandLine(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "tessarin-cli: " << e.what() << '\n';
    return tessarin::kExitFailed;
  }
}
