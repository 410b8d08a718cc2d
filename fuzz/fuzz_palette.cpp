// Palette files, and the colours they give every drawing.
#include "FuzzHarness.h"

using namespace tessarin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::Harness h;
  h.begin();
  h.write("tovi.act", data, size);
  h.form->LoadPalette();
  h.form->redrawpal();
  h.form->RedrawSet();
  h.checkInvariants();
  return 0;
}
