#include "render/Renderer.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "base/Hex.h"
#include "render/BitmapFont.h"
#include "render/Patterns.h"

namespace tessarin {
namespace {

constexpr Pixel kWhite = 0xFFFFFFFFu;

// The eight screen pixels of each half of a glyph row, in a cell of the font map (each
// pixel two wide, each wide pixel four): the row's two halves look the same way up.
struct HalfRowPatterns {
  std::array<std::array<std::array<Pixel, 8>, 16>, 2> pixels;  // [inverse][nibble]

  HalfRowPatterns(const RegisterPixels& registers, ColorMode mode) {
    for (int inverse = 0; inverse < 2; ++inverse)
      for (int nibble = 0; nibble < 16; ++nibble)
        for (int column = 0; column < 4; ++column) {
          const Pixel p = registers[static_cast<std::size_t>(
              RegisterOfPixel(static_cast<Byte>(nibble << 4), column, inverse != 0, mode))];
          pixels[inverse][nibble][2 * column] = pixels[inverse][nibble][2 * column + 1] = p;
        }
  }
};

// Font map cells of a glyph: the normal one, and the inverse one four rows below it.
int MapColumnOf(int glyph) { return glyph % 32; }
int MapRowOf(int glyph) { return 8 * (glyph / 128) + (glyph % 128) / 32; }

// Paints one cell of the map; the canvas is at least as large as the map.
void PaintMapCell(Canvas& map, int column, int row, const CharRows& rows, const HalfRowPatterns& patterns,
                  bool inverse) {
  const auto& forms = patterns.pixels[inverse ? 1 : 0];
  const std::ptrdiff_t stride = map.pixelsPerLine();
  Pixel* line = map.scanLine(kCellPixels * row) + kCellPixels * column;
  // Both screen lines of a glyph row come from the patterns: reading back the line just
  // written would wait on the stores.
  for (int r = 0; r < 8; ++r, line += 2 * stride) {
    const Pixel* left = forms[rows[r] >> 4].data();
    const Pixel* right = forms[rows[r] & 15].data();
    std::memcpy(line, left, sizeof(Pixel) * 8);
    std::memcpy(line + 8, right, sizeof(Pixel) * 8);
    std::memcpy(line + stride, left, sizeof(Pixel) * 8);
    std::memcpy(line + stride + 8, right, sizeof(Pixel) * 8);
  }
}

// Graphics 0 marks the top-left pixel of each square of the editing grid.
bool MarksGridSquares(ColorMode mode) { return mode == ColorMode::Graphics0; }

bool HoldsMap(const Canvas& map) { return map.width() >= kMapWidth && map.height() >= kMapHeight; }

void PaintGlyphCells(const Document& document, int glyph, Canvas& map, const HalfRowPatterns& patterns) {
  const CharRows rows = document.glyph(glyph);
  const int column = MapColumnOf(glyph), row = MapRowOf(glyph);
  if (HoldsMap(map)) {
    PaintMapCell(map, column, row, rows, patterns, false);
    PaintMapCell(map, column, row + 4, rows, patterns, true);
    return;
  }
  const RegisterPixels registers = RegisterPixelsOf(document);
  PaintGlyph(map, kCellPixels * column, kCellPixels * row, rows, false, document.mode(), 2, 2, registers);
  PaintGlyph(map, kCellPixels * column, kCellPixels * (row + 4), rows, true, document.mode(), 2, 2, registers);
}

// The whole map line by line, in the order its pixels lie in memory: each screen line of a
// row of cells is written once from the patterns and the line below copied from it whole.
void PaintWholeMap(const Document& document, Canvas& map, const HalfRowPatterns& patterns) {
  const std::ptrdiff_t stride = map.pixelsPerLine();
  for (int row = 0; row < kMapRows; ++row) {
    const bool inverse = row % 8 >= 4;
    const int first = 128 * (row / 8) + kMapColumns * (row % 4);
    std::array<CharRows, kMapColumns> glyphs;
    for (int column = 0; column < kMapColumns; ++column) glyphs[column] = document.glyph(first + column);
    const auto& forms = patterns.pixels[inverse ? 1 : 0];
    for (int r = 0; r < 8; ++r) {
      Pixel* line = map.scanLine(kCellPixels * row + 2 * r);
      for (int column = 0; column < kMapColumns; ++column) {
        const Byte bits = glyphs[column][r];
        std::memcpy(line + kCellPixels * column, forms[bits >> 4].data(), sizeof(Pixel) * 8);
        std::memcpy(line + kCellPixels * column + 8, forms[bits & 15].data(), sizeof(Pixel) * 8);
      }
      std::memcpy(line + stride, line, sizeof(Pixel) * kMapWidth);
    }
  }
}

void CopyViewCell(const Document& document, const Canvas& map, int x, int y, Canvas& view, bool mark = true) {
  const int code = document.cell(x, y);
  const int row = code / 32 + (document.lineFont(y) == 2 ? 8 : 0);
  view.copySquare16(kCellPixels * x, kCellPixels * y, map, kCellPixels * (code % 32), kCellPixels * row, mark);
}

struct CharText {
  CharRows rows{};
  bool inverse = false;
};

bool ParseCharText(std::string_view data, std::string_view chr, CharText& out) {
  Byte code = 0;
  if (!ReadHexPair(chr, 0, code)) return false;
  for (std::size_t i = 0; i < 8; ++i)
    if (!ReadHexPair(data, 2 * i, out.rows[i])) return false;
  out.inverse = code >= 128;
  return true;
}

}  // namespace

RegisterPixels RegisterPixelsOf(const Document& document) {
  RegisterPixels registers{};
  for (int k = 0; k < 6; ++k) registers[static_cast<std::size_t>(k)] = ToPixel(document.registerColor(k));
  return registers;
}

void PaintGlyph(Canvas& canvas, std::int64_t x, std::int64_t y, const CharRows& rows, bool inverse,
                ColorMode mode, std::int64_t width, std::int64_t height, const RegisterPixels& registers) {
  if (width <= 0 || height <= 0) return;
  // Far beyond the canvas nothing shows; stopping there keeps every sum below in range.
  constexpr std::int64_t kFar = std::int64_t{1} << 40;
  if (x >= canvas.width() || y >= canvas.height() || x < -kFar || y < -kFar) return;
  width = std::min(width, kFar);
  height = std::min(height, kFar);
  for (int r = 0; r < 8; ++r) {
    const std::int64_t top = y + r * height;
    const std::int64_t y0 = std::max<std::int64_t>(0, top), y1 = std::min<std::int64_t>(canvas.height(), top + height);
    if (y0 >= y1) continue;
    for (int c = 0; c < 8; ++c) {
      const std::int64_t left = x + c * width;
      const std::int64_t x0 = std::max<std::int64_t>(0, left), x1 = std::min<std::int64_t>(canvas.width(), left + width);
      if (x0 >= x1) continue;
      const Pixel p = registers[static_cast<std::size_t>(RegisterOfPixel(rows[static_cast<std::size_t>(r)], c, inverse, mode))];
      canvas.fillRect(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0), p);
    }
  }
}

