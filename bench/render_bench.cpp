// Drawing the font map and the view, and a pixel edit, beside the fills and copies of the same
// pixels.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "DocumentEdits.h"
#include "BenchFixture.h"
#include "BenchTable.h"
#include "render/Renderer.h"

namespace tessarin::bench {
namespace {

void BM_RedrawSet(benchmark::State& state) {
  EditorFixture f(state.range(0) != 0 ? ColorMode::Graphics12 : ColorMode::Graphics0);
  for (auto _ : state) {
    f.form->RedrawSet();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RedrawSet)->Arg(0)->Arg(1)->ArgName("gfx");

// Every pixel of the map written once, in one colour.
void BM_FloorFillMap(benchmark::State& state) {
  Canvas map(kMapWidth, kMapHeight);
  Pixel color = 0xFF000000u;
  for (auto _ : state) {
    map.fill(++color);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FloorFillMap);

void BM_RedrawView(benchmark::State& state) {
  EditorFixture f;
  for (auto _ : state) {
    f.form->redrawview();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RedrawView);

// Cells of 16 x 16 pixels copied from a map-sized buffer to a view-sized one, as plainly as
// the machine copies: sixteen rows of 64 bytes each.
void BM_FloorCopyCells(benchmark::State& state) {
  const int cells = static_cast<int>(state.range(0));
  std::vector<Pixel> map(static_cast<std::size_t>(kMapWidth * kMapHeight), 0xFF102030u);
  std::vector<Pixel> view(static_cast<std::size_t>(kViewWidth * kViewHeight));
  for (auto _ : state) {
    // Line by line, the order in which the picture's rows lie in memory.
    for (int n = 0; n < cells; ++n) {
      const int x = n % kViewColumns, y = n / kViewColumns;
      const int code = (x * 7 + y) % 256;
      for (int r = 0; r < kCellPixels; ++r)
        std::memcpy(&view[static_cast<std::size_t>((16 * y + r) * kViewWidth + 16 * x)],
                    &map[static_cast<std::size_t>((16 * (code / 32) + r) * kMapWidth + 16 * (code % 32))], 64);
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FloorCopyCells)->Arg(1)->Arg(1040)->ArgName("cells");

// A Ctrl-click on one of the first row's eight pixels of the character being edited: the
// smallest edit, toggling a pixel, which the history records.
void TogglePixel(EditorFixture& f, int n) {
  f.form->i_chMouseDown(TMouseButton::mbLeft, ssCtrl, (n % 8) * 20 + 5, 45);
}

// One pixel of character 0 toggled, with the character on no view cell, on one, and on all.
void BM_PixelEdit(benchmark::State& state) {
  EditorFixture f;
  const int shown = static_cast<int>(state.range(0));
  f.form->document.setCells(Filled<ViewCells>(shown == kViewCells ? 0 : 1));
  if (shown == 1) SetViewCellAt(f.form->document, 0, 0);
  f.form->redrawview();
  f.form->SelectCharacter(0);
  f.form->RepaintChanges();
  for (int x = 0; auto _ : state) {
    TogglePixel(f, x++);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PixelEdit)->Arg(0)->Arg(1)->Arg(kViewCells)->ArgName("cells");

// The same edit after 100,000 edits of many characters, the history full and wrapped round
// many times: no cost grows with the edits made or the length of the history.
void BM_PixelEditAfterManyEdits(benchmark::State& state) {
  EditorFixture f;
  f.form->document.setCells(Filled<ViewCells>(1));
  f.form->redrawview();
  for (int edit = 0; edit < 100000; ++edit) {
    if (edit % 8 == 0) f.form->SelectCharacter(2 + (edit / 8) % 500);
    TogglePixel(f, edit);
  }
  f.form->SelectCharacter(0);
  f.form->RepaintChanges();
  for (int x = 0; auto _ : state) {
    TogglePixel(f, x++);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PixelEditAfterManyEdits);

const int kPairs[] = {
    Pair("BM_RedrawSet/gfx:0", "BM_FloorFillMap", "2", 2.0),
    Pair("BM_RedrawSet/gfx:1", "BM_FloorFillMap", "2", 2.0),
    Pair("BM_RedrawView", "BM_FloorCopyCells/cells:1040"),
    Pair("BM_PixelEdit/cells:0", "BM_RedrawSet/gfx:0", "1/20", 0.05),
    Pair("BM_PixelEdit/cells:1", "BM_FloorCopyCells/cells:1"),
    Pair("BM_PixelEdit/cells:1040", "BM_FloorCopyCells/cells:1040", "1.5", 1.5),
    // Against the same edit in a fresh editor: a ratio near 1 shows nothing grew.
    Pair("BM_PixelEditAfterManyEdits", "BM_PixelEdit/cells:0"),
};

}  // namespace
}  // namespace tessarin::bench
