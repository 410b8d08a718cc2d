/*
 * Splits a map into the byte runs an export needs and turns them into raw bytes, ca65 source or C
 * source. MapExportPartsOf comes first, and the writers take its result together with the same
 * map, from which they word the comments. An empty tile set in the parts is what tells them that
 * the codes are cells; otherwise the set follows the codes under a second label.
 */
#include "formats/MapExport.h"

namespace tessarin {
namespace {

std::string Size(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

std::string CodesComment(const Map& map, const MapExportParts& parts) {
  if (parts.tiles.empty()) return "Atari map: " + Size(map.width(), map.height()) + " screen codes, a line a row";
  return "Atari map: " + Size(map.tileColumns(), map.tileRows()) + " tile numbers of " +
         Size(map.tileWidth(), map.tileHeight()) + " tiles, a line a row of tiles";
}

std::string TilesComment(const Map& map, const MapExportParts& parts) {
  return std::to_string(parts.tiles.size() / parts.tileCells) + " tiles of " + Size(map.tileWidth(), map.tileHeight()) +
         " screen codes, a line a tile";
}

}  // namespace

// `problem` gets its text from the map's tileNumbers, and only the tile layout can fail. The parts
// hold copies, so they stay valid when the map changes.
std::optional<MapExportParts> MapExportPartsOf(const Map& map, MapLayout layout, std::string& problem) {
  MapExportParts parts;
  if (layout == MapLayout::Cells) {
    parts.codes.assign(map.cells().begin(), map.cells().end());
    parts.columns = static_cast<std::size_t>(map.width());
    return parts;
  }
  // A map with a block that is no tile of the set stops here, before any part is filled.
  std::optional<std::vector<Byte>> numbers = map.tileNumbers(problem);
  if (!numbers) return std::nullopt;
  parts.codes = std::move(*numbers);
  parts.columns = static_cast<std::size_t>(map.tileColumns());
  parts.tiles.assign(map.tileSet().begin(), map.tileSet().end());
  parts.tileCells = static_cast<std::size_t>(map.tileCells());
  return parts;
}

std::string MapTilesLabel(std::string_view label) { return std::string(label) + "_tiles"; }

// The codes come first and the tiles directly after them, with no length between: the tile set
// starts at offset codes.size().
std::vector<std::uint8_t> MapBinary(const MapExportParts& parts) {
  std::vector<std::uint8_t> bytes = parts.codes;
  bytes.insert(bytes.end(), parts.tiles.begin(), parts.tiles.end());
  return bytes;
}

// The second block repeats the order of MapBinary, and a row of it is one tile: 12 bytes of 2 x 2
// tiles make three lines of 4.
std::string MapCa65Text(const Map& map, const MapExportParts& parts, std::string_view label, bool hexadecimal) {
  std::string text = Ca65BytesText(CodesComment(map, parts), label, parts.codes, parts.columns, hexadecimal);
  if (!parts.tiles.empty())
    text += Ca65BytesText(TilesComment(map, parts), MapTilesLabel(label), parts.tiles, parts.tileCells, hexadecimal);
  return text;
}

std::string MapCText(const Map& map, const MapExportParts& parts, std::string_view name, bool hexadecimal) {
  std::string text = CArrayText(CodesComment(map, parts), name, parts.codes, parts.columns, hexadecimal);
  if (!parts.tiles.empty())
    text += CArrayText(TilesComment(map, parts), MapTilesLabel(name), parts.tiles, parts.tileCells, hexadecimal);
  return text;
}

MapProgramSource MapProgramSourceOf(const Map& map, const Document& document) {
  return {map.width(), map.height(), map.cells(), map.rowFonts(), document.ft(), document.cpal(), document.mode()};
}

}  // namespace tessarin
