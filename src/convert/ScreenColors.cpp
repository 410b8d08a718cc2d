#include "convert/ScreenColors.h"

#include <algorithm>
#include <array>
#include <vector>

#include "convert/ScreenCells.h"

namespace tessarin {
namespace {

constexpr int kLum = 0, kBak = 1, kPf0 = 2;

struct ColorCount {
  std::uint32_t rgb;
  int count;
};

// The colours a register may be given: the background and the next four by frequency.
constexpr std::size_t kCandidates = 5;
// Colours counted one by one. A picture of more (a photograph, noise as large as a map)
// has those met later only in the number of its colours: such a picture is far from
// anything four registers show whichever colours they take, and its report says how far.
constexpr std::size_t kMostCounted = std::size_t{1} << 18;

struct Frequencies {
  std::vector<ColorCount> top;  // most frequent first; among equally frequent the one met first
  int distinct = 0;
};

// The colours in the order met, counted in a table of open addressing that grows with
// them, each run of one colour along a row at once.
class ColorCounter {
 public:
  ColorCounter() { rehash(8); }

  void add(std::uint32_t rgb, int count) {
    std::size_t i = slotOf(rgb);
    if (slots_[i] != kEmpty) {
      colors_[slots_[i]].count += count;
      return;
    }
    if (colors_.size() < kMostCounted) {
      slots_[i] = static_cast<std::uint32_t>(colors_.size());
      colors_.push_back({rgb, count});
      if (2 * colors_.size() > slots_.size()) rehash(bits_ + 1);
      return;
    }
    // Beyond the table only whether a colour was there is kept, a bit a colour.
    if (seen_.empty()) seen_.assign((std::size_t{1} << 24) / 64, 0);
    std::uint64_t& word = seen_[rgb >> 6];
    const std::uint64_t bit = std::uint64_t{1} << (rgb & 63);
    uncounted_ += (word & bit) == 0;
    word |= bit;
  }

  Frequencies result() const {
    Frequencies f;
    f.distinct = static_cast<int>(colors_.size()) + uncounted_;
    std::vector<std::size_t> order(colors_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    const std::size_t n = std::min(kCandidates, order.size());
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(n), order.end(),
                      [this](std::size_t a, std::size_t b) {
                        return colors_[a].count != colors_[b].count ? colors_[a].count > colors_[b].count : a < b;
                      });
    for (std::size_t k = 0; k < n; ++k) f.top.push_back(colors_[order[k]]);
    return f;
  }

 private:
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;

  // The colour's slot, or the empty one where it would go.
  std::size_t slotOf(std::uint32_t rgb) const {
    std::size_t i = (rgb * 0x9E3779B1u) >> (32 - bits_);
    while (slots_[i] != kEmpty && colors_[slots_[i]].rgb != rgb) i = (i + 1) & (slots_.size() - 1);
    return i;
  }
  void rehash(int bits) {
    bits_ = bits;
    slots_.assign(std::size_t{1} << bits, kEmpty);
    for (std::size_t k = 0; k < colors_.size(); ++k) slots_[slotOf(colors_[k].rgb)] = static_cast<std::uint32_t>(k);
  }

  int bits_ = 0;
  std::vector<std::uint32_t> slots_;
  std::vector<ColorCount> colors_;
  std::vector<std::uint64_t> seen_;
  int uncounted_ = 0;
};

// The last few colours met are counted in place, by comparisons the processor need not
// guess, and reach the table only when another colour takes their place: a picture of a
// few colours in short runs (text, a map's random cells) costs a pass, not a lookup a run.
// Each colour still enters the table the first time it is met, so the order met stands.
class RecentColors {
 public:
  explicit RecentColors(ColorCounter& counter) : counter_(counter) { rgb_.fill(kNone); }

  void add(std::uint32_t rgb) {
    bool hit = false;
    for (std::size_t k = 0; k < kSlots; ++k) {
      const bool same = rgb_[k] == rgb;
      count_[k] += same;
      hit |= same;
    }
    if (!hit) [[unlikely]] {
      counter_.add(rgb, 0);
      const std::size_t k = next_++ % kSlots;
      if (rgb_[k] != kNone) counter_.add(rgb_[k], count_[k]);
      rgb_[k] = rgb;
      count_[k] = 1;
    }
  }
  void flush() {
    for (std::size_t k = 0; k < kSlots; ++k)
      if (rgb_[k] != kNone) counter_.add(rgb_[k], count_[k]);
  }

