// The editor's loads of view files, font files and restores, driven through the window
// model's handlers: whatever a file holds, the editor stays whole, a refused file changes
// nothing, and the pictures still draw.
#include "FuzzHarness.h"

using namespace tessarin;

namespace {

// What a load changed is one undo step, the newest, which puts back exactly what the load
// replaced, and brings the load back again.
void CheckUndoOfLoad(fuzz::Harness& h, const fuzz::Snapshot& before) {
  TMainForm& f = *h.form;
  const fuzz::Snapshot after = h.snapshot();
  if (fuzz::SameContent(after, before) || f.document.journalChanged()) return;
  fuzz::Check(f.ExecuteAction("Undo_Font"), "a load can be undone");
  fuzz::Check(fuzz::SameContent(h.snapshot(), before), "Undo puts back what the load replaced");
  fuzz::Check(f.ExecuteAction("Redo_Font"), "an undone load can be redone");
  fuzz::Check(fuzz::SameContent(h.snapshot(), after), "Redo brings the load back");
}

void LoadView(fuzz::Harness& h, fuzz::Input& in, int kind) {
  static const char* kExtensions[] = {".atrview", ".vf2", ".vfn", ".dat", ".xyz"};
  const char* ext = kExtensions[kind];
  const bool forced = in.flag();
  const bool forty = in.flag();
  h.form->SetCheckBox40bytes(forty);
  h.platform.answers = {in.flag() ? MsgResult::Yes : MsgResult::No};
  const std::string path = h.write(std::string("view") + ext, in.rest(), in.restSize());
  const fuzz::Snapshot before = h.snapshot();
  if (kind == 0 && in.restSize() % 2 == 0) {
    const auto outcome = h.form->LoadViewFile(path, forced);
    if (outcome == TMainForm::ViewLoad::Refused) fuzz::Check(h.snapshot() == before, "a refused view file changes nothing");
  } else {
    h.platform.files = {path};
    h.form->b_lviewClick();
    if (h.messageShown("File was created in newer version of Tessarin (bad load file\?\?\?)"))
      fuzz::Check(h.snapshot() == before, "a newer binary view changes nothing");
  }
  CheckUndoOfLoad(h, before);
}

void LoadFont(fuzz::Harness& h, fuzz::Input& in, int path) {
  const int cellIndex = in.number(512);
  const char* name = path == 1 ? "font.fn2" : path == 2 ? "font.FN2" : "font.fnt";
  const std::string file = h.write(name, in.rest(), in.restSize());
  TMainForm& f = *h.form;
  f.SelectCharacter(cellIndex);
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
      f.document.setFontName(0, file);
      f.document.setFontName(1, file);
      f.b_ressClick();
      h.write("Default.fnt", in.rest(), in.restSize());
      f.b_resdClick();
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::Harness h;
  h.begin();
  fuzz::Input in(data, size);
  const int what = in.byte() % 11;
  if (what < 5) {
    LoadView(h, in, what);
  } else if (what < 10) {
    LoadFont(h, in, what - 5);
  } else {
    h.write("tovi.act", in.rest(), in.restSize());
    h.form->LoadPalette();
    h.form->RepaintAll();
    h.form->RepaintChanges();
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
