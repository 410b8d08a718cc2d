/*
 * Keeps one route per picture, found by the address of its TImage, and for each key hands the
 * route's cursor, tool and freshly asked grid to the keyboard cursor functions. Since the grid is
 * asked for at each call, a picture whose cells change needs no new Add. For a picture without a
 * route, keys and moves do nothing and the queries return nothing or an empty text.
 */
#include "editing/PictureCursors.h"

#include <algorithm>

namespace tessarin {

void PictureCursors::Add(const TImage& image, Tool& tool, Grid grid, Describe describe, bool shiftIsRightButton) {
  routes_.push_back({&image, &tool, std::move(grid), std::move(describe), shiftIsRightButton, {}});
}

// Compares addresses, so callers must pass the very object they added; if it was added twice, the
// first route wins. The pointer holds only until the next Add, which may move the routes.
PictureCursors::Route* PictureCursors::Find(const TImage& image) {
  for (Route& route : routes_)
    if (route.image == &image) return &route;
  return nullptr;
}

const PictureCursors::Route* PictureCursors::Find(const TImage& image) const {
  return const_cast<PictureCursors*>(this)->Find(image);
}

void PictureCursors::KeyDown(const TImage& image, EditSession& session, TCursorKey key, TShiftState shift) {
  if (Route* route = Find(image)) CursorKeyDown({route->cursor, route->grid(), *route->tool, route->shiftIsRightButton}, session, key, shift);
}

void PictureCursors::KeyUp(const TImage& image, EditSession& session, TCursorKey key, TShiftState shift) {
  if (Route* route = Find(image)) CursorKeyUp({route->cursor, route->grid(), *route->tool, route->shiftIsRightButton}, session, key, shift);
}

void PictureCursors::MoveTo(const TImage& image, Cell cell) {
  if (Route* route = Find(image)) route->cursor.cell = cell;
}

std::optional<TRect> PictureCursors::CursorCell(const TImage& image) const {
  const Route* route = Find(image);
  if (!route) return std::nullopt;
  const CellGrid g = route->grid();
  // The qualifier is needed: without it the name would mean this method, not the free function.
  const auto [column, row] = tessarin::CursorCell(route->cursor, g);
  // The colour panel's last column is a pixel short of its swatch's width and its last row
  // reaches the image's bottom edge two pixels below it; the cell is what the image shows.
  const int right = std::min((column + 1) * g.cellWidth, image.Width);
  const int bottom = row + 1 == g.rows ? image.Height : (row + 1) * g.cellHeight;
  return TRect{column * g.cellWidth, row * g.cellHeight, right, bottom};
}

std::string PictureCursors::CursorText(const TImage& image) const {
  const Route* route = Find(image);
  return route ? route->describe(tessarin::CursorCell(route->cursor, route->grid())) : std::string();
}

}  // namespace tessarin
