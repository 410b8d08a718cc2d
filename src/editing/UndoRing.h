#pragma once
// The history of the fonts: a fixed ring of snapshots of ft.
#include <array>
#include <cstdint>

#include "document/FontMemory.h"

namespace tessarin {

constexpr int kUndoSlots = 250;

struct TUndoRing {
  std::array<FontMemory, kUndoSlots> undoBuffer{};
  std::array<std::int32_t, kUndoSlots> undoBufferFlags{};  // -1: empty, else sequence number
  std::uint16_t undoBufferIndex = 0;

  TUndoRing() { undoBufferFlags.fill(-1); }
  static std::uint16_t Next(std::uint16_t slot) { return static_cast<std::uint16_t>((slot + 1) % kUndoSlots); }
  static std::uint16_t Prev(std::uint16_t slot) {
    return static_cast<std::uint16_t>(slot == 0 ? kUndoSlots - 1 : slot - 1);
  }
  const FontMemory& current() const { return undoBuffer[undoBufferIndex]; }
};

}  // namespace tessarin
