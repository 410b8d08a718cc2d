// The font history: snapshots are taken when the selection leaves an edited character,
// on an undo, and after bulk changes of the fonts.
#include <algorithm>

#include "core/TMainForm.h"

namespace tessarin {

void TMainForm::CommitPendingEdit() {
  if (CharacterEdited()) Add2Undo(true);
}

void TMainForm::Add2UndoInitial() {
  auto& h = history;
  h.undoBuffer[h.undoBufferIndex] = document.ft();
  h.undoBufferFlags[h.undoBufferIndex] += 1;
  h.undoBufferFlags[TUndoRing::Next(h.undoBufferIndex)] = -1;
}

void TMainForm::Add2Undo(bool difference) {
  if (!difference) return;
  auto& h = history;
  const std::uint16_t c = h.undoBufferIndex;
  const std::uint16_t n = TUndoRing::Next(c);
  h.undoBufferIndex = n;
  h.undoBuffer[n] = document.ft();
  h.undoBufferFlags[n] = h.undoBufferFlags[c] + 1;
  h.undoBufferFlags[TUndoRing::Next(n)] = -1;
}

void TMainForm::Add2UndoFullDifferenceScan() {
  if (document.ft() != history.current()) Add2Undo(true);
  UpdateUndoButtons(false);
}

bool TMainForm::CharacterEdited() const {
  const int o = CharOffset(selectedCharacterIndex);
  const FontMemory& snapshot = history.current();
  return !std::equal(document.ft().begin() + o, document.ft().begin() + o + 8, snapshot.begin() + o);
}

std::uint16_t TMainForm::GetPrevUndoIndex() const { return TUndoRing::Prev(history.undoBufferIndex); }

void TMainForm::UpdateUndoButtons(bool edited) {
  const auto& h = history;
  const std::uint16_t c = h.undoBufferIndex;
  const std::uint16_t p = GetPrevUndoIndex();
  const std::uint16_t n = TUndoRing::Next(c);
  Redo_Font.Enabled = !edited && h.undoBufferFlags[n] != -1;
  Undo_Font.Enabled = edited || (h.undoBufferFlags[p] > -1 && h.undoBufferFlags[p] < h.undoBufferFlags[c]);
}

bool TMainForm::Undo() {
  if (!Undo_Font.Enabled) return true;
  const RepaintWhenDone repaint(*this);
  CommitPendingEdit();
  const std::uint16_t p = GetPrevUndoIndex();
  document.setFonts(history.undoBuffer[p]);
  history.undoBufferIndex = p;
  UpdateUndoButtons(CharacterEdited());
  return true;
}

bool TMainForm::Redo() {
  if (!Redo_Font.Enabled) return true;
  const RepaintWhenDone repaint(*this);
  const std::uint16_t n = TUndoRing::Next(history.undoBufferIndex);
  if (history.undoBufferFlags[n] > -1) document.setFonts(history.undoBuffer[n]);
  history.undoBufferIndex = n;
  UpdateUndoButtons(CharacterEdited());
  return true;
}

}  // namespace tessarin
