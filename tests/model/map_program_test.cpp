// The map as a program for the Atari: the file is loaded as DOS loads it and run in sim65
// against a stand-in for the operating system, the display, the joystick and the keyboard
// (tests/atari); every frame the display draws is compared, pixel for pixel, with the
// map's picture drawn by the renderer's glyph painting at the place the input has scrolled
// it to.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>

#include "view_program_machine.h"
#include "formats/MapProgram.h"

namespace tessarin::testing {
namespace {

struct TestMap {
  int width = 0, height = 0;
  ColorMode mode = ColorMode::Graphics0;
  ColorRegisters registers{0x0E, 0x94, 0x28, 0xCA, 0x46, 0x36};
  FontMemory fonts{};
  std::vector<Byte> cells, rowFonts;

  // Every code, normal and inverse, in every column; the fonts of the rows by `pattern`,
  // repeated (2 is font 2, any other digit font 1).
  TestMap(int w, int h, bool graphics12, const std::string& pattern) : width(w), height(h), mode(graphics12 ? ColorMode::Graphics12 : ColorMode::Graphics0) {
    FillFont(fonts, 0, kExportFont1);
    FillFont(fonts, 1, kExportFont2);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) cells.push_back(static_cast<Byte>(7 * x + 29 * y + 3));
    for (int y = 0; y < h; ++y)
      rowFonts.push_back(static_cast<Byte>(pattern[static_cast<std::size_t>(y) % pattern.size()] - '0'));
  }
  MapProgramSource source() const { return {width, height, cells, rowFonts, fonts, registers, mode}; }
  int font(int row) const { return rowFonts[static_cast<std::size_t>(row)] == 2 ? 2 : 1; }
  Byte cell(int x, int y) const {
    return x < width ? cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]
                     : Byte{0};
  }

  // What the window shows, worked out from the map's size alone.
  int windowColumns() const { return width >= 40 ? 40 : 32; }
  int scanLines() const { return height > 26 ? 26 * 8 + 1 : 8 * height; }
  int mostX() const { return 4 * (std::max(width, 32) - windowColumns()); }
  int mostY() const { return height > 26 ? 8 * (height - 26) - 1 : 0; }
};

// The window's picture with its top-left corner at (x colour clocks, y scan lines) of the
// map, a pixel a hi-res pixel and a scan line; code 0 beside a map narrower than 32.
Canvas MapPicture(const TestMap& map, int x, int y) {
  Document colors;
  colors.setPalette(EmbeddedPalette());
  colors.setRegisters(map.registers);
  colors.normalizeLum();  // as the colour panel always shows it
  const RegisterPixels registers = RegisterPixelsOf(colors);
  Canvas picture(8 * map.windowColumns(), map.scanLines());
  for (int row = y / 8; row <= (y + map.scanLines() - 1) / 8 && row < map.height; ++row)
    for (int column = x / 4; column <= (x + 4 * map.windowColumns() - 1) / 4; ++column) {
      const Byte code = map.cell(column, row);
      CharRows rows{};
      const std::size_t at = (map.font(row) == 2 ? kFontBytes : 0) + 8 * static_cast<std::size_t>(code & 0x7F);
      std::copy_n(map.fonts.begin() + static_cast<std::ptrdiff_t>(at), 8, rows.begin());
      PaintGlyph(picture, 8 * column - 2 * x, 8 * row - y, rows, code & 0x80, map.mode, 1, 1, registers);
    }
  return picture;
}

constexpr std::uint8_t Low16(int word) { return static_cast<std::uint8_t>(word & 0xFF); }
constexpr std::uint8_t High16(int word) { return static_cast<std::uint8_t>((word >> 8) & 0xFF); }

struct Position {
  int x = 0, y = 0;
  bool operator==(const Position&) const = default;
};

// The directions held in a step, as the joystick's bits and the arrow keys (+ * - = with
// Control or without) give them: up 1, down 2, left 4, right 8.
int Held(const InputStep& step) {
  int held = ~step.porta & 0x0F;
  constexpr std::array<int, 4> kArrows = {4, 8, 1, 2};  // + * - = by bits 0 and 3 of the code
  if (step.key != 0xFF && (step.key & 0x76) == 0x06) held |= kArrows[(step.key & 1) | ((step.key >> 2) & 2)];
  return held;
}

