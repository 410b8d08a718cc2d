// Undo and redo of every change. What a user action changed becomes one step when the
// action ends (a stroke in the view when it is let go); the edit of the character under edit
// stays pending until the selection leaves it, an undo is asked for, or a bulk change of the
// fonts arrives, and then becomes a step of its own.
#include "core/TMainForm.h"

namespace tessarin {

void TMainForm::CommitPendingEdit() {
  if (CharacterEdited()) history.record(document.takeGlyphStep(GlyphOf(selectedCharacterIndex)));
}

void TMainForm::RecordActionStep() {
  if (!tools.StrokeHeld()) history.record(document.takeStep(GlyphOf(selectedCharacterIndex)));
  UpdateUndoButtons(document.journalChanged());
}

void TMainForm::Add2UndoInitial() {
  history.clear();
  document.clearJournal();
}

void TMainForm::Add2Undo(bool difference) {
  if (difference) history.record(document.takeStep());
}

void TMainForm::Add2UndoFullDifferenceScan() {
  if (document.fontsChanged()) Add2Undo(true);
  UpdateUndoButtons(false);
}

bool TMainForm::CharacterEdited() const { return document.glyphChanged(GlyphOf(selectedCharacterIndex)); }

void TMainForm::UpdateUndoButtons(bool edited) {
  Redo_Font.Enabled = !edited && history.canRedo();
  Undo_Font.Enabled = edited || history.canUndo();
}

void TMainForm::FollowStep(const UndoStep& step) {
  if (step.has(StepField::FontName1) || step.has(StepField::FontName2)) UpdateFormCaption();
  if (step.has(StepField::Mode) && !MegaCopyOn()) RevalidateCharButtons();
  if (step.has(StepField::Columns)) SetCheckBox40bytes(document.viewColumns() == 40);
}

bool TMainForm::Undo() {
  if (!Undo_Font.Enabled) return true;
  const RepaintWhenDone repaint(*this);
  // What is pending (an edit of the character, a stroke not yet let go) becomes a step of
  // its own first, so that Redo can bring it back.
  Add2Undo(true);
  if (history.canUndo()) FollowStep(history.undo(document));
  UpdateUndoButtons(CharacterEdited());
  return true;
}

bool TMainForm::Redo() {
  if (!Redo_Font.Enabled) return true;
  const RepaintWhenDone repaint(*this);
  // A change not yet a step ends the chain of undone steps, as any new step does.
  if (document.journalChanged())
    Add2Undo(true);
  else if (history.canRedo())
    FollowStep(history.redo(document));
  UpdateUndoButtons(CharacterEdited());
  return true;
}

}  // namespace tessarin
