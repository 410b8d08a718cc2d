#include "ui/QtPlatform.h"

namespace tessarin {
QtPlatform::QtPlatform() {}
MsgResult QtPlatform::messageBox(const std::string&, const std::string&, MsgIcon, MsgButtons) { return MsgResult::No; }
std::optional<std::string> QtPlatform::openFileDialog(const FileDialogRequest&) { return std::nullopt; }
std::optional<std::string> QtPlatform::saveFileDialog(const FileDialogRequest&) { return std::nullopt; }
std::optional<std::string> QtPlatform::inputBox(const std::string&, const std::string&, const std::string&) { return std::nullopt; }
std::string QtPlatform::clipboardText() { return {}; }
void QtPlatform::setClipboardText(const std::string&) {}
void QtPlatform::beep() {}
void QtPlatform::openUrl(const std::string&) {}
void QtPlatform::showModal(ModalWindow) {}
void QtPlatform::startTimer(int, std::function<void()>) {}
void QtPlatform::stopTimer() {}
void QtPlatform::terminate() {}
}  // namespace tessarin
