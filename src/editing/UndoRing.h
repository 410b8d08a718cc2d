#pragma once
// The history of the fonts: a fixed ring of snapshots of ft.
#include <array>
#include <cstdint>
#include <memory>

#include "document/FontMemory.h"

namespace tessarin {

constexpr int kUndoSlots = 250;

struct TUndoRing {
  // A slot is read only once a snapshot was recorded in it, but for the first one, which the
  // start compares the loaded fonts with: the rest starts unwritten and costs memory only
  // as the history grows.
  std::unique_ptr<FontMemory[]> undoBuffer{new FontMemory[kUndoSlots]};
  std::array<std::int32_t, kUndoSlots> undoBufferFlags{};  // -1: empty, else sequence number
  std::uint16_t undoBufferIndex = 0;

  TUndoRing() {
    undoBufferFlags.fill(-1);
    undoBuffer[0].fill(0);
  }
  static std::uint16_t Next(std::uint16_t slot) { return static_cast<std::uint16_t>((slot + 1) % kUndoSlots); }
  static std::uint16_t Prev(std::uint16_t slot) {
    return static_cast<std::uint16_t>(slot == 0 ? kUndoSlots - 1 : slot - 1);
  }
  const FontMemory& current() const { return undoBuffer[undoBufferIndex]; }
};

}  // namespace tessarin
