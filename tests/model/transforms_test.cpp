// Whole-character transforms and recolouring, through their actions and buttons.
#include <functional>

#include "DocumentEdits.h"
#include "display/Swatches.h"
#include "started_editor.h"

namespace tessarin::testing {
namespace {

using Rows = std::array<Byte, 8>;
// A colour painted over a picture before a step. Where it is still found afterwards, through
// ToScreenColor, that step did not repaint.
constexpr Pixel kUntouched = 0xFF123456u;

// Drives the form of StartedEditor through its own handlers, so the tests cover the mode switch
// and the enabling of actions as well as the byte changes.
class Transforms : public StartedEditor {
 protected:
  // b_gfxClick toggles between Graphics 0 and Graphics 12, so it is clicked only when the mode
  // differs. Asking for the current mode leaves the form alone.
  void mode(bool colored) {
    if (f.document.gfx() != colored) f.b_gfxClick();
  }
  // The actions by name; the shifts and clear have no key but run the same way.
  void run(const std::string& name) {
    // Recolouring goes through its button's click handler instead of ExecuteAction, so nothing
    // here reports it when the button does nothing.
    if (name == "Recolor") {
      f.b_colorSwitchClick();
      return;
    }
    // A failed ASSERT returns from run alone. The calling test goes on, with the failure recorded.
    ASSERT_TRUE(f.ExecuteAction(name)) << name << " is disabled";
  }
  void runTimes(const std::string& name, int times) {
    for (int i = 0; i < times; ++i) run(name);
  }
  Rows randomRows(std::mt19937& rng) {
    // The distribution is over int because the standard does not allow character-sized types
    // there; each value is cast back to a byte.
    std::uniform_int_distribution<int> byte(0, 255);
    Rows rows{};
    for (Byte& b : rows) b = static_cast<Byte>(byte(rng));
    return rows;
  }
};

// Each case applies its steps in order and expects the whole font back. In Graphics 12 a shift
// moves a two-bit pixel, so 4 sideways shifts go once round a row and 8 go round twice, while
// Graphics 0 needs 8. Rotate and Invert appear in Graphics 0 alone, as they do nothing in the
// other mode.
TEST_F(Transforms, SequencesThatUndoThemselvesGiveTheCharacterBack) {
  struct Case {
    bool colored;
    std::vector<std::pair<const char*, int>> steps;
  };
  const Case cases[] = {
      {false, {{"Rotate_left", 4}}},
      {false, {{"Rotate_right", 4}}},
      {false, {{"Rotate_left", 1}, {"Rotate_right", 1}}},
      {false, {{"Rotate_right", 1}, {"Rotate_left", 1}}},
      {false, {{"Mirror_horizontal", 2}}},
      {true, {{"Mirror_horizontal", 2}}},
      {false, {{"Mirror_vertical", 2}}},
      {true, {{"Mirror_vertical", 2}}},
      {false, {{"Shift_left", 8}}},
      {false, {{"Shift_right", 8}}},
      {true, {{"Shift_left", 8}}},
      {true, {{"Shift_right", 4}}},
      {false, {{"Shift_up", 8}}},
      {true, {{"Shift_down", 8}}},
      {false, {{"Shift_left", 1}, {"Shift_right", 1}}},
      {true, {{"Shift_up", 1}, {"Shift_down", 1}}},
      {false, {{"Invert", 2}}},
      {true, {{"Recolor", 2}}},
  };
  // The fixed seed gives the same cells and bytes on each run, so a failure can be repeated.
  std::mt19937 rng(2024);
  // Cells 0 to 511 take in both fonts and the inverse halves. The two list items may come out
  // equal; recolouring then changes nothing, which also gives the character back.
  std::uniform_int_distribution<int> cellOf(0, 511), item(0, 3);
  for (const Case& c : cases) {
    mode(c.colored);
    for (int round = 0; round < 40; ++round) {
      const int cell = cellOf(rng);
      const Rows rows = randomRows(rng);
      setChar(cell, rows);
      select(cell);
      f.lb_cs1.ItemIndex = item(rng);
      f.lb_cs2.ItemIndex = item(rng);
      // The copy holds the whole font, so a stray write to another character fails the comparison
      // too.
      const FontMemory before = f.document.ft();
      for (const auto& [name, times] : c.steps) runTimes(name, times);
      ASSERT_EQ(f.document.ft(), before) << c.steps.front().first << (c.colored ? " in Graphics 12" : "") << ", cell "
                              << cell;
    }
  }
}

TEST_F(Transforms, EachTransformChangesTheBytesAsDocumented) {
  // One transform with the eight bytes it starts from and the eight it must leave. An empty after
  // stands for eight zero bytes.
  struct Case {
    const char* action;
    bool colored;
    Rows before, after;
  };
  // The first byte tells the modes apart. 0x1B is 00011011: mirrored bit by bit it becomes
  // 11011000, 0xD8, but as the pixels 00 01 10 11 it becomes 11 10 01 00, 0xE4. Likewise 0x81
  // shifted left wraps to 0x03 by one bit and to 0x06 by two.
  const Rows any = {0x1B, 0x81, 0x03, 0x00, 0xFF, 0x3C, 0x42, 0xE7};
  const Case cases[] = {
      {"Rotate_left", false, {0xFF, 0, 0, 0, 0, 0, 0, 0}, {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}},
      {"Rotate_right", false, {0xFF, 0, 0, 0, 0, 0, 0, 0}, {0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01}},
      // The top-left pixel goes to the bottom-left corner, and to the top-right one.
      {"Rotate_left", false, {0x80, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0x80}},
      {"Rotate_right", false, {0x80, 0, 0, 0, 0, 0, 0, 0}, {0x01, 0, 0, 0, 0, 0, 0, 0}},
      {"Mirror_horizontal", false, any, {0xD8, 0x81, 0xC0, 0x00, 0xFF, 0x3C, 0x42, 0xE7}},
      {"Mirror_horizontal", true, any, {0xE4, 0x42, 0xC0, 0x00, 0xFF, 0x3C, 0x81, 0xDB}},
      {"Mirror_vertical", false, any, {0xE7, 0x42, 0x3C, 0xFF, 0x00, 0x03, 0x81, 0x1B}},
      {"Mirror_vertical", true, any, {0xE7, 0x42, 0x3C, 0xFF, 0x00, 0x03, 0x81, 0x1B}},
      {"Shift_left", false, any, {0x36, 0x03, 0x06, 0x00, 0xFF, 0x78, 0x84, 0xCF}},
      {"Shift_left", true, any, {0x6C, 0x06, 0x0C, 0x00, 0xFF, 0xF0, 0x09, 0x9F}},
      {"Shift_right", false, any, {0x8D, 0xC0, 0x81, 0x00, 0xFF, 0x1E, 0x21, 0xF3}},
      {"Shift_right", true, any, {0xC6, 0x60, 0xC0, 0x00, 0xFF, 0x0F, 0x90, 0xF9}},
      {"Shift_up", false, any, {0x81, 0x03, 0x00, 0xFF, 0x3C, 0x42, 0xE7, 0x1B}},
      {"Shift_down", true, any, {0xE7, 0x1B, 0x81, 0x03, 0x00, 0xFF, 0x3C, 0x42}},
      {"Invert", false, any, {0xE4, 0x7E, 0xFC, 0xFF, 0x00, 0xC3, 0xBD, 0x18}},
      {"Clear", false, any, {}},
      {"Clear", true, any, {}},
      // Recolour with the lists on "BAK (00)" and "PF2 (11)".
      {"Recolor", true, any, {0xD8, 0xBD, 0xFC, 0xFF, 0x00, 0xC3, 0x7E, 0x24}},
      {"Recolor", true, {0xD8, 0xBD, 0xFC, 0xFF, 0x00, 0xC3, 0x7E, 0x24}, any},
  };
  // Items 0 and 3 exchange the pixel values 00 and 11 and leave 01 and 10. So 0x1B, 00 01 10 11,
  // becomes 11 01 10 00, 0xD8, and a second exchange brings it back.
  f.lb_cs1.ItemIndex = 0;
  f.lb_cs2.ItemIndex = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.action << (c.colored ? " in Graphics 12" : " in Graphics 0"));
    mode(c.colored);
    // An inverse cell works on the bytes it shares with its normal cell.
    for (int cell : {100, 228, 356}) {
      // 228 is 100 + 128, the inverse of cell 100, and 356 is 100 + 256, the same place in the
      // second font. The bytes are written anew for each cell, since the pass before has
      // transformed them.
      setChar(cell, c.before);
      select(cell);
      const FontMemory before = f.document.ft();
      run(c.action);
      EXPECT_EQ(charBytes(cell), c.after);
      // No other character is touched.
      FontMemory others = f.document.ft();
      // Puts the character's own eight bytes back to their old values, so any difference left in
      // the comparison lies in another character.
      for (std::size_t i = 0; i < 8; ++i) others[CharOffset(static_cast<std::uint16_t>(cell)) + i] = before[CharOffset(static_cast<std::uint16_t>(cell)) + i];
      EXPECT_EQ(others, before);
    }
  }
}

