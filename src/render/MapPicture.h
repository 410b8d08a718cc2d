#pragma once
// The map drawn by the one renderer, at one to eight screen pixels for each hi-res pixel
// of the Atari (a cell 8 of them square; a Graphics 12 wide pixel two wide), with the
// document's fonts, registers and mode, each row in its font, so that the map shows what
// the view would show for the same cells. Any rectangle of cells at any place of a canvas:
// a window draws only what is in sight, an export the whole map a strip at a time.
#include "base/Canvas.h"
#include "document/Document.h"
#include "document/Map.h"

namespace tessarin {

constexpr int kMapCellPixels = 8;  // hi-res pixels across and down a cell
constexpr int kMostMapZoom = 8;

// The cells of `area` (cut to the map), the top-left corner of its first cell at (x, y) of
// the canvas, which may lie outside it: only what falls on the canvas is drawn and marked
// painted. A zoom outside 1 .. 8 is taken as the nearest of them.
void RenderMapCells(const Document& document, const Map& map, MapRect area, int zoom, Canvas& canvas, int x, int y);

// A tile of the map's set, every row of it in the font given (1 or 2).
void RenderMapTile(const Document& document, const Map& map, int tile, int font, int zoom, Canvas& canvas, int x, int y);

}  // namespace tessarin
