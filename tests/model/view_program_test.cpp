// The view as a program for the Atari: the file is loaded as DOS loads it, run in sim65
// against a stand-in for the operating system and the display (tests/atari), and the screen
// the display would draw is compared with the editor's picture of the view, pixel for pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "DocumentEdits.h"
#include "view_program_machine.h"
#include "formats/ViewProgram.h"

namespace tessarin::testing {
namespace {

struct ViewCase {
  const char* name;
  bool graphics12;
  int columns;
  const char* lineFonts;  // a digit for each line: 2 is font 2, any other shows font 1
  ColorRegisters registers;
};

// Fonts by line with changes after the first line and before the last, the top line in
// either font, and line values other than 1 and 2; in one register set LUM's hue is not
// BAK's, which only its luminance may show.
const ViewCase kCases[] = {
    {"Graphics 0, 32 columns, both fonts", false, 32, "12211121222112111212211121", {0x0E, 0x94, 0x28, 0xCA, 0x46, 0x36}},
    {"Graphics 0, 40 columns, font 1 alone", false, 40, "11111111111111111111111111", {0x3A, 0x00, 0x28, 0xCA, 0x94, 0x46}},
    {"Graphics 0, 40 columns, font 2 alone", false, 40, "22222222222222222222222222", {0x88, 0x82, 0x28, 0xCA, 0x94, 0x46}},
    {"Graphics 12, 40 columns, font 2 on top", true, 40, "21121122211121212221112122", {0x0E, 0x00, 0x28, 0xCA, 0x94, 0x46}},
    {"Graphics 12, 32 columns, other line values", true, 32, "20710222202070211222017022", {0x0E, 0x72, 0x1C, 0xB6, 0x3A, 0xE8}},
};

Document ViewDocument(const ViewCase& c) {
  Document d;
  d.setPalette(EmbeddedPalette());
  FillFont(d, 0, kExportFont1);
  FillFont(d, 1, kExportFont2);
  d.setRegisters(c.registers);
  d.setMode(ModeOf(c.graphics12));
  d.setViewColumns(c.columns);
  // Every code, normal and inverse, in every column, also in the columns beyond the 32th.
  for (int x = 0; x < kViewColumns; ++x)
    for (int y = 0; y < kViewLines; ++y) SetViewCellAt(d, ViewCellIndex(x, y), static_cast<Byte>(7 * x + 29 * y));
  for (int y = 0; y < kViewLines; ++y) d.setLineFont(y, static_cast<Byte>(c.lineFonts[y] - '0'));
  return d;
}

int FontChanges(const Document& d) {
  int changes = 0;
  for (int y = 0; y + 1 < kViewLines; ++y) changes += d.lineFont(y) != d.lineFont(y + 1);
  return changes;
}

struct ProgramRun {
  Document document;
  std::vector<std::uint8_t> file;
  LoadedFile loaded;
  MachineReport report;
};

ProgramRun RunCase(const ViewCase& c, SkippedBlanks skipped = SkippedBlanks::None) {
  ProgramRun run{ViewDocument(c), {}, {}, {}};
  run.file = WriteViewProgram(run.document);
  run.loaded = LoadBinaryFile(run.file);
  MachineSetup setup;
  setup.skipped = skipped;
  if (run.loaded.error.empty()) run.report = RunInSimulator(run.loaded.memory, setup);
  return run;
}

std::uint8_t FontPageOf(const Document& d, int y) {
  return static_cast<std::uint8_t>((kViewProgramFonts >> 8) + (d.lineFont(y) == 2 ? 4 : 0));
}

TEST(ViewProgram, ShowsTheViewAsTheEditorDrawsIt) {
  for (const ViewCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const ProgramRun run = RunCase(c);
    ASSERT_EQ(run.loaded.error, "");
    ASSERT_EQ(run.report.error, "");
    EXPECT_EQ(run.report.faults, 0) << "harness faults (bits in ProgramHarness.s)";
    const ShownScreen shown = DrawShownScreen(run.loaded.memory, run.report, run.document.palette());
    ASSERT_EQ(shown.error, "");
    EXPECT_EQ(shown.list.lines.size(), std::size_t{kViewLines});
    EXPECT_EQ(shown.columns, c.columns);
    for (const DisplayLine& line : shown.list.lines) EXPECT_EQ(line.mode, c.graphics12 ? 4 : 2);
    // One interrupt after each line whose next line shows the other font, and no others.
    EXPECT_EQ(run.report.interrupts, FontChanges(run.document));
    // The border, beside the narrow playfield and above and below it, is BAK.
    EXPECT_EQ(run.report.gtia[gtia::COLBK], c.registers[1]);

    Document editor = run.document;
    editor.normalizeLum();  // as the colour panel always shows it
    EXPECT_EQ(PictureDifference(RenderViewPicture(editor), shown.picture), "");
  }
}

// From the start to two frames after the return, each frame shows either the loader's
// screen in the loader's font or the view with each line in its own font, and no players or
// missiles over the view; also where the system's vertical blank leaves the shadows out of
// the hardware in every other frame, as it does when it interrupts an IRQ.
TEST(ViewProgram, EveryFrameShowsEachLineInItsFont) {
  constexpr std::size_t SDLSTL = 0x30, SDMCTL = 0x2F, CHBAS = 0xF4;
  for (const SkippedBlanks skipped : {SkippedBlanks::None, SkippedBlanks::Odd, SkippedBlanks::Even}) {
    for (const ViewCase& c : kCases) {
      SCOPED_TRACE(std::string(c.name) + ", deferred stage skipped: " + std::to_string(static_cast<int>(skipped)));
      const ProgramRun run = RunCase(c, skipped);
      ASSERT_EQ(run.report.error, "");
      EXPECT_EQ(run.report.faults, 0);
      const auto& before = run.report.page2Before;
      const auto loaderList = static_cast<std::uint16_t>(before[SDLSTL] | (before[SDLSTL + 1] << 8));
      int viewFrames = 0, loaderFramesAfter = 0;
      for (std::size_t f = 0; f < run.report.drawn.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f + 1));
        const DrawnFrame& frame = run.report.drawn[f];
        if (frame.displayList == kViewProgramDisplayList) {
          ++viewFrames;
          EXPECT_EQ(loaderFramesAfter, 0) << "the view again after the loader's screen";
          ASSERT_EQ(frame.lines, kViewLines);
          for (int y = 0; y < kViewLines; ++y)
            EXPECT_EQ(frame.chbase[static_cast<std::size_t>(y)], FontPageOf(run.document, y)) << "line " << y;
          EXPECT_EQ(frame.dmactl, c.columns == 40 ? 0x22 : 0x21);
          EXPECT_FALSE(PlayersOrMissilesShow(frame.gractl, frame.graphics));
        } else {
          ASSERT_EQ(frame.displayList, loaderList) << "a display list of neither";
          loaderFramesAfter += viewFrames > 0;
          for (int y = 0; y < frame.lines; ++y)
            EXPECT_EQ(frame.chbase[static_cast<std::size_t>(y)], before[CHBAS]) << "line " << y;
          EXPECT_EQ(frame.dmactl, before[SDMCTL]);
        }
      }
      EXPECT_GE(viewFrames, 3);
      EXPECT_EQ(loaderFramesAfter, 2) << "the frames after the return";
      // The loader's screen is in the hardware when it gets control back.
      EXPECT_EQ(run.report.anticAfter[antic::DLISTL] | (run.report.anticAfter[antic::DLISTH] << 8), loaderList);
      EXPECT_EQ(run.report.anticAfter[antic::CHBASE], before[CHBAS]);
      EXPECT_EQ(run.report.anticAfter[antic::DMACTL], before[SDMCTL]);
      EXPECT_EQ(run.report.anticAfter[antic::NMIEN], 0x40);
    }
  }
}

