#pragma once
// The platform of the command-line tool: no windows and no one to ask. Messages go to
// standard error as single lines; questions are answered No, file dialogs cancelled.
#include <ostream>
#include <string_view>

#include "core/Platform.h"

namespace tessarin {

// The text with its control characters, and bytes that are no UTF-8, written as escapes
// ("\n", "\t", "\xHH", a backslash doubled), so it stays one line and cannot drive a terminal.
std::string EscapeControls(std::string_view text);

class ConsolePlatform : public Platform {
 public:
  ConsolePlatform(std::ostream& err, std::string prefix) : err_(err), prefix_(std::move(prefix)) {}

  int messagesShown() const { return messagesShown_; }
  // What stands before each line, e.g. the tool's name and the file being read.
  void setPrefix(std::string prefix) { prefix_ = std::move(prefix); }

  MsgResult messageBox(const std::string& title, const std::string& text, MsgIcon icon,
                       MsgButtons buttons) override;
  std::optional<std::string> openFileDialog(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> saveFileDialog(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> inputBox(const std::string&, const std::string&,
                                      const std::string&) override {
    return std::nullopt;
  }
  std::string clipboardText() override { return {}; }
  void setClipboardText(const std::string&) override {}
  void beep() override {}
  void openUrl(const std::string&) override {}
  void showModal(ModalWindow) override {}
  void startTimer(int, std::function<void()>) override {}
  void stopTimer() override {}
  void terminate() override {}

  // One line on standard error, whatever the text holds.
  void printLine(const std::string& text);

 private:
  std::ostream& err_;
  std::string prefix_;
  int messagesShown_ = 0;
};

}  // namespace tessarin
