// The keyboard cursors: arrows move a cell cursor, Space is the left button there and
// Shift+Space the right, held as long as the key is; every edit compared with the mouse.
#include <gtest/gtest.h>

#include "clipboard_support.h"
#include "display/TAtariColorSelectorForm.h"
#include "started_editor.h"

namespace tessarin::testing {
namespace {

using K = TCursorKey;

// A key on an image, and a key let go.
struct Keys {
  TMainForm& f;
  TImage& image;
  void down(K key, TShiftState shift = 0) { f.ImageKeyDown(image, key, shift); }
  void up(K key, TShiftState shift = 0) { f.ImageKeyUp(image, key, shift); }
  void press(K key, TShiftState shift = 0) {
    down(key, shift);
    up(key, shift);
  }
  void to(int column, int row) {
    for (int i = 0; i < 40; ++i) press(K::Left), press(K::Up);
    for (int i = 0; i < column; ++i) press(K::Right);
    for (int i = 0; i < row; ++i) press(K::Down);
  }
};

class KeyboardCursors : public StartedEditor {
 protected:
  ScriptedPlatform mousePlatform;
  TMainForm byMouse{mousePlatform};

  void SetUp() override {
    StartedEditor::SetUp();
    byMouse.FormCreate({});
    // Both pickers answer with the same colour.
    f.dialogs.colorSelector = &keysPicker;
    byMouse.dialogs.colorSelector = &mousePicker;
    platform.onModal = [this](ModalWindow) { keysPicker.selectedColorIndex = 0x36; };
    mousePlatform.onModal = [this](ModalWindow) { mousePicker.selectedColorIndex = 0x36; };
  }
  void TearDown() override {
    f.dialogs.colorSelector = nullptr;
    byMouse.dialogs.colorSelector = nullptr;
  }
  Keys keys(TImage& image) { return {f, image}; }

  TAtariColorSelectorForm keysPicker, mousePicker;

