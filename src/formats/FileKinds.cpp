/*
 * Ties each kind of file to its extensions, dialog filter, read limit, reader and writer through
 * one table, so that callers can handle a file by its kind alone. A name gives a kind through
 * FileKindOf, and FontKindOfContent may then correct a font's kind from its bytes. The kind's
 * entry supplies the reader, which yields a FileContent, or the writer, which yields bytes. Small
 * adapters give the format functions one common signature and pick what each needs from the
 * settings. A null reader or writer in an entry means the table offers none for that kind, so it
 * must be tested before a call.
 */
#include "formats/FileKinds.h"

#include <algorithm>
#include <array>

#include "base/FileIO.h"

namespace tessarin {
namespace {

FileContent ReadFont(std::span<const Byte> file, const ReadSettings& settings) {
  return ReadFontFile(file, settings.fontSlot);
}
// The slot in the settings is ignored: a dual font goes to both.
FileContent ReadDualFont(std::span<const Byte> file, const ReadSettings&) { return ReadFontFile(file, FontSlot::Both); }
FileContent ReadView(std::span<const Byte> file, const ReadSettings&) { return ReadViewFile(file); }
// The kind is a template argument, so that each instance has the signature the table's readers
// share.
template <BinaryViewKind Kind>
FileContent ReadBinary(std::span<const Byte> file, const ReadSettings& settings) {
  return ReadBinaryView(file, Kind, settings.palette);
}
// A raw file does not tell its own width, so the caller supplies the columns.
FileContent ReadRaw(std::span<const Byte> file, const ReadSettings& settings) {
  return ReadRawView(file, settings.rawColumns);
}
FileContent ReadMap(std::span<const Byte> file, const ReadSettings&) { return ReadMapFile(file); }
FileContent ReadPalette(std::span<const Byte> file, const ReadSettings& settings) {
  return ReadPaletteFile(file, settings.palette);
}

// A null dosForm means there is no Atari DOS form to keep; MainForm's WriteFontFile passes the
// form of the file being replaced.
std::vector<Byte> WriteFont(const Document& document, const WriteSettings& settings) {
  return WriteFontFile(document, settings.font, settings.dosForm);
}
std::vector<Byte> WriteView(const Document& document, const WriteSettings& settings) {
  const std::string text = WriteViewFile(document, settings.fontname1, settings.fontname2);
  return {text.begin(), text.end()};
}
// Without a map in the settings, a default-constructed one is written.
std::vector<Byte> WriteMap(const Document& document, const WriteSettings& settings) {
  const std::string text =
      WriteMapFile(settings.map ? *settings.map : Map(), document, settings.fontname1, settings.fontname2);
  return {text.begin(), text.end()};
}
std::vector<Byte> WriteRaw(const Document& document, const WriteSettings&) { return WriteRawView(document); }

// Extensions are kept in lower case with their dot, because FileKindOf compares them exactly,
// after lowering the name's own extension at most.
constexpr std::string_view kFontExtensions[] = {".fnt"};
constexpr std::string_view kDualFontExtensions[] = {".fn2"};
constexpr std::string_view kViewExtensions[] = {".atrview"};
constexpr std::string_view kVf2Extensions[] = {".vf2"};
constexpr std::string_view kVfnExtensions[] = {".vfn"};
constexpr std::string_view kRawExtensions[] = {".dat"};
constexpr std::string_view kPaletteExtensions[] = {".act", ".pal"};
constexpr std::string_view kPictureExtensions[] = {".png", ".bmp"};
constexpr std::string_view kMapExtensions[] = {".atrmap"};

// Kinds that share a dialog entry must share this very text, since FiltersOf drops repeats by
// comparing it.
constexpr std::string_view kFontFilter = "Atari font 1 or Dual font (*.fnt,*.fn2)|*.fnt;*.fn2";
constexpr std::string_view kViewFilter = "Atari Tessarin View (*.atrview,*.vf2,*.vfn)|*.atrview;*.vf2;*.vfn";
// The file dialog matches patterns in their case; pictures come from cameras and other
// programs in upper case as often as not.
constexpr std::string_view kPictureFilter = "Pictures (*.png,*.bmp)|*.png;*.bmp;*.PNG;*.BMP";

// In the order the kinds are offered; a name is matched against them in this order too.
const FileKindEntry kKinds[] = {
    {FileKind::Font, "font", kFontExtensions, kFontFilter, kFontFileReadBytes, ReadFont, WriteFont},
    {FileKind::DualFont, "dual font", kDualFontExtensions, kFontFilter, kFontFileReadBytes, ReadDualFont, nullptr},
    {FileKind::DosFont, "Atari DOS font", {}, kFontFilter, kFontFileReadBytes, ReadFont, WriteFont},
    {FileKind::View, "view", kViewExtensions, kViewFilter, kMaxViewFileLine + 1, ReadView, WriteView},
    {FileKind::Vf2View, "vf2 view", kVf2Extensions, kViewFilter, kMaxBinaryViewBytes, ReadBinary<BinaryViewKind::Vf2>,
     nullptr},
    {FileKind::VfnView, "vfn view", kVfnExtensions, kViewFilter, kMaxBinaryViewBytes, ReadBinary<BinaryViewKind::Vfn>,
     nullptr},
    {FileKind::RawView, "raw view", kRawExtensions, "Raw data (*.dat)|*.dat", kViewCells, ReadRaw, WriteRaw},
    {FileKind::Palette, "palette", kPaletteExtensions, "Palette (*.act, *.pal)|*.act;*.pal", kPaletteFileBytes,
     ReadPalette, nullptr},
    {FileKind::Picture, "picture", kPictureExtensions, kPictureFilter, 0, nullptr, nullptr},
    // One byte over the largest map file, so that a longer file is seen to be too long.
    {FileKind::Map, "map", kMapExtensions, "Atari Tessarin Map (*.atrmap)|*.atrmap", kMaxMapFileBytes + 1, ReadMap,
     WriteMap},
};

// Each distinct entry of the kinds, in order, joined as one filter.
template <typename Kinds>
std::string FiltersOf(const Kinds& kinds) {
  // The four view kinds give two entries: View, Vf2View and VfnView share one filter, and RawView
  // adds its own.
  std::vector<std::string_view> entries;
  for (const FileKind kind : kinds) {
    const std::string_view entry = FileKindEntryOf(kind).filter;
    if (std::find(entries.begin(), entries.end(), entry) == entries.end()) entries.push_back(entry);
  }
  std::string filter;
  // The bar goes only between entries. Inside an entry it already parts the label from the
  // patterns, so a stray one would shift every pair after it.
  for (const std::string_view entry : entries) (filter += filter.empty() ? "" : "|") += entry;
  return filter;
}

// The font dialogs' entries name their font, each in the wording it has always had.
std::string NumberedFontFilter(int font, bool save) {
  // Font 2 gives "Atari font 2 (*.fnt)|*.fnt" for loading and "Atari font 2(*.fnt)|*.fnt" for
  // saving.
  return "Atari font " + std::to_string(font) + (save ? "" : " ") + "(*.fnt)|*.fnt";
}

}  // namespace

// The span looks into a static table, so it may be kept.
std::span<const FileKindEntry> FileKinds() { return kKinds; }

const FileKindEntry& FileKindEntryOf(FileKind kind) {
  for (const FileKindEntry& entry : kKinds)
    if (entry.kind == kind) return entry;
  // A kind without an entry falls back to the first, which is Font; the table's first row must
  // therefore stay the font's.
  return kKinds[0];
}

std::string FileKindName(FileKind kind) { return std::string(FileKindEntryOf(kind).name); }

// "A.FN2" is a DualFont with ExtensionCase::Any, but with ExactLowerCase it matches nothing and
// comes out as Font. DosFont lists no extensions, so a name never gives it.
FileKind FileKindOf(const std::string& name, ExtensionCase match) {
  const std::string ext = match == ExtensionCase::Any ? LowerCase(ExtractFileExt(name)) : ExtractFileExt(name);
  for (const FileKindEntry& entry : kKinds)
    if (std::find(entry.extensions.begin(), entry.extensions.end(), ext) != entry.extensions.end()) return entry.kind;
  // An unknown or absent extension counts as a font too, so the result does not tell such a name
  // from a .fnt one.
  return FileKind::Font;
}

// Only names that already count as fonts have their bytes looked at, so a view or map is never
// taken for an Atari DOS font. A .fn2 name can become DosFont as well.
FileKind FontKindOfContent(FileKind byName, std::span<const Byte> file) {
  return IsFontKind(byName) && DosFontFormOf(file) ? FileKind::DosFont : byName;
}

bool IsViewKind(FileKind kind) {
  return kind == FileKind::View || kind == FileKind::Vf2View || kind == FileKind::VfnView || kind == FileKind::RawView;
}

bool IsFontKind(FileKind kind) {
  return kind == FileKind::Font || kind == FileKind::DualFont || kind == FileKind::DosFont;
}

// Kinds that are not binary views give Other, for which ReadBinaryView takes just the mode and the
// colours.
BinaryViewKind BinaryViewKindOf(FileKind kind) {
  switch (kind) {
    case FileKind::Vf2View: return BinaryViewKind::Vf2;
    case FileKind::VfnView: return BinaryViewKind::Vfn;
    default: return BinaryViewKind::Other;
  }
}

// Each result is a list of label and pattern pairs joined by bars, so anything appended to
// FiltersOf must begin with a bar and anything put before it must end with one.
std::string FileDialogFilter(FileDialog dialog) {
  constexpr std::array kViews = {FileKind::View, FileKind::Vf2View, FileKind::VfnView, FileKind::RawView};
  switch (dialog) {
    // Fonts come under other extensions too (.chr, .set, upper case): Load 1 takes any file.
    case FileDialog::LoadFont1: return FiltersOf(std::array{FileKind::Font, FileKind::DualFont}) + "|All files (*)|*";
    // Only .fnt is offered here, as b_load2Click loads into the second slot whatever the
    // extension.
    case FileDialog::LoadFont2: return NumberedFontFilter(2, false);
    case FileDialog::SaveFont1: return NumberedFontFilter(1, true);
    case FileDialog::SaveFont2: return NumberedFontFilter(2, true);
    case FileDialog::LoadView: return FiltersOf(kViews);
    // The kinds Save View writes.
    case FileDialog::SaveView: return "Atari Tessarin View (*.atrview)|*.atrview|" + FiltersOf(std::array{FileKind::RawView});
    case FileDialog::Palette: return FiltersOf(std::array{FileKind::Palette}) + "|Any file (*)|*";
    case FileDialog::Picture: return FiltersOf(std::array{FileKind::Picture});
    case FileDialog::Map: return FiltersOf(std::array{FileKind::Map});
  }
  // A value without a case gives an empty filter.
  return {};
}

}  // namespace tessarin
