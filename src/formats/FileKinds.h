#pragma once
// The kinds of file the editor and tessarin-cli read and write, in one table: for each its
// name, the extensions that mark it, the file dialogs' entry that offers it, how much of a
// file a read takes, and the format's reader and writer. Whatever asks what a file is (the
// dialogs, a drop, the start, tessarin-cli's inputs) asks here, each with the matching rule
// it has always had: in any case, or Load 1's exact lower-case ".fn2".
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "document/Document.h"
#include "formats/BinaryView.h"
#include "formats/FontFile.h"
#include "formats/MapFile.h"
#include "formats/PaletteFile.h"
#include "formats/ViewFile.h"

namespace tessarin {

enum class FileKind {
  Font,      // .fnt, and any name no other kind claims
  DualFont,  // .fn2
  DosFont,   // an Atari DOS binary load file of one font segment: known by its content
  View,      // .atrview
  Vf2View,   // .vf2
  VfnView,   // .vfn
  RawView,   // .dat
  Palette,   // .act, .pal
  Picture,   // .png, .bmp: read by the picture layer
  Map,       // .atrmap
};

// What a reader found, one alternative a format.
using FileContent = std::variant<FontFileRead, ViewFileRead, BinaryViewRead, RawViewRead, PaletteRead, MapFileRead>;

// What a read takes beside the bytes.
struct ReadSettings {
  const TMyPalette& palette;            // a binary view's colours are matched in it; a short palette keeps the rest
  FontSlot fontSlot = FontSlot::Font1;  // where a file of one font goes
  int rawColumns = 32;                  // the cells a line of a raw view holds
};

// What a write takes beside the document.
struct WriteSettings {
  int font = 0;                          // the font a font file holds: 0 font 1, 1 font 2
  const DosFontForm* dosForm = nullptr;  // a DOS font file's form, kept around the font
  std::string fontname1, fontname2;      // the names a view or map file gives its fonts
  const Map* map = nullptr;              // the map a map file holds; none: a blank map
};

struct FileKindEntry {
  FileKind kind;
  std::string_view name;                         // "view", "dual font" … as info names it
  std::span<const std::string_view> extensions;  // lower case with the dot; none where the content tells
  std::string_view filter;                       // the dialogs' entry, "Label (*.x)|*.x", shared by kinds offered together
  std::size_t readBytes;                         // the most of a file a read takes
  FileContent (*read)(std::span<const Byte> file, const ReadSettings& settings);         // null: not a format here
  std::vector<Byte> (*write)(const Document& document, const WriteSettings& settings);  // null: never written
};

std::span<const FileKindEntry> FileKinds();
const FileKindEntry& FileKindEntryOf(FileKind kind);
std::string FileKindName(FileKind kind);

enum class ExtensionCase {
  Any,             // ".FN2" is a dual font: names as a drop, the command line and tessarin-cli give them
  ExactLowerCase,  // only ".fn2" is: Load 1's own rule
};

// The kind the name's extension marks; a name that no kind claims is a font, as the
// editor's start and Load 1 take it.
FileKind FileKindOf(const std::string& name, ExtensionCase match = ExtensionCase::Any);
// A font file's kind by what it holds: a DOS font file whatever its name.
FileKind FontKindOfContent(FileKind byName, std::span<const Byte> file);

bool IsViewKind(FileKind kind);  // .atrview, .vf2, .vfn, .dat
bool IsFontKind(FileKind kind);  // a font, a dual font, a DOS font
// The binary view format a kind is read by: a name of no binary view gives only the mode
// and the colours.
BinaryViewKind BinaryViewKindOf(FileKind kind);

// The file dialogs, each with its filter.
enum class FileDialog { LoadFont1, LoadFont2, SaveFont1, SaveFont2, LoadView, SaveView, Palette, Picture, Map };
std::string FileDialogFilter(FileDialog dialog);

}  // namespace tessarin
