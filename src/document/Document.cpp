/*
 * Holds the setters that change the document and the record of what they touched. A setter writes
 * its value and marks the glyph, cell, line or flag in changes_, which a repaint collects through
 * takeChanges; that call also merges the record into touched_, where the undo journal finds it.
 * Numbers out of range are handled by kind: glyph numbers wrap, register numbers are clamped when
 * set, and points off a glyph or the view change nothing.
 */
#include "document/Document.h"

#include <algorithm>

namespace tessarin {

const ColorRegisters kDefaultRegisters = {0x0E, 0x00, 0x28, 0xCA, 0x94, 0x46};

CharRows Document::glyph(int glyphNumber) const {
  CharRows rows{};
  // The mask wraps the number into 0 to 255: 256 gives glyph 0 and -1 glyph 255.
  const std::size_t o = 8 * static_cast<std::size_t>(glyphNumber & (kGlyphs - 1));
  std::copy(ft_.begin() + o, ft_.begin() + o + 8, rows.begin());
  return rows;
}

int Document::pixel(int glyphNumber, int column, int row) const {
  if (!GeometryOf(mode_).onGlyph(column, row)) return 1;
  const Byte byte = ft_[static_cast<std::size_t>(8 * (glyphNumber & (kGlyphs - 1)) + row)];
  // RegisterOfPixel counts in Graphics 0 columns, so wide pixel 3 is passed as 6.
  return RegisterOfPixel(byte, column * GeometryOf(mode_).pixelWidth, false, mode_);
}

void Document::setPixel(int glyphNumber, int column, int row, int reg) {
  if (!GeometryOf(mode_).onGlyph(column, row)) return;
  const int g = glyphNumber & (kGlyphs - 1);
  Byte& byte = ft_[static_cast<std::size_t>(8 * g + row)];
  // In Graphics 12, PF1 (3) becomes value 2; at column 1 of an empty row that makes the byte 0x20.
  byte = GeometryOf(mode_).withValueAt(byte, column, ValueOfRegister(reg, mode_));
  changes_.glyphs.set(static_cast<std::size_t>(g));
}

void Document::setGlyph(int glyphNumber, const CharRows& rows) {
  const int g = glyphNumber & (kGlyphs - 1);
  std::copy(rows.begin(), rows.end(), ft_.begin() + 8 * g);
  changes_.glyphs.set(static_cast<std::size_t>(g));
}

void Document::setGlyphRow(int glyphNumber, int row, Byte value) {
  const int g = glyphNumber & (kGlyphs - 1);
  ft_[static_cast<std::size_t>(8 * g + (row & 7))] = value;
  changes_.glyphs.set(static_cast<std::size_t>(g));
}

void Document::setFontBytes(std::size_t offset, std::span<const Byte> bytes) {
  if (offset >= ft_.size()) return;
  const std::size_t count = std::min(bytes.size(), ft_.size() - offset);
  // With offset 0 and no bytes, offset + count - 1 below would wrap to a huge number and mark far
  // past the last glyph.
  if (count == 0) return;
  std::copy_n(bytes.begin(), count, ft_.begin() + static_cast<std::ptrdiff_t>(offset));
  // The bytes need not start on a glyph: 4 bytes from offset 6 reach 6 to 9 and mark glyphs 0 and
  // 1.
  for (std::size_t g = offset / 8; g <= (offset + count - 1) / 8; ++g) changes_.glyphs.set(g);
}

void Document::setFonts(const FontMemory& fonts) {
  ft_ = fonts;
  changes_.glyphs.set();
}

void Document::setFontName(int font, std::string name) {
  (font == 1 ? fname2_ : fname1_) = std::move(name);
  changes_.fontNames = true;
}

void Document::setRegister(int k, Byte value) {
  cpal_[static_cast<std::size_t>(std::clamp(k, 0, 5))] = value;
  changes_.colors = true;
}

void Document::setRegisters(const ColorRegisters& registers) {
  cpal_ = registers;
  changes_.colors = true;
}

void Document::normalizeLum() {
  // LUM 0x0E with BAK 0x94 becomes 0x9E; a second call finds it equal and records nothing.
  const Byte shown = LumShown(cpal_[0], cpal_[1]);
  if (shown == cpal_[0]) return;
  cpal_[0] = shown;
  changes_.colors = true;
}

void Document::setPalette(const TMyPalette& colors) {
  palette_ = colors;
  changes_.colors = true;
}

void Document::setMode(ColorMode mode) {
  mode_ = mode;
  changes_.mode = true;
}

void Document::setCell(int x, int y, Byte code) {
  // Without the test on y, row 26 of column 0 would land on index 26, which is row 0 of column 1.
  if (x < 0 || x >= kViewColumns || y < 0 || y >= kViewLines) return;
  const std::size_t i = static_cast<std::size_t>(ViewCellIndex(x, y));
  vw_[i] = code;
  changes_.cells.set(i);
}

void Document::setCells(const ViewCells& cells) {
  vw_ = cells;
  changes_.cells.set();
}

void Document::setLineFont(int y, Byte font) {
  if (y < 0 || y >= kViewLines) return;
  chsline_[static_cast<std::size_t>(y)] = font;
  changes_.lineFonts.set(static_cast<std::size_t>(y));
}

void Document::setLineFonts(const LineFonts& fonts) {
  chsline_ = fonts;
  changes_.lineFonts.set();
}

void Document::setViewColumns(int columns) {
  viewColumns_ = columns == 40 ? 40 : 32;
  changes_.columns = true;
}

void Document::setFortyBytes(std::string flag) {
  fortyBytes_ = std::move(flag);
  changes_.columns = true;
}

// Sets marks only; the undo journal compares values, so this makes no step by itself.
void Document::touchAll() {
  changes_.glyphs.set();
  changes_.cells.set();
  changes_.lineFonts.set();
  changes_.colors = changes_.mode = changes_.fontNames = changes_.columns = true;
}

DocumentChanges& DocumentChanges::operator|=(const DocumentChanges& other) {
  glyphs |= other.glyphs;
  cells |= other.cells;
  lineFonts |= other.lineFonts;
  colors = colors || other.colors;
  mode = mode || other.mode;
  fontNames = fontNames || other.fontNames;
  columns = columns || other.columns;
  return *this;
}

DocumentChanges Document::takeChanges() {
  // What the repaint takes stays named for the undo journal.
  touched_ |= changes_;
  DocumentChanges taken = changes_;
  changes_ = {};
  return taken;
}

}  // namespace tessarin
