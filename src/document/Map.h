#pragma once
// A map: a level of W x H screen codes, many screens wide or high, as a game scrolls
// through it; each row shown in font 1 or font 2 and each cell a screen code as in the view
// (bit 7 the inverse or PF3 cell). It is drawn with the document's fonts, registers and
// mode, so that it shows what the view would show for the same cells.
//
// A map has a tile set: up to 256 tiles of Tw x Th cells (1 to 8 each, one size a map), each
// a block of screen codes. A map may be stored as tiles: it is then a whole number of tiles
// wide and high, every block of the tile grid is a tile of the set (its number kept in the
// tile map), and a tile edited changes every place it stands. Every change keeps that so:
// each block a change touches becomes the tile its new cells equal, found in the set or
// added to it, and a change that would need more than 256 tiles is refused and changes
// nothing. Stored as cells, the map is only its cells, and the set a palette of blocks.
//
// Like the document, the map is read through accessors and changed only through the
// operations below. Each records what it touched for the repaint (changes()), and tells an
// attached journal the values it is about to replace, so that an undo can put them back
// (MapChangeList is one such journal).
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/DirtyRects.h"
#include "document/FontMemory.h"

namespace tessarin {

constexpr int kMaxMapSide = 1024;
constexpr int kMaxTileSide = 8;
constexpr int kMaxTiles = 256;
constexpr int kDefaultTileSide = 2;
constexpr int kDefaultMapWidth = 40;
constexpr int kDefaultMapHeight = 26;

// A rectangle of cells: columns x .. x + width - 1, rows y .. y + height - 1.
struct MapRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
};

// Cells cut out of a map or to be placed in one, row by row, and the font of each row
// (1 or 2) where the block carries them.
struct CellBlock {
  int width = 0, height = 0;
  std::vector<Byte> cells;
  std::vector<Byte> rowFonts;  // empty, or one a row
  Byte at(int x, int y) const { return cells[static_cast<std::size_t>(y) * width + x]; }
};

// What the operations touched since the record was last taken.
struct MapChanges {
  DirtyRects cells;             // rectangles of cells (x columns, y rows) whose codes changed
  int firstRow = 0, endRow = 0;  // the rows whose font changed: [firstRow, endRow)
  std::bitset<kMaxTiles> tiles;  // tiles whose cells changed, by number
  bool tileSet = false;          // tiles added, removed or reordered
  bool tileMap = false;          // tile numbers on the map (which tile a block is)
  bool storage = false;          // stored as tiles or as cells
  bool shape = false;            // the size, the tile size or everything at once: draw anew
  bool empty() const {
    return cells.empty() && firstRow >= endRow && tiles.none() && !tileSet && !tileMap && !storage && !shape;
  }
};

// The outcome of a change: done, or refused with the reason for the user and nothing
// changed.
struct MapOutcome {
  bool done = true;
  std::string problem;
  int tile = -1;       // the tile a change made, found or placed
  bool added = false;  // that tile is new in the set
  explicit operator bool() const { return done; }
};

extern const char* const kTileSetFull;  // "The tile set is full: it holds 256 tiles."

class Map;

// Told of every value a change is about to replace, before it does; a change that leaves a
// value as it was tells nothing of it. Indices are those of the map at that moment: cell
// (x, y) is y * width + x, a block of the tile grid (column c, row r) r * tileColumns + c.
class MapJournal {
 public:
  virtual ~MapJournal() = default;
  // A run of cells within one row.
  virtual void cellsBefore(std::size_t first, std::span<const Byte> before) = 0;
  virtual void rowFontBefore(int row, Byte before) = 0;
  // A run of entries of the tile map.
  virtual void tilePlacesBefore(std::size_t first, std::span<const Byte> before) = 0;
  // The whole tile set (its number of tiles and their cells), before a tile is added,
  // changed, removed or moved.
  virtual void tileSetBefore(std::span<const Byte> tiles) = 0;
  // The whole tile map before the map is stored as tiles (empty) or as cells.
  virtual void tileMapBefore(std::span<const Byte> tileMap) = 0;
  // The whole map before its size or tile size changes, or it is replaced.
  virtual void wholeBefore(const Map& map) = 0;
  // Whether the cells a tile edit writes on a map stored as tiles may go untold: true when
  // the journal, putting its tile set back, gives every block the cells of its tile again
  // (the map was stored as tiles before the step, and still is as far as it was told).
  virtual bool derivesTiledCells() const { return false; }
  // Told when it let them go untold, and asked whether it did: a change of the storage then
  // tells the whole map instead of the tile map, which alone would not bring those back.
  virtual void tiledCellsDerived() {}
  virtual bool tiledCellsWereDerived() const { return false; }
};

