/*
 * Loads palettes, fonts, views and maps into a Document for the commands, printing the reason when
 * it cannot. A caller takes StartingDocument first, so that what a file lacks has a default, then
 * the palette, since the readers are handed the document's palette, and then the file itself. All
 * but the .vf2 and .vfn loads go through ReadAs, which reads and parses by the kind's table entry;
 * the loader checks the outcome and applies it. After a false the message is already out and the
 * document should be dropped, as it may be partly changed.
 */
#include "cli/InputFiles.h"

#include <optional>
#include <variant>
#include <vector>

#include "base/Embedded.h"
#include "base/FileIO.h"

namespace tessarin {
namespace {

// The file read as its kind reads it, or nothing when it cannot be read (said).
std::optional<FileContent> ReadAs(const std::string& path, FileKind kind, const ReadSettings& settings,
                                  Console& console) {
  // The entry gives both the number of bytes to ask for and the function that parses them, so the
  // kind alone decides how a file is treated.
  const FileKindEntry& entry = FileKindEntryOf(kind);
  std::vector<std::uint8_t> bytes;
  const IoStatus status = ReadPrefix(path, entry.readBytes, bytes);
  if (!status) {
    console.printLine(status.message);
    return std::nullopt;
  }
  // A value here means only that the file could be read. Broken or short content still comes back
  // as a value, and the caller must look at its outcome.
  return entry.read(bytes, settings);
}

bool LoadJsonView(const std::string& path, Document& document, Console& console, ViewFacts& facts) {
  const std::optional<FileContent> content = ReadAs(path, FileKind::View, {document.palette()}, console);
  if (!content) return false;
  // The entry for a kind must return the matching type, or std::get throws; the same holds for
  // each loader below.
  const ViewFileRead& read = std::get<ViewFileRead>(*content);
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
  // The list is built before the loop starts, so layout, colours and fonts are all applied, in
  // that order, before the first error is looked at. Only the first error is printed.
  for (const auto& error : {ApplyViewFileLayout(read, document), ApplyViewFileColors(read, document),
                            ApplyViewFileFonts(read, document)}) {
    if (error) {
      console.printLine(name + *error);
      return false;
    }
  }
  facts.version = read.version;
  document.setFortyBytes(read.fortyBytes);
  // Exactly "1" means 40 columns; any other text, the empty one included, means 32.
  document.setViewColumns(read.fortyBytes == "1" ? 40 : 32);
  document.setMode(read.mode);
  return true;
}

// Reads the bytes itself instead of calling ReadAs, because ApplyBinaryView needs them as well as
// the parsed result.
bool LoadBinaryView(const std::string& path, FileKind kind, Document& document, Console& console,
                    ViewFacts& facts) {
  std::vector<std::uint8_t> bytes;
  const IoStatus status = ReadPrefix(path, FileKindEntryOf(kind).readBytes, bytes);
  if (!status) {
    console.printLine(status.message);
    return false;
  }
  const BinaryViewRead read = std::get<BinaryViewRead>(FileKindEntryOf(kind).read(bytes, {document.palette()}));
  switch (read.outcome) {
    case BinaryViewRead::Outcome::Newer:
      // The escaped question marks keep the last two and the bracket from being read as a trigraph
      // where the compiler still replaces those.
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
  // Read as wide as a view can be, which also tells a file's size up to a 40-column screen.
  const std::optional<FileContent> content =
      ReadAs(path, FileKind::RawView, {.palette = document.palette(), .rawColumns = 40}, console);
  if (!content) return false;
  // A copy, because it may be replaced by a second reading at another width.
  RawViewRead read = std::get<RawViewRead>(*content);
  // 32 columns by 26 lines are 832 bytes: a file of 832 is taken as 32 columns wide, one of 833 as
  // 40.
  if (columns == kRawColumnsBySize) columns = read.count > 32 * kViewLines ? 40 : 32;
  // The bytes already in memory are laid out again, without going back to the file. The span ends
  // at count, so only bytes that came from the file are used.
  if (columns != read.columns) read = ReadRawView(std::span(read.bytes.data(), read.count), columns);
  ApplyRawView(read, document);
  document.setViewColumns(columns);
  facts.rawColumns = columns;
  return true;
}

}  // namespace

// Gives the defaults a command relies on when a file holds only part of a document: palette,
// registers, both fonts, line fonts and 32 columns.
Document StartingDocument() {
  Document document;
  document.setPalette(EmbeddedPalette());
  document.setRegisters(kDefaultRegisters);
  const auto standard = embedded::StandardFont();
  // Both fonts sit in one run of bytes, the second starting at kFontBytes; each gets the standard
  // set.
  document.setFontBytes(0, standard);
  document.setFontBytes(kFontBytes, standard);
  LineFonts lines;
  lines.fill(1);
  document.setLineFonts(lines);
  document.setViewColumns(32);
  return document;
}

bool LoadPaletteFile(const std::string& path, Document& document, Console& console) {
  const std::optional<FileContent> content = ReadAs(path, FileKind::Palette, {document.palette()}, console);
  if (!content) return false;
  const PaletteRead& read = std::get<PaletteRead>(*content);
  // Checked before anything is set, so a short file leaves the document's palette as it was.
  if (!read.complete()) {
    console.printLine(path + ": Palette load error (" + std::to_string(read.bytes) + " of " +
                      std::to_string(kPaletteFileBytes) + " bytes)");
    return false;
  }
  document.setPalette(read.palette);
  return true;
}

// An empty choice succeeds and keeps the present palette. A model's name is tried before a file,
// so a file named pal has to be given as ./pal.
bool LoadPaletteOption(const std::string& choice, Document& document, Console& console) {
  if (choice.empty()) return true;
  if (const std::optional<PaletteModel> model = PaletteModelNamed(choice)) {
    document.setPalette(BuiltInPalette(*model));
    return true;
  }
  return LoadPaletteFile(choice, document, console);
}

// Empty when no file is involved, either because a built-in model was named or because nothing was
// chosen.
std::string PaletteFileOf(const std::string& choice) { return PaletteModelNamed(choice) ? std::string() : choice; }

std::string PaletteOptionHelp(const std::string& what) {
  return "  --palette ntsc|pal|FILE\n"
         "                   " + what + ":\n"
         "                   ntsc (the default) or pal, the NTSC or the PAL machine's built\n"
         "                   in, or a 768-byte palette file (.act, .pal; a file named pal is\n"
         "                   given as ./pal)\n";
}

bool LoadFontFile(const std::string& path, FontSlot slot, Document& document, Console& console, FontFileRead* read) {
  const std::optional<FileContent> content =
      ReadAs(path, slot == FontSlot::Both ? FileKind::DualFont : FileKind::Font,
             {.palette = document.palette(), .fontSlot = slot}, console);
  if (!content) return false;
  const FontFileRead& font = std::get<FontFileRead>(*content);
  // Completeness is measured against the slot in the result, not the one asked for.
  if (!font.complete()) {
    console.printLine(path + ": Not enough data in provided file! (" + std::to_string(font.count) + " of " +
                      std::to_string(FontSlotBytes(font.slot)) + " bytes)");
    return false;
  }
  ApplyFontFile(font, document);
  // The copy is optional; info uses it to learn the slot and whether the file was an Atari DOS
  // binary.
  if (read) *read = font;
  return true;
}

// The column count matters to raw views alone. The facts are filled in only after a successful
// load, and may be null for a caller that does not want them.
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
  // Copied before LUM is adjusted on the next step, so that the caller can report the registers as
  // the file left them.
  read.registers = document.cpal();
  // LUM shows BAK's hue, as in the editor's colour panel.
  document.normalizeLum();
  if (facts) *facts = read;
  return true;
}

bool LoadMapFile(const std::string& path, Document& document, Map& map, Console& console, ColorRegisters* registers) {
  std::optional<FileContent> content = ReadAs(path, FileKind::Map, {document.palette()}, console);
  if (!content) return false;
  MapFileRead& read = std::get<MapFileRead>(*content);
  if (!read.ok) {
    console.printLine(path + ": " + read.error);
    return false;
  }
  ApplyMapFileDocument(read, document);
  // The map is moved out to spare a copy, which is why the content is not const. It comes after
  // ApplyMapFileDocument, which is given the whole result with the map still in it.
  map = std::move(read.map);
  if (registers) *registers = document.cpal();
  document.normalizeLum();
  return true;
}

}  // namespace tessarin
