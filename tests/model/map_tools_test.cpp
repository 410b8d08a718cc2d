// The map window's tools on an edit session of a bare document and its map, with hosts that
// write down what the tools ask of the windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/UndoHistory.h"
#include "tools/KeyboardCursor.h"
#include "tools/MapTools.h"

namespace tessarin {
namespace {

constexpr auto L = TMouseButton::mbLeft;
constexpr auto R = TMouseButton::mbRight;

struct Hosts final : ToolHost, MapToolHost {
  std::vector<std::string> calls;
  void selectCharacter(int characterIndex) override { calls.push_back("select " + std::to_string(characterIndex)); }
  void pixelDrawn(Cell) override {}
  void selectionStarted(Picture, Cell) override {}
  void selectionSpans(Picture, int, int) override {}
  void selectionCleared() override {}
  void showPasteTarget(Picture, Cell) override {}
  void hidePasteTarget(Picture) override {}
  bool pasteBlock(Picture) override { return true; }
  void refused(const std::string& problem) override { calls.push_back("refused " + problem); }
  void tileMade(int tile, bool added) override {
    calls.push_back("tile " + std::to_string(tile) + (added ? " added" : " found"));
  }
  std::vector<std::string> take() { return std::exchange(calls, {}); }
};

using Calls = std::vector<std::string>;

class MapTools : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(document.editMap().newMap(20, 12, 2, 2)); }
  Map& map() { return document.editMap(); }
  // A stroke of the tool from the first cell through the others, let go on the last.
  void stroke(Tool& tool, std::vector<Cell> cells, TMouseButton button = L, TShiftState modifiers = 0) {
    tool.press(session, cells.front(), button, modifiers | ButtonFlag(button));
    for (std::size_t i = 1; i < cells.size(); ++i) tool.move(session, cells[i], modifiers | ButtonFlag(button));
    tool.release(session, cells.back(), button, modifiers);
  }
  // A 2 x 2 block of codes with its first cell at (x, y).
  void block(int x, int y, Byte a, Byte b, Byte c, Byte d) {
    map().placeBlock(x, y, CellBlock{2, 2, {a, b, c, d}, {}});
  }

  Document document;
  Hosts hosts;
  std::uint16_t character = 0x21;
  Byte ac = 2;
  EditSession session{document, hosts, character, ac};
  MapToolState state{hosts};
  MapPenTool pen{state};
  MapRectangleTool rectangle{state};
  MapFillTool fill{state};
  MakeTileTool makeTile{state};
};

TEST_F(MapTools, ThePenPlacesTheCharactersCodeInEachCellAStrokeEnters) {
  character = 256 + 0x80 + 0x21;  // font 2's inverse form: the row's font decides the glyph
  stroke(pen, {{3, 4}, {4, 4}, {4, 4}, {5, 5}, {30, 5}, {-1, 5}});
  for (const Cell c : {Cell{3, 4}, Cell{4, 4}, Cell{5, 5}}) EXPECT_EQ(map().cell(c.column, c.row), 0xA1);
  EXPECT_EQ(map().changes().cells.rects().size(), 3u) << "each cell once; off the map nothing";
  EXPECT_FALSE(pen.stroking());

  // With Ctrl a press places once and starts no stroke.
  character = 0x05;
  stroke(pen, {{0, 0}, {1, 0}}, L, ssCtrl);
  EXPECT_EQ(map().cell(0, 0), 0x05);
  EXPECT_EQ(map().cell(1, 0), 0);
  pen.press(session, {25, 0}, L, ssLeft);
  EXPECT_FALSE(pen.stroking()) << "a press off the map starts nothing";
  EXPECT_TRUE(hosts.take().empty());
}

