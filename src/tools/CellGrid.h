#pragma once
// A picture laid out as a grid of equal cells: the font map, the view, the editing grid,
// a strip or a panel of swatches, and any grid a later window draws. Tools act on cells;
// the pixel a pointer is at becomes a cell here and nowhere else.
#include <algorithm>

namespace tessarin {

struct Cell {
  int column = 0, row = 0;
  bool operator==(const Cell&) const = default;
};

struct CellGrid {
  int columns = 0, rows = 0;
  int cellWidth = 1, cellHeight = 1;

  constexpr int width() const { return columns * cellWidth; }
  constexpr int height() const { return rows * cellHeight; }
  constexpr bool contains(Cell cell) const {
    return cell.column >= 0 && cell.row >= 0 && cell.column < columns && cell.row < rows;
  }
  // The cell a point lies in, also beyond the grid's edges (where it is no cell of it).
  constexpr Cell cellAt(int x, int y) const { return {FloorDiv(x, cellWidth), FloorDiv(y, cellHeight)}; }
  // The same, but a point less than a cell left of or above the grid counts as the first
  // column or row: the frames drawn around a cell stick out over the grid's edge, and a
  // press on them is a press on the cell they frame.
  constexpr Cell cellAtOrBeside(int x, int y) const {
    return cellAt(x < 0 && x > -cellWidth ? 0 : x, y < 0 && y > -cellHeight ? 0 : y);
  }
  // The nearest cell of the grid.
  constexpr Cell clamp(Cell cell) const {
    return {std::clamp(cell.column, 0, std::max(columns - 1, 0)), std::clamp(cell.row, 0, std::max(rows - 1, 0))};
  }
  // A cell's pixels, right and bottom just past it.
  constexpr int left(Cell cell) const { return cell.column * cellWidth; }
  constexpr int top(Cell cell) const { return cell.row * cellHeight; }

 private:
  static constexpr int FloorDiv(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0); }
};

}  // namespace tessarin
