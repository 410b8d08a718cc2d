// The document's undo journal and the history of steps, without a window.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "document/Document.h"
#include "document/UndoHistory.h"

namespace tessarin {
namespace {

struct StepRun {
  StepField field;
  std::uint32_t start, count;
  bool operator==(const StepRun&) const = default;
};

std::vector<StepRun> RunsOf(const UndoStep& step) {
  std::vector<StepRun> runs;
  step.forEach([&](const UndoStep::Record& r) { runs.push_back({r.field, r.start, r.count}); });
  return runs;
}

ViewCells CellsOf(Byte code) {
  ViewCells cells;
  cells.fill(code);
  return cells;
}

TEST(Journal, AStepIsWhatChangedInRunsOfWhatTheRecordNamed) {
  Document d;
  // Touched but left as they were: no step.
  d.setCell(3, 3, 0);
  d.setGlyphRow(9, 2, 0x11);
  d.setGlyphRow(9, 2, 0);
  d.setRegisters(d.cpal());
  d.setFontName(0, "");
  EXPECT_TRUE(d.takeStep().empty());
  // Cells 5..7 of the view's first column, and one beyond: two runs.
  for (int y = 5; y < 8; ++y) d.setCell(0, y, 0x41);
  d.setCell(0, 20, 0x42);
  d.setCell(0, 21, 0);  // touched, unchanged: it ends no run and starts none
  d.setLineFont(25, 2);
  d.setRegister(4, 0x94);
  d.setMode(ColorMode::Graphics12);
  d.setViewColumns(40);
  const UndoStep step = d.takeStep();
  EXPECT_EQ(RunsOf(step), (std::vector<StepRun>{{StepField::Cells, 5, 3},
                                            {StepField::Cells, 20, 1},
                                            {StepField::LineFonts, 25, 1},
                                            {StepField::Registers, 4, 1},
                                            {StepField::Mode, 0, 1},
                                            {StepField::Columns, 0, 1}}));
  EXPECT_FALSE(step.changesGlyphs());
  EXPECT_FALSE(d.journalChanged());
  EXPECT_TRUE(d.takeStep().empty()) << "taken once";
}

TEST(Journal, SwappingAStepUndoesItAndSwappingAgainRedoesIt) {
  std::mt19937 rng(5);
  Document d;
  d.setFontName(0, "a.fnt");
  d.clearJournal();
  const Document before = d;
  for (int i = 0; i < 50; ++i) d.setGlyphRow(static_cast<int>(rng() % 256), static_cast<int>(rng() % 8), static_cast<Byte>(rng()));
  for (int i = 0; i < 50; ++i) d.setCell(static_cast<int>(rng() % 40), static_cast<int>(rng() % 26), static_cast<Byte>(rng()));
  d.setLineFont(3, 2);
  d.setRegister(0, 0x0C);
  d.setMode(ColorMode::Graphics12);
  d.setViewColumns(40);
  d.setFortyBytes("1");
  d.setFontName(0, "b.fnt");
  const Document after = d;
  UndoStep step = d.takeStep();
  const auto same = [](const Document& x, const Document& y) {
    return x.ft() == y.ft() && x.vw() == y.vw() && x.chsline() == y.chsline() && x.cpal() == y.cpal() &&
           x.mode() == y.mode() && x.viewColumns() == y.viewColumns() && x.fortyBytes() == y.fortyBytes() &&
           x.fname1() == y.fname1() && x.fname2() == y.fname2();
  };
  d.takeChanges();
  d.swapStep(step);
  EXPECT_TRUE(same(d, before));
  EXPECT_FALSE(d.changes().empty()) << "what shows it repaints";
  EXPECT_FALSE(d.journalChanged()) << "nothing journaled";
  EXPECT_TRUE(d.takeStep().empty());
  d.swapStep(step);
  EXPECT_TRUE(same(d, after));
  EXPECT_TRUE(d.takeStep().empty());
}

TEST(Journal, NamesGoWithGlyphsAndTheGlyphUnderEditCanStayPending) {
  Document d;
  d.setFontName(0, "renamed.fnt");
  EXPECT_TRUE(d.takeStep().empty()) << "a rename alone is no step";
  d.setFontName(0, "loaded.fnt");
  d.setGlyphRow(7, 0, 0xFF);
  d.setGlyphRow(65, 0, 0x81);
  const UndoStep load = d.takeStep(65);
  EXPECT_EQ(RunsOf(load), (std::vector<StepRun>{{StepField::Glyphs, 7, 1}, {StepField::FontName1, 0, 11}}));
  EXPECT_TRUE(d.glyphChanged(65));
  EXPECT_TRUE(d.takeStep(65).empty());
  const UndoStep edit = d.takeGlyphStep(65);
  EXPECT_EQ(RunsOf(edit), (std::vector<StepRun>{{StepField::Glyphs, 65, 1}}));
  EXPECT_FALSE(d.journalChanged());
}

TEST(Journal, LumIsJournaledAsItShows) {
  Document d;
  d.setRegisters({0x0E, 0x36, 0, 0, 0, 0});
  const UndoStep step = d.takeStep();
  EXPECT_EQ(d.cpal()[0], 0x3E);
  d.normalizeLum();
  EXPECT_TRUE(d.takeStep().empty()) << "the repaint's LUM is no step of its own";
  EXPECT_EQ(RunsOf(step), (std::vector<StepRun>{{StepField::Registers, 0, 2}}));
}

// Font steps of one glyph row each, between steps that repaint the whole view.
struct Session {
  Document d;
  UndoHistory history;
  explicit Session(std::size_t bound) : history(bound) {}
  void fontStep(int n) {
    d.setGlyphRow(n % 256, n / 256 % 8, static_cast<Byte>(n % 255 + 1));
    ASSERT_TRUE(history.record(d.takeStep()));
  }
  void viewStep(int n) {
    d.setCells(CellsOf(static_cast<Byte>(n)));
    ASSERT_TRUE(history.record(d.takeStep()));
  }
};

TEST(UndoHistory, KeepsAsManyFontStepsAsTheFontsHistoryDid) {
  Session s(UndoHistory::kDefaultBoundBytes);
  for (int n = 1; n <= 300; ++n) s.fontStep(n);
  EXPECT_EQ(s.history.fontSteps(), 248);
  int undos = 0;
  while (s.history.canUndo()) {
    s.history.undo(s.d);
    ++undos;
  }
  EXPECT_EQ(undos, 248);
  // Back at step 52: glyphs 1 to 52 keep their rows, those after them are blank again.
  EXPECT_EQ(s.d.glyph(52)[0], 53);
  EXPECT_EQ(s.d.glyph(53)[0], 0);
}

TEST(UndoHistory, PastItsBoundTheOldestViewStepsGoAndTheFontStepsStay) {
  // A view step holds 1040 cells; the bound holds some tens of them.
  constexpr std::size_t kBound = 48 << 10;
  Session s(kBound);
  // The first step changes both: its view part goes first, its glyph stays.
  s.d.setGlyphRow(0, 0, 0xAA);
  s.viewStep(1);
  for (int n = 2; n <= 200; ++n) {
    s.fontStep(n);
    s.viewStep(n);
  }
  const Document newest = s.d;
  EXPECT_EQ(s.history.fontSteps(), 200);
  EXPECT_LE(s.history.bytes(), kBound);
  std::size_t viewSteps = 0;
  for (std::size_t i = 0; i < s.history.size(); ++i) viewSteps += s.history.step(i).changesMoreThanFonts() ? 1 : 0;
  ASSERT_GT(viewSteps, 10u);
  ASSERT_LT(viewSteps, 190u);
  // Every step still puts back what it replaced: all the way back, the glyphs are blank
  // and the view is the one the oldest step kept left.
  while (s.history.canUndo()) s.history.undo(s.d);
  EXPECT_EQ(s.d.ft(), FontMemory{});
  EXPECT_EQ(s.d.vw(), CellsOf(static_cast<Byte>(200 - viewSteps)));
  while (s.history.canRedo()) s.history.redo(s.d);
  EXPECT_EQ(s.d.ft(), newest.ft());
  EXPECT_EQ(s.d.vw(), newest.vw());
}

TEST(UndoHistory, ANewStepDropsTheUndoneOnes) {
  Session s(UndoHistory::kDefaultBoundBytes);
  for (int n = 1; n <= 3; ++n) s.viewStep(n);
  s.history.undo(s.d);
  s.history.undo(s.d);
  EXPECT_TRUE(s.history.canRedo());
  s.fontStep(9);
  EXPECT_EQ(s.history.size(), 2u);
  EXPECT_FALSE(s.history.canRedo());
  EXPECT_FALSE(s.history.record(UndoStep())) << "an empty step is none";
  s.history.undo(s.d);
  s.history.undo(s.d);
  EXPECT_EQ(s.d.vw(), ViewCells{});
}

// Map changes are steps of the same history: the document's journal takes what the map
// lost, and Undo and Redo walk the view's and the map's steps in the order they were made.
TEST(UndoHistory, MapStepsTakeTheirPlaceAmongTheOthers) {
  Session s(UndoHistory::kDefaultBoundBytes);
  ASSERT_TRUE(s.d.editMap().newMap(1024, 1024, 2, 2));
  s.d.clearJournal();
  const Map blank = s.d.map();
  s.viewStep(1);
  s.d.editMap().setCell(1000, 1000, 0x41);
  s.d.editMap().setCell(1001, 1000, 0x42);
  EXPECT_TRUE(s.d.journalChanged());
  ASSERT_TRUE(s.history.record(s.d.takeStep()));
  const Map stroked = s.d.map();
  // A step of both: the view and the map.
  s.d.setCell(0, 0, 7);
  s.d.editMap().setRowFont(3, 2);
  ASSERT_TRUE(s.history.record(s.d.takeStep()));
  // A stroke on a map of a million cells holds the cells it touched, not the map.
  EXPECT_LT(s.history.step(1).bytes(), std::size_t{4096});
  EXPECT_FALSE(s.history.step(1).changesGlyphs());

  s.d.editMap().takeChanges();
  s.history.undo(s.d);
  EXPECT_EQ(s.d.map(), stroked);
  EXPECT_EQ(s.d.cell(0, 0), 1);
  EXPECT_EQ(s.d.map().changes().firstRow, 3) << "the map's record names what the undo put back";
  s.history.undo(s.d);
  EXPECT_EQ(s.d.map(), blank);
  EXPECT_EQ(s.d.cell(0, 0), 1) << "the view's step is the one before";
  s.history.undo(s.d);
  EXPECT_EQ(s.d.cell(0, 0), 0);
  s.history.redo(s.d);
  s.history.redo(s.d);
  EXPECT_EQ(s.d.map(), stroked);
  s.history.redo(s.d);
  EXPECT_EQ(s.d.map().rowFont(3), 2);
  EXPECT_EQ(s.d.cell(0, 0), 7);
  EXPECT_FALSE(s.d.journalChanged()) << "undo and redo journal nothing";
}

}  // namespace
}  // namespace tessarin
