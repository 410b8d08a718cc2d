#pragma once
// The view as a program for the Atari itself: a DOS binary load file that shows the view as
// the editor draws it (its colour mode, the columns in use, the colour registers and each
// line's font) until a key is pressed, and then returns to DOS. The 6502 code is assembled
// from src/atari when the editor is built; here it is placed together with what it shows.
#include <cstdint>
#include <span>
#include <vector>

#include "document/Document.h"

namespace tessarin {

// Where the program keeps what it shows in the Atari's memory. The fonts each start on a
// 1 KB boundary, as the character base needs; the screen lies within one 4 KB block and
// the display list within one 1 KB block, which the display's address counters cannot
// leave. The code follows at the address it was assembled for.
constexpr std::uint16_t kViewProgramFonts = 0x4000;  // font 1, then font 2 at +$400
constexpr std::uint16_t kViewProgramScreen = 0x4800;
constexpr std::uint16_t kViewProgramDisplayList = 0x4C10;

// The assembled code: its load address, its entry and the address of the values the writer
// fills in, and the bytes to load.
struct ViewProgramCode {
  std::uint16_t load = 0;
  std::uint16_t run = 0;
  std::uint16_t values = 0;
  std::span<const std::uint8_t> bytes;
};
ViewProgramCode AssembledViewProgram();

// The program file: the $FFFF header, then segments (start, end, bytes) for the fonts, the
// screen, the display list and the code, and last the run address (RUNAD, $02E0).
std::vector<std::uint8_t> WriteViewProgram(const Document& document);

}  // namespace tessarin
