// The map window's model beside a started editor: what is in sight and what a scroll, a
// zoom or an edit draws of it, the status line, the tools through the one undo history, the
// strips, the view copied in and out, clipboard blocks, the map's files and its export.
#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "base/FilePaths.h"
#include "cli_support.h"
#include "fontexport/MapExports.h"
#include "formats/ClipboardBlock.h"
#include "formats/MapFile.h"
#include "mapwindow/TMapForm.h"
#include "render/MapPicture.h"
#include "started_editor.h"

namespace tessarin {
namespace {

using namespace tessarin::testing;
constexpr auto L = TMouseButton::mbLeft;

class MapWindow : public StartedEditor {
 protected:
  TMapForm m{f};

  void SetUp() override {
    StartedEditor::SetUp();
    m.CheckBoxTileGrid.Checked = false;  // the pictures compared hold the cells alone
    m.SetViewSize(320, 208);
    ASSERT_TRUE(f.document.editMap().newMap(200, 100, 2, 2));
    f.RepaintChanges();
    m.TakePixelsDrawn();
  }
  const Map& map() const { return f.document.map(); }
  // A press and release of the left button at a cell of the view.
  void click(int column, int row, TShiftState shift = 0) {
    const int c = m.cellPixels();
    m.MapMouseDown(L, shift, column * c + 1, row * c + 1);
    m.MapMouseUp(L, shift, column * c + 1, row * c + 1);
  }
  // The view as the renderer draws the cells in sight afresh.
  Canvas Fresh() const {
    const Canvas& view = m.i_map.Picture;
    Canvas fresh(view.width(), view.height());
    fresh.fill(TMapForm::kGroundColor);
    const int c = m.cellPixels();
    RenderMapCells(f.document, map(), {m.scrollX() / c, m.scrollY() / c, view.width() / c + 2, view.height() / c + 2},
                   m.zoom(), fresh, -(m.scrollX() % c), -(m.scrollY() % c));
    return fresh;
  }
  void ExpectShowsTheMap(const char* when) {
    const Canvas fresh = Fresh();
    const Canvas& view = m.i_map.Picture;
    for (int y = 0; y < view.height(); ++y)
      for (int x = 0; x < view.width(); ++x)
        if (view.pixel(x, y) != fresh.pixel(x, y)) {
          ADD_FAILURE() << when << ": pixel " << x << "," << y << " differs";
          return;
        }
  }
};

TEST_F(MapWindow, ZoomKeepsThePointUnderThePointerAndScrollStaysOnTheMap) {
  m.ScrollTo(400, 160);
  // Hi-res pixel (400 + 100) / 2 = 250 across, (160 + 50) / 2 = 105 down, under (100, 50).
  m.ZoomAt(5, 100, 50);
  EXPECT_EQ(m.zoom(), 5);
  EXPECT_EQ(m.scrollX(), 250 * 5 - 100);
  EXPECT_EQ(m.scrollY(), 105 * 5 - 50);
  ExpectShowsTheMap("zoomed");
  for (const auto& [zoom, expected] : {std::pair{0, 1}, std::pair{9, 8}, std::pair{-3, 1}}) {
    m.ZoomAt(zoom, 0, 0);
    EXPECT_EQ(m.zoom(), expected);
  }
  // Scrolled past any edge, the view stops at it.
  m.ScrollTo(1 << 30, -5);
  EXPECT_EQ(m.scrollX(), m.contentWidth() - 320);
  EXPECT_EQ(m.scrollY(), 0);
  m.SetViewSize(4000, 3000);  // larger than the map at 1: no scroll, the ground beyond it
  m.ZoomAt(1, 0, 0);
  EXPECT_EQ(m.scrollX(), 0);
  EXPECT_EQ(m.i_map.Picture.pixel(1700, 900), TMapForm::kGroundColor);
  ExpectShowsTheMap("larger than the map");
}

TEST_F(MapWindow, AScrollByOneCellDrawsOnlyTheCellsThatComeIntoSight) {
  for (int k = 0; k < 40; ++k) f.document.editMap().setCell(k * 5 % 200, k * 3 % 100, static_cast<Byte>(k * 7));
  f.RepaintChanges();
  m.TakePixelsDrawn();
  const int c = m.cellPixels();
  struct Case {
    int dx, dy;
    std::int64_t drawn;
  } cases[] = {{c, 0, std::int64_t{c} * 208}, {0, c, std::int64_t{c} * 320}, {-c, 0, std::int64_t{c} * 208},
               {3, 0, std::int64_t{c} * 208}, {c, c, std::int64_t{c} * 208 + std::int64_t{c} * (320 - c) + c * c}};
  for (const Case& s : cases) {
    SCOPED_TRACE(std::to_string(s.dx) + "," + std::to_string(s.dy));
    m.ScrollBy(s.dx, s.dy);
    EXPECT_LE(m.TakePixelsDrawn(), s.drawn + 2 * std::int64_t{c} * c);
    ExpectShowsTheMap("scrolled");
  }
}

TEST_F(MapWindow, TheStatusLineNamesTheCellItsCharacterAndTheTile) {
  ASSERT_TRUE(f.document.editMap().newMap(100, 40, 2, 2));
  f.document.editMap().setCell(70, 12, 0x21);
  for (int t = 0; t < 5; ++t) f.document.editMap().setCell(60 + 2 * t, 0, static_cast<Byte>(t + 1));
  for (int t = 0; t < 5; ++t) ASSERT_TRUE(f.document.editMap().makeTile({60 + 2 * t, 0, 2, 2}));
  ASSERT_TRUE(f.document.editMap().makeTile({70, 12, 2, 2}));
  ASSERT_TRUE(f.document.editMap().storeAsTiles());
  f.RepaintChanges();
  EXPECT_EQ(m.StatusText({70, 12}), "column 70, row 12, Font 1 $21 #33, tile 5");
  f.document.editMap().setRowFont(13, 2);
  f.document.editMap().setCell(3, 13, 0xA1);
  EXPECT_EQ(m.StatusText({3, 13}).substr(0, 35), "column 3, row 13, Font 2 $A1 #161, ");
  EXPECT_EQ(m.StatusText({100, 0}), "") << "off the map";
  m.MapMouseMove(0, 70 * m.cellPixels() - m.scrollX() + 1, 12 * m.cellPixels() + 1);
  EXPECT_EQ(m.l_status.Caption, m.StatusText({70, 12}));
}

TEST_F(MapWindow, AStrokeIsOneStepOfTheOneHistoryAndDrawsWhatItTouched) {
  f.SelectCharacter(0x41);
  const Map before = map();
  const int c = m.cellPixels();
  m.MapMouseDown(L, ssLeft, 1, 1);
  for (int x = 1; x < 5 * c; x += 3) m.MapMouseMove(ssLeft, x, 1);
  m.MapMouseUp(L, 0, 5 * c, 1);
  EXPECT_LE(m.TakePixelsDrawn(), 6 * c * c) << "the cells the stroke touched";
  for (int x = 0; x < 5; ++x) EXPECT_EQ(map().cell(x, 0), 0x41);
  ExpectShowsTheMap("stroked");
  f.i_chsetMouseDown(L, ssLeft, 4, 16 * 3 + 4);  // a line font of the view after it: a step of its own
  ASSERT_EQ(f.document.lineFont(3), 2);
  ASSERT_TRUE(f.Undo_Font.Enabled);
  m.Map_undoExecute();
  EXPECT_EQ(f.document.lineFont(3), 1) << "the newest step first";
  EXPECT_EQ(map().cell(4, 0), 0x41);
  m.Map_undoExecute();
  EXPECT_EQ(map(), before);
  ExpectShowsTheMap("undone");
  f.ExecuteAction("Redo_Font");
  EXPECT_EQ(map().cell(4, 0), 0x41);
  ExpectShowsTheMap("redone");
}

TEST_F(MapWindow, AnUndoInTheMainWindowShowsInTheMapWindowsCaption) {
  f.document.clearJournal();  // the fixture's new map is where the editor starts here
  platform.inputs.push_back("300 x 120");
  m.Map_resizeExecute();
  ASSERT_EQ(map().width(), 300);
  EXPECT_NE(m.Caption.find("(300 x 120,"), std::string::npos) << m.Caption;
  f.ExecuteAction("Undo_Font");
  ASSERT_EQ(map().width(), 200);
  EXPECT_NE(m.Caption.find("(200 x 100,"), std::string::npos) << m.Caption;
  EXPECT_TRUE(m.Map_redo.Enabled);
}


TEST_F(MapWindow, AFontEditInTheMainWindowRedrawsOnlyTheCellsInSightThatShowTheGlyph) {
  for (int x = 0; x < 6; ++x) f.document.editMap().setCell(x * 7, 3, 0x41);
  f.document.editMap().setCell(150, 3, 0x41);  // out of sight
  f.RepaintChanges();
  m.TakePixelsDrawn();
  f.SelectCharacter(0x41);
  f.i_chMouseDown(L, ssLeft, 5, 5);  // a pixel of the glyph under edit, in the editing grid
  f.i_chMouseUp(L, 0, 5, 5);
  ASSERT_TRUE(f.document.glyphChanged(GlyphOf(0x41)));
  const int c = m.cellPixels();
  EXPECT_EQ(m.TakePixelsDrawn(), 3 * c * c) << "columns 0, 7 and 14 of the 20 in sight";
  ExpectShowsTheMap("glyph edited");
}

TEST_F(MapWindow, TheTileStripsEditsFollowEveryPlaceAndTheRowStripSwitchesFonts) {
  ASSERT_TRUE(f.document.editMap().newMap(20, 10, 2, 2));
  f.document.editMap().placeBlock(0, 0, CellBlock{2, 2, {1, 2, 3, 4}, {}});
  f.RepaintChanges();
  m.SelectTool(MapToolKind::MakeTile);
  click(0, 0);
  ASSERT_EQ(m.selectedTile(), 0);
  m.SelectTool(MapToolKind::Pen);
  for (const int column : {4, 8, 12}) click(column, 4);
  ASSERT_TRUE(map().storedAsTiles());
  // A block of other cells replaces tile 0 everywhere it stands.
  f.document.editMap().setCell(18, 8, 9);
  m.SelectTool(MapToolKind::Rectangle);
  m.MapMouseDown(L, 0, 18 * m.cellPixels() + 1, 8 * m.cellPixels() + 1);
  m.MapMouseUp(L, 0, 19 * m.cellPixels() + 1, 9 * m.cellPixels() + 1);
  m.TilesMouseDown(L, 0, 5, 5);
  m.Tile_replaceExecute();
  for (const int column : {0, 4, 8, 12}) EXPECT_EQ(map().cell(column, column == 0 ? 0 : 4), 9) << column;
  ExpectShowsTheMap("tile replaced");
  {
    // The strip redrew the replaced tile's slot alone, and shows what drawing it whole shows.
    const Canvas strip = m.i_tiles.Picture;
    m.RepaintAll();
    for (int y = 0; y < strip.height(); ++y)
      for (int x = 0; x < strip.width(); ++x)
        if (strip.pixel(x, y) != m.i_tiles.Picture.pixel(x, y)) {
          ADD_FAILURE() << "tile strip pixel " << x << "," << y << " differs";
          y = strip.height();
          break;
        }
  }
  m.Map_undoExecute();
  EXPECT_EQ(map().cell(8, 4), 1) << "the replacement is one step";
  // Reordered, every place keeps what it shows; deleted, another tile takes its places.
  const int count = map().tileCount();
  m.Tile_rightExecute();
  EXPECT_EQ(m.selectedTile(), 1);
  EXPECT_EQ(map().cell(8, 4), 1);
  platform.inputs.push_back("0");
  m.Tile_deleteExecute();
  EXPECT_EQ(map().tileCount(), count - 1);
  EXPECT_EQ(map().cell(8, 4), 0) << "the blank tile took its places";
  // The row strip: a click switches the row's font, and again back.
  const int c = m.cellPixels();
  m.RowsMouseDown(L, 0, 4, 3 * c + 2);
  EXPECT_EQ(map().rowFont(3), 2);
  ExpectShowsTheMap("row in font 2");
  m.RowsMouseDown(L, 0, 4, 3 * c + 2);
  EXPECT_EQ(map().rowFont(3), 1);
}

// Both grids on, scrolled by no whole cell or tile, on tiles of unequal sides: a line on
// every cell's and every tile's left and top edge, the tile grid over the cell grid.
TEST_F(MapWindow, TheGridsLieOnTheEdgesOfCellsAndTilesTheTileGridOverTheCellGrid) {
  ASSERT_TRUE(f.document.editMap().newMap(200, 100, 3, 2));
  f.document.editMap().fill({0, 0, 200, 100}, 33);
  m.CheckBoxCellGrid.Checked = m.CheckBoxTileGrid.Checked = true;
  m.ScrollTo(37, 23);
  f.RepaintChanges();
  m.RepaintAll();
  Canvas expected = Fresh();
  const Canvas& view = m.i_map.Picture;
  const int c = m.cellPixels();
  for (const auto& [across, down, color] : {std::tuple{c, c, TMapForm::kCellGridColor},
                                            std::tuple{3 * c, 2 * c, TMapForm::kTileGridColor}}) {
    for (int x = 0; x < view.width(); ++x)
      if ((x + m.scrollX()) % across == 0) expected.fillRect(x, 0, 1, view.height(), color);
    for (int y = 0; y < view.height(); ++y)
      if ((y + m.scrollY()) % down == 0) expected.fillRect(0, y, view.width(), 1, color);
  }
  for (int y = 0; y < view.height(); ++y)
    for (int x = 0; x < view.width(); ++x)
      if (view.pixel(x, y) != expected.pixel(x, y)) {
        ADD_FAILURE() << "pixel " << x << "," << y << " differs";
        return;
      }
}

TEST_F(MapWindow, TheViewGoesIntoTheMapAtTheTopLeftCellInSightAndBack) {
  f.SetCheckBox40bytes(true);
  for (int y = 0; y < kViewLines; ++y)
    for (int x = 0; x < kViewColumns; ++x) f.document.setCell(x, y, static_cast<Byte>(x + y));
  f.document.setLineFont(5, 2);
  m.ScrollTo(3 * m.cellPixels(), 2 * m.cellPixels());
  m.Map_viewIntoMapExecute();
  EXPECT_EQ(map().cell(3 + 39, 2 + 25), 39 + 25);
  EXPECT_EQ(map().cell(3 + 40, 2), 0) << "the view's columns in use only";
  EXPECT_EQ(map().rowFont(2 + 5), 2);
  m.ScrollTo(4 * m.cellPixels(), 2 * m.cellPixels());
  m.Map_mapIntoViewExecute();
  EXPECT_EQ(f.document.cell(0, 0), 1);
  EXPECT_EQ(f.document.cell(39, 0), 0) << "beyond what was copied in";
  EXPECT_EQ(f.document.lineFont(5), 2);
  ExpectShowsTheMap("copied");
}

TEST_F(MapWindow, BlocksGoBetweenTheMapAndTheViewInTheClipboardsFormat) {
  f.SetCheckBox40bytes(true);
  for (int x = 0; x < 4; ++x) f.document.editMap().setCell(10 + x, 5, static_cast<Byte>(0x80 + x));
  f.document.editMap().setRowFont(6, 2);
  f.document.editMap().setCell(10, 6, 0x41);
  f.RepaintChanges();
  m.SelectTool(MapToolKind::Rectangle);
  const int c = m.cellPixels();
  m.MapMouseDown(L, 0, 10 * c + 1, 5 * c + 1);
  m.MapMouseUp(L, 0, 13 * c + 1, 6 * c + 1);
  m.Map_copyExecute();
  // The same cells in the view give the same text: the view's own block format.
  for (int x = 0; x < 4; ++x) {
    f.document.setCell(x, 0, map().cell(10 + x, 5));
    f.document.setCell(x, 1, map().cell(10 + x, 6));
  }
  f.document.setLineFont(1, 2);
  EXPECT_EQ(platform.clipboard, ViewBlockText(f.document, 0, 0, 3, 1));
  // A view's block pasted at the cursor; a broken one changes nothing.
  platform.clipboard = ViewBlockText(f.document, 0, 0, 3, 1);
  m.toolState.selection = {};
  m.cursor.cell = {190, 99};
  m.Map_pasteExecute();
  EXPECT_EQ(map().cell(193, 99), 0x83) << "cut at the map's edge";
  const Map before = map();
  platform.clipboard = ClipboardBlockText(2, 1, "41ZZ", std::string(32, '0'));
  m.Map_pasteExecute();
  EXPECT_EQ(map(), before);
  EXPECT_NE(platform.messages.back().text.find("ZZ"), std::string::npos);
}

TEST_F(MapWindow, SavedLoadedAndExportedAsTessarinCliExportsIt) {
  ASSERT_TRUE(f.document.editMap().newMap(8, 4, 2, 2));
  f.document.editMap().placeBlock(2, 0, CellBlock{2, 2, {0x21, 0x22, 0x23, 0xA4}, {}});
  ASSERT_TRUE(f.document.editMap().storeAsTiles());
  f.document.editMap().setRowFont(1, 2);
  f.RepaintChanges();
  const Map saved = map();
  const std::string path = dir.file("level.atrmap");
  ASSERT_TRUE(m.SaveMapFile(path));
  EXPECT_EQ(ReadText(path), WriteMapFile(saved, f.document, NameFromFolder(f.document.fname1(), dir.path().string() + "/"),
                                         NameFromFolder(f.document.fname2(), dir.path().string() + "/")));
  m.ShowMap(*Map::Blank(3, 3, 1, 1));
  ASSERT_TRUE(m.LoadMapFile(path));
  EXPECT_EQ(map(), saved);
  m.Map_undoExecute();
  EXPECT_EQ(map().width(), 3) << "a load is one step";
  m.Map_redoExecute();
  // A broken file is refused with a message and changes nothing; so is a failed save.
  WriteText(dir.file("broken.atrmap"), "{\"version\":\"1\",\"width\":\"2000\"}");
  EXPECT_FALSE(m.LoadMapFile(dir.file("broken.atrmap")));
  EXPECT_EQ(map(), saved);
  EXPECT_FALSE(m.SaveMapFile(dir.file("no/such/folder/x.atrmap")));
  EXPECT_EQ(platform.messages.size(), 2u);
  // The export writes what export-map writes of the saved file.
  for (const char* format : {"bin", "ca65", "c", "png"}) {
    SCOPED_TRACE(format);
    const std::string ours = dir.file(std::string("ours.") + format), theirs = dir.file(std::string("theirs.") + format);
    ASSERT_TRUE(m.ExportMap(ours, format, true, "level"));
    const bool labelled = std::string(format) == "ca65" || std::string(format) == "c";
    std::vector<std::string> args{"export-map", "--format", format};
    if (MapExportFormatNamed(format)->takesLayout) args.insert(args.end(), {"--as", "tiles"});
    if (labelled) args.insert(args.end(), {"--label", "level"});
    args.insert(args.end(), {path, theirs});
    ASSERT_EQ(RunCli(dir, args).status, 0);
    EXPECT_EQ(ReadBytes(ours), ReadBytes(theirs));
  }
}

TEST_F(MapWindow, TheKeyboardMovesACellCursorKeptInSightAndSpaceDraws) {
  f.SelectCharacter(0x42);
  for (int k = 0; k < 30; ++k) m.MapKeyDown(TCursorKey::Right, 0);
  EXPECT_EQ(m.cursor.cell, (Cell{30, 0}));
  const TRect cell = *m.KeyboardCursorCell();
  EXPECT_GE(cell.Left, 0);
  EXPECT_LE(cell.Right, 320) << "scrolled to keep the cursor in sight";
  EXPECT_GT(m.scrollX(), 0);
  m.MapKeyDown(TCursorKey::Space, 0);
  m.MapKeyDown(TCursorKey::Down, 0);
  m.MapKeyUp(TCursorKey::Space, 0);
  EXPECT_EQ(map().cell(30, 0), 0x42);
  EXPECT_EQ(map().cell(30, 1), 0x42);
  EXPECT_EQ(m.KeyboardCursorText(), "Map cell column 30, row 1, Font 1 $42 #66");
  ExpectShowsTheMap("drawn by keys");
  m.Map_undoExecute();
  EXPECT_EQ(map().cell(30, 0), 0) << "Space held and let go: one step";
}


TEST_F(MapWindow, TheMapRunsAndExportsAsTheProgramExportMapWritesAndTooLargeIsRefused) {
  ASSERT_TRUE(f.document.editMap().newMap(64, 30, 2, 2));
  f.document.editMap().setCell(5, 5, 0x41);
  f.RepaintChanges();
  const std::string path = dir.file("level.atrmap");
  ASSERT_TRUE(m.SaveMapFile(path));
  ASSERT_EQ(RunCli(dir, {"export-map", "--format", "xex", path, dir.file("theirs.xex")}).status, 0);
  const auto theirs = ReadBytes(dir.file("theirs.xex"));
  platform.files.push_back(dir.file("ours.xex"));
  m.Map_exportProgramExecute();
  EXPECT_EQ(ReadBytes(dir.file("ours.xex")), theirs);
  // Run: the same program, in a file of the editor's own, given to the emulator.
  m.Map_runExecute();
  ASSERT_EQ(platform.messages.size(), 1u) << "no emulator named: said so";
  f.viewProgram.emulatorCommand = {"emulator", "-run"};
  m.Map_runExecute();
  ASSERT_EQ(platform.programs.size(), 1u);
  EXPECT_EQ(platform.programs[0].command[1], "-run");
  EXPECT_EQ(ReadBytes(platform.programs[0].command[2]), theirs);
  // A map larger than the Atari's memory: the writer's reason, and nothing written or run.
  ASSERT_TRUE(f.document.editMap().newMap(1024, 1024, 2, 2));
  f.RepaintChanges();
  platform.files.push_back(dir.file("large.xex"));
  m.Map_exportProgramExecute();
  m.Map_runExecute();
  EXPECT_FALSE(std::filesystem::exists(dir.file("large.xex")));
  EXPECT_EQ(platform.programs.size(), 1u);
  ASSERT_EQ(platform.messages.size(), 3u);
  EXPECT_EQ(platform.messages[1].text, platform.messages[2].text);
  EXPECT_EQ(platform.messages[1].text, WriteMapProgram(MapProgramSourceOf(map(), f.document)).refusal);
  EXPECT_NE(platform.messages[1].text.find("bytes"), std::string::npos) << platform.messages[1].text;
}


// A map on the command line or dropped on the main window opens in the map window, with
// its fonts, registers and mode in the main window; any other name keeps its old rule.
TEST(MapWindowStart, AMapFileStartsOrDropsIntoTheMapWindow) {
  TempDir dir;
  const std::string fixture = std::string(TESSARIN_FIXTURES) + "/maps/level.atrmap";
  std::filesystem::copy_file(fixture, dir.file("level.atrmap"));
  std::vector<unsigned char> bytes = ReadBytes(fixture);
  const MapFileRead read = ReadMapFile(bytes);
  ASSERT_TRUE(read.ok) << read.error;
  for (const bool dropped : {false, true}) {
    SCOPED_TRACE(dropped ? "dropped" : "started");
    ScriptedPlatform platform;
    TMainForm f(platform);
    TMapForm m(f);
    f.FormCreate(dropped ? std::vector<std::string>{} : std::vector<std::string>{"level.atrmap"});
    if (dropped) f.FormDropFiles({dir.file("level.atrmap")}, 10, 10);
    EXPECT_TRUE(platform.messages.empty()) << platform.messages.front().text;
    EXPECT_EQ(f.document.map(), read.map);
    ColorRegisters shown = read.cpal;
    shown[0] = LumShown(shown[0], shown[1]);  // LUM takes BAK's hue, as everywhere
    EXPECT_EQ(f.document.cpal(), shown);
    EXPECT_EQ(f.document.mode(), read.mode);
    EXPECT_EQ(f.document.ft(), read.ft);
    EXPECT_EQ(platform.windowsShown, std::vector<ModelessWindow>{ModelessWindow::Map});
    EXPECT_EQ(m.fileName, dropped ? dir.file("level.atrmap") : "level.atrmap");
  }
  // A broken map: said so, and the start goes on with the default view and no map window.
  WriteText(dir.file("broken.atrmap"), "{\"version\":\"1\"}");
  ScriptedPlatform platform;
  TMainForm f(platform);
  TMapForm m(f);
  f.FormCreate({"broken.atrmap"});
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_NE(platform.messages[0].text.find("broken.atrmap"), std::string::npos);
  EXPECT_TRUE(platform.windowsShown.empty());
  EXPECT_EQ(f.document.map(), Map());
}

}  // namespace
}  // namespace tessarin
