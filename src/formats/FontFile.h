#pragma once
// Font files: raw copies of font memory with no header. A single font file (.fnt) holds one
// font, 1024 bytes; a dual font file (.fn2) both, 2048 bytes.
#include <cstddef>
#include <span>
#include <vector>

#include "document/Document.h"

namespace tessarin {

// Where a font file's bytes go: font 1, font 2, or both fonts from a dual file.
enum class FontSlot { Font1, Font2, Both };

constexpr std::size_t FontSlotBytes(FontSlot slot) { return slot == FontSlot::Both ? 2 * kFontBytes : kFontBytes; }
constexpr std::size_t FontSlotOffset(FontSlot slot) { return slot == FontSlot::Font2 ? kFontBytes : 0; }

struct FontFileRead {
  FontSlot slot = FontSlot::Font1;
  FontMemory bytes{};     // the first `count` bytes are the file's
  std::size_t count = 0;  // at most the slot's size; the bytes after it are ignored
  bool complete() const { return count >= FontSlotBytes(slot); }
};

// The file's bytes for the slot: a longer file gives its first 1024 (2048) bytes, a shorter
// one what it has.
FontFileRead ReadFontFile(std::span<const Byte> file, FontSlot slot);

// Places the bytes read at the slot; what a short file lacks keeps its old content.
void ApplyFontFile(const FontFileRead& read, Document& document);

// A single font file of font 0 (font 1) or 1 (font 2).
std::vector<Byte> WriteFontFile(const Document& document, int font);

}  // namespace tessarin
