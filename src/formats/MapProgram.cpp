#include "formats/MapProgram.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "base/Embedded.h"
#include "formats/AtariProgramFile.h"

namespace tessarin {
using namespace atari;
namespace {

// The map's own values, after the shown values in the code's value block (see MapProgram.s).
constexpr std::size_t kMostColumnAt = kAfterShownValues;
constexpr std::size_t kMostRowAt = kMostColumnAt + 2;
constexpr std::size_t kMostLineAt = kMostRowAt + 2;
constexpr std::size_t kLinesAt = kMostLineAt + 1;
constexpr std::size_t kRowFontsAt = kLinesAt + 1;
constexpr std::size_t kRowLowAt = kRowFontsAt + 2;
constexpr std::size_t kRowHighAt = kRowLowAt + 2;
constexpr std::size_t kBlendsAt = kRowHighAt + 2;  // for each: its page (0: none), the others' font's, the last row's
constexpr std::uint32_t kTablesPerRow = 3;  // the font, the low and the high byte of the fetch
constexpr std::size_t kBlankRoom = 16;  // bytes for the blank lines before the first line

constexpr int kScreenBlock = 0x1000;  // ANTIC's screen address counter wraps within 4 KB
// A horizontally scrolled line fetches 8 bytes beyond the window's width (48 for 40): the
// 4 before its first shown column and the 4 after, in part or not at all on the screen.
constexpr int kFetchBefore = 4;
constexpr int kFetchBeyond = 8;
// The middle of the window where the operating system puts the middle of its own 24 lines,
// below 24 blank ones.
constexpr int kMiddleScanLine = 24 + 24 * 8 / 2;

constexpr std::uint32_t kMemoryStart = kMapProgramFonts;
constexpr std::uint32_t kEndWithBasic = kMapProgramTopWithBasic + 1u;
constexpr std::uint32_t kEnd = kMapProgramTop + 1u;

// Without a branch: rows of both fonts in no order are the usual case.
Byte FontPage(Byte font) { return static_cast<Byte>(High(kMapProgramFonts) + (static_cast<int>(font == 2) << 2)); }

// The window and its places, from the map's size.
struct Window {
  int stored = 0;          // bytes a row: the map's width, or 32 for a narrower map
  int columns = 0;         // 40 or 32
  int lines = 0;           // the window's display-list lines
  bool scrollsDown = false;
  int mostColumn = 0;      // the window's last place: its first column fetched,
  int mostRow = 0, mostLine = 0;  // its top row and that row's first scan line shown
};

Window WindowOf(const MapProgramSource& map) {
  Window window;
  window.stored = std::max(map.width, 32);
  window.columns = map.width >= 40 ? 40 : 32;
  window.scrollsDown = map.height > kMapWindowRows;
  window.lines = window.scrollsDown ? kMapWindowRows + 1 : map.height;
  window.mostColumn = window.stored - window.columns;
  // 27 lines show 26 * 8 + 1 scan lines (ANTIC draws the last scrolled line's rows 0 to
  // VSCROL): at the last place the 27th line is the map's last row.
  window.mostRow = window.scrollsDown ? map.height - window.lines : 0;
  window.mostLine = window.scrollsDown ? 7 : 0;
  return window;
}

// A top line that shows a row's last scan line alone is drawn in a font with that row's
// font's last rows and the next row's font's others (see MapProgram.s): one for each way
// the font changes from a row the window's top can be at to the next. The program makes
// them as it starts, from the fonts: they take memory, not bytes of the file.
struct Blends {
  bool oneToTwo = false, twoToOne = false;
  std::uint32_t at = 0;  // the first, on a 1 KB boundary; the other follows
  int count() const { return oneToTwo + twoToOne; }
  bool has(int from) const { return from == 1 ? oneToTwo : twoToOne; }
  Byte page(int from) const {
    const bool second = from == 2 && oneToTwo;
    return High(static_cast<std::uint16_t>(at + (second ? kFontBytes : 0)));
  }
};

bool SecondFont(Byte font) { return font == 2; }

Blends BlendsOf(const MapProgramSource& map, const Window& window, std::uint32_t codeEnd) {
  Blends blends;
  blends.at = (codeEnd + kFontBytes - 1) / kFontBytes * kFontBytes;
  if (!window.scrollsDown) return blends;
  for (int r = 0; r <= window.mostRow && blends.count() < 2; ++r) {
    const bool here = SecondFont(map.rowFonts[static_cast<std::size_t>(r)]);
    const bool next = SecondFont(map.rowFonts[static_cast<std::size_t>(r) + 1]);
    blends.oneToTwo |= !here && next;
    blends.twoToOne |= here && !next;
  }
  return blends;
}

// The rows one after another, each moved past a 4 KB boundary that its widest fetch would
// cross: runs of rows that lie one after another, at most one a block.
struct RowRun {
  std::uint32_t first = 0, rows = 0, at = 0;
};
struct RowLayout {
  std::array<RowRun, 16> runs{};  // more blocks than the Atari's free memory holds are never written
  std::size_t count = 0;
  std::uint32_t end = 0;  // one past the last row
};

// From `at` on, past the blends between `skipFrom` and `skipTo`.
RowLayout LayOutRows(std::uint32_t at, const Window& window, int height, std::uint32_t skipFrom, std::uint32_t skipTo) {
  RowLayout layout;
  const auto stored = static_cast<std::uint32_t>(window.stored);
  const std::uint32_t reach = stored + kFetchBeyond - kFetchBefore - 1;
  const auto block = [](std::uint32_t address) { return address / kScreenBlock; };
  const std::uint32_t inBlock = (kScreenBlock - 1 - reach - kFetchBefore) / stored + 1;
  for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(height);) {
    for (;;) {
      if (block(at - kFetchBefore) != block(at + reach))
        at = block(at + reach) * kScreenBlock + kFetchBefore;
      else if (at < skipTo && at + stored > skipFrom)
        at = skipTo;
      else
        break;
    }
    // The rows from here whose fetch ends within this block and that end before the blends;
    // a block after a move holds as many as every other.
    const std::uint32_t blockEnd = (block(at - kFetchBefore) + 1) * kScreenBlock;
    std::uint32_t fit = at == blockEnd - kScreenBlock + kFetchBefore ? inBlock : (blockEnd - 1 - reach - at) / stored + 1;
    if (at < skipFrom) fit = std::min(fit, (skipFrom - at) / stored);
    const std::uint32_t rows = std::min(static_cast<std::uint32_t>(height) - r, fit);
    if (layout.count < layout.runs.size()) layout.runs[layout.count] = {r, rows, at};
    ++layout.count;
    r += rows;
    at += rows * stored;
  }
  layout.end = at;
  return layout;
}

// The first byte a line of the window fetches at the map's left edge: 4 before the row.
constexpr std::uint16_t Fetch(std::uint32_t row) { return static_cast<std::uint16_t>(row - kFetchBefore); }

// The blank lines above the window, so that its middle lies where the system's does, written
// to end just before `end`; how many bytes they take.
std::size_t WriteBlankLines(const Window& window, std::uint8_t* end) {
  const int scanLines = window.scrollsDown ? 8 * kMapWindowRows + 1 : 8 * window.lines;
  int blank = kMiddleScanLine - scanLines / 2;
  std::array<Byte, kBlankRoom> list{};
  std::size_t n = 0;
  for (; blank >= 8; blank -= 8) list[n++] = kEightBlankLines;
  if (blank > 0) list[n++] = static_cast<Byte>(kBlankLine | (blank - 1) << 4);
  std::copy_n(list.begin(), n, end - n);
  return n;
}

// The code's values and its display list, at the map's top-left corner, filled in; the
// lines fetch from the addresses of the row tables at `tables`.
void FillCode(std::uint8_t* code, const MapProgramSource& map, const Window& window, const Blends& blends,
              std::uint32_t tables, const std::uint8_t* rowTables, const MapProgramCode& assembled) {
  const auto set = [&](std::size_t at, Byte value) { code[at] = value; };
  const auto setWord = [&](std::size_t at, std::uint32_t word) {
    set(at, Low(static_cast<std::uint16_t>(word)));
    set(at + 1, High(static_cast<std::uint16_t>(word)));
  };
  const std::size_t lines = assembled.displayListLines - assembled.load;
  const std::size_t list = lines - WriteBlankLines(window, code + lines);
  const std::uint32_t start = assembled.load + static_cast<std::uint32_t>(list);
  // Each line loads its address and scrolls; all but the last have an interrupt and, in a
  // window that scrolls down, the vertical scroll bit. On the stack, then into the code: a
  // store into the code could be to anything.
  std::array<Byte, 3 * (kMapWindowRows + 2)> dl;
  const auto count = static_cast<std::size_t>(window.lines), rows = static_cast<std::size_t>(map.height);
  const Byte last = AnticModeOf(map.mode) | kLoadScreenAddress | kHorizontalScroll;
  const Byte others = last | kInterrupt | (window.scrollsDown ? kVerticalScroll : 0);
  for (std::size_t y = 0; y < count; ++y) {
    dl[3 * y] = others;
    dl[3 * y + 1] = rowTables[rows + y];
    dl[3 * y + 2] = rowTables[2 * rows + y];
  }
  dl[3 * (count - 1)] = last;
  dl[3 * count] = kJumpAndWait;
  dl[3 * count + 1] = Low(static_cast<std::uint16_t>(start));
  dl[3 * count + 2] = High(static_cast<std::uint16_t>(start));
  std::memcpy(code + lines, dl.data(), 3 * count + 3);

  const std::size_t at = assembled.values - assembled.load;
  FillShownValues(code + at, {static_cast<std::uint16_t>(start), window.columns == 40 ? kNormalPlayfield : kNarrowPlayfield,
                              FontPage(map.rowFonts[0]), ShownColors(map.registers, map.mode),
                              window.lines > 1 ? kNmiAndDisplayList : kNmiVerticalBlank});
  setWord(at + kMostColumnAt, static_cast<std::uint32_t>(window.mostColumn));
  setWord(at + kMostRowAt, static_cast<std::uint32_t>(window.mostRow));
  set(at + kMostLineAt, static_cast<Byte>(window.mostLine));
  set(at + kLinesAt, static_cast<Byte>(window.lines));
  const auto height = static_cast<std::uint32_t>(map.height);
  setWord(at + kRowFontsAt, tables);
  setWord(at + kRowLowAt, tables + height);
  setWord(at + kRowHighAt, tables + 2 * height);
  for (int from = 1; from <= 2; ++from) {
    const std::size_t blend = at + kBlendsAt + 3 * static_cast<std::size_t>(from - 1);
    if (!blends.has(from)) continue;
    set(blend, blends.page(from));
    set(blend + 1, FontPage(from == 1 ? 2 : 1));
    set(blend + 2, FontPage(static_cast<Byte>(from)));
  }
}

// The row tables: the font page of each row, then the low and the high bytes of the first
// byte each row's lines fetch.
void WriteTables(std::uint8_t* tables, const MapProgramSource& map, const Window& window, const RowLayout& layout) {
  const auto height = static_cast<std::size_t>(map.height);
  const auto stored = static_cast<std::uint16_t>(window.stored);
  // On the stack, then into the file: a store into the file could be to anything.
  std::array<Byte, kTablesPerRow * kMapProgramMostCells> built;
  Byte* const lows = built.data() + height;
  Byte* const highs = lows + height;
  for (std::size_t r = 0; r < height; ++r) built[r] = FontPage(map.rowFonts[r]);
  for (std::size_t n = 0; n < layout.count; ++n) {
    const auto [r, rows, at] = layout.runs[n];
    std::uint16_t fetch = Fetch(at);
    for (std::uint32_t k = 0; k < rows; ++k, fetch = static_cast<std::uint16_t>(fetch + stored)) {
      lows[r + k] = Low(fetch);
      highs[r + k] = High(fetch);
    }
  }
  std::memcpy(tables, built.data(), kTablesPerRow * height);
}

// A segment for each run of rows, code 0 beside a narrow map. What lies between the runs is
// never shown and not loaded.
void WriteRows(SegmentWriter& out, const MapProgramSource& map, const Window& window, const RowLayout& layout) {
  const auto width = static_cast<std::size_t>(map.width), stored = static_cast<std::size_t>(window.stored);
  for (std::size_t n = 0; n < layout.count; ++n) {
    const auto [r, rows, at] = layout.runs[n];
    out.header(at, at + rows * static_cast<std::uint32_t>(stored));
    const auto cells = map.cells.subspan(r * width, rows * width);
    if (stored == width) {
      out.bytes(cells);
      continue;
    }
    for (std::uint32_t k = 0; k < rows; ++k) {
      out.bytes(cells.subspan(k * width, width));
      std::memset(out.skip(stored - width), 0, stored - width);
    }
  }
}

std::string Refusal(const MapProgramSource& map) {
  if (map.width < 1 || map.height < 1 || map.width > kMapProgramMostCells || map.height > kMapProgramMostCells)
    return "A map of " + std::to_string(map.width) + " x " + std::to_string(map.height) +
           " cells cannot be shown: each side must be 1 to " + std::to_string(kMapProgramMostCells) + " cells";
  const std::size_t cells = static_cast<std::size_t>(map.width) * static_cast<std::size_t>(map.height);
  if (map.cells.size() != cells || map.rowFonts.size() != static_cast<std::size_t>(map.height))
    return "The map of " + std::to_string(map.width) + " x " + std::to_string(map.height) + " cells holds " +
           std::to_string(map.cells.size()) + " cells and " + std::to_string(map.rowFonts.size()) + " row fonts";
  return {};
}

}  // namespace

