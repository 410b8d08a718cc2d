#pragma once
// A picture whose cells answer a press alone, with what the window does for it: a panel of
// swatches, a button drawn as a picture.
#include <functional>
#include <utility>

#include "tools/Tool.h"

namespace tessarin {

class PressTool final : public Tool {
 public:
  using Action = std::function<void(Cell, TMouseButton, TShiftState)>;
  explicit PressTool(Action action) : action_(std::move(action)) {}

  void press(EditSession&, Cell cell, TMouseButton button, TShiftState modifiers) override {
    action_(cell, button, modifiers);
  }

 private:
  Action action_;
};

}  // namespace tessarin
