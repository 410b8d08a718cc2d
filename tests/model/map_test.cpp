// The map on its own: cells, row fonts and tiles, the rule that a map stored as tiles stays
// so, the record of what changed, and the journal that gives every change back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "document/Map.h"

namespace tessarin {
namespace {

// A map stored as tiles is whole tiles, each block showing the tile its entry names.
::testing::AssertionResult Consistent(const Map& map) {
  // Row fonts are checked for a map stored either way, since both kinds hold them: the single-row
  // getter must agree with the whole array.
  for (int y = 0; y < map.height(); ++y)
    if (map.rowFont(y) != map.rowFonts()[static_cast<std::size_t>(y)])
      return ::testing::AssertionFailure() << "row " << y << " holds font " << int(map.rowFonts()[y]);
  // A map stored as cells makes no promise about its tiles, so nothing below applies to it. Its
  // set may hold tiles that stand nowhere.
  if (!map.storedAsTiles()) return ::testing::AssertionSuccess();
  if (!map.isWholeTiles()) return ::testing::AssertionFailure() << "stored as tiles, but not whole tiles";
  // The size of the tile map is checked before the walk below asks for an entry for each block.
  if (map.tileMap().size() != static_cast<std::size_t>(map.tileColumns()) * map.tileRows())
    return ::testing::AssertionFailure() << "a tile map of " << map.tileMap().size() << " entries";
  for (int r = 0; r < map.tileRows(); ++r)
    for (int c = 0; c < map.tileColumns(); ++c) {
      const int t = map.tileAt(c, r);
      // The number is checked before it is used to fetch the tile, so a bad entry is reported as a
      // failure and not read beyond the set.
      if (t >= map.tileCount()) return ::testing::AssertionFailure() << "block " << c << "," << r << " names tile " << t;
      const std::span<const Byte> tile = map.tile(t);
      if (!std::ranges::equal(map.blockCells(c, r), tile))
        return ::testing::AssertionFailure() << "block " << c << "," << r << " differs from its tile " << t;
    }
  return ::testing::AssertionSuccess();
}

// EXPECT is used because gtest's fatal ASSERT macros only work in functions returning void. When
// the size is refused the failure is recorded and the test goes on with a default map.
Map Sized(int width, int height, int tileWidth = 2, int tileHeight = 2) {
  const std::optional<Map> map = Map::Blank(width, height, tileWidth, tileHeight);
  EXPECT_TRUE(map);
  return map ? *map : Map();
}

// The braces pick the iterator-range constructor, since pointers to int do not convert to Byte.
// Each int is narrowed on the way, so tests can list plain numbers without casts.
std::vector<Byte> Cells(std::initializer_list<int> codes) { return {codes.begin(), codes.end()}; }

TEST(Map, SizesOutsideTheirRangesAreRefused) {
  const Map standard;
  EXPECT_EQ(standard.width(), 40);
  EXPECT_EQ(standard.height(), 26);
  EXPECT_EQ(standard.tileWidth(), 2);
  EXPECT_EQ(standard.tileCount(), 0);
  EXPECT_FALSE(standard.storedAsTiles());
  struct Case {
    int width, height, tileWidth, tileHeight;
    bool made;
  };
  // The first two cases are the smallest and largest sizes accepted, with tile sides 1 and 8. The
  // others break one limit each: zero, a negative width, 1025 cells, a tile side of 9.
  const Case cases[] = {{1, 1, 1, 1, true},    {1024, 1024, 8, 8, true}, {0, 5, 2, 2, false}, {5, 1025, 2, 2, false},
                        {5, 5, 0, 2, false},   {5, 5, 2, 9, false},      {-1, 5, 2, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " of " + std::to_string(c.tileWidth) +
                 " x " + std::to_string(c.tileHeight));
    const std::optional<Map> blank = Map::Blank(c.width, c.height, c.tileWidth, c.tileHeight);
    EXPECT_EQ(blank.has_value(), c.made);
    Map map;
    const MapOutcome renewed = map.newMap(c.width, c.height, c.tileWidth, c.tileHeight);
    EXPECT_EQ(renewed.done, c.made);
    // A refused newMap leaves the map alone, so the width is still the 40 of a default map.
    EXPECT_EQ(map.width(), c.made ? c.width : 40);
    if (!c.made) EXPECT_NE(renewed.problem.find("must be 1 to"), std::string::npos) << renewed.problem;
    if (c.made) EXPECT_TRUE(map.changes().shape);
  }
}

TEST(Map, CellsAreWrittenCutToTheMapAndRecordedAsRectangles) {
  Map map = Sized(10, 6);
  // Emptying the record here makes the rectangles and rows counted below come from the writes of
  // this test alone.
  map.takeChanges();
  EXPECT_TRUE(map.setCell(3, 2, 0x41));
  EXPECT_TRUE(map.setCell(10, 0, 0x41)) << "outside: nothing to do";
  EXPECT_TRUE(map.setCell(-1, 0, 0x41));
  // The rectangle is x, y, width, height. On a map of 10 x 6 the 5 x 5 cells from (8, 4) are cut
  // to columns 8 and 9 of rows 4 and 5.
  EXPECT_TRUE(map.fill({8, 4, 5, 5}, 0xC1));
  EXPECT_EQ(map.cell(3, 2), 0x41);
  EXPECT_EQ(map.cell(9, 5), 0xC1);
  EXPECT_EQ(map.cell(7, 4), 0);
  map.setRowFont(5, 2);
  map.setRowFont(4, 7);  // anything but 2 is font 1
  EXPECT_EQ(map.rowFont(5), 2);
  EXPECT_EQ(map.rowFont(4), 1);
  MapChanges changes = map.takeChanges();
  // Each rectangle covers one row here, and its end is exclusive: cell 3 gives x0 = 3 and x1 = 4,
  // and the cut fill ends at x1 = 10, the map's width.
  std::vector<DirtyRect> rects = changes.cells.take();
  ASSERT_EQ(rects.size(), 3u) << "the cell, then the two rows of the fill";
  EXPECT_EQ(rects[0].x0, 3);
  EXPECT_EQ(rects[0].x1, 4);
  EXPECT_EQ(rects[1].y0, 4);
  EXPECT_EQ(rects[2].x1, 10);
  // Row 4 was given font 7, which is stored as the 1 it already had, so it is not recorded. Only
  // row 5 changed, and endRow is one past it.
  EXPECT_EQ(changes.firstRow, 5);
  EXPECT_EQ(changes.endRow, 6);
  // What writes what is there already changes nothing.
  map.setCell(3, 2, 0x41);
  map.setRowFont(5, 2);
  EXPECT_TRUE(map.changes().empty());

  // Asking for 10 x 10 cells from (7, 3) gives the 3 x 3 that exist, so the block's (2, 2) is map
  // cell (9, 5). The flag asks for the row fonts as well, here those of rows 3 to 5.
  CellBlock block = map.block({7, 3, 10, 10}, true);
  ASSERT_EQ(block.width, 3);
  ASSERT_EQ(block.height, 3);
  EXPECT_EQ(block.at(2, 2), 0xC1);
  EXPECT_EQ(block.rowFonts, Cells({1, 1, 2}));
  Map other = Sized(4, 4);
  // Only the block's upper left 2 x 2 cells fit. Its font 2 belongs to its third row, which is cut
  // off, so both rows written stay at font 1.
  other.placeBlock(2, 2, block);
  EXPECT_EQ(other.cell(3, 3), 0xC1) << "cut to the map";
  EXPECT_EQ(other.rowFont(3), 1);
  EXPECT_EQ(other.rowFont(2), 1);
  // One row higher, all three rows of the block land on rows 1 to 3, so the font 2 of its last row
  // reaches row 3.
  other.placeBlock(0, 1, block);
  EXPECT_EQ(other.rowFont(3), 2) << "the block's row fonts come with it";
}

TEST(Map, StoredAsTilesEveryBlockIsATileAndStaysOne) {
  Map map = Sized(5, 3);  // rounded up to 6 x 4 when stored as tiles
  map.fill({0, 0, 2, 2}, 7);
  ASSERT_TRUE(map.storeAsTiles());
  EXPECT_EQ(map.width(), 6);
  EXPECT_EQ(map.height(), 4);
  // The rounded map has 3 x 2 blocks. Tiles are numbered in the order they are met, row by row, so
  // the 7s are tile 0 and the blank one is tile 1.
  EXPECT_EQ(map.tileCount(), 2) << "the block of 7s and the blank one";
  EXPECT_EQ(map.tileAt(0, 0), 0);
  EXPECT_EQ(map.tileAt(2, 1), 1);
  EXPECT_TRUE(Consistent(map));

  // A cell makes its block the tile it now equals: found, or added.
  map.takeChanges();
  // The block becomes 0, 7, 7, 7, which is in no tile yet, so it is added as tile 2. Tile 0 stays
  // in the set although no block shows it any more.
  ASSERT_TRUE(map.setCell(0, 0, 0));
  EXPECT_EQ(map.tileCount(), 3);
  EXPECT_EQ(map.tileAt(0, 0), 2);
  EXPECT_TRUE(map.changes().tileSet);
  ASSERT_TRUE(map.setCell(0, 0, 7));
  EXPECT_EQ(map.tileAt(0, 0), 0) << "the block equals tile 0 again";
  // A fill fills whole blocks; a character made into a tile of its own.
  ASSERT_TRUE(map.fill({3, 1, 1, 1}, 9));
  // The one cell asked for, (3, 1), lies in block (1, 0), so columns 2 and 3 of rows 0 and 1 are
  // all filled. Column 4 belongs to the next block and stays blank.
  EXPECT_EQ(map.cell(2, 0), 9);
  EXPECT_EQ(map.cell(3, 1), 9);
  EXPECT_EQ(map.cell(4, 0), 0);
  EXPECT_TRUE(Consistent(map));
  // A tile placed where the block is, snapped to the grid.
  ASSERT_TRUE(map.placeTile(5, 3, 0));
  // placeTile takes cell coordinates: cell (5, 3) lies in block column 5 / 2 = 2 and tile row 3 /
  // 2 = 1.
  EXPECT_EQ(map.tileAt(2, 1), 0);
  EXPECT_EQ(map.cell(4, 2), 7);
  EXPECT_FALSE(map.placeTile(0, 0, 9)) << "no tile 9";
  EXPECT_TRUE(Consistent(map));
  map.storeAsCells();
  EXPECT_FALSE(map.storedAsTiles());
  EXPECT_EQ(map.cell(4, 2), 7) << "the cells stay";
  // The four are the 7s, the blank one, the 0 with three 7s and the 9s. Tiles no block uses are
  // kept.
  EXPECT_EQ(map.tileCount(), 4) << "and so does the set";
}

// Built from parts, a map stored as tiles is refused for any one cell that differs from the
// tile placed there, and for any tile number beyond the set, with the block named; built from
// its tiles, it has the cells they place. For every tile size, so that a row placed and
// compared many bytes at a time is right wherever a block stands, the last of a row too.
TEST(Map, FromPartsNamesTheFirstBlockThatIsNotItsTile) {
  // A fixed seed gives the same tiles on every run, so a failure can be repeated.
  std::mt19937 rng(8);
  for (int tileWidth = 1; tileWidth <= kMaxTileSide; ++tileWidth)
    for (const int tileHeight : {1, 2, 3, kMaxTileSide}) {
      SCOPED_TRACE(std::to_string(tileWidth) + " x " + std::to_string(tileHeight));
      const int columns = 19, rows = 2, count = 3;
      const int width = columns * tileWidth, height = rows * tileHeight;
      std::vector<Byte> tiles(static_cast<std::size_t>(count * tileWidth * tileHeight)), tileMap(columns * rows);
      for (Byte& b : tiles) b = static_cast<Byte>(rng());
      for (Byte& t : tileMap) t = static_cast<Byte>(rng() % count);
      std::vector<Byte> cells(static_cast<std::size_t>(width) * height);
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
          // The entry for a cell is found from its block. With tiles of 3 x 2, cell (4, 3) is in
          // block column 1 of tile row 1, which is entry 1 * 19 + 1 = 20.
          const std::size_t tile = tileMap[(y / tileHeight) * columns + x / tileWidth];
          // Tiles lie one after another, each row by row. In the same example the cell is at (3 %
          // 2) * 3 + 4 % 3 = 4 within its tile.
          cells[static_cast<std::size_t>(y) * width + x] =
              tiles[tile * tileWidth * tileHeight + (y % tileHeight) * tileWidth + x % tileWidth];
        }
      const std::vector<Byte> fonts(static_cast<std::size_t>(height), 1);
      std::string problem;
      const std::optional<Map> map =
          Map::FromParts(width, height, tileWidth, tileHeight, cells, fonts, tiles, tileMap, problem);
      ASSERT_TRUE(map) << problem;
      EXPECT_TRUE(Consistent(*map));
      // FromTiles is given no cells, so equality with the first map shows that it worked them out
      // from the tile map.
      const std::optional<Map> placed =
          Map::FromTiles(width, height, tileWidth, tileHeight, fonts, tiles, tileMap, problem);
      ASSERT_TRUE(placed) << problem;
      EXPECT_EQ(*placed, *map) << "the cells the tile map places";
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
          std::vector<Byte> changed = cells;
          // Flipping one bit is certain to change the byte, where a random value might equal the
          // old one. Working on a fresh copy leaves exactly one wrong cell, so only one block can
          // be named.
          changed[static_cast<std::size_t>(y) * width + x] ^= 0x80;
          const int block = (y / tileHeight) * columns + x / tileWidth;
          ASSERT_FALSE(Map::FromParts(width, height, tileWidth, tileHeight, changed, fonts, tiles, tileMap, problem));
          EXPECT_EQ(problem, "the cells of block " + std::to_string(x / tileWidth) + " of tile row " +
                                 std::to_string(y / tileHeight) + " are not those of tile " +
                                 std::to_string(tileMap[block]) + " the tile map places there")
              << "cell " << x << "," << y;
        }
      for (int block = 0; block < columns * rows; ++block) {
        std::vector<Byte> beyond = tileMap;
        // The numbers run from 3, the first beyond the set, to 40. One entry is wrong at a time,
        // so the block named in the message is known.
        beyond[block] = static_cast<Byte>(count + block);
        const std::string says = "block " + std::to_string(block % columns) + " of tile row " +
                                 std::to_string(block / columns) + " is tile " + std::to_string(count + block) +
                                 ", beyond the set of 3";
        ASSERT_FALSE(Map::FromParts(width, height, tileWidth, tileHeight, cells, fonts, tiles, beyond, problem));
        EXPECT_EQ(problem, says);
        ASSERT_FALSE(Map::FromTiles(width, height, tileWidth, tileHeight, fonts, tiles, beyond, problem));
        EXPECT_EQ(problem, says);
      }
    }
}

