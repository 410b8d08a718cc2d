// tessarin-cli info: what a font, view or palette file holds, one "key: value" line a fact,
// for people and for scripts (grep '^mode:'). The file is loaded as every command loads it,
// so info fails where they would.
#include <algorithm>
#include <array>
#include <cerrno>
#include <bitset>
#include <filesystem>
#include <set>

#include "base/FileIO.h"
#include "base/Hex.h"
#include "cli/CommandContext.h"
#include "cli/Commands.h"
#include "cli/InputFiles.h"
#include "formats/MapFile.h"

namespace tessarin {
namespace {

// Each fact goes through line, which keeps the "key: value" form that scripts match in one place.
class Facts {
 public:
  explicit Facts(std::ostream& out) : console_(out, "") {}
  void line(const std::string& key, const std::string& value) { console_.printLine(key + ": " + value); }

 private:
  Console console_;  // a font name from a file must not break a line
};

// The cast keeps the low eight bits, so callers pass 0 to 255: 95 gives $5F.
std::string Dollar(int value) {
  std::string text = "$";
  AppendHex(text, static_cast<Byte>(value));
  return text;
}

// "$01-$5F,$61-$7F", or "none".
std::string Ranges(const std::bitset<256>& set) {
  std::string text;
  for (int i = 0; i < 256; ++i) {
    if (!set[static_cast<std::size_t>(i)]) continue;
    // Finds the end of the run that starts at i. The bound is tested before the bit, since a run
    // may reach 255 and index 256 would lie outside the set. Codes 1, 2, 3 and 97 come out as
    // $01-$03,$61.
    int last = i;
    while (last + 1 < 256 && set[static_cast<std::size_t>(last + 1)]) ++last;
    if (!text.empty()) text += ',';
    text += Dollar(i);
    if (last > i) text += "-" + Dollar(last);
    // Continues from the run's end; the loop's own step then moves past it, so no code is listed
    // twice.
    i = last;
  }
  return text.empty() ? "none" : text;
}

// Takes font 0 or 1 and prints it as font1 or font2. A character counts as drawn when at least one
// of its rows has a bit set.
void FontFacts(const Document& document, int font, Facts& facts) {
  // Only the first 128 bits are used; the set has 256 because Ranges takes that size.
  std::bitset<256> drawn;
  for (int c = 0; c < 128; ++c) {
    const CharRows rows = document.glyph(GlyphOf(font, c));
    if (std::any_of(rows.begin(), rows.end(), [](Byte b) { return b != 0; })) drawn.set(static_cast<std::size_t>(c));
  }
  const std::string key = "font" + std::to_string(font + 1);
  facts.line(key + "-not-blank", std::to_string(drawn.count()));
  facts.line(key + "-not-blank-characters", Ranges(drawn));
}

// The registers come as a separate argument because the loaders copy them before normalizeLum
// changes the document's. These lines thus show LUM as loaded, not as adjusted for drawing.
void ModeAndRegisters(const Document& document, const ColorRegisters& registers, Facts& facts) {
  facts.line("mode", GeometryOf(document.mode()).name);
  // The names follow the register order, with lum at index 0 and pf3 at index 5.
  constexpr const char* kNames[6] = {"lum", "bak", "pf0", "pf1", "pf2", "pf3"};
  for (std::size_t k = 0; k < 6; ++k) facts.line(kNames[k], Dollar(registers[k]));
}

// The block of cells the file itself gives, columns by lines.
std::pair<int, int> CellsOfFile(FileKind kind, const ViewFacts& view, const Document& document) {
  switch (kind) {
    // A version other than 2 or 3 gives no cells: the facts then read 0 x 0, with a count of 0 and
    // "none" for the codes.
    case FileKind::Vf2View: return view.version == 3 ? std::pair{32, 26} : view.version == 2 ? std::pair{31, 8} : std::pair{0, 0};
    case FileKind::VfnView: return {31, 6};
    default: return {document.viewColumns(), kViewLines};
  }
}

void CellFacts(FileKind kind, const ViewFacts& view, const Document& document, Facts& facts) {
  const auto [width, height] = CellsOfFile(kind, view, document);
  facts.line("cells", std::to_string(width) + " x " + std::to_string(height));
  // Only the block the file gives is scanned. The rest of the document still has its starting
  // codes, which would otherwise be counted as used by the file.
  std::bitset<256> used;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) used.set(document.cell(x, y));
  facts.line("screen-codes-used", std::to_string(used.count()));
  facts.line("screen-codes", Ranges(used));
}

// Prints only what the kind of file can hold. The document is filled with defaults before loading,
// so a fact printed for the wrong kind would pass a default off as the file's content.
void ViewFileFacts(FileKind kind, const ViewFacts& view, const Document& document, Facts& facts) {
  if (kind == FileKind::View || kind == FileKind::Vf2View) facts.line("version", std::to_string(view.version));
  // A raw view has no mode or registers of its own.
  if (kind != FileKind::RawView) ModeAndRegisters(document, view.registers, facts);
  facts.line("columns", std::to_string(document.viewColumns()));
  // Each line in the font the editor draws it in, whatever odd value the file gives it; a
  // .vf2 holds the first 8 lines, the others show font 1.
  if (kind == FileKind::View || kind == FileKind::Vf2View) {
    std::string digits;
    // One digit a screen line, top line first, 26 in all.
    for (int y = 0; y < kViewLines; ++y) digits += std::to_string(document.lineFont(y));
    facts.line("line-fonts", digits);
  }
  CellFacts(kind, view, document, facts);
  // Only .atrview goes on to the font facts; for the other kinds the document's fonts are still
  // the standard ones it started with.
  if (kind != FileKind::View) {
    facts.line("fonts", "0");
    return;
  }
  facts.line("fonts", "2");
  facts.line("font1-name", document.fname1());
  facts.line("font2-name", document.fname2());
  FontFacts(document, 0, facts);
  FontFacts(document, 1, facts);
}

// Characters by the font their rows show them in (a code and its inverse form are one).
void MapCharacterFacts(const Map& map, Facts& facts) {
  // Index 0 stands for font 1 and index 1 for font 2, so rowFont must give 1 or 2 for the
  // subtraction below to stay inside both arrays.
  std::array<std::bitset<256>, 2> shown;
  std::array<int, 2> rows{};
  for (int y = 0; y < map.height(); ++y) {
    const int font = map.rowFont(y) - 1;
    ++rows[static_cast<std::size_t>(font)];
    // Clearing the top bit joins a character with its inverse form: $A1 is counted as $21.
    for (Byte code : map.row(y)) shown[static_cast<std::size_t>(font)].set(code & 127);
  }
  for (std::size_t font = 0; font < 2; ++font) {
    const std::string key = "font" + std::to_string(font + 1);
    facts.line("rows-" + key, std::to_string(rows[font]));
    facts.line(key + "-characters-used", std::to_string(shown[font].count()));
    facts.line(key + "-characters", Ranges(shown[font]));
  }
}

// The tiles standing on the map: the tile map's, or the blocks of the tile grid found in
// the set (a block cut by the map's edge is none).
void MapTileFacts(const Map& map, Facts& facts) {
  facts.line("tile-size", std::to_string(map.tileWidth()) + " x " + std::to_string(map.tileHeight()));
  facts.line("stored-as", map.storedAsTiles() ? "tiles" : "cells");
  facts.line("tiles", std::to_string(map.tileCount()));
  std::bitset<kMaxTiles> used;
  long long without = 0;
  // Rounds up so that a block cut by the edge is visited too: a map 42 cells wide with tiles of 4
  // has (42 + 3) / 4 = 11 columns of blocks.
  const int columns = (map.width() + map.tileWidth() - 1) / map.tileWidth();
  const int rows = (map.height() + map.tileHeight() - 1) / map.tileHeight();
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const bool whole = c < map.tileColumns() && r < map.tileRows();
      // A tile map is asked directly. Otherwise the block's cells are looked up in the set, but
      // only for a whole block; a cut one gets -1 without a lookup. A negative number counts as a
      // block without a tile.
      const int t = map.storedAsTiles() ? map.tileAt(c, r) : whole ? map.findTile(map.blockCells(c, r)) : -1;
      if (t >= 0)
        used.set(static_cast<std::size_t>(t));
      else
        ++without;
    }
  // This counts different tiles, however often each stands on the map, while the next line counts
  // places, so the two do not add up to the number of blocks.
  facts.line("tiles-used", std::to_string(used.count()));
  facts.line("blocks-without-tile", std::to_string(without));
}