// Where each frame shows the window: the program reads what is held after a frame's
// blank and moves by it in the next blank, one colour clock and one scan line in each
// direction held, stopping at the edges, so what is held in frame f shows in frame f + 2.
// The script begins at rest.
std::vector<Position> Positions(const TestMap& map, const std::vector<InputStep>& script, int frames) {
  std::vector<int> held;
  for (const InputStep& step : script) held.insert(held.end(), static_cast<std::size_t>(step.frames), Held(step));
  held.resize(static_cast<std::size_t>(std::max(frames, 0)));
  std::vector<Position> shown;
  Position at;
  for (int f = 0; f < frames; ++f) {
    shown.push_back(at);
    const int h = f >= 1 ? held[static_cast<std::size_t>(f - 1)] : 0;
    if ((h & 1) && at.y > 0) --at.y;
    if ((h & 2) && at.y < map.mostY()) ++at.y;
    if ((h & 4) && at.x > 0) --at.x;
    if ((h & 8) && at.x < map.mostX()) ++at.x;
  }
  return shown;
}

struct MapRun {
  MapProgram program;
  LoadedFile loaded;
  MachineReport report;
};

MapRun RunMap(const TestMap& map, const std::vector<InputStep>& script, SkippedBlanks skipped = SkippedBlanks::None) {
  MapRun run;
  run.program = WriteMapProgram(map.source());
  if (!run.program.refusal.empty()) return run;
  run.loaded = LoadBinaryFile(run.program.file);
  MachineSetup setup;
  setup.harness = TESSARIN_MAP_HARNESS;
  setup.skipped = skipped;
  setup.script = script;
  setup.recordFrame = 4;
  if (run.loaded.error.empty()) run.report = RunInSimulator(run.loaded.memory, setup);
  return run;
}

std::uint16_t DisplayListOf(const MapRun& run) {
  return Word(run.loaded.memory, static_cast<std::uint16_t>(AssembledMapProgram().values));
}

constexpr std::uint8_t kFire = 0;
constexpr std::uint8_t kCtrl = 0x80;
constexpr std::uint8_t kPlus = 0x06, kAsterisk = 0x07, kMinus = 0x0E, kEquals = 0x0F;  // left, right, up, down
constexpr std::uint8_t kRightDown = stick::Right & stick::Down, kLeftUp = stick::Left & stick::Up;

struct MapCase {
  const char* name;
  int width, height;
  bool gfx;
  const char* rowFonts;
  std::vector<InputStep> script;
  Position reached;  // where the window is when the script has run
};

// Maps of both modes, wider than the window, narrower (32 columns) and narrower than 32
// (code 0 beside), taller and shorter than 26 rows, with rows of both fonts crossing the
// window's top edge; scrolled by the joystick and by the arrow keys with and without
// Control, ended by the fire button or by a key.
const MapCase kCases[] = {
    {"Graphics 0, 45 x 31, both fonts", 45, 31, false, "1221121",
     {{3}, {13, kRightDown}, {3, stick::Centre, 1, kCtrl | kAsterisk}, {6, stick::Centre, 1, kEquals},
      {2, stick::Centre, 1, kCtrl | kEquals}, {3, stick::Centre, 1, kPlus}, {2, stick::Up}, {2, stick::Centre, kFire}},
     {13 + 3 - 3, 13 + 6 + 2 - 2}},
    {"Graphics 12, 45 x 31, both fonts", 45, 31, true, "2112212",
     {{3}, {21, kRightDown}, {4, stick::Centre, 1, kCtrl | kMinus}, {2, stick::Centre, 1, kSpaceBar}},
     {20, 21 - 4}},
    {"Graphics 0, 35 x 12, 32 columns", 35, 12, false, "21",
     {{3}, {15, stick::Right}, {4, stick::Down}, {5, kLeftUp}, {2, stick::Centre, kFire}},
     {12 - 5, 0}},
    {"Graphics 12, 20 x 40, code 0 beside", 20, 40, true, "112",
     {{3}, {30, kRightDown}, {1, stick::Centre, 1, kCtrl | kPlus}, {2, stick::Centre, kFire}},
     {0, 30}},
};

