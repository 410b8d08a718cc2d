#pragma once
// A map as a game takes it: its screen codes row by row (cells), or its tile numbers row by
// row followed by the tile set (tiles); as raw bytes, or as ca65 or C source that assembles
// or compiles into exactly those bytes (tiles under a second label, NAME_tiles); or the
// map itself as the Atari program that scrolls through it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/Document.h"
#include "document/Map.h"
#include "formats/MapProgram.h"
#include "formats/SourceExport.h"

namespace tessarin {

enum class MapLayout { Cells, Tiles };

// The bytes of the layout: for tiles, every block must be a tile of the set (the tile map
// when the map is stored as tiles). Nothing, with the reason, where one is not.
struct MapExportParts {
  std::vector<Byte> codes;  // cells or tile numbers, row by row
  std::size_t columns = 0;  // a row's worth of them
  std::vector<Byte> tiles;  // the tile set, for tiles; else empty
  std::size_t tileCells = 0;
};
std::optional<MapExportParts> MapExportPartsOf(const Map& map, MapLayout layout, std::string& problem);

// The second label, of the tile set.
std::string MapTilesLabel(std::string_view label);

std::vector<std::uint8_t> MapBinary(const MapExportParts& parts);
std::string MapCa65Text(const Map& map, const MapExportParts& parts, std::string_view label, bool hexadecimal);
std::string MapCText(const Map& map, const MapExportParts& parts, std::string_view name, bool hexadecimal);

// What the Atari program shows of the map: its cells and rows' fonts, in the document's
// fonts, registers and mode. It points into both, which must outlive it.
MapProgramSource MapProgramSourceOf(const Map& map, const Document& document);

}  // namespace tessarin