 private:
  static constexpr std::size_t kSlots = 4;
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;  // no colour of 24 bits
  ColorCounter& counter_;
  std::array<std::uint32_t, kSlots> rgb_;
  std::array<int, kSlots> count_{};
  std::size_t next_ = 0;
};

Frequencies ByFrequency(const ScreenPicture& screen) {
  ColorCounter counter;
  RecentColors recent(counter);
  const auto step = static_cast<std::size_t>(screen.scaleX);
  for (int y = 0; y < screen.height; ++y) {
    const Pixel* row = screen.row(y);
    for (int x = 0; x < screen.width; ++x) recent.add(row[static_cast<std::size_t>(x) * step] & 0xFFFFFFu);
  }
  recent.flush();
  return counter.result();
}

std::uint32_t RgbOf(const TMyPalette& palette, Byte color) { return ToPixel(palette[color]) & 0xFFFFFFu; }

Byte Nearest(const TMyPalette& palette, std::uint32_t rgb) {
  return NearestAtariColor(palette, static_cast<Byte>(rgb >> 16), static_cast<Byte>(rgb >> 8), static_cast<Byte>(rgb));
}

// The ink shares the background's hue; of its even luminances the one nearest the colour,
// never the background's own, which would show nothing. With no colour to match, the
// luminance furthest from the background's.
Byte InkOf(const TMyPalette& palette, Byte bak, const ColorCount* ink) {
  if (ink == nullptr) return LumShown((bak & 0x0F) < 8 ? 0x0E : 0x00, bak);
  Byte best = 0;
  std::int64_t bestDistance = -1;
  for (int lum = 0; lum < 16; lum += 2) {
    const Byte color = LumShown(static_cast<Byte>(lum), bak);
    if (color == bak) continue;
    const std::int64_t d = ColorDistance(RgbOf(palette, color), ink->rgb);
    if (bestDistance < 0 || d < bestDistance) {
      bestDistance = d;
      best = color;
    }
  }
  return best;
}

// meets[i][j]: colours i and j of the candidates lie in one cell somewhere.
using Meetings = std::array<std::array<bool, 5>, 5>;

Meetings WhichMeet(const ScreenPicture& screen, const std::vector<ColorCount>& colors) {
  Meetings meets{};
  const int candidates = static_cast<int>(std::min(colors.size(), kCandidates));
  for (int cy = 0; cy * kCellRows < screen.height; ++cy) {
    for (int cx = 0; cx * kCellWideColumns < screen.width; ++cx) {
      unsigned present = 0;
      for (int y = cy * kCellRows; y < std::min(screen.height, (cy + 1) * kCellRows); ++y)
        for (int x = cx * kCellWideColumns; x < std::min(screen.width, (cx + 1) * kCellWideColumns); ++x) {
          const std::uint32_t rgb = screen.at(x, y);
          for (int i = 1; i < candidates; ++i)
            if (rgb == colors[static_cast<std::size_t>(i)].rgb) present |= 1u << i;
        }
      for (int i = 1; i < candidates; ++i)
        for (int j = 1; j < candidates; ++j)
          if ((present >> i & 1) && (present >> j & 1)) meets[i][j] = true;
    }
  }
  return meets;
}

// The colours (indices by frequency) for PF0, PF1, PF2 and PF3. PF2 and PF3 never show in
// one cell, so they go to two colours that never meet; without such a pair, the order of
// frequency.
std::array<int, 4> PlayfieldColors(const ScreenPicture& screen, const std::vector<ColorCount>& colors) {
  std::array<int, 4> order = {1, 2, 3, 4};
  if (colors.size() < kCandidates) return order;
  const Meetings meets = WhichMeet(screen, colors);
  // The rarest pairs first: the colours every cell can show go to the most frequent.
  static constexpr std::array<std::array<int, 2>, 6> kPairs = {{{3, 4}, {2, 4}, {2, 3}, {1, 4}, {1, 3}, {1, 2}}};
  for (const auto& [a, b] : kPairs) {
    if (meets[a][b]) continue;
    int k = 0;
    for (int c = 1; c <= 4; ++c)
      if (c != a && c != b) order[static_cast<std::size_t>(k++)] = c;
    order[2] = a;
    order[3] = b;
    break;
  }
  return order;
}

void Assign(ScreenColors& colors, int reg, const TMyPalette& palette, std::uint32_t rgb) {
  colors.cpal[static_cast<std::size_t>(reg)] = Nearest(palette, rgb);
  colors.used[static_cast<std::size_t>(reg)] = true;
  colors.hasSource[static_cast<std::size_t>(reg)] = true;
  colors.source[static_cast<std::size_t>(reg)] = rgb;
}

}  // namespace

std::int64_t ColorDistance(std::uint32_t a, std::uint32_t b) {
  std::int64_t sum = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const std::int64_t d = static_cast<std::int64_t>((a >> shift) & 0xFF) - static_cast<std::int64_t>((b >> shift) & 0xFF);
    sum += d * d;
  }
  return sum;
}

std::int64_t ScreenColors::cost(std::uint32_t rgb, int reg) const {
  const auto k = static_cast<std::size_t>(reg);
  if (hasSource[k] && source[k] == rgb) return 0;
  return 1 + 2 * ColorDistance(rgb, shown[k]);
}

ScreenColors ChooseColors(const ScreenPicture& screen, ColorMode mode, const TMyPalette& palette,
                          const ColorRegisters& keep) {
  const Frequencies frequencies = ByFrequency(screen);
  const std::vector<ColorCount>& colors = frequencies.top;
  ScreenColors chosen;
  chosen.cpal = keep;
  chosen.pictureColors = frequencies.distinct;
  Assign(chosen, kBak, palette, colors.front().rgb);
  const Byte bak = chosen.cpal[kBak];
  if (mode == ColorMode::Graphics0) {
    const ColorCount* ink = colors.size() > 1 ? &colors[1] : nullptr;
    chosen.cpal[kLum] = InkOf(palette, bak, ink);
    chosen.used[kLum] = true;
    if (ink != nullptr) {
      chosen.hasSource[kLum] = true;
      chosen.source[kLum] = ink->rgb;
    }
  } else {
    chosen.cpal[kLum] = LumShown(keep[kLum], bak);
    const std::array<int, 4> order = PlayfieldColors(screen, colors);
    for (int k = 0; k < 4; ++k) {
      const auto c = static_cast<std::size_t>(order[static_cast<std::size_t>(k)]);
      if (c < colors.size()) Assign(chosen, kPf0 + k, palette, colors[c].rgb);
    }
  }
  for (int k = 0; k < kRegisterCount; ++k)
    chosen.shown[static_cast<std::size_t>(k)] = RgbOf(palette, chosen.cpal[static_cast<std::size_t>(k)]);
  return chosen;
}

}  // namespace tessarin
