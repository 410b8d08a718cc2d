// Painting and picking characters in the view, the line fonts, and the column count.
#include "core/TMainForm.h"

namespace tessarin {

namespace {
struct SampleRun {
  int line, column;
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
constexpr int kWindowWidthStep = 128;
}  // namespace

void TMainForm::DefaultView() {
  const RepaintWhenDone repaint(*this);
  for (const SampleRun& run : kSample)
    for (int i = 0; i < run.length; ++i)
      document.setCell(run.column + i, run.line, run.codes[static_cast<std::size_t>(i)]);
  // From now on the strip shows white digits on black.
  i_chset.Picture.fill(0xFF000000u);
  chsetTextColor = 0xFFFFFFFFu;
  chsetGroundColor = 0xFF000000u;
  LineFonts fonts;
  fonts.fill(1);
  document.setLineFonts(fonts);
}

Byte TMainForm::GetActualViewWidth() const { return document.viewColumns() == 40 ? 40 : 32; }

bool TMainForm::MouseValidView(int x, int y) const {
  const int w = megaCopy.copyRange.Right - megaCopy.copyRange.Left;
  const int h = megaCopy.copyRange.Bottom - megaCopy.copyRange.Top;
  return x < i_view.Width - 16 * w && y < i_view.Height - 16 * h;
}

void TMainForm::i_viewMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (x >= 640 || y >= 416 || x <= -16 || y <= -16) return;
  const RepaintWhenDone repaint(*this);
  if (MegaCopyOn()) {
    MegaCopyViewMouseDown(button, shift, x, y);
    return;
  }
  ViewPainting& p = viewPainting;
  p.clckv = !(shift & ssCtrl);
  const int column = x / 16, line = y / 16;
  p.clxv = column;
  p.clyv = line;
  if (button == TMouseButton::mbLeft) {
    document.setCell(column, line, static_cast<Byte>(selectedCharacterIndex % 256));
  } else if (button == TMouseButton::mbRight) {
    // The code picked shows the glyph of the line's font.
    SelectCharacter(document.cell(column, line) + (document.lineFont(line) == 2 ? 256 : 0));
  }
}

void TMainForm::i_viewMouseMove(TShiftState, int x, int y) {
  const RepaintWhenDone repaint(*this);
  if (MegaCopyOn()) {
    MegaCopyMouseMove(true, x, y);
    return;
  }
  const ViewPainting& p = viewPainting;
  if (p.clckv && x >= 0 && x <= 640 && y >= 0 && y <= 416 && (x / 16 != p.clxv || y / 16 != p.clyv))
    i_viewMouseDown(TMouseButton::mbLeft, 0, x, y);
  // A drag can carry the pointer off the view; the hover frame marks cells of the view only.
  if (x < 0 || x >= 640 || y < 0 || y >= 416) {
    Shape2v.Visible = false;
    return;
  }
  Shape2v.Width = 20;
  Shape2v.Height = 20;
  Shape2v.Left = i_view.Left + x - (x % 16) - 2;
  Shape2v.Top = i_view.Top + y - (y % 16) - 2;
  Shape2v.Visible = true;
}

void TMainForm::i_viewMouseUp(TMouseButton, TShiftState, int x, int y) {
  // The stroke ends: it becomes an undo step.
  const RepaintWhenDone repaint(*this);
  viewPainting.clckv = false;
  if (MegaCopyOn()) MegaCopyMouseUp(true, x, y);
}

void TMainForm::i_viewMouseLeave() {
  Shape2v.Visible = false;
  ImageMegaCopyV.Visible = false;
}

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
void TMainForm::Shape2vMouseLeave() { i_viewMouseLeave(); }

void TMainForm::i_chsetMouseDown(TMouseButton, TShiftState, int, int y) {
  const int line = y / 16;
  if (y < 0 || line >= kViewLines) return;
  const RepaintWhenDone repaint(*this);
  document.setLineFont(line, document.lineFont(line) == 2 ? 1 : 2);
}

void TMainForm::b_clrviewClick() {
  const RepaintWhenDone repaint(*this);
  if (!Ask("Clear view window?")) return;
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
