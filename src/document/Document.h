#pragma once
// The document: what the font files and a view file store (the two fonts and their file
// names, the colour registers and the colour mode, the view's cells, line fonts and column
// count), the map of a level beside the view, and the palette its colours are drawn from. It knows no window and no toolkit, so
// the command line, the file formats and the renderer use it exactly as the editor does.
//
// What it holds is read under the names the editor has always given it (ft(), cpal(), vw()
// ...) and changed only through the operations below, which record what they touched;
// whoever shows the document takes that record and repaints what it names, and nothing else.
#include <array>
#include <bitset>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "document/ColorModes.h"
#include "document/FontMemory.h"
#include "document/Map.h"
#include "document/Palette.h"
#include "document/UndoStep.h"

namespace tessarin {

constexpr int kViewColumns = 40;
constexpr int kViewLines = 26;
constexpr int kViewCells = kViewColumns * kViewLines;
// A glyph is one character's eight bytes: font * 128 + character, 0..255.
constexpr int kGlyphs = 256;

using ViewCells = std::array<Byte, kViewCells>;  // cell (x, y) at 26 * x + y
using LineFonts = std::array<Byte, kViewLines>;   // 1 or 2; anything but 2 shows font 1
using ColorRegisters = std::array<Byte, 6>;       // LUM, BAK, PF0, PF1, PF2, PF3

extern const ColorRegisters kDefaultRegisters;
// The registers' names, in the order of ColorRegisters.
constexpr std::array<const char*, 6> kRegisterNames = {"LUM", "BAK", "PF0", "PF1", "PF2", "PF3"};

// LUM shows BAK's hue with its own luminance.
constexpr Byte LumShown(Byte lum, Byte bak) { return static_cast<Byte>((bak & 0xF0) | (lum & 0x0F)); }

constexpr int ViewCellIndex(int x, int y) { return 26 * x + y; }
// The glyph a character index of the font map shows (its inverse form shares it).
constexpr int GlyphOf(std::uint16_t characterIndex) { return CharOffset(characterIndex) / 8; }
constexpr int GlyphOf(int font, int character) { return 128 * (font & 1) + (character & 127); }

// What the operations touched since the record was last taken.
struct DocumentChanges {
  std::bitset<kGlyphs> glyphs;
  std::bitset<kViewCells> cells;  // by ViewCellIndex
  std::bitset<kViewLines> lineFonts;
  bool colors = false;  // a register or the palette
  bool mode = false;
  bool fontNames = false;
  bool columns = false;

  bool empty() const {
    return glyphs.none() && cells.none() && lineFonts.none() && !colors && !mode && !fontNames && !columns;
  }
  DocumentChanges& operator|=(const DocumentChanges& other);
};

class Document {
 public:
  const FontMemory& ft() const { return ft_; }  // font 1 in bytes 0..1023, font 2 in 1024..2047
  const std::string& fname1() const { return fname1_; }
  const std::string& fname2() const { return fname2_; }
  const ColorRegisters& cpal() const { return cpal_; }
  ColorMode mode() const { return mode_; }
  // Is the mode Graphics 12?
  bool gfx() const { return mode_ == ColorMode::Graphics12; }
  const ViewCells& vw() const { return vw_; }
  const LineFonts& chsline() const { return chsline_; }
  int viewColumns() const { return viewColumns_; }  // the columns in use: 32 or 40
  // The column flag of the view file read last, as it was written.
  const std::string& fortyBytes() const { return fortyBytes_; }
  const TMyPalette& palette() const { return palette_; }  // screen colours (red in the lowest byte)

  Byte cell(int x, int y) const { return vw_[static_cast<std::size_t>(ViewCellIndex(x, y))]; }
  // The font a line shows: 2 for font 2, else 1.
  int lineFont(int y) const { return chsline_[static_cast<std::size_t>(y)] == 2 ? 2 : 1; }
  CharRows glyph(int glyphNumber) const;
  // A pixel of a glyph in the mode's pixels (column 0 to pixelColumns - 1, row 0 to 7) as
  // the register it shows in a character that is not inverse; a point off the glyph
  // shows the ground, BAK.
  int pixel(int glyphNumber, int column, int row) const;
  // The screen colour register k shows.
  std::uint32_t registerColor(int k) const { return palette_[cpal_[static_cast<std::size_t>(k)]]; }

