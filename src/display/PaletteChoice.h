#pragma once
// The session's palette: the NTSC or the PAL machine's built in, or a palette file, chosen on
// the command line or in the colour picker, and lasting until the editor is quit; nothing
// keeps it. Without a choice the start reads tovi.act.
#include <optional>
#include <string>

#include "core/Messages.h"
#include "document/Document.h"

namespace tessarin {

class PaletteChoice {
 public:
  // The file dialog opens in dialogFolder while the palette is a built-in one.
  PaletteChoice(Document& document, Platform& platform, Messages& messages, const std::string& dialogFolder)
      : document_(document), platform_(platform), messages_(messages), dialogFolder_(dialogFolder) {}

  // The palette built in that is in use; nothing while it comes from a file.
  std::optional<PaletteModel> Model() const { return model_; }
  // The palette file in use; empty for a palette built in.
  const std::string& File() const { return file_; }
  // Whether one was chosen: the start then reads no tovi.act.
  bool Chosen() const { return chosen_; }
  const TMyPalette& Colors() const { return document_.palette(); }

  // The start's palette file, unless one was chosen: its first 768 bytes ("Palette load
  // error" when it holds fewer). False when it could not be read (reported).
  bool LoadStartFile(const std::string& fileName);
  void Choose(PaletteModel model);
  // A palette file's first 768 bytes; empty when taken, else why not, and nothing changed.
  std::string ChooseFile(const std::string& fileName);
  // As the command line names it: "ntsc", "pal", or else a palette file.
  std::string ChooseNamed(const std::string& choice);
  // Asks for a palette file (.act, .pal) and takes it, or says why not; false when nothing
  // changed.
  bool AskFile();

 private:
  Document& document_;
  Platform& platform_;
  Messages& messages_;
  const std::string& dialogFolder_;
  std::optional<PaletteModel> model_;
  std::string file_ = "tovi.act";
  bool chosen_ = false;
};

}  // namespace tessarin
