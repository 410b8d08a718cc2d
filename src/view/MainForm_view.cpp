// Painting and picking characters in the view, the line fonts, and the column count.
#include "core/TMainForm.h"
#include "render/BitmapFont.h"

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
  for (const SampleRun& run : kSample)
    for (int i = 0; i < run.length; ++i) cell(run.column + i, run.line) = run.codes[static_cast<std::size_t>(i)];
  i_chset.Picture.fill(0xFF000000u);
  chsetTextColor = 0xFFFFFFFFu;
  chsetGroundColor = 0xFF000000u;
  for (int line = 0; line < kViewLines; ++line) {
    chsline[static_cast<std::size_t>(line)] = 1;
    DrawText(i_chset.Picture, 4, 16 * line + 2, "1", chsetTextColor);
  }
}

Byte TMainForm::GetActualViewWidth() const { return CheckBox40bytes.Checked ? 40 : 32; }

bool TMainForm::MouseValidView(int x, int y) const {
  const int w = copyRange.Right - copyRange.Left;
  const int h = copyRange.Bottom - copyRange.Top;
  return x < i_view.Width - 16 * w && y < i_view.Height - 16 * h;
}

void TMainForm::i_viewMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (x >= 640 || y >= 416 || x <= -16 || y <= -16) return;
  if (MegaCopyOn()) {
    MegaCopyViewMouseDown(button, shift, x, y);
    return;
  }
  clckv = !(shift & ssCtrl);
  const int column = x / 16, line = y / 16;
  clxv = column;
  clyv = line;
  if (button == TMouseButton::mbLeft) {
    cell(column, line) = static_cast<Byte>(selectedCharacterIndex % 256);
    redrawviewchar();
  } else if (button == TMouseButton::mbRight) {
    const int c = cell(column, line);
    const int row = c / 32 + (chsline[static_cast<std::size_t>(line)] == 2 ? 8 : 0);
    I_fnMouseDown(TMouseButton::mbLeft, 0, (c % 32) * 16 + 4, row * 16 + 4);
  }
}

void TMainForm::i_viewMouseMove(TShiftState, int x, int y) {
  if (MegaCopyOn()) {
    MegaCopyMouseMove(true, x, y);
    return;
  }
  if (clckv && x >= 0 && x <= 640 && y >= 0 && y <= 416 && (x / 16 != clxv || y / 16 != clyv))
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
  clckv = false;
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
  Byte& font = chsline[static_cast<std::size_t>(line)];
  font = font == 2 ? 1 : 2;
  RedrawLineTypes();
  redrawview();
}

void TMainForm::b_clrviewClick() {
  if (!Ask("Clear view window?")) return;
  chsline.fill(1);
  vw.fill(0);
  redrawview();
  RedrawLineTypes();
}

void TMainForm::SetCheckBox40bytes(bool checked) {
  if (CheckBox40bytes.Checked == checked) return;
  CheckBox40bytes.Checked = checked;
  CheckBox40bytesClick();
}

void TMainForm::CheckBox40bytesClick() {
  ClientWidth += CheckBox40bytes.Checked ? kWindowWidthStep : -kWindowWidthStep;
}

}  // namespace tessarin
