// The map window at scale, each beside its floor: a pen stroke on the largest map against
// the same stroke on a screen-sized one, a scroll by one cell against copying the pixels in
// sight, a zoom out to one pixel an Atari pixel against drawing the cells in sight once,
// and an edit of a tile that stands 100,000 times against drawing what is in sight and one
// pass over the map.
#include <benchmark/benchmark.h>

#include <cstring>
#include <numeric>

#include "BenchTable.h"
#include "ScriptedPlatform.h"
#include "mapwindow/TMapForm.h"

namespace tessarin::bench {
namespace {

constexpr int kViewWidth = 640, kViewHeight = 416;

// The map window over a main window that never started (no files are written), its map
// side x side cells (a screen's 40 x 26 for side 40) in font 1's characters.
struct MapWindowAt {
  testing::ScriptedPlatform platform;
  TMainForm main{platform};
  TMapForm window{main};

  explicit MapWindowAt(int side, bool asTiles = false) {
    const int width = side, height = side == 40 ? 26 : side;
    main.document.editMap().newMap(width, height, 2, 2);
    // Stored as tiles, the map is blank but for the tiles placed on it; else characters
    // are scattered over it.
    if (asTiles)
      main.document.editMap().storeAsTiles();
    else
      for (int y = 0; y < height; y += 7)
        for (int x = 0; x < width; x += 5) main.document.editMap().setCell(x, y, static_cast<Byte>(x + y));
    main.document.clearJournal();
    window.SetViewSize(kViewWidth, kViewHeight);
    main.RepaintChanges();
  }
};

// Twenty cells across and back, as a hand draws: press, moves, release, one undo step.
void BM_MapPenStroke(benchmark::State& state) {
  MapWindowAt at(static_cast<int>(state.range(0)));
  TMapForm& w = at.window;
  int pass = 0;
  for (auto _ : state) {
    at.main.selectedCharacterIndex = static_cast<std::uint16_t>(++pass % 128);
    const int y = 8 + 16 * (pass % 20);
    w.MapMouseDown(TMouseButton::mbLeft, ssLeft, 8, y);
    for (int x = 24; x < 20 * 16; x += 16) w.MapMouseMove(ssLeft, x, y);
    w.MapMouseUp(TMouseButton::mbLeft, 0, 20 * 16, y);
    // The history bounds itself; emptied now and then, it costs the same on both maps.
    if (pass % 4096 == 0) at.main.history.clear();
  }
}
BENCHMARK(BM_MapPenStroke)->ArgName("side")->Arg(40)->Arg(1024);

// The same with a tile in the pen, on a map of scattered characters stored as cells; on the
// largest one the blocks are too many kinds to be stored as tiles, and the tile's cells are
// placed.
void BM_MapTilePenStroke(benchmark::State& state) {
  MapWindowAt at(static_cast<int>(state.range(0)));
  TMapForm& w = at.window;
  Map& map = at.main.document.editMap();
  map.placeBlock(0, 0, CellBlock{2, 2, {1, 2, 3, 4}, {}});
  w.toolState.brush = {true, map.makeTile({0, 0, 2, 2}).tile};
  at.main.RepaintChanges();
  int pass = 0;
  for (auto _ : state) {
    const int y = 8 + 32 * (++pass % 12);
    w.MapMouseDown(TMouseButton::mbLeft, ssLeft, 8, y);
    for (int x = 24; x < 20 * 16; x += 16) w.MapMouseMove(ssLeft, x, y);
    w.MapMouseUp(TMouseButton::mbLeft, 0, 20 * 16, y);
    if (pass % 4096 == 0) at.main.history.clear();
  }
}
BENCHMARK(BM_MapTilePenStroke)->ArgName("side")->Arg(40)->Arg(1024);

// One cell across, to and fro, on the largest map.
void BM_MapScrollOneCell(benchmark::State& state) {
  MapWindowAt at(1024);
  TMapForm& w = at.window;
  w.ScrollTo(4096, 4096);
  int direction = 1;
  for (auto _ : state) {
    w.ScrollBy(direction * w.cellPixels(), 0);
    direction = -direction;
  }
}
BENCHMARK(BM_MapScrollOneCell);

// What the scroll cannot do with less: every pixel in sight moved once.
void BM_FloorCopyPixelsInSight(benchmark::State& state) {
  std::vector<Pixel> from(static_cast<std::size_t>(kViewWidth) * kViewHeight, 0xFF123456u), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(Pixel));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FloorCopyPixelsInSight);

// From 2 to 1 pixel an Atari pixel, and back, on the largest map: what is in sight each time.
void BM_MapZoomOut(benchmark::State& state) {
  MapWindowAt at(1024);
  TMapForm& w = at.window;
  int zoom = 1;
  for (auto _ : state) {
    w.ZoomAt(zoom, kViewWidth / 2, kViewHeight / 2);
    zoom = 3 - zoom;
  }
}
BENCHMARK(BM_MapZoomOut);

// The renderer drawing the cells in sight once, at the zooms the zoom-out draws.
void BM_FloorDrawCellsInSight(benchmark::State& state) {
  MapWindowAt at(1024);
  Canvas canvas(kViewWidth, kViewHeight);
  int zoom = 1;
  for (auto _ : state) {
    const int cell = kMapCellPixels * zoom;
    RenderMapCells(at.main.document, at.main.document.map(), {0, 0, kViewWidth / cell + 1, kViewHeight / cell + 1}, zoom,
                   canvas, 0, 0);
    zoom = 3 - zoom;
    benchmark::DoNotOptimize(canvas.data());
  }
}
BENCHMARK(BM_FloorDrawCellsInSight);

// A tile standing on 100,000 of the 262,144 blocks of the largest map, its cells changed
// and changed back (each one undo step).
struct TiledMap : MapWindowAt {
  TiledMap() : MapWindowAt(1024, true) {
    Map& map = main.document.editMap();
    map.placeBlock(0, 0, CellBlock{2, 2, {1, 2, 3, 4}, {}});
    const int tile = map.makeTile({0, 0, 2, 2}).tile;
    for (int k = 0; k < 100000; ++k) map.placeTile(2 * (k % 512), 2 * (k / 512), tile);
    number = tile;
    main.document.clearJournal();
    main.RepaintChanges();
  }
  int number = 0;
};

void BM_MapTileEditUsed100000(benchmark::State& state) {
  TiledMap at;
  const Byte a[] = {5, 6, 7, 8}, b[] = {1, 2, 3, 4};
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    at.main.document.editMap().replaceTile(at.number, flip ? std::span<const Byte>(a) : std::span<const Byte>(b));
    at.main.RepaintChanges();
    at.main.history.record(at.main.document.takeStep());
    if (at.main.history.size() > 64) at.main.history.clear();
  }
}
BENCHMARK(BM_MapTileEditUsed100000)->Unit(benchmark::kMillisecond);

