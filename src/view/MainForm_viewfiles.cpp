// Loading and saving view files: the JSON format, the older binary ones, raw screen codes.
// The formats read and write bytes; here the results become the messages a load shows.
#include "core/TMainForm.h"
#include "formats/BinaryView.h"
#include "formats/ViewFile.h"

namespace tessarin {

namespace {
// Moves views between files and the document. The dialogs give a name, its extension picks the
// reader or writer, and a load fetches no more bytes than its format can use before parsing them.
// The loaders show their own errors and report back to LoadView, which repaints and remembers the
// folder in pathf.
constexpr const char* kLoadViewFilter =
    "Atari Tessarin View (*.atrview,*.vf2,*.vfn)|*.atrview;*.vf2;*.vfn|Raw data (*.dat)|*.dat";
constexpr const char* kSaveViewFilter = "Atari Tessarin View (*.atrview)|*.atrview|Raw data (*.dat)|*.dat";
}  // namespace

// Refused means the content was turned down before the document changed; Failed means that reading
// the file or applying a part of it went wrong.
TMainForm::ViewLoad TMainForm::LoadViewFile(const std::string& fileName, bool forceLoadFont) {
  const RepaintWhenDone repaint(*this);
  std::vector<std::uint8_t> bytes;
  // The limit keeps a huge file without a line break from being read whole.
  const IoStatus status = ReadPrefix(fileName, kMaxViewFileLine + 1, bytes);
  if (!status) {
    ShowError(status.message);
    return ViewLoad::Failed;
  }
  const ViewFileRead read = ReadViewFile(bytes);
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
  // From here on the document changes. The text is compared with the check box at the end.
  document.fortyBytes = read.fortyBytes;
  // A bad pair stops the load where it stands: what was placed before it stays.
  const auto stopped = [this](const std::optional<std::string>& error) {
    if (error) ShowError(*error);
    return error.has_value();
  };
  // The colours are applied only if the layout went well, and an error in either ends the load
  // before the mode and the fonts.
  if (stopped(ApplyViewFileLayout(read, document)) || stopped(ApplyViewFileColors(read, document)))
    return ViewLoad::Failed;
  if (read.coloredGfx != document.gfx) SetColorMode(read.coloredGfx);

  // With forceLoadFont set the question is not asked. Answering no keeps the present fonts, and
  // the load goes on.
  if (forceLoadFont || Ask("Load embedded fonts", "Would you like to load fonts embedded in this view file?")) {
    if (stopped(ApplyViewFileFonts(read, document))) return ViewLoad::Failed;
    UpdateFormCaption();
    Add2UndoFullDifferenceScan();
  }
  // A text other than "0" or "1" leaves the check box alone. SetCheckBox40bytes brings the column
  // count and the window width along.
  if ((document.fortyBytes == "1" && !CheckBox40bytes.Checked) ||
      (document.fortyBytes == "0" && CheckBox40bytes.Checked))
    SetCheckBox40bytes(!CheckBox40bytes.Checked);
  return ViewLoad::Done;
}

bool TMainForm::SaveViewFile(const std::string& fileName) {
  const IoStatus status = WriteFileAtomic(fileName, WriteViewFile(document));
  if (!status) ShowError(status.message);
  return static_cast<bool>(status);
}

Byte TMainForm::NearestAtariColor(Byte red, Byte green, Byte blue) const {
  // The qualifier is needed: the plain name would find this member, which takes no palette.
  return tessarin::NearestAtariColor(document.palette, red, green, blue);
}

bool TMainForm::LoadRawView(const std::string& fileName) {
  std::vector<std::uint8_t> bytes;
  // One byte a cell at the width the view has now, which is also the width the bytes are laid out
  // in.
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

// A file of a newer version is turned down before the document changes, while one that ends too
// early is applied as far as it was read and then reported.
bool TMainForm::LoadBinaryView(const std::string& fileName, const std::string& ext) {
  std::vector<std::uint8_t> bytes;
  const IoStatus status = ReadPrefix(fileName, kMaxBinaryViewBytes, bytes);
  if (!status) {
    ShowError(status.message);
    return false;
  }
  const BinaryViewRead read = ReadBinaryView(bytes, BinaryViewKindOf(ext), document.palette);
  if (read.outcome == BinaryViewRead::Outcome::Newer) {
    // The question marks are escaped because two of them before a closing bracket form a trigraph
    // in older C++.
    MessageBox("Error", "File was created in newer version of Tessarin (bad load file\?\?\?)", MsgIcon::Error,
               MsgButtons::Ok);
    return false;
  }
  // The mode is switched even when it stays, which also selects the character again.
  if (read.modeRead) SetColorMode(read.graphics12);
  // Comes after the mode switch and before the test for truncation, so the part that was read
  // stays in the document.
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

// Case does not matter in the extension, and one that is neither .dat nor .atrview goes to the
// binary reader.
void TMainForm::LoadView(const std::string& fileName) {
  const RepaintWhenDone repaint(*this);
  const std::string ext = LowerCase(ExtractFileExt(fileName));
  bool loaded = true;
  if (ext == ".dat") {
    // A raw load fails only before it touches the document, so there is nothing to repaint.
    if (!LoadRawView(fileName)) return;
  } else if (ext == ".atrview") {
    // A refused file counts as loaded here, so pathf still moves to its folder.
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
    // A failed save has shown its error and leaves pathf as it was.
    if (!SaveViewFile(*name)) return;
  } else if (ext == ".dat") {
    if (!SaveRawView(*name)) return;
  }
  pathf = ExtractFilePath(*name);
}

}  // namespace tessarin