int MapFrames(const MapRun& run) {
  return static_cast<int>(std::count_if(run.report.drawn.begin(), run.report.drawn.end(), [&](const DrawnFrame& f) {
    return f.displayList == DisplayListOf(run);
  }));
}

TEST(MapProgram, ShowsTheMapWhereTheInputHasScrolledIt) {
  for (const MapCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const TestMap map(c.width, c.height, c.gfx, c.rowFonts);
    const MapRun run = RunMap(map, c.script);
    ASSERT_EQ(run.program.refusal, "");
    ASSERT_EQ(run.loaded.error, "");
    ASSERT_EQ(run.report.error, "");
    EXPECT_EQ(run.report.faults, 0) << "harness faults (bits in ProgramHarness.s)";
    const std::vector<Position> positions = Positions(map, c.script, run.report.frames);
    Position last{-1, -1};
    std::array<bool, 3> acrossTheTop{};  // a row of font 1, 2 shown in part at the top
    for (std::size_t f = 0; f < run.report.drawn.size(); ++f) {
      const DrawnFrame& frame = run.report.drawn[f];
      if (frame.displayList != DisplayListOf(run)) continue;
      const Position at = positions[f];
      if (at.y % 8 != 0) acrossTheTop[static_cast<std::size_t>(map.font(at.y / 8))] = true;
      SCOPED_TRACE("frame " + std::to_string(f + 1) + " at " + std::to_string(at.x) + ", " + std::to_string(at.y));
      EXPECT_EQ(frame.dmactl, c.width >= 40 ? 0x22 : 0x21);
      const FramePicture shown = DrawFrame(run.report.memoryAfter, frame, run.report.antic[antic::CHACTL], run.report.gtia,
                                           EmbeddedPalette());
      ASSERT_EQ(shown.error, "");
      const Canvas expected = MapPicture(map, at.x, at.y);
      ASSERT_EQ(shown.picture.width(), expected.width());
      ASSERT_EQ(shown.picture.height(), expected.height());
      EXPECT_EQ(PictureDifference(expected, shown.picture), "");
      last = at;
    }
    EXPECT_EQ(last, c.reached) << "the last frame of the map";
    if (map.mostY() > 0) EXPECT_TRUE(acrossTheTop[1] && acrossTheTop[2]) << "rows of both fonts across the top edge";
    EXPECT_GE(MapFrames(run), 10);
  }
}

// Pushed on past each edge, the window stays at it: the right and bottom edges of a map a
// little larger than the window, then the left and top ones.
TEST(MapProgram, StopsAtTheMapsEdges) {
  const TestMap map(42, 28, false, "12");
  const std::vector<InputStep> script = {{3}, {26, kRightDown}, {4}, {26, kLeftUp}, {2, stick::Centre, kFire}};
  const MapRun run = RunMap(map, script);
  ASSERT_EQ(run.report.error, "");
  EXPECT_EQ(run.report.faults, 0);
  const std::vector<Position> positions = Positions(map, script, run.report.frames);
  // 8 colour clocks (2 columns) to the right, 15 scan lines down (a row and 7 lines): the
  // last column and the scan line below the last row's.
  ASSERT_EQ(map.mostX(), 8);
  ASSERT_EQ(map.mostY(), 15);
  int atTheEnd = 0, atTheStart = 0;
  for (std::size_t f = 0; f < run.report.drawn.size(); ++f) {
    const DrawnFrame& frame = run.report.drawn[f];
    if (frame.displayList != DisplayListOf(run)) continue;
    SCOPED_TRACE("frame " + std::to_string(f + 1));
    const FramePicture shown =
        DrawFrame(run.report.memoryAfter, frame, run.report.antic[antic::CHACTL], run.report.gtia, EmbeddedPalette());
    ASSERT_EQ(shown.error, "");
    EXPECT_EQ(PictureDifference(MapPicture(map, positions[f].x, positions[f].y), shown.picture), "");
    atTheEnd += positions[f] == Position{8, 15};
    atTheStart += f > 10 && positions[f] == Position{0, 0};
  }
  EXPECT_GE(atTheEnd, 26 - 15 + 4);
  EXPECT_GE(atTheStart, 26 - 15);
}

