// A full 40 x 26 picture converted: exact with one font, two fonts by lines, Graphics 12,
// the editor's own enlarged view picture, and noise that only an approximation shows; beside
// a floor that only reads the same cells and hashes them once. Run with `make bench`.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <unordered_map>

#include "BenchTable.h"
#include "ScreenPictures.h"
#include "convert/PictureConversion.h"

namespace tessarin::bench {
namespace {

using tessarin::testing::HalfSize;
using tessarin::testing::Noise;
using tessarin::testing::RandomScreen;

std::vector<std::uint8_t> RandomFont(std::mt19937& rng) {
  std::vector<std::uint8_t> font(kFontBytes);
  for (auto& b : font) b = static_cast<std::uint8_t>(rng());
  return font;
}

Canvas Screen(ColorMode mode, bool twoFonts, bool enlarged = false) {
  std::mt19937 rng(3);
  std::array<bool, kViewLines> lines{};
  if (twoFonts)
    for (bool& second : lines) second = rng() % 2 != 0;
  const Canvas view = RenderViewPicture(RandomScreen(rng, RandomFont(rng), RandomFont(rng), mode, true, lines));
  return enlarged ? view : HalfSize(view);
}

void Run(benchmark::State& state, const Canvas& picture, ColorMode mode) {
  const TMyPalette palette = EmbeddedPalette();
  bool exact = false;
  for (auto _ : state) {
    const PictureConversion c = ConvertPicture(picture, mode, palette, kDefaultRegisters);
    exact = c.report.exact();
    benchmark::DoNotOptimize(c.result.vw().data());
  }
  state.counters["exact"] = exact ? 1 : 0;
}

// The least any conversion does: every cell's 64 pixels read once, as bits against the
// top-left pixel's colour, and the cells numbered by a hash of them.
void BM_FloorConvertCells(benchmark::State& state) {
  const Canvas picture = Screen(ColorMode::Graphics0, false);
  const Pixel ground = picture.pixel(0, 0);
  for (auto _ : state) {
    std::unordered_map<std::uint64_t, int> numbers;
    for (int cy = 0; cy < kViewLines; ++cy)
      for (int cx = 0; cx < kViewColumns; ++cx) {
        std::uint64_t bits = 0;
        for (int y = 0; y < 8; ++y)
          for (int x = 0; x < 8; ++x) bits = bits << 1 | (picture.pixel(8 * cx + x, 8 * cy + y) != ground);
        numbers.try_emplace(bits, static_cast<int>(numbers.size()));
      }
    benchmark::DoNotOptimize(numbers.size());
  }
}
BENCHMARK(BM_FloorConvertCells)->Unit(benchmark::kMicrosecond);

void BM_ConvertOneFont(benchmark::State& state) { Run(state, Screen(ColorMode::Graphics0, false), ColorMode::Graphics0); }
BENCHMARK(BM_ConvertOneFont)->Unit(benchmark::kMicrosecond);

void BM_ConvertTwoFontsByLines(benchmark::State& state) { Run(state, Screen(ColorMode::Graphics0, true), ColorMode::Graphics0); }
BENCHMARK(BM_ConvertTwoFontsByLines)->Unit(benchmark::kMicrosecond);

void BM_ConvertGraphics12(benchmark::State& state) { Run(state, Screen(ColorMode::Graphics12, true), ColorMode::Graphics12); }
BENCHMARK(BM_ConvertGraphics12)->Unit(benchmark::kMicrosecond);

void BM_ConvertViewPicture(benchmark::State& state) { Run(state, Screen(ColorMode::Graphics0, true, true), ColorMode::Graphics0); }
BENCHMARK(BM_ConvertViewPicture)->Unit(benchmark::kMicrosecond);

void BM_ConvertNoise(benchmark::State& state) {
  std::mt19937 rng(5);
  const ColorMode mode = state.range(0) != 0 ? ColorMode::Graphics12 : ColorMode::Graphics0;
  Run(state, Noise(rng, ScreenWidthOf(mode), 208), mode);
}
BENCHMARK(BM_ConvertNoise)->Arg(0)->Arg(1)->ArgName("gfx")->Unit(benchmark::kMicrosecond);

// The slowest way to an approximation: few enough characters for two fonts, but spread so
// over the lines that no split fits, and the search of the splits runs to its end.
void BM_ConvertNoSplitFits(benchmark::State& state) {
  std::mt19937 rng(1);
  Document colors;
  colors.setPalette(EmbeddedPalette());
  colors.setRegisters(kDefaultRegisters);
  const RegisterPixels registers = RegisterPixelsOf(colors);
  std::vector<CharRows> pool(234);
  for (CharRows& rows : pool)
    for (Byte& row : rows) row = static_cast<Byte>(rng());
  Canvas picture(320, 208);
  for (int y = 0; y < kViewLines; ++y) {
    std::vector<int> line;
    while (line.size() < 16) {
      const int c = static_cast<int>(rng() % pool.size());
      if (std::find(line.begin(), line.end(), c) == line.end()) line.push_back(c);
    }
    for (int x = 0; x < kViewColumns; ++x)
      PaintGlyph(picture, 8 * x, 8 * y, pool[static_cast<std::size_t>(line[static_cast<std::size_t>(x) % 16])], false,
                 ColorMode::Graphics0, 1, 1, registers);
  }
  Run(state, picture, ColorMode::Graphics0);
}
BENCHMARK(BM_ConvertNoSplitFits)->Unit(benchmark::kMicrosecond);

const int kPairs[] = {
    Pair("BM_ConvertOneFont", "BM_FloorConvertCells"),
    Pair("BM_ConvertTwoFontsByLines", "BM_FloorConvertCells"),
    Pair("BM_ConvertGraphics12", "BM_FloorConvertCells"),
    Pair("BM_ConvertViewPicture", "BM_FloorConvertCells"),
    Pair("BM_ConvertNoise/gfx:0", "BM_FloorConvertCells"),
    Pair("BM_ConvertNoise/gfx:1", "BM_FloorConvertCells"),
    Pair("BM_ConvertNoSplitFits", "BM_FloorConvertCells"),
};

}  // namespace
}  // namespace tessarin::bench
