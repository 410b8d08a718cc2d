#pragma once
// The undo history: the steps recorded, oldest first, and a position between them; the
// steps before it are done (Undo takes the one just before), those after it undone (Redo
// takes the one just after). A new step drops the undone ones.
//
// It is bounded twice. Font steps (those that changed glyphs) are kept by count, as many
// as the fonts' history has always kept: past that the oldest steps go, whatever they
// changed. Everything is bounded in bytes: past the bound the history of the rest (the
// view, the registers, the mode) ends earlier, its oldest step first, while every font
// step the count keeps stays; so a long session of painting never pushes an edit of the
// fonts out of reach, and never grows without end.
#include <cstddef>
#include <cstdint>
#include <deque>

#include "document/UndoStep.h"

namespace tessarin {

class Document;

class UndoHistory {
 public:
  // Undo goes back this many font steps from the newest, as 249 snapshots of the fonts did.
  static constexpr int kFontSteps = 248;
  static constexpr std::size_t kDefaultBoundBytes = std::size_t{32} << 20;

  explicit UndoHistory(std::size_t boundBytes = kDefaultBoundBytes) : bound_(boundBytes) {}

  // Appends a step after the position, dropping the undone ones first; an empty step is no
  // step. True when it was recorded.
  bool record(UndoStep step);
  bool canUndo() const { return position_ > 0; }
  bool canRedo() const { return position_ < steps_.size(); }
  // Swaps the step before (after) the position with the document and moves past it; the
  // step is returned, so that what shows it can follow; with none there, nothing changes.
  const UndoStep& undo(Document& document);
  const UndoStep& redo(Document& document);
  void clear();

  std::size_t size() const { return steps_.size(); }
  std::size_t position() const { return position_; }
  int fontSteps() const { return fontSteps_; }
  std::size_t bytes() const { return bytes_; }
  std::size_t boundBytes() const { return bound_; }
  const UndoStep& step(std::size_t index) const { return steps_[index]; }

 private:
  const UndoStep& swap(std::size_t index, Document& document);
  void erase(std::size_t index);
  void keepWithinBounds();

  std::deque<UndoStep> steps_;
  std::size_t position_ = 0;
  int fontSteps_ = 0;
  std::size_t bytes_ = 0;
  std::size_t bound_;
};

}  // namespace tessarin