// Whether the font at the page has each character's last row from font `last` and its
// other rows from font `others` (loaded at kMapProgramFonts).
bool Blends(const Memory& memory, std::uint8_t page, int last, int others) {
  if (page & 3) return false;
  for (int k = 0; k < kFontBytes; ++k) {
    const int from = k % 8 == 7 ? last : others;
    if (memory[static_cast<std::size_t>(page << 8) + static_cast<std::size_t>(k)] !=
        memory[kMapProgramFonts + static_cast<std::size_t>((from - 1) * kFontBytes + k)])
      return false;
  }
  return true;
}

// From the start to two frames after the return, each frame shows either the loader's
// screen in the loader's font or the map with each line in the font of the row it shows,
// and no players or missiles over it; also where the system's vertical blank leaves the
// shadows out of the hardware in every other frame.
TEST(MapProgram, EveryFrameShowsEachLineInItsRowsFont) {
  constexpr std::size_t SDLSTL = 0x30, SDMCTL = 0x2F, CHBAS = 0xF4;
  for (const SkippedBlanks skipped : {SkippedBlanks::None, SkippedBlanks::Odd, SkippedBlanks::Even}) {
    for (const MapCase& c : kCases) {
      SCOPED_TRACE(std::string(c.name) + ", deferred stage skipped: " + std::to_string(static_cast<int>(skipped)));
      const TestMap map(c.width, c.height, c.gfx, c.rowFonts);
      const MapRun run = RunMap(map, c.script, skipped);
      ASSERT_EQ(run.report.error, "");
      EXPECT_EQ(run.report.faults, 0);
      const auto& before = run.report.page2Before;
      const auto loaderList = static_cast<std::uint16_t>(before[SDLSTL] | (before[SDLSTL + 1] << 8));
      const std::vector<Position> positions = Positions(map, c.script, run.report.frames);
      const int lines = std::min(map.height, 27);
      int mapFrames = 0, loaderFramesAfter = 0;
      for (std::size_t f = 0; f < run.report.drawn.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f + 1));
        const DrawnFrame& frame = run.report.drawn[f];
        if (frame.displayList == DisplayListOf(run)) {
          ++mapFrames;
          EXPECT_EQ(loaderFramesAfter, 0) << "the map again after the loader's screen";
          ASSERT_EQ(frame.lines, lines);
          for (int y = 0; y < lines; ++y) {
            const int row = positions[f].y / 8 + y;
            const auto page = frame.chbase[static_cast<std::size_t>(y)];
            if (y == 0 && positions[f].y % 8 == 7 && map.font(row) != map.font(row + 1))
              // The top line shows its row's last scan line alone, in a font with that
              // scan line from the row's font and the others from the next row's, which
              // the next line begins in before its interrupt has come.
              EXPECT_TRUE(Blends(run.report.memoryAfter, page, map.font(row), map.font(row + 1))) << "page " << int{page};
            else
              EXPECT_EQ(page, (kMapProgramFonts >> 8) + (map.font(row) == 2 ? 4 : 0)) << "line " << y << ", row " << row;
          }
          EXPECT_EQ(frame.interrupts, lines - 1);
          EXPECT_FALSE(PlayersOrMissilesShow(frame.gractl, frame.graphics));
        } else {
          ASSERT_EQ(frame.displayList, loaderList) << "a display list of neither";
          loaderFramesAfter += mapFrames > 0;
          for (int y = 0; y < frame.lines; ++y)
            EXPECT_EQ(frame.chbase[static_cast<std::size_t>(y)], before[CHBAS]) << "line " << y;
          EXPECT_EQ(frame.dmactl, before[SDMCTL]);
        }
      }
      EXPECT_GE(mapFrames, 10);
      EXPECT_EQ(loaderFramesAfter, 2) << "the frames after the return";
    }
  }
}

