#pragma once
// What the editor's Atari programs (the view's, the map's) share: the DOS binary load file
// they are written into, the code assembled from src/atari with its header of addresses,
// and the hardware values both set.
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "document/Document.h"

namespace tessarin::atari {

constexpr Byte Low(std::uint16_t word) { return static_cast<Byte>(word & 0xFF); }
constexpr Byte High(std::uint16_t word) { return static_cast<Byte>(word >> 8); }

// The file starts with $FFFF; each segment gives its first and last address, then its bytes.
constexpr std::array<Byte, 2> kFileHeader = {0xFF, 0xFF};
void AddSegment(std::vector<std::uint8_t>& file, std::uint16_t start, std::span<const std::uint8_t> bytes);
// The last segment: RUNAD ($02E0), where DOS finds the entry once everything is loaded.
constexpr std::uint16_t kRunAd = 0x02E0;
void AddRunAddress(std::vector<std::uint8_t>& file, std::uint16_t run);
constexpr std::size_t kSegmentHeader = 4;
constexpr std::size_t kRunSegment = kSegmentHeader + 2;

// A file written into a buffer of its size through a pointer of its own: through a
// vector's, each store could be to the vector itself.
struct SegmentWriter {
  std::uint8_t* at;
  // A segment's header, for bytes from `first` to one before `end`.
  void header(std::uint32_t first, std::uint32_t end) {
    at[0] = Low(static_cast<std::uint16_t>(first));
    at[1] = High(static_cast<std::uint16_t>(first));
    at[2] = Low(static_cast<std::uint16_t>(end - 1));
    at[3] = High(static_cast<std::uint16_t>(end - 1));
    at += kSegmentHeader;
  }
  std::uint8_t* bytes(std::span<const std::uint8_t> bytes) {  // where they went
    std::uint8_t* const first = at;
    std::memcpy(at, bytes.data(), bytes.size());
    at += bytes.size();
    return first;
  }
  std::uint8_t* skip(std::size_t n) {                          // where the bytes skipped are
    std::uint8_t* const first = at;
    at += n;
    return first;
  }
};

// The linker writes the code's header first, a word an address, then the code, which loads
// at the first of them.
struct AssembledCode {
  std::span<const std::uint8_t> header;
  std::span<const std::uint8_t> bytes;
  std::uint16_t address(std::size_t k) const {
    return static_cast<std::uint16_t>(header[2 * k] | (header[2 * k + 1] << 8));
  }
};
AssembledCode SplitAssembled(std::span<const std::uint8_t> linked, std::size_t addresses);

// ANTIC's display-list instructions and DMA.
constexpr Byte kBlankLine = 0x00;  // | (lines - 1) << 4, 1..8 blank scan lines
constexpr Byte kEightBlankLines = 0x70;
constexpr Byte kTextMode = 0x02;       // Graphics 0
constexpr Byte kFourColorMode = 0x04;  // Graphics 12
constexpr Byte kHorizontalScroll = 0x10;
constexpr Byte kVerticalScroll = 0x20;
constexpr Byte kLoadScreenAddress = 0x40;
constexpr Byte kInterrupt = 0x80;
constexpr Byte kJumpAndWait = 0x41;
// SDMCTL: display-list DMA with a narrow (32 bytes a line) or normal (40) playfield.
constexpr Byte kNarrowPlayfield = 0x21;
constexpr Byte kNormalPlayfield = 0x22;
constexpr Byte kNmiVerticalBlank = 0x40;
constexpr Byte kNmiAndDisplayList = 0xC0;

// The values both programs' code reads first, at its value block: one for each page-2 cell
// it takes over (in src/atari/Shadows.inc's order), then NMIEN; the writer fills in these.
struct ShownValues {
  std::uint16_t displayList = 0;
  Byte dmactl = 0;  // display-list DMA and the playfield's width
  Byte chbas = 0;   // the page of the top line's font
  std::array<Byte, 5> colors{};
  Byte nmien = kNmiVerticalBlank;
};
void FillShownValues(std::uint8_t* values, const ShownValues& shown);
constexpr std::size_t kAfterShownValues = 14;  // where each program's own values begin

// COLOR0..COLOR4 (PF0, PF1, PF2, PF3, BAK) for the registers as the editor shows them:
// Graphics 0 draws the playfield in PF2 and the characters in PF1's luminance on PF2's hue;
// the border is BAK in both modes.
std::array<Byte, 5> ShownColors(const ColorRegisters& registers, ColorMode mode);
// The display list's mode byte of a text line in the colour mode.
Byte AnticModeOf(ColorMode mode);

}  // namespace tessarin::atari
