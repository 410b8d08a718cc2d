#pragma once
// The real desktop behind the model's platform interface: Qt message boxes, file dialogs,
// the input box, the system clipboard, the beep, the desktop's URL handler and a timer.
#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>
#include <sys/types.h>

#include "core/Platform.h"

namespace tessarin {

// "Label|*.a;*.b|Label 2|*.c" in Qt's form, "Label (*.a *.b);;Label 2 (*.c)".
QString ToQtFileFilter(const std::string& filter);

class QtPlatform : public QObject, public Platform {
  Q_OBJECT
 public:
  QtPlatform();

  // The parent of message boxes and file dialogs (the main window, once it exists).
  void setDialogParent(QWidget* parent) { parent_ = parent; }
  // The dialogs that showModal runs, each built by its maker when it is first shown.
  void registerModal(ModalWindow which, std::function<QDialog*()> make) { makers_[which] = std::move(make); }
  // The windows beside the main one, each built by its maker when it is first shown.
  // A window asked for before its maker was registered (the start's) shows then.
  void registerWindow(ModelessWindow which, std::function<QWidget*()> make);
  // Called after each model call that the timer made, so the windows show the new state.
  void setAfterTimer(std::function<void()> afterTimer) { afterTimer_ = std::move(afterTimer); }

  MsgResult messageBox(const std::string& title, const std::string& text, MsgIcon icon,
                       MsgButtons buttons) override;
  std::optional<std::string> openFileDialog(const FileDialogRequest& request) override;
  std::optional<std::string> saveFileDialog(const FileDialogRequest& request) override;
  std::optional<std::string> inputBox(const std::string& title, const std::string& prompt,
                                      const std::string& defaultText) override;
  std::string clipboardText() override;
  void setClipboardText(const std::string& text) override;
  void setClipboardImage(const Canvas& picture) override;
  void beep() override;
  void openUrl(const std::string& url) override;
  void showModal(ModalWindow window) override;
  void showWindow(ModelessWindow window) override;
  void startTimer(int milliseconds, std::function<void()> onFire) override;
  void stopTimer() override;
  void terminate() override;
  std::string startProgram(const std::vector<std::string>& command,
                           std::function<void(const std::string&)> onFailure) override;

  // Whether terminate() was called: the program is ending.
  bool terminated() const { return terminated_; }

 private:
  std::optional<std::string> runFileDialog(const FileDialogRequest& request, bool save);
  // Collects the programs started that have ended, and reports those that failed.
  void reapPrograms();

  QPointer<QWidget> parent_;
  std::map<ModalWindow, std::function<QDialog*()>> makers_;
  std::map<ModalWindow, QPointer<QDialog>> modals_;
  std::map<ModelessWindow, std::function<QWidget*()>> windowMakers_;
  std::map<ModelessWindow, QPointer<QWidget>> windows_;
  std::vector<ModelessWindow> pendingWindows_;
  // The main window, or the window beside it that has the focus.
  QWidget* dialogParent() const;
  QTimer timer_;
  std::function<void()> onFire_;
  std::function<void()> afterTimer_;
  bool terminated_ = false;
  // The programs started and not yet seen to end; they are looked at a few times a second
  // while there are any, and left running when the editor ends.
  struct Started {
    pid_t pid;
    std::function<void(const std::string&)> onFailure;
  };
  std::vector<Started> started_;
  QTimer reaper_;
};

}  // namespace tessarin
