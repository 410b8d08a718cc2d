#pragma once
// The map file (.atrmap): one line of JSON whose members are all strings, in the manner of
// the view file and with its member names where they mean the same: the format version,
// the size and the tile size in decimal, the cells, the rows' fonts, the tile set and, when
// the map is stored as tiles, the tile map, as two hexadecimal digits a byte; then the
// colour mode, the registers, both fonts' names and both fonts, as a view file has them.
//
// Reading is strict: every member there, of its kind and exactly as long as the map needs,
// every value in its range; the first thing wrong refuses the whole file, so a broken or
// hostile file changes nothing.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "document/Document.h"
#include "document/Map.h"

namespace tessarin {

constexpr std::string_view kMapFileVersion = "1";
// The largest map file written: 1024 x 1024 cells and as many tile numbers, the set, the
// fonts and two long names. Anything longer is no map file and is not read.
constexpr std::size_t kMaxMapFileBytes = std::size_t{5} << 20;

struct MapFileRead {
  bool ok = false;
  std::string error;  // what is wrong, for the user, when not ok
  Map map;
  ColorMode mode = ColorMode::Graphics0;
  ColorRegisters cpal{};
  FontMemory ft{};
  std::string fontname1, fontname2;  // as the file gives them
};

MapFileRead ReadMapFile(std::span<const std::uint8_t> bytes);

// The fonts, their names, the registers and the mode of a map file read, into the document
// (the map itself belongs to whoever holds it).
void ApplyMapFileDocument(const MapFileRead& read, Document& document);

// The map with the document's mode, registers and fonts, the fonts under the names given
// (as seen from the map file's folder).
std::string WriteMapFile(const Map& map, const Document& document, const std::string& fontname1,
                         const std::string& fontname2);

}  // namespace tessarin
