// View files of every kind, through "Load View" and the start-up loader.
#include "FuzzHarness.h"

using namespace tessarin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::Harness h;
  h.begin();
  fuzz::Input in(data, size);
  static const char* kExtensions[] = {".atrview", ".vf2", ".vfn", ".dat", ".xyz"};
  const char* ext = kExtensions[in.byte() % 5];
  const bool forced = in.flag();
  const bool forty = in.flag();
  h.form->SetCheckBox40bytes(forty);
  h.platform.answers = {in.flag() ? MsgResult::Yes : MsgResult::No};
  const std::string path = h.write(std::string("view") + ext, in.rest(), in.restSize());
  const fuzz::Snapshot before = h.snapshot();
  if (std::string(ext) == ".atrview" && in.restSize() % 2 == 0) {
    const auto outcome = h.form->LoadViewFile(path, forced);
    if (outcome == TMainForm::ViewLoad::Refused) fuzz::Check(h.snapshot() == before, "a refused view file changes nothing");
    // The program follows every such load with the colour panel's redraw, which gives LUM
    // the background's hue; the next input must start from that state, as a user's does.
    h.form->redrawpal();
  } else {
    h.platform.files = {path};
    h.form->b_lviewClick();
    if (h.messageShown("File was created in newer version of Tessarin (bad load file\?\?\?)"))
      fuzz::Check(h.snapshot() == before, "a newer binary view changes nothing");
  }
  h.checkInvariants();
  // Whatever was loaded, the view and the map must still draw without leaving their images.
  h.form->RedrawSet();
  h.form->redrawview();
  h.form->redrawviewchar();
  h.form->RedrawLineTypes();
  h.form->Clipboard_copyBlock();
  h.checkInvariants();
  return 0;
}
