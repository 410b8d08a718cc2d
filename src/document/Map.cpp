/*
 * Keeps a map as a grid of one-byte cells and, when it is stored as tiles, also as tile numbers
 * into a set of at most 256 tiles, with edits keeping the two forms in step. An edit first checks
 * whether it can be done, tells an attached journal the old content, then writes and notes in
 * changes_ what was touched. Cell edits run through writeArea, which adds missing tiles before it
 * places them. Changes of size work on a copy that replaces the map once it succeeds. A journal
 * keeps the earliest value of what a step overwrites, and swapping it with the map undoes the
 * step, swapping again redoes it.
 */
#include "document/Map.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "base/Simd.h"

namespace tessarin {

// The number is written out here and in Assemble's message, so both texts must follow kMaxTiles if
// it changes.
const char* const kTileSetFull = "The tile set is full: it holds 256 tiles.";

namespace {

MapOutcome Refused(std::string problem) { return {false, std::move(problem)}; }

bool SideInRange(int side, int most) { return side >= 1 && side <= most; }

// Gives the text for the first side out of range, checked in the order of the parameters, or an
// empty string when all four fit. Callers test for the empty string, so no text may be empty for a
// real problem.
std::string SizeProblem(int width, int height, int tileWidth, int tileHeight) {
  const auto side = [](const char* what, int value, int most) {
    return std::string("The ") + what + " must be 1 to " + std::to_string(most) + ", not " + std::to_string(value) + ".";
  };
  if (!SideInRange(width, kMaxMapSide)) return side("map's width", width, kMaxMapSide);
  if (!SideInRange(height, kMaxMapSide)) return side("map's height", height, kMaxMapSide);
  if (!SideInRange(tileWidth, kMaxTileSide)) return side("tile width", tileWidth, kMaxTileSide);
  if (!SideInRange(tileHeight, kMaxTileSide)) return side("tile height", tileHeight, kMaxTileSide);
  return {};
}

// The side as a whole number of tiles: rounded up, or down where up would pass the most a
// map may have.
int WholeTiles(int side, int tile) {
  // Side 10 with tiles of 4 gives (10 + 3) / 4 * 4 = 12. Were the most a map may have 10, the
  // result would be 10 / 4 * 4 = 8, less than the side asked for, which storeAsTiles checks for
  // because cells would be lost.
  const int up = (side + tile - 1) / tile * tile;
  return up <= kMaxMapSide ? up : kMaxMapSide / tile * tile;
}

// This is 64-bit FNV-1a: xor the byte in, then multiply, with overflow wrapping as unsigned
// arithmetic does. Two different blocks can share a hash, so users of it still compare the cells.
std::uint64_t Hash(std::span<const Byte> cells) {
  std::uint64_t h = 14695981039346656037u;
  for (Byte b : cells) h = (h ^ b) * 1099511628211u;
  return h;
}

// Blocks of cells as keys, for finding the tiles a change needs before it adds any.
struct BlockHash {
  // The map keyed with this compares whole vectors after the hash, so two blocks with the same
  // hash stay two keys.
  std::size_t operator()(const std::vector<Byte>& cells) const { return static_cast<std::size_t>(Hash(cells)); }
};

#if TESSARIN_SSE2
// Eight blocks of tiles two cells wide, each tile's row put in its lane of sixteen bits (its
// two cells the low half of its word, as on every processor with SSE2).
template <int... Lane>
__m128i EightRowsOfTwo(const std::uint64_t* words, const Byte* placed, std::integer_sequence<int, Lane...>) {
  // The lane number of _mm_insert_epi16 must be a compile-time constant, which is why the lanes
  // come as a parameter pack and not from a loop counter.
  __m128i lanes = _mm_setzero_si128();
  ((lanes = _mm_insert_epi16(lanes, static_cast<int>(words[placed[Lane]] & 0xFFFF), Lane)), ...);
  return lanes;
}
#endif

// One row of the cells that `placed` (`columns` tile numbers) puts down, from each tile's
// row as a word of eight bytes, the bytes beyond its width 0. As many words as fit in eight
// bytes are joined into one store where the machine's byte order lets shifts do it; the
// next store covers what one wrote beyond its blocks, and the blocks whose store would
// reach past the row are written to their width. The width is known to the compiler, so
// that every shift and place is a constant.
template <std::size_t Width>
void PlaceRow(const std::uint64_t* words, const Byte* placed, std::size_t columns, Byte* to) {
  constexpr std::size_t kWord = sizeof(std::uint64_t);
  // Width 3 joins 8 / 3 = 2 tiles a store, six bytes used; widths 5 to 8 join one.
  constexpr std::size_t kJoined = std::endian::native == std::endian::little ? kWord / Width : 1;
  // Counts the tiles whose eight-byte store ends inside the row. With 10 tiles of width 3 the row
  // is 30 bytes: (30 - 8) / 3 + 1 = 8, since tile 7 is stored at 21 to 28 and tile 8 would reach
  // byte 31. The test in front keeps the unsigned subtraction from wrapping on rows shorter than a
  // word.
  const std::size_t wide = columns * Width >= kWord ? (columns * Width - kWord) / Width + 1 : 0;
  // The loops below share this counter, each going on from the tile where the one before stopped.
  std::size_t c = 0;
#if TESSARIN_SSE2
  // The tile size a map has unless told otherwise, sixteen cells a store.
  if constexpr (Width == 2)
    for (; c + 8 <= columns; c += 8)
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + c * Width),
                       EightRowsOfTwo(words, placed + c, std::make_integer_sequence<int, 8>()));
#endif
  for (; c + kJoined <= wide; c += kJoined) {
    std::uint64_t joined = words[placed[c]];
    // With width 2, tile c + 3 is shifted by 8 * 2 * 3 = 48 bits. Plain or-ing works because the
    // bytes beyond a tile's width are 0, and on a little-endian machine the lowest bytes land
    // first in memory.
    for (std::size_t k = 1; k < kJoined; ++k) joined |= words[placed[c + k]] << (8 * Width * k);
    std::memcpy(to + c * Width, &joined, kWord);
  }
  // Must go from left to right: each store also writes zeros beyond its tile, which the next tile
  // then covers.
  for (; c < wide; ++c) std::memcpy(to + c * Width, &words[placed[c]], kWord);
  for (; c < columns; ++c) std::memcpy(to + c * Width, &words[placed[c]], Width);
}

// The cells the tile map places, a row at a time.
class PlacedRows {
 public:
  // Each tile row is copied into a word of eight bytes, so a tile may be at most 8 cells wide. The
  // vector starts out zeroed, which gives the zero bytes beyond the width that PlaceRow counts on
  // when it joins words.
  PlacedRows(std::span<const Byte> tiles, int tileWidth, int tileHeight, int width)
      : tileWidth_(tileWidth), tileHeight_(tileHeight), count_(tiles.size() / (tileWidth * tileHeight)),
        words_(count_ * tileHeight), row_(static_cast<std::size_t>(width)) {
    const std::size_t tileCells = static_cast<std::size_t>(tileWidth) * tileHeight;
    // Words are grouped by tile row, not by tile, so that placing one cell row reads from one run
    // of count_ words. With 4 tiles, row 2 of tile 1 is word 2 * 4 + 1 = 9.
    for (std::size_t t = 0; t < count_; ++t)
      for (int r = 0; r < tileHeight; ++r)
        std::memcpy(&words_[r * count_ + t], tiles.data() + t * tileCells + static_cast<std::size_t>(r) * tileWidth,
                    static_cast<std::size_t>(tileWidth));
  }

