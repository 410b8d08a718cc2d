/*
 * Drives the editor's MegaCopy mode through mouse handlers and actions and checks its state,
 * frames, previews and documents. A selection runs None, Selecting, Selected: a left press anchors
 * it, moves grow its frame, and a release inside the image fixes copyRange. The paste command then
 * enters Pasting, where moves place a target frame and preview, and a press on a cell where the
 * block fits pastes and returns to Selected. The font map and the view share one state and one
 * copyRange but have frames of their own, those of the view ending in v. The order matters: mode
 * on, select, copy, paste command, then the target.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "clipboard_support.h"

namespace tessarin::testing {
namespace {

using S = TMegaCopyStatus;

// Gives the state as text for failure messages. The switch has no default, so a compiler that
// checks enum switches can point out an enumerator added later; the last return covers a value
// outside the enumerators.
const char* Name(S s) {
  switch (s) {
    case S::None: return "None";
    case S::Selecting: return "Selecting";
    case S::Selected: return "Selected";
    case S::Pasting: return "Pasting";
  }
  return "?";
}

class MegaCopy : public ClipboardEditor {
 protected:
  // Drives the mode into a state the way the user does: a 3 x 3 drag from (3, 2) to (5, 4)
  // in the font map, copied and armed.
  void reach(S state) {
    // Switching the mode on restarts the machine at None even if it is already on, so one test can
    // call reach again and again without the last state leaking into the next.
    megaCopy(true);
    if (state == S::None) return;
    pressMap(3, 2);
    if (state == S::Selecting) return;
    moveMap(5, 4);
    releaseMap(5, 4);
    if (state == S::Selected) return;
    copy();
    pasteCommand();
  }

  // Pixel points of the images for presses that are not cell-centred.
  void releaseMapAt(int x, int y) { f.I_fnMouseUp(TMouseButton::mbLeft, 0, x, y); }
  // Takes raw pixels, unlike releaseView, so a test can let go at negative coordinates or past the
  // 640 x 416 image. The shift state is 0 because the button is already up when the release
  // arrives.
  void releaseViewAt(int x, int y) { f.i_viewMouseUp(TMouseButton::mbLeft, 0, x, y); }

  // A frame lies 2 pixels outside its cells on each side, so n cells of 16 pixels give a side of
  // 16 * n + 4: 20 for one cell, 36 for two, 52 for three. The text in what tells apart the calls,
  // which would otherwise fail at the same place.
  void expectFrame(const TShape& frame, int left, int top, int width, int height, const char* what) {
    EXPECT_EQ(frame.Left, left) << what;
    EXPECT_EQ(frame.Top, top) << what;
    EXPECT_EQ(frame.Width, width) << what;
    EXPECT_EQ(frame.Height, height) << what;
  }
};

// ---- switching the mode ----

TEST_F(MegaCopy, SwitchingOnDisablesEditingAndRestartsTheStateMachine) {
  // An ordinary press before the mode is on, at column 6, row 2. The selection reach makes next
  // starts at another cell, (3, 2), so the frame saved below comes from that later press.
  f.I_fnMouseDown(TMouseButton::mbLeft, 0, 16 * 6 + 4, 16 * 2 + 4);
  reach(S::Selected);
  megaCopy(false);
  ASSERT_EQ(f.session.megaCopy.megaCopyStatus, S::Selected) << "kept while the mode is off";
  const TShape frame = f.Shape1;

  megaCopy(true);
  EXPECT_EQ(f.session.megaCopy.megaCopyStatus, S::None);
  EXPECT_TRUE(f.b_enterText.Enabled);
  EXPECT_FALSE(f.i_ch.Visible);
  EXPECT_FALSE(f.b_colorSwitch.Enabled);
  EXPECT_FALSE(f.b_colorSwSetup.Enabled);
  for (TAction* action : f.ActionListNormalModeOnly) {
    EXPECT_FALSE(action->Enabled) << action->Name;
    EXPECT_FALSE(f.ExecuteAction(*action)) << action->Name;
  }
  // Copy, paste and Esc drive MegaCopy itself, so they must stay enabled while the normal-mode
  // actions are off.
  for (const char* name : {"Clipboard_copy", "Clipboard_paste", "EscapePressed"})
    EXPECT_TRUE(f.controls.FindAction(name)->Enabled) << name;
  // The cursor frame stays where the character under edit is.
  EXPECT_TRUE(f.Shape1.Visible);
  expectFrame(f.Shape1, frame.Left, frame.Top, 20, 20, "Shape1");
}

// Leaves the mode from its busiest state, a paste armed with the preview showing, once for each
// colour mode. What must come back depends on that mode: the colour switch buttons are enabled in
// Graphics 12 alone, and the actions with Tag 2 in Graphics 0 alone.
TEST_F(MegaCopy, SwitchingOffRestoresTheEditorForTheColourMode) {
  for (bool gfx : {false, true}) {
    SCOPED_TRACE(gfx ? "Graphics 12" : "Graphics 0");
    if (f.document.gfx() != gfx) f.b_gfxClick();
    const std::string status = f.l_char.Caption;
    reach(S::Selected);
    dragView(2, 2, 6, 5);  // the view's frame grows, the font map's is hidden
    moveMap(0, 0);
    pressMap(9, 3, ssRight);  // stores cell 105 and nothing else
    copy();
    pasteCommand();
    moveView(1, 1);
    // Columns 2 to 6 are five cells: 16 * 5 + 4 = 84. The target frame has taken the block's size,
    // which leaving the mode must set back to 20.
    ASSERT_EQ(f.Shape2v.Width, 16 * 5 + 4);
    ASSERT_FALSE(f.Shape1.Visible);
    EXPECT_EQ(f.l_char.Caption, status) << "a MegaCopy press does not redraw the editor";

    megaCopy(false);
    EXPECT_FALSE(f.b_enterText.Enabled);
    EXPECT_TRUE(f.i_ch.Visible);
    EXPECT_TRUE(f.Shape1.Visible);
    expectFrame(f.Shape1, f.I_fn.Left + 16 * 9 - 2, f.I_fn.Top + 16 * 3 - 2, 20, 20, "Shape1");
    EXPECT_FALSE(f.Shape1v.Visible);
    EXPECT_EQ(f.Shape2v.Width, 20);
    EXPECT_EQ(f.Shape2v.Height, 20);
    // The right press at column 9, row 3 stored 3 * 32 + 9 = 105, and that becomes the character
    // under edit once the mode is off.
    EXPECT_EQ(f.selectedCharacterIndex, 105);
    // The 5 x 4 selection is gone: the range shrinks to the one cell of the character under edit.
    EXPECT_EQ(f.session.selection.copyRange, (TRect{9, 3, 9, 3}));
    EXPECT_EQ(f.l_char.Caption, "Char: Font 1 $69 #105");
    EXPECT_EQ(f.b_colorSwitch.Enabled, gfx);
    EXPECT_EQ(f.b_colorSwSetup.Enabled, gfx);
    for (TAction* action : f.ActionListNormalModeOnly)
      EXPECT_EQ(action->Enabled, action->Tag != 2 || !gfx) << action->Name;
    EXPECT_EQ(f.session.megaCopy.megaCopyStatus, S::Pasting) << "the state is kept";
    EXPECT_TRUE(f.ImageMegaCopyV.Visible) << "only leaving the view hides the preview";
    // Esc belongs to MegaCopy only.
    escape();
    EXPECT_EQ(f.session.megaCopy.megaCopyStatus, S::Pasting);
    // Hides the preview that survived the switch, so the second pass does not start with it
    // showing.
    f.i_viewMouseLeave();
  }
}

// ---- the state machine ----

TEST_F(MegaCopy, EveryEventMovesTheStateAsTheTableSays) {
  using Event = std::function<void()>;
  // One transition: the state reach sets up, a name for the failure message, the event to send and
  // the state expected after it. An event that must be ignored has the same state in from and to.
  struct Row {
    S from;
    const char* event;
    Event act;
    S to;
  };
  // With the 3 x 3 range of reach(), map targets fit in columns 0..29 and rows 0..13, view
  // targets in columns 0..37 and lines 0..23.
  const std::vector<Row> rows = {
      {S::None, "left press in the map", [&] { pressMap(8, 8); }, S::Selecting},
      {S::None, "left press in the view", [&] { pressView(8, 8); }, S::Selecting},
      {S::None, "left press beyond the map", [&] { f.I_fnMouseDown(TMouseButton::mbLeft, ssLeft, 512, 8); }, S::None},
      {S::None, "left press beyond the view", [&] { f.i_viewMouseDown(TMouseButton::mbLeft, ssLeft, 8, 416); }, S::None},
      {S::None, "right press in the map", [&] { pressMap(8, 8, ssRight); }, S::None},
      {S::None, "middle press in the view", [&] { pressView(8, 8, ssMiddle); }, S::None},
      {S::None, "left button without it in the shift state",
       [&] { f.I_fnMouseDown(TMouseButton::mbLeft, 0, 8, 8); }, S::None},
      {S::None, "release", [&] { releaseMap(8, 8); }, S::None},
      {S::None, "Esc", [&] { escape(); }, S::None},
      {S::None, "paste command", [&] { pasteCommand(); }, S::Pasting},
      {S::Selected, "left press in the map", [&] { pressMap(0, 0); }, S::Selecting},
      {S::Selected, "left press in the view", [&] { pressView(39, 25); }, S::Selecting},
      {S::Selected, "right press in the view", [&] { pressView(3, 3, ssRight); }, S::Selected},
      {S::Selected, "Esc", [&] { escape(); }, S::Selected},
      {S::Selected, "paste command", [&] { pasteCommand(); }, S::Pasting},
      {S::Selecting, "move in the map", [&] { moveMap(9, 9); }, S::Selecting},
      {S::Selecting, "left press", [&] { pressMap(9, 9); }, S::Selecting},
      {S::Selecting, "right double click in the view", [&] { pressView(9, 9, ssRight | ssDouble); }, S::Selecting},
      {S::Selecting, "release in the map", [&] { releaseMap(9, 9); }, S::Selected},
      {S::Selecting, "release on the last pixel", [&] { releaseMapAt(511, 255); }, S::Selected},
      {S::Selecting, "release beyond the right edge", [&] { releaseMapAt(512, 8); }, S::Selecting},
      {S::Selecting, "release beyond the bottom edge", [&] { releaseMapAt(8, 256); }, S::Selecting},
      {S::Selecting, "release beyond the view", [&] { releaseViewAt(640, 8); }, S::Selecting},
      {S::Selecting, "Esc", [&] { escape(); }, S::None},
      {S::Selecting, "paste command", [&] { pasteCommand(); }, S::Pasting},
      {S::Pasting, "move in the map", [&] { moveMap(0, 0); }, S::Pasting},
      {S::Pasting, "move in the view", [&] { moveView(39, 25); }, S::Pasting},
      {S::Pasting, "left press on a map target", [&] { pressMap(29, 13); }, S::Selected},
      {S::Pasting, "left press on a view target", [&] { pressView(37, 23); }, S::Selected},
      {S::Pasting, "right double click on a map target", [&] { pressMap(0, 0, ssRight | ssDouble); }, S::Selected},
      {S::Pasting, "right double click on a view target", [&] { pressView(0, 0, ssRight | ssDouble); }, S::Selected},
      {S::Pasting, "right click on a map target", [&] { pressMap(0, 0, ssRight); }, S::Pasting},
      {S::Pasting, "right click on a view target", [&] { pressView(0, 0, ssRight); }, S::Pasting},
      {S::Pasting, "left double click on a view target", [&] { pressView(1, 1, ssLeft | ssDouble); }, S::Selected},
      {S::Pasting, "left press where the block does not fit", [&] { pressMap(30, 0); }, S::Pasting},
      {S::Pasting, "left press below the view's targets", [&] { pressView(0, 24); }, S::Pasting},
      {S::Pasting, "right double click where it does not fit", [&] { pressMap(0, 14, ssRight | ssDouble); },
       S::Pasting},
      {S::Pasting, "release", [&] { releaseMap(0, 0); }, S::Pasting},
      {S::Pasting, "Esc", [&] { escape(); }, S::Selected},
      {S::Pasting, "paste command", [&] { pasteCommand(); }, S::Pasting},
  };
  for (const Row& row : rows) {
    reach(row.from);
    // Checks the starting state first, so that a broken setup is not mistaken for a wrong
    // transition.
    ASSERT_EQ(f.session.megaCopy.megaCopyStatus, row.from);
    row.act();
    EXPECT_EQ(f.session.megaCopy.megaCopyStatus, row.to) << Name(row.from) << ", " << row.event;
  }
}

// Follows the frame through a drag to the right and down. The range is inclusive at both ends, so
// columns 3 to 5 are three cells and the frame ends 3 * 16 + 4 = 52 wide.
TEST_F(MegaCopy, AForwardDragSelectsTheRectangle) {
  reach(S::None);
  pressMap(3, 2);
  EXPECT_EQ(f.selectedCharacterIndex, 67) << "the press stores the cell";
  EXPECT_EQ(f.session.selection.copyRange.Left, 3);
  EXPECT_EQ(f.session.selection.copyRange.Top, 2);
  EXPECT_TRUE(f.Shape1.Visible);
  EXPECT_FALSE(f.Shape1v.Visible);
  const int left = f.I_fn.Left + 48 - 2, top = f.I_fn.Top + 32 - 2;
  expectFrame(f.Shape1, left, top, 20, 20, "pressed");
  moveMap(4, 3);
  expectFrame(f.Shape1, left, top, 36, 36, "one cell on");
  // The map is 512 x 256 pixels, so (600, 600) lies past both far edges. Such a move leaves the
  // frame at its last size instead of stretching it to the edge.
  f.I_fnMouseMove(ssLeft, 600, 600);
  expectFrame(f.Shape1, left, top, 36, 36, "a move beyond the map is ignored");
  moveMap(5, 4);
  releaseMap(5, 4);
  EXPECT_EQ(f.session.megaCopy.megaCopyStatus, S::Selected);
  EXPECT_EQ(f.session.selection.copyRange, (TRect{3, 2, 5, 4}));
  expectFrame(f.Shape1, left, top, 52, 52, "released");
}

// The pressed cell is a fixed top left corner: a drag up or left does not swap the corners but
// stops at that cell, leaving a range of one.
TEST_F(MegaCopy, ABackwardDragSelectsThePressedCell) {
  reach(S::None);
  pressMap(5, 4);
  moveMap(4, 3);
  EXPECT_EQ(f.Shape1.Width, 20);
  moveMap(3, 2);
  EXPECT_EQ(f.Shape1.Width, 20);
  EXPECT_EQ(f.Shape1.Height, 20);
  releaseMap(3, 2);
  EXPECT_EQ(f.session.selection.copyRange, (TRect{5, 4, 5, 4}));
  copy();
  // Column 5, row 4 is 4 * 32 + 5 = 133, or 0x85, the inverse form of character 5. The code keeps
  // the inverse bit, while the glyph bytes are those of character 5, at offset 8 * 5.
  EXPECT_EQ(platform.clipboard, block("1", "1", "85", glyph(8 * 5)));
}

// The pointer leaves the map over the status panel or the view over the line-font strip:
// the frame keeps showing what the release there will select.
TEST_F(MegaCopy, AFrameDraggedAboveOrLeftOfTheImageShowsWhatTheReleaseSelects) {
  // Above or left of the image the pointer still counts, each axis on its own: the negative one is
  // held at the pressed cell while the other goes on following. This differs from a move past the
  // right or bottom edge, which is ignored.
  reach(S::None);
  pressMap(3, 0);
  f.I_fnMouseMove(ssLeft, mid(4), -5);
  EXPECT_EQ(f.Shape1.Width, 36);
  f.I_fnMouseMove(ssLeft, mid(10), -20);
  // Columns 3 to 10 are eight cells: 8 * 16 + 4 = 132, while the height stays at one row.
  EXPECT_EQ(f.Shape1.Width, 132);
  EXPECT_EQ(f.Shape1.Height, 20);
  releaseMapAt(mid(10), -20);
  EXPECT_EQ(f.session.selection.copyRange, (TRect{3, 0, 10, 0}));

  pressView(3, 2);
  moveView(5, 4);
  f.i_viewMouseMove(ssLeft, -20, mid(8));
  EXPECT_EQ(f.Shape1v.Width, 20);
  EXPECT_EQ(f.Shape1v.Height, 116);
  releaseViewAt(-20, mid(8));
  EXPECT_EQ(f.session.selection.copyRange, (TRect{3, 2, 3, 8}));

  pressView(39, 25);
  // The smallest int on both axes: negating it or subtracting a positive offset from it would
  // overflow, so the pointer has to be limited before such arithmetic.
  f.i_viewMouseMove(ssLeft, std::numeric_limits<int>::min(), std::numeric_limits<int>::min());
  EXPECT_EQ(f.Shape1v.Width, 20);
  EXPECT_EQ(f.Shape1v.Height, 20);
}

// A release at x 700 or y 420 is outside the 640 x 416 view and does not end the selection. The
// drag stays open until a release that counts, here on the last cell.
TEST_F(MegaCopy, AReleaseBeyondTheEdgeLetsTheDragGoOn) {
  reach(S::None);
  pressView(37, 23);
  releaseViewAt(700, mid(23));
  releaseViewAt(mid(37), 420);
  ASSERT_EQ(f.session.megaCopy.megaCopyStatus, S::Selecting);
  moveView(39, 25);
  expectFrame(f.Shape1v, f.i_view.Left + 16 * 37 - 2, f.i_view.Top + 16 * 23 - 2, 52, 52, "Shape1v");
  releaseView(39, 25);
  EXPECT_EQ(f.session.megaCopy.megaCopyStatus, S::Selected);
  EXPECT_EQ(f.session.selection.copyRange, (TRect{37, 23, 39, 25}));
  // The selection's frame shows on the image the drag ran in, and the other image's frame is
  // hidden.
  EXPECT_FALSE(f.Shape1.Visible);
  EXPECT_TRUE(f.Shape1v.Visible);
}

TEST_F(MegaCopy, TargetsAreValidWhereTheSelectionFits) {
  reach(S::Pasting);  // a 3 x 3 range
  ASSERT_EQ(f.session.selection.copyRange, (TRect{3, 2, 5, 4}));
  // The last pixel of the last cell that fits: a block three wide and three high starting at (29,
  // 13) ends at column 31, row 15. One cell further in either direction is refused.
  EXPECT_TRUE(f.MouseValidFont(16 * 29 + 15, 16 * 13 + 15));
  EXPECT_FALSE(f.MouseValidFont(16 * 30, 0));
  EXPECT_FALSE(f.MouseValidFont(0, 16 * 14));
  EXPECT_TRUE(f.MouseValidView(16 * 37 + 15, 16 * 23 + 15));
  EXPECT_FALSE(f.MouseValidView(16 * 38, 0));
  EXPECT_FALSE(f.MouseValidView(0, 16 * 24));
  // The target frame follows them cell by cell.
  for (int r = 0; r < 16; ++r)
    for (int c = 0; c < 32; ++c) {
      // Tries every cell, so the visible frame and preview are held to the same limits that
      // MouseValidFont and MouseValidView give above.
      moveMap(c, r);
      ASSERT_EQ(f.Shape2.Visible, c <= 29 && r <= 13) << c << "," << r;
      ASSERT_EQ(f.ImageMegacopy.Visible, f.Shape2.Visible);
    }
  for (int l = 0; l < 26; ++l)
    for (int c = 0; c < 40; ++c) {
      moveView(c, l);
      ASSERT_EQ(f.Shape2v.Visible, c <= 37 && l <= 23) << c << "," << l;
      ASSERT_EQ(f.ImageMegaCopyV.Visible, f.Shape2v.Visible);
    }
}

// ---- the paste command and the preview ----

TEST_F(MegaCopy, AForeignClipboardHidesTheSelectionFrames) {
  reach(S::Selected);
  copy();
  pasteCommand();
  EXPECT_TRUE(f.Shape1.Visible) << "our own copy";
  escape();
  // Replaces the clipboard without a copy by the editor, so the frames would mark cells the block
  // did not come from. The 16 hex digits are the 8 glyph bytes of its one cell.
  platform.clipboard = block("1", "1", "00", std::string(16, '0'));
  pasteCommand();
  EXPECT_FALSE(f.Shape1.Visible);
  EXPECT_FALSE(f.Shape1v.Visible);
  EXPECT_EQ(f.session.megaCopy.megaCopyStatus, S::Pasting);
}

TEST_F(MegaCopy, ThePreviewShowsTheBlockInTheColourMode) {
  // Cells 0 and 1 share the glyph E4 00 .. 00, the second as an inverse code.
  const std::string e4 = "E400000000000000", zero(16, '0');
  // Six codes row by row, 01 81 00 in the first row, then 16 hex digits of glyph for each cell.
  // 0x81 is code 0x01 with the inverse bit 0x80 set.
  const std::string text = block("3", "2", "018100000000", e4 + e4 + zero + zero + zero + zero);
  // A sample point: x in preview pixels and the index of the colour register expected there.
  struct Pixel {
    int x;
    int reg;
  };
  struct Case {
    bool gfx;
    std::vector<Pixel> row0;  // along the preview's top pixel row
  };
  const Case cases[] = {
      // E4 is 1110 0100: pixels 0..2 and 5 set, drawn 2 pixels wide.
      {false, {{0, 0}, {5, 0}, {6, 1}, {10, 0}, {14, 1}, {16, 1}, {22, 0}, {26, 1}, {32, 1}}},
      // E4 is 11 10 01 00: PF2 (PF3 when inverse), PF1, PF0, BAK, 4 pixels wide each.
      {true, {{0, 4}, {3, 4}, {4, 3}, {8, 2}, {12, 1}, {16, 5}, {20, 3}, {24, 2}, {28, 1}, {32, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gfx ? "Graphics 12" : "Graphics 0");
    if (f.document.gfx() != c.gfx) f.b_gfxClick();
    megaCopy(true);
    platform.clipboard = text;
    pasteCommand();
    const Canvas& preview = f.ImageMegacopy.Picture;
    EXPECT_EQ(f.ImageMegacopy.Width, 48);
    EXPECT_EQ(f.ImageMegacopy.Height, 32);
    EXPECT_EQ(preview.width(), 48);
    EXPECT_EQ(preview.height(), 32);
    EXPECT_EQ(f.ImageMegaCopyV.Width, 48);
    EXPECT_EQ(f.ImageMegaCopyV.Height, 32);
    EXPECT_EQ(f.Shape2.Width, 52);
    EXPECT_EQ(f.Shape2.Height, 36);
    EXPECT_EQ(f.Shape2v.Width, 52);
    EXPECT_EQ(f.Shape2v.Height, 36);
    for (const Pixel& p : c.row0) {
      EXPECT_EQ(preview.screenColorAt(p.x, 0), reg(p.reg)) << "x " << p.x;
      // Eight glyph rows fill a 16-pixel cell, so each is drawn two pixels high and pixel row 1
      // repeats row 0.
      EXPECT_EQ(preview.screenColorAt(p.x, 1), reg(p.reg)) << "x " << p.x;
    }
    // Every row below is zero: background, and LUM in the inverse cell in Graphics 0.
    EXPECT_EQ(preview.screenColorAt(0, 2), reg(1));
    // Inverting an empty glyph row fills it with LUM in Graphics 0. In Graphics 12 the inverse bit
    // swaps PF2 for PF3 and leaves the pair 00 as background.
    EXPECT_EQ(preview.screenColorAt(16, 2), reg(c.gfx ? 1 : 0));
    EXPECT_EQ(preview.screenColorAt(47, 31), reg(1));
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 48; ++x) ASSERT_EQ(f.ImageMegaCopyV.Picture.pixel(x, y), preview.pixel(x, y));

    // A clipboard that holds no block keeps the old preview and still arms the paste.
    escape();
    // A copy is needed here: preview refers to the live picture, and comparing that with itself
    // would not notice a redraw.
    const Canvas before = preview;
    platform.clipboard = "not a block";
    pasteCommand();
    EXPECT_EQ(f.session.megaCopy.megaCopyStatus, S::Pasting);
    EXPECT_EQ(f.ImageMegacopy.Width, 48);
    EXPECT_EQ(f.Shape2.Width, 52);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 48; ++x) ASSERT_EQ(preview.pixel(x, y), before.pixel(x, y));
  }
}

// The width in pixels would be 999999999 * 16, far beyond a 32-bit int, so the size must be cut
// before it is used. The cap is the view's 40 x 26 cells, 640 x 416 pixels, and the frames add
// their usual 4. The text holds data for one cell alone, so its claimed size does not say how much
// can be drawn.
TEST_F(MegaCopy, ThePreviewOfAHugeBlockIsCappedAtTheView) {
  megaCopy(true);
  platform.clipboard = block("999999999", "999999999", "01", std::string(16, 'F'));
  pasteCommand();
  EXPECT_EQ(f.ImageMegacopy.Width, 640);
  EXPECT_EQ(f.ImageMegacopy.Height, 416);
  EXPECT_EQ(f.ImageMegacopy.Picture.width(), 640);
  EXPECT_EQ(f.ImageMegaCopyV.Picture.height(), 416);
  EXPECT_EQ(f.Shape2.Width, 644);
  EXPECT_EQ(f.Shape2v.Height, 420);
  EXPECT_EQ(f.ImageMegacopy.Picture.screenColorAt(0, 0), reg(0)) << "the first cell is drawn";
}

TEST_F(MegaCopy, MovesPlaceTheTargetFrameAndPreviewOverOneImage) {
  megaCopy(true);
  f.I_fnMouseDown(TMouseButton::mbLeft, ssLeft, 8, 8);
  releaseMap(0, 0);
  copy();
  pasteCommand();
  moveMap(4, 3);
  // The frame starts 2 pixels outside the target cell, while the preview below starts exactly on
  // it.
  expectFrame(f.Shape2, f.I_fn.Left + 64 - 2, f.I_fn.Top + 48 - 2, 20, 20, "Shape2");
  EXPECT_EQ(f.ImageMegacopy.Left, f.I_fn.Left + 64);
  EXPECT_EQ(f.ImageMegacopy.Top, f.I_fn.Top + 48);
  EXPECT_TRUE(f.Shape2.Visible);
  EXPECT_TRUE(f.ImageMegacopy.Visible);
  EXPECT_FALSE(f.Shape2v.Visible);
  EXPECT_FALSE(f.ImageMegaCopyV.Visible);

  moveView(7, 9);
  expectFrame(f.Shape2v, f.i_view.Left + 112 - 2, f.i_view.Top + 144 - 2, 20, 20, "Shape2v");
  EXPECT_EQ(f.ImageMegaCopyV.Left, f.i_view.Left + 112);
  EXPECT_EQ(f.ImageMegaCopyV.Top, f.i_view.Top + 144);
  EXPECT_TRUE(f.Shape2v.Visible);
  EXPECT_TRUE(f.ImageMegaCopyV.Visible);
  EXPECT_FALSE(f.Shape2.Visible);
  EXPECT_FALSE(f.ImageMegacopy.Visible);

  // The preview passes the pointer on to the image beneath it.
  f.ImageMegaCopyVMouseMove(ssLeft, 20, 3);
  // The preview lay on column 7 and the pointer was 20 pixels into it, one cell further, so the
  // target moves to column 8, at 16 * 8 = 128.
  EXPECT_EQ(f.Shape2v.Left, f.i_view.Left + 128 - 2);
  f.i_viewMouseLeave();
  EXPECT_FALSE(f.Shape2v.Visible);
  EXPECT_FALSE(f.ImageMegaCopyV.Visible);
  // With a range of one cell, even the last cell of the map is a target, so there is a frame here
  // for the leave handler to hide.
  moveMap(31, 15);
  f.Shape2MouseLeave();
  EXPECT_FALSE(f.Shape2.Visible);
  EXPECT_FALSE(f.ImageMegacopy.Visible);
}

// ---- pasting ----

TEST_F(MegaCopy, ABlockOfFontOnePastedIntoFontTwoIsOneUndoStep) {
  // Font 2's character 33 on a font-2 line of the view must show the pasted glyph.
  f.document.setLineFont(12, 2);
  f.document.setCell(7, 12, 33);
  f.redrawview();
  reach(S::None);
  dragMap(0, 0, 1, 1);
  copy();
  pasteCommand();
  // Rows 8 to 15 of the map are font 2, so a target at row 8 puts the block into the other font.
  moveMap(0, 8);
  ASSERT_TRUE(f.ImageMegacopy.Visible);
  // The click lands on the preview, which lies over the target cell.
  f.ImageMegacopyMouseDown(TMouseButton::mbLeft, ssLeft, 3, 3);
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(f.session.megaCopy.megaCopyStatus, S::Selected);
  EXPECT_FALSE(f.ImageMegacopy.Visible);
  EXPECT_FALSE(f.Shape2.Visible);
  FontMemory expected = original;
  // The 2 x 2 block at the top left holds characters 0, 1, 32 and 33, as the map has 32 to a row.
  // Font 2 starts 1024 bytes on, and each glyph takes 8 bytes.
  for (int ch : {0, 1, 32, 33})
    std::copy(original.begin() + 8 * ch, original.begin() + 8 * ch + 8, expected.begin() + 1024 + 8 * ch);
  EXPECT_EQ(f.document.ft(), expected);
  // The character under edit becomes the block's last cell, column 1 of row 9: 9 * 32 + 1 = 289.
  EXPECT_EQ(f.selectedCharacterIndex, 9 * 32 + 1);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // Compares the view's cell (7, 12) with the map's cell (1, 9), both showing character 33 of
      // font 2, so a paste that redraws the map but not the view is caught.
      ASSERT_EQ(f.i_view.Picture.pixel(16 * 7 + x, 16 * 12 + y), f.I_fn.Picture.pixel(16 + x, 16 * 9 + y));
      ASSERT_EQ(f.I_fn.Picture.pixel(16 + x, 16 * 9 + y), f.I_fn.Picture.pixel(16 + x, 16 + y)) << "glyph shown";
    }
  // The selection survives, so it can be copied again.
  copy();
  EXPECT_EQ(platform.clipboard, f.clipboardLocal);
  EXPECT_EQ(platform.clipboard, block("2", "2", "00012021", glyph(0) + glyph(8) + glyph(256) + glyph(264)));

  ASSERT_TRUE(f.ExecuteAction("Undo_Font"));
  EXPECT_EQ(f.document.ft(), original);
}

TEST_F(MegaCopy, TheSameBlockPastedIntoTheViewWritesItsCodes) {
  reach(S::None);
  dragMap(0, 0, 1, 1);
  copy();
  pasteCommand();
  const auto view = f.document.vw();
  const std::size_t slot = f.history.position();
  moveView(10, 5);
  pressView(10, 5);
  EXPECT_EQ(f.session.megaCopy.megaCopyStatus, S::Selected);
  auto expected = view;
  expected[26 * 10 + 5] = 0x00;
  expected[26 * 11 + 5] = 0x01;
  expected[26 * 10 + 6] = 0x20;
  expected[26 * 11 + 6] = 0x21;
  EXPECT_EQ(f.document.vw(), expected);
  // A paste into the view writes codes and leaves the glyphs in the fonts alone.
  EXPECT_EQ(f.document.ft(), original);
  EXPECT_FALSE(f.ImageMegaCopyV.Visible);
  // One undo step, which brings the view back.
  EXPECT_EQ(f.history.position(), slot + 1);
  ASSERT_TRUE(f.ExecuteAction("Undo_Font"));
  EXPECT_EQ(f.document.vw(), view);
}

TEST_F(MegaCopy, EscEndsASelectionOrAPaste) {
  reach(S::None);
  pressView(5, 5);
  moveView(8, 8);
  ASSERT_EQ(f.Shape1v.Width, 68);
  escape();
  EXPECT_EQ(f.session.megaCopy.megaCopyStatus, S::None);
  for (const TShape* frame : {&f.Shape1, &f.Shape1v}) {
    EXPECT_EQ(frame->Width, 20) << frame->Name;
    EXPECT_EQ(frame->Height, 20) << frame->Name;
    // A frame 20 wide at -30 ends at -10, out of sight to the left, so it need not be hidden to
    // disappear.
    EXPECT_EQ(frame->Left, -30) << frame->Name;
  }
  copy();
  EXPECT_TRUE(platform.clipboard.empty()) << "nothing to copy after Esc";

  for (bool inView : {false, true}) {
    reach(S::Pasting);
    if (inView)
      moveView(0, 0);
    else
      moveMap(0, 0);
    ASSERT_TRUE(inView ? f.Shape2v.Visible : f.Shape2.Visible);
    escape();
    EXPECT_EQ(f.session.megaCopy.megaCopyStatus, S::Selected);
    EXPECT_FALSE(f.Shape2.Visible);
    EXPECT_FALSE(f.ImageMegacopy.Visible);
    EXPECT_FALSE(f.Shape2v.Visible);
    EXPECT_FALSE(f.ImageMegaCopyV.Visible);
    // Esc steps back one stage: from Pasting it drops the target but keeps the selection, so the
    // block can be pasted again without a new drag.
    EXPECT_TRUE(f.Shape1.Visible) << "the selection stays";
    EXPECT_EQ(f.Shape1.Width, 52);
  }
}

// The text is swapped after the paste is armed, so the outcome shows that the click uses the
// clipboard of that moment and not the block in the preview. Text that is no block ends the paste
// with a message. A block with a bad hex pair is also refused, but the paste stays armed.
TEST_F(MegaCopy, TheClickReadsTheClipboardAgain) {
  struct Case {
    const char* name;
    std::string text;
    S after;
    std::string message;  // empty: none
  };
  const Case cases[] = {
      {"not a block", "{\"width\":", S::Selected, "Clipboard data parsing error"},
      {"a bad pair", block("1", "1", "QQ", "QQ00000000000000"), S::Pasting, "'QQ' is not a valid hexadecimal byte"},
      {"another block", block("1", "1", "05", "AA55AA55AA55AA55"), S::Selected, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool inView : {false, true}) {
      // An earlier pass may have pasted into font 2, so the fonts are put back before each one;
      // the comparison with the original below depends on it.
      f.document.setFonts(original);
      reach(S::Selected);
      copy();
      pasteCommand();
      // Drops what the setup may have reported, so the count below is of this click's messages.
      platform.messages.clear();
      platform.clipboard = c.text;
      if (inView)
        pressView(20, 20);
      else
        pressMap(20, 9);
      EXPECT_EQ(f.session.megaCopy.megaCopyStatus, c.after);
      if (c.message.empty()) {
        EXPECT_TRUE(platform.messages.empty());
      } else {
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, c.message);
      }
      if (c.message.empty() && inView) { EXPECT_EQ(f.document.cell(20, 20), 0x05); }
      // Map row 9 is the second row of font 2, so column 20 is its character 32 + 20 = 52, at 1024
      // + 8 * 52.
      if (c.message.empty() && !inView) { EXPECT_EQ(glyph(f.document.ft(), 1024 + 8 * 52), "AA55AA55AA55AA55"); }
      if (!c.message.empty()) { EXPECT_EQ(f.document.ft(), original); }
    }
  }
}

TEST_F(MegaCopy, EnteredTextArmsAOneRowPasteThatFitsItsLength) {
  reach(S::None);
  platform.inputs.push_back(std::string("HELLO"));
  f.b_enterTextMouseDown(TMouseButton::mbLeft, 0, 5, 5);
  ASSERT_TRUE(f.ExecuteAction("Clipboard_paste"));
  EXPECT_EQ(f.session.megaCopy.megaCopyStatus, S::Pasting);
  // Entered text has no source cells, so the range is just its size placed at the origin: five
  // letters, columns 0 to 4. The checks of where a target fits use this size: up to column 32 - 5
  // = 27 in the map and 40 - 5 = 35 in the view.
  EXPECT_EQ(f.session.selection.copyRange, (TRect{0, 0, 4, 0}));
  EXPECT_EQ(f.ImageMegacopy.Width, 80);
  EXPECT_EQ(f.ImageMegacopy.Height, 16);
  EXPECT_EQ(f.Shape2.Width, 84);
  EXPECT_EQ(f.Shape2.Height, 20);
  EXPECT_TRUE(f.Shape1.Visible) << "the clipboard is our own text";
  moveMap(27, 15);
  EXPECT_TRUE(f.Shape2.Visible);
  moveMap(28, 0);
  EXPECT_FALSE(f.Shape2.Visible);
  moveView(36, 0);
  EXPECT_FALSE(f.Shape2v.Visible);
  moveView(35, 25);
  EXPECT_TRUE(f.Shape2v.Visible);
  pressView(35, 25);
  // Screen codes, not ASCII: for capital letters the code is the ASCII value less 0x20, so H,
  // 0x48, becomes 0x28.
  const Byte hello[] = {0x28, 0x25, 0x2C, 0x2C, 0x2F};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(f.document.cell(35 + i, 25), hello[i]) << i;
  EXPECT_EQ(f.session.megaCopy.megaCopyStatus, S::Selected);
}

}  // namespace
}  // namespace tessarin::testing
