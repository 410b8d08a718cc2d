// View files of every kind read by the formats alone, placed in a document, and written
// back: what a document holds must come back unchanged through its own file.
#include "FuzzHarness.h"
#include "formats/BinaryView.h"
#include "formats/ViewFile.h"

using namespace tessarin;

namespace {

// Compares documents, not file bytes, so input that is laid out differently from what
// WriteViewFile produces still passes as long as its content survives the round trip.
void CheckJsonView(std::span<const std::uint8_t> bytes) {
  const ViewFileRead read = ReadViewFile(bytes);
  // These bounds are checked before the outcome, so they hold for refused files too; at 32 cells a
  // line the limit is 26 * 33 = 858 pairs.
  fuzz::Check(read.layout.pairs <= static_cast<std::size_t>(26 * (1 + read.cellsPerLine)), "layout pairs in range");
  fuzz::Check(read.colors.pairs <= 6 && read.fonts.pairs <= 2048, "colour and font pairs in range");
  if (read.outcome != ViewFileRead::Outcome::Read) return;
  Document d;
  ApplyViewFileLayout(read, d);
  ApplyViewFileColors(read, d);
  ApplyViewFileFonts(read, d);
  d.setMode(read.mode);
  // Only the exact text "1" gives 40 columns and anything else gives 32, so the width is compared
  // below as a yes or no, not as text.
  d.setViewColumns(read.fortyBytes == "1" ? 40 : 32);
  const std::string text = WriteViewFile(d);
  const ViewFileRead again = ReadViewFile(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  fuzz::Check(again.outcome == ViewFileRead::Outcome::Read, "a written view file reads");
  fuzz::Check(!again.layout.error && !again.colors.error && !again.fonts.error, "a written view file has no bad pair");
  // A fresh document, so a value lost in writing cannot be hidden by one already set in d.
  Document back;
  ApplyViewFileLayout(again, back);
  ApplyViewFileColors(again, back);
  ApplyViewFileFonts(again, back);
  fuzz::Check(back.vw() == d.vw() && back.cpal() == d.cpal() && back.ft() == d.ft(), "cells, colours and fonts come back");
  fuzz::Check(again.mode == d.mode() && (again.fortyBytes == "1") == (d.viewColumns() == 40), "mode and width come back");
  for (int y = 0; y < kViewLines; ++y)
    fuzz::Check(back.lineFont(y) == d.lineFont(y), "each line shows the same font again");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  // Kind 0 is JSON, 3 is raw and 1, 2 and 4 are binary. The file's content starts after these
  // reads, so adding or dropping one shifts it for every stored input.
  const int kind = in.byte() % 5;
  const bool forty = in.flag();
  in.byte();  // the bytes the handlers' target reads for its questions
  in.byte();
  const std::span<const std::uint8_t> bytes(in.rest(), in.restSize());
  if (kind == 0) {
    CheckJsonView(bytes);
  } else if (kind == 3) {
    const int columns = forty ? 40 : 32;
    Document d;
    ApplyRawView(ReadRawView(bytes, columns), d);
    d.setViewColumns(columns);
    // The size is fixed by the width, not by the input: 26 * 32 = 832 or 26 * 40 = 1040 bytes.
    const std::vector<std::uint8_t> raw = WriteRawView(d);
    fuzz::Check(raw.size() == static_cast<std::size_t>(26 * columns), "a raw view is one screen");
    Document back;
    ApplyRawView(ReadRawView(raw, columns), back);
    fuzz::Check(back.vw() == d.vw(), "a raw view comes back");
  } else {
    static const BinaryViewKind kKinds[] = {BinaryViewKind::Vf2, BinaryViewKind::Vfn, BinaryViewKind::Other};
    static const TMyPalette palette = EmbeddedPalette();
    // Kind 3 was taken above, so kinds 1, 2 and 4 map to entries 0, 1 and 2.
    const BinaryViewRead read = ReadBinaryView(bytes, kKinds[kind == 4 ? 2 : kind - 1], palette);
    fuzz::Check(read.lineFontsRead <= 8 && read.colorsRead <= 6, "header counts in range");
    for (Byte c : read.cpal) fuzz::Check(c % 2 == 0, "colours are even hardware colours");
    Document d;
    // Nothing is compared afterwards; this only has to run to its end on whatever was read.
    ApplyBinaryView(read, bytes, d);
  }
  return 0;
}
