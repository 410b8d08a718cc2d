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

// Skips registers the picture does not use; on equal cost the one listed first wins. reg stays -1
// when none is in use, which ChooseColors rules out for lists with BAK.
Choice Cheapest(const ScreenColors& colors, std::uint32_t rgb, std::initializer_list<int> registers) {
  Choice best{-1, 0};
  for (const int reg : registers) {
    if (!colors.used[static_cast<std::size_t>(reg)]) continue;
    const std::int64_t cost = colors.cost(rgb, reg);
    if (best.reg < 0 || cost < best.cost) best = {reg, cost};
  }
  return best;
}

// What a colour's pixels take, worked out once for each colour: in Graphics 0 whether LUM
// costs less than BAK, in Graphics 12 the cheapest register of a normal cell and of an
// inverse one.
struct ColorChoice {
  std::uint32_t rgb = 0xFFFFFFFFu;  // none
  bool lum = false;
  Choice normal, inverse;
};

class CellCutter {
 public:
  CellCutter(const ScreenPicture& screen, const ScreenColors& colors, ColorMode mode)
      : screen_(screen), colors_(colors), mode_(mode), cache_(kCacheSize) {
    if (colors.hasSource[kLum]) ink_ = colors.source[kLum];
    if (colors.hasSource[kBak]) ground_ = colors.source[kBak];
  }

  ScreenCell operator()(int x0, int y0) {
    return mode_ == ColorMode::Graphics12 ? graphics12(x0, y0) : graphics0(x0, y0);
  }

 private:
  static constexpr std::size_t kCacheSize = 4096;

  const ColorChoice& choice(std::uint32_t rgb) {
    ColorChoice& c = cache_[(rgb * 0x9E3779B1u) >> 20];
    if (c.rgb == rgb) return c;
    c.rgb = rgb;
    if (mode_ == ColorMode::Graphics0) {
      c.lum = colors_.cost(rgb, kLum) < colors_.cost(rgb, kBak);
    } else {
      c.normal = Cheapest(colors_, rgb, {kBak, 2, 3, kPf2});
      if (colors_.used[kPf3]) c.inverse = Cheapest(colors_, rgb, {kBak, 2, 3, kPf3});
    }
    return c;
  }

  // The rows of the cell that lie on the picture, and the columns of each.
  int rowsAt(int y0) const { return std::min(kCellRows, screen_.height - y0); }
  int columnsAt(int x0, int columns) const { return std::min(columns, screen_.width - x0); }

  ScreenCell graphics0(int x0, int y0) {
    CharRows rows{};
    const int down = rowsAt(y0), across = columnsAt(x0, kCellColumns);
    const std::size_t step = static_cast<std::size_t>(screen_.scaleX);
    for (int r = 0; r < down; ++r) {
      const Pixel* pixels = screen_.row(y0 + r) + static_cast<std::size_t>(x0) * step;
      unsigned bits = 0;
      for (int c = 0; c < across; ++c) {
        // The registers' own colours, nearly every pixel of most pictures, take their
        // register without a look in the cache (cost 0 there, more anywhere else).
        const std::uint32_t rgb = pixels[static_cast<std::size_t>(c) * step] & 0xFFFFFFu;
        const bool ink = rgb == ink_, ground = rgb == ground_;
        bool lum = ink;
        if (!(ink || ground)) [[unlikely]]
          lum = choice(rgb).lum;
        bits |= static_cast<unsigned>(lum) << (7 - c);
      }
      rows[static_cast<std::size_t>(r)] = static_cast<Byte>(bits);
    }
    const GlyphBits shown = BitsOf(rows);
    const GlyphBits glyph = std::min(shown, ~shown);
    return {glyph, glyph != shown};
  }

