// The session's palette: the NTSC or the PAL machine's built in, or a palette file, chosen
// on the command line or in the colour picker. Everything drawn follows the new colours.
#include "core/TMainForm.h"
#include "formats/PaletteFile.h"

namespace tessarin {

void TMainForm::ChoosePalette(PaletteModel model) {
  const RepaintWhenDone repaint(*this);
  document.setPalette(BuiltInPalette(model));
  paletteModel = model;
  paletteFile.clear();
  paletteChosen = true;
}

std::string TMainForm::ChoosePaletteFile(const std::string& fileName) {
  const RepaintWhenDone repaint(*this);
  std::vector<std::uint8_t> bytes;
  if (const IoStatus status = ReadPrefix(fileName, kPaletteFileBytes, bytes); !status) return status.message;
  // Unlike tovi.act at a start, a palette chosen is taken whole or not at all: the colours
  // a short file leaves out would be the last palette's.
  const PaletteRead read = ReadPaletteFile(bytes, document.palette());
  if (!read.complete())
    return "Palette load error: " + DisplayFileName(fileName) + " holds " + std::to_string(read.bytes) + " of the " +
           std::to_string(kPaletteFileBytes) + " bytes of a palette.";
  document.setPalette(read.palette);
  paletteModel.reset();
  paletteFile = fileName;
  paletteChosen = true;
  return {};
}

std::string TMainForm::ChoosePaletteNamed(const std::string& choice) {
  if (const std::optional<PaletteModel> model = PaletteModelNamed(choice)) {
    ChoosePalette(*model);
    return {};
  }
  return ChoosePaletteFile(choice);
}

bool TMainForm::AskPaletteFile() {
  const RepaintWhenDone repaint(*this);
  FileDialogRequest request;
  request.filter = FileDialogFilter(FileDialog::Palette);
  request.initialDir = paletteFile.empty() ? pathf : ExtractFilePath(paletteFile);
  const std::optional<std::string> chosen = platform.openFileDialog(request);
  if (!chosen) return false;
  const std::string problem = ChoosePaletteFile(*chosen);
  if (problem.empty()) return true;
  ShowError(problem);
  return false;
}

}  // namespace tessarin
