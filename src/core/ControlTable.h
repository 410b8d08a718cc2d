#pragma once
// A window's controls in creation (stacking) order, each with its kind, parent and place, and
// its actions: each with the list it is enabled and disabled with, its handler, and the
// buttons that carry it. A new action is one line where the window adds it.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Controls.h"

namespace tessarin {

class ControlTable {
 public:
  // Names the control and puts it in place, as the window's designer would; a button, box
  // or list takes clicks.
  void Add(TControl& control, std::string name, ControlKind kind, std::string parent, int left, int top, int width,
           int height, std::string caption = {}, std::string hint = {});
  void AddAction(TAction& action, std::vector<TAction*>& list, std::string name, std::string caption,
                 std::string hint, std::string shortcut, int tag, std::function<void()> handler);
  // The button runs the action when clicked, and is enabled with it.
  void Carries(const TControl& button, TAction& action) { buttonActions_.emplace_back(&button, &action); }

  const std::vector<TControl*>& All() const { return controls_; }
  TAction* FindAction(std::string_view name) const;
  // The action a button carries, or null.
  TAction* ActionOf(const TControl& button) const;
  // Runs the action's handler, whether or not it is enabled; false for an action of another
  // window.
  bool Run(const TAction& action) const;

 private:
  std::vector<TControl*> controls_;
  std::vector<std::pair<TAction*, std::function<void()>>> handlers_;
  std::vector<std::pair<const TControl*, TAction*>> buttonActions_;
};

}  // namespace tessarin
