#pragma once
// The colour registers a picture's colours go to, and what each register costs a pixel.
#include <array>
#include <cstdint>

#include "convert/ScreenPicture.h"
#include "document/Document.h"

namespace tessarin {

constexpr int kRegisterCount = 6;  // LUM, BAK, PF0, PF1, PF2, PF3

struct ScreenColors {
  ColorRegisters cpal{};
  std::array<bool, kRegisterCount> used{};            // the registers pixels may take
  std::array<bool, kRegisterCount> hasSource{};
  std::array<std::uint32_t, kRegisterCount> source{};  // the picture colour a register was chosen for
  std::array<std::uint32_t, kRegisterCount> shown{};   // 0xRRGGBB the register shows
  int pictureColors = 0;                               // distinct colours in the picture

  // What showing the colour in the register costs: nothing for the colour it was chosen
  // for, else more the further its colour lies (squared distance in RGB).
  std::int64_t cost(std::uint32_t rgb, int reg) const;
};

// The squared distance of two 0xRRGGBB colours in RGB.
std::int64_t ColorDistance(std::uint32_t a, std::uint32_t b);

// The most frequent colour is the background (BAK). Graphics 0 adds one ink of the
// background's hue (LUM): the luminance nearest the most frequent other colour. Graphics
// 12 gives the next colours by frequency to PF0, PF1 and PF2, and a fifth to PF3, which
// inverse characters show in place of PF2; two of the four that never meet in a cell share
// PF2 and PF3 where there are such. Registers the picture needs no colour for keep the
// values in `keep`.
ScreenColors ChooseColors(const ScreenPicture& screen, ColorMode mode, const TMyPalette& palette,
                          const ColorRegisters& keep);

}  // namespace tessarin