TEST(ViewProgram, PutsBackWhatItFoundAndReturnsToItsLoader) {
  constexpr std::size_t CH = 0xFC, CHBAS = 0xF4, SDLSTL = 0x30;
  for (const ViewCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const ProgramRun run = RunCase(c);
    ASSERT_EQ(run.report.error, "");
    // It returned by RTS with the stack it was called with (no fault), after the frame of
    // the key: the key pressed before it started did not end it.
    EXPECT_EQ(run.report.faults, 0);
    EXPECT_GT(run.report.frames, 5);
    // Every cell of page 2 is as DOS left it, but for the key, which it took.
    std::array<std::uint8_t, 256> expected = run.report.page2Before;
    EXPECT_NE(expected[CH], 0xFF);
    expected[CH] = 0xFF;
    for (std::size_t at = 0; at < expected.size(); ++at)
      EXPECT_EQ(run.report.page2After[at], expected[at]) << "page 2 at $2" << std::hex << at;
    // And so is the hardware once the next vertical blank has passed: the DOS screen, its
    // font, and the vertical-blank interrupt alone.
    const auto& after = run.report.anticAfter;
    EXPECT_EQ(after[antic::NMIEN], 0x40);
    EXPECT_EQ(after[antic::CHBASE], expected[CHBAS]);
    EXPECT_EQ(after[antic::DLISTL], expected[SDLSTL]);
    EXPECT_EQ(after[antic::DLISTH], expected[SDLSTL + 1]);
  }
}

