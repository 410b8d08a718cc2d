#pragma once
// Everything the model asks of the desktop goes through this interface: the Qt shell
// implements it with real dialogs, the clipboard and a timer; tests script it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Canvas.h"

namespace tessarin {

enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgButtons { Ok, YesNo };
enum class MsgResult { Ok, Yes, No };

struct FileDialogRequest {
  std::string filter;      // "Label|*.a;*.b|Label 2|*.c"
  std::string initialDir;  // empty: the toolkit's choice
  std::string fileName;    // proposed name, usually empty
  std::string defaultExt;  // without the dot, added when the typed name has no extension
};

// The windows that are shown modally from the main window.
enum class ModalWindow { ColorSelector, ExportWindow, ConvertPicture };
// The windows that stand beside the main window, each shown until the user closes it.
enum class ModelessWindow { Map };

class Platform {
 public:
  virtual ~Platform() = default;

  virtual MsgResult messageBox(const std::string& title, const std::string& text, MsgIcon icon,
                               MsgButtons buttons) = 0;
  // The chosen file name, or nothing when the user cancelled.
  virtual std::optional<std::string> openFileDialog(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> saveFileDialog(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> inputBox(const std::string& title, const std::string& prompt,
                                              const std::string& defaultText) = 0;
  // The clipboard as UTF-8 text; empty when it holds no text.
  virtual std::string clipboardText() = 0;
  virtual void setClipboardText(const std::string& text) = 0;
  // Puts a picture on the clipboard in its place, as the image types paint programs paste
  // (PNG and BMP).
  virtual void setClipboardImage(const Canvas& picture) = 0;
  virtual void beep() = 0;
  virtual void openUrl(const std::string& url) = 0;
  // Runs the window's modal loop; returns when the window closes.
  virtual void showModal(ModalWindow window) = 0;
  // Shows the window (raised, when it is open already) and returns at once.
  virtual void showWindow(ModelessWindow window) = 0;
  // A one-shot timer on the user-interface thread. Starting it again restarts it;
  // stopping a timer that is not running does nothing.
  virtual void startTimer(int milliseconds, std::function<void()> onFire) = 0;
  virtual void stopTimer() = 0;
  // Ends the program at once (after the quit question).
  virtual void terminate() = 0;
  // Starts a program and returns at once, without waiting for it: command[0] is the program
  // (looked up in PATH when it holds no '/'), the other words its arguments, each passed as
  // it is, with no shell. The result is empty when it runs, else the system's reason. Should
  // it later end in failure (an exit status other than 0, or a signal), onFailure gets a
  // description ("ended with exit status 3") on the user-interface thread.
  virtual std::string startProgram(const std::vector<std::string>& command,
                                   std::function<void(const std::string&)> onFailure) = 0;
};

}  // namespace tessarin
