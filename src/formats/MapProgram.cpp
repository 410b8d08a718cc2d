#include "formats/MapProgram.h"

#include <algorithm>
#include <array>

#include "base/Embedded.h"
#include "formats/AtariProgramFile.h"

namespace tessarin {
using namespace atari;
namespace {

// The values the code reads, as offsets from its value block (see MapProgram.s).
constexpr std::size_t kDisplayListAt = 0;
constexpr std::size_t kDmactlAt = 2;
constexpr std::size_t kChbasAt = 3;
constexpr std::size_t kColorsAt = 6;  // COLOR0..COLOR4: PF0, PF1, PF2, PF3, BAK
constexpr std::size_t kNmienAt = 13;
constexpr std::size_t kMostColumnAt = 14;
constexpr std::size_t kMostRowAt = 16;
constexpr std::size_t kMostLineAt = 18;
constexpr std::size_t kLinesAt = 19;
constexpr std::size_t kRowFontsAt = 20;
constexpr std::size_t kRowLowAt = 22;
constexpr std::size_t kRowHighAt = 24;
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

Byte FontPage(Byte font) { return High(static_cast<std::uint16_t>(kMapProgramFonts + (font == 2 ? kFontBytes : 0))); }

// Where everything goes: the rows one after another, each moved past a 4 KB boundary that
// its widest fetch would cross.
struct Layout {
  int stored = 0;          // bytes a row: the map's width, or 32 for a narrower map
  int windowColumns = 0;   // 40 or 32
  int lines = 0;           // the window's display-list lines
  bool scrollsDown = false;
  int mostColumn = 0;       // the window's last place: its first column fetched,
  int mostRow = 0, mostLine = 0;  // its top row and that row's first scan line shown
  std::uint32_t tables = 0;  // the row fonts, then the low and the high bytes of the rows' addresses
  std::vector<std::uint16_t> rows;
  std::uint32_t end = 0;     // one past the last byte
};

Layout Plan(const MapProgramSource& map, std::uint32_t codeEnd) {
  Layout plan;
  plan.stored = std::max(map.width, 32);
  plan.windowColumns = map.width >= 40 ? 40 : 32;
  plan.scrollsDown = map.height > kMapWindowRows;
  plan.lines = plan.scrollsDown ? kMapWindowRows + 1 : map.height;
  plan.mostColumn = plan.stored - plan.windowColumns;
  // 27 lines show 26 * 8 + 1 scan lines (ANTIC draws the last scrolled line's rows 0 to
  // VSCROL): at the last place the 27th line is the map's last row.
  plan.mostRow = plan.scrollsDown ? map.height - plan.lines : 0;
  plan.mostLine = plan.scrollsDown ? 7 : 0;
  plan.tables = codeEnd;
  std::uint32_t at = plan.tables + 3u * static_cast<std::uint32_t>(map.height);
  plan.rows.reserve(static_cast<std::size_t>(map.height));
  const std::uint32_t reach = static_cast<std::uint32_t>(plan.stored + kFetchBeyond - kFetchBefore - 1);
  for (int r = 0; r < map.height; ++r) {
    if ((at - kFetchBefore) / kScreenBlock != (at + reach) / kScreenBlock)
      at = (at + reach) / kScreenBlock * kScreenBlock + kFetchBefore;
    plan.rows.push_back(static_cast<std::uint16_t>(at));
    at += static_cast<std::uint32_t>(plan.stored);
  }
  plan.end = at;
  return plan;
}

std::uint16_t RowFetch(const Layout& plan, int r) { return static_cast<std::uint16_t>(plan.rows[static_cast<std::size_t>(r)] - kFetchBefore); }

// Blank lines above the window, so that its middle lies where the system's does.
std::vector<Byte> BlankLines(const Layout& plan) {
  const int scanLines = plan.scrollsDown ? 8 * kMapWindowRows + 1 : 8 * plan.lines;
  int blank = kMiddleScanLine - scanLines / 2;
  std::vector<Byte> list;
  for (; blank >= 8; blank -= 8) list.push_back(kEightBlankLines);
  if (blank > 0) list.push_back(static_cast<Byte>(kBlankLine | (blank - 1) << 4));
  return list;
}

// The code with its values and its display list, at the map's top-left corner, filled in.
std::vector<std::uint8_t> Code(const MapProgramSource& map, const Layout& plan, const MapProgramCode& assembled) {
  std::vector<std::uint8_t> code(assembled.bytes.begin(), assembled.bytes.end());
  const auto set = [&](std::size_t at, Byte value) { code[at] = value; };
  const auto setWord = [&](std::size_t at, std::uint32_t word) {
    set(at, Low(static_cast<std::uint16_t>(word)));
    set(at + 1, High(static_cast<std::uint16_t>(word)));
  };
  const std::vector<Byte> blank = BlankLines(plan);
  const std::size_t lines = assembled.displayListLines - assembled.load;
  const std::size_t list = lines - blank.size();
  std::copy(blank.begin(), blank.end(), code.begin() + static_cast<std::ptrdiff_t>(list));
  const Byte mode = map.gfx ? kFourColorMode : kTextMode;
  for (int y = 0; y < plan.lines; ++y) {
    const std::size_t at = lines + 3 * static_cast<std::size_t>(y);
    Byte instruction = mode | kLoadScreenAddress | kHorizontalScroll;
    if (plan.scrollsDown && y + 1 < plan.lines) instruction |= kVerticalScroll;
    if (y + 1 < plan.lines) instruction |= kInterrupt;
    set(at, instruction);
    setWord(at + 1, RowFetch(plan, y));
  }
  const std::uint32_t start = assembled.load + static_cast<std::uint32_t>(list);
  const std::size_t jump = lines + 3 * static_cast<std::size_t>(plan.lines);
  set(jump, kJumpAndWait);
  setWord(jump + 1, start);

  const std::size_t at = assembled.values - assembled.load;
  setWord(at + kDisplayListAt, start);
  set(at + kDmactlAt, plan.windowColumns == 40 ? kNormalPlayfield : kNarrowPlayfield);
  set(at + kChbasAt, FontPage(map.rowFonts[0]));
  const std::array<Byte, 5> colors = ShownColors(map.registers, map.gfx);
  for (std::size_t k = 0; k < colors.size(); ++k) set(at + kColorsAt + k, colors[k]);
  set(at + kNmienAt, plan.lines > 1 ? kNmiAndDisplayList : kNmiVerticalBlank);
  setWord(at + kMostColumnAt, static_cast<std::uint32_t>(plan.mostColumn));
  setWord(at + kMostRowAt, static_cast<std::uint32_t>(plan.mostRow));
  set(at + kMostLineAt, static_cast<Byte>(plan.mostLine));
  set(at + kLinesAt, static_cast<Byte>(plan.lines));
  const auto height = static_cast<std::uint32_t>(map.height);
  setWord(at + kRowFontsAt, plan.tables);
  setWord(at + kRowLowAt, plan.tables + height);
  setWord(at + kRowHighAt, plan.tables + 2 * height);
  return code;
}

// The row tables, then the rows, each at its place with code 0 beside a narrow map.
void AddRows(std::vector<std::uint8_t>& file, const MapProgramSource& map, const Layout& plan) {
  const std::size_t height = static_cast<std::size_t>(map.height), width = static_cast<std::size_t>(map.width);
  file.insert(file.end(), {Low(static_cast<std::uint16_t>(plan.tables)), High(static_cast<std::uint16_t>(plan.tables)),
                           Low(static_cast<std::uint16_t>(plan.end - 1)), High(static_cast<std::uint16_t>(plan.end - 1))});
  for (std::size_t r = 0; r < height; ++r) file.push_back(FontPage(map.rowFonts[r]));
  for (int r = 0; r < map.height; ++r) file.push_back(Low(RowFetch(plan, r)));
  for (int r = 0; r < map.height; ++r) file.push_back(High(RowFetch(plan, r)));
  std::uint32_t at = plan.tables + 3u * static_cast<std::uint32_t>(height);
  for (std::size_t r = 0; r < height; ++r) {
    file.insert(file.end(), plan.rows[r] - at, 0);
    const auto row = map.cells.begin() + static_cast<std::ptrdiff_t>(r * width);
    file.insert(file.end(), row, row + static_cast<std::ptrdiff_t>(width));
    file.insert(file.end(), static_cast<std::size_t>(plan.stored) - width, 0);
    at = plan.rows[r] + static_cast<std::uint32_t>(plan.stored);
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
  const Layout plan = Plan(map, assembled.load + static_cast<std::uint32_t>(assembled.bytes.size()));
  if (plan.end > kEnd) {
    program.refusal = "The map is too large for the Atari: it needs " + std::to_string(plan.end - kMemoryStart) +
                      " bytes and " + std::to_string(kEnd - kMemoryStart) + " are free ($4000-$BBFF)";
    return program;
  }
  program.basicOff = plan.end > kEndWithBasic;
  std::vector<std::uint8_t>& file = program.file;
  file.reserve(kFileHeader.size() + 3 * kSegmentHeader + kRunSegment + (plan.end - kMemoryStart));
  file.insert(file.end(), kFileHeader.begin(), kFileHeader.end());
  AddSegment(file, kMapProgramFonts, map.fonts);
  AddSegment(file, assembled.load, Code(map, plan, assembled));
  AddRows(file, map, plan);
  AddRunAddress(file, assembled.run);
  return program;
}

}  // namespace tessarin
