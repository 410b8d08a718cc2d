#pragma once
// The map as a program for the Atari itself: a DOS binary load file that shows a map of
// screen codes through a window of the screen's size, in the map's colour mode and
// registers and each row in its font, and scrolls it finely with the joystick or the arrow
// keys until the fire button or another key is pressed; then it returns to DOS. The 6502
// code is assembled from src/atari when the editor is built; here it is placed together
// with the fonts and the map's rows.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/UntouchedAllocator.h"
#include "document/Document.h"

namespace tessarin {

// What the program shows. A map of any size within the limits; what does not fit into the
// Atari's memory is refused.
struct MapProgramSource {
  int width = 0, height = 0;        // in cells, 1..kMapProgramMostCells each
  std::span<const Byte> cells;      // row by row, width * height screen codes
  std::span<const Byte> rowFonts;   // a font for each row: 2 is font 2, any other font 1
  const FontMemory& fonts;
  ColorRegisters registers{};
  ColorMode mode = ColorMode::Graphics0;
};
constexpr int kMapProgramMostCells = 1024;

// The window: 40 columns, or 32 (the narrow playfield) for a map narrower than 40, a map
// narrower than 32 shown with code 0 beside it; 26 rows and the scan line below them, or
// the map's own rows when it has no more than 26.
constexpr int kMapWindowRows = 26;

// The Atari's memory the program may use: from kMapProgramFonts up to the first top when
// it fits there, so that it also runs with BASIC in, else up to the second, on a 48K
// machine with BASIC off; below both lies DOS 2.x with its menu, above them the screen DOS
// keeps under MEMTOP.
constexpr std::uint16_t kMapProgramFonts = 0x4000;  // font 1, then font 2 at +$400; the code follows
constexpr std::uint16_t kMapProgramTopWithBasic = 0x9BFF;
constexpr std::uint16_t kMapProgramTop = 0xBBFF;

// The assembled code: where it loads, its entry, the values the writer fills in, and the
// place of the display list's first line; then the bytes to load.
struct MapProgramCode {
  std::uint16_t load = 0;
  std::uint16_t run = 0;
  std::uint16_t values = 0;
  std::uint16_t displayListLines = 0;
  std::span<const std::uint8_t> bytes;
};
MapProgramCode AssembledMapProgram();

// The program file ($FFFF, then segments for the fonts, the code with its display list, the
// row tables and the rows, and last the run address), or why there is none: the map does
// not fit (the text says how many bytes it needs and how many are free) or is not the size
// it says.
struct MapProgram {
  std::vector<std::uint8_t, UntouchedAllocator<std::uint8_t>> file;  // written once, byte by byte
  std::string refusal;
  bool basicOff = false;  // it reaches above kMapProgramTopWithBasic: it runs with BASIC off only
};
MapProgram WriteMapProgram(const MapProgramSource& map);

}  // namespace tessarin
