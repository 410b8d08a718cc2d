// The font history: when steps are recorded, what Undo and Redo restore, and when they are available.
#include "DocumentEdits.h"
#include "AllocationCounter.h"
#include "started_editor.h"

namespace tessarin::testing {
namespace {

class History : public StartedEditor {
 protected:
  void SetUp() override {
    StartedEditor::SetUp();
    start = f.document.ft();
    // Character 65 of font 1 is blank here, so each test knows what a click changes.
    setChar(65, {});
    setChar(66, {});
    // The history starts over with these fonts, as at a start.
    f.Add2UndoInitial();
    f.UpdateUndoButtons(false);
    base = f.document.ft();
    baseSlot = f.history.position();
  }
  // Toggles the top-left pixel of the selected character.
  void drawPixel(int x = 5, int y = 5) {
    f.i_chMouseDown(TMouseButton::mbLeft, 0, x, y);
    f.i_chMouseUp(TMouseButton::mbLeft, 0, x, y);
  }
  bool undo() { return f.ExecuteAction("Undo_Font"); }
  bool redo() { return f.ExecuteAction("Redo_Font"); }
  int undosAvailable() {
    int n = 0;
    while (n < 1000 && undo()) ++n;
    return n;
  }
  // The images show the fonts in ft.
  void expectRedrawn() {
    EXPECT_TRUE(MapCellCurrent(f, f.selectedCharacterIndex));
    EXPECT_TRUE(GridCurrent(f));
    for (int y = 0; y < 26; ++y)
      for (int x = 0; x < 40; ++x) {
        const int c = f.document.cell(x, y);
        const int row = c / 32 + (f.document.chsline()[static_cast<std::size_t>(y)] == 2 ? 8 : 0);
        ASSERT_TRUE(SamePixels(f.i_view.Picture, 16 * x, 16 * y, f.I_fn.Picture, 16 * (c % 32), 16 * row, 16, 16));
      }
  }

