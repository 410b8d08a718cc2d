#pragma once
// The older binary view files, read only: .vf2 (a version byte, the colour mode, the fonts
// of lines 0..7, six colours as red, green, blue, and cells) and .vfn (the colour mode, six
// colours and the cells of columns 0..30, lines 0..5). A file of neither kind (Other) gives
// the colour mode and the six colours alone.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "document/Document.h"

namespace tessarin {

enum class BinaryViewKind { Vf2, Vfn, Other };

// The most any of these formats holds: a version-3 .vf2 file.
constexpr std::size_t kMaxBinaryViewBytes = 1 + 1 + 8 + 18 + 832;

struct BinaryViewRead {
  enum class Outcome {
    Read,       // everything the format holds (missing cells count as 0)
    Newer,      // a .vf2 version above 3: nothing was taken
    Truncated,  // the file ended before its header did: what came before it counts
  };
  Outcome outcome = Outcome::Truncated;
  BinaryViewKind kind = BinaryViewKind::Other;
  Byte version = 0;
  bool modeRead = false;
  ColorMode mode = ColorMode::Graphics0;  // Graphics 12 for any mode byte but 0
  int lineFontsRead = 0;    // of lines 0..7
  std::array<Byte, 8> lineFonts{};
  int colorsRead = 0;       // registers whose three bytes were there
  ColorRegisters cpal{};    // the nearest even hardware colours
};

// The bytes of a binary view file; colours are matched against the palette.
BinaryViewRead ReadBinaryView(std::span<const std::uint8_t> bytes, BinaryViewKind kind, const TMyPalette& palette);

// The line fonts and registers read (the colour mode is the caller's: switching it is more
// than a field), then, when the header was complete, the cells the format carries.
void ApplyBinaryView(const BinaryViewRead& read, std::span<const std::uint8_t> bytes, Document& document);

// A raw view (.dat): the screen codes line by line, as many a line as columns are in use.
struct RawViewRead {
  std::array<Byte, kViewCells> bytes{};
  std::size_t count = 0;
  int columns = 32;
};
RawViewRead ReadRawView(std::span<const std::uint8_t> bytes, int columns);
// The cells the file had bytes for; the others keep their codes.
void ApplyRawView(const RawViewRead& read, Document& document);
std::vector<std::uint8_t> WriteRawView(const Document& document);

}  // namespace tessarin
