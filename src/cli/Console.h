#pragma once
// Where tessarin-cli reports: standard error, one line per message, each after a prefix
// (the tool's name and, while a file is read, that file's name).
#include <ostream>
#include <string>
#include <string_view>

namespace tessarin {

// The text with its control characters, and bytes that are no UTF-8, written as escapes
// ("\n", "\t", "\xHH", a backslash doubled), so it stays one line and cannot drive a terminal.
std::string EscapeControls(std::string_view text);

class Console {
 public:
  Console(std::ostream& err, std::string prefix) : err_(err), prefix_(std::move(prefix)) {}

  void setPrefix(std::string prefix) { prefix_ = std::move(prefix); }

  // One line on standard error, whatever the text holds.
  void printLine(const std::string& text);

 private:
  std::ostream& err_;
  std::string prefix_;
};

}  // namespace tessarin
