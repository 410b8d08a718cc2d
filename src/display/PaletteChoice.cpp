/*
 * Keeps the document's palette in step with the record of where it came from. The built-in and
 * file routes both end in setPalette, and a successful choice sets chosen_, after which
 * LoadStartFile leaves the palette alone. Failures in ChooseFile come back as text, which AskFile
 * shows and ChooseNamed hands to its caller.
 */
#include "display/PaletteChoice.h"

#include "formats/FileKinds.h"
#include "formats/PaletteFile.h"

namespace tessarin {

bool PaletteChoice::LoadStartFile(const std::string& fileName) {
  if (chosen_) return true;
  std::vector<std::uint8_t> bytes;
  if (!messages_.Succeeded(ReadPrefix(fileName, kPaletteFileBytes, bytes))) return false;
  const PaletteRead read = ReadPaletteFile(bytes, document_.palette());
  // A short file is still applied here, over the current palette, and counts as loaded after the
  // message; chosen_ stays false.
  document_.setPalette(read.palette);
  if (!read.complete()) messages_.ShowMessage("Palette load error");
  return true;
}

void PaletteChoice::Choose(PaletteModel model) {
  document_.setPalette(BuiltInPalette(model));
  model_ = model;
  // An empty file_ goes with a set model_; ChooseFile does the reverse.
  file_.clear();
  chosen_ = true;
}

std::string PaletteChoice::ChooseFile(const std::string& fileName) {
  std::vector<std::uint8_t> bytes;
  if (const IoStatus status = ReadPrefix(fileName, kPaletteFileBytes, bytes); !status) return status.message;
  // Unlike tovi.act at a start, a palette chosen is taken whole or not at all: the colours
  // a short file leaves out would be the last palette's.
  const PaletteRead read = ReadPaletteFile(bytes, document_.palette());
  if (!read.complete())
    return "Palette load error: " + DisplayFileName(fileName) + " holds " + std::to_string(read.bytes) + " of the " +
           std::to_string(kPaletteFileBytes) + " bytes of a palette.";
  // Nothing is modified before this point, so either early return leaves the previous palette and
  // its record intact.
  document_.setPalette(read.palette);
  model_.reset();
  file_ = fileName;
  chosen_ = true;
  return {};
}

std::string PaletteChoice::ChooseNamed(const std::string& choice) {
  // A recognised model name wins over a file of the same name.
  if (const std::optional<PaletteModel> model = PaletteModelNamed(choice)) {
    Choose(*model);
    return {};
  }
  return ChooseFile(choice);
}

bool PaletteChoice::AskFile() {
  FileDialogRequest request;
  request.filter = FileDialogFilter(FileDialog::Palette);
  request.initialDir = file_.empty() ? dialogFolder_ : ExtractFilePath(file_);
  const std::optional<std::string> chosen = platform_.openFileDialog(request);
  // Cancelling is silent; only a file that fails to load brings up an error.
  if (!chosen) return false;
  const std::string problem = ChooseFile(*chosen);
  if (problem.empty()) return true;
  messages_.ShowError(problem);
  return false;
}

}  // namespace tessarin