TEST(Map, TheTilePenStoresTheMapAsTilesWhereItCan) {
  Map map = Sized(4, 4);
  map.fill({0, 0, 4, 4}, 1);
  // Making a tile only adds it to the set: the map is still stored as cells until the tile is
  // placed.
  ASSERT_TRUE(map.makeTile({0, 0, 2, 2}));
  map.fill({2, 2, 2, 2}, 5);
  // Cell (3, 0) snaps to block (1, 0). Placing the tile turns the whole map into tiles, which is
  // why the 5s, never made into a tile by hand, become tile 1.
  ASSERT_TRUE(map.placeTile(3, 0, 0));
  EXPECT_TRUE(map.storedAsTiles());
  EXPECT_EQ(map.tileCount(), 2) << "the block of 5s joined the set";
  EXPECT_TRUE(Consistent(map));

  // A map whose blocks would need more than 256 tiles keeps its cells and gets the tile's.
  Map busy = Sized(64, 32, 2, 1);
  std::mt19937 rng(3);
  // There are 32 x 32 = 1024 blocks of two random bytes each, far more different blocks than a set
  // of 256 can hold.
  for (int i = 0; i < 64 * 32; ++i) busy.setCell(i % 64, i / 64, static_cast<Byte>(rng()));
  ASSERT_TRUE(busy.makeTile({0, 0, 2, 1}));
  const Map before = busy;
  // Placing still succeeds when the map cannot be stored as tiles. The tile's two cells are
  // written at (10, 3) and (11, 3), and the neighbour at (12, 3) is untouched.
  ASSERT_TRUE(busy.placeTile(10, 3, 0));
  EXPECT_FALSE(busy.storedAsTiles());
  EXPECT_EQ(busy.cell(10, 3), before.cell(0, 0));
  EXPECT_EQ(busy.cell(11, 3), before.cell(1, 0));
  EXPECT_EQ(busy.cell(12, 3), before.cell(12, 3));
}

