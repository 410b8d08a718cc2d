/*
 * Records a window's controls and actions and finds them again by walking the lists in the order
 * they were added. The lists hold plain pointers, so a control or action must outlive the table
 * and stay at its address.
 */
#include "core/ControlTable.h"

namespace tessarin {

void ControlTable::Add(TControl& control, std::string name, ControlKind kind, std::string parent, int left, int top,
                       int width, int height, std::string caption, std::string hint) {
  PlaceControl(control, std::move(name), kind, left, top, width, height, std::move(caption));
  control.Parent = std::move(parent);
  control.Hint = std::move(hint);
  // The other kinds keep the Takes they had; for these five it is overwritten, so a window that
  // wants something else sets it after Add.
  switch (kind) {
    case ControlKind::Button:
    case ControlKind::SpeedButton:
    case ControlKind::CheckBox:
    case ControlKind::ComboBox:
    case ControlKind::ListBox: control.Takes = kTakesClick; break;
    default: break;
  }
  controls_.push_back(&control);
}

void ControlTable::AddAction(TAction& action, std::vector<TAction*>& list, std::string name, std::string caption,
                             std::string hint, std::string shortcut, int tag, std::function<void()> handler) {
  action.Name = std::move(name);
  action.Caption = std::move(caption);
  action.Hint = std::move(hint);
  action.ShortCut = std::move(shortcut);
  action.Tag = tag;
  list.push_back(&action);
  handlers_.emplace_back(&action, std::move(handler));
}

TAction* ControlTable::FindAction(std::string_view name) const {
  for (const auto& [action, handler] : handlers_)
    if (action->Name == name) return action;
  return nullptr;
}

TAction* ControlTable::ActionOf(const TControl& button) const {
  for (const auto& [control, action] : buttonActions_)
    if (control == &button) return action;
  return nullptr;
}

// Matches by address, so a copy of an action finds no handler. A handler must not call AddAction,
// which may move the very function that is running.
bool ControlTable::Run(const TAction& action) const {
  for (const auto& [a, handler] : handlers_) {
    if (a == &action) {
      handler();
      return true;
    }
  }
  return false;
}

}  // namespace tessarin
