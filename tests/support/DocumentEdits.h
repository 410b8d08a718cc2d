#pragma once
// Edits a test makes to a document's bytes where no single operation of the document says
// it in one call: all through the document's own setters, so the change record sees them.
#include <cstddef>
#include <cstdint>
#include <span>

#include "document/Document.h"

namespace tessarin {

// The mode of a test table's "is this Graphics 12?" column.
constexpr ColorMode ModeOf(bool graphics12) { return graphics12 ? ColorMode::Graphics12 : ColorMode::Graphics0; }

// A document array with every element v, for setFonts, setCells and setLineFonts.
template <typename Array, typename Value = Byte>
Array Filled(Value v) {
  Array a;
  a.fill(static_cast<typename Array::value_type>(v));
  return a;
}

// A document array with each element from draw(), first to last.
template <typename Array, typename Draw>
Array Drawn(Draw&& draw) {
  Array a;
  for (auto& v : a) v = static_cast<typename Array::value_type>(draw());
  return a;
}

inline void SetFontByte(Document& d, std::size_t offset, Byte value) {
  d.setFontBytes(offset, std::span<const Byte>(&value, 1));
}

// Cell i of the view as ViewCellIndex numbers it.
inline void SetViewCellAt(Document& d, std::size_t i, Byte code) {
  d.setCell(static_cast<int>(i) / kViewLines, static_cast<int>(i) % kViewLines, code);
}

inline void SetPaletteColor(Document& d, int hardwareColor, std::uint32_t color) {
  TMyPalette palette = d.palette();
  palette[static_cast<std::size_t>(hardwareColor & 255)] = color;
  d.setPalette(palette);
}

}  // namespace tessarin