// Every change that would need a 257th tile is refused, and leaves the map as it was.
TEST(Map, AChangeThatWouldOverfillTheSetChangesNothing) {
  Map full = Sized(32, 16, 1, 1);
  // The first 256 of the 512 blocks take every byte value once. The rest stay 0 and share tile 0,
  // so the set is exactly full.
  for (int i = 0; i < 256; ++i) full.setCell(i % 32, i / 32, static_cast<Byte>(i));
  ASSERT_TRUE(full.storeAsTiles());
  ASSERT_EQ(full.tileCount(), 256);
  // 256 blocks (i, 1) of two cells: no blank tile among them.
  Map partly = Sized(32, 16, 2, 1);
  for (int i = 0; i < 256; ++i) {
    partly.setCell(2 * (i % 16), i / 16, static_cast<Byte>(i));
    partly.setCell(2 * (i % 16) + 1, i / 16, 1);
  }
  ASSERT_TRUE(partly.storeAsTiles());
  ASSERT_EQ(partly.tileCount(), 256);

  struct Case {
    const char* name;
    // Several cases share one map. That works because a refused change must leave it as it was, so
    // each case starts with the same full set.
    Map* map;
    std::function<MapOutcome(Map&)> change;
  };
  // Each refused case needs a block that is not of the form (i, 1) with that i in place. Setting
  // cell (1, 0) to 200 would need (0, 200), and the tile made at (1, 1) would be (1, 17).
  const Case cases[] = {
      {"a cell", &partly, [](Map& m) { return m.setCell(1, 0, 200); }},
      {"a fill", &partly, [](Map& m) { return m.fill({4, 4, 3, 3}, 201); }},
      {"a block pasted", &partly,
       [](Map& m) { return m.placeBlock(5, 2, CellBlock{3, 1, {250, 251, 252}, {}}); }},
      {"a resize with new blank blocks", &partly, [](Map& m) { return m.resize(40, 20); }},
      {"a tile made", &partly, [](Map& m) { return m.makeTile({1, 1, 2, 1}); }},
      {"a tile made of one cell", &full, [](Map& m) { return m.makeTile({0, 0, 1, 1}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Map& map = *c.map;
    const Map before = map;
    map.takeChanges();
    const MapOutcome outcome = c.change(map);
    // This one succeeds even with a full set, because an equal tile is looked for before room for
    // a new one is needed.
    if (std::string(c.name) == "a tile made of one cell") {
      EXPECT_TRUE(outcome) << "cell 0 is tile 0 already";
      EXPECT_EQ(outcome.tile, 0);
      EXPECT_FALSE(outcome.added);
      continue;
    }
    EXPECT_FALSE(outcome);
    EXPECT_EQ(outcome.problem, kTileSetFull);
    EXPECT_TRUE(map == before);
    // A refusal must leave the record of changes empty too, or whoever reads it would act on a
    // change that never happened.
    EXPECT_TRUE(map.changes().empty());
  }
}

TEST(Map, MakingATileFindsTheEqualOneFirst) {
  Map map = Sized(6, 2);
  map.fill({0, 0, 2, 2}, 3);
  map.fill({4, 0, 2, 2}, 3);
  const MapOutcome first = map.makeTile({0, 0, 2, 2});
  ASSERT_TRUE(first);
  EXPECT_TRUE(first.added);
  const MapOutcome again = map.makeTile({4, 0, 2, 2});
  EXPECT_EQ(again.tile, first.tile);
  EXPECT_FALSE(again.added);
  // Columns 1 and 2 hold 3, 0 in both rows, which no tile equals yet, so a second tile is added.
  const MapOutcome offGrid = map.makeTile({1, 0, 2, 2});
  EXPECT_TRUE(offGrid.added) << "any block of the tile's size, on the grid or not";
  // The first is too wide. The others have the right size but run past the map's last column and
  // its last row, and are refused rather than cut.
  for (const MapRect wrong : {MapRect{0, 0, 3, 2}, MapRect{5, 0, 2, 2}, MapRect{0, 1, 2, 2}}) {
    const MapOutcome refused = map.makeTile(wrong);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.problem, "A tile is made of a block of 2 x 2 cells of the map.");
  }
  EXPECT_EQ(map.tileCount(), 2);
}

// Stored as tiles, a tile edited changes every place it stands; its places follow when the
// set is reordered or a tile taken out.
TEST(Map, EditingTheSetChangesEveryPlaceATileStands) {
  Map map = Sized(8, 4);
  map.fill({0, 0, 8, 4}, 1);
  map.fill({2, 0, 2, 2}, 2);
  map.fill({6, 2, 2, 2}, 2);
  map.fill({4, 2, 2, 2}, 3);
  ASSERT_TRUE(map.storeAsTiles());
  ASSERT_EQ(map.tileCount(), 3);  // 1s, 2s, 3s in the order met
  map.takeChanges();

  // The cells are given row by row, so 9 is the tile's upper left and 6 its lower right. Tile 1
  // stands at blocks (1, 0) and (3, 1), whose corners are read below.
  ASSERT_TRUE(map.replaceTile(1, Cells({9, 8, 7, 6})));
  EXPECT_EQ(map.cell(2, 0), 9);
  EXPECT_EQ(map.cell(7, 3), 6);
  EXPECT_EQ(map.cell(4, 2), 3);
  MapChanges changes = map.takeChanges();
  EXPECT_TRUE(changes.tiles.test(1));
  EXPECT_EQ(changes.cells.take().size(), 4u) << "two rows of each place";
  // A tile here has 2 x 2 = 4 cells, so three are refused.
  EXPECT_FALSE(map.replaceTile(1, Cells({1, 2, 3})));
  EXPECT_TRUE(Consistent(map));

  const Map beforeMove = map;
  // Tile 2 moves to the front and the others shift up by one: 0 becomes 1 and 1 becomes 2. The
  // tile map is renumbered to match, so no cell changes.
  ASSERT_TRUE(map.moveTile(2, 0));
  EXPECT_EQ(map.tileAt(2, 1), 0) << "the 3s are tile 0 now";
  EXPECT_EQ(map.tileAt(0, 0), 1);
  EXPECT_EQ(map.tileAt(1, 0), 2);
  EXPECT_TRUE(std::ranges::equal(map.cells(), beforeMove.cells()));
  ASSERT_TRUE(map.moveTile(0, 2));
  EXPECT_TRUE(map == beforeMove);

  const MapOutcome needsReplacement = map.deleteTile(1);
  EXPECT_FALSE(needsReplacement);
  EXPECT_EQ(needsReplacement.problem, "Tile 1 stands on the map: choose the tile that takes its places.");
  // The replacement is given by its number before the deletion. Tile 2 takes the places of tile 1
  // and then moves down to number 1 itself.
  ASSERT_TRUE(map.deleteTile(1, 2));
  EXPECT_EQ(map.tileCount(), 2);
  EXPECT_EQ(map.cell(2, 0), 3) << "the 3s took the places of the edited tile";
  EXPECT_EQ(map.tileAt(1, 0), 1);
  EXPECT_EQ(map.tileAt(0, 0), 0);
  EXPECT_TRUE(Consistent(map));

  map.storeAsCells();
  const Map cells = map;
  ASSERT_TRUE(map.replaceTile(0, Cells({5, 5, 5, 5})));
  EXPECT_TRUE(std::ranges::equal(map.cells(), cells.cells())) << "stored as cells, the map keeps its cells";
  // No replacement is needed here, because in a map stored as cells no tile stands anywhere.
  ASSERT_TRUE(map.deleteTile(0));
  EXPECT_EQ(map.tileCount(), 1);
}

TEST(Map, AResizeKeepsWhatFitsAndRoundsUpToWholeTiles) {
  Map map = Sized(4, 3);
  map.fill({0, 0, 4, 3}, 6);
  map.setRowFont(2, 2);
  ASSERT_TRUE(map.resize(5, 5));
  EXPECT_EQ(map.cell(3, 2), 6);
  EXPECT_EQ(map.cell(4, 2), 0);
  EXPECT_EQ(map.cell(0, 4), 0);
  EXPECT_EQ(map.rowFont(2), 2);
  EXPECT_EQ(map.rowFont(4), 1);
  ASSERT_TRUE(map.resize(2, 3));
  EXPECT_EQ(map.width(), 2);
  EXPECT_EQ(map.rowFont(2), 2);

  ASSERT_TRUE(map.storeAsTiles());
  EXPECT_EQ(map.height(), 4);
  // The map is stored as tiles now, so 5 x 5 is rounded up to 6 x 6, and the new blocks show the
  // blank tile of the set.
  ASSERT_TRUE(map.resize(5, 5));
  EXPECT_EQ(map.width(), 6);
  EXPECT_EQ(map.height(), 6);
  EXPECT_EQ(map.tileAt(2, 2), map.findTile(Cells({0, 0, 0, 0})));
  EXPECT_TRUE(Consistent(map));
  // Where up would pass 1024 cells, the largest whole number of tiles below.
  Map thirds = Sized(9, 9, 3, 3);
  ASSERT_TRUE(thirds.storeAsTiles());
  // Rounding 1024 up to threes would give 1026, past the limit, so the width becomes 341 * 3 =
  // 1023. The height has room and goes from 10 up to 12.
  ASSERT_TRUE(thirds.resize(1024, 10));
  EXPECT_EQ(thirds.width(), 1023);
  EXPECT_EQ(thirds.height(), 12);
  Map wide = Sized(1024, 3, 3, 3);
  // Unlike a resize, storing does not round down, since that would drop the last column of cells.
  // It is refused instead.
  const MapOutcome refused = wide.storeAsTiles();
  EXPECT_FALSE(refused);
  EXPECT_EQ(refused.problem, "A map of 3 x 3 tiles can be at most 1023 x 3 cells; this one is 1024 x 3.");

  // A new map keeps the set while the tile size stays, and stays stored as tiles.
  map.fill({0, 0, 2, 2}, 4);
  const int tiles = map.tileCount();
  // The size is still rounded, 7 x 3 to 8 x 4. The count stays the same because the set already
  // holds the blank tile that the new map needs.
  ASSERT_TRUE(map.newMap(7, 3, 2, 2));
  EXPECT_EQ(map.width(), 8);
  EXPECT_EQ(map.tileCount(), tiles);
  EXPECT_TRUE(map.storedAsTiles());
  EXPECT_TRUE(std::ranges::all_of(map.cells(), [](Byte b) { return b == 0; }));
  ASSERT_TRUE(map.newMap(7, 3, 3, 2));
  EXPECT_EQ(map.tileCount(), 1) << "the old tiles do not fit: only the blank one";
  map.storeAsCells();
  ASSERT_TRUE(map.newMap(7, 3, 3, 2));
  EXPECT_EQ(map.width(), 7);
  EXPECT_FALSE(map.storedAsTiles());
}

TEST(Map, TileNumbersComeFromTheTileMapOrTheSet) {
  Map map = Sized(4, 2);
  map.fill({2, 0, 2, 2}, 1);
  std::string problem;
  EXPECT_FALSE(map.tileNumbers(problem));
  EXPECT_EQ(problem, "the block at column 0, row 0 is no tile of the set");
  // The 1s are made into a tile first, so they are number 0 and the blank block is 1. The numbers
  // then read 1, 0 from left to right.
  map.makeTile({2, 0, 2, 2});
  map.makeTile({0, 0, 2, 2});
  EXPECT_EQ(*map.tileNumbers(problem), Cells({1, 0}));
  EXPECT_EQ(map.tileUses()[1], 1);
  map.resize(5, 2);
  EXPECT_FALSE(map.tileNumbers(problem));
  EXPECT_EQ(problem, "the map is not a whole number of 2 x 2 tiles (5 x 2 cells)");
  // Storing widens the map from 5 to 6 cells, and the new third block is blank, hence the last 1.
  map.storeAsTiles();
  EXPECT_EQ(*map.tileNumbers(problem), Cells({1, 0, 1}));
}

// Random changes on small maps, each a step of its own journal: the rule holds after each,
// the journal gives back the map before the step exactly, and then the map after it.
TEST(Map, TheJournalOfAStepUndoesAndRedoesItExactly) {
  std::mt19937 rng(24);
  // The lower bound of 1 keeps the remainder from dividing by zero. With an empty set it gives
  // tile number 0, so changes naming a tile that does not exist are tried too.
  const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(std::max(1, n))); };
  for (int round = 0; round < 40; ++round) {
    Map map = Sized(1 + pick(9), 1 + pick(7), 1 + pick(3), 1 + pick(3));
    for (int step = 0; step < 60; ++step) {
      SCOPED_TRACE("round " + std::to_string(round) + " step " + std::to_string(step));
      const Map before = map;
      MapChangeList journal;
      map.setJournal(&journal);
      // Few different codes make equal blocks common, so the changes often find a tile already in
      // the set as well as adding new ones.
      const auto code = [&] { return static_cast<Byte>(pick(4) == 0 ? 128 + pick(3) : pick(3)); };
      // A step may take several changes, as a stroke does, and of several kinds.
      for (int k = 0, n = 1 + pick(3); k < n; ++k) {
        // The corner runs from one cell before the map to one past it and the sides from 0 to 4,
        // so areas that are empty, partly outside or wholly outside all come up.
        const MapRect area{pick(map.width() + 2) - 1, pick(map.height() + 2) - 1, pick(5), pick(5)};
        const int kind = pick(15);
        SCOPED_TRACE("change " + std::to_string(kind));
        // The outcomes are ignored on purpose: a change may be refused, and the map must be
        // consistent and its journal exact all the same.
        switch (kind) {
          case 0: case 1: map.setCell(pick(map.width()), pick(map.height()), code()); break;
          case 2: map.fill(area, code()); break;
          case 3: map.setRowFont(pick(map.height()), 1 + pick(2)); break;
          case 4: map.placeBlock(area.x, area.y, map.block({pick(map.width()), pick(map.height()), 3, 2}, pick(2) == 1)); break;
          case 5: map.placeTile(pick(map.width()), pick(map.height()), pick(map.tileCount())); break;
          case 6: map.fillTile(area, pick(map.tileCount())); break;
          case 7: map.makeTile({pick(map.width()), pick(map.height()), map.tileWidth(), map.tileHeight()}); break;
          case 8: {
            std::vector<Byte> cells(static_cast<std::size_t>(map.tileCells()));
            for (Byte& b : cells) b = code();
            map.replaceTile(pick(map.tileCount()), cells);
            break;
          }
          case 9: map.deleteTile(pick(map.tileCount()), pick(map.tileCount())); break;
          case 10: map.moveTile(pick(map.tileCount()), pick(map.tileCount())); break;
          case 11: map.storeAsTiles(); break;
          case 12: map.storeAsCells(); break;
          case 13: map.resize(1 + pick(10), 1 + pick(8)); break;
          case 14: map.newMap(1 + pick(9), 1 + pick(7), 1 + pick(3), 1 + pick(3)); break;
        }
        ASSERT_TRUE(Consistent(map));
      }
      // The journal is detached before it is used, and before it goes out of scope at the end of
      // the step.
      map.setJournal(nullptr);
      journal.finish();
      const Map after = map;
      // A step may change nothing, or undo its own changes, so an entry is required only when the
      // map ends up different.
      if (!(map == before)) EXPECT_FALSE(journal.empty());
      // swapWith exchanges what the journal holds with what the map holds. The same call therefore
      // undoes the step the first time and redoes it the second.
      journal.swapWith(map);
      ASSERT_TRUE(map == before) << "undone";
      journal.swapWith(map);
      ASSERT_TRUE(map == after) << "redone";
      ASSERT_TRUE(Consistent(map));
    }
  }
}

