#pragma once
// The test double of the platform: answers are scripted, every request is recorded.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Canvas.h"
#include "core/Platform.h"

namespace tessarin::testing {

struct MessageRecord {
  std::string title;
  std::string text;
  MsgIcon icon;
  MsgButtons buttons;
};

struct ProgramRecord {
  std::vector<std::string> command;
  std::function<void(const std::string&)> onFailure;
};

struct DialogRecord {
  bool save;
  FileDialogRequest request;
};

class ScriptedPlatform : public Platform {
 public:
  // Answers to the next questions, in order; a question with none left is answered No.
  std::deque<MsgResult> answers;
  // Names the file dialogs return, in order; nothing left or std::nullopt means Cancel.
  std::deque<std::optional<std::string>> files;
  std::deque<std::optional<std::string>> inputs;
  // What starting the next programs gives ("" started, else the system's reason); none left:
  // started.
  std::deque<std::string> programResults;
  // What happens while a modal window is shown (tests act on that window's model here).
  std::function<void(ModalWindow)> onModal;

  std::vector<MessageRecord> messages;
  std::vector<DialogRecord> dialogs;
  std::vector<std::string> inputPrompts;
  std::vector<std::string> openedUrls;
  std::vector<ModalWindow> modals;
  std::vector<ModelessWindow> windowsShown;
  std::vector<ProgramRecord> programs;
  // The clipboard holds a text or a picture, whichever was put there last.
  std::string clipboard;
  std::optional<Canvas> clipboardImage;
  int clipboardReads = 0;
  int beeps = 0;
  bool timerRunning = false;
  int timerMilliseconds = 0;
  std::function<void()> timerCallback;
  bool terminated = false;

  MsgResult messageBox(const std::string& title, const std::string& text, MsgIcon icon,
                       MsgButtons buttons) override {
    messages.push_back({title, text, icon, buttons});
    if (buttons == MsgButtons::Ok) return MsgResult::Ok;
    if (answers.empty()) return MsgResult::No;
    const MsgResult r = answers.front();
    answers.pop_front();
    return r;
  }
  std::optional<std::string> openFileDialog(const FileDialogRequest& request) override {
    return nextFile(false, request);
  }
  std::optional<std::string> saveFileDialog(const FileDialogRequest& request) override {
    return nextFile(true, request);
  }
  std::optional<std::string> inputBox(const std::string& title, const std::string& prompt,
                                      const std::string&) override {
    inputPrompts.push_back(title + "|" + prompt);
    if (inputs.empty()) return std::nullopt;
    auto r = inputs.front();
    inputs.pop_front();
    return r;
  }
  std::string clipboardText() override {
    ++clipboardReads;
    return clipboard;
  }
  void setClipboardText(const std::string& text) override {
    clipboard = text;
    clipboardImage.reset();
  }
  void setClipboardImage(const Canvas& picture) override {
    clipboard.clear();
    clipboardImage = picture;
  }
  void beep() override { ++beeps; }
  void openUrl(const std::string& url) override { openedUrls.push_back(url); }
  void showModal(ModalWindow window) override {
    modals.push_back(window);
    if (onModal) onModal(window);
  }
  void showWindow(ModelessWindow window) override { windowsShown.push_back(window); }
  void startTimer(int milliseconds, std::function<void()> onFire) override {
    timerRunning = true;
    timerMilliseconds = milliseconds;
    timerCallback = std::move(onFire);
  }
  void stopTimer() override { timerRunning = false; }
  void terminate() override { terminated = true; }
  std::string startProgram(const std::vector<std::string>& command,
                           std::function<void(const std::string&)> onFailure) override {
    programs.push_back({command, std::move(onFailure)});
    if (programResults.empty()) return {};
    std::string result = programResults.front();
    programResults.pop_front();
    return result;
  }

  // Forgets what was recorded, keeping the script.
  void clearRecords() {
    messages.clear();
    dialogs.clear();
    inputPrompts.clear();
    openedUrls.clear();
    modals.clear();
  }

  // Fires the one-shot timer as the event loop would.
  void fireTimer() {
    if (!timerRunning) return;
    timerRunning = false;
    auto callback = timerCallback;
    if (callback) callback();
  }
  std::vector<std::string> messageTexts() const {
    std::vector<std::string> texts;
    for (const auto& m : messages) texts.push_back(m.text);
    return texts;
  }

 private:
  std::optional<std::string> nextFile(bool save, const FileDialogRequest& request) {
    dialogs.push_back({save, request});
    if (files.empty()) return std::nullopt;
    auto r = files.front();
    files.pop_front();
    return r;
  }
};

}  // namespace tessarin::testing