  // Cell row y into `to`, a row long; every number in `placed` names a tile of the set.
  void place(int y, const Byte* placed, std::span<Byte> to) const {
    // With tiles 8 high, cell row 11 shows row 11 % 8 = 3 of its tiles. The numbers in `placed`
    // index this run unchecked, so Assemble tests them before it builds this object.
    const std::uint64_t* words = words_.data() + static_cast<std::size_t>(y % tileHeight_) * count_;
    const std::size_t columns = to.size() / static_cast<std::size_t>(tileWidth_);
    // Turns the width known at run time into the template argument that gives PlaceRow its
    // constant shifts.
    switch (tileWidth_) {
      case 1: PlaceRow<1>(words, placed, columns, to.data()); break;
      case 2: PlaceRow<2>(words, placed, columns, to.data()); break;
      case 3: PlaceRow<3>(words, placed, columns, to.data()); break;
      case 4: PlaceRow<4>(words, placed, columns, to.data()); break;
      case 5: PlaceRow<5>(words, placed, columns, to.data()); break;
      case 6: PlaceRow<6>(words, placed, columns, to.data()); break;
      case 7: PlaceRow<7>(words, placed, columns, to.data()); break;
      default: PlaceRow<8>(words, placed, columns, to.data()); break;
    }
  }

  // The first block of cell row y that differs from the tile placed there, or -1.
  int firstDiffering(int y, std::span<const Byte> cells, const Byte* placed) {
    // The row is built in the scratch buffer row_ and compared whole, and the exact place is
    // looked for only when the rows differ. `cells` has to be one full row of the width given to
    // the constructor.
    place(y, placed, row_);
    if (std::memcmp(row_.data(), cells.data(), cells.size()) == 0) return -1;
    const auto differs = std::mismatch(cells.begin(), cells.end(), row_.begin()).first - cells.begin();
    // A first difference at cell 13 with tiles 4 wide is in block 13 / 4 = 3.
    return static_cast<int>(differs / tileWidth_);
  }

 private:
  int tileWidth_, tileHeight_;
  std::size_t count_;
  std::vector<std::uint64_t> words_;  // row r of tile t at r * count_ + t
  // Scratch space for firstDiffering, kept between calls so that a row is not allocated each time.
  std::vector<Byte> row_;
};

}  // namespace

// ---- the tile index: the first tile of each content, found by its hash ----

void Map::TileIndex::rebuild(std::span<const Byte> tiles, int tileCells) {
  // An entry of -1 marks a free bucket, and a search stops there. The table must therefore have
  // more buckets than there are different tiles, or a search for missing content would never end.
  buckets.fill(-1);
  const std::size_t count = tiles.size() / static_cast<std::size_t>(tileCells);
  for (std::size_t t = 0; t < count; ++t) {
    const std::span<const Byte> cells = tiles.subspan(t * tileCells, static_cast<std::size_t>(tileCells));
    // Looks through the tiles entered so far, which all have lower numbers. Of equal tiles only
    // the lowest number gets a bucket, so find() answers with that one.
    if (find(tiles, tileCells, cells) >= 0) continue;  // an equal one comes first
    // A taken bucket sends the tile on to the next free one, wrapping at the end; find() walks the
    // same way.
    std::size_t s = Hash(cells) % buckets.size();
    while (buckets[s] >= 0) s = (s + 1) % buckets.size();
    buckets[s] = static_cast<std::int16_t>(t);
  }
}

// Returns the lowest number of a tile with exactly these cells, or -1. It gets the tile set passed
// in because the index holds numbers alone, so it must be the same set the index was last rebuilt
// from.
int Map::TileIndex::find(std::span<const Byte> tiles, int tileCells, std::span<const Byte> cells) const {
  // A block of another size is no tile, and the comparison below would otherwise read cells.size()
  // cells from a tile of a different length.
  if (cells.size() != static_cast<std::size_t>(tileCells)) return -1;
  for (std::size_t s = Hash(cells) % buckets.size(); buckets[s] >= 0; s = (s + 1) % buckets.size()) {
    const std::size_t at = static_cast<std::size_t>(buckets[s]) * tileCells;
    if (std::equal(cells.begin(), cells.end(), tiles.begin() + static_cast<std::ptrdiff_t>(at))) return buckets[s];
  }
  return -1;
}

// ---- making and copying ----

Map::Map()
    : cells_(static_cast<std::size_t>(kDefaultMapWidth) * kDefaultMapHeight, 0),
      rowFonts_(kDefaultMapHeight, 1) {
  // With no tiles yet this just marks the buckets free, which a first search needs in order to
  // stop.
  index_.rebuild(tiles_, tileCells());
}

// copyContent leaves out the journal and the change marks, so edits of the copy are not written
// into the journal of the original.
Map::Map(const Map& other) { copyContent(other); }

// The map keeps its own journal and does not tell it about the assignment; replaceWith is the way
// to replace the content as a step that can be undone. Any part may differ afterwards, so the
// shape is marked as changed.
Map& Map::operator=(const Map& other) {
  if (this != &other) {
    copyContent(other);
    changes_.shape = true;
  }
  return *this;
}

// Takes over the change marks but not the journal. The source keeps its sizes while its vectors
// are emptied, so it must be assigned anew before anything reads its cells.
Map::Map(Map&& other) noexcept
    : width_(other.width_),
      height_(other.height_),
      tileWidth_(other.tileWidth_),
      tileHeight_(other.tileHeight_),
      cells_(std::move(other.cells_)),
      rowFonts_(std::move(other.rowFonts_)),
      tiles_(std::move(other.tiles_)),
      tileMap_(std::move(other.tileMap_)),
      index_(other.index_),
      changes_(std::move(other.changes_)) {}

Map& Map::operator=(Map&& other) noexcept {
  if (this != &other) {
    width_ = other.width_, height_ = other.height_;
    tileWidth_ = other.tileWidth_, tileHeight_ = other.tileHeight_;
    cells_ = std::move(other.cells_);
    rowFonts_ = std::move(other.rowFonts_);
    tiles_ = std::move(other.tiles_);
    tileMap_ = std::move(other.tileMap_);
    index_ = other.index_;
    changes_.shape = true;
  }
  return *this;
}

// The index is copied and not rebuilt, since it depends on the tiles alone and holds numbers, not
// pointers. A new content member must be added here, in both move functions and in swapWhole.
void Map::copyContent(const Map& other) {
  width_ = other.width_, height_ = other.height_;
  tileWidth_ = other.tileWidth_, tileHeight_ = other.tileHeight_;
  cells_ = other.cells_;
  rowFonts_ = other.rowFonts_;
  tiles_ = other.tiles_;
  tileMap_ = other.tileMap_;
  index_ = other.index_;
}

// The sizes are checked before anything is allocated, and bad ones give no map. The result has
// cells of 0, rows in font 1 and an empty tile set.
std::optional<Map> Map::Blank(int width, int height, int tileWidth, int tileHeight) {
  if (!SizeProblem(width, height, tileWidth, tileHeight).empty()) return std::nullopt;
  Map map;
  map.width_ = width, map.height_ = height;
  map.tileWidth_ = tileWidth, map.tileHeight_ = tileHeight;
  map.cells_.assign(static_cast<std::size_t>(width) * height, 0);
  map.rowFonts_.assign(static_cast<std::size_t>(height), 1);
  map.index_.rebuild(map.tiles_, map.tileCells());
  return map;
}

// The cells go on as a pointer so that Assemble can tell them from none and move them out of this
// function's own parameter.
std::optional<Map> Map::FromParts(int width, int height, int tileWidth, int tileHeight, std::vector<Byte> cells,
                                  std::vector<Byte> rowFonts, std::vector<Byte> tiles, std::vector<Byte> tileMap,
                                  std::string& problem) {
  return Assemble(width, height, tileWidth, tileHeight, &cells, std::move(rowFonts), std::move(tiles),
                  std::move(tileMap), problem);
}

