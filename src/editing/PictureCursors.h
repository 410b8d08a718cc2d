#pragma once
// The keyboard cursors of the pictures Tab reaches. Each picture's keys drive its tool at
// the cursor's cell (Space a press held until it is let go, an arrow a move), and the cursor
// tells where its ring shows and, in words, what its cell holds. A window adds its pictures;
// a picture it did not add takes no keys.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Controls.h"
#include "tools/KeyboardCursor.h"

namespace tessarin {

class PictureCursors {
 public:
  // The picture's cells as they are now (a grid may have fewer cells than before, and the
  // cursor then stands on the nearest one), and a cell in words.
  using Grid = std::function<CellGrid()>;
  using Describe = std::function<std::string(Cell)>;

  // A picture whose keys drive the tool; where Shift+click has a meaning of its own,
  // shiftIsRightButton is false and Shift+Space goes with the left button.
  void Add(const TImage& image, Tool& tool, Grid grid, Describe describe, bool shiftIsRightButton = true);
  bool Has(const TImage& image) const { return Find(image) != nullptr; }

  // A key pressed and let go with the focus on the picture.
  void KeyDown(const TImage& image, EditSession& session, TCursorKey key, TShiftState shift);
  void KeyUp(const TImage& image, EditSession& session, TCursorKey key, TShiftState shift);
  // The cursor goes to the cell, as where the selection now is.
  void MoveTo(const TImage& image, Cell cell);

  // The cursor's cell in the picture's pixels (Right and Bottom just past it), for a
  // picture with a cursor; and what the cell holds, in words, for assistive technology.
  std::optional<TRect> CursorCell(const TImage& image) const;
  std::string CursorText(const TImage& image) const;

 private:
  struct Route {
    const TImage* image;
    Tool* tool;
    Grid grid;
    Describe describe;
    bool shiftIsRightButton;
    KeyboardCursor cursor;
  };
  Route* Find(const TImage& image);
  const Route* Find(const TImage& image) const;

  std::vector<Route> routes_;
};

}  // namespace tessarin
