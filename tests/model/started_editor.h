#pragma once
// A main window after a plain start in a fresh folder, and pixel helpers for its images.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "DocumentEdits.h"
#include "ScriptedPlatform.h"
#include "TempDir.h"
#include "core/TMainForm.h"
#include "render/BitmapFont.h"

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
  std::uint32_t reg(int k) const { return f.document.palette()[f.document.cpal()[static_cast<std::size_t>(k)]]; }

  // Writes eight row bytes of a character without going through the editor.
  void setChar(int index, std::array<Byte, 8> rows) {
    const int o = CharOffset(static_cast<std::uint16_t>(index));
    for (std::size_t i = 0; i < 8; ++i) SetFontByte(f.document, o + i, rows[i]);
  }
  std::array<Byte, 8> charBytes(int index) const {
    std::array<Byte, 8> rows{};
    const int o = CharOffset(static_cast<std::uint16_t>(index));
    for (std::size_t i = 0; i < 8; ++i) rows[i] = f.document.ft()[o + i];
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
        f.document.setRegister(static_cast<int>(k), static_cast<Byte>(byte(rng)));
        clash = false;
        for (std::size_t j = 0; j < k; ++j) clash = clash || f.document.palette()[f.document.cpal()[j]] == f.document.palette()[f.document.cpal()[k]];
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

constexpr std::uint32_t kBlackText = 0x000000;
constexpr std::uint32_t kWhiteText = 0xFFFFFF;

// Where the typeface inks a text written at (0, 0).
class TextMask {
 public:
  explicit TextMask(std::string_view text) : ink_(128, kTextCellHeight, 0, 0, 0xFF000000u) {
    DrawText(ink_, 0, 0, text, 0xFFFFFFFFu);
  }
  bool inked(int x, int y) const { return ink_.pixel(x, y) == 0xFFFFFFFFu; }

 private:
  Canvas ink_;
};

// The visible part of a swatch: its colour, with the label's ink at (labelX, labelY).
inline ::testing::AssertionResult SwatchShows(const Canvas& image, int x0, int y0, int x1, int y1, int labelX,
                                       int labelY, std::uint32_t color, const char* label,
                                       std::uint32_t textColor) {
  const TextMask mask(label);
  int inkedPixels = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const bool ink = mask.inked(x - labelX, y - labelY);
      inkedPixels += ink;
      const std::uint32_t want = ink ? textColor : color;
      if (image.screenColorAt(x, y) != want)
        return ::testing::AssertionFailure() << label << ": pixel (" << x << ", " << y << ") is 0x"
                                             << std::hex << image.screenColorAt(x, y) << ", expected 0x"
                                             << want;
    }
  if (inkedPixels == 0) return ::testing::AssertionFailure() << label << " has no visible ink";
  return ::testing::AssertionSuccess();
}

inline std::uint32_t TextColorOn(std::uint32_t color) { return ((color >> 8) & 0xFF) > 128 ? kBlackText : kWhiteText; }

// The register of a font-map pixel, read straight from the colour table.
inline int MapRegister(const TMainForm& f, int x, int y) {
  const int cell = x / 16 + 32 * (y / 16);
  const bool inverse = (y / 16) % 8 >= 4;
  const Byte b = f.document.ft()[CharOffset(static_cast<std::uint16_t>(cell)) + (y % 16) / 2];
  if (!f.document.gfx()) {
    const bool set = (b >> (7 - (x % 16) / 2)) & 1;
    return set != inverse ? 0 : 1;
  }
  const int v = (b >> (6 - 2 * ((x % 16) / 4))) & 3;
  return inverse && v == 3 ? 5 : v + 1;
}

// The cell of the font map shows the current font data.
inline ::testing::AssertionResult MapCellCurrent(const TMainForm& f, int cell) {
  const int x0 = 16 * (cell % 32), y0 = 16 * (cell / 32);
  for (int y = y0; y < y0 + 16; ++y)
    for (int x = x0; x < x0 + 16; ++x)
      if (f.I_fn.Picture.screenColorAt(x, y) != f.document.palette()[f.document.cpal()[static_cast<std::size_t>(MapRegister(f, x, y))]])
        return ::testing::AssertionFailure() << "map cell " << cell << " at (" << x << ", " << y << ")";
  return ::testing::AssertionSuccess();
}

// The editing grid shows the selected character in its mode, marks included.
inline ::testing::AssertionResult GridCurrent(const TMainForm& f) {
  const int o = CharOffset(f.selectedCharacterIndex);
  for (int y = 0; y < 160; ++y)
    for (int x = 0; x < 160; ++x) {
      const Byte b = f.document.ft()[static_cast<std::size_t>(o + y / 20)];
      std::uint32_t want;
      if (!f.document.gfx()) {
        const bool set = (b >> (7 - x / 20)) & 1;
        want = x % 20 == 0 && y % 20 == 0 ? clWhite : f.document.palette()[f.document.cpal()[set ? 0u : 1u]];
      } else {
        want = f.document.palette()[f.document.cpal()[static_cast<std::size_t>(((b >> (6 - 2 * (x / 40))) & 3) + 1)]];
      }
      if (f.i_ch.Picture.screenColorAt(x, y) != want)
        return ::testing::AssertionFailure() << "grid pixel (" << x << ", " << y << ")";
    }
  return ::testing::AssertionSuccess();
}

}  // namespace tessarin::testing