// The null pointer tells Assemble to work the cells out from the tile map, which must then be
// given.
std::optional<Map> Map::FromTiles(int width, int height, int tileWidth, int tileHeight, std::vector<Byte> rowFonts,
                                  std::vector<Byte> tiles, std::vector<Byte> tileMap, std::string& problem) {
  return Assemble(width, height, tileWidth, tileHeight, nullptr, std::move(rowFonts), std::move(tiles),
                  std::move(tileMap), problem);
}

// The checks run from sizes to single cells, each relying on the ones before: the division into
// tiles needs a valid tile size, and placing rows needs numbers within the set. On failure
// `problem` holds the text; on success it is empty.
std::optional<Map> Map::Assemble(int width, int height, int tileWidth, int tileHeight, std::vector<Byte>* cells,
                                 std::vector<Byte> rowFonts, std::vector<Byte> tiles, std::vector<Byte> tileMap,
                                 std::string& problem) {
  problem = SizeProblem(width, height, tileWidth, tileHeight);
  if (!problem.empty()) return std::nullopt;
  const auto fail = [&](std::string text) -> std::optional<Map> {
    problem = std::move(text);
    return std::nullopt;
  };
  const std::string tileSize = std::to_string(tileWidth) + " x " + std::to_string(tileHeight);
  const std::size_t cellCount = static_cast<std::size_t>(width) * height;
  if ((cells && cells->size() != cellCount) || rowFonts.size() != static_cast<std::size_t>(height))
    return fail("the cells or the rows do not fit a map of " + std::to_string(width) + " x " + std::to_string(height));
  for (std::size_t y = 0; y < rowFonts.size(); ++y)
    if (rowFonts[y] != 1 && rowFonts[y] != 2)
      return fail("row " + std::to_string(y) + " is in font " + std::to_string(rowFonts[y]) + "; a row is in font 1 or 2");
  const std::size_t tileCells = static_cast<std::size_t>(tileWidth) * tileHeight;
  // With tiles of 4 x 4 cells, 40 cells leave 40 % 16 = 8 over and are refused.
  if (tiles.size() % tileCells != 0)
    return fail("the tile set is not a whole number of " + tileSize + " tiles (" + std::to_string(tiles.size()) + " cells)");
  const std::size_t count = tiles.size() / tileCells;
  if (count > static_cast<std::size_t>(kMaxTiles))
    return fail("the tile set holds " + std::to_string(count) + " tiles; a set holds at most 256");
  Map map;
  map.width_ = width, map.height_ = height;
  map.tileWidth_ = tileWidth, map.tileHeight_ = tileHeight;
  // Without cells given, the vector gets its full size here and the loop at the end fills it row
  // by row.
  map.cells_ = cells ? std::move(*cells) : std::vector<Byte>(cellCount);
  map.rowFonts_ = std::move(rowFonts);
  map.tiles_ = std::move(tiles);
  map.index_.rebuild(map.tiles_, map.tileCells());
  // An empty tile map beside given cells means a map stored as cells. Without cells an empty tile
  // map goes on and fails the size check below, because at least one block has to be placed.
  if (tileMap.empty() && cells) return map;
  if (!map.isWholeTiles())
    return fail("a map stored as tiles is a whole number of " + tileSize + " tiles, not " + std::to_string(width) +
                " x " + std::to_string(height) + " cells");
  if (tileMap.size() != static_cast<std::size_t>(map.tileColumns()) * map.tileRows())
    return fail("the tile map holds " + std::to_string(tileMap.size()) + " tiles; " +
                std::to_string(map.tileColumns()) + " x " + std::to_string(map.tileRows()) + " are placed");
  // The largest number first, in one pass the compiler reads many bytes at once in.
  Byte most = 0;
  for (const Byte t : tileMap) most = std::max(most, t);
  // With an empty set even tile 0 is refused, and with 256 tiles no byte can be too large. The
  // search for the exact place runs only on failure, to name the first bad block.
  if (most >= count) {
    const std::size_t at = static_cast<std::size_t>(
        std::find_if(tileMap.begin(), tileMap.end(), [count](Byte t) { return t >= count; }) - tileMap.begin());
    // Entry 13 in a map 5 tiles wide is block 13 % 5 = 3 of tile row 13 / 5 = 2.
    const std::size_t columns = static_cast<std::size_t>(map.tileColumns());
    return fail("block " + std::to_string(at % columns) + " of tile row " + std::to_string(at / columns) + " is tile " +
                std::to_string(tileMap[at]) + ", beyond the set of " + std::to_string(count));
  }
  PlacedRows placed(map.tiles_, tileWidth, tileHeight, width);
  for (int y = 0; y < height; ++y) {
    // The tile numbers of the tile row that cell row y lies in; with tiles 8 high, row 19 reads
    // tile row 2.
    const Byte* blocks = tileMap.data() + map.blockIndex(0, y / tileHeight);
    if (!cells) {
      placed.place(y, blocks, std::span(map.cells_).subspan(map.cellIndex(0, y), static_cast<std::size_t>(width)));
      continue;
    }
    // Cells and tile map were both given, so they must agree cell for cell: later edits skip what
    // looks unchanged in one form and trust the other to match.
    const int first = placed.firstDiffering(y, map.row(y), blocks);
    if (first >= 0)
      return fail("the cells of block " + std::to_string(first) + " of tile row " + std::to_string(y / tileHeight) +
                  " are not those of tile " + std::to_string(blocks[first]) + " the tile map places there");
  }
  // Moved in last, since the loop above still reads the entries through the parameter.
  map.tileMap_ = std::move(tileMap);
  return map;
}

// Compares content alone. The journal, the change marks and the index, which follows from the
// tiles, do not make two maps different.
bool operator==(const Map& a, const Map& b) {
  return a.width_ == b.width_ && a.height_ == b.height_ && a.tileWidth_ == b.tileWidth_ &&
         a.tileHeight_ == b.tileHeight_ && a.cells_ == b.cells_ && a.rowFonts_ == b.rowFonts_ && a.tiles_ == b.tiles_ &&
         a.tileMap_ == b.tileMap_;
}

// ---- reading ----

Byte Map::cell(int x, int y) const {
  // A place outside the map reads as 0, so blockCells can read a block that sticks out past the
  // edge and gets zeros there.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return cells_[cellIndex(x, y)];
}

std::span<const Byte> Map::row(int y) const {
  if (y < 0 || y >= height_) return {};
  return std::span(cells_).subspan(cellIndex(0, y), static_cast<std::size_t>(width_));
}

int Map::rowFont(int y) const {
  if (y < 0 || y >= height_) return 1;
  return rowFonts_[static_cast<std::size_t>(y)] == 2 ? 2 : 1;
}

// An unknown number gives an empty span. The span looks into the tile set itself, so it must not
// be used after tiles are added or removed.
std::span<const Byte> Map::tile(int number) const {
  if (number < 0 || number >= tileCount()) return {};
  return std::span(tiles_).subspan(static_cast<std::size_t>(number) * tileCells(), static_cast<std::size_t>(tileCells()));
}

int Map::tileAt(int column, int row) const {
  if (!storedAsTiles() || column < 0 || row < 0 || column >= tileColumns() || row >= tileRows()) return -1;
  return tileMap_[blockIndex(column, row)];
}

int Map::findTile(std::span<const Byte> cells) const { return index_.find(tiles_, tileCells(), cells); }

// Works for any block, also one cut by the map's edge, because cell() supplies the missing cells
// as 0.
std::vector<Byte> Map::blockCells(int column, int row) const {
  std::vector<Byte> cells(static_cast<std::size_t>(tileCells()));
  for (int y = 0; y < tileHeight_; ++y)
    for (int x = 0; x < tileWidth_; ++x)
      cells[static_cast<std::size_t>(y * tileWidth_ + x)] = cell(column * tileWidth_ + x, row * tileHeight_ + y);
  return cells;
}