  // ---- changes; each records what it touched, also when the value stays the same ----
  void setGlyph(int glyphNumber, const CharRows& rows);
  void setGlyphRow(int glyphNumber, int row, Byte value);
  // The pixel made to show the register, in the mode's pixels; a point off the glyph
  // changes nothing.
  void setPixel(int glyphNumber, int column, int row, int reg);
  // Bytes of ft from the offset on, as a load places them; the glyphs they reach count.
  void setFontBytes(std::size_t offset, std::span<const Byte> bytes);
  void setFonts(const FontMemory& fonts);
  void setFontName(int font, std::string name);  // font 0 or 1
  void setRegister(int k, Byte value);
  void setRegisters(const ColorRegisters& registers);
  // LUM as it shows (LumShown); recorded only when that changes it, so that a repaint may
  // apply it to what it is about to draw.
  void normalizeLum();
  void setPalette(const TMyPalette& colors);
  void setMode(ColorMode mode);
  void setCell(int x, int y, Byte code);
  void setCells(const ViewCells& cells);
  void setLineFont(int y, Byte font);  // stored as given
  void setLineFonts(const LineFonts& fonts);
  void setViewColumns(int columns);
  void setFortyBytes(std::string flag);  // recorded with the columns
  // Everything counts as touched: what shows the document is drawn afresh.
  void touchAll();

  const DocumentChanges& changes() const { return changes_; }
  DocumentChanges takeChanges();

  // ---- the map: a level of many screens, beside the view ----
  // Until one is made or loaded it is 40 x 26 cells of code 0, as the view is a blank
  // screen before one is drawn.
  const Map& map() const { return map_; }
  // The map's operations are its setters: each records what it touched (the map's own
  // record, which whoever shows the map takes) and tells the undo journal the values it
  // replaces, so that a step holds what the map lost and no copy of it.
  Map& editMap() {
    map_.setJournal(&mapJournal_);
    return map_;
  }

  // ---- the undo journal ----
  // Beside the record the repaint takes, the document keeps the state the last undo step
  // left, and what the record has named since: a step is what of that changed, the values
  // it replaced. Every operation above is journaled by the record it already keeps, so
  // nothing that repaints can escape undo, and an edit costs nothing more.
  //
  // The map keeps no such base: a copy would double the memory of a map of a million
  // cells. Its journal takes each value the first time a change replaces it instead.
  //
  // Whether the glyph (anything, any glyph) differs from what the last step left.
  bool glyphChanged(int glyphNumber) const;
  bool fontsChanged() const { return ft_ != base_.ft; }
  bool journalChanged() const;
  // What changed since the last step, as a step of its own (empty when nothing did), but
  // the glyph `keepGlyph` (when 0..255), which stays pending. Font names join a step only
  // with glyphs: a rename alone (Save as...) is no change to undo.
  UndoStep takeStep(int keepGlyph = -1);
  // The change of one glyph alone.
  UndoStep takeGlyphStep(int glyphNumber);
  // Puts the step's values in place through the operations above, so that the repaint
  // follows, and leaves the values they replaced in the step; nothing is journaled.
  void swapStep(UndoStep& step);
  // The document as it stands is where the next step starts.
  void clearJournal();

 private:
  // What the journal compares with: the document's values as the last step left them.
  struct StepBase {
    FontMemory ft{};
    ColorRegisters cpal{};
    ColorMode mode = ColorMode::Graphics0;
    ViewCells vw{};
    LineFonts chsline{};
    int viewColumns = 32;
    std::string fortyBytes, fname1, fname2;
  };

  FontMemory ft_{};
  std::string fname1_, fname2_;
  ColorRegisters cpal_{};
  ColorMode mode_ = ColorMode::Graphics0;
  ViewCells vw_{};
  LineFonts chsline_{};
  int viewColumns_ = 32;
  std::string fortyBytes_;
  TMyPalette palette_{};
  DocumentChanges changes_;
  StepBase base_;
  DocumentChanges touched_;  // since the last step, beside what changes_ holds
  std::vector<Byte> records_;  // where a step is put together, kept for the next
  Map map_;
  MapChangeList mapJournal_;  // what the map lost since the last step
};

}  // namespace tessarin
