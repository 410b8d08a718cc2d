// Pictures larger than a screen converted to maps: 8 x 8 screens in one font, a tall
// scroller in two fonts by rows, and the scroller whose rows no two fonts hold, where the
// search of the splits runs to its bound; each beside a floor that only reads the same
// cells and hashes them once. Run with `make bench`.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <unordered_map>

#include "BenchTable.h"
#include "MapPictures.h"
#include "convert/PictureConversion.h"

namespace tessarin::bench {
namespace {

using tessarin::testing::DrawingDocument;
using tessarin::testing::DrawnMap;
using tessarin::testing::PictureOf;

constexpr int kWideColumns = 8 * 40, kWideRows = 8 * 26;  // 2560 x 1664 pixels
constexpr int kTallColumns = 40, kTallRows = 1024;        // 320 x 8192 pixels

std::shared_ptr<const Canvas> Drawn(int columns, int rows, bool twoFonts) {
  std::mt19937 rng(25);
  const Document d = DrawingDocument(rng, ColorMode::Graphics0);
  // Font 2 in bands of rows, as a scroller's parts are drawn.
  const Map map = DrawnMap(rng, columns, rows, 120, [twoFonts](int y) { return twoFonts && y / 13 % 2 == 1; });
  return std::make_shared<const Canvas>(PictureOf(d, map));
}

// 250 glyphs, each row 4 of them at random: few enough for two fonts and for the search to
// go deep, spread so that no split fits; the search runs until its bound stops it.
std::shared_ptr<const Canvas> NoSplitFits() {
  std::mt19937 rng(1);
  std::vector<std::uint64_t> glyphs(250);
  for (auto& g : glyphs) g = (std::uint64_t{rng()} << 32) | rng();
  auto picture = std::make_shared<Canvas>(kTallColumns * 8, kTallRows * 8);
  for (int cy = 0; cy < kTallRows; ++cy) {
    std::uint64_t row[4];
    for (auto& g : row) g = glyphs[rng() % glyphs.size()];
    for (int cx = 0; cx < kTallColumns; ++cx)
      for (int k = 0; k < 64; ++k)
        picture->setPixel(cx * 8 + k % 8, cy * 8 + k / 8, row[cx % 4] >> k & 1 ? 0xFFFFFFFFu : 0xFF000000u);
  }
  return picture;
}

// The least any conversion does: every cell's 64 pixels read once, as bits against the
// top-left pixel's colour, and the cells numbered by a hash of them.
void Floor(benchmark::State& state, const Canvas& picture) {
  const Pixel ground = picture.pixel(0, 0);
  const int columns = picture.width() / 8, rows = picture.height() / 8;
  for (auto _ : state) {
    std::unordered_map<std::uint64_t, int> numbers;
    for (int cy = 0; cy < rows; ++cy)
      for (int cx = 0; cx < columns; ++cx) {
        std::uint64_t bits = 0;
        for (int y = 0; y < 8; ++y) {
          const Pixel* line = picture.scanLine(8 * cy + y) + 8 * cx;
          for (int x = 0; x < 8; ++x) bits = bits << 1 | (line[x] != ground);
        }
        numbers.try_emplace(bits, static_cast<int>(numbers.size()));
      }
    benchmark::DoNotOptimize(numbers.size());
  }
}

void Run(benchmark::State& state, const std::shared_ptr<const Canvas>& picture) {
  const TMyPalette palette = EmbeddedPalette();
  ConversionReport report;
  for (auto _ : state) {
    const PictureConversion c = ConvertPictureToMap(picture, ColorMode::Graphics0, palette, kDefaultRegisters);
    report = c.report;
    benchmark::DoNotOptimize(c.map->cells().data());
  }
  state.counters["shapesExact"] = report.shapesExact() ? 1 : 0;
  state.counters["fonts"] = report.fonts;
  state.counters["stopped"] = report.splitSearchStopped ? 1 : 0;
}

void BM_FloorConvertMapCells(benchmark::State& state) { Floor(state, *Drawn(kWideColumns, kWideRows, false)); }
BENCHMARK(BM_FloorConvertMapCells)->Unit(benchmark::kMillisecond);

void BM_ConvertMapOneFont(benchmark::State& state) { Run(state, Drawn(kWideColumns, kWideRows, false)); }
BENCHMARK(BM_ConvertMapOneFont)->Unit(benchmark::kMillisecond);

void BM_FloorConvertTallCells(benchmark::State& state) { Floor(state, *Drawn(kTallColumns, kTallRows, true)); }
BENCHMARK(BM_FloorConvertTallCells)->Unit(benchmark::kMillisecond);

void BM_ConvertTallTwoFontsByRows(benchmark::State& state) { Run(state, Drawn(kTallColumns, kTallRows, true)); }
BENCHMARK(BM_ConvertTallTwoFontsByRows)->Unit(benchmark::kMillisecond);

void BM_ConvertTallNoSplitFits(benchmark::State& state) { Run(state, NoSplitFits()); }
BENCHMARK(BM_ConvertTallNoSplitFits)->Unit(benchmark::kMillisecond);

const int kPairs[] = {
    Pair("BM_ConvertMapOneFont", "BM_FloorConvertMapCells", "20", 20),
    Pair("BM_ConvertTallTwoFontsByRows", "BM_FloorConvertTallCells", "20", 20),
    Pair("BM_ConvertTallNoSplitFits", "BM_FloorConvertTallCells"),
};

}  // namespace
}  // namespace tessarin::bench