// An area at x = -3 with width 5 becomes x = 0, width 2. The sums are taken in long long because x
// + width can overflow an int; a negative size counts as 0 and gives an empty rectangle.
MapRect Map::clipped(MapRect area) const {
  const long long x0 = std::max(0, area.x), y0 = std::max(0, area.y);
  const long long x1 = std::min<long long>(width_, static_cast<long long>(area.x) + std::max(0, area.width));
  const long long y1 = std::min<long long>(height_, static_cast<long long>(area.y) + std::max(0, area.height));
  if (x0 >= x1 || y0 >= y1) return {};
  return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

// The blocks of the tile grid the (clipped) rectangle touches, as cells.
MapRect Map::toWholeTiles(MapRect area) const {
  if (area.empty()) return {};
  // With tiles 8 wide, x = 5 and width 6 become 0 to (11 + 7) / 8 * 8 = 16. Dividing rounds down
  // only for numbers from 0 up, which is why the area must be clipped first. The result may reach
  // past the edge of a map that is not whole tiles.
  const int x0 = area.x / tileWidth_ * tileWidth_, y0 = area.y / tileHeight_ * tileHeight_;
  const int x1 = (area.x + area.width + tileWidth_ - 1) / tileWidth_ * tileWidth_;
  const int y1 = (area.y + area.height + tileHeight_ - 1) / tileHeight_ * tileHeight_;
  return {x0, y0, x1 - x0, y1 - y0};
}

// The block returned is the part inside the map, so it can be smaller than asked, or empty. Row
// fonts belong to whole rows and are given for each row touched, however narrow the area.
CellBlock Map::block(MapRect area, bool withRowFonts) const {
  const MapRect r = clipped(area);
  CellBlock out{r.width, r.height, {}, {}};
  out.cells.reserve(static_cast<std::size_t>(r.width) * r.height);
  for (int y = r.y; y < r.y + r.height; ++y) {
    const std::span<const Byte> line = row(y).subspan(static_cast<std::size_t>(r.x), static_cast<std::size_t>(r.width));
    out.cells.insert(out.cells.end(), line.begin(), line.end());
    if (withRowFonts) out.rowFonts.push_back(static_cast<Byte>(rowFont(y)));
  }
  return out;
}

// A map stored as tiles answers with a copy of its tile map. Otherwise each block is looked up in
// the set without adding to it, and the first block that is no tile ends the search with its place
// in `problem`.
std::optional<std::vector<Byte>> Map::tileNumbers(std::string& problem) const {
  if (storedAsTiles()) return tileMap_;
  if (!isWholeTiles()) {
    problem = "the map is not a whole number of " + std::to_string(tileWidth_) + " x " + std::to_string(tileHeight_) +
              " tiles (" + std::to_string(width_) + " x " + std::to_string(height_) + " cells)";
    return std::nullopt;
  }
  std::vector<Byte> numbers;
  numbers.reserve(static_cast<std::size_t>(tileColumns()) * tileRows());
  for (int r = 0; r < tileRows(); ++r)
    for (int c = 0; c < tileColumns(); ++c) {
      const int t = findTile(blockCells(c, r));
      if (t < 0) {
        problem = "the block at column " + std::to_string(c * tileWidth_) + ", row " + std::to_string(r * tileHeight_) +
                  " is no tile of the set";
        return std::nullopt;
      }
      numbers.push_back(static_cast<Byte>(t));
    }
  return numbers;
}

// When the map cannot be written as tiles of its set, the counts stay 0.
std::array<int, kMaxTiles> Map::tileUses() const {
  std::array<int, kMaxTiles> uses{};
  std::string problem;
  if (const auto numbers = tileNumbers(problem))
    for (Byte t : *numbers) ++uses[t];
  return uses;
}

// ---- the steps every change takes ----

void Map::markRows(int first, int end) {
  // The rows are kept as one range with its end left out, empty until the first mark. Marking row
  // 2 and then row 9 gives 2 to 10, including the untouched rows between.
  if (changes_.firstRow >= changes_.endRow) {
    changes_.firstRow = first, changes_.endRow = end;
  } else {
    changes_.firstRow = std::min(changes_.firstRow, first);
    changes_.endRow = std::max(changes_.endRow, end);
  }
}

// A run of cells within one row, told to the journal and marked only where it changes.
void Map::writeCells(std::size_t first, std::span<const Byte> values) {
  Byte* at = cells_.data() + first;
  // Leaving here on equal cells keeps them out of the journal and the change marks, so callers may
  // write without comparing first.
  if (std::memcmp(at, values.data(), values.size()) == 0) return;
  // Must come before the copy: the span looks at the very cells that are about to be overwritten.
  if (journal_) journal_->cellsBefore(first, std::span<const Byte>(at, values.size()));
  std::memcpy(at, values.data(), values.size());
  // In a map 40 cells wide, position 85 is row 2, column 5. One row is marked, so a run must not
  // go on into the next.
  const int y = static_cast<int>(first / static_cast<std::size_t>(width_));
  const int x = static_cast<int>(first % static_cast<std::size_t>(width_));
  markCells(x, y, x + static_cast<int>(values.size()), y + 1);
}

// A tile's cells into a block of the grid, cut to the map.
void Map::writeBlock(int column, int row, std::span<const Byte> cells) {
  const int x = column * tileWidth_, y0 = row * tileHeight_;
  // In a map 10 cells wide with tiles of 4, block column 2 starts at 8 and has 2 cells left. The
  // source still advances by the full tile width for each row.
  const int w = std::min(tileWidth_, width_ - x);
  for (int y = y0; y < std::min(y0 + tileHeight_, height_); ++y)
    writeCells(cellIndex(x, y), cells.subspan(static_cast<std::size_t>((y - y0) * tileWidth_), static_cast<std::size_t>(w)));
}

// The tile map replaced entry by entry where it differs, the journal told run by run.
void Map::writeTileMap(const std::vector<Byte>& entries) {
  // `entries` must be as long as the tile map. Only the numbers are written, so a caller whose
  // blocks then show other cells has to write those itself.
  for (std::size_t i = 0; i < tileMap_.size();) {
    if (tileMap_[i] == entries[i]) {
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    while (end < tileMap_.size() && tileMap_[end] != entries[end]) ++end;
    // Told before the copy and per run of differing entries, so unchanged places cost the journal
    // nothing.
    if (journal_) journal_->tilePlacesBefore(i, std::span<const Byte>(tileMap_).subspan(i, end - i));
    std::copy(entries.begin() + static_cast<std::ptrdiff_t>(i), entries.begin() + static_cast<std::ptrdiff_t>(end),
              tileMap_.begin() + static_cast<std::ptrdiff_t>(i));
    changes_.tileMap = true;
    i = end;
  }
}

void Map::placeTileAt(int column, int row, int tile) {
  Byte& entry = tileMap_[blockIndex(column, row)];
  if (entry != tile) {
    if (journal_) journal_->tilePlacesBefore(blockIndex(column, row), std::span<const Byte>(&entry, 1));
    entry = static_cast<Byte>(tile);
    changes_.tileMap = true;
  }
  // Runs even when the number stays, and writes nothing where the cells already match. The
  // parameter hides the method of the same name, hence this->tile.
  writeBlock(column, row, this->tile(tile));
}

// Must be called before the first write to tiles_, as the journal copies the set it is handed;
// tileSetChanged follows once the set is complete.
void Map::tileSetChanging() {
  if (journal_) journal_->tileSetBefore(tiles_);
}

void Map::tileSetChanged() {
  // Numbers and contents may have shifted, and a search with the old index would compare against
  // the wrong tiles.
  index_.rebuild(tiles_, tileCells());
  changes_.tileSet = true;
}

// Adds the blocks that are not yet in the set, all of them or none; false means they do not fit
// and nothing was touched. Afterwards findTile finds every block passed in.
bool Map::addTiles(const std::vector<std::vector<Byte>>& blocks) {
  const auto firstMissing = std::find_if(blocks.begin(), blocks.end(), [this](const auto& b) { return findTile(b) < 0; });
  if (firstMissing == blocks.end()) return true;
  std::vector<const std::vector<Byte>*> missing;
  // Drops repeats among the new blocks themselves, so that fifty equal blocks add one tile.
  std::unordered_map<std::vector<Byte>, bool, BlockHash> seen;
  for (auto b = firstMissing; b != blocks.end(); ++b)
    if (findTile(*b) < 0 && seen.emplace(*b, true).second) missing.push_back(&*b);
  // With 250 tiles and 7 missing, 257 is over 256 and the call ends before the journal hears of a
  // change.
  if (tileCount() + static_cast<int>(missing.size()) > kMaxTiles) return false;
  tileSetChanging();
  for (const auto* b : missing) {
    // Comes before the insertion, when the count is still the number the new tile is going to get.
    changes_.tiles.set(static_cast<std::size_t>(tileCount()));
    tiles_.insert(tiles_.end(), b->begin(), b->end());
  }
  tileSetChanged();
  return true;
}

// The rectangle's cells (cut to the map) become codeAt(x, y). Stored as tiles, every block
// it touches becomes the tile its new cells equal; the tiles missing are added first, all
// or, where the set cannot take them, none and nothing changes.
template <class CodeAt>
MapOutcome Map::writeArea(MapRect area, CodeAt codeAt) {
  // Nothing left after clipping counts as success, not as a refusal.
  const MapRect r = clipped(area);
  if (r.empty()) return {};
  if (!storedAsTiles()) {
    // A clipped row is never longer than the widest map, so one fixed buffer serves each row.
    std::array<Byte, kMaxMapSide> line;
    for (int y = r.y; y < r.y + r.height; ++y) {
      for (int x = 0; x < r.width; ++x) line[static_cast<std::size_t>(x)] = codeAt(r.x + x, y);
      writeCells(cellIndex(r.x, y), std::span<const Byte>(line.data(), static_cast<std::size_t>(r.width)));
    }
    return {};
  }
  const MapRect blocks = toWholeTiles(r);
  const int c0 = blocks.x / tileWidth_, r0 = blocks.y / tileHeight_;
  const int columns = blocks.width / tileWidth_, rows = blocks.height / tileHeight_;
  // The new cells of every block are worked out before the first write, which lets a full set
  // refuse the whole edit with the map unchanged.
  std::vector<std::vector<Byte>> contents;
  contents.reserve(static_cast<std::size_t>(columns) * rows);
  for (int br = r0; br < r0 + rows; ++br)
    for (int bc = c0; bc < c0 + columns; ++bc) {
      // Starts from the present cells, so those of the block outside the rectangle keep their
      // values.
      std::vector<Byte> cells = blockCells(bc, br);
      for (int y = 0; y < tileHeight_; ++y)
        for (int x = 0; x < tileWidth_; ++x) {
          const int mx = bc * tileWidth_ + x, my = br * tileHeight_ + y;
          if (mx >= r.x && mx < r.x + r.width && my >= r.y && my < r.y + r.height)
            cells[static_cast<std::size_t>(y * tileWidth_ + x)] = codeAt(mx, my);
        }
      contents.push_back(std::move(cells));
    }
  if (!addTiles(contents)) return Refused(kTileSetFull);
  std::size_t k = 0;
  for (int br = r0; br < r0 + rows; ++br)
    for (int bc = c0; bc < c0 + columns; ++bc, ++k) {
      // A block that keeps its cells keeps its tile, also where an equal one comes first.
      const std::span<const Byte> now = tile(tileAt(bc, br));
      // k counts blocks in the same order in which the loops above pushed them; changing one pair
      // of loops means changing the other.
      if (std::equal(now.begin(), now.end(), contents[k].begin())) continue;
      // addTiles has succeeded, so the search finds a tile here and never gives -1.
      placeTileAt(bc, br, findTile(contents[k]));
    }
  return {};
}

// ---- changes of the whole map ----

MapOutcome Map::newMap(int width, int height, int tileWidth, int tileHeight) {
  if (std::string problem = SizeProblem(width, height, tileWidth, tileHeight); !problem.empty()) return Refused(problem);
  Map fresh = *Blank(width, height, tileWidth, tileHeight);
  // The tile set carries over only at the same tile size, since its bytes would otherwise be cut
  // into different tiles.
  if (tileWidth == tileWidth_ && tileHeight == tileHeight_) {
    fresh.tiles_ = tiles_;
    fresh.index_ = index_;
  }
  if (storedAsTiles()) {
    // Tried on a second copy because storing as tiles can be refused when the set is full and has
    // no tile of zeros. The new map is then stored as cells, in exactly the size asked for.
    Map tiled = fresh;
    tiled.width_ = WholeTiles(width, tileWidth), tiled.height_ = WholeTiles(height, tileHeight);
    tiled.cells_.assign(static_cast<std::size_t>(tiled.width_) * tiled.height_, 0);
    tiled.rowFonts_.assign(static_cast<std::size_t>(tiled.height_), 1);
    if (tiled.storeAsTiles()) fresh = std::move(tiled);
  }
  replaceWith(fresh);
  return {};
}

MapOutcome Map::resize(int width, int height) {
  if (std::string problem = SizeProblem(width, height, tileWidth_, tileHeight_); !problem.empty()) return Refused(problem);
  // A map stored as tiles can come out larger than asked, or smaller near the greatest side, so
  // the comparison with the present size must follow this rounding.
  if (storedAsTiles()) width = WholeTiles(width, tileWidth_), height = WholeTiles(height, tileHeight_);
  if (width == width_ && height == height_) return {};
  Map next = *this;
  next.width_ = width, next.height_ = height;
  next.cells_.assign(static_cast<std::size_t>(width) * height, 0);
  next.rowFonts_.assign(static_cast<std::size_t>(height), 1);
  // Copies the part both sizes share; cells beyond it stay 0 and rows beyond it stay in font 1.
  for (int y = 0; y < std::min(height, height_); ++y) {
    const std::span<const Byte> kept = row(y).first(static_cast<std::size_t>(std::min(width, width_)));
    std::copy(kept.begin(), kept.end(), next.cells_.begin() + static_cast<std::ptrdiff_t>(next.cellIndex(0, y)));
    next.rowFonts_[static_cast<std::size_t>(y)] = rowFonts_[static_cast<std::size_t>(y)];
  }
  if (storedAsTiles()) {
    const std::vector<Byte> blank(static_cast<std::size_t>(tileCells()), 0);
    // The tile of zeros is needed for blocks the map gains. It is added to `next`, so a refusal
    // leaves this map and its journal alone.
    if (!next.addTiles({blank})) return Refused(kTileSetFull);
    const Byte blankTile = static_cast<Byte>(next.findTile(blank));
    next.tileMap_.assign(static_cast<std::size_t>(next.tileColumns()) * next.tileRows(), blankTile);
    // Shared blocks keep their numbers, also where the set holds an equal tile with a lower one.
    for (int r = 0; r < std::min(tileRows(), next.tileRows()); ++r)
      for (int c = 0; c < std::min(tileColumns(), next.tileColumns()); ++c)
        next.tileMap_[next.blockIndex(c, r)] = tileMap_[blockIndex(c, r)];
  }
  replaceWith(next);
  return {};
}

MapOutcome Map::storeAsTiles() {
  if (storedAsTiles()) return {};
  const int width = WholeTiles(width_, tileWidth_), height = WholeTiles(height_, tileHeight_);
  // WholeTiles gives less than the side only where rounding up would pass the greatest side. Going
  // on would cut cells off, so this is refused.
  if (width < width_ || height < height_)
    return Refused("A map of " + std::to_string(tileWidth_) + " x " + std::to_string(tileHeight_) +
                   " tiles can be at most " + std::to_string(width) + " x " + std::to_string(height) +
                   " cells; this one is " + std::to_string(width_) + " x " + std::to_string(height_) + ".");
  Map next = *this;
  // The trial run on the copy must leave no trace in the journal; the real change is told further
  // down.
  next.setJournal(nullptr);
  if (width != width_ || height != height_) {
    next.tileMap_.clear();
    // Cannot be refused here: the sizes are in range, and a copy stored as cells needs no tile of
    // zeros.
    next.resize(width, height);
  }
  std::vector<std::vector<Byte>> blocks;
  blocks.reserve(static_cast<std::size_t>(next.tileColumns()) * next.tileRows());
  for (int r = 0; r < next.tileRows(); ++r)
    for (int c = 0; c < next.tileColumns(); ++c) blocks.push_back(next.blockCells(c, r));
  if (!next.addTiles(blocks)) return Refused(kTileSetFull);
  if (width != width_ || height != height_) {
    for (const auto& b : blocks) next.tileMap_.push_back(static_cast<Byte>(next.findTile(b)));
    // A map that grew is recorded and replaced as a whole.
    replaceWith(next);
    return {};
  }
  // The size stays: what changes is the set and the storage.
  if (next.tiles_ != tiles_) {
    tileSetChanging();
    // addTiles appends, so the old tiles keep their numbers and only those from the old count on
    // are marked.
    for (int t = tileCount(); t < next.tileCount(); ++t) changes_.tiles.set(static_cast<std::size_t>(t));
    tiles_ = next.tiles_;
    tileSetChanged();
  }
  // The journal gets the still empty tile map, so that undoing the step turns the map back into
  // one stored as cells.
  tileMapChanging();
  // Searches this map's own index, which tileSetChanged has just brought up to date with the tiles
  // added.
  for (const auto& b : blocks) tileMap_.push_back(static_cast<Byte>(findTile(b)));
  changes_.storage = changes_.tileMap = true;
  return {};
}

// The cells are kept up to date while a map is stored as tiles, so dropping the numbers changes no
// cell.
void Map::storeAsCells() {
  if (!storedAsTiles()) return;
  tileMapChanging();
  tileMap_.clear();
  changes_.storage = changes_.tileMap = true;
}

void Map::tileMapChanging() {
  if (!journal_) return;
  // Stored as cells, the map no longer says where the untold cells of a tile edit came
  // from: the journal keeps the map as it was before the step instead.
  if (journal_->tiledCellsWereDerived())
    journal_->wholeBefore(*this);
  else
    journal_->tileMapBefore(tileMap_);
}

void Map::replaceWith(const Map& other) {
  if (this == &other) return;
  // The journal takes its copy of the whole map before copyContent overwrites it. The map's own
  // journal stays attached.
  if (journal_) journal_->wholeBefore(*this);
  copyContent(other);
  changes_.shape = true;
}

// ---- changes of cells ----

MapOutcome Map::setCell(int x, int y, Byte code) {
  return writeArea({x, y, 1, 1}, [code](int, int) { return code; });
}

void Map::setRowFont(int y, int font) {
  if (y < 0 || y >= height_) return;
  // Any font other than 2 counts as 1, which keeps to the two values Assemble accepts.
  const Byte value = font == 2 ? 2 : 1;
  Byte& now = rowFonts_[static_cast<std::size_t>(y)];
  if (now == value) return;
  if (journal_) journal_->rowFontBefore(y, now);
  now = value;
  markRows(y, y + 1);
}

MapOutcome Map::fill(MapRect area, Byte code) {
  // Stored as tiles, the area grows to whole blocks, so each block touched ends up all one code
  // and at most one new tile is needed. Clipping comes first because toWholeTiles needs places
  // inside the map.
  const MapRect r = storedAsTiles() ? toWholeTiles(clipped(area)) : area;
  return writeArea(r, [code](int, int) { return code; });
}

MapOutcome Map::placeBlock(int x, int y, const CellBlock& block) {
  // A block whose cells do not match its size is ignored and nothing changes; the lambda below
  // would otherwise read past them.
  if (block.width <= 0 || block.height <= 0 ||
      block.cells.size() != static_cast<std::size_t>(block.width) * static_cast<std::size_t>(block.height))
    return {};
  // The callback gets map positions, so the block's corner is taken off again. A block placed at x
  // = -2 thus begins at map column 0 with its own column 2.
  MapOutcome outcome = writeArea({x, y, block.width, block.height},
                                 [&](int mx, int my) { return block.at(mx - x, my - y); });
  // Fonts are set only once the cells are accepted, and only when there is one for each row. Rows
  // outside the map are passed over by setRowFont.
  if (!outcome || block.rowFonts.size() != static_cast<std::size_t>(block.height)) return outcome;
  for (int r = 0; r < block.height; ++r) setRowFont(y + r, block.rowFonts[static_cast<std::size_t>(r)]);
  return outcome;
}

// x and y are cells, not blocks: the tile goes to the block of the grid that holds this cell.
MapOutcome Map::placeTile(int x, int y, int tile) {
  return fillTile({x, y, 1, 1}, tile);
}

MapOutcome Map::fillTile(MapRect area, int tile) {
  if (tile < 0 || tile >= tileCount())
    return Refused("There is no tile " + std::to_string(tile) + "; the set holds " + std::to_string(tileCount()) + ".");
  const MapRect r = clipped(area);
  if (r.empty()) return {};
  // The answer may be a refusal, in which case the loop writes the tile's cells instead. The
  // rectangle and the tile number found before stay valid, as this step can only enlarge the map
  // and append tiles.
  if (!storedAsTiles()) storeAsTiles();
  const MapRect blocks = toWholeTiles(r);
  for (int br = blocks.y / tileHeight_; br < (blocks.y + blocks.height) / tileHeight_; ++br)
    for (int bc = blocks.x / tileWidth_; bc < (blocks.x + blocks.width) / tileWidth_; ++bc) {
      if (storedAsTiles())
        placeTileAt(bc, br, tile);
      else
        writeBlock(bc, br, this->tile(tile));
    }
  MapOutcome placed;
  placed.tile = tile;
  return placed;
}

// ---- changes of the tile set ----

MapOutcome Map::makeTile(MapRect area) {
  // The area must be exactly one tile in size and lie wholly on the map, but it need not start on
  // the tile grid.
  if (area.width != tileWidth_ || area.height != tileHeight_ || clipped(area).width != tileWidth_ ||
      clipped(area).height != tileHeight_)
    return Refused("A tile is made of a block of " + std::to_string(tileWidth_) + " x " + std::to_string(tileHeight_) +
                   " cells of the map.");
  const CellBlock cells = block(area);
  MapOutcome made;
  made.tile = findTile(cells.cells);
  // An equal tile already in the set is the answer, and nothing is added.
  if (made.tile >= 0) return made;
  if (!addTiles({cells.cells})) return Refused(kTileSetFull);
  // addTiles appended exactly one tile, so it is the last.
  made.tile = tileCount() - 1;
  made.added = true;
  return made;
}

MapOutcome Map::replaceTile(int tile, std::span<const Byte> cells) {
  if (tile < 0 || tile >= tileCount())
    return Refused("There is no tile " + std::to_string(tile) + "; the set holds " + std::to_string(tileCount()) + ".");
  if (cells.size() != static_cast<std::size_t>(tileCells()))
    return Refused("A tile holds " + std::to_string(tileCells()) + " cells, not " + std::to_string(cells.size()) + ".");
  const std::span<const Byte> now = this->tile(tile);
  if (std::equal(cells.begin(), cells.end(), now.begin())) return {};
  tileSetChanging();
  std::copy(cells.begin(), cells.end(), tiles_.begin() + static_cast<std::ptrdiff_t>(tile) * tileCells());
  // The numbering stands, so the index is rebuilt and this one tile marked, without the mark for
  // the set that tileSetChanged would make.
  index_.rebuild(tiles_, tileCells());
  changes_.tiles.set(static_cast<std::size_t>(tile));
  if (!storedAsTiles()) return {};
  // The journal's tile set brings these cells back, where it can: a tile standing a
  // hundred thousand times then costs the step no more than the set.
  if (!journal_ || journal_->derivesTiledCells()) {
    // Notes in the journal that cells are about to change without being told to it;
    // tileMapChanging asks for this later in the step.
    if (journal_) journal_->tiledCellsDerived();
    rederiveBlocks(tile);
    return {};
  }
  for (int r = 0; r < tileRows(); ++r)
    for (int c = 0; c < tileColumns(); ++c)
      if (tileMap_[blockIndex(c, r)] == tile) writeBlock(c, r, this->tile(tile));
  return {};
}

MapOutcome Map::deleteTile(int tile, int replacement) {
  if (tile < 0 || tile >= tileCount())
    return Refused("There is no tile " + std::to_string(tile) + "; the set holds " + std::to_string(tileCount()) + ".");
  // A replacement is demanded only when the tile stands on the map, so an unused one can go with
  // any value given.
  const bool used = storedAsTiles() && std::find(tileMap_.begin(), tileMap_.end(), tile) != tileMap_.end();
  if (used && (replacement < 0 || replacement >= tileCount() || replacement == tile))
    return Refused("Tile " + std::to_string(tile) + " stands on the map: choose the tile that takes its places.");
  tileSetChanging();
  tiles_.erase(tiles_.begin() + static_cast<std::ptrdiff_t>(tile) * tileCells(),
               tiles_.begin() + static_cast<std::ptrdiff_t>(tile + 1) * tileCells());
  // After deleting tile 2 of 5, the numbers 2, 3 and 4 are marked: two hold another tile now and 4
  // is gone.
  for (int t = tile; t <= tileCount(); ++t) changes_.tiles.set(static_cast<std::size_t>(t));
  tileSetChanged();
  if (!storedAsTiles()) return {};
  // Deleting tile 2 turns replacement 5 into 4, because the tiles above move down. An invalid
  // replacement is never written, since without uses no entry equals `tile`.
  const int taken = replacement > tile ? replacement - 1 : replacement;
  std::vector<Byte> entries = tileMap_;
  for (Byte& e : entries) e = static_cast<Byte>(e == tile ? taken : e > tile ? e - 1 : e);
  // Kept because the renumbered map no longer shows which blocks held the deleted tile.
  const std::vector<Byte> before = tileMap_;
  writeTileMap(entries);
  // Only the blocks that held the deleted tile get new cells; the others show the same cells under
  // a lower number.
  for (int r = 0; r < tileRows(); ++r)
    for (int c = 0; c < tileColumns(); ++c)
      if (before[blockIndex(c, r)] == tile) writeBlock(c, r, this->tile(taken));
  return {};
}

MapOutcome Map::moveTile(int from, int to) {
  if (from < 0 || from >= tileCount() || to < 0 || to >= tileCount())
    return Refused("Tiles are numbered 0 to " + std::to_string(tileCount() - 1) + ".");
  if (from == to) return {};
  tileSetChanging();
  const auto begin = tiles_.begin();
  const std::ptrdiff_t n = tileCells();
  // Moving 0 to 2 turns A B C D into B C A D; moving 3 to 1 gives A D B C. Tiles outside the two
  // numbers keep their places.
  if (from < to)
    std::rotate(begin + from * n, begin + (from + 1) * n, begin + (to + 1) * n);
  else
    std::rotate(begin + to * n, begin + from * n, begin + (from + 1) * n);
  for (int t = std::min(from, to); t <= std::max(from, to); ++t) changes_.tiles.set(static_cast<std::size_t>(t));
  tileSetChanged();
  if (!storedAsTiles()) return {};
  std::vector<Byte> entries = tileMap_;
  // Each entry follows its tile: for 0 to 2, entry 0 becomes 2, 1 becomes 0 and 2 becomes 1. Every
  // block thus shows the same cells as before, and no cell is written.
  for (Byte& e : entries) {
    if (e == from)
      e = static_cast<Byte>(to);
    else if (from < to && e > from && e <= to)
      --e;
    else if (to < from && e >= to && e < from)
      ++e;
  }
  writeTileMap(entries);
  return {};
}

// ---- undo ----

void Map::swapCells(std::size_t first, std::span<Byte> values) {
  if (first >= cells_.size()) return;
  const std::size_t count = std::min(values.size(), cells_.size() - first);
  // The old cells go out into `values`, so the same list serves to undo a step and to redo it.
  // This and the other swaps do not tell the journal.
  std::swap_ranges(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count),
                   cells_.begin() + static_cast<std::ptrdiff_t>(first));
  const int y0 = static_cast<int>(first / static_cast<std::size_t>(width_));
  const int y1 = static_cast<int>((first + count - 1) / static_cast<std::size_t>(width_));
  if (y0 == y1) {
    const int x = static_cast<int>(first % static_cast<std::size_t>(width_));
    markCells(x, y0, x + static_cast<int>(count), y0 + 1);
  } else {
    // A run over several rows marks them at full width, as it can end left of where it began.
    markCells(0, y0, width_, y1 + 1);
  }
}

void Map::swapRowFont(int row, Byte& font) {
  if (row < 0 || row >= height_) return;
  std::swap(rowFonts_[static_cast<std::size_t>(row)], font);
  markRows(row, row + 1);
}

// Exchanges numbers alone; the cells are put back by swapCells or by swapTileSet.
void Map::swapTilePlaces(std::size_t first, std::span<Byte> values) {
  if (first >= tileMap_.size()) return;
  const std::size_t count = std::min(values.size(), tileMap_.size() - first);
  std::swap_ranges(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count),
                   tileMap_.begin() + static_cast<std::ptrdiff_t>(first));
  changes_.tileMap = true;
}

