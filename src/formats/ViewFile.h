#pragma once
// The view file formats as plain functions over editor data.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "document/FontMemory.h"

namespace tessarin {

constexpr int kViewFileVersion = 2007;      // 40 cells a line, with the column-count key
constexpr int kOldestViewFileVersion = 1911;  // 32 cells a line

struct ViewFileState {
  bool coloredGfx = false;
  const std::array<Byte, 40 * 26>* vw = nullptr;  // cell (x, y) at 26*x + y
  const std::array<Byte, 26>* chsline = nullptr;
  const std::array<Byte, 6>* cpal = nullptr;
  std::string fontname1, fontname2;
  const FontMemory* ft = nullptr;
  bool fortyColumns = false;
};

// One compact line, members in the order the reader's older versions expect, every value
// a string.
std::string ViewFileText(const ViewFileState& state);

// One byte of a view file's hexadecimal text at pos. A text that ends after the first
// digit of the pair gives that digit's value; a pair wholly beyond the end, or a
// character that is not a hexadecimal digit, fails with the converter's text.
bool ReadViewPair(std::string_view text, std::size_t pos, Byte& out, std::string& error);

}  // namespace tessarin
