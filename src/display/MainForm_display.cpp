// Colour registers, swatches, and the redraws of the main window's images: each one a call
// of the renderer, and RepaintChanges, which calls them for what changed.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "core/TMainForm.h"
#include "display/Swatches.h"
#include "document/BitWalk.h"
#include "mapwindow/TMapForm.h"

namespace tessarin {

namespace {
// Beyond this many glyphs one pass over the whole map is cheaper than cell by cell.
constexpr std::size_t kGlyphsRepaintedOneByOne = 32;
}  // namespace

// ---- palette and registers ----

bool TMainForm::LoadPalette() { return paletteChoice.LoadStartFile(files.DataFile(EditorFiles::kPaletteFile)); }

void TMainForm::default_pal() { document.setRegisters(kDefaultRegisters); }

void TMainForm::DrawColorLabel(Canvas& image, int x, int y, std::uint32_t swatchColor, int label) {
  tessarin::DrawColorLabel(image, x, y, swatchColor, label);
}

void TMainForm::redrawpal() {
  document.normalizeLum();
  DrawColorPanel(document, i_col.Picture);
  for (TImage* swatch : {&Ic1, &Ic2}) DrawSwatch(document, swatch->Picture, swatch->Tag);
  DrawSwatch(document, i_actcol.Picture, ac);
}

void TMainForm::SwapDrawingColour(TImage& swatch) {
  const RepaintWhenDone repaint(*this);
  const int t = swatch.Tag;
  swatch.Tag = ac;
  ac = static_cast<Byte>(t);
  editorChanges_.swatches = true;
}

void TMainForm::Ic1MouseDown(TMouseButton, TShiftState, int, int) { SwapDrawingColour(Ic1); }

void TMainForm::Ic2MouseDown(TMouseButton, TShiftState, int, int) { SwapDrawingColour(Ic2); }

void TMainForm::SetColor(int colorNum) {
  if (colorNum == ac) return;
  SwapDrawingColour(colorNum == Ic1.Tag ? Ic1 : Ic2);
}

// ---- the redraws ----

void TMainForm::RedrawSet() { RenderFontMap(document, I_fn.Picture); }

void TMainForm::redrawchar() { RenderCharacter(document, selectedCharacterIndex, i_ch.Picture); }

void TMainForm::grid() { RenderEmptyGrid(document, i_ch.Picture); }

void TMainForm::redrawview() { RenderView(document, I_fn.Picture, i_view.Picture); }

void TMainForm::redrawviewchar() { RenderViewCode(document, I_fn.Picture, selectedCharacterIndex % 128, i_view.Picture); }

void TMainForm::RedrawLineTypes() { RenderLineFonts(document, i_chset.Picture, chsetTextColor_, chsetGroundColor_); }

bool TMainForm::DrawChar(Canvas& target, std::string_view data, std::string_view chr, int x, int y, ColorMode mode,
                         int pixelsize) {
  return RenderCharText(target, data, chr, x, y, mode, pixelsize, RegisterPixelsOf(document));
}

bool TMainForm::DrawChars(Canvas& target, std::string_view data, std::string_view chars, int x, int y,
                          int dataWidth, int dataHeight, ColorMode mode, int pixelsize) {
  return RenderBlockText(target, data, chars, x, y, dataWidth, dataHeight, mode, pixelsize, RegisterPixelsOf(document));
}

// ---- what changed, repainted ----

void TMainForm::RepaintAll() {
  document.touchAll();
  editorChanges_.selection = true;
  editorChanges_.swatches = true;
}

void TMainForm::RepaintChanges() {
  // LUM takes BAK's hue before anything is drawn in it; a change this makes is part of
  // what is repainted now, not left over for the next repaint.
  document.normalizeLum();
  const DocumentChanges changed = document.takeChanges();
  const EditorChanges editor = std::exchange(editorChanges_, {});
  const bool colors = changed.colors || changed.mode;
  const std::size_t glyphCount = changed.glyphs.count();

  // The swatches first.
  if (changed.colors || editor.swatches) redrawpal();

  const bool wholeMap = colors || glyphCount > kGlyphsRepaintedOneByOne;
  if (wholeMap)
    RedrawSet();
  else
    ForEachSet(changed.glyphs, [&](int g) { RenderMapGlyph(document, g, I_fn.Picture); });

  // The view copies its cells from the map, which is current now.
  if (wholeMap || editor.view || changed.lineFonts.any() || changed.cells.all()) {
    redrawview();
  } else {
    ForEachSet(changed.glyphs, [&](int g) { RenderViewGlyph(document, I_fn.Picture, g, i_view.Picture); });
    ForEachSet(changed.cells, [&](int i) { RenderViewCell(document, I_fn.Picture, i / kViewLines, i % kViewLines, i_view.Picture); });
  }
  if (changed.lineFonts.any()) RedrawLineTypes();

  // A drawn square shows as the pixel edit leaves it; anything else that touches the
  // character under edit shows it whole.
  if (editor.selection || colors)
    redrawchar();
  else if (editor.gridPixel)
    RenderGridPixel(document, selectedCharacterIndex, editor.gridColumn, editor.gridRow, i_ch.Picture);
  else if (changed.glyphs.test(static_cast<std::size_t>(GlyphOf(selectedCharacterIndex))))
    redrawchar();

  // The map window draws with the same fonts and colours, and its own changes.
  if (dialogs.map) dialogs.map->Repaint(changed);
}

}  // namespace tessarin