void Map::swapTileSet(std::vector<Byte>& tiles) {
  tiles_.swap(tiles);
  // Any tile may differ between the two sets, so all are marked.
  changes_.tiles.set();
  tileSetChanged();
  // Stored as tiles, every block shows its tile of this set: cells a tile edit wrote untold
  // come back so.
  if (storedAsTiles()) rederiveBlocks();
}

// Writes the cells of blocks from the tile set without telling the journal; a negative onlyTile
// means every tile. It copies full tiles with no cut at the edge, so the map must be a whole
// number of tiles.
void Map::rederiveBlocks(int onlyTile) {
  const int count = tileCount();
  const std::size_t w = static_cast<std::size_t>(tileWidth_);
  for (int r = 0; r < tileRows(); ++r)
    for (int c = 0; c < tileColumns(); ++c) {
      const Byte t = tileMap_[blockIndex(c, r)];
      // A number beyond the set has no cells to copy, so its block is left as it is.
      if ((onlyTile >= 0 && t != onlyTile) || t >= count) continue;
      const Byte* from = tiles_.data() + static_cast<std::size_t>(t) * static_cast<std::size_t>(tileCells());
      for (int y = 0; y < tileHeight_; ++y) {
        // A row of a tile is a few bytes: compared and copied in place, no call for them.
        Byte* at = cells_.data() + cellIndex(c * tileWidth_, r * tileHeight_ + y);
        const Byte* row = from + y * w;
        bool changed = false;
        for (std::size_t i = 0; i < w; ++i)
          if (at[i] != row[i]) at[i] = row[i], changed = true;
        if (changed) markCells(c * tileWidth_, r * tileHeight_ + y, (c + 1) * tileWidth_, r * tileHeight_ + y + 1);
      }
    }
}

