// The start kinds: the command line, the files it names and the default files.
#include "FuzzHarness.h"

using namespace tessarin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::Harness h;
  h.begin();
  fuzz::Input in(data, size);
  static const char* kNames[] = {"start.atrview", "start.fn2", "start.FN2", "start.fnt", "start", "default.atrview",
                                 "tovi.act"};
  const int kind = in.byte() % 7;
  const int arguments = in.byte() % 3;
  std::remove("default.atrview");
  std::remove("tovi.act");
  const std::string file = h.write(kNames[kind], in.rest(), in.restSize());
  std::vector<std::string> args;
  if (arguments == 1) args.push_back(kind >= 5 ? std::string("missing.fnt") : file);
  if (arguments == 2) args = {file, file};
  // A start runs once per window, so each input gets the state of a new window. (Building
  // a whole new one allocates megabytes of images and would slow every input severalfold;
  // start-up repaints the images it needs.)
  TMainForm& f = *h.form;
  f.document.setLineFonts({});
  f.files.pathf.clear();
  f.document.setFontName(0, "");
  f.document.setFontName(1, "");
  f.document.setMode(ColorMode::Graphics0);
  f.ac = 0;
  f.document.setRegisters({});
  f.selectedCharacterIndex = 0;
  f.document.setCells({});
  f.document.setFortyBytes("");
  f.document.setFonts({});
  f.document.setPalette({});
  f.history.clear();
  f.CheckBox40bytes.Checked = false;
  f.ClientWidth = 1048;
  f.i_abo.Visible = false;
  f.FormCreate(args);
  fuzz::Check(f.I_fn.Picture.width() == 512 && f.i_view.Picture.width() == 640, "images keep their sizes");
  fuzz::Check(f.selectedCharacterIndex <= 511, "selection inside the map");
  fuzz::Check(f.history.size() == 0 && !f.document.journalChanged(), "the start leaves no step and nothing pending");
  return 0;
}
