// The tools on an edit session of a bare document, with a host that writes down what the
// tools ask of the window: on grids of any size, without a window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/DrawTool.h"
#include "tools/KeyboardCursor.h"
#include "tools/MegaCopyTool.h"
#include "tools/ToolSwitch.h"

namespace tessarin {
namespace {

constexpr auto L = TMouseButton::mbLeft;
constexpr auto R = TMouseButton::mbRight;

std::string Name(Picture p) { return p == Picture::View ? "view" : p == Picture::FontMap ? "map" : "none"; }
std::string At(Cell c) { return std::to_string(c.column) + "," + std::to_string(c.row); }

struct RecordingHost final : ToolHost {
  std::vector<std::string> calls;
  bool pasteSucceeds = true;

  void selectCharacter(int characterIndex) override { calls.push_back("select " + std::to_string(characterIndex)); }
  void pixelDrawn(Cell pixel) override { calls.push_back("pixel " + At(pixel)); }
  void selectionStarted(Picture picture, Cell first) override { calls.push_back("start " + Name(picture) + " " + At(first)); }
  void selectionSpans(Picture picture, int columns, int rows) override {
    calls.push_back("span " + Name(picture) + " " + At({columns, rows}));
  }
  void selectionCleared() override { calls.push_back("cleared"); }
  void showPasteTarget(Picture picture, Cell target) override { calls.push_back("target " + Name(picture) + " " + At(target)); }
  void hidePasteTarget(Picture picture) override { calls.push_back("hide " + Name(picture)); }
  bool pasteBlock(Picture into) override {
    calls.push_back("paste " + Name(into));
    return pasteSucceeds;
  }
  std::vector<std::string> take() { return std::exchange(calls, {}); }
};

class Tools : public ::testing::Test {
 protected:
  Document document;
  RecordingHost host;
  std::uint16_t character = 0;
  Byte ac = 2;
  EditSession session{document, host, character, ac};
};

using Calls = std::vector<std::string>;

TEST(CellGrids, PointsBecomeCellsAlsoBeyondTheEdges) {
  constexpr CellGrid grid{5, 4, 16, 10};
  struct Case {
    int x, y;
    Cell at, atOrBeside;
  };
  const Case cases[] = {
      {0, 0, {0, 0}, {0, 0}},        {79, 39, {4, 3}, {4, 3}},     {80, 40, {5, 4}, {5, 4}},
      {-1, -1, {-1, -1}, {0, 0}},    {-15, -9, {-1, -1}, {0, 0}},  {-16, -10, {-1, -1}, {-1, -1}},
      {-17, 5, {-2, 0}, {-2, 0}},    {-40, -25, {-3, -3}, {-3, -3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
    EXPECT_EQ(grid.cellAt(c.x, c.y), c.at);
    EXPECT_EQ(grid.cellAtOrBeside(c.x, c.y), c.atOrBeside);
  }
  EXPECT_EQ(grid.clamp({7, -3}), (Cell{4, 0}));
  EXPECT_TRUE(grid.contains({4, 3}));
  EXPECT_FALSE(grid.contains({5, 0}));
  EXPECT_FALSE(grid.contains({0, -1}));
}

// Selecting and pasting a block in a grid of any size: a 6 x 4 grid, a 2 x 2 block.
TEST_F(Tools, MegaCopySelectsAndPastesInAGridOfItsOwnSize) {
  MegaCopyTool tool(Picture::View, {6, 4, 8, 8});
  tool.press(session, {1, 1}, R, ssRight);  // only the left button selects
  EXPECT_EQ(session.megaCopy.megaCopyStatus, TMegaCopyStatus::None);
  tool.press(session, {1, 1}, L, ssLeft);
  tool.move(session, {2, 2}, ssLeft);
  tool.move(session, {-5, 9}, ssLeft);  // below the grid: the frame does not follow
  tool.release(session, {6, 2}, L, 0);  // beyond the right edge: the drag goes on
  EXPECT_EQ(session.megaCopy.megaCopyStatus, TMegaCopyStatus::Selecting);
  tool.release(session, {2, 2}, L, 0);
  EXPECT_EQ(host.take(), (Calls{"start view 1,1", "span view 2,2"}));
  EXPECT_EQ(session.selection.picture, Picture::View);
  EXPECT_EQ(session.selection.copyRange, (TRect{1, 1, 2, 2}));
  EXPECT_EQ(session.megaCopy.megaCopyStatus, TMegaCopyStatus::Selected);

  // The block fits with its first cell up to column 4 and row 2.
  session.megaCopy.megaCopyStatus = TMegaCopyStatus::Pasting;
  tool.move(session, {4, 2}, 0);
  tool.move(session, {5, 2}, 0);
  tool.move(session, {4, 3}, 0);
  tool.move(session, {-1, 0}, 0);
  EXPECT_EQ(host.take(), (Calls{"target view 4,2", "hide view", "hide view", "hide view"}));
  tool.press(session, {5, 0}, L, ssLeft);  // where it does not fit: nothing
  EXPECT_TRUE(host.take().empty());
  // A paste that stops at a bad byte leaves the paste armed; one that ends disarms it.
  host.pasteSucceeds = false;
  tool.press(session, {3, 1}, L, ssLeft);
  EXPECT_EQ(session.megaCopy.copyTarget, (TPoint{3, 1}));
  EXPECT_EQ(session.megaCopy.megaCopyStatus, TMegaCopyStatus::Pasting);
  host.pasteSucceeds = true;
  tool.press(session, {0, 0}, L, ssLeft);
  EXPECT_EQ(host.take(), (Calls{"paste view", "paste view", "hide map", "hide view"}));
  EXPECT_EQ(session.megaCopy.megaCopyStatus, TMegaCopyStatus::Selected);
  EXPECT_EQ(session.selection.copyRange, (TRect{1, 1, 2, 2}));  // the same selection copies again

  // In the font map a press also selects its cell's character; a right double click gives
  // a paste up.
  MegaCopyTool map(Picture::FontMap, {32, 16, 16, 16});
  session.megaCopy.megaCopyStatus = TMegaCopyStatus::Pasting;
  map.press(session, {3, 2}, R, ssRight | ssDouble);
  EXPECT_EQ(host.take(), (Calls{"select 67", "hide map", "hide view"}));
  EXPECT_EQ(session.megaCopy.megaCopyStatus, TMegaCopyStatus::Selected);
  // Esc during a drag ends it with nothing selected.
  map.press(session, {3, 2}, L, ssLeft);
  MegaCopyTool::Reset(session);
  EXPECT_EQ(host.take(), (Calls{"select 67", "start map 3,2", "cleared"}));
  EXPECT_EQ(session.megaCopy.megaCopyStatus, TMegaCopyStatus::None);
}

TEST_F(Tools, TheKeyboardCursorDrivesAToolAtItsCell) {
  struct Recorder final : Tool {
    std::vector<std::string> events;
    void press(EditSession&, Cell cell, TMouseButton button, TShiftState modifiers) override {
      events.push_back(std::string("press ") + (button == R ? "right " : "left ") + At(cell) + " " +
                       std::to_string(modifiers));
    }
    void move(EditSession&, Cell cell, TShiftState modifiers) override {
      events.push_back("move " + At(cell) + " " + std::to_string(modifiers));
    }
    void release(EditSession&, Cell cell, TMouseButton, TShiftState) override { events.push_back("release " + At(cell)); }
  } tool;
  KeyboardCursor cursor{{9, 9}};
  CursorPicture picture{cursor, {3, 2, 10, 10}, tool};
  using K = TCursorKey;
  CursorKeyDown(picture, session, K::Right, 0);  // from the nearest cell, (2, 1)
  CursorKeyDown(picture, session, K::Space, ssShift | ssCtrl);
  CursorKeyDown(picture, session, K::Space, ssShift | ssCtrl);  // the key's repeat
  CursorKeyDown(picture, session, K::Left, ssShift);
  CursorKeyUp(picture, session, K::Space, ssCtrl);
  CursorKeyUp(picture, session, K::Space, 0);  // already let go
  const std::string ctrlRight = std::to_string(ssCtrl | ssRight);
  EXPECT_EQ(tool.events, (std::vector<std::string>{"move 2,1 0", "press right 2,1 " + ctrlRight,
                                                   "move 1,1 " + std::to_string(ssRight), "release 1,1"}));
  // Where Shift is no button it goes with the left one.
  tool.events.clear();
  picture.shiftIsRightButton = false;
  CursorKeyDown(picture, session, K::Space, ssShift);
  EXPECT_EQ(tool.events, (std::vector<std::string>{"press left 1,1 " + std::to_string(ssShift | ssLeft)}));
}

// A drag the first tool began ends with the button even when the second took over since.
TEST_F(Tools, ASwitchGivesEveryReleaseToTheFirstTool) {
  DrawTool first, second;
  bool secondOn = false;
  ToolSwitch tools(first, second, secondOn);
  tools.press(session, {0, 0}, L, ssLeft);
  EXPECT_TRUE(first.clck);
  secondOn = true;
  tools.press(session, {1, 0}, L, ssLeft);
  EXPECT_TRUE(second.clck);
  tools.release(session, {1, 0}, L, 0);
  EXPECT_FALSE(first.clck);
  EXPECT_FALSE(second.clck);
  secondOn = false;
  second.clck = true;
  tools.release(session, {1, 0}, L, 0);
  EXPECT_TRUE(second.clck);
}

}  // namespace
}  // namespace tessarin
