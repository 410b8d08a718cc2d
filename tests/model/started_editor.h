#pragma once
// A main window after a plain start in a fresh folder, and pixel helpers for its images.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "ScriptedPlatform.h"
#include "TempDir.h"
#include "core/TMainForm.h"

namespace tessarin::testing {

class StartedEditor : public ::testing::Test {
 protected:
  TempDir dir;
  ScriptedPlatform platform;
  TMainForm f{platform};

  void SetUp() override {
    f.FormCreate({});
    ASSERT_TRUE(platform.messages.empty()) << platform.messages.front().text;
  }

  // Screen colour of colour register k.
  std::uint32_t reg(int k) const { return f.palette[f.cpal[static_cast<std::size_t>(k)]]; }

  // Writes eight row bytes of a character without going through the editor.
  void setChar(int index, std::array<Byte, 8> rows) {
    const int o = CharOffset(static_cast<std::uint16_t>(index));
    for (std::size_t i = 0; i < 8; ++i) f.ft[o + i] = rows[i];
  }
  std::array<Byte, 8> charBytes(int index) const {
    std::array<Byte, 8> rows{};
    const int o = CharOffset(static_cast<std::uint16_t>(index));
    for (std::size_t i = 0; i < 8; ++i) rows[i] = f.ft[o + i];
    return rows;
  }
  // Clicks a cell of the font map with the left button.
  void select(int index) { f.I_fnMouseDown(TMouseButton::mbLeft, 0, 16 * (index % 32) + 4, 16 * (index / 32) + 4); }

  // Six registers with distinct hardware colours, so every register shows apart.
  void randomRegisters(std::mt19937& rng) {
    std::uniform_int_distribution<int> byte(0, 255);
    for (std::size_t k = 0; k < 6; ++k) {
      bool clash = true;
      while (clash) {
        f.cpal[k] = static_cast<Byte>(byte(rng));
        clash = false;
        for (std::size_t j = 0; j < k; ++j) clash = clash || f.palette[f.cpal[j]] == f.palette[f.cpal[k]];
      }
    }
  }
};

// Every pixel of the rectangle has the screen colour; names the first one that has not.
inline ::testing::AssertionResult RectIs(const Canvas& image, int x, int y, int w, int h,
                                         std::uint32_t screenColor) {
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx)
      if (image.screenColorAt(xx, yy) != screenColor)
        return ::testing::AssertionFailure() << "pixel (" << xx << ", " << yy << ") is 0x" << std::hex
                                             << image.screenColorAt(xx, yy) << ", expected 0x"
                                             << screenColor;
  return ::testing::AssertionSuccess();
}

// The two rectangles hold the same pixels.
inline ::testing::AssertionResult SamePixels(const Canvas& a, int ax, int ay, const Canvas& b, int bx,
                                             int by, int w, int h) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (a.pixel(ax + x, ay + y) != b.pixel(bx + x, by + y))
        return ::testing::AssertionFailure() << "differs at offset (" << x << ", " << y << ")";
  return ::testing::AssertionSuccess();
}

}  // namespace tessarin::testing
