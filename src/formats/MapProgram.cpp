#include "formats/MapProgram.h"

#include <algorithm>
#include <array>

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

RowLayout LayOutRows(std::uint32_t at, const Window& window, int height) {
  RowLayout layout;
  const auto stored = static_cast<std::uint32_t>(window.stored);
  const std::uint32_t reach = stored + kFetchBeyond - kFetchBefore - 1;
  // Rows that fit from `from` to the end of its block; a block after a move holds the same
  // number of rows as every other.
  const auto fitting = [&](std::uint32_t from) {
    const std::uint32_t blockEnd = (from - kFetchBefore) / kScreenBlock * kScreenBlock + kScreenBlock;
    return (blockEnd - 1 - reach - from) / stored + 1;
  };
  const std::uint32_t inBlock = fitting(kScreenBlock + kFetchBefore);
  for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(height);) {
    std::uint32_t fit = inBlock;
    if ((at - kFetchBefore) / kScreenBlock != (at + reach) / kScreenBlock)
      at = (at + reach) / kScreenBlock * kScreenBlock + kFetchBefore;
    else
      fit = fitting(at);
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

using FirstRows = std::array<std::uint16_t, kMapWindowRows + 1>;  // the rows of the window's lines

// The code's values and its display list, at the map's top-left corner, filled in.
void FillCode(std::uint8_t* code, const MapProgramSource& map, const Window& window, std::uint32_t tables,
              const FirstRows& rows, const MapProgramCode& assembled) {
  const auto set = [&](std::size_t at, Byte value) { code[at] = value; };
  const auto setWord = [&](std::size_t at, std::uint32_t word) {
    set(at, Low(static_cast<std::uint16_t>(word)));
    set(at + 1, High(static_cast<std::uint16_t>(word)));
  };
  const std::size_t lines = assembled.displayListLines - assembled.load;
  const std::size_t list = lines - WriteBlankLines(window, code + lines);
  const Byte mode = map.gfx ? kFourColorMode : kTextMode;
  for (int y = 0; y < window.lines; ++y) {
    const std::size_t at = lines + 3 * static_cast<std::size_t>(y);
    Byte instruction = mode | kLoadScreenAddress | kHorizontalScroll;
    if (window.scrollsDown && y + 1 < window.lines) instruction |= kVerticalScroll;
    if (y + 1 < window.lines) instruction |= kInterrupt;
    set(at, instruction);
    setWord(at + 1, Fetch(rows[static_cast<std::size_t>(y)]));
  }
  const std::uint32_t start = assembled.load + static_cast<std::uint32_t>(list);
  const std::size_t jump = lines + 3 * static_cast<std::size_t>(window.lines);
  set(jump, kJumpAndWait);
  setWord(jump + 1, start);

  const std::size_t at = assembled.values - assembled.load;
  FillShownValues(code + at, {static_cast<std::uint16_t>(start), window.columns == 40 ? kNormalPlayfield : kNarrowPlayfield,
                              FontPage(map.rowFonts[0]), ShownColors(map.registers, map.gfx),
                              window.lines > 1 ? kNmiAndDisplayList : kNmiVerticalBlank});
  setWord(at + kMostColumnAt, static_cast<std::uint32_t>(window.mostColumn));
  setWord(at + kMostRowAt, static_cast<std::uint32_t>(window.mostRow));
  set(at + kMostLineAt, static_cast<Byte>(window.mostLine));
  set(at + kLinesAt, static_cast<Byte>(window.lines));
  const auto height = static_cast<std::uint32_t>(map.height);
  setWord(at + kRowFontsAt, tables);
  setWord(at + kRowLowAt, tables + height);
  setWord(at + kRowHighAt, tables + 2 * height);
}

// A segment's header, for bytes from `first` to one before `end`.
void AddSegmentHeader(std::vector<std::uint8_t>& file, std::uint32_t first, std::uint32_t end) {
  file.insert(file.end(), {Low(static_cast<std::uint16_t>(first)), High(static_cast<std::uint16_t>(first)),
                           Low(static_cast<std::uint16_t>(end - 1)), High(static_cast<std::uint16_t>(end - 1))});
}

// A segment of the row tables (the font page of each row, then the low and the high bytes
// of the first byte each row's lines fetch), then a segment for each run of rows, code 0
// beside a narrow map. What lies between the runs is never shown and not loaded. The
// rows of the window's lines.
FirstRows AddRows(std::vector<std::uint8_t>& file, const MapProgramSource& map, const Window& window,
                  std::uint32_t tables, const RowLayout& layout) {
  const auto height = static_cast<std::size_t>(map.height), width = static_cast<std::size_t>(map.width);
  const auto stored = static_cast<std::uint32_t>(window.stored);
  AddSegmentHeader(file, tables, tables + 3u * static_cast<std::uint32_t>(height));
  const std::size_t fonts = file.size();
  file.resize(fonts + 3 * height);
  // Bytes written through pointers of their own: through the vector's, each store could be
  // to the vector itself.
  const Byte* const rowFonts = map.rowFonts.data();
  std::uint8_t* const fontTable = file.data() + fonts;
  std::uint8_t* const lows = fontTable + height;
  std::uint8_t* const highs = lows + height;
  for (std::size_t r = 0; r < height; ++r) fontTable[r] = FontPage(rowFonts[r]);
  FirstRows first{};
  for (std::size_t n = 0; n < layout.count; ++n) {
    const auto [r, rows, at] = layout.runs[n];
    for (std::uint32_t k = 0; k < rows; ++k) {
      const std::uint32_t row = at + k * stored;
      lows[r + k] = Low(Fetch(row));
      highs[r + k] = High(Fetch(row));
      if (r + k < first.size()) first[r + k] = static_cast<std::uint16_t>(row);
    }
  }
  for (std::size_t n = 0; n < layout.count; ++n) {
    const auto [r, rows, at] = layout.runs[n];
    AddSegmentHeader(file, at, at + rows * stored);
    const auto cells = map.cells.begin() + static_cast<std::ptrdiff_t>(r * width);
    if (stored == width) {
      file.insert(file.end(), cells, cells + static_cast<std::ptrdiff_t>(rows * width));
      continue;
    }
    for (std::uint32_t k = 0; k < rows; ++k) {
      const auto row = cells + static_cast<std::ptrdiff_t>(k * width);
      file.insert(file.end(), row, row + static_cast<std::ptrdiff_t>(width));
      file.insert(file.end(), stored - width, 0);
    }
  }
  return first;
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
  const std::uint32_t tables = assembled.load + static_cast<std::uint32_t>(assembled.bytes.size());
  const RowLayout layout = LayOutRows(tables + 3u * static_cast<std::uint32_t>(map.height), window, map.height);
  const std::uint32_t end = layout.end;
  if (end > kEnd || layout.count > layout.runs.size()) {
    program.refusal = "The map is too large for the Atari: it needs " + std::to_string(end - kMemoryStart) +
                      " bytes and " + std::to_string(kEnd - kMemoryStart) + " are free ($4000-$BBFF)";
    return program;
  }
  program.basicOff = end > kEndWithBasic;
  std::vector<std::uint8_t>& file = program.file;
  file.reserve(kFileHeader.size() + (3 + layout.count) * kSegmentHeader + kRunSegment + (end - kMemoryStart));
  file.insert(file.end(), kFileHeader.begin(), kFileHeader.end());
  AddSegment(file, kMapProgramFonts, map.fonts);
  AddSegment(file, assembled.load, assembled.bytes);
  const std::size_t code = file.size() - assembled.bytes.size();
  const FirstRows first = AddRows(file, map, window, tables, layout);
  FillCode(file.data() + code, map, window, tables, first, assembled);
  AddRunAddress(file, assembled.run);
  return program;
}

}  // namespace tessarin
