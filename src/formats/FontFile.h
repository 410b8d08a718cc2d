#pragma once
// Font files: raw copies of font memory with no header. A single font file (.fnt) holds one
// font, 1024 bytes; a dual font file (.fn2) both, 2048 bytes. Fonts are also kept as Atari
// DOS binary load files, which the machine loads to the font's address: $FF $FF, the first
// and the last address of one segment of exactly 1024 or 2048 bytes, the segment, and
// perhaps a run address segment ($02E0-$02E1). Such a file is read as its segment, by its
// content whatever its name, and a single font is written back in the same form.
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "document/Document.h"

namespace tessarin {

// Where a font file's bytes go: font 1, font 2, or both fonts from a dual file.
enum class FontSlot { Font1, Font2, Both };

constexpr std::size_t FontSlotBytes(FontSlot slot) { return slot == FontSlot::Both ? 2 * kFontBytes : kFontBytes; }
constexpr std::size_t FontSlotOffset(FontSlot slot) { return slot == FontSlot::Font2 ? kFontBytes : 0; }

// The bytes of an Atari DOS font file around its font: they go back unchanged when the font
// is saved to the file, so that a build which loads it keeps working.
struct DosFontForm {
  std::size_t segmentBytes = FontSlotBytes(FontSlot::Font1);  // 1024 or 2048
  std::array<Byte, 6> header{};  // $FF $FF, first and last address
  std::vector<Byte> runSegment;  // as the file had it ($FF $FF included), or none
};

constexpr std::size_t kDosFontHeaderBytes = 6;
// The largest DOS font file: both fonts and a run address segment with its own $FF $FF.
constexpr std::size_t kMaxDosFontFileBytes = kDosFontHeaderBytes + FontSlotBytes(FontSlot::Both) + 8;
// How much of a font file a load reads: enough to see that a DOS font file ends where its
// segments do.
constexpr std::size_t kFontFileReadBytes = kMaxDosFontFileBytes + 1;

// The form of a DOS font file, or nothing for a file that is not exactly one (the file's
// bytes from its start, at least kFontFileReadBytes of them when it has that many).
std::optional<DosFontForm> DosFontFormOf(std::span<const Byte> file);

struct FontFileRead {
  FontSlot slot = FontSlot::Font1;
  FontMemory bytes{};     // the first `count` bytes are the file's
  std::size_t count = 0;  // at most the slot's size; the bytes after it are ignored
  std::optional<DosFontForm> dos;  // a DOS font file, read as its segment
  bool complete() const { return count >= FontSlotBytes(slot); }
};

// The file's bytes for the slot: a longer file gives its first 1024 (2048) bytes, a shorter
// one what it has. A DOS font file gives its segment: a font of 1024 bytes goes to the slot
// (font 1 where both were asked for), both fonts of 2048 bytes to both.
FontFileRead ReadFontFile(std::span<const Byte> file, FontSlot slot);

// Places the bytes read at the slot; what a short file lacks keeps its old content.
void ApplyFontFile(const FontFileRead& read, Document& document);

// A single font file of font 0 (font 1) or 1 (font 2): raw, or in the form of a DOS font
// file of one font, its header and run address segment around the font.
std::vector<Byte> WriteFontFile(const Document& document, int font, const DosFontForm* form = nullptr);

}  // namespace tessarin