void RenderFontMap(const Document& document, Canvas& map) {
  const HalfRowPatterns& patterns = PatternsFor<HalfRowPatterns>(RegisterPixelsOf(document), document.mode());
  if (HoldsMap(map))
    PaintWholeMap(document, map, patterns);
  else
    for (int glyph = 0; glyph < kGlyphs; ++glyph) PaintGlyphCells(document, glyph, map, patterns);
  map.markPainted(0, 0, std::min(map.width(), kMapWidth), std::min(map.height(), kMapHeight));
}

void RenderMapGlyph(const Document& document, int glyph, Canvas& map) {
  glyph &= kGlyphs - 1;
  const HalfRowPatterns& patterns = PatternsFor<HalfRowPatterns>(RegisterPixelsOf(document), document.mode());
  PaintGlyphCells(document, glyph, map, patterns);
  const int x = kCellPixels * MapColumnOf(glyph), y = kCellPixels * MapRowOf(glyph);
  map.markPainted(x, y, x + kCellPixels, y + kCellPixels);
  map.markPainted(x, y + 4 * kCellPixels, x + kCellPixels, y + 5 * kCellPixels);
}

void RenderCharacter(const Document& document, std::uint16_t characterIndex, Canvas& grid) {
  const CharRows rows = document.glyph(GlyphOf(characterIndex));
  // Eight columns of 20 pixels: a wide pixel spans as many of them as it is wide.
  PaintGlyph(grid, 0, 0, rows, false, document.mode(), kGridSquare, kGridSquare, RegisterPixelsOf(document));
  if (!MarksGridSquares(document.mode())) return;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) grid.setPixel(kGridSquare * x, kGridSquare * y, kWhite);
}

void RenderGridPixel(const Document& document, std::uint16_t characterIndex, int column, int row,
                     Canvas& grid) {
  const CharRows rows = document.glyph(GlyphOf(characterIndex));
  const RegisterPixels registers = RegisterPixelsOf(document);
  const ModeGeometry& g = GeometryOf(document.mode());
  const int reg = RegisterOfPixel(rows[static_cast<std::size_t>(row & 7)], g.pixelWidth * column, false, document.mode());
  grid.fillRect(g.gridCellWidth * column, kGridSquare * row, g.gridCellWidth, kGridSquare,
                registers[static_cast<std::size_t>(reg)]);
  if (MarksGridSquares(document.mode())) grid.setPixel(kGridSquare * column, kGridSquare * row, registers[0]);
}

void RenderEmptyGrid(const Document& document, Canvas& grid) {
  grid.fill(ToPixel(document.registerColor(1)));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) grid.setPixel(kGridSquare * x, kGridSquare * y, kWhite);
}

void RenderView(const Document& document, const Canvas& map, Canvas& view) {
  for (int y = 0; y < kViewLines; ++y)
    for (int x = 0; x < kViewColumns; ++x) CopyViewCell(document, map, x, y, view, false);
  view.markPainted(0, 0, std::min(view.width(), kViewWidth), std::min(view.height(), kViewHeight));
}

