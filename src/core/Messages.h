#pragma once
// The message boxes a window shows, titled with the program's name: notices, failed file
// operations in the system's words, requests not carried out, and Yes/No questions.
#include <functional>
#include <string>

#include "base/FileIO.h"
#include "core/Platform.h"

namespace tessarin {

// The program's name: the messages' title, and the start of the main window's caption.
constexpr const char* kProgramTitle = "Atari Tessarin";

class Messages {
 public:
  // beforeShown runs before every box, so that what a handler changed so far shows behind it.
  explicit Messages(Platform& platform, std::function<void()> beforeShown = {})
      : platform_(platform), beforeShown_(std::move(beforeShown)) {}

  void ShowMessage(const std::string& text);
  void ShowError(const std::string& text);    // a failed file operation: the system's text
  void ShowWarning(const std::string& text);  // a request that was not carried out
  // Whether the operation succeeded; its failure shown as ShowError shows it.
  bool Succeeded(const IoStatus& status);
  bool Ask(const std::string& text);  // a Yes/No question titled "Atari Tessarin"
  bool Ask(const std::string& title, const std::string& text);
  MsgResult MessageBox(const std::string& title, const std::string& text, MsgIcon icon, MsgButtons buttons);

 private:
  Platform& platform_;
  std::function<void()> beforeShown_;
};

}  // namespace tessarin
