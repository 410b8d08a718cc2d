/*
 * Turns notices, errors, warnings and questions into platform message boxes, all of them going
 * through MessageBox, so that the beforeShown_ hook runs ahead of each.
 */
#include "core/Messages.h"

namespace tessarin {

void Messages::ShowMessage(const std::string& text) { MessageBox(kProgramTitle, text, MsgIcon::None, MsgButtons::Ok); }

void Messages::ShowError(const std::string& text) { MessageBox(kProgramTitle, text, MsgIcon::Error, MsgButtons::Ok); }

void Messages::ShowWarning(const std::string& text) { MessageBox(kProgramTitle, text, MsgIcon::Warning, MsgButtons::Ok); }

bool Messages::Succeeded(const IoStatus& status) {
  if (!status) ShowError(status.message);
  return static_cast<bool>(status);
}

bool Messages::Ask(const std::string& text) { return Ask(kProgramTitle, text); }

bool Messages::Ask(const std::string& title, const std::string& text) {
  // Anything but Yes counts as a no, so callers go ahead only on a plain Yes.
  return MessageBox(title, text, MsgIcon::Question, MsgButtons::YesNo) == MsgResult::Yes;
}

MsgResult Messages::MessageBox(const std::string& title, const std::string& text, MsgIcon icon, MsgButtons buttons) {
  // The hook is empty by default, and calling an empty std::function throws.
  if (beforeShown_) beforeShown_();
  return platform_.messageBox(title, text, icon, buttons);
}

}  // namespace tessarin
