/*
 * Appends load-file segments to a byte vector and turns the editor's registers and colour mode
 * into the hardware values the Atari programs read.
 */
#include "formats/AtariProgramFile.h"

#include <algorithm>

namespace tessarin::atari {

void AddSegment(std::vector<std::uint8_t>& file, std::uint16_t start, std::span<const std::uint8_t> bytes) {
  // The end address is the last byte's own, so bytes must not be empty: two bytes at $02E0 give
  // $02E0 to $02E1.
  const auto end = static_cast<std::uint16_t>(start + bytes.size() - 1);
  file.insert(file.end(), {Low(start), High(start), Low(end), High(end)});
  file.insert(file.end(), bytes.begin(), bytes.end());
}

void AddRunAddress(std::vector<std::uint8_t>& file, std::uint16_t run) {
  const std::array<std::uint8_t, 2> address = {Low(run), High(run)};
  AddSegment(file, kRunAd, address);
}

// Both spans look into linked, which must outlive them and hold at least 2 * addresses bytes; with
// 3 addresses the code starts at byte 6.
AssembledCode SplitAssembled(std::span<const std::uint8_t> linked, std::size_t addresses) {
  return {linked.first(2 * addresses), linked.subspan(2 * addresses)};
}

// Offsets 4, 5, 11 and 12 are not written, so values must already hold what belongs there.
void FillShownValues(std::uint8_t* values, const ShownValues& shown) {
  values[0] = Low(shown.displayList);
  values[1] = High(shown.displayList);
  values[2] = shown.dmactl;
  values[3] = shown.chbas;
  std::copy(shown.colors.begin(), shown.colors.end(), values + 6);  // after CHACT and GPRIOR, which stay
  values[13] = shown.nmien;  // after the interrupt's vector
}

std::array<Byte, 5> ShownColors(const ColorRegisters& r, ColorMode mode) {
  switch (mode) {
    case ColorMode::Graphics0: break;
    case ColorMode::Graphics12: return {r[2], r[3], r[4], r[5], r[1]};
  }
  return {r[2], r[0], r[1], r[5], r[1]};
}

Byte AnticModeOf(ColorMode mode) {
  switch (mode) {
    case ColorMode::Graphics0: break;
    case ColorMode::Graphics12: return kFourColorMode;
  }
  return kTextMode;
}

}  // namespace tessarin::atari
