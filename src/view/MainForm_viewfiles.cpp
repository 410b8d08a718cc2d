// Loading and saving view files: the JSON format, the older binary ones, raw screen codes.
// The formats read and write bytes; here the results become the messages a load shows.
#include "base/FilePaths.h"
#include "core/TMainForm.h"
#include "formats/BinaryView.h"
#include "formats/ViewFile.h"

namespace tessarin {

namespace {
constexpr const char* kLoadViewFilter =
    "Atari Tessarin View (*.atrview,*.vf2,*.vfn)|*.atrview;*.vf2;*.vfn|Raw data (*.dat)|*.dat";
constexpr const char* kSaveViewFilter = "Atari Tessarin View (*.atrview)|*.atrview|Raw data (*.dat)|*.dat";
}  // namespace

TMainForm::ViewLoad TMainForm::LoadViewFile(const std::string& fileName, bool forceLoadFont) {
  const RepaintWhenDone repaint(*this);
  std::vector<std::uint8_t> bytes;
  const IoStatus status = ReadPrefix(fileName, kMaxViewFileLine + 1, bytes);
  if (!status) {
    ShowError(status.message);
    return ViewLoad::Failed;
  }
  return LoadViewBytes(bytes, ExtractFilePath(fileName), forceLoadFont);
}

TMainForm::ViewLoad TMainForm::LoadViewBytes(std::span<const std::uint8_t> bytes, const std::string& folder,
                                             bool forceLoadFont) {
  const RepaintWhenDone repaint(*this);
  ViewFileRead read = ReadViewFile(bytes);
  switch (read.outcome) {
    case ViewFileRead::Outcome::Broken:
      ShowMessage("Viewfile broken");
      return ViewLoad::Refused;
    case ViewFileRead::Outcome::MissingMember:
      ShowMessage("Viewfile broken: " + read.error);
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
    if (error) ShowError(*error);
    return error.has_value();
  };
  if (stopped(ApplyViewFileLayout(read, document)) || stopped(ApplyViewFileColors(read, document)))
    return ViewLoad::Failed;
  if (read.mode != document.mode()) SetColorMode(read.mode);

  const bool fonts =
      forceLoadFont || Ask("Load embedded fonts", "Would you like to load fonts embedded in this view file?");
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

bool TMainForm::SaveViewFile(const std::string& fileName) {
  // The fonts in the view file's folder or below it are named relative to it, so that the
  // folder can be moved or copied with its fonts.
  const std::string folder = ExtractFilePath(fileName);
  const IoStatus status = WriteFileAtomic(
      fileName, WriteViewFile(document, NameFromFolder(document.fname1(), folder), NameFromFolder(document.fname2(), folder)));
  if (!status) ShowError(status.message);
  return static_cast<bool>(status);
}

Byte TMainForm::NearestAtariColor(Byte red, Byte green, Byte blue) const {
  return tessarin::NearestAtariColor(document.palette(), red, green, blue);
}

bool TMainForm::LoadRawView(const std::string& fileName) {
  std::vector<std::uint8_t> bytes;
  const IoStatus status = ReadPrefix(fileName, static_cast<std::size_t>(GetActualViewWidth() * kViewLines), bytes);
  if (!status) {
    ShowError(status.message);
    return false;
  }
  ApplyRawView(ReadRawView(bytes, GetActualViewWidth()), document);
  return true;
}

bool TMainForm::SaveRawView(const std::string& fileName) {
  const IoStatus status = WriteFileAtomic(fileName, WriteRawView(document));
  if (!status) ShowError(status.message);
  return static_cast<bool>(status);
}

bool TMainForm::LoadBinaryView(const std::string& fileName, const std::string& ext) {
  std::vector<std::uint8_t> bytes;
  const IoStatus status = ReadPrefix(fileName, kMaxBinaryViewBytes, bytes);
  if (!status) {
    ShowError(status.message);
    return false;
  }
  const BinaryViewRead read = ReadBinaryView(bytes, BinaryViewKindOf(ext), document.palette());
  if (read.outcome == BinaryViewRead::Outcome::Newer) {
    MessageBox("Error", "File was created in newer version of Tessarin (bad load file\?\?\?)", MsgIcon::Error,
               MsgButtons::Ok);
    return false;
  }
  // The mode is switched even when it stays, which also selects the character again.
  if (read.modeRead) SetColorMode(read.mode);
  ApplyBinaryView(read, bytes, document);
  if (read.outcome == BinaryViewRead::Outcome::Truncated) {
    ShowError("Read beyond end of file \"" + fileName + "\".");
    return false;
  }
  return true;
}

void TMainForm::b_lviewClick() {
  const RepaintWhenDone repaint(*this);
  const auto name = platform.openFileDialog({kLoadViewFilter, pathf, "", ""});
  if (!name) return;
  LoadView(*name);
}

void TMainForm::LoadView(const std::string& fileName) {
  const RepaintWhenDone repaint(*this);
  const std::string ext = LowerCase(ExtractFileExt(fileName));
  bool loaded = true;
  if (ext == ".dat") {
    if (!LoadRawView(fileName)) return;
  } else if (ext == ".atrview") {
    loaded = LoadViewFile(fileName, false) != ViewLoad::Failed;
  } else {
    loaded = LoadBinaryView(fileName, ext);
  }
  // A load stopped midway keeps what it read, and the pictures show it, so that what is on
  // the screen is what a save would write.
  RepaintAll();
  if (loaded) pathf = ExtractFilePath(fileName);
}

void TMainForm::b_sviewClick() {
  const auto name = platform.saveFileDialog({kSaveViewFilter, pathf, "", "atrview"});
  if (!name) return;
  const std::string ext = LowerCase(ExtractFileExt(*name));
  if (ext == ".atrview") {
    if (!SaveViewFile(*name)) return;
  } else if (ext == ".dat") {
    if (!SaveRawView(*name)) return;
  } else {
    // The older kinds are read only; a name the dialog let through would otherwise close
    // it with nothing written and no word.
    ShowWarning("\"" + DisplayFileName(*name) +
                "\" was not saved: Save View writes view files (.atrview) and raw data (.dat) only.");
  }
  pathf = ExtractFilePath(*name);
}

}  // namespace tessarin