TEST_F(Transforms, ClearOnAnInverseCellClearsTheSharedCharacter) {
  mode(false);
  setChar(2, {0xFF, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0xFF});
  f.RedrawSet();
  // 130 is 2 + 128, the inverse of character 2, so clearing it must empty the bytes of character
  // 2.
  select(130);
  run("Clear");
  EXPECT_EQ(charBytes(2), Rows{});
  // Cell 2 lies at column 2, row 0 of the map, and cell 130 at column 2, row 4, hence y = 64. The
  // empty character shows reg(1) in its normal cell and reg(0) in its inverse one.
  EXPECT_TRUE(RectIs(f.I_fn.Picture, 32, 0, 16, 16, reg(1)));
  EXPECT_TRUE(RectIs(f.I_fn.Picture, 32, 64, 16, 16, reg(0)));
}

// The handlers are called directly, past the check in ExecuteAction, so they must refuse by
// themselves. The rotations do so silently and the invert button with one beep; none may change a
// byte or repaint the map or the grid.
TEST_F(Transforms, RotateAndInvertDoNothingInGraphics12EvenWhenCalledDirectly) {
  mode(true);
  setChar(20, {0x1B, 0x81, 0, 0, 0, 0, 0, 0x40});
  select(20);
  f.I_fn.Picture.fill(kUntouched);
  f.i_ch.Picture.fill(kUntouched);
  const FontMemory before = f.document.ft();
  f.Rotate_leftExecute();
  f.Rotate_rightExecute();
  EXPECT_EQ(platform.beeps, 0);
  f.b_invClick();
  EXPECT_EQ(platform.beeps, 1);
  EXPECT_EQ(f.document.ft(), before);
  EXPECT_TRUE(RectIs(f.I_fn.Picture, 0, 0, 512, 256, ToScreenColor(kUntouched)));
  EXPECT_TRUE(RectIs(f.i_ch.Picture, 0, 0, 160, 160, ToScreenColor(kUntouched)));
}

