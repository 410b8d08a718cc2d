// Font files read by the format alone into each slot (Atari DOS font files as their
// segment), placed in a document and written back as the single font files a save writes.
#include <algorithm>

#include "DocumentEdits.h"
#include "FuzzHarness.h"
#include "formats/FontFile.h"

using namespace tessarin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  static const FontSlot kSlots[] = {FontSlot::Font1, FontSlot::Both, FontSlot::Both, FontSlot::Font2, FontSlot::Font1};
  const FontSlot slot = kSlots[in.byte() % 5];
  in.byte();  // the cell the handlers' target selects
  in.byte();
  const std::span<const std::uint8_t> bytes(in.rest(), in.restSize());
  Document d;
  d.setFonts(Filled<FontMemory>(0xA5));
  const FontMemory before = d.ft();
  const FontFileRead read = ReadFontFile(bytes, slot);
  // An Atari DOS font file gives its segment, all of it, where its size says.
  const std::optional<DosFontForm> dos = DosFontFormOf(bytes);
  fuzz::Check(read.dos.has_value() == dos.has_value(), "a DOS font file is told by its content");
  const std::span<const std::uint8_t> payload = dos ? bytes.subspan(kDosFontHeaderBytes, dos->segmentBytes) : bytes;
  if (dos) {
    fuzz::Check(read.complete() && (read.slot == FontSlot::Both) == (dos->segmentBytes == 2048), "a whole segment");
    fuzz::Check(kDosFontHeaderBytes + dos->segmentBytes + dos->runSegment.size() == bytes.size(), "nothing left over");
  } else {
    fuzz::Check(read.slot == slot, "a raw file goes to its slot");
  }
  fuzz::Check(read.count == std::min(payload.size(), FontSlotBytes(read.slot)), "a slot's bytes at most");
  ApplyFontFile(read, d);
  const std::size_t offset = FontSlotOffset(read.slot);
  for (std::size_t i = 0; i < d.ft().size(); ++i) {
    const bool placed = i >= offset && i < offset + read.count;
    fuzz::Check(d.ft()[i] == (placed ? payload[i - offset] : before[i]), "the file's bytes at the slot, the rest kept");
  }
  if (dos && dos->segmentBytes == 1024) {
    const int written = read.slot == FontSlot::Font2 ? 1 : 0;
    const std::vector<Byte> again = WriteFontFile(d, written, &*dos);
    fuzz::Check(std::equal(again.begin(), again.end(), bytes.begin(), bytes.end()), "a DOS font goes back as it came");
  }
  for (int font = 0; font < 2; ++font) {
    const std::vector<Byte> file = WriteFontFile(d, font);
    fuzz::Check(file.size() == kFontBytes, "a saved font is 1024 bytes");
    Document back;
    ApplyFontFile(ReadFontFile(file, font == 0 ? FontSlot::Font1 : FontSlot::Font2), back);
    fuzz::Check(std::equal(file.begin(), file.end(), back.ft().begin() + font * kFontBytes), "a saved font comes back");
  }
  return 0;
}