MapProgramCode AssembledMapProgram() {
  // The linker writes the four addresses first, then the code (see MapProgram.cfg).
  const AssembledCode linked = SplitAssembled(embedded::MapProgram(), 4);
  return {linked.address(0), linked.address(1), linked.address(2), linked.address(3), linked.bytes};
}

MapProgram WriteMapProgram(const MapProgramSource& map) {
  MapProgram program;
  program.refusal = Refusal(map);
  if (!program.refusal.empty()) return program;
  const MapProgramCode assembled = AssembledMapProgram();
  const Window window = WindowOf(map);
  // The code after the fonts, then the blends on the next 1 KB boundary, the row tables
  // between the two when they fit there, else after the blends, and the rows in what is
  // left between them and after the blends.
  const std::uint32_t codeEnd = assembled.load + static_cast<std::uint32_t>(assembled.bytes.size());
  const Blends blends = BlendsOf(map, window, codeEnd);
  const std::uint32_t blendsEnd = blends.count() > 0 ? blends.at + kFontBytes * static_cast<std::uint32_t>(blends.count()) : codeEnd;
  const std::uint32_t tableBytes = kTablesPerRow * static_cast<std::uint32_t>(map.height);
  const std::uint32_t tables = codeEnd + tableBytes <= blends.at ? codeEnd : blendsEnd;
  const RowLayout layout = LayOutRows(tables == codeEnd ? codeEnd + tableBytes : blendsEnd + tableBytes, window, map.height,
                                     blends.count() > 0 ? blends.at : 0, blendsEnd);
  const std::uint32_t end = layout.end;
  if (end > kEnd || layout.count > layout.runs.size()) {
    program.refusal = "The map is too large for the Atari: it needs " + std::to_string(end - kMemoryStart) +
                      " bytes and " + std::to_string(kEnd - kMemoryStart) + " are free ($4000-$BBFF)";
    return program;
  }
  program.basicOff = end > kEndWithBasic;
  std::size_t rowBytes = 0;
  for (std::size_t n = 0; n < layout.count; ++n) rowBytes += kSegmentHeader + layout.runs[n].rows * static_cast<std::size_t>(window.stored);
  auto& file = program.file;
  file.resize(kFileHeader.size() + kSegmentHeader + kFontBytes * 2 + kSegmentHeader + assembled.bytes.size() +
              kSegmentHeader + tableBytes + rowBytes + kRunSegment);
  SegmentWriter out{file.data()};
  out.bytes(kFileHeader);
  out.header(kMapProgramFonts, kMapProgramFonts + 2u * kFontBytes);
  out.bytes(map.fonts);
  out.header(assembled.load, codeEnd);
  std::uint8_t* const code = out.bytes(assembled.bytes);
  out.header(tables, tables + tableBytes);
  std::uint8_t* const rowTables = out.skip(tableBytes);
  WriteTables(rowTables, map, window, layout);
  WriteRows(out, map, window, layout);
  out.header(kRunAd, kRunAd + 2u);
  out.at[0] = Low(assembled.run);
  out.at[1] = High(assembled.run);
  FillCode(code, map, window, blends, tables, rowTables, assembled);
  return program;
}

}  // namespace tessarin
