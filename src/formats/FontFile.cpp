#include "formats/FontFile.h"

#include <algorithm>

namespace tessarin {

FontFileRead ReadFontFile(std::span<const Byte> file, FontSlot slot) {
  FontFileRead read;
  read.slot = slot;
  read.count = std::min(file.size(), FontSlotBytes(slot));
  std::copy_n(file.begin(), read.count, read.bytes.begin());
  return read;
}

void ApplyFontFile(const FontFileRead& read, Document& document) {
  document.setFontBytes(FontSlotOffset(read.slot), std::span(read.bytes.data(), read.count));
}

std::vector<Byte> WriteFontFile(const Document& document, int font) {
  const auto begin = document.ft().begin() + (font == 1 ? kFontBytes : 0);
  return std::vector<Byte>(begin, begin + kFontBytes);
}

}  // namespace tessarin
