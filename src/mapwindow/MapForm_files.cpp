// The map's files: Load Map and Save Map through the table of file kinds (written
// atomically), and the map's exports through the table of its export formats.
#include <algorithm>
#include <cctype>

#include "base/FileIO.h"
#include "base/FilePaths.h"
#include "fontexport/MapExports.h"
#include "formats/FileKinds.h"
#include "mapwindow/TMapForm.h"

namespace tessarin {

void TMapForm::Map_loadExecute() {
  const ActionDone done(*this);
  const auto name = main.platform_.openFileDialog({FileDialogFilter(FileDialog::Map), main.files.pathf, "", ""});
  if (name) LoadMapFile(*name);
}

bool TMapForm::LoadMapFile(const std::string& path) {
  const ActionDone done(*this);
  const FileKindEntry& kind = FileKindEntryOf(FileKind::Map);
  std::vector<std::uint8_t> bytes;
  if (const IoStatus status = ReadPrefix(path, kind.readBytes, bytes); !status) {
    main.messages_.ShowError(status.message);
    return false;
  }
  FileContent content = kind.read(bytes, {document.palette()});
  MapFileRead& read = std::get<MapFileRead>(content);
  if (!read.ok) {
    main.messages_.ShowWarning("The map file \"" + ExtractFileName(path) + "\" was not loaded: " + read.error);
    return false;
  }
  // Font names relative to the map's folder mean files there first, as a view file's do.
  const std::string folder = ExtractFilePath(path);
  read.fontname1 = ResolveFromFolder(read.fontname1, folder);
  read.fontname2 = ResolveFromFolder(read.fontname2, folder);
  // An edit under way stays a step of its own, before the fonts the map brings.
  main.CommitPendingEdit();
  ApplyMapFileDocument(read, document);
  document.editMap().replaceWith(read.map);
  // The map, its fonts, colours and mode: one undo step; then the main window's controls
  // follow the mode.
  main.Add2Undo(true);
  main.SetColorMode(document.mode());
  main.UpdateFormCaption();
  if (!folder.empty()) main.files.pathf = folder;
  fileName = path;
  toolState.brush = {};
  toolState.selection = {};
  scrollX_ = scrollY_ = 0;
  firstTile_ = 0;
  wholeNext_ = true;
  return true;
}

void TMapForm::Map_saveExecute() {
  if (fileName.empty())
    Map_saveAsExecute();
  else
    SaveMapFile(fileName);
}

void TMapForm::Map_saveAsExecute() {
  const auto name = main.platform_.saveFileDialog({FileDialogFilter(FileDialog::Map), main.files.pathf, "", "atrmap"});
  if (name) SaveMapFile(*name);
}

bool TMapForm::SaveMapFile(const std::string& path) {
  // The fonts in the map's folder or below are named relative to it, so the folder moves
  // with its fonts.
  const std::string folder = ExtractFilePath(path);
  WriteSettings settings;
  settings.fontname1 = NameFromFolder(document.fname1(), folder);
  settings.fontname2 = NameFromFolder(document.fname2(), folder);
  settings.map = &document.map();
  const IoStatus status = WriteFileAtomic(path, FileKindEntryOf(FileKind::Map).write(document, settings));
  if (!status) {
    main.messages_.ShowError(status.message);
    return false;
  }
  fileName = path;
  if (!folder.empty()) main.files.pathf = folder;
  UpdateActions();
  return true;
}

namespace {
// The formats the export offers (the program has its own command), as the dialog's filter.
std::string ExportFilter() {
  std::string filter;
  for (const MapExportFormat& format : MapExportFormats()) {
    if (format.program) continue;
    if (!filter.empty()) filter += '|';
    filter += std::string(format.dialogLabel) + " (*" + std::string(format.extension) + ")|*" +
              std::string(format.extension);
  }
  return filter;
}

const MapExportFormat* FormatOfName(const std::string& path) {
  std::string extension = ExtractFileExt(path);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  for (const MapExportFormat& format : MapExportFormats())
    if (!format.program && format.extension == extension) return &format;
  return nullptr;
}
}  // namespace

void TMapForm::Map_exportExecute() {
  const auto name = main.platform_.saveFileDialog({ExportFilter(), main.files.pathf, "", "bin"});
  if (!name) return;
  const MapExportFormat* format = FormatOfName(*name);
  if (!format) {
    main.messages_.ShowWarning("The export's format is chosen by the file's extension: .bin, .s, .c or .png.");
    return;
  }
  std::string label(kDefaultMapLabel);
  if (format->label) {
    const auto typed = main.platform_.inputBox("Export map", "The label of the map's bytes:", label);
    if (!typed) return;
    label = *typed;
  }
  ExportMap(*name, format->name, CheckBoxExportTiles.Checked, label);
}

bool TMapForm::ExportMap(const std::string& path, std::string_view formatName, bool tiles, std::string_view label) {
  const MapExportFormat* format = MapExportFormatNamed(formatName);
  if (!format) return false;
  if (const auto problem = MapExportLabelProblem(*format, label, tiles)) {
    main.messages_.ShowWarning(*problem);
    return false;
  }
  std::string problem;
  const std::optional<MapExportParts> parts =
      MapExportPartsOf(document.map(), tiles ? MapLayout::Tiles : MapLayout::Cells, problem);
  if (!parts) {
    main.messages_.ShowWarning("The map cannot be exported as tiles: " + problem);
    return false;
  }
  std::string refusal;
  const std::vector<std::uint8_t> bytes = format->write({document, document.map(), *parts}, {false, label}, refusal);
  if (!refusal.empty()) {
    main.messages_.ShowWarning(refusal);
    return false;
  }
  if (const IoStatus written = WriteFileAtomic(path, bytes); !written) {
    main.messages_.ShowError(written.message);
    return false;
  }
  const std::string folder = ExtractFilePath(path);
  if (!folder.empty()) main.files.pathf = folder;
  return true;
}

// ---- the map as an Atari program ----

namespace {
const MapExportFormat& ProgramFormat() {
  const auto formats = MapExportFormats();
  return *std::find_if(formats.begin(), formats.end(), [](const MapExportFormat& f) { return f.program; });
}
}  // namespace

std::optional<std::vector<std::uint8_t>> TMapForm::MapProgram() {
  std::string problem;
  const std::optional<MapExportParts> parts = MapExportPartsOf(document.map(), MapLayout::Cells, problem);
  std::string refusal;
  std::vector<std::uint8_t> bytes;
  if (parts) bytes = ProgramFormat().write({document, document.map(), *parts}, {}, refusal);
  if (!parts || !refusal.empty()) {
    main.messages_.ShowWarning(parts ? refusal : problem);
    return std::nullopt;
  }
  return bytes;
}

void TMapForm::Map_runExecute() {
  if (main.viewProgram.emulatorCommand.empty()) {
    // The runner says what to do about it, as for the view.
    main.viewProgram.RunProgram("map", {});
    return;
  }
  if (const auto program = MapProgram()) main.viewProgram.RunProgram("map", *program);
}

void TMapForm::Map_exportProgramExecute() {
  const auto program = MapProgram();
  if (!program) return;
  const auto name = main.platform_.saveFileDialog({"Atari program (*.xex)|*.xex", main.files.pathf, "", "xex"});
  if (!name || !main.messages_.Succeeded(WriteFileAtomic(*name, *program))) return;
  main.files.Chosen(*name);
}

}  // namespace tessarin
