// Characters given as hexadecimal text, drawn into images of every preview size.
#include "FuzzHarness.h"

using namespace tessarin;

// Cuts the text in half for the two strings a drawing takes, and draws at positions and sizes that
// may be negative.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::Harness h;
  h.begin();
  fuzz::Input in(data, size);
  const int width = in.number(2000) - 1000, height = in.number(2000) - 1000;
  const int x = in.number(800) - 100, y = in.number(600) - 100;
  const int pixelsize = in.number(6);
  const ColorMode mode = in.flag() ? ColorMode::Graphics0 : ColorMode::Graphics12;
  const std::string text = in.restText();
  const std::size_t split = text.size() / 2;
  Canvas& target = h.form->ImageMegacopy.Picture;
  // restText consumes nothing, so these sizes reuse the text's first four bytes; they reach 640 by
  // 416, the most checkInvariants accepts.
  target.resize(in.number(641), in.number(417));
  h.form->DrawChars(target, std::string_view(text).substr(0, split), std::string_view(text).substr(split), x, y,
                    width, height, mode, pixelsize);
  // The split never passes the text's end, so substr cannot throw even on empty text.
  h.form->DrawChar(h.form->i_view.Picture, std::string_view(text).substr(0, 16),
                   std::string_view(text).substr(split, 2), x, y, mode, pixelsize);
  h.checkInvariants();
  return 0;
}