void Map::swapTileMap(std::vector<Byte>& tileMap) {
  tileMap_.swap(tileMap);
  // The map given back may be empty, which changes how the map is stored, so both marks are set.
  changes_.storage = changes_.tileMap = true;
}

// Exchanges all content, while each map keeps its own journal. Both are marked, as each now holds
// the other's content.
void Map::swapWhole(Map& other) {
  if (this == &other) return;
  std::swap(width_, other.width_), std::swap(height_, other.height_);
  std::swap(tileWidth_, other.tileWidth_), std::swap(tileHeight_, other.tileHeight_);
  cells_.swap(other.cells_), rowFonts_.swap(other.rowFonts_);
  tiles_.swap(other.tiles_), tileMap_.swap(other.tileMap_);
  std::swap(index_, other.index_);
  changes_.shape = other.changes_.shape = true;
}

MapChanges Map::takeChanges() {
  MapChanges taken = std::move(changes_);
  // A moved-from object need not be empty, so the marks are reset explicitly for the next round.
  changes_ = {};
  return taken;
}

// ---- the journal of one step ----

void MapChangeList::Values::keep(std::size_t first, std::span<const Byte> before) {
  for (std::size_t k = 0; k < before.size(); ++k) {
    const std::size_t i = first + k;
    // One bit for each position, 64 to a word: position 130 is bit 2 of word 2. The list grows as
    // far as the highest position seen.
    if (seen.size() <= i / 64) seen.resize(i / 64 + 1, 0);
    const std::uint64_t bit = std::uint64_t{1} << (i % 64);
    // The first value told for a position is the one from before the step; later ones were written
    // during the step and are dropped.
    if (seen[i / 64] & bit) continue;
    seen[i / 64] |= bit;
    index.push_back(static_cast<std::uint32_t>(i));
    value.push_back(before[k]);
  }
}

