// Font files on each load path and as the source of a restore.
#include "FuzzHarness.h"

using namespace tessarin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::Harness h;
  h.begin();
  fuzz::Input in(data, size);
  const int path = in.byte() % 5;
  const int cellIndex = in.number(512);
  const char* name = path == 1 ? "font.fn2" : path == 2 ? "font.FN2" : "font.fnt";
  const std::string file = h.write(name, in.rest(), in.restSize());
  TMainForm& f = *h.form;
  f.I_fnMouseDown(TMouseButton::mbLeft, ssLeft, (cellIndex % 32) * 16, (cellIndex / 32) * 16);
  switch (path) {
    case 0:
    case 1:
    case 2:
      h.platform.files = {file};
      f.b_load1Click();
      break;
    case 3:
      h.platform.files = {file};
      f.b_load2Click();
      break;
    default:
      f.document.fname1 = file;
      f.document.fname2 = file;
      f.b_ressClick();
      h.write("Default.fnt", in.rest(), in.restSize());
      f.b_resdClick();
      break;
  }
  h.checkInvariants();
  return 0;
}