TEST(Map, AJournalHoldsWhatTheStepChangedNotTheMap) {
  Map map = Sized(1024, 1024);
  MapChangeList stroke;
  map.setJournal(&stroke);
  for (int x = 0; x < 100; ++x) map.setCell(x, x, 1);
  for (int x = 0; x < 100; ++x) map.setCell(x, x, 2);  // the same cells again
  map.setJournal(nullptr);
  stroke.finish();
  // The second pass adds nothing: the journal already has the value each cell had before the step,
  // which is all that undoing needs.
  EXPECT_EQ(stroke.size(), 100u * 5) << "a first value and its index for each cell";
  MapChangeList resize;
  map.setJournal(&resize);
  map.resize(512, 512);
  EXPECT_GE(resize.size(), 1024u * 1024) << "a new size keeps the map that was";

  // A tile standing 100,000 times, edited: the step keeps the tile set, not the 400,000
  // cells it rewrote, and gives them back all the same; then stored as cells in the same
  // step, the map that was.
  Map tiled = Sized(1024, 1024);
  ASSERT_TRUE(tiled.storeAsTiles());
  tiled.placeBlock(0, 0, CellBlock{2, 2, {1, 2, 3, 4}, {}});
  const int tile = tiled.tileAt(0, 0);
  // There are 512 blocks to a row, and doubling turns block numbers into cell coordinates. The
  // last, k = 99999, is 195 * 512 + 159, so column 159 of tile row 195.
  for (int k = 0; k < 100000; ++k) tiled.placeTile(2 * (k % 512), 2 * (k / 512), tile);
  for (const bool thenAsCells : {false, true}) {
    SCOPED_TRACE(thenAsCells ? "then stored as cells" : "alone");
    const Map before = tiled;
    MapChangeList edit;
    tiled.setJournal(&edit);
    ASSERT_TRUE(tiled.replaceTile(tile, Cells({9, 8, 7, 6})));
    if (thenAsCells) tiled.storeAsCells();
    tiled.setJournal(nullptr);
    edit.finish();
    EXPECT_EQ(tiled.cell(2 * 159 + 1, 2 * 195 + 1), 6) << "the last of the 100,000 places";
    // The limit is far below the 400,000 cells rewritten, so it fails if the journal ever records
    // them one by one.
    if (!thenAsCells) EXPECT_LT(edit.size(), 4096u);
    const Map after = tiled;
    edit.swapWith(tiled);
    ASSERT_TRUE(tiled == before) << "undone";
    edit.swapWith(tiled);
    ASSERT_TRUE(tiled == after) << "redone";
    // A third swap undoes the edit again. Without it the second pass would replace the tile with
    // the cells it already has, and there would be no edit to journal.
    edit.swapWith(tiled);
  }
}

}  // namespace
}  // namespace tessarin
