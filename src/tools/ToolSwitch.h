#pragma once
// A picture's events handed to one of two tools, as a mode of the window chooses: the
// press and the moves go to the tool of the mode in force. The first tool hears every
// release, so a drag it began ends with the button whatever the mode is by then; the
// second hears releases only while its mode is on.
#include "tools/Tool.h"

namespace tessarin {

class ToolSwitch final : public Tool {
 public:
  ToolSwitch(Tool& first, Tool& second, const bool& secondOn) : first_(first), second_(second), secondOn_(secondOn) {}

  void press(EditSession& session, Cell cell, TMouseButton button, TShiftState modifiers) override {
    active().press(session, cell, button, modifiers);
  }
  void move(EditSession& session, Cell cell, TShiftState modifiers) override { active().move(session, cell, modifiers); }
  void release(EditSession& session, Cell cell, TMouseButton button, TShiftState modifiers) override {
    first_.release(session, cell, button, modifiers);
    if (secondOn_) second_.release(session, cell, button, modifiers);
  }

 private:
  Tool& active() { return secondOn_ ? second_ : first_; }

  Tool& first_;
  Tool& second_;
  const bool& secondOn_;
};

}  // namespace tessarin