// Back in the loader: page 2, the zero page and the hardware as they were found, but for
// the key it took from CH, the button's state and the clock, which the system's blank
// keeps, and ATRACT, which it clears as a key press does; HSCROL
// and VSCROL as the system sets them. An arrow key does not end the show, the fire button
// and any other key do; a key waiting before the start does not.
TEST(MapProgram, PutsBackWhatItFoundAndReturnsToItsLoader) {
  constexpr std::size_t CH = 0xFC, STRIG0 = 0x84, CHBAS = 0xF4, SDLSTL = 0x30;
  constexpr std::size_t HSCROL = 0x04, VSCROL = 0x05;
  for (const MapCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const TestMap map(c.width, c.height, c.gfx, c.rowFonts);
    const MapRun run = RunMap(map, c.script);
    ASSERT_EQ(run.report.error, "");
    EXPECT_EQ(run.report.faults, 0) << "it returned by RTS with the stack it was called with";
    int scriptFrames = 0;
    for (const InputStep& step : c.script) scriptFrames += step.frames;
    // It ran to the script's last step, which ended it at its first frame, and the harness
    // drew two frames more.
    EXPECT_EQ(run.report.frames, scriptFrames - c.script.back().frames + 2 + 2);
    std::array<std::uint8_t, 256> expected = run.report.page2Before;
    EXPECT_NE(expected[CH], 0xFF);
    expected[CH] = 0xFF;
    expected[STRIG0] = run.report.page2After[STRIG0];
    for (std::size_t at = 0; at < expected.size(); ++at)
      EXPECT_EQ(run.report.page2After[at], expected[at]) << "page 2 at $2" << std::hex << at;
    constexpr std::size_t RTCLOK = 0x12, ATRACT = 0x4D;
    for (std::size_t at = 0; at < 0xF0; ++at)  // from $F0 on the harness's own
      if ((at < RTCLOK || at > RTCLOK + 2) && at != ATRACT) EXPECT_EQ(run.report.page0After[at], run.report.page0Before[at]) << "page 0 at $" << std::hex << at;
    const auto& after = run.report.anticAfter;
    EXPECT_EQ(after[antic::NMIEN], 0x40);
    EXPECT_EQ(after[antic::CHBASE], expected[CHBAS]);
    EXPECT_EQ(after[antic::DLISTL], expected[SDLSTL]);
    EXPECT_EQ(after[antic::DLISTH], expected[SDLSTL + 1]);
    EXPECT_EQ(after[HSCROL], 0);
    EXPECT_EQ(after[VSCROL], 0);
  }
}

// The values the writer fills in, by their offsets in the program's value block.
struct WrittenValues {
  std::uint16_t displayList, rowFonts, rowLow, rowHigh;
  int lines;
};
WrittenValues ValuesOf(const Memory& memory) {
  const std::uint16_t at = AssembledMapProgram().values;
  return {Word(memory, at), Word(memory, static_cast<std::uint16_t>(at + 20)), Word(memory, static_cast<std::uint16_t>(at + 22)),
          Word(memory, static_cast<std::uint16_t>(at + 24)), memory[static_cast<std::uint16_t>(at + 19)]};
}

bool Loaded(const LoadedFile& loaded, std::uint32_t from, std::uint32_t to) {
  return std::any_of(loaded.segments.begin(), loaded.segments.end(),
                     [&](const Segment& s) { return s.start <= from && to <= s.end; });
}

