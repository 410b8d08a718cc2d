#include "document/UndoHistory.h"

#include <algorithm>

#include "document/Document.h"

namespace tessarin {

bool UndoHistory::record(UndoStep step) {
  if (step.empty()) return false;
  while (steps_.size() > position_) erase(steps_.size() - 1);
  fontSteps_ += step.changesGlyphs() ? 1 : 0;
  bytes_ += step.bytes();
  steps_.push_back(std::move(step));
  position_ = steps_.size();
  keepWithinBounds();
  return true;
}

const UndoStep& UndoHistory::undo(Document& document) {
  static const UndoStep kNone;
  return canUndo() ? swap(--position_, document) : kNone;
}

const UndoStep& UndoHistory::redo(Document& document) {
  static const UndoStep kNone;
  return canRedo() ? swap(position_++, document) : kNone;
}

const UndoStep& UndoHistory::swap(std::size_t index, Document& document) {
  UndoStep& step = steps_[index];
  bytes_ -= step.bytes();
  document.swapStep(step);
  bytes_ += step.bytes();
  return step;
}

void UndoHistory::clear() {
  steps_.clear();
  position_ = 0;
  fontSteps_ = 0;
  bytes_ = 0;
}

void UndoHistory::erase(std::size_t index) {
  const UndoStep& step = steps_[index];
  fontSteps_ -= step.changesGlyphs() ? 1 : 0;
  bytes_ -= step.bytes();
  steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(index));
  if (position_ > index) --position_;
}

void UndoHistory::keepWithinBounds() {
  while (fontSteps_ > kFontSteps) erase(0);
  // Only done steps are trimmed (a step is recorded after the undone ones went). The
  // oldest step that holds more than fonts is where the rest's history ends: the steps
  // before it hold fonts alone, so without its other part each step still puts back
  // exactly what it replaced. At most kFontSteps steps lie before it. The newest step
  // stays whole: Undo always undoes the last action.
  while (bytes_ > bound_) {
    const auto newest = steps_.end() - 1;
    const auto oldest = std::find_if(steps_.begin(), newest, [](const UndoStep& s) { return s.changesMoreThanFonts(); });
    if (oldest == newest) return;
    const std::size_t index = static_cast<std::size_t>(oldest - steps_.begin());
    if (!oldest->changesGlyphs()) {
      erase(index);
      continue;
    }
    bytes_ -= oldest->bytes();
    *oldest = oldest->fontPart();
    bytes_ += oldest->bytes();
  }
}

}  // namespace tessarin
