// Selecting characters in the font map, drawing in the editing grid and switching the mode.
#include "DocumentEdits.h"
#include "started_editor.h"

namespace tessarin::testing {
namespace {

// A colour painted over a picture before the action under test. Where it remains afterwards
// nothing was repainted, so the check works as long as the editor itself never draws this value in
// the cells concerned.
constexpr Pixel kUntouched = 0xFF123456u;
constexpr auto L = TMouseButton::mbLeft;
constexpr auto R = TMouseButton::mbRight;
constexpr auto M = TMouseButton::mbMiddle;

class Editing : public StartedEditor {
 protected:
  ::testing::AssertionResult mapCellCurrent(int cell) const { return MapCellCurrent(f, cell); }
  ::testing::AssertionResult mapCellUntouched(int cell) const {
    // The map has 32 cells of 16 by 16 pixels in a row. Cell 278, for example, is column 22, row
    // 8, with its corner at (352, 128).
    return RectIs(f.I_fn.Picture, 16 * (cell % 32), 16 * (cell / 32), 16, 16, ToScreenColor(kUntouched));
  }
  // Press and release at one point, with no move between. The release ends a drag that the press
  // began, so a second click on the same cell counts as a new one.
  void click(TMouseButton button, int x, int y, TShiftState shift = 0) {
    f.i_chMouseDown(button, shift, x, y);
    f.i_chMouseUp(button, shift, x, y);
  }
  // The pixel value at grid column x, row y: a bit in Graphics 0, a 2-bit value in Graphics 12.
  int pixelAt(int x, int y) const {
    // Reads the bytes of the selected character, so a test must select before it asks. The
    // leftmost pixel is in the highest bits: column 1 in Graphics 0 is bit 6, and column 2 in
    // Graphics 12 is shifted down by 6 - 4 = 2, which leaves bits 3 and 2.
    const Byte b = charBytes(f.selectedCharacterIndex)[static_cast<std::size_t>(y)];
    return f.document.gfx() ? (b >> (6 - 2 * x)) & 3 : (b >> (7 - x)) & 1;
  }
  void graphics12() {
    // The button toggles, so pressing it while Graphics 12 is already on would switch back to
    // Graphics 0.
    if (!f.document.gfx()) f.b_gfxClick();
  }
  // The mode, a view of code 0 but the cells given with one line of font 2, drawn.
  void viewShowing(bool colored, int font2Line, std::initializer_list<std::array<int, 3>> cells) {
    if (f.document.gfx() != colored) f.b_gfxClick();
    // The line fonts and cells are reset as a whole first, because callers come here once per mode
    // in a loop and would otherwise keep what the round before had set.
    f.document.setLineFonts(Filled<LineFonts>(1));
    f.document.setLineFont(font2Line, 2);
    f.document.setCells(Filled<ViewCells>(0));
    for (const auto& [x, y, code] : cells) f.document.setCell(x, y, static_cast<Byte>(code));
    f.RedrawSet();
    f.redrawview();
  }
};

// ---- selection ----

TEST_F(Editing, AClickWithAnyButtonSelectsTheCellUnderIt) {
  struct Case {
    TMouseButton button;
    TShiftState shift;
    int x, y;
    int cell;
    const char* status;
  };
  // The cell is 32 * (y / 16) + x / 16: (200, 150) is column 12, row 9, so 300, which is code 44
  // of font 2. Fifteen pixels left of or above the map still count as its first column or row, as
  // -15 / 16 is 0 in integer division.
  const Case cases[] = {
      {L, 0, 511, 255, 511, "Char: Font 2 $FF #255"}, {R, 0, 32, 64, 130, "Char: Font 1 $82 #130"},
      {M, ssShift, 200, 150, 300, "Char: Font 2 $2C #44"}, {L, ssCtrl, 128, 96, 200, "Char: Font 1 $C8 #200"},
      {R, 0, 15, 15, 0, "Char: Font 1 $00 #0"},    {L, 0, -15, -15, 0, "Char: Font 1 $00 #0"},
      {L, 0, 17, 250, 481, "Char: Font 2 $E1 #225"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    // No case expects cell 77, so a click that did nothing cannot pass on the selection left by
    // the case before.
    select(77);
    f.I_fnMouseDown(c.button, c.shift, c.x, c.y);
    EXPECT_EQ(f.selectedCharacterIndex, c.cell);
    EXPECT_EQ(f.l_char.Caption, c.status);
    const int col = c.cell % 32, row = c.cell / 32;
    // The map starts at (2, 208), and the frame lies two pixels outside the cell on each side,
    // hence its width of 16 + 4. For cell 300 it is at (192, 350).
    EXPECT_EQ(f.Shape1.Left, 2 + 16 * col - 2);
    EXPECT_EQ(f.Shape1.Top, 208 + 16 * row - 2);
    EXPECT_EQ(f.Shape1.Width, 20);
    // The range is in cells and includes both corners, so a single cell has equal left and right
    // and equal top and bottom.
    EXPECT_EQ(f.session.selection.copyRange, (TRect{col, row, col, row}));
  }
}

TEST_F(Editing, AClickBesideTheMapChangesNothing) {
  select(77);
  setChar(5, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
  const TShape shape = f.Shape1;
  const std::string status = f.l_char.Caption;
  // The map is 512 by 256 pixels, so 512 and 256 are the first positions past its end. On the near
  // side -16 is the first one refused, while -15 still selects the first cell.
  for (auto [x, y] : {std::pair{512, 10}, {10, 256}, {600, 600}, {-16, 3}, {3, -16}, {-100000, -100000}}) {
    f.I_fnMouseDown(L, 0, x, y);
    EXPECT_EQ(f.selectedCharacterIndex, 77) << x << ", " << y;
  }
  EXPECT_EQ(f.l_char.Caption, status);
  EXPECT_EQ(f.Shape1.Left, shape.Left);
  EXPECT_EQ(f.Shape1.Top, shape.Top);
}

TEST_F(Editing, SelectingShowsTheCharacterInTheGridAndAClickOnTheFrameReachesTheMap) {
  setChar(2, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
  // Cell 130 is 128 + 2, the inverse of character 2. The points checked below are in the first and
  // last cells of the 160-pixel grid, and (1, 1) avoids the mark in a cell's corner pixel.
  select(130);
  // The inverse cell shows the normal character's bytes in normal colours.
  EXPECT_EQ(f.i_ch.Picture.screenColorAt(1, 1), reg(0));
  EXPECT_EQ(f.i_ch.Picture.screenColorAt(159, 159), reg(0));
  select(33);
  // The frame sticks out two pixels: its corner is the map's (14, 14), still cell 0.
  f.Shape1MouseDown(R, 0, 0, 0);
  EXPECT_EQ(f.selectedCharacterIndex, 0);
  f.Shape1MouseDown(L, 0, 19, 19);  // frame at (-2, -2) of cell 0: map (17, 17)
  EXPECT_EQ(f.selectedCharacterIndex, 33);
}

TEST_F(Editing, PreviousAndNextWrapAroundTheMap) {
  select(0);
  ASSERT_TRUE(f.ExecuteAction("Previous_char"));
  EXPECT_EQ(f.selectedCharacterIndex, 511);
  EXPECT_EQ(f.l_char.Caption, "Char: Font 2 $FF #255");
  ASSERT_TRUE(f.ExecuteAction("Next_char"));
  EXPECT_EQ(f.selectedCharacterIndex, 0);
  EXPECT_EQ(f.Shape1.Left, 0);
  EXPECT_EQ(f.Shape1.Top, 206);
  ASSERT_TRUE(f.ExecuteAction("Next_char"));
  EXPECT_EQ(f.selectedCharacterIndex, 1);
  EXPECT_EQ(f.l_char.Caption, "Char: Font 1 $01 #1");
}

TEST_F(Editing, TheWheelStepsThroughCellsAndWithTheMiddleButtonSwapsTheColour) {
  struct Case {
    int from, delta, to;
  };
  // Only the sign of the delta counts, not its size: 1 steps back by one cell just as 120 does.
  // Zero steps forward, and 255 to 256 shows that the step runs on from font 1 into font 2.
  for (const Case& c : {Case{0, 120, 511}, Case{511, -120, 0}, Case{5, 1, 4}, Case{5, -1, 6}, Case{255, 0, 256}}) {
    select(c.from);
    bool handled = false;
    f.FormMouseWheel(0, c.delta, handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(f.selectedCharacterIndex, c.to) << c.from << " " << c.delta;
  }
  select(40);
  bool handled = false;
  f.FormMouseWheel(ssMiddle, 120, handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(f.ac, 3);
  EXPECT_EQ(f.Ic1.Tag, 2);
  f.FormMouseWheel(ssMiddle, -120, handled);
  EXPECT_EQ(f.ac, 4);
  EXPECT_EQ(f.Ic2.Tag, 3);
  EXPECT_EQ(f.selectedCharacterIndex, 40);
  // MegaCopy takes the wheel away.
  f.SpeedButtonMegaCopy.Down = true;
  // The earlier calls left this true, so it has to be cleared before the check that the handler no
  // longer claims the event.
  handled = false;
  f.FormMouseWheel(0, 120, handled);
  EXPECT_FALSE(handled);
  EXPECT_EQ(f.selectedCharacterIndex, 40);
}

// ---- drawing ----

TEST_F(Editing, Graphics0ClicksToggleSetOrClearByButtonAndWriteMode) {
  struct Case {
    int mode;  // ComboBoxWriteMode.ItemIndex
    TMouseButton first, second;
    int afterFirst, afterSecond;
  };
  // Mode 0 makes the left button toggle, and mode 1 makes it set whatever was there. The right
  // button clears in both, and the middle one leaves the pixel alone.
  const Case cases[] = {{0, L, L, 1, 0}, {1, L, L, 1, 1}, {0, L, R, 1, 0}, {1, R, R, 0, 0},
                        {0, M, M, 0, 0}, {1, L, M, 1, 1}, {0, R, L, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " case " << &c - cases);
    // The single bit in the last row is a marker: it has to survive both clicks, as the comparison
    // of all eight bytes below shows.
    setChar(66, {0, 0, 0, 0, 0, 0, 0, 0x01});
    select(66);
    f.ComboBoxWriteModeChange(c.mode);
    click(c.first, 25, 45);  // column 1, row 2
    EXPECT_EQ(pixelAt(1, 2), c.afterFirst);
    click(c.second, 39, 59);  // still column 1, row 2
    EXPECT_EQ(pixelAt(1, 2), c.afterSecond);
    // Nothing else of the character moved.
    EXPECT_EQ(charBytes(66), (std::array<Byte, 8>{0, 0, static_cast<Byte>(c.afterSecond << 6), 0, 0, 0, 0, 1}));
  }
}

TEST_F(Editing, Graphics12ClicksPaintTheActiveColourOrBak) {
  graphics12();
  // The value painted is one less than the colour number, so the left button now writes 2 into a
  // pixel.
  f.SetColor(3);  // PF1
  ASSERT_EQ(f.ac, 3);
  struct Case {
    int mode;
    TMouseButton button;
    int before, after;  // 2-bit values
  };
  // In mode 0 the left button writes 2, or 0 where the pixel already holds 2. In mode 1 it writes
  // 2 each time. The right button writes 0, and the middle one keeps the old value.
  const Case cases[] = {{0, L, 2, 0}, {0, L, 0, 2}, {0, L, 1, 2}, {0, L, 3, 2}, {1, L, 2, 2},
                        {1, L, 0, 2}, {0, R, 3, 0}, {1, R, 2, 0}, {0, M, 1, 1}, {1, M, 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << &c - cases);
    // Pixel 2 of row 5 holds the value; the others hold 3, 1, 0.
    setChar(400, {0, 0, 0, 0, 0, static_cast<Byte>(0xD0 | (c.before << 2)), 0, 0});
    select(400);
    f.ComboBoxWriteModeChange(c.mode);
    // Cells are 40 by 20 here, so 95 / 40 is column 2 and 119 / 20 is row 5. With a value of 2
    // before the click the byte is 0xD0 | 0x08 = 0xD8, and it becomes 0xD0 when the pixel is
    // cleared.
    click(c.button, 95, 119);
    EXPECT_EQ(charBytes(400)[5], static_cast<Byte>(0xD0 | (c.after << 2)));
    // The one cell shows the pixel's colour.
    EXPECT_TRUE(RectIs(f.i_ch.Picture, 80, 100, 40, 20, reg(c.after + 1)));
  }
}

TEST_F(Editing, TheOneCellUpdateMarksItsCornerInLum) {
  setChar(9, {});
  select(9);
  click(L, 70, 130);  // column 3, row 6
  const Canvas& grid = f.i_ch.Picture;
  EXPECT_EQ(grid.screenColorAt(60, 120), reg(0));
  // This strip and the next together cover the whole 20 by 20 cell except its corner pixel, which
  // is checked by itself.
  EXPECT_TRUE(RectIs(grid, 61, 120, 19, 20, reg(0)));
  EXPECT_TRUE(RectIs(grid, 60, 121, 20, 19, reg(0)));
  // The other cells keep their white marks.
  EXPECT_EQ(grid.screenColorAt(40, 120), clWhite);
  EXPECT_EQ(grid.screenColorAt(80, 120), clWhite);
  click(L, 70, 130);  // cleared again: BAK with a LUM corner
  EXPECT_EQ(grid.screenColorAt(60, 120), reg(0));
  EXPECT_TRUE(RectIs(grid, 61, 120, 19, 20, reg(1)));
}

TEST_F(Editing, APixelEditRepaintsBothMapCellsAndTheViewCellsOfTheCharacter) {
  for (bool colored : {false, true}) {
    SCOPED_TRACE(colored);
    // Font 2's character 22 at (5, 1) is not the one edited.
    viewShowing(colored, 1, {{3, 0, 22}, {4, 0, 150}, {5, 1, 22}});
    // The edit is made through the inverse cell 150. Both cells show the same eight bytes, so cell
    // 22 = 150 - 128 has to follow.
    select(150);
    // Both pictures are covered only after the view has been drawn, so whatever differs from the
    // fill afterwards was painted by the click.
    f.I_fn.Picture.fill(kUntouched);
    f.i_view.Picture.fill(kUntouched);
    click(L, 5, 5);
    EXPECT_TRUE(mapCellCurrent(22));
    EXPECT_TRUE(mapCellCurrent(150));
    EXPECT_TRUE(mapCellUntouched(21));
    EXPECT_TRUE(mapCellUntouched(278));
    EXPECT_TRUE(SamePixels(f.i_view.Picture, 48, 0, f.I_fn.Picture, 16 * 22, 0, 16, 16));
    EXPECT_TRUE(SamePixels(f.i_view.Picture, 64, 0, f.I_fn.Picture, 16 * 22, 64, 16, 16));
    // On a font-2 line code 22 is font 2's character, copied from its own cell.
    EXPECT_TRUE(SamePixels(f.i_view.Picture, 80, 16, f.I_fn.Picture, 16 * 22, 128, 16, 16));
    EXPECT_TRUE(RectIs(f.i_view.Picture, 0, 0, 16, 16, ToScreenColor(kUntouched)));
  }
}

// A view that shows the character only in inverse video shows the edit there too.
TEST_F(Editing, APixelEditRepaintsTheViewCellsThatShowTheCharacterOnlyInverse) {
  for (bool colored : {false, true}) {
    SCOPED_TRACE(colored);
    // Font 1's character 22 in inverse video, and font 2's, which is not the one edited.
    viewShowing(colored, 4, {{7, 3, 150}, {8, 4, 150}});
    // This time the normal cell is selected, while the view holds only code 150 = 22 + 128. A
    // search of the view for the selected code alone would miss it.
    select(22);
    f.i_view.Picture.fill(kUntouched);
    click(L, 5, 5);
    EXPECT_TRUE(SamePixels(f.i_view.Picture, 16 * 7, 16 * 3, f.I_fn.Picture, 16 * 22, 16 * 4, 16, 16));
    EXPECT_TRUE(RectIs(f.i_view.Picture, 16 * 8, 16 * 4, 16, 16, ToScreenColor(kUntouched)));
  }
}

TEST_F(Editing, CtrlDrawsOnePixelAndStartsNoDrag) {
  setChar(70, {});
  select(70);
  f.i_chMouseDown(L, ssCtrl, 5, 5);
  // With no drag begun, the moves below draw nothing although they report the left button as held.
  EXPECT_FALSE(f.tools.draw.clck);
  EXPECT_EQ(pixelAt(0, 0), 1);
  f.i_chMouseMove(ssLeft, 25, 25);
  f.i_chMouseMove(ssLeft, 45, 5);
  EXPECT_EQ(charBytes(70), (std::array<Byte, 8>{0x80, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(Editing, ADragDrawsEachEnteredCellOnce) {
  // The first row starts as 1111 0000, and the toggles below are read off it one by one.
  setChar(71, {0xF0, 0, 0, 0, 0, 0, 0, 0});
  select(71);
  f.ComboBoxWriteModeChange(0);
  f.i_chMouseDown(L, 0, 5, 5);  // (0, 0): 1 -> 0
  EXPECT_TRUE(f.tools.draw.clck);
  f.i_chMouseMove(ssLeft, 15, 15);   // same cell: nothing
  f.i_chMouseMove(ssLeft, 19, 0);    // same cell: nothing
  f.i_chMouseMove(ssLeft, 25, 5);    // (1, 0): 1 -> 0
  f.i_chMouseMove(ssLeft, 30, 10);   // same cell
  f.i_chMouseMove(ssLeft, 160, 5);   // off the grid
  f.i_chMouseMove(ssLeft, 25, 160);  // off the grid
  f.i_chMouseMove(ssLeft, -1, 5);    // off the grid
  f.i_chMouseMove(ssLeft, 85, 5);    // (4, 0): 0 -> 1, the drag goes on after leaving
  f.i_chMouseMove(ssLeft, 25, 5);    // back to (1, 0): 0 -> 1
  // Pixels 0 and 1 were cleared, giving 0x30, then pixel 4 was set, giving 0x38, and the return to
  // pixel 1 set it again. Entering a cell a second time counts, but moving about inside it does
  // not.
  EXPECT_EQ(charBytes(71)[0], 0x38 | 0x40);
  f.i_chMouseUp(L, 0, 25, 5);
  EXPECT_FALSE(f.tools.draw.clck);
  f.i_chMouseMove(ssLeft, 5, 5);
  EXPECT_EQ(charBytes(71)[0], 0x78);
  // The button that began the drag goes on drawing.
  f.i_chMouseDown(R, 0, 5, 25);
  f.i_chMouseMove(ssRight, 25, 5);
  // The right-button drag clears pixel 1 and takes 0x78 to 0x38. The press itself fell on row 1,
  // which was empty.
  EXPECT_EQ(charBytes(71)[0], 0x38);
  // Graphics 12 cells are 40 wide.
  f.i_chMouseUp(R, 0, 0, 0);
  graphics12();
  setChar(71, {});
  f.SetColor(2);
  f.i_chMouseDown(L, 0, 0, 0);
  f.i_chMouseMove(ssLeft, 39, 0);
  f.i_chMouseMove(ssLeft, 40, 0);
  // Colour 2 writes the value 1. Pixels 0 and 1 make 0101 0000, and had x = 39 counted as a new
  // cell, the toggle would have cleared pixel 0 again.
  EXPECT_EQ(charBytes(71)[0], 0x50);
}

TEST_F(Editing, PressesOutsideTheGridChangeNothing) {
  select(72);
  const FontMemory before = f.document.ft();
  for (const ColorMode mode : {ColorMode::Graphics0, ColorMode::Graphics12}) {
    f.document.setMode(mode);
    // The grid accepts 0 to 159 in both directions. Unlike the map it refuses -1 already, so there
    // is no margin before its first column or row.
    for (auto [x, y] : {std::pair{160, 0}, {0, 160}, {-1, 0}, {0, -1}, {100000, 100000}, {-100000, 5}})
      click(L, x, y);
  }
  EXPECT_EQ(f.document.ft(), before);
}

TEST_F(Editing, DoCharRepaintsOnlyTheSelectedCharactersTwoCells) {
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> byte(0, 255);
  for (const ColorMode mode : {ColorMode::Graphics0, ColorMode::Graphics12}) {
    f.document.setMode(mode);
    for (int cell : {5, 130, 300, 450}) {
      SCOPED_TRACE(::testing::Message() << cell << " in " << GeometryOf(mode).name);
      // The index is set directly, and the bytes are written straight into the font memory, so
      // that the only painting to be seen is that of DoChar.
      f.selectedCharacterIndex = static_cast<std::uint16_t>(cell);
      // Cells 128 to 255 of each font are the inverse ones: 130 belongs to 2, and 450, which is
      // 194 within font 2, belongs to 322.
      const int normal = cell % 256 < 128 ? cell : cell - 128;
      for (int i = 0; i < 8; ++i) SetFontByte(f.document, CharOffset(static_cast<std::uint16_t>(cell)) + i, static_cast<Byte>(byte(rng)));
      f.I_fn.Picture.fill(kUntouched);
      f.DoChar();
      EXPECT_TRUE(mapCellCurrent(normal));
      EXPECT_TRUE(mapCellCurrent(normal + 128));
      int touched = 0;
      for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 512; ++x) touched += f.I_fn.Picture.pixel(x, y) != kUntouched;
      // Two cells of 16 by 16 pixels. The count also catches painting outside the cells that the
      // checks above look at.
      EXPECT_EQ(touched, 2 * 256);
    }
  }
}

// ---- mode and available actions ----

TEST_F(Editing, ChangingTheModeKeepsTheSelectionAndRedrawsInTheNewMode) {
  setChar(300, {0x1B, 0xE4, 0xFF, 0, 0x55, 0xAA, 0x0F, 0xF0});
  f.document.setCell(0, 0, 44);
  f.document.setLineFont(0, 2);
  f.redrawview();
  select(300);
  ASSERT_FALSE(f.document.gfx());
  const TAction* tag2[] = {&f.Rotate_left, &f.Rotate_right, &f.Invert};
  // The form starts in Graphics 0, as asserted above, so the first toggle has to give Graphics 12
  // and the second has to come back.
  for (bool colored : {true, false}) {
    SCOPED_TRACE(colored);
    f.b_gfxClick();
    EXPECT_EQ(f.document.gfx(), colored);
    EXPECT_EQ(f.selectedCharacterIndex, 300);
    EXPECT_EQ(f.l_char.Caption, "Char: Font 2 $2C #44");
    EXPECT_TRUE(mapCellCurrent(300));
    EXPECT_TRUE(mapCellCurrent(428));
    EXPECT_TRUE(mapCellCurrent(7));
    EXPECT_TRUE(SamePixels(f.i_view.Picture, 0, 0, f.I_fn.Picture, 16 * 12, 16 * 9, 16, 16));
    // The grid shows the mode: cells 40 wide in Graphics 12, marks in Graphics 0.
    EXPECT_EQ(f.i_ch.Picture.screenColorAt(20, 0), colored ? reg(1) : clWhite);
    EXPECT_EQ(f.i_ch.Picture.screenColorAt(0, 0), colored ? reg(1) : clWhite);
    // The first byte is 0x1B. In Graphics 12 x = 125 is pixel 3 with the value 3, shown by
    // register 4. In Graphics 0 it is column 6, a set bit, shown by register 0.
    EXPECT_EQ(f.i_ch.Picture.screenColorAt(125, 5), colored ? reg(4) : reg(0));
    for (const TAction* a : tag2) EXPECT_EQ(a->Enabled, !colored) << a->Name;
    EXPECT_TRUE(f.Mirror_horizontal.Enabled);
    EXPECT_TRUE(f.Clear.Enabled);
    EXPECT_EQ(f.b_colorSwitch.Enabled, colored);
    EXPECT_EQ(f.b_colorSwSetup.Enabled, colored);
  }
}

TEST_F(Editing, ADisabledActionDoesNotRun) {
  graphics12();
  setChar(73, {0x1B, 0, 0, 0, 0, 0, 0, 0x80});
  select(73);
  for (const char* name : {"Rotate_left", "Rotate_right", "Invert"}) {
    EXPECT_FALSE(f.ExecuteAction(name)) << name;
  }
  // The bytes must be unchanged as well, since a false return alone would not show that the action
  // had done nothing.
  EXPECT_EQ(charBytes(73), (std::array<Byte, 8>{0x1B, 0, 0, 0, 0, 0, 0, 0x80}));
  EXPECT_EQ(platform.beeps, 0);
  f.b_gfxClick();
  EXPECT_TRUE(f.ExecuteAction("Invert"));
  // Back in Graphics 0 the same action runs and flips every bit: 0x1B becomes 0xE4 and 0x80
  // becomes 0x7F.
  EXPECT_EQ(charBytes(73), (std::array<Byte, 8>{0xE4, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}));
}

}  // namespace
}  // namespace tessarin::testing