TEST(MapProgram, KeepsToTheMemoryMap) {
  struct Case {
    const char* name;
    int width, height;
    bool basicOff;
  };
  // The largest ones lie partly above $9BFF: a 48K machine with BASIC off.
  const Case cases[] = {{"45 x 31", 45, 31, false},  {"35 x 12", 35, 12, false},   {"20 x 40", 20, 40, false},
                        {"1 x 1", 1, 1, false},       {"256 x 64", 256, 64, false}, {"1024 x 17", 1024, 17, true},
                        {"100 x 230", 100, 230, true}, {"37 x 600", 37, 600, true}};
  const MapProgramCode code = AssembledMapProgram();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TestMap map(c.width, c.height, false, "1212211");
    const MapProgram program = WriteMapProgram(map.source());
    ASSERT_EQ(program.refusal, "");
    EXPECT_EQ(program.basicOff, c.basicOff);
    const LoadedFile loaded = LoadBinaryFile(program.file);
    ASSERT_EQ(loaded.error, "");
    // Everything from $4000 up, to $9BFF when BASIC may be in, else to $BBFF; nothing loaded
    // twice; the last segment the run address, into the code.
    const auto& segments = loaded.segments;
    ASSERT_GE(segments.size(), 2u);
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
      EXPECT_GE(segments[i].start, 0x4000);
      EXPECT_LE(segments[i].end, c.basicOff ? 0xBBFF : 0x9BFF);
      for (std::size_t j = 0; j < i; ++j)
        EXPECT_TRUE(segments[i].end < segments[j].start || segments[j].end < segments[i].start);
    }
    EXPECT_TRUE(std::any_of(segments.begin(), segments.end() - 1, [](const Segment& s) { return s.end > 0x9BFF; }) ==
                c.basicOff);
    EXPECT_EQ(segments.back().start, 0x02E0);
    EXPECT_EQ(segments.back().end, 0x02E1);
    EXPECT_EQ(Word(loaded.memory, 0x02E0), code.run);
    EXPECT_TRUE(Loaded(loaded, code.run, code.run));

    // Both fonts whole, each on a 1 KB boundary, and each row's font one of them.
    EXPECT_TRUE(Loaded(loaded, kMapProgramFonts, kMapProgramFonts + 2 * kFontBytes - 1));
    EXPECT_TRUE(std::equal(map.fonts.begin(), map.fonts.end(), loaded.memory.begin() + kMapProgramFonts));
    const WrittenValues values = ValuesOf(loaded.memory);
    EXPECT_EQ(values.lines, std::min(c.height, 27));
    ASSERT_TRUE(Loaded(loaded, values.rowFonts, values.rowFonts + c.height - 1u));
    for (int r = 0; r < c.height; ++r)
      EXPECT_EQ(loaded.memory[values.rowFonts + static_cast<std::uint16_t>(r)], (kMapProgramFonts >> 8) + (map.font(r) == 2 ? 4 : 0));

    // The blends the program makes for a top line that shows a row's last scan line alone:
    // each on a 1 KB boundary, within the memory it may use, over nothing it loads.
    for (int k = 0; k < 2; ++k) {
      const std::uint8_t page = loaded.memory[static_cast<std::uint16_t>(code.values + 26 + 3 * k)];
      if (page == 0) continue;
      SCOPED_TRACE("blend at page " + std::to_string(page));
      EXPECT_EQ(page & 3, 0);
      const std::uint32_t first = page << 8u, last = first + kFontBytes - 1;
      EXPECT_GE(first, 0x4000u);
      EXPECT_LE(last, c.basicOff ? 0xBBFFu : 0x9BFFu);
      for (const Segment& s : segments) EXPECT_TRUE(last < s.start || s.end < first);
    }

    // The display list within one 1 KB block, back to its start, no longer than the
    // screen, its window's middle where the system centres its own 24 lines.
    const DisplayList list = WalkDisplayList(loaded.memory, values.displayList, 0, true);
    ASSERT_EQ(list.error, "");
    EXPECT_EQ(list.start & 0xFC00, list.last & 0xFC00);
    EXPECT_TRUE(Loaded(loaded, list.start, list.last));
    EXPECT_EQ(list.jumpTarget, list.start);
    EXPECT_EQ(static_cast<int>(list.lines.size()), values.lines);
    EXPECT_LE(list.blankAbove + map.scanLines(), 240);
    EXPECT_EQ(list.blankAbove + map.scanLines() / 2, 24 + 24 * 8 / 2);

    // Each row where its table says, its cells there (code 0 beside a narrow map), and no
    // line's fetch across a 4 KB boundary at any column the window can start at: 8 bytes
    // beyond the window's width, from 4 before its first column.
    ASSERT_TRUE(Loaded(loaded, values.rowLow, values.rowLow + c.height - 1u));
    ASSERT_TRUE(Loaded(loaded, values.rowHigh, values.rowHigh + c.height - 1u));
    const int stored = std::max(c.width, 32), fetch = map.windowColumns() + 8;
    for (int r = 0; r < c.height; ++r) {
      SCOPED_TRACE("row " + std::to_string(r));
      const auto first = static_cast<std::uint16_t>(loaded.memory[values.rowLow + static_cast<std::uint16_t>(r)] |
                                                    loaded.memory[values.rowHigh + static_cast<std::uint16_t>(r)] << 8);
      ASSERT_TRUE(Loaded(loaded, first + 4u, first + 4u + stored - 1u));
      for (int x = 0; x < stored; ++x)
        ASSERT_EQ(loaded.memory[static_cast<std::uint16_t>(first + 4 + x)], map.cell(x, r)) << "column " << x;
      for (int column = 0; column <= stored - map.windowColumns(); ++column)
        ASSERT_EQ((first + column) >> 12, (first + column + fetch - 1) >> 12) << "first column " << column;
    }
  }
}

