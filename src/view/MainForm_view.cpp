// Painting and picking characters in the view, the line fonts, and the column count.
#include "core/TMainForm.h"

namespace tessarin {

namespace {
// Turns mouse events over the view into changes of cells, line fonts and the selected character,
// and keeps the window as wide as the column count. Events on Shape1v and Shape2v are shifted into
// view coordinates and passed to the i_view handlers, so a press, drag and release work the same
// on all three. viewPainting carries the drag from press to release. While MegaCopyOn() the
// handlers pass these events on to the mega copy methods.
struct SampleRun {
  int line, column;
  // Codes past length are zero, which is also a space, so the length must be given.
  std::array<Byte, 25> codes;
  int length;
};
// "The quick brown fox jumps" / "over the lazy dog": capital T is $34, space $00, small
// letters keep their ASCII values.
constexpr SampleRun kSample[] = {
    {2, 3, {0x34, 0x68, 0x65, 0x00, 0x71, 0x75, 0x69, 0x63, 0x6B, 0x00, 0x62, 0x72, 0x6F,
            0x77, 0x6E, 0x00, 0x66, 0x6F, 0x78, 0x00, 0x6A, 0x75, 0x6D, 0x70, 0x73}, 25},
    {3, 7, {0x6F, 0x76, 0x65, 0x72, 0x00, 0x74, 0x68, 0x65, 0x00, 0x6C, 0x61, 0x7A, 0x79,
            0x00, 0x64, 0x6F, 0x67}, 17},
};
// Eight more columns of 16 pixels: (40 - 32) * 16 = 128.
constexpr int kWindowWidthStep = 128;
}  // namespace

void TMainForm::DefaultView() {
  const RepaintWhenDone repaint(*this);
  for (const SampleRun& run : kSample)
    for (int i = 0; i < run.length; ++i)
      document.setCell(run.column + i, run.line, run.codes[static_cast<std::size_t>(i)]);
  // From now on the strip shows white digits on black.
  i_chset.Picture.fill(0xFF000000u);
  chsetTextColor_ = 0xFFFFFFFFu;
  chsetGroundColor_ = 0xFF000000u;
  LineFonts fonts;
  fonts.fill(1);
  document.setLineFonts(fonts);
}

Byte TMainForm::GetActualViewWidth() const { return document.viewColumns() == 40 ? 40 : 32; }

bool TMainForm::MouseValidView(int x, int y) const {
  return MegaCopyTool::Fits(session.selection, kViewGrid, kViewGrid.cellAt(x, y));
}

void TMainForm::i_viewMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  const Cell cell = kViewGrid.cellAtOrBeside(x, y);
  if (!kViewGrid.contains(cell)) return;
  const RepaintWhenDone repaint(*this);
  tools.view.press(session, cell, button, shift);
}

void TMainForm::i_viewMouseMove(TShiftState shift, int x, int y) {
  const RepaintWhenDone repaint(*this);
  // A point on MegaCopy's frames counts for the cell they frame; a paint drag carried off
  // the view paints nothing.
  if (MegaCopyOn()) {
    tools.view.move(session, kViewGrid.cellAtOrBeside(x, y), shift);
    return;
  }
  const Cell cell = kViewGrid.cellAt(x, y);
  tools.view.move(session, cell, shift);
  // The hover frame marks cells of the view only.
  if (!kViewGrid.contains(cell)) {
    Shape2v.Visible = false;
    return;
  }
  Shape2v.Width = 20;
  Shape2v.Height = 20;
  Shape2v.Left = i_view.Left + kViewGrid.left(cell) - 2;
  Shape2v.Top = i_view.Top + kViewGrid.top(cell) - 2;
  Shape2v.Visible = true;
}

void TMainForm::i_viewMouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  // The stroke ends: it becomes an undo step.
  const RepaintWhenDone repaint(*this);
  tools.view.release(session, kViewGrid.cellAtOrBeside(x, y), button, shift);
}

// Leaving the view hides its hover frame, which is MegaCopy's target frame there, and the
// preview.
void TMainForm::i_viewMouseLeave() { megaCopyFrames_.HidePasteTarget(Picture::View); }

void TMainForm::Shape1vMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  i_viewMouseDown(button, shift, x + Shape1v.Left - i_view.Left, y + Shape1v.Top - i_view.Top);
}
void TMainForm::Shape1vMouseMove(TShiftState shift, int x, int y) {
  i_viewMouseMove(shift, x + Shape1v.Left - i_view.Left, y + Shape1v.Top - i_view.Top);
}
void TMainForm::Shape1vMouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  i_viewMouseUp(button, shift, x + Shape1v.Left - i_view.Left, y + Shape1v.Top - i_view.Top);
}
void TMainForm::Shape2vMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  i_viewMouseDown(button, shift, x + Shape2v.Left - i_view.Left, y + Shape2v.Top - i_view.Top);
}
void TMainForm::Shape2vMouseMove(TShiftState shift, int x, int y) {
  i_viewMouseMove(shift, x + Shape2v.Left - i_view.Left, y + Shape2v.Top - i_view.Top);
}
void TMainForm::Shape2vMouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  i_viewMouseUp(button, shift, x + Shape2v.Left - i_view.Left, y + Shape2v.Top - i_view.Top);
}
void TMainForm::Shape2vMouseLeave() { megaCopyFrames_.HidePasteTarget(Picture::View); }

void TMainForm::i_chsetMouseDown(TMouseButton button, TShiftState shift, int, int y) {
  const RepaintWhenDone repaint(*this);
  // The strip is one column: only the line counts.
  tools.lineFonts.press(session, kLineFontGrid.cellAt(0, y), button, shift);
}

void TMainForm::b_clrviewClick() {
  const RepaintWhenDone repaint(*this);
  if (!messages_.Ask("Clear view window?")) return;
  LineFonts fonts;
  fonts.fill(1);
  document.setLineFonts(fonts);
  document.setCells(ViewCells{});
}

void TMainForm::SetCheckBox40bytes(bool checked) {
  if (CheckBox40bytes.Checked == checked) return;
  const RepaintWhenDone repaint(*this);
  CheckBox40bytes.Checked = checked;
  document.setViewColumns(checked ? 40 : 32);
  CheckBox40bytesClick();
}

void TMainForm::CheckBox40bytesClick() {
  ClientWidth += CheckBox40bytes.Checked ? kWindowWidthStep : -kWindowWidthStep;
}

}  // namespace tessarin