TEST_F(Transforms, RecolourNeedsGraphics12AndDistinctItems) {
  const Rows rows = {0x1B, 0xE4, 0, 0, 0, 0, 0, 0};
  setChar(30, rows);
  // Takes the bytes written by setChar into the undo history, so that CharacterEdited further down
  // answers for the recolour clicks and not for this setup.
  f.Add2UndoFullDifferenceScan();
  select(30);
  f.lb_cs1.ItemIndex = 0;
  f.lb_cs2.ItemIndex = 3;
  f.b_colorSwitchClick();  // disabled in Graphics 0
  EXPECT_EQ(charBytes(30), rows);
  mode(true);
  // With the same item in both lists there is nothing to exchange, so for each of the four items
  // the bytes stay and no edit is reported.
  for (int k = 0; k < 4; ++k) {
    f.lb_cs1.ItemIndex = f.lb_cs2.ItemIndex = k;
    f.b_colorSwitchClick();
    EXPECT_EQ(charBytes(30), rows) << k;
  }
  EXPECT_FALSE(f.CharacterEdited());
  // Each pair of items exchanges just those two values.
  f.lb_cs1.ItemIndex = 1;
  f.lb_cs2.ItemIndex = 2;
  f.b_colorSwitchClick();
  EXPECT_EQ(charBytes(30)[0], 0x27);  // 00 10 01 11
  EXPECT_EQ(charBytes(30)[1], 0xD8);  // 11 01 10 00
}

