/*
 * Exercises the colour picker twice over: first alone, by calling its event handlers directly and
 * reading back the pictures, captions and indexes they leave, then through the main window's
 * colour panel. A showing runs from FormShow through pointer or key handlers to FormClose. Two
 * indexes carry the result: actualColorIndex follows the pointer and the keys, and
 * selectedColorIndex takes it over only on a pick. In the panel tests the scripted platform's
 * onModal callback plays the user while the dialog is open, so the panel finds the pick or its
 * absence when the modal call returns.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "DocumentEdits.h"
#include "ScriptedPlatform.h"
#include "TempDir.h"
#include "core/TMainForm.h"
#include "render/BitmapFont.h"
#include "display/TAtariColorSelectorForm.h"

namespace tessarin {
namespace {

using Picker = TAtariColorSelectorForm;
// White with its opaque alpha byte on top. Palette entries have another form and go through
// ToPixel before they are compared with pixels.
constexpr Pixel kWhite = 0xFFFFFFFFu;

// Every pixel of the rectangle has the colour.
::testing::AssertionResult Filled(const Canvas& c, int x, int y, int w, int h, Pixel color) {
  // Stops at the first pixel that differs, row by row, so the message names the topmost mismatch.
  // A width or height of 0 would pass without looking at anything.
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i)
      if (c.pixel(i, j) != color)
        return ::testing::AssertionFailure() << "pixel (" << i << ", " << j << ") is " << std::hex
                                             << c.pixel(i, j) << ", not " << color;
  return ::testing::AssertionSuccess();
}

class PickerTest : public ::testing::Test {
 protected:
  // The palette goes in before FormCreate, which already draws the grid; the first creation test
  // shows that it comes out black otherwise.
  PickerTest() {
    picker.SetPalette(pal);
    picker.FormCreate();
  }
  Pixel Color(int index) const { return ToPixel(pal[static_cast<std::size_t>(index)]); }
  const Canvas& grid() const { return picker.ImagePalette.Picture; }
  const Canvas& preview() const { return picker.ImageSelected.Picture; }
  // The order the main window keeps as well: the colour is set before the dialog opens, and
  // FormShow runs once it is open.
  void Open(Byte color) {
    picker.SetSelectedColorIndex(color);
    picker.FormShow();
  }
  // The 16 x 16 square at (x, y) has a white border and keeps its colour inside.
  ::testing::AssertionResult Framed(int x, int y, Pixel inside) const {
    // Walks the four edges at once, with t running along each of them, so the corners are looked
    // at twice.
    for (int t = 0; t < 16; ++t)
      for (const auto& [px, py] : {std::pair{x + t, y}, {x + t, y + 15}, {x, y + t}, {x + 15, y + t}})
        if (grid().pixel(px, py) != kWhite)
          return ::testing::AssertionFailure() << "frame pixel (" << px << ", " << py << ") not white";
    // The border is one pixel thick, which leaves 14 x 14 of the 16 x 16 pixels.
    return Filled(grid(), x + 1, y + 1, 14, 14, inside);
  }

  TMyPalette pal = EmbeddedPalette();
  Picker picker;
};

TEST(ColorText, DollarHexThenDecimal) {
  // The hex part is padded to two capital digits and the decimal part is not padded: 0x0E gives
  // $0E and 14.
  EXPECT_EQ(Picker::ColorText(0x00), "$00 - 0");
  EXPECT_EQ(Picker::ColorText(0x0E), "$0E - 14");
  EXPECT_EQ(Picker::ColorText(0x94), "$94 - 148");
  EXPECT_EQ(Picker::ColorText(0xFF), "$FF - 255");
}

TEST(PickerCreation, ShowsABlackGridUntilItIsGivenAPalette) {
  Picker picker;
  // Before FormCreate the captions are the form's initial ones, for colours 0 and 1; FormCreate
  // then brings the second one to colour 0.
  EXPECT_EQ(picker.LabelOldColor.Caption, "$00 - 0");
  EXPECT_EQ(picker.LabelActualColor.Caption, "$01 - 1");
  picker.FormCreate();
  const Pixel black = ToPixel(0);
  // Colour 0's white frame sits on the first cell; everything else of the grid is black.
  EXPECT_TRUE(Filled(picker.ImagePalette.Picture, 1, 1, 14, 14, black));
  // These two rectangles go round the framed cell: 128 - 16 = 112 columns to its right, and 256 -
  // 16 = 240 rows beneath it.
  EXPECT_TRUE(Filled(picker.ImagePalette.Picture, 16, 0, 112, 256, black));
  EXPECT_TRUE(Filled(picker.ImagePalette.Picture, 0, 16, 16, 240, black));
  EXPECT_EQ(picker.ImagePalette.Picture.pixel(0, 0), kWhite);
  EXPECT_TRUE(Filled(picker.ImageSelected.Picture, 0, 0, 105, 121, black));
  EXPECT_EQ(picker.LabelOldColor.Caption, "$00 - 0");
  EXPECT_EQ(picker.LabelActualColor.Caption, "$00 - 0");
}

TEST_F(PickerTest, GridShowsTheEvenColourBytesWithHueAndLuminanceDigits) {
  // FormCreate has left a white frame on the first cell. DrawPalette has to paint over it, or the
  // loop would fail at 0,0.
  picker.DrawPalette();
  // The row is the hue digit and the column is half the luminance digit: row 9, column 2 is 16 * 9
  // + 2 * 2 = 0x94. Odd bytes have no cell of their own.
  for (int i = 0; i < 16; ++i)
    for (int j = 0; j < 8; ++j)
      ASSERT_TRUE(Filled(grid(), 16 * j, 16 * i, 16, 16, Color(16 * i + 2 * j))) << i << "," << j;

  // Each digit is the font's glyph on the face colour, at its place beside or below the grid.
  const auto digitAt = [&](const char* digit, int x, int y) -> ::testing::AssertionResult {
    // The expected digit is drawn on a blank canvas one pixel wider than the glyph, so the
    // comparison also notices stray pixels in the column beside it.
    Canvas expected(kGlyphWidth + 1, kTextCellHeight, 0, 0, Picker::kFaceColor);
    DrawText(expected, 0, 0, digit, Picker::kDigitColor);
    for (int v = 0; v < expected.height(); ++v)
      for (int u = 0; u < expected.width(); ++u)
        if (grid().pixel(x + u, y + v) != expected.pixel(u, v))
          return ::testing::AssertionFailure() << digit << " at (" << x + u << ", " << y + v << ")";
    return ::testing::AssertionSuccess();
  };
  const char* digits[] = {"0", "1", "2", "3", "4", "5", "6", "7",
                          "8", "9", "A", "B", "C", "D", "E", "F"};
  for (int i = 0; i < 16; ++i) EXPECT_TRUE(digitAt(digits[i], 136, 16 * i));
  // Only even luminances have a column, hence every second digit: column 7 shows digits[14], an E,
  // at x = 16 * 7 + 2 = 114.
  for (int j = 0; j < 8; ++j) EXPECT_TRUE(digitAt(digits[2 * j], 16 * j + 2, 256));
  // Between the grid and the hue digits, and in the corner, only the face shows.
  EXPECT_TRUE(Filled(grid(), 128, 0, 8, 272, Picker::kFaceColor));
  EXPECT_TRUE(Filled(grid(), 128, 256, 17, 16, Picker::kFaceColor));
}

TEST_F(PickerTest, OpenedWithAColourShowsItAboveItsTextAndFramesItsCell) {
  // 0x94 is in row 9, column 4 / 2 = 2, so its cell starts at x = 2 * 16 = 32 and y = 9 * 16 =
  // 144.
  Open(0x94);
  EXPECT_TRUE(Filled(preview(), 0, 0, 105, 60, Color(0x94)));
  EXPECT_TRUE(Filled(preview(), 0, 60, 105, 61, Color(0x00)));  // nothing hovered yet: colour 0
  EXPECT_EQ(picker.LabelOldColor.Caption, "$94 - 148");
  EXPECT_EQ(picker.LabelActualColor.Caption, "$00 - 0");
  EXPECT_TRUE(Framed(32, 144, Color(0x94)));
  // The neighbours keep their colours.
  EXPECT_EQ(grid().pixel(31, 150), Color(0x92));
  // The frame spans columns 32 to 47, so x = 48 is the first pixel of the next cell.
  EXPECT_EQ(grid().pixel(48, 150), Color(0x96));
}

TEST_F(PickerTest, AnOddColourByteFramesHalfACellRightOfItsEvenNeighbour) {
  // Each colour step moves the frame 8 pixels: 15 * 8 = 120. It therefore spans columns 120 to
  // 135, and its right half lies past the grid's edge at 128.
  Open(0x0F);
  EXPECT_EQ(picker.LabelOldColor.Caption, "$0F - 15");
  for (int t = 0; t < 16; ++t) {
    EXPECT_EQ(grid().pixel(120 + t, 0), kWhite);
    EXPECT_EQ(grid().pixel(120 + t, 15), kWhite);
  }
  EXPECT_TRUE(Filled(grid(), 120, 0, 1, 16, kWhite));
  EXPECT_TRUE(Filled(grid(), 135, 0, 1, 16, kWhite));
  // Only the outline is drawn. What was there before shows through, 7 columns of the cell from 121
  // to 127 and 7 of the margin from 128 to 134.
  EXPECT_TRUE(Filled(grid(), 121, 1, 7, 14, Color(0x0E)));       // inside, over the last cell
  EXPECT_TRUE(Filled(grid(), 128, 1, 7, 14, Picker::kFaceColor));  // inside, over the margin
  EXPECT_EQ(grid().pixel(119, 5), Color(0x0E));
}

TEST_F(PickerTest, TheFrameStaysUntilTheGridIsRepainted) {
  Open(0x94);
  // Hovering changes the preview but not the grid, so the frame round the opened colour has to
  // survive it.
  picker.ImagePaletteMouseMove(0, 40, 20);
  EXPECT_TRUE(Framed(32, 144, Color(0x94)));
  // The new showing must repaint the grid before it frames 0x20, or the old frame would still
  // surround 0x94.
  Open(0x20);
  EXPECT_TRUE(Framed(0, 32, Color(0x20)));
  EXPECT_TRUE(Filled(grid(), 32, 144, 16, 16, Color(0x94)));
}

TEST_F(PickerTest, PointerTracksTheCellUnderItAndIgnoresTheMargins) {
  struct Case {
    int x, y;
    int expected;  // -1: the colour under the pointer stays what it was
  };
  // Inside the grid the byte is 16 * (y / 16) + 2 * (x / 16): (40, 20) gives 16 + 4 = 0x14, and
  // (127, 255) gives 240 + 14 = 0xFE. The negative cases matter because -1 / 16 is 0 in C++:
  // without a check before the division they would count as the first row or column.
  const Case cases[] = {{40, 20, 0x14}, {0, 0, 0x00},    {127, 255, 0xFE}, {15, 16, 0x10},
                        {16, 15, 0x02}, {130, 20, -1},   {40, 256, -1},    {144, 271, -1},
                        {-1, 20, -1},   {40, -1, -1},    {5000, 5000, -1}};
  for (const Case& c : cases) {
    Open(0x94);
    // Gives each case the same known starting colour, row 4 and column 4, which an ignored move
    // then has to leave in place.
    picker.ImagePaletteMouseMove(0, 72, 72);  // colour $48
    picker.ImagePaletteMouseMove(0, c.x, c.y);
    const int expected = c.expected < 0 ? 0x48 : c.expected;
    SCOPED_TRACE(::testing::Message() << "(" << c.x << ", " << c.y << ")");
    EXPECT_EQ(picker.actualColorIndex, expected);
    // Index, palette value, caption and the preview's lower half must move together, while the
    // upper half and selectedColorIndex stay with the opened colour.
    EXPECT_EQ(picker.actualColor, pal[static_cast<std::size_t>(expected)]);
    EXPECT_EQ(picker.LabelActualColor.Caption, Picker::ColorText(static_cast<Byte>(expected)));
    EXPECT_TRUE(Filled(preview(), 0, 60, 105, 61, Color(expected)));
    EXPECT_TRUE(Filled(preview(), 0, 0, 105, 60, Color(0x94)));
    EXPECT_EQ(picker.selectedColorIndex, 0x94);
  }
}

TEST_F(PickerTest, AClickPicksTheColourLastHoveredInsideTheGrid) {
  Open(0x94);
  picker.ImagePaletteMouseMove(0, 40, 20);
  EXPECT_EQ(picker.LabelActualColor.Caption, "$14 - 20");
  picker.ImagePaletteMouseMove(0, 130, 20);
  EXPECT_FALSE(picker.CloseRequested);
  // Neither the position of the click, here in the margin, nor the button counts: the pick takes
  // actualColorIndex as the last move inside the grid left it.
  picker.ImagePaletteMouseDown(TMouseButton::mbRight, 0, 130, 20);
  EXPECT_EQ(picker.selectedColorIndex, 0x14);
  EXPECT_TRUE(picker.CloseRequested);
}

TEST_F(PickerTest, ClosingWithoutAPickKeepsTheOpenedWithColourAndShowsItNextTime) {
  Open(0x94);
  picker.ImagePaletteMouseMove(0, 40, 20);
  // This hover is on row 12, column 6, which is 0xCC, so a result taken from the pointer would
  // differ from 0x94.
  picker.ImagePaletteMouseMove(0, 100, 200);
  // Without a pick, FormClose sets the hovered colour back to the selected one. The next showing
  // starts its lower half from there.
  picker.FormClose();
  EXPECT_EQ(picker.selectedColorIndex, 0x94);
  EXPECT_EQ(picker.actualColorIndex, 0x94);
  // The next showing's lower half starts at the last result.
  Open(0x28);
  EXPECT_TRUE(Filled(preview(), 0, 60, 105, 61, Color(0x94)));
  EXPECT_EQ(picker.LabelActualColor.Caption, "$94 - 148");
}

// The keys walk the grid a cell at a time, from the colour the picker was opened with (an
// odd one from its even neighbour's cell), stop at its edges, and Space picks as a click
// does.
TEST_F(PickerTest, ArrowsWalkTheGridAndSpacePicks) {
  // Leaves actualColorIndex at 0x94, far from 0x0F, so the first key proves that the walk starts
  // from the opened colour and not from the hovered one.
  Open(0x94);
  picker.FormClose();  // the lower half shows $94 at the next showing
  Open(0x0F);
  ASSERT_EQ(picker.actualColorIndex, 0x94);
  // Right starts from 0x0F's even neighbour 0x0E, which is in the last column, and stays there.
  // Down then adds 16, Left takes off 2 and Up takes off 16; the second Up is held by the top row.
  const std::pair<TCursorKey, int> steps[] = {
      {TCursorKey::Right, 0x0E}, {TCursorKey::Down, 0x1E}, {TCursorKey::Left, 0x1C}, {TCursorKey::Up, 0x0C},
      {TCursorKey::Up, 0x0C},
  };
  for (const auto& [key, expected] : steps) {
    picker.ImagePaletteKeyDown(key);
    EXPECT_EQ(picker.actualColorIndex, expected);
    EXPECT_EQ(picker.LabelActualColor.Caption, Picker::ColorText(static_cast<Byte>(expected)));
    EXPECT_TRUE(Filled(preview(), 0, 60, 105, 61, Color(expected)));
  }
  // Twenty steps are more than the 16 rows or 8 columns allow, so both runs end against an edge.
  // Wrapping round would give another colour than 0xF0.
  for (int i = 0; i < 20; ++i) picker.ImagePaletteKeyDown(TCursorKey::Down);
  for (int i = 0; i < 20; ++i) picker.ImagePaletteKeyDown(TCursorKey::Left);
  EXPECT_EQ(picker.actualColorIndex, 0xF0);
  // Right and bottom are exclusive: row 15 starts at 15 * 16 = 240 and ends before 256.
  EXPECT_EQ(picker.ActualColorCell(), (TRect{0, 240, 16, 256}));
  EXPECT_FALSE(picker.CloseRequested);
  picker.ImagePaletteKeyDown(TCursorKey::Space);
  EXPECT_EQ(picker.selectedColorIndex, 0xF0);
  EXPECT_TRUE(picker.CloseRequested);
}

// ---- the main window's colour panel ----

class ColorPanelTest : public ::testing::Test {
 protected:
  // The picker gets no palette here, unlike in the fixture above, because handing it over is the
  // panel's own task at the first click.
  ColorPanelTest() {
    form.document.setPalette(EmbeddedPalette());
    form.default_pal();
    form.dialogs.colorSelector = &picker;
    picker.FormCreate();
  }
  // While shown, the picker is hovered at (x, y) and clicked there, as the user would.
  void PickAt(int x, int y) {
    platform.onModal = [this, x, y](ModalWindow) {
      // Noted before the click, which overwrites selectedColorIndex with the pick.
      openedWith.push_back(picker.selectedColorIndex);
      picker.FormShow();
      picker.ImagePaletteMouseMove(0, x, y);
      picker.ImagePaletteMouseDown(TMouseButton::mbLeft, 0, x, y);
      // Cleared by hand so that the request to close does not last into the next showing.
      picker.CloseRequested = false;
      picker.FormClose();
    };
  }
  // The same showing without the click, so that whatever was hovered must not reach a register.
  void CloseAfterHovering(int x, int y) {
    platform.onModal = [this, x, y](ModalWindow) {
      openedWith.push_back(picker.selectedColorIndex);
      picker.FormShow();
      picker.ImagePaletteMouseMove(0, x, y);
      picker.FormClose();
    };
  }
  // Reads the document's palette at the time of the call, so after a palette change it gives the
  // new colours.
  Pixel Color(Byte index) const { return ToPixel(form.document.palette()[index]); }

  // Declared before the form, which is constructed with it, and so destroyed after it.
  testing::ScriptedPlatform platform;
  TMainForm form{platform};
  Picker picker;
  std::vector<Byte> openedWith;
};

TEST_F(ColorPanelTest, FirstClickHandsThePaletteOverOnce) {
  EXPECT_EQ(picker.GetPalette()[1], 0u);
  CloseAfterHovering(0, 0);
  form.i_colMouseDown(TMouseButton::mbLeft, 0, 10, 20);
  EXPECT_EQ(picker.GetPalette(), form.document.palette());
  const std::uint32_t handedOver = form.document.palette()[0x20];
  // Edits the document directly. The picker already holds its own palette, so the second click
  // must not hand over the changed one, and its colour 0x20 stays as it was.
  SetPaletteColor(form.document, 0x20, 0x123456);
  form.i_colMouseDown(TMouseButton::mbLeft, 0, 10, 20);
  EXPECT_EQ(picker.GetColor(0x20), handedOver);
}

TEST_F(ColorPanelTest, EachSwatchOpensThePickerWithItsRegister) {
  struct Case {
    // The coordinates are relative to the panel's picture, and reg indexes the six registers. x =
    // 44 and x = 45 are on either side of the border between two neighbouring swatches.
    int x, y, reg;
  };
  // The last swatch row reaches the bottom edge of the panel, rows 54 and 55 included.
  const Case cases[] = {{10, 20, 2}, {60, 30, 3}, {0, 36, 4}, {88, 53, 5},
                        {44, 54, 4}, {45, 54, 5}, {5, 55, 4}, {88, 55, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "(" << c.x << ", " << c.y << ")");
    // The previous round left 0x14 in one register, so each round starts again from the defaults.
    form.default_pal();
    openedWith.clear();
    PickAt(40, 20);  // colour $14
    form.i_colMouseDown(TMouseButton::mbLeft, 0, c.x, c.y);
    ASSERT_EQ(openedWith.size(), 1u);
    EXPECT_EQ(openedWith[0], kDefaultRegisters[static_cast<std::size_t>(c.reg)]);
    std::array<Byte, 6> expected = kDefaultRegisters;
    expected[static_cast<std::size_t>(c.reg)] = 0x14;
    EXPECT_EQ(form.document.cpal(), expected);
  }
  // The list is not cleared between rounds, so its size shows one dialog for each case.
  EXPECT_EQ(platform.modals.size(), std::size(cases));
  EXPECT_EQ(platform.modals.front(), ModalWindow::ColorSelector);
}

TEST_F(ColorPanelTest, LuminanceAndBackgroundShareTheirHue) {
  // A new BAK takes LUM's hue with it.
  PickAt(50, 50);  // $36
  form.i_colMouseDown(TMouseButton::mbLeft, 0, 50, 5);
  EXPECT_EQ(form.document.cpal()[1], 0x36);
  // Register 0 keeps its luminance E and takes hue 3 from the new background, which makes 0x3E.
  EXPECT_EQ(form.document.cpal()[0], 0x3E);

  // A LUM pick only gives the luminance.
  form.document.setRegister(1, 0x94);
  PickAt(40, 40);  // $24
  form.i_colMouseDown(TMouseButton::mbLeft, 0, 5, 5);
  // Setting register 1 in the document does not touch register 0. Only a pick in the panel ties
  // their hues together, so the picker still opens with 0x3E.
  EXPECT_EQ(openedWith.back(), 0x3E);
  // Of the picked 0x24 only the luminance 4 is used; the hue 9 comes from register 1, which gives
  // 0x94.
  EXPECT_EQ(form.document.cpal()[0], 0x94);
  EXPECT_EQ(form.document.cpal()[1], 0x94);
}

TEST_F(ColorPanelTest, ClosingThePickerKeepsTheRegister) {
  CloseAfterHovering(40, 20);
  form.i_colMouseDown(TMouseButton::mbLeft, 0, 60, 30);
  EXPECT_EQ(form.document.cpal(), kDefaultRegisters);
}

TEST_F(ColorPanelTest, ShiftClickRestoresTheDefaultsInEitherMode) {
  for (const bool mode : {false, true}) {
    SCOPED_TRACE(mode ? "Graphics 12" : "Graphics 0");
    platform.messages.clear();
    form.document.setMode(mode ? ColorMode::Graphics12 : ColorMode::Graphics0);
    // No register set and no picture here matches the defaults, so both the restoring and the
    // redrawing have to leave a trace.
    form.document.setRegisters({0x12, 0x10, 0x44, 0x56, 0x78, 0x9A});
    form.I_fn.Picture.fill(0xFF123456u);
    platform.answers = {MsgResult::Yes};
    form.i_colMouseDown(TMouseButton::mbLeft, ssShift, 60, 30);
    EXPECT_EQ(form.document.cpal(), kDefaultRegisters);
    EXPECT_EQ(form.document.gfx(), mode);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, "Atari Tessarin");
    EXPECT_EQ(platform.messages[0].text, "Restore default colors?");
    EXPECT_EQ(platform.messages[0].icon, MsgIcon::Question);
    EXPECT_EQ(platform.messages[0].buttons, MsgButtons::YesNo);
    // An empty font shows only the background, now the default one.
    EXPECT_EQ(form.I_fn.Picture.pixel(100, 20), Color(0x00));
  }
  EXPECT_TRUE(platform.modals.empty());
}

TEST_F(ColorPanelTest, ShiftClickAnsweredNoOnlyRedraws) {
  const std::array<Byte, 6> registers = {0x3E, 0x30, 0x44, 0x56, 0x78, 0x9A};
  form.document.setRegisters(registers);
  form.document.setMode(ColorMode::Graphics12);
  form.i_col.Picture.fill(0xFF123456u);
  form.I_fn.Picture.fill(0xFF123456u);
  // The marker colour in both pictures would still be there if No ended the handler early; they
  // are redrawn although no register changes.
  platform.answers = {MsgResult::No};
  form.i_colMouseDown(TMouseButton::mbLeft, ssShift, 10, 10);
  EXPECT_EQ(form.document.cpal(), registers);
  EXPECT_TRUE(form.document.gfx());
  EXPECT_TRUE(platform.modals.empty());
  EXPECT_EQ(form.i_col.Picture.pixel(40, 14), Color(0x3E));
  EXPECT_EQ(form.i_col.Picture.pixel(80, 50), Color(0x9A));
  EXPECT_EQ(form.I_fn.Picture.pixel(100, 20), Color(0x30));
}

TEST_F(ColorPanelTest, APickRepaintsThePanelAndTheFontMap) {
  form.i_col.Picture.fill(0xFF123456u);
  form.I_fn.Picture.fill(0xFF123456u);
  PickAt(50, 50);  // $36 for BAK
  form.i_colMouseDown(TMouseButton::mbLeft, 0, 50, 5);
  EXPECT_EQ(form.i_col.Picture.pixel(40, 14), Color(0x3E));
  EXPECT_EQ(form.i_col.Picture.pixel(85, 14), Color(0x36));
  EXPECT_EQ(form.I_fn.Picture.pixel(100, 20), Color(0x36));
  // The view picture follows as well, although it was not filled with the marker beforehand.
  EXPECT_EQ(form.i_view.Picture.pixel(100, 100), Color(0x36));
}

TEST_F(ColorPanelTest, WithoutAPickerAClickOnlyRedraws) {
  // A null selector is a valid state: the click skips the dialog, keeps the registers and still
  // redraws.
  form.dialogs.colorSelector = nullptr;
  form.I_fn.Picture.fill(0xFF123456u);
  form.i_colMouseDown(TMouseButton::mbLeft, 0, 60, 30);
  EXPECT_TRUE(platform.modals.empty());
  EXPECT_EQ(form.document.cpal(), kDefaultRegisters);
  EXPECT_EQ(form.I_fn.Picture.pixel(100, 20), Color(0x00));
}

// The picker's palette box: the main window's palette, changed there and shown at once in
// the grid, and in the main window's pictures when the picker closes.
TEST_F(ColorPanelTest, ThePaletteBoxChangesTheSessionsPalette) {
  using Items = std::vector<std::string>;
  const TMyPalette ntsc = BuiltInPalette(PaletteModel::Ntsc);
  const TMyPalette pal = BuiltInPalette(PaletteModel::Pal);
  // A palette unlike the built-in ones: 768 bytes are 256 entries of three, and i / 3 gives all
  // three bytes of entry n the value 255 - n. Entry 0x28, or 40, is thus a grey of 215.
  TMyPalette made{};
  std::vector<unsigned char> bytes(768);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(255 - i / 3);
  PaletteFromBytes(bytes, made);
  testing::TempDir dir;
  testing::WriteBytes(dir.file("made.pal"), bytes);
  platform.files = {dir.file("made.pal")};
  std::vector<Items> shownItems;
  std::vector<int> shownIndex;
  platform.onModal = [&](ModalWindow) {
    picker.FormShow();
    shownItems.push_back(picker.ComboBoxPalette.Items);
    shownIndex.push_back(picker.ComboBoxPalette.ItemIndex);
    picker.ComboBoxPaletteChange(1);  // PAL
    EXPECT_EQ(form.document.palette(), pal);
    // Column 4, row 9 is 16 * 9 + 2 * 4 = 0x98. The offset of 3 keeps the sample clear of a
    // frame's line.
    EXPECT_EQ(picker.ImagePalette.Picture.pixel(16 * 4 + 3, 16 * 9 + 3), ToPixel(pal[0x98]));
    EXPECT_EQ(picker.ImageSelected.Picture.pixel(3, 3), ToPixel(pal[picker.selectedColorIndex]));
    // Choosing a built-in palette drops the file's entry, so "File..." moves from index 3 to 2. An
    // index means something only together with the list of that moment.
    EXPECT_EQ(picker.ComboBoxPalette.Items, (Items{"NTSC", "PAL", "File..."}));
    EXPECT_EQ(picker.ComboBoxPalette.ItemIndex, 1);
    picker.ComboBoxPaletteChange(2);  // File...: made.pal
    EXPECT_EQ(form.document.palette(), made);
    EXPECT_EQ(picker.ImagePalette.Picture.pixel(3, 3), ToPixel(made[0]));
    EXPECT_EQ(picker.ComboBoxPalette.Items, (Items{"NTSC", "PAL", "made.pal", "File..."}));
    EXPECT_EQ(picker.ComboBoxPalette.ItemIndex, 2);
    // Index 2 is now made.pal, no longer "File...". The single dialog counted after the click
    // shows that this choice asked for no file.
    picker.ComboBoxPaletteChange(2);  // the file in use: nothing asked
    picker.FormClose();
  };
  form.I_fn.Picture.fill(0xFF123456u);
  form.i_colMouseDown(TMouseButton::mbLeft, 0, 60, 30);
  ASSERT_EQ(shownItems.size(), 1u);
  // Opened with the start's palette file.
  EXPECT_EQ(shownItems[0], (Items{"NTSC", "PAL", "tovi.act", "File..."}));
  EXPECT_EQ(shownIndex[0], 2);
  EXPECT_EQ(platform.dialogs.size(), 1u);
  // The main window draws in the new colours; the register kept its value.
  EXPECT_EQ(form.document.cpal(), kDefaultRegisters);
  EXPECT_EQ(form.I_fn.Picture.pixel(100, 20), Color(0x00));
  EXPECT_EQ(Color(0x00), ToPixel(made[0]));
  // The swatch still stands for the value 0x28; only the palette it is looked up in has changed.
  EXPECT_EQ(form.i_col.Picture.screenColorAt(43, 34), made[0x28]);

  // Back to NTSC, and the box says so the next time.
  platform.onModal = [&](ModalWindow) {
    picker.FormShow();
    picker.ComboBoxPaletteChange(0);
    shownItems.push_back(picker.ComboBoxPalette.Items);
    shownIndex.push_back(picker.ComboBoxPalette.ItemIndex);
    picker.FormClose();
  };
  form.i_colMouseDown(TMouseButton::mbLeft, 0, 60, 30);
  EXPECT_EQ(form.document.palette(), ntsc);
  EXPECT_EQ(shownItems.back(), (Items{"NTSC", "PAL", "File..."}));
  EXPECT_EQ(shownIndex.back(), 0);
  EXPECT_EQ(form.i_col.Picture.screenColorAt(43, 34), ntsc[0x28]);
}

TEST(PickerCreation, ThePaletteBoxSitsAboveThePreview) {
  Picker picker;
  EXPECT_EQ(picker.LabelPalette.Caption, "Palette");
  const TListControl& box = picker.ComboBoxPalette;
  EXPECT_EQ(box.Name, "ComboBoxPalette");
  EXPECT_EQ(box.Kind, ControlKind::ComboBox);
  EXPECT_EQ(std::tuple(box.Left, box.Top, box.Width, box.Height), std::tuple(159, 20, 105, 24));
  // The box ends at 20 + 24 = 44, and the label may start there but not above.
  EXPECT_LE(box.Top + box.Height, picker.LabelOldColor.Top);
  EXPECT_FALSE(box.Hint.empty());
  // Without a window to change, it offers the choices and changes nothing.
  EXPECT_EQ(box.Items, (std::vector<std::string>{"NTSC", "PAL", "File..."}));
  // No owner is connected to supply a palette, so the picker's entry 0x98 keeps its initial 0.
  picker.ComboBoxPaletteChange(1);
  EXPECT_EQ(picker.GetPalette()[0x98], 0u);
}

}  // namespace
}  // namespace tessarin