void MapChangeList::cellsBefore(std::size_t first, std::span<const Byte> before) {
  // Once the whole map is kept, single values add nothing.
  if (!whole_) cells_.keep(first, before);
}

void MapChangeList::rowFontBefore(int row, Byte before) {
  if (!whole_ && row >= 0) rows_.keep(static_cast<std::size_t>(row), std::span<const Byte>(&before, 1));
}

void MapChangeList::tilePlacesBefore(std::size_t first, std::span<const Byte> before) {
  // A kept tile map already holds every place as it was before the step, so single places are
  // needed only without one.
  if (!whole_ && !tileMap_) places_.keep(first, before);
}

void MapChangeList::tileSetBefore(std::span<const Byte> tiles) {
  // Only the first set told is kept, so several changes of the set in one step still go back to
  // the one before them all.
  if (!whole_ && !tileSet_) tileSet_.emplace(tiles.begin(), tiles.end());
}

void MapChangeList::tileMapBefore(std::span<const Byte> tileMap) {
  if (whole_ || tileMap_) return;
  // The places changed before now go back into it, so that it is the map's before the step.
  tileMap_.emplace(tileMap.begin(), tileMap.end());
  for (std::size_t k = 0; k < places_.index.size(); ++k)
    if (places_.index[k] < tileMap_->size()) (*tileMap_)[places_.index[k]] = places_.value[k];
  places_.clear();
}