// Whether a character counts as edited depends on its bytes, not on an action having run. A
// symmetric character stays unedited through both mirrors, and a rotation counts as an edit until
// the opposite one takes it back.
TEST_F(Transforms, ABytePreservingTransformLeavesNoEdit) {
  // A character that is its own mirror in both directions, and one that is not.
  setChar(40, {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81});
  setChar(41, {0x80, 0xC0, 0, 0, 0, 0, 0, 0x01});
  f.Add2UndoFullDifferenceScan();
  // Kept for the last check: after moving on to character 42, the history must still stand at this
  // position.
  const auto slot = f.history.position();
  select(40);
  run("Mirror_horizontal");
  run("Mirror_vertical");
  EXPECT_FALSE(f.CharacterEdited());
  // A transform and its inverse leave no trace either.
  select(41);
  run("Rotate_left");
  EXPECT_TRUE(f.CharacterEdited());
  run("Rotate_right");
  EXPECT_FALSE(f.CharacterEdited());
  EXPECT_FALSE(f.Redo_Font.Enabled);
  select(42);
  EXPECT_EQ(f.history.position(), slot);
}

TEST_F(Transforms, ATransformRepaintsTheCharactersCellsGridAndViewCells) {
  f.document.setCells(Filled<ViewCells>(7));
  f.document.setLineFonts(Filled<LineFonts>(1));
  f.document.setLineFont(10, 2);
  f.document.setCell(0, 0, 44);
  f.document.setCell(1, 0, 172);
  f.document.setCell(2, 10, 44);  // font 2's character 44
  f.RedrawSet();
  f.redrawview();
  const std::pair<const char*, bool> actions[] = {{"Rotate_left", false}, {"Mirror_horizontal", true},
                                                  {"Shift_up", false},   {"Invert", false},
                                                  {"Clear", true}};
  for (const auto& [action, colored] : actions) {
    SCOPED_TRACE(action);
    // Mode, bytes and selection are set before the pictures are filled, so whatever has been
    // repainted at the checks was painted by the action.
    mode(colored);
    setChar(44, {0x1B, 0x81, 0x03, 0x00, 0xFF, 0x3C, 0x42, 0xE7});
    select(44);
    f.I_fn.Picture.fill(kUntouched);
    f.i_ch.Picture.fill(kUntouched);
    f.i_view.Picture.fill(kUntouched);
    run(action);
    EXPECT_TRUE(MapCellCurrent(f, 44));
    EXPECT_TRUE(MapCellCurrent(f, 172));
    // Character 44 is 32 + 12, so its map cell is column 12, row 1. The cell at column 13 belongs
    // to character 45 and must keep the fill.
    EXPECT_TRUE(RectIs(f.I_fn.Picture, 16 * 13, 16, 16, 16, ToScreenColor(kUntouched)));
    EXPECT_TRUE(GridCurrent(f));
    EXPECT_TRUE(SamePixels(f.i_view.Picture, 0, 0, f.I_fn.Picture, 16 * 12, 16, 16, 16));
    // 172 is 5 * 32 + 12, so the inverse is compared with map column 12, row 5, at y = 80.
    EXPECT_TRUE(SamePixels(f.i_view.Picture, 16, 0, f.I_fn.Picture, 16 * 12, 80, 16, 16));
    // View column 3 shows character 7, so a transform of character 44 must leave it as filled.
    EXPECT_TRUE(RectIs(f.i_view.Picture, 48, 0, 16, 16, ToScreenColor(kUntouched)));
  }
  // Recolour repaints the whole view.
  mode(true);
  setChar(44, {0x1B, 0, 0, 0, 0, 0, 0, 0});
  select(44);
  // Brings the whole map up to date first, because the loop below uses it as the reference for
  // each view cell.
  f.RedrawSet();
  f.lb_cs1.ItemIndex = 0;
  f.lb_cs2.ItemIndex = 3;
  f.i_view.Picture.fill(kUntouched);
  f.i_ch.Picture.fill(kUntouched);
  run("Recolor");
  EXPECT_TRUE(MapCellCurrent(f, 44));
  EXPECT_TRUE(MapCellCurrent(f, 172));
  EXPECT_TRUE(GridCurrent(f));
  for (int y = 0; y < 26; ++y)
    for (int x = 0; x < 40; ++x) {
      const int c = f.document.cell(x, y);
      const int row = c / 32 + (f.document.chsline()[static_cast<std::size_t>(y)] == 2 ? 8 : 0);
      ASSERT_TRUE(SamePixels(f.i_view.Picture, 16 * x, 16 * y, f.I_fn.Picture, 16 * (c % 32), 16 * row, 16, 16))
          << x << ", " << y;
    }
}

