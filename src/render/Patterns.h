#pragma once
// The renderer's tables of pixels, each made from the colour registers and the mode: kept
// for the ones drawn last, since most drawing uses the same ones again and again.
#include "render/Renderer.h"

namespace tessarin {

template <class Table>
const Table& PatternsFor(const RegisterPixels& registers, ColorMode mode) {
  static RegisterPixels lastRegisters{};
  static ColorMode lastMode = ColorMode::Graphics0;
  static Table table(lastRegisters, lastMode);
  if (registers != lastRegisters || mode != lastMode) {
    lastRegisters = registers;
    lastMode = mode;
    table = Table(registers, mode);
  }
  return table;
}

}  // namespace tessarin