class Map {
 public:
  // 40 x 26 cells of code 0 in font 1, 2 x 2 tiles, none in the set, stored as cells.
  Map();
  Map(const Map& other);
  Map& operator=(const Map& other);
  Map(Map&& other) noexcept;
  Map& operator=(Map&& other) noexcept;

  // A blank map (code 0, font 1), stored as cells with no tiles; false where a size is
  // out of range.
  static std::optional<Map> Blank(int width, int height, int tileWidth, int tileHeight);
  // A map of its parts as a file gives them: cells row by row, a font (1 or 2) a row, the
  // tile set, and the tile map (empty when stored as cells), whose numbers must lie in the
  // set and whose tiles must be the cells. Nothing, with the first thing wrong, where the
  // parts do not make a map.
  static std::optional<Map> FromParts(int width, int height, int tileWidth, int tileHeight, std::vector<Byte> cells,
                                      std::vector<Byte> rowFonts, std::vector<Byte> tiles, std::vector<Byte> tileMap,
                                      std::string& problem);
  // The same with the cells those the tile map places, as a map stored as tiles has them.
  static std::optional<Map> FromTiles(int width, int height, int tileWidth, int tileHeight, std::vector<Byte> rowFonts,
                                      std::vector<Byte> tiles, std::vector<Byte> tileMap, std::string& problem);

  // ---- reading ----
  int width() const { return width_; }
  int height() const { return height_; }
  int tileWidth() const { return tileWidth_; }
  int tileHeight() const { return tileHeight_; }
  int tileCells() const { return tileWidth_ * tileHeight_; }
  Byte cell(int x, int y) const;  // 0 outside
  std::span<const Byte> cells() const { return cells_; }  // row 0 first
  std::span<const Byte> row(int y) const;
  int rowFont(int y) const;  // 1 or 2; 1 outside
  std::span<const Byte> rowFonts() const { return rowFonts_; }
  int tileCount() const { return static_cast<int>(tiles_.size()) / tileCells(); }
  std::span<const Byte> tile(int number) const;  // its cells row by row; empty beyond the set
  std::span<const Byte> tileSet() const { return tiles_; }
  bool storedAsTiles() const { return !tileMap_.empty(); }
  // Whole tiles across and down.
  int tileColumns() const { return width_ / tileWidth_; }
  int tileRows() const { return height_ / tileHeight_; }
  bool isWholeTiles() const { return width_ % tileWidth_ == 0 && height_ % tileHeight_ == 0; }
  // The tile a block stands for while stored as tiles; -1 when stored as cells or outside.
  int tileAt(int column, int row) const;
  std::span<const Byte> tileMap() const { return tileMap_; }  // empty when stored as cells
  // The first tile of the set whose cells are these; -1 where none is.
  int findTile(std::span<const Byte> cells) const;
  // The cells of a block of the tile grid (Tw x Th, those beyond the map 0).
  std::vector<Byte> blockCells(int column, int row) const;
  // The cells of the rectangle, cut to the map, with the rows' fonts when asked.
  CellBlock block(MapRect area, bool withRowFonts = false) const;
  // The tile number of every block, row by row: the tile map, or each block found in the
  // set; nothing, with the reason, where a block is no tile of the set.
  std::optional<std::vector<Byte>> tileNumbers(std::string& problem) const;
  // How often each tile stands on the map (by tileNumbers; all 0 where that fails).
  std::array<int, kMaxTiles> tileUses() const;