// Drawing the cells in sight, and one pass over the map's cells.
void BM_FloorDrawInSightAndPassOverMap(benchmark::State& state) {
  TiledMap at;
  Canvas canvas(kViewWidth, kViewHeight);
  for (auto _ : state) {
    RenderMapCells(at.main.document, at.main.document.map(), {0, 0, kViewWidth / 16 + 1, kViewHeight / 16 + 1}, 2,
                   canvas, 0, 0);
    const std::span<const Byte> cells = at.main.document.map().cells();
    benchmark::DoNotOptimize(std::accumulate(cells.begin(), cells.end(), 0u));
    benchmark::DoNotOptimize(canvas.data());
  }
}
BENCHMARK(BM_FloorDrawInSightAndPassOverMap)->Unit(benchmark::kMillisecond);

const int kPairs[] = {
    Pair("BM_MapPenStroke/side:1024", "BM_MapPenStroke/side:40", "1.2", 1.2),
    Pair("BM_MapTilePenStroke/side:1024", "BM_MapTilePenStroke/side:40"),
    Pair("BM_MapScrollOneCell", "BM_FloorCopyPixelsInSight", "2", 2),
    Pair("BM_MapZoomOut", "BM_FloorDrawCellsInSight", "2", 2),
    Pair("BM_MapTileEditUsed100000", "BM_FloorDrawInSightAndPassOverMap", "1", 1),
};

}  // namespace
}  // namespace tessarin::bench
