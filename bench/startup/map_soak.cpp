// Drives the map window's model through many random steps of a user on the largest map
// (strokes of the pen with characters and tiles, rectangles, fills, tiles made, replaced,
// moved and deleted, row fonts, scrolls and zooms, the keyboard's cursor, undo and redo)
// and prints its resident memory as it goes: after the first tenth it must stay flat, the
// window holding no picture of the map and the history bounding itself.
//   tessarin-map-soak [STEPS]
#include <cstdio>
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <fstream>
#include <random>
#include <string>
#include <utility>

#include "ResidentMemory.h"
#include "ScriptedPlatform.h"
#include "mapwindow/TMapForm.h"

namespace {


// The heap's bytes in use and those it holds free (kept from the system for later), where
// the C library tells them; -1 where it does not.
std::pair<double, double> HeapMiB() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
  const struct mallinfo2 info = mallinfo2();
  return {static_cast<double>(info.uordblks + info.hblkhd) / (1 << 20), static_cast<double>(info.fordblks) / (1 << 20)};
#else
  return {-1, -1};
#endif
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tessarin;
  using bench::ResidentMiB;
  const long steps = argc > 1 ? std::atol(argv[1]) : 100000;
  testing::ScriptedPlatform platform;
  TMainForm main(platform);
  TMapForm window(main);
  main.document.editMap().newMap(1024, 1024, 2, 2);
  main.document.clearJournal();
  window.SetViewSize(960, 600);
  main.RepaintChanges();
  std::mt19937 rng(20270103);
  const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const MapToolKind tools[] = {MapToolKind::Pen, MapToolKind::Rectangle, MapToolKind::Fill, MapToolKind::MakeTile};
  const TCursorKey keys[] = {TCursorKey::Left, TCursorKey::Right, TCursorKey::Up, TCursorKey::Down, TCursorKey::Space};
  // Beside it the undo history's bytes: it grows with the steps until its bound, then stays.
  // And the heap: what is in use, and what it holds free between what is in use.
  std::printf("| steps | resident memory | undo history | heap in use | heap held free |\n|---|---|---|---|---|\n");
  double warm = 0;
  for (long step = 1; step <= steps; ++step) {
    const int x = pick(960), y = pick(600);
    const TMouseButton button = pick(5) == 0 ? TMouseButton::mbRight : TMouseButton::mbLeft;
    switch (pick(16)) {
      case 0: window.SelectTool(tools[pick(4)]); break;
      case 1:
      case 2: {
        window.MapMouseDown(button, ButtonFlag(button), x, y);
        for (int k = pick(12); k > 0; --k) window.MapMouseMove(ButtonFlag(button), pick(960), pick(600));
        window.MapMouseUp(button, 0, pick(960), pick(600));
        break;
      }
      case 3: main.selectedCharacterIndex = static_cast<std::uint16_t>(pick(512)); break;
      case 4: window.TilesMouseDown(TMouseButton::mbLeft, 0, pick(900), 10); break;
      case 5: window.RowsMouseDown(TMouseButton::mbLeft, 0, 4, y); break;
      case 6: window.ScrollBy(pick(2000) - 1000, pick(2000) - 1000); break;
      case 7: window.MapMouseWheel(pick(3) == 0 ? TShiftState{ssCtrl} : 0, pick(2) ? 120 : -120, x, y); break;
      case 8: window.MapKeyDown(keys[pick(5)], 0), window.MapKeyUp(TCursorKey::Space, 0); break;
      case 9: window.Map_undoExecute(); break;
      case 10: window.Map_redoExecute(); break;
      case 11:
        switch (pick(4)) {
          case 0: window.Tile_leftExecute(); break;
          case 1: window.Tile_rightExecute(); break;
          case 2: window.Tile_replaceExecute(); break;
          case 3: platform.inputs.push_back(std::to_string(pick(4))), window.Tile_deleteExecute(); break;
        }
        break;
      case 12: window.Map_copyExecute(), window.Map_pasteExecute(); break;
      case 13:
        if (pick(200) == 0) window.Map_storeAsCellsExecute();
        break;
      case 14: window.SetViewSize(400 + pick(1200), 300 + pick(700)); break;
      case 15:
        if (pick(50) == 0) window.CheckBoxCellGridClick();
        break;
    }
    // The scripted platform keeps a record of every message; that is the test's, not the
    // editor's.
    if (step % 1000 == 0) platform.clearRecords();
    if (step % (steps / 10) == 0) {
      const double mib = ResidentMiB();
      if (step == steps / 10) warm = mib;
      const auto [used, held] = HeapMiB();
      std::printf("| %ld | %.2f MiB | %.2f MiB | %.2f MiB | %.2f MiB |\n", step, mib,
                  static_cast<double>(main.history.bytes()) / (1 << 20), used, held);
      std::fflush(stdout);
    }
  }
  std::printf("| growth after the first tenth | %+.2f MiB | | | |\n", ResidentMiB() - warm);
  return 0;
}
