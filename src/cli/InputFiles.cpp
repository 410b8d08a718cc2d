#include "cli/InputFiles.h"

#include <vector>

#include "base/Embedded.h"
#include "base/FileIO.h"
#include "formats/BinaryView.h"
#include "formats/MapFile.h"
#include "formats/PaletteFile.h"
#include "formats/ViewFile.h"

namespace tessarin {
namespace {

bool Read(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& bytes, Console& console) {
  const IoStatus status = ReadPrefix(path, maxBytes, bytes);
  if (!status) console.printLine(status.message);
  return static_cast<bool>(status);
}

bool LoadJsonView(const std::string& path, Document& document, Console& console, ViewFacts& facts) {
  std::vector<std::uint8_t> bytes;
  if (!Read(path, kMaxViewFileLine + 1, bytes, console)) return false;
  const ViewFileRead read = ReadViewFile(bytes);
  const std::string name = path + ": ";
  switch (read.outcome) {
    case ViewFileRead::Outcome::Broken:
      console.printLine(name + "Viewfile broken");
      return false;
    case ViewFileRead::Outcome::MissingMember:
      console.printLine(name + "Viewfile broken: " + read.error);
      return false;
    case ViewFileRead::Outcome::TooOld:
      console.printLine(name + "view file not loaded (its version is older than 1911)");
      return false;
    case ViewFileRead::Outcome::Read:
      break;
  }
  for (const auto& error : {ApplyViewFileLayout(read, document), ApplyViewFileColors(read, document),
                            ApplyViewFileFonts(read, document)}) {
    if (error) {
      console.printLine(name + *error);
      return false;
    }
  }
  facts.version = read.version;
  document.setFortyBytes(read.fortyBytes);
  document.setViewColumns(read.fortyBytes == "1" ? 40 : 32);
  document.setMode(read.mode);
  return true;
}

bool LoadBinaryView(const std::string& path, FileKind kind, Document& document, Console& console,
                    ViewFacts& facts) {
  std::vector<std::uint8_t> bytes;
  if (!Read(path, kMaxBinaryViewBytes, bytes, console)) return false;
  const BinaryViewRead read =
      ReadBinaryView(bytes, kind == FileKind::Vf2View ? BinaryViewKind::Vf2 : BinaryViewKind::Vfn, document.palette());
  switch (read.outcome) {
    case BinaryViewRead::Outcome::Newer:
      console.printLine(path + ": File was created in newer version of Tessarin (bad load file\?\?\?)");
      return false;
    case BinaryViewRead::Outcome::Truncated:
      console.printLine("Read beyond end of file \"" + path + "\".");
      return false;
    case BinaryViewRead::Outcome::Read:
      break;
  }
  facts.version = read.version;
  document.setMode(read.mode);
  ApplyBinaryView(read, bytes, document);
  return true;
}

bool LoadRawView(const std::string& path, int columns, Document& document, Console& console,
                 ViewFacts& facts) {
  std::vector<std::uint8_t> bytes;
  if (!Read(path, kViewCells, bytes, console)) return false;
  if (columns == kRawColumnsBySize) columns = bytes.size() > 32 * kViewLines ? 40 : 32;
  ApplyRawView(ReadRawView(bytes, columns), document);
  document.setViewColumns(columns);
  facts.rawColumns = columns;
  return true;
}

}  // namespace

FileKind FileKindOf(const std::string& name) {
  const std::string ext = LowerCase(ExtractFileExt(name));
  if (ext == ".fn2") return FileKind::DualFont;
  if (ext == ".atrview") return FileKind::View;
  if (ext == ".vf2") return FileKind::Vf2View;
  if (ext == ".vfn") return FileKind::VfnView;
  if (ext == ".dat") return FileKind::RawView;
  if (ext == ".act" || ext == ".pal") return FileKind::Palette;
  if (ext == ".png" || ext == ".bmp") return FileKind::Picture;
  if (ext == ".atrmap") return FileKind::Map;
  return FileKind::Font;
}

std::string FileKindName(FileKind kind) {
  switch (kind) {
    case FileKind::Font: return "font";
    case FileKind::DualFont: return "dual font";
    case FileKind::View: return "view";
    case FileKind::Vf2View: return "vf2 view";
    case FileKind::VfnView: return "vfn view";
    case FileKind::RawView: return "raw view";
    case FileKind::Palette: return "palette";
    case FileKind::Picture: return "picture";
    case FileKind::Map: return "map";
  }
  return "file";
}

bool IsViewKind(FileKind kind) {
  return kind == FileKind::View || kind == FileKind::Vf2View || kind == FileKind::VfnView || kind == FileKind::RawView;
}

Document StartingDocument() {
  Document document;
  document.setPalette(EmbeddedPalette());
  document.setRegisters(kDefaultRegisters);
  const auto standard = embedded::StandardFont();
  document.setFontBytes(0, standard);
  document.setFontBytes(kFontBytes, standard);
  LineFonts lines;
  lines.fill(1);
  document.setLineFonts(lines);
  document.setViewColumns(32);
  return document;
}

bool LoadPaletteFile(const std::string& path, Document& document, Console& console) {
  std::vector<std::uint8_t> bytes;
  if (!Read(path, kPaletteFileBytes, bytes, console)) return false;
  const PaletteRead read = ReadPaletteFile(bytes, document.palette());
  if (!read.complete()) {
    console.printLine(path + ": Palette load error (" + std::to_string(read.bytes) + " of " +
                      std::to_string(kPaletteFileBytes) + " bytes)");
    return false;
  }
  document.setPalette(read.palette);
  return true;
}

bool LoadPaletteOption(const std::string& choice, Document& document, Console& console) {
  if (choice.empty()) return true;
  if (const std::optional<PaletteModel> model = PaletteModelNamed(choice)) {
    document.setPalette(BuiltInPalette(*model));
    return true;
  }
  return LoadPaletteFile(choice, document, console);
}

std::string PaletteFileOf(const std::string& choice) { return PaletteModelNamed(choice) ? std::string() : choice; }

std::string PaletteOptionHelp(const std::string& what) {
  return "  --palette ntsc|pal|FILE\n"
         "                   " + what + ":\n"
         "                   ntsc (the default) or pal, the NTSC or the PAL machine's built\n"
         "                   in, or a 768-byte palette file (.act, .pal; a file named pal is\n"
         "                   given as ./pal)\n";
}

bool LoadFontFile(const std::string& path, FontSlot slot, Document& document, Console& console) {
  std::vector<std::uint8_t> bytes;
  if (!Read(path, FontSlotBytes(slot), bytes, console)) return false;
  const FontFileRead read = ReadFontFile(bytes, slot);
  if (!read.complete()) {
    console.printLine(path + ": Not enough data in provided file! (" + std::to_string(read.count) + " of " +
                      std::to_string(FontSlotBytes(slot)) + " bytes)");
    return false;
  }
  ApplyFontFile(read, document);
  return true;
}

bool LoadViewFile(const std::string& path, FileKind kind, Document& document, Console& console,
                  int rawColumns, ViewFacts* facts) {
  ViewFacts read;
  bool loaded = false;
  switch (kind) {
    case FileKind::View: loaded = LoadJsonView(path, document, console, read); break;
    case FileKind::Vf2View:
    case FileKind::VfnView: loaded = LoadBinaryView(path, kind, document, console, read); break;
    case FileKind::RawView: loaded = LoadRawView(path, rawColumns, document, console, read); break;
    default: console.printLine(path + ": not a view file (.atrview, .vf2, .vfn or .dat)"); return false;
  }
  if (!loaded) return false;
  read.registers = document.cpal();
  // LUM shows BAK's hue, as in the editor's colour panel.
  document.normalizeLum();
  if (facts) *facts = read;
  return true;
}

bool LoadMapFile(const std::string& path, Document& document, Map& map, Console& console, ColorRegisters* registers) {
  std::vector<std::uint8_t> bytes;
  if (!Read(path, kMaxMapFileBytes + 1, bytes, console)) return false;
  MapFileRead read = ReadMapFile(bytes);
  if (!read.ok) {
    console.printLine(path + ": " + read.error);
    return false;
  }
  ApplyMapFileDocument(read, document);
  map = std::move(read.map);
  if (registers) *registers = document.cpal();
  document.normalizeLum();
  return true;
}

}  // namespace tessarin
