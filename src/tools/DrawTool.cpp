#include "tools/DrawTool.h"

namespace tessarin {

namespace {
// A pixel shows the register of its value in a character that is not inverse: in
// Graphics 0 a set pixel LUM and a clear one BAK, in Graphics 12 the four registers BAK
// to PF2. The ground is BAK in every mode.
constexpr int kLum = 0;
constexpr int kGround = 1;

bool OnGlyph(ColorMode mode, Cell cell) { return GeometryOf(mode).onGlyph(cell.column, cell.row); }
}  // namespace

void DrawTool::press(EditSession& session, Cell cell, TMouseButton button, TShiftState modifiers) {
  clck = !(modifiers & ssCtrl);
  ButtonHeld = button;
  Document& document = session.document;
  if (!OnGlyph(document.mode(), cell)) return;
  clx = cell.column;
  cly = cell.row;
  const int glyph = GlyphOf(session.selectedCharacterIndex);
  // The left button draws Graphics 0's one ink or the drawing colour; Rewrite turns a
  // pixel already in it back to the ground.
  const int ink = document.gfx() ? session.ac : kLum;
  const int now = document.pixel(glyph, cell.column, cell.row);
  const bool insert = session.writeMode == DrawMode::Insert;
  if (button == TMouseButton::mbLeft)
    document.setPixel(glyph, cell.column, cell.row, insert || now != ink ? ink : kGround);
  else if (button == TMouseButton::mbRight)
    document.setPixel(glyph, cell.column, cell.row, kGround);
  else
    document.setPixel(glyph, cell.column, cell.row, now);
  session.host.pixelDrawn(cell);
}

void DrawTool::move(EditSession& session, Cell cell, TShiftState) {
  if (!clck || !OnGlyph(session.document.mode(), cell)) return;
  if (cell.column != clx || cell.row != cly) press(session, cell, ButtonHeld, 0);
}

void DrawTool::release(EditSession&, Cell, TMouseButton, TShiftState) { clck = false; }

}  // namespace tessarin
