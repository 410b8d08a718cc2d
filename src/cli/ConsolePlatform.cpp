#include "cli/ConsolePlatform.h"

namespace tessarin {

void ConsolePlatform::printLine(const std::string& text) {
  std::string line = prefix_;
  // Control characters from a file name or a file's content must not break the line or
  // drive the terminal.
  for (const char c : text) line.push_back(static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c);
  err_ << line << '\n';
  err_.flush();
}

}  // namespace tessarin
