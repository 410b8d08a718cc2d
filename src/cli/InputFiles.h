#pragma once
// The files tessarin-cli reads, loaded into a document the way the editor loads them, with
// one message line for whatever stops a load. Every command loads through these, so a file
// means the same to each of them.
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/Console.h"
#include "document/Document.h"
#include "document/Map.h"
#include "formats/FileKinds.h"

namespace tessarin {

// Where every command starts: the standard character set as both fonts, the default
// registers in Graphics 0, an empty view of 32 columns with every line in font 1, and the
// built-in palette. A file then sets what it holds; the rest stays so.
Document StartingDocument();

// A 768-byte palette; a short one is refused, as it would leave colours unset.
bool LoadPaletteFile(const std::string& path, Document& document, Console& console);

// What --palette names: "ntsc" or "pal", the palettes built in, or else a palette file (a
// file called "pal" is "./pal"). Nothing to do when it is empty (not given).
bool LoadPaletteOption(const std::string& choice, Document& document, Console& console);
// The file --palette names, for the check of OUTPUT against the inputs; empty for a palette
// built in.
std::string PaletteFileOf(const std::string& choice);
// The --palette lines of a command's help; `what` begins them ("the picture's colours").
std::string PaletteOptionHelp(const std::string& what);

// A font file too short for what it should hold is refused: its missing bytes would be
// taken for the document's. An Atari DOS font file is its segment, of one font or both;
// `read`, when given, receives what the file was.
bool LoadFontFile(const std::string& path, FontSlot slot, Document& document, Console& console,
                  FontFileRead* read = nullptr);

// What a view file said before the document made it what the editor shows.
struct ViewFacts {
  int version = 0;            // .atrview and .vf2
  ColorRegisters registers{};  // as the file gives them (LUM before it takes BAK's hue)
  int rawColumns = 0;          // .dat: the columns it was read with
};

// A .dat file longer than a 32-column screen can only be a 40-column one.
constexpr int kRawColumnsBySize = 0;

// A view file of any kind, loaded as the editor loads it with its fonts: an .atrview with
// everything it holds, a .vf2 or .vfn with its mode, registers, line fonts and cells, a .dat
// with its cells (rawColumns a line, or by its size). Then LUM shows BAK's hue, as in the
// editor's colour panel. Anything the editor would report stops the load.
bool LoadViewFile(const std::string& path, FileKind kind, Document& document, Console& console,
                  int rawColumns = kRawColumnsBySize, ViewFacts* facts = nullptr);

// A map file: the map, and its fonts, their names, its registers and mode into the
// document, LUM then in BAK's hue as for a view; `registers` receives them as the file
// gives them. Anything wrong with the file stops the load.
bool LoadMapFile(const std::string& path, Document& document, Map& map, Console& console,
                 ColorRegisters* registers = nullptr);

}  // namespace tessarin
