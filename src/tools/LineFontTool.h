#pragma once
// The line-font strip: a press with any button on a line switches it between font 1 and
// font 2. A cell is a line (its row; the strip has one column).
#include "tools/Tool.h"

namespace tessarin {

class LineFontTool final : public Tool {
 public:
  void press(EditSession& session, Cell cell, TMouseButton button, TShiftState modifiers) override;
};

}  // namespace tessarin