  ScreenCell graphics12(int x0, int y0) {
    std::array<std::array<std::uint8_t, kCellWideColumns>, kCellRows> normal{}, inverse{};
    std::int64_t normalCost = 0, inverseCost = 0;
    const int down = rowsAt(y0), across = columnsAt(x0, kCellWideColumns);
    const std::size_t step = static_cast<std::size_t>(screen_.scaleX);
    const bool pf3 = colors_.used[kPf3];
    for (int r = 0; r < down; ++r) {
      const Pixel* pixels = screen_.row(y0 + r) + static_cast<std::size_t>(x0) * step;
      for (int c = 0; c < across; ++c) {
        const ColorChoice& k = choice(pixels[static_cast<std::size_t>(c) * step] & 0xFFFFFFu);
        const auto ri = static_cast<std::size_t>(r), ci = static_cast<std::size_t>(c);
        normal[ri][ci] = static_cast<std::uint8_t>(k.normal.reg);
        normalCost += k.normal.cost;
        if (pf3) {
          inverse[ri][ci] = static_cast<std::uint8_t>(k.inverse.reg);
          inverseCost += k.inverse.cost;
        }
      }
    }
    const bool useInverse = pf3 && inverseCost < normalCost;
    // Pixels beyond the picture are BAK, value 0, as a cell beyond it is.
    const auto& chosen = useInverse ? inverse : normal;
    CharRows rows{};
    for (int r = 0; r < down; ++r)
      for (int c = 0; c < across; ++c) {
        const int reg = chosen[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
        const int value = reg == kPf3 ? 3 : reg - 1;
        rows[static_cast<std::size_t>(r)] |= static_cast<Byte>(value << (6 - 2 * c));
      }
    return {BitsOf(rows), useInverse};
  }

  const ScreenPicture& screen_;
  const ScreenColors& colors_;
  ColorMode mode_;
  std::vector<ColorChoice> cache_;
  std::uint32_t ink_ = 0xFFFFFFFFu, ground_ = 0xFFFFFFFFu;  // none, where the register has no colour
};

// The number of each glyph, the first time met the next one, found again by a table of
// open addressing that grows with the glyphs.
class GlyphNumbers {
 public:
  explicit GlyphNumbers(std::vector<GlyphBits>& glyphs) : glyphs_(glyphs) { rehash(10); }

  std::int32_t operator()(GlyphBits glyph) {
    std::size_t i = slotOf(glyph);
    if (slots_[i] >= 0) return slots_[i];
    const auto number = static_cast<std::int32_t>(glyphs_.size());
    slots_[i] = number;
    glyphs_.push_back(glyph);
    if (2 * glyphs_.size() > slots_.size()) rehash(bits_ + 1);
    return number;
  }

 private:
  std::size_t slotOf(GlyphBits glyph) const {
    std::size_t i = static_cast<std::size_t>((glyph * 0x9E3779B97F4A7C15u) >> (64 - bits_));
    while (slots_[i] >= 0 && glyphs_[static_cast<std::size_t>(slots_[i])] != glyph) i = (i + 1) & (slots_.size() - 1);
    return i;
  }
  void rehash(int bits) {
    bits_ = bits;
    slots_.assign(std::size_t{1} << bits, -1);
    for (std::size_t n = 0; n < glyphs_.size(); ++n) slots_[slotOf(glyphs_[n])] = static_cast<std::int32_t>(n);
  }

  std::vector<GlyphBits>& glyphs_;
  int bits_ = 0;
  std::vector<std::int32_t> slots_;
};

}  // namespace

GlyphBits BitsOf(const CharRows& rows) {
  GlyphBits bits = 0;
  // Widened before the shift, which reaches 56 bits.
  for (std::size_t r = 0; r < rows.size(); ++r) bits |= static_cast<GlyphBits>(rows[r]) << (8 * r);
  return bits;
}

CharRows RowsOf(GlyphBits glyph) {
  CharRows rows{};
  for (std::size_t r = 0; r < rows.size(); ++r) rows[r] = static_cast<Byte>(glyph >> (8 * r));
  return rows;
}

PictureCells CutIntoCells(const ScreenPicture& screen, const ScreenColors& colors, ColorMode mode, int columns, int rows) {
  PictureCells cells;
  cells.columns = columns;
  cells.rows = rows;
  const std::size_t count = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
  cells.glyphOf.resize(count);
  cells.inverse.resize(count);
  cells.lines.resize(static_cast<std::size_t>(rows));
  GlyphNumbers number(cells.glyphs);
  CellCutter cut(screen, colors, mode);
  const int width = GeometryOf(mode).pixelColumns;
  // The last row each glyph was met on, so that a row lists it once.
  std::vector<std::int32_t> metOnRow;
  for (int y = 0; y < rows; ++y) {
    std::vector<int>& line = cells.lines[static_cast<std::size_t>(y)];
    for (int x = 0; x < columns; ++x) {
      const int x0 = x * width, y0 = y * kCellRows;
      const ScreenCell cell = x0 < screen.width && y0 < screen.height ? cut(x0, y0) : ScreenCell{};
      const std::size_t i = cells.index(x, y);
      const std::int32_t n = number(cell.glyph);
      cells.glyphOf[i] = n;
      cells.inverse[i] = cell.inverse;
      if (static_cast<std::size_t>(n) == metOnRow.size()) metOnRow.push_back(-1);
      if (metOnRow[static_cast<std::size_t>(n)] == y) continue;
      metOnRow[static_cast<std::size_t>(n)] = y;
      line.push_back(n);
    }
    std::sort(line.begin(), line.end());
  }
  return cells;
}

}  // namespace tessarin
