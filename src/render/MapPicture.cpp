/*
 * Paints rectangles of map cells, or one tile, onto a canvas. Both entry points reduce their input
 * to a size in cells, a corner and a callback giving each row's codes and font; PaintCodes then
 * clips in screen pixels and writes line by line. Colours come from a RowPixels table that
 * PatternsFor keeps between calls and rebuilds when the registers or the mode change.
 */
#include "render/MapPicture.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "render/Patterns.h"

namespace tessarin {
namespace {

// The eight hi-res pixels of every glyph row byte, in its normal and its inverse form.
struct RowPixels {
  std::array<std::array<Pixel, 8>, 512> rows;  // [inverse * 256 + byte]

  RowPixels(const RegisterPixels& registers, ColorMode mode) {
    for (int inverse = 0; inverse < 2; ++inverse)
      for (int b = 0; b < 256; ++b)
        for (int column = 0; column < 8; ++column)
          rows[static_cast<std::size_t>(inverse * 256 + b)][static_cast<std::size_t>(column)] =
              registers[static_cast<std::size_t>(RegisterOfPixel(static_cast<Byte>(b), column, inverse != 0, mode))];
  }
};

// Borrows the codes: the pointer must stay readable for as many columns as PaintCodes is given,
// while the row is painted.
struct CodeRow {
  const Byte* codes;  // the row's codes, from the area's first column
  int font;           // 1 or 2
};

// columns x rows cells, cellRow(r) giving row r; the first cell's corner at (x, y).
void PaintCodes(const Document& document, int columns, int rows, const std::function<CodeRow(int)>& cellRow, int zoom,
                Canvas& canvas, std::int64_t x, std::int64_t y) {
  zoom = std::clamp(zoom, 1, kMostMapZoom);
  const std::int64_t cell = std::int64_t{kMapCellPixels} * zoom;
  const std::int64_t px0 = std::max<std::int64_t>(0, x), py0 = std::max<std::int64_t>(0, y);
  const std::int64_t px1 = std::min<std::int64_t>(canvas.width(), x + columns * cell);
  const std::int64_t py1 = std::min<std::int64_t>(canvas.height(), y + rows * cell);
  if (px0 >= px1 || py0 >= py1) return;
  const RowPixels& patterns = PatternsFor<RowPixels>(RegisterPixelsOf(document), document.mode());
  // Hi-res columns count from the unclipped corner. With x = -20 and zoom 2, h0 is 10, so painting
  // starts in cell column 1 at its pixel 2, which lands on screen column 0.
  const FontMemory& ft = document.ft();
  // The hi-res columns in sight, first and last.
  const std::int64_t h0 = (px0 - x) / zoom, h1 = (px1 - 1 - x) / zoom;
  for (std::int64_t py = py0; py < py1; ++py) {
    Pixel* line = canvas.scanLine(static_cast<int>(py));
    const std::int64_t hiresRow = (py - y) / zoom;
    // The first line is painted in full even when clipping starts it midway through a hi-res row,
    // as no line above it has been drawn.
    if (py > py0 && (py - y) % zoom != 0) {
      // The same hi-res row as the line above.
      const Pixel* above = canvas.scanLine(static_cast<int>(py - 1));
      std::memcpy(line + px0, above + px0, sizeof(Pixel) * static_cast<std::size_t>(px1 - px0));
      continue;
    }
    const CodeRow row = cellRow(static_cast<int>(hiresRow / kMapCellPixels));
    const int glyphRow = static_cast<int>(hiresRow % kMapCellPixels);
    for (std::int64_t c = h0 / kMapCellPixels; c <= h1 / kMapCellPixels; ++c) {
      const Byte code = row.codes[c];
      const std::size_t glyph = static_cast<std::size_t>(GlyphOf(row.font - 1, code));
      // Bit 7 of the code picks the inverse half of the table: code 129 with row byte 5 reads
      // entry 261.
      const std::array<Pixel, 8>& pixels =
          patterns.rows[static_cast<std::size_t>((code >> 7) * 256 + ft[8 * glyph + static_cast<std::size_t>(glyphRow)])];
      const std::int64_t b0 = std::max<std::int64_t>(0, h0 - c * kMapCellPixels);
      const std::int64_t b1 = std::min<std::int64_t>(kMapCellPixels - 1, h1 - c * kMapCellPixels);
      for (std::int64_t b = b0; b <= b1; ++b) {
        // Cuts a hi-res pixel that lies partly outside the clipped span, so the fill stays on the
        // canvas.
        const std::int64_t from = std::max(px0, x + (c * kMapCellPixels + b) * zoom);
        const std::int64_t to = std::min(px1, x + (c * kMapCellPixels + b + 1) * zoom);
        std::fill(line + from, line + to, pixels[static_cast<std::size_t>(b)]);
      }
    }
  }
  canvas.markPainted(static_cast<int>(px0), static_cast<int>(py0), static_cast<int>(px1), static_cast<int>(py1));
}

}  // namespace

void RenderMapCells(const Document& document, const Map& map, MapRect area, int zoom, Canvas& canvas, int x, int y) {
  // The area cut to the map; its corner moves with what is cut away.
  const int x0 = std::max(0, area.x), y0 = std::max(0, area.y);
  // Summed in 64 bits, so a large width cannot overflow; a negative one counts as 0.
  const int x1 = static_cast<int>(std::min<std::int64_t>(map.width(), std::int64_t{area.x} + std::max(0, area.width)));
  const int y1 = static_cast<int>(std::min<std::int64_t>(map.height(), std::int64_t{area.y} + std::max(0, area.height)));
  if (x0 >= x1 || y0 >= y1) return;
  // Must clamp the zoom as PaintCodes does, or the corner would shift by another cell size than
  // the one drawn. An area.x of -2 at zoom 1 moves the corner 16 pixels right.
  const std::int64_t cell = std::int64_t{kMapCellPixels} * std::clamp(zoom, 1, kMostMapZoom);
  PaintCodes(
      document, x1 - x0, y1 - y0,
      [&](int r) { return CodeRow{map.row(y0 + r).data() + x0, map.rowFont(y0 + r)}; }, zoom, canvas,
      x + (x0 - area.x) * cell, y + (y0 - area.y) * cell);
}

void RenderMapTile(const Document& document, const Map& map, int tile, int font, int zoom, Canvas& canvas, int x, int y) {
  const std::span<const Byte> cells = map.tile(tile);
  if (cells.empty()) return;
  // A tile's codes lie row by row, tileWidth to a row; a font other than 2 is taken as 1.
  PaintCodes(
      document, map.tileWidth(), map.tileHeight(),
      [&](int r) { return CodeRow{cells.data() + r * map.tileWidth(), font == 2 ? 2 : 1}; }, zoom, canvas, x, y);
}

}  // namespace tessarin