TEST_F(MapTools, TheRightButtonPicksTheCharacterOrTheTileUnderThePointer) {
  map().setCell(6, 2, 0x41);
  map().setRowFont(3, 2);
  map().setCell(6, 3, 0x42);
  pen.press(session, {6, 2}, R, ssRight);
  pen.press(session, {6, 3}, R, ssRight);
  EXPECT_EQ(hosts.take(), (Calls{"select 65", "select 322"}));

  // With a tile in the brush: the tile the block is, or equals; else the character.
  block(4, 2, 1, 2, 3, 4);
  ASSERT_TRUE(map().makeTile({4, 2, 2, 2}));  // tile 0
  ASSERT_TRUE(map().makeTile({0, 0, 2, 2}));  // tile 1, blank
  state.brush = {true, 1};
  pen.press(session, {5, 3}, R, ssRight);
  EXPECT_EQ(state.brush, (MapBrush{true, 0})) << "stored as cells: the tile the block equals";
  ASSERT_TRUE(map().storeAsTiles());
  pen.press(session, {0, 1}, R, ssRight);
  EXPECT_EQ(state.brush, (MapBrush{true, 1}));
  map().setCell(9, 9, 0x33);  // a block no tile was: a new tile
  pen.press(session, {8, 8}, R, ssRight);
  EXPECT_EQ(state.brush.number, map().tileAt(4, 4));
  EXPECT_TRUE(hosts.take().empty());
  state.brush = {};
  pen.press(session, {9, 9}, R, ssRight);
  EXPECT_EQ(hosts.take(), (Calls{"select 51"}));
}

TEST_F(MapTools, TheTilePenPlacesATileOnceInEachBlockAStrokeEnters) {
  block(0, 0, 1, 2, 3, 4);
  ASSERT_TRUE(map().makeTile({0, 0, 2, 2}));
  state.brush = {true, 0};
  document.clearJournal();
  const Map before = map();
  // (7, 3) and (6, 2) share a block; (9, 3) is the next one.
  stroke(pen, {{7, 3}, {6, 2}, {7, 2}, {9, 3}});
  EXPECT_TRUE(map().storedAsTiles()) << "a map drawn with the tile pen is stored as tiles";
  EXPECT_EQ(map().tileAt(3, 1), 0);
  EXPECT_EQ(map().tileAt(4, 1), 0);
  EXPECT_EQ(map().cell(6, 2), 1);
  EXPECT_EQ(map().cell(9, 3), 4);
  EXPECT_EQ(map().tileAt(2, 1), map().tileAt(0, 5)) << "the other blocks stay blank";
  // The stroke, the storing as tiles with it, is one step of the one history.
  UndoHistory history;
  ASSERT_TRUE(history.record(document.takeStep()));
  history.undo(document);
  EXPECT_EQ(document.map(), before);
  history.redo(document);
  EXPECT_EQ(document.map().tileAt(4, 1), 0);
}

TEST_F(MapTools, OnAMapThatCannotBeStoredAsTilesTheTilePenPlacesTheTilesCells) {
  // 272 blocks of 2 x 2, no two alike: more than a set holds.
  ASSERT_TRUE(map().newMap(34, 32, 2, 2));
  for (int k = 0; k < 272; ++k) block(2 * (k % 17), 2 * (k / 17), static_cast<Byte>(k), static_cast<Byte>(k / 256 + 1), 0, 0);
  map().setCell(0, 0, 0xEE);
  ASSERT_TRUE(map().makeTile({0, 0, 2, 2}));
  state.brush = {true, 0};
  stroke(pen, {{5, 5}, {7, 5}, {9, 4}, {9, 4}, {11, 5}});
  EXPECT_FALSE(map().storedAsTiles());
  for (const int x : {4, 6, 8, 10}) {
    EXPECT_EQ(map().cell(x, 4), 0xEE) << x;
    EXPECT_EQ(map().cell(x + 1, 4), 1) << x;
    EXPECT_EQ(map().cell(x, 5), 0) << x;
  }
  EXPECT_TRUE(hosts.take().empty()) << "the cells are placed: nothing is refused";
}

TEST_F(MapTools, AChangeTheMapRefusesIsToldOnceAStrokeAndChangesNothing) {
  // 256 blocks of 2 x 2, each its own tile, fill the set.
  ASSERT_TRUE(map().newMap(32, 32, 2, 2));
  for (int k = 0; k < 256; ++k) block(2 * (k % 16), 2 * (k / 16), static_cast<Byte>(k), 0, 0, 0);
  ASSERT_TRUE(map().storeAsTiles());
  ASSERT_EQ(map().tileCount(), 256);
  const Map before = map();
  character = 0x80;  // no tile has it
  stroke(pen, {{1, 1}, {2, 1}, {3, 1}});
  EXPECT_EQ(hosts.take(), (Calls{"refused The tile set is full: it holds 256 tiles."}));
  EXPECT_EQ(map(), before);
}