// Item k stands for register k + 1, as register 0 is not in the lists. The second list runs the
// other way: at k = 0 the swatches show registers 1 and 4, at k = 1 registers 2 and 3.
TEST_F(Transforms, RecolourSwatchesShowTheChosenItem) {
  mode(true);
  for (int k = 0; k < 4; ++k) {
    f.lb_cs1.ItemIndex = k;
    f.lb_cs2.ItemIndex = 3 - k;
    f.lb_cs1Click();
    f.lb_cs2Click();
    EXPECT_TRUE(SwatchShows(f.i_rec1.Picture, 0, 0, 49, 17, 1, 1, reg(k + 1),
                            kRegisterLabels[static_cast<std::size_t>(k + 1)], TextColorOn(reg(k + 1))));
    EXPECT_TRUE(SwatchShows(f.i_rec2.Picture, 0, 0, 49, 17, 1, 1, reg(4 - k),
                            kRegisterLabels[static_cast<std::size_t>(4 - k)], TextColorOn(reg(4 - k))));
  }
  // The start paints both for item 0, "BAK (00)".
  TempDir other;
  ScriptedPlatform p2;
  // A second form is needed because the clicks above have already repainted the swatches of f;
  // here FormCreate alone has painted them.
  TMainForm fresh(p2);
  fresh.FormCreate({});
  const std::uint32_t bak = fresh.document.palette()[fresh.document.cpal()[1]];
  EXPECT_TRUE(SwatchShows(fresh.i_rec1.Picture, 0, 0, 49, 17, 1, 1, bak, "BAK - 00", TextColorOn(bak)));
  EXPECT_TRUE(SwatchShows(fresh.i_rec2.Picture, 0, 0, 49, 17, 1, 1, bak, "BAK - 00", TextColorOn(bak)));
  // The recolour panel comes and goes with its button.
  EXPECT_FALSE(f.p_color_switch.Visible);
  f.b_colorSwSetupClick();
  EXPECT_TRUE(f.p_color_switch.Visible);
  f.b_colorSwSetupClick();
  EXPECT_FALSE(f.p_color_switch.Visible);
}

// Open over the view, the lists close as their button goes off: with Graphics 0 and with
// MegaCopy. A change that keeps Graphics 12 (the default colours restored) leaves them open.
TEST_F(Transforms, RecolourListsCloseWhenTheirButtonGoesOff) {
  // The setup button toggles the panel, so it is clicked only while the panel is hidden. Graphics
  // 12 comes first, since leaving that mode closes the panel.
  const auto openLists = [this] {
    mode(true);
    if (!f.p_color_switch.Visible) f.b_colorSwSetupClick();
    ASSERT_TRUE(f.p_color_switch.Visible);
  };
  openLists();
  // The scripted answer must be in place before the Shift press, which asks before it restores the
  // default colours.
  platform.answers = {MsgResult::Yes};
  f.i_colMouseDown(TMouseButton::mbLeft, ssShift, 4, 4);
  EXPECT_TRUE(f.p_color_switch.Visible) << "the mode stayed";
  f.b_gfxClick();
  EXPECT_FALSE(f.p_color_switch.Visible) << "Change GFX";
  openLists();
  f.SpeedButtonMegaCopyClick(true);
  EXPECT_FALSE(f.p_color_switch.Visible) << "MegaCopy";
  // Leaving MegaCopy enables the setup button again but does not bring the panel back.
  f.SpeedButtonMegaCopyClick(false);
  EXPECT_FALSE(f.p_color_switch.Visible);
  EXPECT_TRUE(f.b_colorSwSetup.Enabled);
}

}  // namespace
}  // namespace tessarin::testing
