// Loading and saving view files: the JSON format, the older binary ones, raw screen codes.
// The formats read and write bytes; here the results become the messages a load shows.
#include "base/FilePaths.h"
#include "core/TMainForm.h"
#include "formats/FileKinds.h"

namespace tessarin {

TMainForm::ViewLoad TMainForm::LoadViewFile(const std::string& fileName, bool forceLoadFont) {
  const RepaintWhenDone repaint(*this);
  std::vector<std::uint8_t> bytes;
  if (!messages_.Succeeded(ReadPrefix(fileName, FileKindEntryOf(FileKind::View).readBytes, bytes))) return ViewLoad::Failed;
  return LoadViewBytes(bytes, ExtractFilePath(fileName), forceLoadFont);
}

TMainForm::ViewLoad TMainForm::LoadViewBytes(std::span<const std::uint8_t> bytes, const std::string& folder,
                                             bool forceLoadFont) {
  const RepaintWhenDone repaint(*this);
  ViewFileRead read = ReadViewFile(bytes);
  switch (read.outcome) {
    case ViewFileRead::Outcome::Broken:
      messages_.ShowMessage("Viewfile broken");
      return ViewLoad::Refused;
    case ViewFileRead::Outcome::MissingMember:
      messages_.ShowMessage("Viewfile broken: " + read.error);
      return ViewLoad::Refused;
    case ViewFileRead::Outcome::TooOld:
      return ViewLoad::Refused;
    case ViewFileRead::Outcome::Read:
      break;
  }
  // The fonts of a project folder are named from it, so the folder may move: a relative
  // name means the view file's folder first, then the current folder, as it always did.
  read.fontname1 = ResolveFromFolder(read.fontname1, folder);
  read.fontname2 = ResolveFromFolder(read.fontname2, folder);
  // An edit under way stays a step of its own, before the fonts it may bring.
  CommitPendingEdit();
  document.setFortyBytes(read.fortyBytes);
  // A bad pair stops the load where it stands: what was placed before it stays.
  const auto stopped = [this](const std::optional<std::string>& error) {
    if (error) messages_.ShowError(*error);
    return error.has_value();
  };
  if (stopped(ApplyViewFileLayout(read, document)) || stopped(ApplyViewFileColors(read, document)))
    return ViewLoad::Failed;
  if (read.mode != document.mode()) SetColorMode(read.mode);

  const bool fonts =
      forceLoadFont || messages_.Ask("Load embedded fonts", "Would you like to load fonts embedded in this view file?");
  if (fonts) {
    if (stopped(ApplyViewFileFonts(read, document))) return ViewLoad::Failed;
    UpdateFormCaption();
  }
  if ((document.fortyBytes() == "1" && !CheckBox40bytes.Checked) ||
      (document.fortyBytes() == "0" && CheckBox40bytes.Checked))
    SetCheckBox40bytes(!CheckBox40bytes.Checked);
  // The view, the colours, the mode and the fonts: one undo step.
  if (fonts) Add2UndoFullDifferenceScan();
  return ViewLoad::Done;
}

bool TMainForm::SaveViewFile(const std::string& fileName) { return SaveViewKind(fileName, FileKind::View); }

bool TMainForm::SaveViewKind(const std::string& fileName, FileKind kind) {
  // The fonts in the view file's folder or below it are named relative to it, so that the
  // folder can be moved or copied with its fonts.
  const std::string folder = ExtractFilePath(fileName);
  WriteSettings names;
  names.fontname1 = NameFromFolder(document.fname1(), folder);
  names.fontname2 = NameFromFolder(document.fname2(), folder);
  return messages_.Succeeded(WriteFileAtomic(fileName, FileKindEntryOf(kind).write(document, names)));
}

Byte TMainForm::NearestAtariColor(Byte red, Byte green, Byte blue) const {
  return tessarin::NearestAtariColor(document.palette(), red, green, blue);
}

bool TMainForm::LoadRawView(const std::string& fileName) {
  std::vector<std::uint8_t> bytes;
  if (!messages_.Succeeded(ReadPrefix(fileName, FileKindEntryOf(FileKind::RawView).readBytes, bytes))) return false;
  ApplyRawView(ReadRawView(bytes, GetActualViewWidth()), document);
  return true;
}

bool TMainForm::LoadBinaryView(const std::string& fileName, FileKind kind) {
  std::vector<std::uint8_t> bytes;
  if (!messages_.Succeeded(ReadPrefix(fileName, kMaxBinaryViewBytes, bytes))) return false;
  const BinaryViewRead read = ReadBinaryView(bytes, BinaryViewKindOf(kind), document.palette());
  if (read.outcome == BinaryViewRead::Outcome::Newer) {
    messages_.MessageBox("Error", "File was created in newer version of Tessarin (bad load file\?\?\?)", MsgIcon::Error,
               MsgButtons::Ok);
    return false;
  }
  // The mode is switched even when it stays, which also selects the character again.
  if (read.modeRead) SetColorMode(read.mode);
  ApplyBinaryView(read, bytes, document);
  if (read.outcome == BinaryViewRead::Outcome::Truncated) {
    messages_.ShowError("Read beyond end of file \"" + fileName + "\".");
    return false;
  }
  return true;
}

void TMainForm::b_lviewClick() {
  const RepaintWhenDone repaint(*this);
  const auto name = platform_.openFileDialog({FileDialogFilter(FileDialog::LoadView), files.pathf, "", ""});
  if (!name) return;
  LoadView(*name);
}

void TMainForm::LoadView(const std::string& fileName) {
  const RepaintWhenDone repaint(*this);
  // Any name the dialog lets through but a view file's or a raw view's is read as a binary
  // view file: of the colour mode and the colours where it is not a .vf2 or .vfn.
  const FileKind kind = FileKindOf(fileName);
  bool loaded = true;
  if (kind == FileKind::RawView) {
    if (!LoadRawView(fileName)) return;
  } else if (kind == FileKind::View) {
    loaded = LoadViewFile(fileName, false) != ViewLoad::Failed;
  } else {
    loaded = LoadBinaryView(fileName, kind);
  }
  // A load stopped midway keeps what it read, and the pictures show it, so that what is on
  // the screen is what a save would write.
  RepaintAll();
  if (loaded) files.Chosen(fileName);
}

void TMainForm::b_sviewClick() {
  const auto name = platform_.saveFileDialog({FileDialogFilter(FileDialog::SaveView), files.pathf, "", "atrview"});
  if (!name) return;
  const FileKind kind = FileKindOf(*name);
  if (IsViewKind(kind) && FileKindEntryOf(kind).write) {
    if (!SaveViewKind(*name, kind)) return;
  } else {
    // The older kinds are read only; a name the dialog let through would otherwise close
    // it with nothing written and no word.
    messages_.ShowWarning("\"" + DisplayFileName(*name) +
                "\" was not saved: Save View writes view files (.atrview) and raw data (.dat) only.");
  }
  files.Chosen(*name);
}

}  // namespace tessarin
