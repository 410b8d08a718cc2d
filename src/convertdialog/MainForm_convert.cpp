// The main window's side of the picture conversion: the picture asked for and read, the
// dialog shown, and its result taken over on OK: the fonts, the registers and the mode, with
// the view, or for a picture larger than a screen the map.
#include "convertdialog/TConvertPictureForm.h"
#include "core/TMainForm.h"
#include "picture/PictureFile.h"

namespace tessarin {

void TMainForm::Convert_pictureExecute() {
  const auto name = platform_.openFileDialog({FileDialogFilter(FileDialog::Picture), files.pathf, "", ""});
  if (name) ConvertPictureFile(*name);
}

void TMainForm::ConvertPictureFile(const std::string& fileName) {
  TConvertPictureForm* dialog = dialogs.convertPicture;
  if (dialog == nullptr) return;
  const RepaintWhenDone repaint(*this);
  // As large as a map's picture: one larger than a screen converts to a map.
  PictureRead read = ReadPictureFile(fileName, kMaxMapPictureWidth, kMaxMapPictureHeight);
  if (!read.ok) {
    messages_.ShowError(read.error);
    return;
  }
  files.Chosen(fileName);
  dialog->Open(DisplayFileName(fileName), std::move(read.picture), document.palette(), document.cpal(),
               document.mode());
  RepaintChanges();
  platform_.showModal(ModalWindow::ConvertPicture);
  if (!dialog->Accepted) return;
  const PictureConversion& conversion = dialog->Conversion();
  const Document& result = conversion.result;

  // An edit under way stays an undo step of its own; all that the conversion changes is
  // the next one. The mode goes first, while its reselection has nothing to record.
  CommitPendingEdit();
  if (result.mode() != document.mode()) SetColorMode(result.mode());
  document.setFonts(result.ft());
  document.setRegisters(result.cpal());
  // A map replaces the document's map and leaves the view as it was.
  if (conversion.map) {
    document.editMap().replaceWith(*conversion.map);
  } else {
    document.setCells(result.vw());
    document.setLineFonts(result.chsline());
  }
  // The converted fonts come from no file: Save 1 and Save 2 ask where they go, instead of
  // replacing the fonts that were loaded before.
  document.setFontName(0, "");
  document.setFontName(1, "");
  UpdateFormCaption();
  if (!conversion.map && (result.viewColumns() == 40) != CheckBox40bytes.Checked)
    SetCheckBox40bytes(result.viewColumns() == 40);
  // One step, the glyph under the cursor in it too (the map window's own end of a step
  // would keep that glyph pending, a step of its own).
  if (conversion.map) Add2Undo(true);
  Add2UndoFullDifferenceScan();
  SelectCharacter(selectedCharacterIndex);
  // The map window opens on the document's map, now the converted one, as on any map handed
  // to it (no file, at the top-left); handed its own map, it replaces nothing.
  if (conversion.map) ShowMapWindow(document.map());
}

}  // namespace tessarin