void MapFileFacts(const Map& map, const Document& document, const ColorRegisters& registers, Facts& facts) {
  // The version is the constant of the format; the map that was loaded carries none to this point.
  facts.line("version", std::string(kMapFileVersion));
  ModeAndRegisters(document, registers, facts);
  facts.line("cells", std::to_string(map.width()) + " x " + std::to_string(map.height()));
  MapTileFacts(map, facts);
  MapCharacterFacts(map, facts);
  // Full codes are kept here, so $21 and $A1 count as two, unlike in the character facts above.
  std::bitset<256> codes;
  for (Byte code : map.cells()) codes.set(code);
  facts.line("screen-codes-used", std::to_string(codes.count()));
  facts.line("screen-codes", Ranges(codes));
  facts.line("fonts", "2");
  facts.line("font1-name", document.fname1());
  facts.line("font2-name", document.fname2());
  FontFacts(document, 0, facts);
  FontFacts(document, 1, facts);
}

int Run(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
  CommandContext c(arguments, {}, out, err);
  if (c.finished) return *c.finished;
  if (c.parsed.operands.size() != 1 || c.parsed.operands[0].empty()) return c.usage("expected one FILE");
  Console& console = c.console;
  const std::string& path = c.parsed.operands[0];
  // Not const, since a font file may turn out to be an Atari DOS binary file once it is read.
  FileKind kind = FileKindOf(path);
  Document document = StartingDocument();
  ViewFacts view;
  FontFileRead font;
  Map map;
  ColorRegisters mapRegisters{};
  bool loaded = false;
  switch (kind) {
    case FileKind::Font:
    case FileKind::DualFont:
    case FileKind::DosFont:
      // The slot asks for one font or two, while the facts below go by the slot in what was read,
      // handed back through the last argument.
      loaded = LoadFontFile(path, kind == FileKind::DualFont ? FontSlot::Both : FontSlot::Font1, document, console, &font);
      if (font.dos) kind = FileKind::DosFont;
      break;
    case FileKind::Palette: loaded = LoadPaletteFile(path, document, console); break;
    case FileKind::Map: loaded = LoadMapFile(path, document, map, console, &mapRegisters); break;
    case FileKind::Picture:
      console.printLine(path + ": info reads fonts, views, maps and palettes, not pictures");
      return kExitFailed;
    // Kinds without a case of their own land here too; LoadViewFile prints a message for one that
    // is not a view and returns false.
    default: loaded = LoadViewFile(path, kind, document, console, kRawColumnsBySize, &view); break;
  }
  // The loader has already said why. No fact has been printed yet, so a failed load leaves no
  // partial list.
  if (!loaded) return kExitFailed;

  // Loading may leave errno set. Cleared here, it can only hold something from the printing and
  // the size query that follow.
  errno = 0;
  Facts facts(out);
  facts.line("file", path);
  facts.line("kind", FileKindName(kind));
  std::error_code ec;
  // With the error code overload a failure does not throw; the bytes line is left out and the
  // other facts still follow.
  if (const auto size = std::filesystem::file_size(path, ec); !ec) facts.line("bytes", std::to_string(size));
  if (IsFontKind(kind)) {
    const bool both = font.slot == FontSlot::Both;
    facts.line("fonts", both ? "2" : "1");
    FontFacts(document, 0, facts);
    if (both) FontFacts(document, 1, facts);
  } else if (kind == FileKind::Map) {
    MapFileFacts(map, document, mapRegisters, facts);
  } else if (kind == FileKind::Palette) {
    // The set drops repeated colours, so a palette of 256 entries with one pair alike gives 255.
    facts.line("distinct-colours",
               std::to_string(std::set<std::uint32_t>(document.palette().begin(), document.palette().end()).size()));
  } else {
    ViewFileFacts(kind, view, document, facts);
  }
  return StandardOutputStatus(out, err);
}

std::string Help() {
  return "info: what FILE holds, one \"key: value\" line a fact: file, kind, bytes, fonts and\n"
         "their names, mode, the registers lum to pf3, columns, line-fonts (the font each line is\n"
         "drawn in), cells, the screen codes a view uses, and which characters of each font are not\n"
         "blank; for a map also its tile size, how it is stored, its tiles and those used, the rows\n"
         "in each font and the characters each font shows. FILE is a view (.atrview, .vf2, .vfn,\n"
         ".dat), a map (.atrmap), a .fn2, a palette (.act, .pal) or a font: a .fnt or any other\n"
         "name but a picture's, as the editor loads it; an Atari DOS binary file of one font\n"
         "segment (1024 or 2048 bytes) is that font, kind Atari DOS font\n";
}

}  // namespace

const CliCommand kInfoCommand = {
    "info",
    "info FILE",
    Help,
    Run,
};

}  // namespace tessarin
