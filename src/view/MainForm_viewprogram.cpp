// The view as a program for the Atari: written to a file the user names, or run in the
// user's emulator.
#include "core/TMainForm.h"
#include "formats/ViewProgram.h"

namespace tessarin {

namespace {
constexpr const char* kProgramFilter = "Atari program (*.xex)|*.xex";
}  // namespace

void TMainForm::Export_viewProgramExecute() {
  const RepaintWhenDone repaint(*this);
  const auto name = platform_.saveFileDialog({kProgramFilter, files.pathf, "", "xex"});
  if (!name || !messages_.Succeeded(WriteFileAtomic(*name, WriteViewProgram(document)))) return;
  files.Chosen(*name);
}

void TMainForm::Run_viewProgramExecute() {
  const RepaintWhenDone repaint(*this);
  viewProgram.Run(document);
}

}  // namespace tessarin