  // ---- changes of the whole map ----
  // New cells of code 0 in font 1. The tile set stays while the tile size does; stored as
  // tiles, the map stays so (the size rounded up to whole tiles, every block the blank
  // tile), unless the set is full without a blank tile.
  MapOutcome newMap(int width, int height, int tileWidth, int tileHeight);
  // Keeps what fits; new cells are code 0 and new rows font 1. Stored as tiles, the size is
  // rounded up to whole tiles and new blocks are the blank tile.
  MapOutcome resize(int width, int height);
  // Every block becomes the tile its cells equal, found or added; the size is rounded up to
  // whole tiles first. Refused where that would need more than 256 tiles or more than
  // 1024 cells.
  MapOutcome storeAsTiles();
  void storeAsCells();
  // Everything becomes the other map's (a load).
  void replaceWith(const Map& other);

  // ---- changes of cells (stored as tiles, the blocks they touch follow) ----
  MapOutcome setCell(int x, int y, Byte code);
  void setRowFont(int y, int font);  // anything but 2 is font 1
  // Fills the rectangle; stored as tiles, every block it touches wholly.
  MapOutcome fill(MapRect area, Byte code);
  // The block's cells with their top-left corner at (x, y), cut to the map, and its rows'
  // fonts where it carries them.
  MapOutcome placeBlock(int x, int y, const CellBlock& block);
  // The tile in the block of the tile grid that holds (x, y). A map stored as cells is
  // stored as tiles first; where that is refused, the tile's cells are placed and the map
  // stays stored as cells.
  MapOutcome placeTile(int x, int y, int tile);
  // The tile in every block the rectangle touches, as placeTile places it.
  MapOutcome fillTile(MapRect area, int tile);

  // ---- changes of the tile set ----
  // The rectangle, exactly one tile in size, becomes a tile: the first equal one, or a new
  // one at the end of the set (refused when the set is full).
  MapOutcome makeTile(MapRect area);
  // New cells for a tile; stored as tiles, every place it stands shows them.
  MapOutcome replaceTile(int tile, std::span<const Byte> cells);
  // Takes the tile out of the set; the tiles after it move up. Stored as tiles, the places
  // where it stands take the replacement (a tile number as before the deletion), which is
  // then needed.
  MapOutcome deleteTile(int tile, int replacement = -1);
  // Moves a tile to another number, the tiles between moving over; every place keeps the
  // tile it shows.
  MapOutcome moveTile(int from, int to);

  // ---- undo: the values swapped with the given ones, as they stand, telling no journal ----
  void swapCells(std::size_t first, std::span<Byte> values);
  void swapRowFont(int row, Byte& font);
  void swapTilePlaces(std::size_t first, std::span<Byte> values);
  void swapTileSet(std::vector<Byte>& tiles);
  void swapTileMap(std::vector<Byte>& tileMap);
  void swapWhole(Map& other);

  // The journal told of every change from now on (nullptr: none). A copy of the map has
  // none; an assignment keeps the journal the map had.
  void setJournal(MapJournal* journal) { journal_ = journal; }

  const MapChanges& changes() const { return changes_; }
  MapChanges takeChanges();

  // Same size, tile size, cells, row fonts, tiles and storage.
  friend bool operator==(const Map& a, const Map& b);

 private:
  struct TileIndex {
    std::array<std::int16_t, 2 * kMaxTiles> buckets{};
    void rebuild(std::span<const Byte> tiles, int tileCells);
    int find(std::span<const Byte> tiles, int tileCells, std::span<const Byte> cells) const;
  };