// Turns what was kept so far into one copy of the map from before the step, after which the other
// records are dropped and later calls ignored.
void MapChangeList::wholeBefore(const Map& map) {
  if (whole_) return;
  // What changed before now goes back into the copy, so that it is the map before the step.
  Map before = map;
  before.setJournal(nullptr);
  // The swaps put the old values into the copy and leave the newer ones in these lists, which are
  // cleared below.
  for (std::size_t k = 0; k < rows_.index.size(); ++k) before.swapRowFont(static_cast<int>(rows_.index[k]), rows_.value[k]);
  for (std::size_t k = 0; k < cells_.index.size(); ++k) before.swapCells(cells_.index[k], std::span(&cells_.value[k], 1));
  for (std::size_t k = 0; k < places_.index.size(); ++k)
    before.swapTilePlaces(places_.index[k], std::span(&places_.value[k], 1));
  if (tileMap_) before.swapTileMap(*tileMap_);
  // Comes last because a map stored as tiles then redraws its blocks from this set, for which its
  // tile map must already be the old one.
  if (tileSet_) before.swapTileSet(*tileSet_);
  cells_.clear(), places_.clear(), rows_.clear();
  tileMap_.reset(), tileSet_.reset();
  whole_ = std::move(before);
}

// Swapping with an empty vector gives the memory back, which clear() does not promise. Call it
// only when the step is over: without these bits a position told again would be kept twice.
void MapChangeList::finish() {
  for (Values* v : {&cells_, &places_, &rows_}) std::vector<std::uint64_t>().swap(v->seen);
}

bool MapChangeList::empty() const {
  return !whole_ && !tileSet_ && !tileMap_ && cells_.index.empty() && places_.index.empty() && rows_.index.empty();
}

// Exchanges old and new content in both directions, so calling it once undoes the step and calling
// it again redoes it.
void MapChangeList::swapWith(Map& map) {
  if (whole_) {
    map.swapWhole(*whole_);
    return;
  }
  if (tileMap_) map.swapTileMap(*tileMap_);
  for (std::size_t k = 0; k < places_.index.size(); ++k) map.swapTilePlaces(places_.index[k], std::span(&places_.value[k], 1));
  for (std::size_t k = 0; k < cells_.index.size(); ++k) map.swapCells(cells_.index[k], std::span(&cells_.value[k], 1));
  for (std::size_t k = 0; k < rows_.index.size(); ++k) map.swapRowFont(static_cast<int>(rows_.index[k]), rows_.value[k]);
  // Last, with the tile map as it was: the blocks show their tiles of the set put back.
  if (tileSet_) map.swapTileSet(*tileSet_);
}

// The bits for seen positions are left out, so a finished list equals the same one not yet
// finished. The order in which positions were told does count.
bool operator==(const MapChangeList& a, const MapChangeList& b) {
  const auto same = [](const MapChangeList::Values& x, const MapChangeList::Values& y) {
    return x.index == y.index && x.value == y.value;
  };
  return a.whole_ == b.whole_ && a.tileSet_ == b.tileSet_ && a.tileMap_ == b.tileMap_ && same(a.cells_, b.cells_) &&
         same(a.places_, b.places_) && same(a.rows_, b.rows_);
}

// An estimate in bytes of the content held: each kept value counts as 1 + 4 = 5, so 100 changed
// cells make 500, plus 8 for each word of seen bits until finish() drops them.
std::size_t MapChangeList::size() const {
  std::size_t bytes = (whole_ ? whole_->cells().size() + whole_->rowFonts().size() + whole_->tileSet().size() +
                                    whole_->tileMap().size()
                              : 0);
  if (tileSet_) bytes += tileSet_->size();
  if (tileMap_) bytes += tileMap_->size();
  for (const Values* v : {&cells_, &places_, &rows_})
    bytes += v->value.size() * (1 + sizeof(std::uint32_t)) + v->seen.size() * sizeof(std::uint64_t);
  return bytes;
}

}  // namespace tessarin