void RenderViewCell(const Document& document, const Canvas& map, int x, int y, Canvas& view) {
  if (x < 0 || x >= kViewColumns || y < 0 || y >= kViewLines) return;
  CopyViewCell(document, map, x, y, view);
}

void RenderViewGlyph(const Document& document, const Canvas& map, int glyph, Canvas& view) {
  glyph &= kGlyphs - 1;
  const int font = glyph / 128 + 1;
  const Byte code = static_cast<Byte>(glyph % 128);
  // Most glyphs show nowhere in the view; two quick searches tell.
  const Byte* cells = document.vw().data();
  if (!std::memchr(cells, code, kViewCells) && !std::memchr(cells, code | 128, kViewCells)) return;
  std::array<bool, kViewLines> onFont{};
  bool any = false;
  for (int y = 0; y < kViewLines; ++y) any |= onFont[static_cast<std::size_t>(y)] = document.lineFont(y) == font;
  if (!any) return;
  // Line by line, as the picture's rows lie in memory: copies that follow each other write
  // close together. A few cells are marked one by one, so the shell repaints just them;
  // many are marked once, as the box around them.
  std::array<std::uint16_t, kViewCells> found;
  std::size_t count = 0;
  for (int y = 0; y < kViewLines; ++y) {
    if (!onFont[static_cast<std::size_t>(y)]) continue;
    for (int x = 0; x < kViewColumns; ++x)
      if ((cells[ViewCellIndex(x, y)] & 127) == code) found[count++] = static_cast<std::uint16_t>(ViewCellIndex(x, y));
  }
  const bool markEach = count <= Canvas::kMostDirtyRects;
  int x0 = kViewColumns, y0 = kViewLines, x1 = 0, y1 = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const int x = found[i] / kViewLines, y = found[i] % kViewLines;
    CopyViewCell(document, map, x, y, view, markEach);
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
  }
  if (!markEach) view.markPainted(kCellPixels * x0, kCellPixels * y0, kCellPixels * x1, kCellPixels * y1);
}

void RenderViewCode(const Document& document, const Canvas& map, int code, Canvas& view) {
  code &= 127;
  for (int y = 0; y < kViewLines; ++y)
    for (int x = 0; x < kViewColumns; ++x)
      if ((document.cell(x, y) & 127) == code) CopyViewCell(document, map, x, y, view);
}

Canvas RenderFontMapPicture(const Document& document) {
  Canvas map(kMapWidth, kMapHeight);
  RenderFontMap(document, map);
  return map;
}

Canvas RenderViewPicture(const Document& document) {
  const Canvas map = RenderFontMapPicture(document);
  Canvas view(kViewWidth, kViewHeight);
  RenderView(document, map, view);
  return view;
}

void RenderLineFonts(const Document& document, Canvas& strip, Pixel text, Pixel ground) {
  for (int y = 0; y < kViewLines; ++y) {
    const std::string digit = std::to_string(document.chsline()[static_cast<std::size_t>(y)]);
    // The ground runs to the strip's edge: a longer number from before must not show
    // through beside a shorter one.
    strip.fillRect(4, kCellPixels * y + 2, std::max(TextWidth(digit) + 1, strip.width() - 4), kTextCellHeight,
                   ground);
    DrawText(strip, 4, kCellPixels * y + 2, digit, text);
  }
}

bool RenderCharText(Canvas& target, std::string_view data, std::string_view chr, int x, int y, ColorMode mode,
                    int pixelsize, const RegisterPixels& registers) {
  CharText ch;
  if (!ParseCharText(data, chr, ch)) return false;
  PaintGlyph(target, x, y, ch.rows, ch.inverse, mode, pixelsize, pixelsize, registers);
  return true;
}

bool RenderBlockText(Canvas& target, std::string_view data, std::string_view chars, int x, int y,
                     int dataWidth, int dataHeight, ColorMode mode, int pixelsize, const RegisterPixels& registers) {
  if (dataWidth <= 0 || dataHeight <= 0) return true;
  const std::int64_t step = 8 * static_cast<std::int64_t>(pixelsize);
  // Every cell is read, also those beyond the image, so a bad text fails wherever its
  // fault lies; each cell takes 16 digits of the text, which bounds the work by the text
  // whatever size the caller declares. Past the image's right or bottom edge a position
  // stops growing: nothing more can show there.
  std::uint64_t m = 0;
  std::int64_t cellY = y;
  for (int r = 0; r < dataHeight; ++r) {
    std::int64_t cellX = x;
    for (int c = 0; c < dataWidth; ++c, ++m) {
      if (data.size() / 16 <= m || chars.size() / 2 <= m) return false;
      CharText ch;
      if (!ParseCharText(data.substr(16 * m, 16), chars.substr(2 * m, 2), ch)) return false;
      if (cellX < target.width() && cellY < target.height())
        PaintGlyph(target, cellX, cellY, ch.rows, ch.inverse, mode, pixelsize, pixelsize, registers);
      if (cellX < target.width()) cellX += step;
    }
    if (cellY < target.height()) cellY += step;
  }
  return true;
}

}  // namespace tessarin
