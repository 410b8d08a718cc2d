#include "convert/ScreenColors.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "convert/ScreenCells.h"

namespace tessarin {
namespace {

constexpr int kLum = 0, kBak = 1, kPf0 = 2;

struct ColorCount {
  std::uint32_t rgb;
  int count;
};

// Most frequent first; among equally frequent colours the one met first.
std::vector<ColorCount> ByFrequency(const ScreenPicture& screen) {
  std::unordered_map<std::uint32_t, std::size_t> index;
  std::vector<ColorCount> colors;
  for (const std::uint32_t rgb : screen.rgb) {
    const auto [it, fresh] = index.try_emplace(rgb, colors.size());
    if (fresh) colors.push_back({rgb, 0});
    ++colors[it->second].count;
  }
  std::stable_sort(colors.begin(), colors.end(),
                   [](const ColorCount& a, const ColorCount& b) { return a.count > b.count; });
  return colors;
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
  const int candidates = static_cast<int>(std::min<std::size_t>(colors.size(), 5));
  for (int cy = 0; cy * kCellRows < screen.height; ++cy) {
    for (int cx = 0; cx * kCellWideColumns < screen.width; ++cx) {
      unsigned present = 0;
      for (int y = cy * kCellRows; y < std::min(screen.height, (cy + 1) * kCellRows); ++y)
        for (int x = cx * kCellWideColumns; x < std::min(screen.width, (cx + 1) * kCellWideColumns); ++x)
          for (int i = 1; i < candidates; ++i)
            if (screen.at(x, y) == colors[static_cast<std::size_t>(i)].rgb) present |= 1u << i;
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
  if (colors.size() < 5) return order;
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
  const std::vector<ColorCount> colors = ByFrequency(screen);
  ScreenColors chosen;
  chosen.cpal = keep;
  chosen.pictureColors = static_cast<int>(colors.size());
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
