/*
 * Takes older view files and raw screen codes apart in two steps: a reader turns the bytes into a
 * plain record without touching the document, then the matching apply function writes that record
 * into it. The binary record holds the header alone, so ApplyBinaryView must be given the same
 * bytes again to fetch the cells. The raw record carries its cells itself. Counts in both records
 * say how much of a short file was there, and only that much is applied from the header or the raw
 * cells.
 */
#include "formats/BinaryView.h"

#include <algorithm>

namespace tessarin {
namespace {
// Where the cells begin, after the header each kind has.
std::size_t CellsOffset(BinaryViewKind kind) {
  switch (kind) {
    // 28 bytes, the last 18 being six colours of three bytes; the sum must match what
    // ReadBinaryView consumes before the cells.
    case BinaryViewKind::Vf2: return 1 + 1 + 8 + 18;
    case BinaryViewKind::Vfn: return 1 + 18;
    case BinaryViewKind::Other: return 1 + 18;
  }
  return 0;
}
}  // namespace

BinaryViewRead ReadBinaryView(std::span<const std::uint8_t> bytes, BinaryViewKind kind, const TMyPalette& palette) {
  BinaryViewRead read;
  read.kind = kind;
  std::size_t at = 0;
  // Hands out one byte, or fails at the end and leaves out as it was. A return after such a
  // failure keeps the outcome at its default, Truncated.
  const auto next = [&](Byte& out) {
    if (at >= bytes.size()) return false;
    out = bytes[at++];
    return true;
  };
  if (kind == BinaryViewKind::Vf2) {
    if (!next(read.version)) return read;
    if (read.version > 3) {
      read.outcome = BinaryViewRead::Outcome::Newer;
      return read;
    }
  }
  Byte mode = 0;
  if (!next(mode)) return read;
  read.modeRead = true;
  read.mode = mode != 0 ? ColorMode::Graphics12 : ColorMode::Graphics0;
  if (kind == BinaryViewKind::Vf2)
    for (; read.lineFontsRead < 8; ++read.lineFontsRead)
      if (!next(read.lineFonts[static_cast<std::size_t>(read.lineFontsRead)])) return read;
  // A colour counts once all three of its bytes are there: a .vfn file of 9 bytes gives the mode,
  // two colours, and two bytes that are dropped.
  for (; read.colorsRead < 6; ++read.colorsRead) {
    Byte r = 0, g = 0, b = 0;
    if (!next(r) || !next(g) || !next(b)) return read;
    read.cpal[static_cast<std::size_t>(read.colorsRead)] = NearestAtariColor(palette, r, g, b);
  }
  read.outcome = BinaryViewRead::Outcome::Read;
  return read;
}

void ApplyBinaryView(const BinaryViewRead& read, std::span<const std::uint8_t> bytes, Document& document) {
  if (read.outcome == BinaryViewRead::Outcome::Newer) return;
  for (int y = 0; y < read.lineFontsRead; ++y) document.setLineFont(y, read.lineFonts[static_cast<std::size_t>(y)]);
  for (int i = 0; i < read.colorsRead; ++i) document.setRegister(i, read.cpal[static_cast<std::size_t>(i)]);
  if (read.outcome != BinaryViewRead::Outcome::Read) return;
  // Cell blocks shorter than their format's size read the missing cells as 0.
  const std::size_t at = CellsOffset(read.kind);
  const auto block = [&](std::size_t index) { return at + index < bytes.size() ? bytes[at + index] : Byte{0}; };
  // Both versions store rows one after another. In version 2, cell (4, 2) is 31 * 2 + 4 = 66 cells
  // in, at byte 28 + 66 = 94.
  if (read.kind == BinaryViewKind::Vf2 && read.version == 2) {
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 31; ++x) document.setCell(x, y, block(static_cast<std::size_t>(31 * y + x)));
  } else if (read.kind == BinaryViewKind::Vf2 && read.version == 3) {
    for (int y = 0; y < 26; ++y)
      for (int x = 0; x < 32; ++x) document.setCell(x, y, block(static_cast<std::size_t>(32 * y + x)));
  } else if (read.kind == BinaryViewKind::Vfn) {
    for (int x = 0; x < 31; ++x) {
      for (int y = 0; y < 6; ++y) document.setCell(x, y, block(static_cast<std::size_t>(6 * x + y)));
      document.setCell(x, 6, 0);
      document.setCell(x, 7, 0);
    }
  }
}

RawViewRead ReadRawView(std::span<const std::uint8_t> bytes, int columns) {
  RawViewRead read;
  read.columns = columns == 40 ? 40 : 32;
  // Bytes beyond the last view line are ignored.
  read.count = std::min(bytes.size(), static_cast<std::size_t>(read.columns * kViewLines));
  std::copy_n(bytes.begin(), read.count, read.bytes.begin());
  return read;
}

void ApplyRawView(const RawViewRead& read, Document& document) {
  // Lines of as many cells as are in use, the way the raw writer lays them out.
  for (int y = 0; y < kViewLines; ++y)
    for (int x = 0; x < read.columns; ++x) {
      const std::size_t at = static_cast<std::size_t>(read.columns * y + x);
      if (at < read.count) document.setCell(x, y, read.bytes[at]);
    }
}

// The width is not stored, so reading the file back needs the same column count.
std::vector<std::uint8_t> WriteRawView(const Document& document) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(document.viewColumns() * kViewLines));
  for (int y = 0; y < kViewLines; ++y)
    for (int x = 0; x < document.viewColumns(); ++x) bytes.push_back(document.cell(x, y));
  return bytes;
}

}  // namespace tessarin