TEST(MapProgram, RefusesAMapThatDoesNotFitNamingTheBytes) {
  const auto needs = [](const std::string& refusal) {
    const std::string before = "it needs ";
    const std::size_t at = refusal.find(before);
    return at == std::string::npos ? -1 : std::stoi(refusal.substr(at + before.size()));
  };
  const std::string free = "and 31744 are free ($4000-$BBFF)";
  // The tallest map of 40 columns that fits, and one row more.
  int fits = 1, refused = kMapProgramMostCells;
  while (refused - fits > 1) {
    const int middle = (fits + refused) / 2;
    (WriteMapProgram(TestMap(40, middle, false, "1").source()).refusal.empty() ? fits : refused) = middle;
  }
  ASSERT_LT(refused, kMapProgramMostCells);
  const MapProgram largest = WriteMapProgram(TestMap(40, fits, false, "1").source());
  ASSERT_EQ(largest.refusal, "");
  const LoadedFile loaded = LoadBinaryFile(largest.file);
  const std::uint32_t end = loaded.segments[loaded.segments.size() - 2].end;
  EXPECT_LE(end, 0xBBFFu);
  // The bytes a row takes (40, and 3 in the tables) more than fit.
  const MapProgram over = WriteMapProgram(TestMap(40, refused, false, "1").source());
  EXPECT_TRUE(over.file.empty());
  EXPECT_NE(over.refusal.find(free), std::string::npos) << over.refusal;
  EXPECT_GT(needs(over.refusal), 31744);
  EXPECT_LE(needs(over.refusal), static_cast<int>(end + 1 - 0x4000) + 3 + 40 + 48) << over.refusal;

  const MapProgram huge = WriteMapProgram(TestMap(1024, 1024, true, "12").source());
  EXPECT_TRUE(huge.file.empty());
  EXPECT_NE(huge.refusal.find(free), std::string::npos) << huge.refusal;
  EXPECT_GT(needs(huge.refusal), 1024 * 1024);
}

// A map that is not what it says gets a clear refusal, never a read beyond its cells.
TEST(MapProgram, RefusesAMapOfTheWrongShape) {
  const TestMap map(45, 31, false, "12");
  const std::vector<Byte> fewer(map.cells.begin(), map.cells.end() - 1);
  const std::vector<Byte> oneFont(1, 1);
  const std::vector<MapProgramSource> wrong = {
      {0, 31, map.cells, map.rowFonts, map.fonts, map.registers, ColorMode::Graphics0},
      {45, 1025, map.cells, map.rowFonts, map.fonts, map.registers, ColorMode::Graphics0},
      {-45, -31, map.cells, map.rowFonts, map.fonts, map.registers, ColorMode::Graphics0},
      {45, 31, fewer, map.rowFonts, map.fonts, map.registers, ColorMode::Graphics0},
      {45, 31, map.cells, oneFont, map.fonts, map.registers, ColorMode::Graphics0},
  };
  for (const MapProgramSource& source : wrong) {
    SCOPED_TRACE(std::to_string(source.width) + " x " + std::to_string(source.height));
    const MapProgram program = WriteMapProgram(source);
    EXPECT_TRUE(program.file.empty());
    EXPECT_NE(program.refusal, "");
  }
}

// The button ends the show only once it has been seen up: one still held from the loader
// does not. Shift with an arrow is another key, and ends it.
TEST(MapProgram, EndsByTheButtonOnceUpOrByAnotherKey) {
  constexpr std::uint8_t kShift = 0x40;
  const std::vector<std::vector<InputStep>> scripts = {
      {{12, stick::Centre, kFire}, {4}, {2, stick::Centre, kFire}},
      {{6}, {2, stick::Centre, 1, kShift | kAsterisk}},
      {{6}, {2, stick::Centre, 1, kCtrl | kShift | kMinus}},
  };
  const TestMap map(45, 31, false, "12");
  for (const auto& script : scripts) {
    const MapRun run = RunMap(map, script);
    ASSERT_EQ(run.report.error, "");
    EXPECT_EQ(run.report.faults, 0);
    int frames = 0;
    for (const InputStep& step : script) frames += step.frames;
    EXPECT_EQ(run.report.frames, frames - script.back().frames + 2 + 2) << "ended by the last step's first frame";
  }
}

