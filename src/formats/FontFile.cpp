/*
 * Tells an Atari DOS font file by its bytes, reads a font file into a buffer for one font or both,
 * and writes a single font back. ReadFontFile asks DosFontFormOf first; where that finds a form,
 * the file is cut down to its segment and the slot may change with the segment's size.
 * ApplyFontFile then places the result in the document, and the form can go to WriteFontFile to
 * put the same header and run segment around the font.
 */
#include "formats/FontFile.h"

#include <algorithm>

namespace tessarin {
namespace {

constexpr Byte kRunSegment[] = {0xE0, 0x02, 0xE1, 0x02};
constexpr std::size_t kOneFont = FontSlotBytes(FontSlot::Font1);
constexpr std::size_t kTwoFonts = FontSlotBytes(FontSlot::Both);

// The low byte comes first; the byte at `at + 1` must exist too.
unsigned Word(std::span<const Byte> bytes, std::size_t at) {
  return static_cast<unsigned>(bytes[at]) | static_cast<unsigned>(bytes[at + 1]) << 8;
}

// The segment after the font: nothing, or RUNAD's two bytes with or without their $FF $FF.
bool IsRunSegment(std::span<const Byte> rest) {
  if (rest.empty()) return true;
  if (rest.size() == 8 && rest[0] == 0xFF && rest[1] == 0xFF) rest = rest.subspan(2);
  return rest.size() == 6 && std::equal(std::begin(kRunSegment), std::end(kRunSegment), rest.begin());
}

}  // namespace

std::optional<DosFontForm> DosFontFormOf(std::span<const Byte> file) {
  if (file.size() < kDosFontHeaderBytes + kOneFont || file.size() > kMaxDosFontFileBytes) return std::nullopt;
  if (file[0] != 0xFF || file[1] != 0xFF) return std::nullopt;
  const unsigned first = Word(file, 2), last = Word(file, 4);
  if (last < first) return std::nullopt;
  // Both addresses belong to the segment: $4000 to $43FF is $3FF + 1 = 1024 bytes.
  const std::size_t length = last - first + 1;
  if (length != kOneFont && length != kTwoFonts) return std::nullopt;
  // The size check at the top covers only one font, so a segment of 2048 bytes that is cut short
  // must be refused before subspan steps past the end.
  if (file.size() < kDosFontHeaderBytes + length) return std::nullopt;
  const std::span<const Byte> rest = file.subspan(kDosFontHeaderBytes + length);
  if (!IsRunSegment(rest)) return std::nullopt;
  DosFontForm form;
  form.segmentBytes = length;
  std::copy_n(file.begin(), kDosFontHeaderBytes, form.header.begin());
  form.runSegment.assign(rest.begin(), rest.end());
  return form;
}

FontFileRead ReadFontFile(std::span<const Byte> file, FontSlot slot) {
  FontFileRead read;
  read.slot = slot;
  read.dos = DosFontFormOf(file);
  if (read.dos) {
    file = file.subspan(kDosFontHeaderBytes, read.dos->segmentBytes);
    if (read.dos->segmentBytes == kTwoFonts)
      read.slot = FontSlot::Both;
    else if (slot == FontSlot::Both)
      read.slot = FontSlot::Font1;
  }
  // Counted once the slot is settled: 3000 raw bytes for font 1 give 1024.
  read.count = std::min(file.size(), FontSlotBytes(read.slot));
  std::copy_n(file.begin(), read.count, read.bytes.begin());
  return read;
}

void ApplyFontFile(const FontFileRead& read, Document& document) {
  document.setFontBytes(FontSlotOffset(read.slot), std::span(read.bytes.data(), read.count));
}

std::vector<Byte> WriteFontFile(const Document& document, int font, const DosFontForm* form) {
  const auto begin = document.ft().begin() + (font == 1 ? kFontBytes : 0);
  std::vector<Byte> file;
  // Only a file of one font keeps its form: both fonts of a dual one are saved apart.
  const bool dos = form != nullptr && form->segmentBytes == kOneFont;
  if (dos) file.assign(form->header.begin(), form->header.end());
  file.insert(file.end(), begin, begin + kFontBytes);
  if (dos) file.insert(file.end(), form->runSegment.begin(), form->runSegment.end());
  return file;
}

}  // namespace tessarin
