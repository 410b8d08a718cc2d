#include "formats/ViewProgram.h"

#include <algorithm>

#include "base/Embedded.h"
#include "formats/AtariProgramFile.h"

namespace tessarin {
using namespace atari;
namespace {

// The font table, after the shown values in the code's value block (see ViewProgram.s).
constexpr std::size_t kFontTableAt = kAfterShownValues;

// ANTIC's display list: blank lines above the text, a text line, loading the screen
// address, a jump that waits for the vertical blank. 16 blank lines put the middle of the 26
// lines where the operating system puts the middle of its own 24 below 24 blank ones.
constexpr std::array<Byte, 2> kBlankLines = {kEightBlankLines, kEightBlankLines};

// The columns in use: 40, or else 32, as the window shows them.
int ColumnsOf(const Document& document) { return document.viewColumns() == 40 ? 40 : 32; }

Byte FontPage(int font) { return High(static_cast<std::uint16_t>(kViewProgramFonts + (font == 2 ? kFontBytes : 0))); }

std::vector<std::uint8_t> ScreenMemory(const Document& document) {
  std::vector<std::uint8_t> screen;
  const int columns = ColumnsOf(document);
  screen.reserve(static_cast<std::size_t>(columns * kViewLines));
  for (int y = 0; y < kViewLines; ++y)
    for (int x = 0; x < columns; ++x) screen.push_back(document.cell(x, y));
  return screen;
}

// The font changes after line y when line y + 1 shows the other font.
bool FontChangesAfter(const Document& document, int y) {
  return y + 1 < kViewLines && document.lineFont(y + 1) != document.lineFont(y);
}


std::vector<std::uint8_t> DisplayList(const Document& document) {
  const Byte mode = AnticModeOf(document.mode());
  std::vector<std::uint8_t> list(kBlankLines.begin(), kBlankLines.end());
  for (int y = 0; y < kViewLines; ++y) {
    const Byte interrupt = FontChangesAfter(document, y) ? kInterrupt : 0;
    if (y == 0) {
      list.insert(list.end(), {static_cast<Byte>(mode | kLoadScreenAddress | interrupt), Low(kViewProgramScreen),
                               High(kViewProgramScreen)});
    } else {
      list.push_back(static_cast<Byte>(mode | interrupt));
    }
  }
  list.insert(list.end(), {kJumpAndWait, Low(kViewProgramDisplayList), High(kViewProgramDisplayList)});
  return list;
}

// The code with its values filled in.
std::vector<std::uint8_t> Code(const Document& document, const ViewProgramCode& assembled) {
  std::vector<std::uint8_t> code(assembled.bytes.begin(), assembled.bytes.end());
  const std::size_t at = assembled.values - assembled.load;
  std::size_t interrupts = 0;
  for (int y = 0; y < kViewLines; ++y)
    if (FontChangesAfter(document, y)) code[at + kFontTableAt + interrupts++] = FontPage(document.lineFont(y + 1));
  FillShownValues(code.data() + at, {kViewProgramDisplayList, ColumnsOf(document) == 40 ? kNormalPlayfield : kNarrowPlayfield,
                                     FontPage(document.lineFont(0)), ShownColors(document.cpal(), document.mode()),
                                     interrupts > 0 ? kNmiAndDisplayList : kNmiVerticalBlank});
  return code;
}

}  // namespace

ViewProgramCode AssembledViewProgram() {
  // The linker writes the three addresses first, then the code (see ViewProgram.cfg).
  const AssembledCode linked = SplitAssembled(embedded::ViewProgram(), 3);
  return {linked.address(0), linked.address(1), linked.address(2), linked.bytes};
}

std::vector<std::uint8_t> WriteViewProgram(const Document& document) {
  const ViewProgramCode assembled = AssembledViewProgram();
  std::vector<std::uint8_t> file(kFileHeader.begin(), kFileHeader.end());
  AddSegment(file, kViewProgramFonts, document.ft());
  AddSegment(file, kViewProgramScreen, ScreenMemory(document));
  AddSegment(file, kViewProgramDisplayList, DisplayList(document));
  AddSegment(file, assembled.load, Code(document, assembled));
  AddRunAddress(file, assembled.run);
  return file;
}

}  // namespace tessarin