// ---- one frame's work ----

// The cycles of the map program's vertical blank alone with the window at (x, y) and the
// directions held (tests/atari/MapTiming.s): sim65 -c, through the blank and past it.
int BlankCycles(const Memory& loaded, Position at, int held) {
  const auto run = [&](bool through) {
    Memory memory = loaded;
    const Harness harness = LayHarness(TESSARIN_MAP_TIMING, memory);
    if (!harness.error.empty()) return -1;
    const auto config = harness.config;
    const auto target = Word(memory, static_cast<std::uint16_t>(config + (through ? 0 : 2)));
    // The window as the program keeps it: its first column fetched, (x + 3) / 4, and the
    // fine scroll that shifts it back to x; its top row and the scan lines skipped in it.
    const int column = (at.x + 3) / 4, row = at.y / 8;
    const std::array<std::uint8_t, 9> set = {Low16(target),  High16(target), Low16(column),
                                             High16(column), Low16(4 * column - at.x), Low16(row),
                                             High16(row),    Low16(at.y % 8), static_cast<std::uint8_t>(held)};
    std::copy(set.begin(), set.end(), memory.begin() + config + 4);
    TempDir dir;
    WriteBytes(dir.file("timing.prg"), Sim65Program(memory, kImageFrom, kImageTo, harness.at));
    if (RunProgram({TESSARIN_SIM65, "-c", "-x", "1000000", dir.file("timing.prg")}, dir.file("out")) != 0) return -1;
    const std::string out = ReadText(dir.file("out"));
    return out.find(" cycles") == std::string::npos ? -1 : std::stoi(out);
  };
  const int with = run(true), without = run(false);
  return with < 0 || without < 0 ? -1 : with - without;
}

// NTSC's vertical blank, from its interrupt at scan line 248 to the display list's first
// fetch at scan line 8: 22 scan lines of 114 cycles less the 9 of memory refresh in each,
// 2310 cycles. The system's own part (its interrupt dispatch, the clock, attract mode and
// timer 1, then the shadows with nine colours, timers 2 to 5, the keyboard's repeat, the
// joysticks, eight paddles and their triggers, four buttons, and the way out) comes to about
// 900 of them; 1100 are kept for it, and the rest is the map's blank's.
constexpr int kBlankBudget = 2310 - 1100;

TEST(MapProgram, OneFramesWorkFitsTheVerticalBlank) {
  // 300 rows, so that the row tables the blank reads cross pages at some top rows.
  const TestMap map(64, 300, false, "1221");
  const MapProgram program = WriteMapProgram(map.source());
  ASSERT_EQ(program.refusal, "");
  const LoadedFile loaded = LoadBinaryFile(program.file);
  ASSERT_EQ(loaded.error, "");
  int worst = 0;
  Position worstAt;
  const auto measure = [&](Position at, int held) {
    const int cycles = BlankCycles(loaded.memory, at, held);
    ASSERT_GT(cycles, 0);
    if (cycles > worst) worst = cycles, worstAt = at;
  };
  // Every direction and pair of directions at the corners and inside, then every top row as
  // the window passes a column (x + 1 a multiple of 4) and a row.
  for (const Position at : {Position{0, 0}, Position{map.mostX(), map.mostY()}, Position{51, 1000}, Position{1, 7}})
    for (int held = 0; held < 16; ++held) measure(at, held);
  for (int y = 7; y <= map.mostY(); y += 8) measure({63, y}, 2 | 8);
  RecordProperty("worst", worst);
  std::cout << "the map program's blank: at most " << worst << " cycles (at " << worstAt.x << ", " << worstAt.y
            << "), the budget " << kBlankBudget << "\n";
  EXPECT_LE(worst, kBlankBudget);
}

}  // namespace
}  // namespace tessarin::testing