TEST(ViewProgram, KeepsToTheMemoryMap) {
  const ViewProgramCode code = AssembledViewProgram();
  // The values the writer fills in lie within the code.
  ASSERT_GE(code.values, code.load);
  ASSERT_LE(std::size_t{code.values} + 14 + 25, std::size_t{code.load} + code.bytes.size());
  for (const ViewCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const ProgramRun run = RunCase(c);
    ASSERT_EQ(run.loaded.error, "");
    ASSERT_EQ(run.report.error, "");
    // Everything between $2E00 and $7FFF, above DOS and its menu, below the screen DOS keeps
    // under MEMTOP; nothing loaded twice; the last segment the run address, into the code.
    const auto& segments = run.loaded.segments;
    ASSERT_FALSE(segments.empty());
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
      EXPECT_GE(segments[i].start, 0x2E00);
      EXPECT_LE(segments[i].end, 0x7FFF);
      for (std::size_t j = 0; j < i; ++j)
        EXPECT_TRUE(segments[i].end < segments[j].start || segments[j].end < segments[i].start);
    }
    EXPECT_EQ(segments.back().start, 0x02E0);
    EXPECT_EQ(segments.back().end, 0x02E1);
    EXPECT_EQ(Word(run.loaded.memory, 0x02E0), code.run);
    EXPECT_TRUE(std::any_of(segments.begin(), segments.end() - 1, [&](const Segment& s) {
      return s.start <= code.run && code.run <= s.end;
    }));

    const ShownScreen shown = DrawShownScreen(run.loaded.memory, run.report, run.document.palette());
    ASSERT_EQ(shown.error, "");
    const DisplayList& list = shown.list;
    // The display list within one 1 KB block, jumping back to its start, and short enough
    // to be drawn whole before the vertical blank.
    EXPECT_EQ(list.start & 0xFC00, list.last & 0xFC00);
    EXPECT_LT(list.start, list.last);
    EXPECT_EQ(list.jumpTarget, list.start);
    EXPECT_LE(list.scanLines, 240);
    // Its text centred where the system centres its own 24 lines, below 24 blank ones.
    EXPECT_EQ(list.blankAbove + kViewLines * 8 / 2, 24 + 24 * 8 / 2);
    // The screen within one 4 KB block, line after line.
    const std::uint16_t screen = list.lines.front().screen;
    EXPECT_EQ(screen & 0xF000, (screen + kViewLines * c.columns - 1) & 0xF000);
    for (std::size_t y = 0; y < list.lines.size(); ++y)
      EXPECT_EQ(list.lines[y].screen, screen + static_cast<int>(y) * c.columns);
    // Each font on a 1 KB boundary.
    for (int y = 0; y < run.report.lines; ++y) EXPECT_EQ(run.report.chbase[y] & 0x03, 0) << "line " << y;
  }
}

}  // namespace
}  // namespace tessarin::testing