  void expectSameAsMouse() {
    EXPECT_EQ(f.document.ft(), byMouse.document.ft());
    EXPECT_EQ(f.document.vw(), byMouse.document.vw());
    EXPECT_EQ(f.document.chsline(), byMouse.document.chsline());
    EXPECT_EQ(f.document.cpal(), byMouse.document.cpal());
    EXPECT_EQ(f.ac, byMouse.ac);
    EXPECT_EQ(f.Ic1.Tag, byMouse.Ic1.Tag);
    EXPECT_EQ(f.selectedCharacterIndex, byMouse.selectedCharacterIndex);
    EXPECT_EQ(f.l_char.Caption, byMouse.l_char.Caption);
    EXPECT_EQ(f.Undo_Font.Enabled, byMouse.Undo_Font.Enabled);
    EXPECT_EQ(platform.modals, mousePlatform.modals);
    EXPECT_EQ(platform.messageTexts(), mousePlatform.messageTexts());
    for (const auto& [mine, theirs] :
         {std::pair{&f.I_fn, &byMouse.I_fn}, {&f.i_ch, &byMouse.i_ch}, {&f.i_view, &byMouse.i_view},
          {&f.i_chset, &byMouse.i_chset}, {&f.i_col, &byMouse.i_col}, {&f.Ic1, &byMouse.Ic1},
          {&f.Ic2, &byMouse.Ic2}, {&f.i_actcol, &byMouse.i_actcol}})
      EXPECT_TRUE(SamePixels(mine->Picture, 0, 0, theirs->Picture, 0, 0, mine->Picture.width(),
                             mine->Picture.height()))
          << mine->Name;
  }
};

TEST_F(KeyboardCursors, SpaceIsAClickAtTheCellsInnerPoint) {
  using Down = void (TMainForm::*)(TMouseButton, TShiftState, int, int);
  struct Case {
    const char* what;
    TImage TMainForm::*image;
    bool graphics12;
    int column, row;
    TShiftState keyShift;
    Down down, up;
    int x, y;  // the mouse's point
    TMouseButton button;
    TShiftState mouseShift;
  };
  const Case cases[] = {
      {"selecting in the map", &TMainForm::I_fn, false, 7, 9, 0, &TMainForm::I_fnMouseDown,
       &TMainForm::I_fnMouseUp, 7 * 16 + 4, 9 * 16 + 4, TMouseButton::mbLeft, ssLeft},
      {"setting a pixel", &TMainForm::i_ch, false, 3, 5, 0, &TMainForm::i_chMouseDown, &TMainForm::i_chMouseUp,
       3 * 20 + 4, 5 * 20 + 4, TMouseButton::mbLeft, ssLeft},
      {"clearing a pixel", &TMainForm::i_ch, false, 2, 3, ssShift, &TMainForm::i_chMouseDown,
       &TMainForm::i_chMouseUp, 2 * 20 + 4, 3 * 20 + 4, TMouseButton::mbRight, ssRight},
      {"a wide pixel in Graphics 12", &TMainForm::i_ch, true, 3, 6, 0, &TMainForm::i_chMouseDown,
       &TMainForm::i_chMouseUp, 3 * 40 + 4, 6 * 20 + 4, TMouseButton::mbLeft, ssLeft},
      {"placing in the view", &TMainForm::i_view, false, 30, 25, 0, &TMainForm::i_viewMouseDown,
       &TMainForm::i_viewMouseUp, 30 * 16 + 4, 25 * 16 + 4, TMouseButton::mbLeft, ssLeft},
      {"picking in the view", &TMainForm::i_view, false, 4, 2, ssShift, &TMainForm::i_viewMouseDown,
       &TMainForm::i_viewMouseUp, 4 * 16 + 4, 2 * 16 + 4, TMouseButton::mbRight, ssRight},
      {"switching a line's font", &TMainForm::i_chset, false, 0, 3, 0, &TMainForm::i_chsetMouseDown, nullptr, 4,
       3 * 16 + 4, TMouseButton::mbLeft, ssLeft},
      {"switching the last line's font", &TMainForm::i_chset, false, 0, 25, ssShift, &TMainForm::i_chsetMouseDown,
       nullptr, 4, 25 * 16 + 4, TMouseButton::mbRight, ssRight},
      {"swapping the drawing colour", &TMainForm::Ic1, true, 0, 0, 0, &TMainForm::Ic1MouseDown, nullptr, 4, 4,
       TMouseButton::mbLeft, ssLeft},
      {"swapping it with the other", &TMainForm::Ic2, true, 0, 0, 0, &TMainForm::Ic2MouseDown, nullptr, 4, 4,
       TMouseButton::mbLeft, ssLeft},
      {"a register through the picker", &TMainForm::i_col, false, 1, 1, 0, &TMainForm::i_colMouseDown, nullptr,
       45 + 4, 18 + 4, TMouseButton::mbLeft, ssLeft},
      {"PF3, the panel's last", &TMainForm::i_col, true, 1, 2, 0, &TMainForm::i_colMouseDown, nullptr, 45 + 4,
       2 * 18 + 4, TMouseButton::mbLeft, ssLeft},
      // Shift+click on the panel restores the default colours: Shift+Space there is that.
      {"restoring the default colours", &TMainForm::i_col, true, 0, 0, ssShift, &TMainForm::i_colMouseDown,
       nullptr, 4, 4, TMouseButton::mbLeft, ssShift | ssLeft},
  };
  platform.answers = {MsgResult::Yes};
  mousePlatform.answers = {MsgResult::Yes};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Something to pick up and draw with: an 'A' (the view's "T" is picked in the pick case).
    f.SelectCharacter(33);
    byMouse.SelectCharacter(33);
    if (f.document.gfx() != c.graphics12) {
      f.b_gfxClick();
      byMouse.b_gfxClick();
    }
    Keys k = keys(f.*c.image);
    k.to(c.column, c.row);
    k.press(K::Space, c.keyShift);
    (byMouse.*c.down)(c.button, c.mouseShift, c.x, c.y);
    if (c.up) (byMouse.*c.up)(c.button, 0, c.x, c.y);
    expectSameAsMouse();
  }
}

TEST_F(KeyboardCursors, SpaceHeldWhileTheArrowsMoveIsADrag) {
  f.SelectCharacter(33);
  byMouse.SelectCharacter(33);
  Keys grid = keys(f.i_ch);
  grid.down(K::Space);
  grid.down(K::Space);  // the key's repeat presses no second time
  grid.press(K::Right);
  grid.press(K::Right);
  grid.press(K::Down);
  grid.up(K::Space);
  grid.press(K::Right);  // let go: moves draw nothing
  byMouse.i_chMouseDown(TMouseButton::mbLeft, ssLeft, 4, 4);
  for (const auto& [x, y] : {std::pair{24, 4}, {44, 4}, {44, 24}}) byMouse.i_chMouseMove(ssLeft, x, y);
  byMouse.i_chMouseUp(TMouseButton::mbLeft, 0, 44, 24);
  expectSameAsMouse();

  // A right-button drag in the view picks the character under the press and paints it.
  Keys view = keys(f.i_view);
  view.to(3, 2);  // the "T" of the sample text
  view.down(K::Space, ssShift);
  view.press(K::Down);
  view.press(K::Down);
  view.up(K::Space, ssShift);
  byMouse.i_viewMouseDown(TMouseButton::mbRight, ssRight, 52, 36);
  byMouse.i_viewMouseMove(ssRight, 52, 52);
  byMouse.i_viewMouseMove(ssRight, 52, 68);
  byMouse.i_viewMouseUp(TMouseButton::mbRight, 0, 52, 68);
  expectSameAsMouse();
  EXPECT_EQ(f.document.cell(3, 4), 0x34);
}

TEST_F(KeyboardCursors, CursorsStayInTheirGrids) {
  Keys map = keys(f.I_fn), grid = keys(f.i_ch), view = keys(f.i_view);
  map.to(40, 40);
  EXPECT_EQ(f.cursors.CursorCell(f.I_fn), (TRect{31 * 16, 15 * 16, 512, 256}));
  grid.to(7, 7);
  EXPECT_EQ(f.cursors.CursorCell(f.i_ch), (TRect{140, 140, 160, 160}));
  // Graphics 12 has four wide pixels a row: the cursor stands on the last one.
  f.b_gfxClick();
  EXPECT_EQ(f.cursors.CursorCell(f.i_ch), (TRect{120, 140, 160, 160}));
  grid.press(K::Left);
  EXPECT_EQ(f.cursors.CursorCell(f.i_ch), (TRect{80, 140, 120, 160}));
  // The view's columns beyond the window's edge come into reach with "40 Bytes".
  view.to(39, 30);
  EXPECT_EQ(f.cursors.CursorCell(f.i_view), (TRect{31 * 16, 25 * 16, 32 * 16, 416}));
  f.SetCheckBox40bytes(true);
  view.to(39, 0);
  EXPECT_EQ(f.cursors.CursorCell(f.i_view), (TRect{39 * 16, 0, 640, 16}));
  // The strip's last line; the panel's last swatch, which ends at the image's right edge a
  // pixel short of the others' width and reaches its bottom edge; a swatch is one cell.
  keys(f.i_chset).to(5, 40);
  EXPECT_EQ(f.cursors.CursorCell(f.i_chset), (TRect{0, 25 * 16, 15, 416}));
  keys(f.i_col).to(5, 5);
  EXPECT_EQ(f.cursors.CursorCell(f.i_col), (TRect{45, 36, 89, 56}));
  keys(f.Ic2).to(3, 3);
  EXPECT_EQ(f.cursors.CursorCell(f.Ic2), (TRect{0, 0, 49, 17}));
  EXPECT_EQ(f.cursors.CursorCell(f.i_actcol), std::nullopt);
}

// A cursor left beyond the columns in use when "40 Bytes" goes off stands on the last
// column in use: its ring, its words, Space and the arrows all act there.
TEST_F(KeyboardCursors, TheViewCursorComesBackWithinTheColumnsInUse) {
  f.SelectCharacter(33);
  f.document.setCell(39, 5, 7);
  Keys view = keys(f.i_view);
  f.SetCheckBox40bytes(true);
  view.to(39, 5);
  f.SetCheckBox40bytes(false);
  EXPECT_EQ(f.cursors.CursorCell(f.i_view), (TRect{31 * 16, 5 * 16, 32 * 16, 6 * 16}));
  EXPECT_EQ(f.cursors.CursorText(f.i_view), "column 31, line 5, Font 1 $00 #0");
  view.press(K::Space);
  EXPECT_EQ(f.document.cell(31, 5), 33);
  EXPECT_EQ(f.document.cell(39, 5), 7);
  // A drag along the edge paints nothing beyond it.
  view.down(K::Space);
  view.press(K::Right);
  view.up(K::Space);
  EXPECT_EQ(f.document.cell(32, 5), 0);
  EXPECT_EQ(f.cursors.CursorCell(f.i_view), (TRect{31 * 16, 5 * 16, 32 * 16, 6 * 16}));
  view.press(K::Left);
  view.press(K::Space);
  EXPECT_EQ(f.document.cell(30, 5), 33);
}

TEST_F(KeyboardCursors, CellUnderTheCursorInWords) {
  Keys map = keys(f.I_fn);
  map.to(1, 1);
  EXPECT_EQ(f.cursors.CursorText(f.I_fn), "Font 1 $21 #33");
  map.to(2, 12);
  EXPECT_EQ(f.cursors.CursorText(f.I_fn), "Font 2 $82 #130");
  // In normal mode the map's cursor follows the selection, whatever makes it.
  f.Next_charExecute();
  EXPECT_EQ(f.cursors.CursorText(f.I_fn), "Font 1 $01 #1");

  setChar(0, {0x10, 0, 0, 0, 0, 0x40, 0, 0});
  f.SelectCharacter(0);
  Keys grid = keys(f.i_ch);
  grid.to(3, 0);
  EXPECT_EQ(f.cursors.CursorText(f.i_ch), "pixel 3, 0 set");
  grid.to(3, 5);
  EXPECT_EQ(f.cursors.CursorText(f.i_ch), "pixel 3, 5 clear");
  f.b_gfxClick();  // 0x40 is 01 00 00 00: PF0 first
  grid.to(0, 5);
  EXPECT_EQ(f.cursors.CursorText(f.i_ch), "pixel 0, 5 PF0");
  grid.press(K::Right);
  EXPECT_EQ(f.cursors.CursorText(f.i_ch), "pixel 1, 5 BAK");

  Keys view = keys(f.i_view);
  view.to(3, 2);
  EXPECT_EQ(f.cursors.CursorText(f.i_view), "column 3, line 2, Font 1 $34 #52");
  f.i_chsetMouseDown(TMouseButton::mbLeft, 0, 4, 2 * 16 + 4);
  EXPECT_EQ(f.cursors.CursorText(f.i_view), "column 3, line 2, Font 2 $34 #52");
  EXPECT_EQ(f.cursors.CursorText(f.i_actcol), "");

  Keys strip = keys(f.i_chset);
  strip.to(0, 2);
  EXPECT_EQ(f.cursors.CursorText(f.i_chset), "line 2, Font 2");
  strip.press(K::Down);
  EXPECT_EQ(f.cursors.CursorText(f.i_chset), "line 3, Font 1");
  // The panel names the register and its colour, as the picker writes colours; the
  // swatches the register they hold, which a click swaps with the drawing colour.
  Keys panel = keys(f.i_col);
  panel.to(0, 0);
  EXPECT_EQ(f.cursors.CursorText(f.i_col), "LUM, $0E - 14");
  panel.to(1, 2);
  EXPECT_EQ(f.cursors.CursorText(f.i_col), "PF3, $46 - 70");
  EXPECT_EQ(f.cursors.CursorText(f.Ic1), "PF1, $CA - 202");
  EXPECT_EQ(f.cursors.CursorText(f.Ic2), "PF2, $94 - 148");
  keys(f.Ic1).press(K::Space);
  EXPECT_EQ(f.cursors.CursorText(f.Ic1), "PF0, $28 - 40");
}

// MegaCopy's selection is a drag and its paste a move and a click: both by keyboard.
class KeyboardMegaCopy : public ClipboardEditor {};

TEST_F(KeyboardMegaCopy, BlockSelectedCopiedAndPastedWithKeysOnly) {
  megaCopy(true);
  Keys map{f, f.I_fn};
  map.to(0, 0);
  map.down(K::Space);
  map.press(K::Right);
  map.press(K::Down);
  map.up(K::Space);
  EXPECT_EQ(f.session.selection.copyRange, (TRect{0, 0, 1, 1}));
  EXPECT_EQ(f.session.megaCopy.megaCopyStatus, TMegaCopyStatus::Selected);
  f.Clipboard_copyExecute();
  f.b_pstClick();
  ASSERT_EQ(f.session.megaCopy.megaCopyStatus, TMegaCopyStatus::Pasting);
  // The arrows carry the preview to font 2's first cell.
  map.to(0, 8);
  EXPECT_TRUE(f.Shape2.Visible);
  EXPECT_EQ(f.Shape2.Left, f.I_fn.Left - 2);
  EXPECT_EQ(f.Shape2.Top, f.I_fn.Top + 8 * 16 - 2);
  map.press(K::Space);
  for (const auto& [from, to] : {std::pair{0, 256}, {1, 257}, {32, 288}, {33, 289}})
    EXPECT_EQ(glyph(f.document.ft(), CharOffset(static_cast<std::uint16_t>(to))),
              glyph(CharOffset(static_cast<std::uint16_t>(from))))
        << to;
  EXPECT_EQ(f.session.megaCopy.megaCopyStatus, TMegaCopyStatus::Selected);
  f.Undo();
  EXPECT_EQ(f.document.ft(), original);

  // The same block into the view, at column 10, line 5.
  f.b_pstClick();
  Keys view{f, f.i_view};
  view.to(10, 5);
  view.press(K::Space);
  EXPECT_EQ(f.document.cell(10, 5), 0);
  EXPECT_EQ(f.document.cell(11, 5), 1);
  EXPECT_EQ(f.document.cell(10, 6), 32);
  EXPECT_EQ(f.document.cell(11, 6), 33);
}

}  // namespace
}  // namespace tessarin::testing
