#include "convert/ScreenCells.h"

#include <algorithm>

namespace tessarin {
namespace {

constexpr int kLum = 0, kBak = 1, kPf2 = 4, kPf3 = 5;

// The cheapest of the registers for the colour, and its cost.
struct Choice {
  int reg = kBak;
  std::int64_t cost = 0;
};

Choice Cheapest(const ScreenColors& colors, std::uint32_t rgb, std::initializer_list<int> registers) {
  Choice best{-1, 0};
  for (const int reg : registers) {
    if (!colors.used[static_cast<std::size_t>(reg)]) continue;
    const std::int64_t cost = colors.cost(rgb, reg);
    if (best.reg < 0 || cost < best.cost) best = {reg, cost};
  }
  return best;
}

ScreenCell Graphics0Cell(const ScreenPicture& screen, const ScreenColors& colors, int x0, int y0) {
  CharRows rows{};
  for (int r = 0; r < kCellRows && y0 + r < screen.height; ++r)
    for (int c = 0; c < kCellColumns && x0 + c < screen.width; ++c) {
      const std::uint32_t rgb = screen.at(x0 + c, y0 + r);
      if (colors.cost(rgb, kLum) < colors.cost(rgb, kBak)) rows[static_cast<std::size_t>(r)] |= static_cast<Byte>(0x80 >> c);
    }
  const GlyphBits shown = BitsOf(rows);
  const GlyphBits glyph = std::min(shown, ~shown);
  return {glyph, glyph != shown};
}

ScreenCell Graphics12Cell(const ScreenPicture& screen, const ScreenColors& colors, int x0, int y0) {
  std::array<std::array<Choice, kCellWideColumns>, kCellRows> normal{}, inverse{};
  std::int64_t normalCost = 0, inverseCost = 0;
  for (int r = 0; r < kCellRows && y0 + r < screen.height; ++r)
    for (int c = 0; c < kCellWideColumns && x0 + c < screen.width; ++c) {
      const std::uint32_t rgb = screen.at(x0 + c, y0 + r);
      const auto ri = static_cast<std::size_t>(r), ci = static_cast<std::size_t>(c);
      normal[ri][ci] = Cheapest(colors, rgb, {kBak, 2, 3, kPf2});
      normalCost += normal[ri][ci].cost;
      if (colors.used[kPf3]) {
        inverse[ri][ci] = Cheapest(colors, rgb, {kBak, 2, 3, kPf3});
        inverseCost += inverse[ri][ci].cost;
      }
    }
  const bool useInverse = colors.used[kPf3] && inverseCost < normalCost;
  const auto& chosen = useInverse ? inverse : normal;
  CharRows rows{};
  for (std::size_t r = 0; r < kCellRows; ++r)
    for (std::size_t c = 0; c < kCellWideColumns; ++c) {
      const int reg = chosen[r][c].reg;
      const int value = reg == kPf3 ? 3 : reg - 1;
      rows[r] |= static_cast<Byte>(value << (6 - 2 * c));
    }
  return {BitsOf(rows), useInverse};
}

}  // namespace

GlyphBits BitsOf(const CharRows& rows) {
  GlyphBits bits = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) bits |= static_cast<GlyphBits>(rows[r]) << (8 * r);
  return bits;
}

CharRows RowsOf(GlyphBits glyph) {
  CharRows rows{};
  for (std::size_t r = 0; r < rows.size(); ++r) rows[r] = static_cast<Byte>(glyph >> (8 * r));
  return rows;
}

ScreenCells CutIntoCells(const ScreenPicture& screen, const ScreenColors& colors, ColorMode mode) {
  ScreenCells cells{};
  const int columns = GeometryOf(mode).pixelColumns;
  for (int y = 0; y < kViewLines; ++y)
    for (int x = 0; x < kViewColumns; ++x) {
      const int x0 = x * columns, y0 = y * kCellRows;
      if (x0 >= screen.width || y0 >= screen.height) continue;
      cells[static_cast<std::size_t>(ViewCellIndex(x, y))] = mode == ColorMode::Graphics12
                                                                 ? Graphics12Cell(screen, colors, x0, y0)
                                                                 : Graphics0Cell(screen, colors, x0, y0);
    }
  return cells;
}

}  // namespace tessarin
