// Clipboard texts: the normal paste, MegaCopy pastes into the map and the view, the preview.
#include "FuzzHarness.h"

using namespace tessarin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::Harness h;
  h.begin();
  fuzz::Input in(data, size);
  const int mode = in.byte() % 4;
  const int tx = in.number(48) - 4, ty = in.number(32) - 4;
  const int cx = in.number(33), cy = in.number(17);
  h.platform.clipboard = in.restText();
  TMainForm& f = *h.form;
  if (mode == 0) {
    if (f.SpeedButtonMegaCopy.Down) {
      f.SpeedButtonMegaCopy.Down = false;
      f.SpeedButtonMegaCopyClick();
    }
    f.I_fnMouseDown(TMouseButton::mbLeft, ssLeft, cx * 16, cy * 16);
    f.Clipboard_pasteBlock(false);
  } else {
    if (!f.SpeedButtonMegaCopy.Down) {
      f.SpeedButtonMegaCopy.Down = true;
      f.SpeedButtonMegaCopyClick();
    }
    f.b_pstClick();  // arms the paste and builds the preview
    fuzz::Check(f.session.megaCopy.megaCopyStatus == TMegaCopyStatus::Pasting, "the paste command arms a paste");
    if (mode == 1) {
      f.I_fnMouseMove(ssLeft, tx * 16, ty * 16);
      f.I_fnMouseDown(TMouseButton::mbLeft, ssLeft, tx * 16, ty * 16);
    } else if (mode == 2) {
      f.i_viewMouseMove(ssLeft, tx * 16, ty * 16);
      f.i_viewMouseDown(TMouseButton::mbLeft, ssLeft, tx * 16, ty * 16);
    } else {
      // The target test uses copyRange, which may be smaller than the block.
      f.session.megaCopy.copyTarget = {tx, ty};
      f.Clipboard_pasteBlock(in.flag());
    }
    f.EscapePressedExecute();
  }
  h.checkInvariants();
  return 0;
}