  FontMemory start{}, base{};
  std::size_t baseSlot = 0;
};

TEST_F(StartedEditor, AfterTheStartNeitherUndoNorRedoIsAvailable) {
  EXPECT_FALSE(f.Undo_Font.Enabled);
  EXPECT_FALSE(f.Redo_Font.Enabled);
  // Nothing is pending, and no step lies before or after the position.
  const auto& h = f.history;
  EXPECT_FALSE(f.document.journalChanged());
  EXPECT_EQ(h.size(), 0u);
  EXPECT_FALSE(h.canUndo());
  EXPECT_FALSE(h.canRedo());
  EXPECT_FALSE(f.ExecuteAction("Undo_Font"));
  EXPECT_FALSE(f.ExecuteAction("Redo_Font"));
}

TEST_F(History, UndoRecordsThePendingEditThenRestoresAndRedoBringsItBack) {
  ASSERT_FALSE(f.Undo_Font.Enabled);
  ASSERT_FALSE(f.Redo_Font.Enabled);

  select(65);
  drawPixel();
  EXPECT_TRUE(f.Undo_Font.Enabled);
  EXPECT_FALSE(f.Redo_Font.Enabled);
  const FontMemory edited = f.document.ft();
  ASSERT_NE(edited, base);

  ASSERT_TRUE(undo());
  EXPECT_EQ(f.history.size(), 1u);  // the edit became step 1
  EXPECT_EQ(f.history.position(), 0u);
  EXPECT_EQ(f.document.ft(), base);
  EXPECT_FALSE(f.Undo_Font.Enabled);
  EXPECT_TRUE(f.Redo_Font.Enabled);
  EXPECT_EQ(f.selectedCharacterIndex, 65);
  expectRedrawn();

  ASSERT_TRUE(redo());
  EXPECT_EQ(f.document.ft(), edited);
  EXPECT_EQ(f.history.position(), 1u);
  EXPECT_TRUE(f.Undo_Font.Enabled);
  EXPECT_FALSE(f.Redo_Font.Enabled);
  expectRedrawn();
  EXPECT_FALSE(redo());
}

TEST_F(History, EditsOfTwoCharactersUndoInTwoSteps) {
  select(65);
  drawPixel();
  const FontMemory afterA = f.document.ft();
  select(66);  // A's edit is recorded
  EXPECT_EQ(f.history.position(), baseSlot + 1);
  drawPixel(25, 5);
  drawPixel(45, 25);
  const FontMemory afterB = f.document.ft();

  ASSERT_TRUE(undo());  // records B's edit, back to A's
  EXPECT_EQ(f.history.size(), baseSlot + 2);
  EXPECT_EQ(f.document.ft(), afterA);
  ASSERT_TRUE(undo());
  EXPECT_EQ(f.document.ft(), base);
  EXPECT_FALSE(undo());
  EXPECT_EQ(f.document.ft(), base);
  // Both steps can come back.
  ASSERT_TRUE(redo());
  ASSERT_TRUE(redo());
  EXPECT_EQ(f.document.ft(), afterB);
  EXPECT_FALSE(redo());
}

TEST_F(History, ANewStepAfterUndoingEndsTheRedoChain) {
  select(65);
  drawPixel();
  select(66);
  drawPixel();
  ASSERT_TRUE(undo());
  ASSERT_TRUE(undo());
  ASSERT_TRUE(f.Redo_Font.Enabled);
  // An edit disables Redo at once, and leaving the character records it.
  select(67);
  drawPixel();
  EXPECT_FALSE(f.Redo_Font.Enabled);
  const FontMemory edited = f.document.ft();
  select(68);
  EXPECT_EQ(f.history.position(), baseSlot + 1);
  EXPECT_EQ(f.history.size(), baseSlot + 1);
  EXPECT_FALSE(redo());
  ASSERT_TRUE(undo());
  EXPECT_EQ(f.document.ft(), base);
  ASSERT_TRUE(redo());
  EXPECT_EQ(f.document.ft(), edited);
  EXPECT_FALSE(redo());
}

TEST_F(History, OnlyADifferenceRecordsAStep) {
  // Selecting without an edit, and a load that brings what is there, record nothing.
  select(65);
  select(66);
  f.Add2UndoFullDifferenceScan();
  EXPECT_EQ(f.history.position(), baseSlot);
  EXPECT_EQ(f.history.size(), baseSlot);
  // Several edits of one character are one step.
  select(65);
  drawPixel(5, 5);
  drawPixel(25, 5);
  drawPixel(5, 5);
  select(66);
  EXPECT_EQ(f.history.position(), baseSlot + 1);
  // Switching the mode selects the character again, which records its edit; the switch is
  // a step of its own after it.
  drawPixel();
  f.b_gfxClick();
  EXPECT_FALSE(f.CharacterEdited());
  EXPECT_EQ(f.history.position(), baseSlot + 3);
  EXPECT_TRUE(f.history.step(baseSlot + 1).changesGlyphs());
  EXPECT_FALSE(f.history.step(baseSlot + 2).changesGlyphs());
  f.b_gfxClick();
  EXPECT_EQ(f.history.position(), baseSlot + 4);
  // A change anywhere in the fonts is found by the scan.
  SetFontByte(f.document, 2047, static_cast<Byte>(f.document.ft()[2047] ^ 1));
  f.Add2UndoFullDifferenceScan();
  EXPECT_EQ(f.history.position(), baseSlot + 5);
  EXPECT_TRUE(f.Undo_Font.Enabled);
  EXPECT_FALSE(f.Redo_Font.Enabled);
}

TEST_F(History, TheRingKeeps249Snapshots) {
  for (int step = 1; step <= 300; ++step) {
    SetFontByte(f.document, 1000, static_cast<Byte>(step & 0xFF));
    SetFontByte(f.document, 1001, static_cast<Byte>(step >> 8));
    f.Add2Undo(true);
  }
  f.UpdateUndoButtons(false);
  const auto stepShown = [&] { return f.document.ft()[1000] | (f.document.ft()[1001] << 8); };
  ASSERT_EQ(stepShown(), 300);
  EXPECT_EQ(undosAvailable(), 248);
  EXPECT_EQ(stepShown(), 52);
  EXPECT_FALSE(f.Undo_Font.Enabled);
  int redos = 0;
  while (redos < 1000 && redo()) ++redos;
  EXPECT_EQ(redos, 248);
  EXPECT_EQ(stepShown(), 300);
}

TEST_F(History, AnEditOfAnInverseCellIsAnEditOfItsNormalCharacter) {
  setChar(22, {});
  f.Add2UndoFullDifferenceScan();
  const auto slot = f.history.position();
  select(150);
  drawPixel();
  EXPECT_EQ(charBytes(22)[0], 0x80);
  EXPECT_TRUE(f.CharacterEdited());
  f.selectedCharacterIndex = 22;
  EXPECT_TRUE(f.CharacterEdited());
  f.selectedCharacterIndex = 278;  // font 2's character 22 is another one
  EXPECT_FALSE(f.CharacterEdited());
  select(150);
  select(151);
  EXPECT_EQ(f.history.position(), slot + 1);
  EXPECT_FALSE(f.document.glyphChanged(22));
  EXPECT_EQ(f.document.ft()[CharOffset(22)], 0x80);
}

TEST_F(History, UndoAndRedoLeaveTheViewAndColoursAlone) {
  std::mt19937 rng(3);
  std::uniform_int_distribution<int> code(0, 255), font(1, 2);
  f.document.setCells(Drawn<ViewCells>([&] { return code(rng); }));
  f.document.setLineFonts(Drawn<LineFonts>([&] { return font(rng); }));
  f.document.setCell(0, 0, 65);
  f.redrawview();
  const auto vw = f.document.vw();
  const auto chsline = f.document.chsline();
  const auto cpal = f.document.cpal();
  const bool gfx = f.document.gfx();
  select(65);
  drawPixel();
  select(300);
  ASSERT_TRUE(undo());
  EXPECT_EQ(f.selectedCharacterIndex, 300);
  ASSERT_TRUE(redo());
  ASSERT_TRUE(undo());
  EXPECT_EQ(f.document.vw(), vw);
  EXPECT_EQ(f.document.chsline(), chsline);
  EXPECT_EQ(f.document.cpal(), cpal);
  EXPECT_EQ(f.document.gfx(), gfx);
  EXPECT_EQ(f.selectedCharacterIndex, 300);
  expectRedrawn();
}

TEST_F(History, EditingAllocatesNothingAndUndoAllocatesNoMoreThanTheStep) {
  select(65);
  {
    const AllocationScope scope;
    drawPixel();
    drawPixel(25, 25);
    f.UpdateUndoButtons(f.CharacterEdited());
    EXPECT_EQ(scope.allocations(), 0u) << "an edit";
  }
  const bool edited = f.CharacterEdited();
  f.Add2Undo(edited);
  SetFontByte(f.document, 7, static_cast<Byte>(f.document.ft()[7] ^ 0x10));
  f.Add2UndoFullDifferenceScan();
  // Undo and Redo take a block of the step's own size, and hand the old one back.
  const AllocationScope scope;
  f.Undo();
  f.Redo();
  EXPECT_LE(scope.allocations(), 2u);
  EXPECT_LT(scope.bytes(), 100u);
  EXPECT_TRUE(edited);
}

}  // namespace
}  // namespace tessarin::testing
