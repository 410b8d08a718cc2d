// The map as a whole: New map, resize, the view copied into the map and back, and a map
// handed over to be shown.
#include <cstdio>

#include "mapwindow/TMapForm.h"

namespace tessarin {

// ---- the map as a whole ----

// Reads "W x H" (and "Tw x Th" after it, where asked) from what the user typed.
std::optional<std::string> TMapForm::AskSize(const std::string& title, const std::string& prompt,
                                             const std::string& start, int& width, int& height) {
  // No text means the user cancelled. Text that cannot be read comes back with width and height 0,
  // which the callers' range tests refuse with a warning.
  std::optional<std::string> text = main.platform_.inputBox(title, prompt, start);
  width = height = 0;
  // A lone "40" would set width and fail on height, so both go back to 0. What follows the two
  // numbers is ignored, which lets Map_newExecute read the tile size from the same text.
  if (text && std::sscanf(text->c_str(), "%d x %d", &width, &height) != 2) width = height = 0;
  return text;
}

namespace {
// The limits stand here as words, while the tests use kMaxMapSide and kMaxTileSide; change them
// together.
const std::string kSizeProblem = "A map is 1 to 1024 cells wide and high, a tile 1 to 8 cells wide and high.";
}

void TMapForm::Map_newExecute() {
  const ActionDone done(*this);
  const Map& map = document.map();
  int width = 0, height = 0;
  const auto text = AskSize("New map", "Width x height in cells, then the tile's width x height:",
                            std::to_string(map.width()) + " x " + std::to_string(map.height()) + ", " +
                                std::to_string(map.tileWidth()) + " x " + std::to_string(map.tileHeight()),
                            width, height);
  if (!text) return;
  int tw = 0, th = 0;
  // %*d reads a number without storing or counting it, so only the tile's two sides make up the 2.
  // "40 x 24, 4 x 2" gives 4 and 2; without the second pair both are 0 and the size is refused.
  if (std::sscanf(text->c_str(), "%*d x %*d , %d x %d", &tw, &th) != 2) tw = th = 0;
  if (width < 1 || height < 1 || width > kMaxMapSide || height > kMaxMapSide || tw < 1 || th < 1 ||
      tw > kMaxTileSide || th > kMaxTileSide) {
    main.messages_.ShowWarning(kSizeProblem);
    return;
  }
  const MapOutcome outcome = document.editMap().newMap(width, height, tw, th);
  if (!outcome) main.messages_.ShowWarning(outcome.problem);
  // With no name, Map_saveExecute asks for one rather than writing over the former map's file.
  fileName.clear();
  toolState.selection = {};
  scrollX_ = scrollY_ = 0;
  UpdateActions();
}

void TMapForm::Map_resizeExecute() {
  const ActionDone done(*this);
  const Map& map = document.map();
  int width = 0, height = 0;
  if (!AskSize("Resize map", "Width x height in cells:", std::to_string(map.width()) + " x " + std::to_string(map.height()),
               width, height))
    return;
  if (width < 1 || height < 1 || width > kMaxMapSide || height > kMaxMapSide) {
    main.messages_.ShowWarning(kSizeProblem);
    return;
  }
  const MapOutcome outcome = document.editMap().resize(width, height);
  if (!outcome) main.messages_.ShowWarning(outcome.problem);
  // The old selection may reach past a smaller map's edge.
  toolState.selection = {};
}

void TMapForm::Map_viewIntoMapExecute() {
  const ActionDone done(*this);
  const Cell at = CellAt(0, 0);
  CellBlock block{document.viewColumns(), kViewLines, {}, {}};
  for (int y = 0; y < kViewLines; ++y) {
    for (int x = 0; x < block.width; ++x) block.cells.push_back(document.cell(x, y));
    // One font for each row of the block, beside the codes added row by row.
    block.rowFonts.push_back(static_cast<Byte>(document.lineFont(y)));
  }
  const MapOutcome outcome = document.editMap().placeBlock(at.column, at.row, block);
  if (!outcome) main.messages_.ShowWarning(outcome.problem);
}

void TMapForm::Map_mapIntoViewExecute() {
  const ActionDone done(*this);
  const Cell at = CellAt(0, 0);
  const Map& map = document.map();
  // The map is only read here: the changes go to the view through the document's setters, and the
  // one ActionDone covers them all.
  for (int y = 0; y < kViewLines; ++y) {
    for (int x = 0; x < document.viewColumns(); ++x) document.setCell(x, y, map.cell(at.column + x, at.row + y));
    document.setLineFont(y, static_cast<Byte>(map.rowFont(at.row + y)));
  }
}

void TMapForm::ShowMap(const Map& map) {
  const ActionDone done(*this);
  document.editMap().replaceWith(map);
  fileName.clear();
  // The brush's tile number and the selection belong to the map just replaced.
  toolState.brush = {};
  toolState.selection = {};
  scrollX_ = scrollY_ = 0;
  firstTile_ = 0;
  wholeNext_ = true;
  main.platform_.showWindow(ModelessWindow::Map);
}

}  // namespace tessarin
