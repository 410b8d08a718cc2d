#include "formats/ViewProgram.h"

#include <algorithm>

#include "base/Embedded.h"

namespace tessarin {
namespace {

// The values the code reads, as offsets from its value block (see ViewProgram.s).
constexpr std::size_t kDisplayListAt = 0;
constexpr std::size_t kDmactlAt = 2;
constexpr std::size_t kChbasAt = 3;
constexpr std::size_t kColorsAt = 6;  // COLOR0..COLOR4: PF0, PF1, PF2, PF3, BAK
constexpr std::size_t kNmienAt = 13;
constexpr std::size_t kFontTableAt = 14;

constexpr std::uint16_t kRunAd = 0x02E0;
// ANTIC's display list: blank lines above the text, a text line, loading the screen
// address, a jump that waits for the vertical blank. 16 blank lines put the middle of the 26
// lines where the operating system puts the middle of its own 24 below 24 blank ones.
constexpr std::array<Byte, 2> kBlankLines = {0x70, 0x70};
constexpr Byte kLoadScreenAddress = 0x40;
constexpr Byte kInterrupt = 0x80;
constexpr Byte kJumpAndWait = 0x41;
constexpr Byte kTextMode = 0x02;      // Graphics 0
constexpr Byte kFourColorMode = 0x04; // Graphics 12
// SDMCTL: display-list DMA with a narrow (32 bytes a line) or normal (40) playfield.
constexpr Byte kNarrowPlayfield = 0x21;
constexpr Byte kNormalPlayfield = 0x22;
constexpr Byte kNmiVerticalBlank = 0x40;
constexpr Byte kNmiAndDisplayList = 0xC0;

// The columns in use: 40, or else 32, as the window shows them.
int ColumnsOf(const Document& document) { return document.viewColumns() == 40 ? 40 : 32; }

Byte Low(std::uint16_t word) { return static_cast<Byte>(word & 0xFF); }
Byte High(std::uint16_t word) { return static_cast<Byte>(word >> 8); }
Byte FontPage(int font) { return High(static_cast<std::uint16_t>(kViewProgramFonts + (font == 2 ? kFontBytes : 0))); }

void AddSegment(std::vector<std::uint8_t>& file, std::uint16_t start, std::span<const std::uint8_t> bytes) {
  const auto end = static_cast<std::uint16_t>(start + bytes.size() - 1);
  file.insert(file.end(), {Low(start), High(start), Low(end), High(end)});
  file.insert(file.end(), bytes.begin(), bytes.end());
}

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

// The display list's mode byte of each line.
Byte AnticModeOf(ColorMode mode) {
  switch (mode) {
    case ColorMode::Graphics0: break;
    case ColorMode::Graphics12: return kFourColorMode;
  }
  return kTextMode;
}

// The values of COLOR0..COLOR4 (PF0, PF1, PF2, PF3, BAK). Graphics 0 draws the playfield in
// PF2 and the characters in PF1's luminance on PF2's hue; the border is BAK in both modes.
std::array<Byte, 5> HardwareColors(const ColorRegisters& r, ColorMode mode) {
  switch (mode) {
    case ColorMode::Graphics0: break;
    case ColorMode::Graphics12: return {r[2], r[3], r[4], r[5], r[1]};
  }
  return {r[2], r[0], r[1], r[5], r[1]};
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
  const auto set = [&](std::size_t offset, Byte value) { code[at + offset] = value; };
  set(kDisplayListAt, Low(kViewProgramDisplayList));
  set(kDisplayListAt + 1, High(kViewProgramDisplayList));
  set(kDmactlAt, ColumnsOf(document) == 40 ? kNormalPlayfield : kNarrowPlayfield);
  set(kChbasAt, FontPage(document.lineFont(0)));
  const std::array<Byte, 5> colors = HardwareColors(document.cpal(), document.mode());
  for (std::size_t k = 0; k < colors.size(); ++k) set(kColorsAt + k, colors[k]);
  std::size_t interrupts = 0;
  for (int y = 0; y < kViewLines; ++y)
    if (FontChangesAfter(document, y)) set(kFontTableAt + interrupts++, FontPage(document.lineFont(y + 1)));
  set(kNmienAt, interrupts > 0 ? kNmiAndDisplayList : kNmiVerticalBlank);
  return code;
}

std::uint16_t WordAt(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

}  // namespace

ViewProgramCode AssembledViewProgram() {
  // The linker writes the three addresses first, then the code (see ViewProgram.cfg).
  const std::span<const std::uint8_t> file = embedded::ViewProgram();
  ViewProgramCode code;
  code.load = WordAt(file, 0);
  code.run = WordAt(file, 2);
  code.values = WordAt(file, 4);
  code.bytes = file.subspan(6);
  return code;
}

std::vector<std::uint8_t> WriteViewProgram(const Document& document) {
  const ViewProgramCode assembled = AssembledViewProgram();
  std::vector<std::uint8_t> file = {0xFF, 0xFF};
  AddSegment(file, kViewProgramFonts, document.ft());
  AddSegment(file, kViewProgramScreen, ScreenMemory(document));
  AddSegment(file, kViewProgramDisplayList, DisplayList(document));
  AddSegment(file, assembled.load, Code(document, assembled));
  const std::array<std::uint8_t, 2> run = {Low(assembled.run), High(assembled.run)};
  AddSegment(file, kRunAd, run);
  return file;
}

}  // namespace tessarin