  // FromParts with `cells`, FromTiles without.
  static std::optional<Map> Assemble(int width, int height, int tileWidth, int tileHeight, std::vector<Byte>* cells,
                                     std::vector<Byte> rowFonts, std::vector<Byte> tiles, std::vector<Byte> tileMap,
                                     std::string& problem);
  std::size_t cellIndex(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }
  std::size_t blockIndex(int column, int row) const { return static_cast<std::size_t>(row) * tileColumns() + column; }
  MapRect clipped(MapRect area) const;
  MapRect toWholeTiles(MapRect area) const;
  template <class CodeAt>
  MapOutcome writeArea(MapRect area, CodeAt codeAt);
  void writeCells(std::size_t first, std::span<const Byte> values);
  void writeBlock(int column, int row, std::span<const Byte> cells);
  // Every block takes its tile's cells, telling no journal; the rows it changes recorded.
  void rederiveBlocks(int onlyTile = -1);
  // The journal told of the storage about to change.
  void tileMapChanging();
  void writeTileMap(const std::vector<Byte>& entries);
  void placeTileAt(int column, int row, int tile);
  void tileSetChanging();
  void tileSetChanged();
  // Tiles added for blocks that equal none; false (nothing added) where the set is full.
  bool addTiles(const std::vector<std::vector<Byte>>& blocks);
  void markCells(int x0, int y0, int x1, int y1) { changes_.cells.add({x0, y0, x1, y1}); }
  void markRows(int first, int end);
  void copyContent(const Map& other);

  int width_ = kDefaultMapWidth, height_ = kDefaultMapHeight;
  int tileWidth_ = kDefaultTileSide, tileHeight_ = kDefaultTileSide;
  std::vector<Byte> cells_;     // width x height, row by row
  std::vector<Byte> rowFonts_;  // one a row, 1 or 2
  std::vector<Byte> tiles_;     // tileCount x tileCells, tile 0 first
  std::vector<Byte> tileMap_;   // tileColumns x tileRows while stored as tiles, else empty
  TileIndex index_;
  MapChanges changes_;
  MapJournal* journal_ = nullptr;
};

// A journal of one step: the values that step replaced, each the first time (so the
// values before the step), kept in what they are: cells and tile places by index, rows, the
// tile set and the tile map whole, or the whole map where its size changed. swapWith puts
// them back and keeps what stood there instead, so that the next swap puts that back: undo,
// then redo.
class MapChangeList final : public MapJournal {
 public:
  void cellsBefore(std::size_t first, std::span<const Byte> before) override;
  void rowFontBefore(int row, Byte before) override;
  void tilePlacesBefore(std::size_t first, std::span<const Byte> before) override;
  void tileSetBefore(std::span<const Byte> tiles) override;
  void tileMapBefore(std::span<const Byte> tileMap) override;
  void wholeBefore(const Map& map) override;
  bool derivesTiledCells() const override { return !whole_ && !tileMap_; }
  void tiledCellsDerived() override { derived_ = true; }
  bool tiledCellsWereDerived() const override { return derived_ && !whole_; }

  bool empty() const;
  // The step is over: what told first values from later ones is let go (a bitset as large
  // as an eighth of the map), the values kept.
  void finish();
  void swapWith(Map& map);
  // Bytes it holds.
  std::size_t size() const;
  // The same values kept for the same places.
  friend bool operator==(const MapChangeList& a, const MapChangeList& b);

 private:
  struct Values {
    std::vector<std::uint32_t> index;
    std::vector<Byte> value;
    std::vector<std::uint64_t> seen;  // by index, so that only the first value counts
    void keep(std::size_t first, std::span<const Byte> before);
    void clear() { *this = {}; }
  };
  std::optional<Map> whole_;
  std::optional<std::vector<Byte>> tileSet_, tileMap_;
  bool derived_ = false;  // a tile edit's cells went untold: the tile set brings them back
  Values cells_, places_, rows_;
};

}  // namespace tessarin