TEST_F(MapTools, TheRectangleSelectsTheBlockBetweenItsCornersCutToTheMap) {
  map().takeChanges();
  stroke(rectangle, {{5, 5}, {2, 7}, {-4, 40}});
  EXPECT_EQ(state.selection.x, 0);
  EXPECT_EQ(state.selection.y, 5);
  EXPECT_EQ(state.selection.width, 6);
  EXPECT_EQ(state.selection.height, 7);
  rectangle.press(session, {1, 1}, R, ssRight);
  EXPECT_TRUE(state.selection.empty());
  stroke(rectangle, {{19, 11}});
  EXPECT_EQ(state.selection.width, 1);
  EXPECT_TRUE(map().changes().empty()) << "selecting changes nothing";
}

TEST_F(MapTools, TheFillFillsTheRectangleWithTheCharacterOrWholeTiles) {
  stroke(fill, {{1, 1}, {3, 2}});
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(map().cell(x, y), x >= 1 && x <= 3 && y >= 1 && y <= 2 ? 0x21 : 0) << x << "," << y;
  // A tile in every block the rectangle touches.
  block(10, 0, 5, 6, 7, 8);
  ASSERT_TRUE(map().makeTile({10, 0, 2, 2}));
  state.brush = {true, map().tileCount() - 1};
  stroke(fill, {{5, 5}, {6, 6}});
  EXPECT_EQ(map().cell(4, 4), 5) << "the block of (5, 5)";
  EXPECT_EQ(map().cell(7, 7), 8);
  EXPECT_EQ(map().cell(8, 8), 0);
  // Stored as tiles, a fill with a character fills whole tiles.
  state.brush = {};
  stroke(fill, {{0, 9}});
  EXPECT_EQ(map().cell(1, 8), 0x21);
  EXPECT_EQ(map().cell(0, 9), 0x21);
}

TEST_F(MapTools, MakeTileMakesTheBlockATileOrFindsTheOneItEquals) {
  block(3, 3, 1, 2, 3, 4);
  makeTile.press(session, {3, 3}, L, ssLeft);
  makeTile.press(session, {0, 0}, L, ssLeft);
  makeTile.press(session, {3, 3}, L, ssLeft);
  EXPECT_EQ(hosts.take(), (Calls{"tile 0 added", "tile 1 added", "tile 0 found"}));
  EXPECT_EQ(state.brush, (MapBrush{true, 0})) << "the brush places the tile made";
  EXPECT_EQ(state.selection.x, 3);
  makeTile.press(session, {19, 5}, L, ssLeft);
  EXPECT_EQ(hosts.take(), (Calls{"refused A tile is made of a block of 2 x 2 cells of the map."}));
  // Stored as tiles, the block of the tile grid that holds the cell.
  ASSERT_TRUE(map().storeAsTiles());
  makeTile.press(session, {5, 4}, L, ssLeft);
  EXPECT_EQ(state.selection.x, 4);
  EXPECT_EQ(state.selection.y, 4);
}

TEST_F(MapTools, TheKeyboardDrawsWithThePenAsTheMouseDoes) {
  KeyboardCursor cursor;
  const CursorPicture picture{cursor, CellGrid{map().width(), map().height(), 16, 16}, pen};
  CursorKeyDown(picture, session, TCursorKey::Right, 0);
  CursorKeyDown(picture, session, TCursorKey::Space, 0);
  EXPECT_TRUE(pen.stroking());
  CursorKeyDown(picture, session, TCursorKey::Down, 0);
  CursorKeyUp(picture, session, TCursorKey::Space, 0);
  EXPECT_FALSE(pen.stroking());
  EXPECT_EQ(map().cell(1, 0), 0x21);
  EXPECT_EQ(map().cell(1, 1), 0x21);
  CursorKeyDown(picture, session, TCursorKey::Space, ssShift);
  CursorKeyUp(picture, session, TCursorKey::Space, ssShift);
  EXPECT_EQ(hosts.take(), (Calls{"select 33"})) << "Shift+Space picks";
}

}  // namespace
}  // namespace tessarin
