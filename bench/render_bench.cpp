// The hot paths of editing and redrawing. Run with `make bench`.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "ScriptedPlatform.h"
#include "core/TMainForm.h"

namespace tessarin {
namespace {

struct Fixture {
  testing::ScriptedPlatform platform;
  std::unique_ptr<TMainForm> form = std::make_unique<TMainForm>(platform);
  Fixture() {
    std::mt19937 rng(7);
    for (auto& b : form->document.ft) b = static_cast<Byte>(rng());
    form->document.palette = EmbeddedPalette();
    form->default_pal();
  }
};

void BM_RowCodecs(benchmark::State& state) {
  unsigned sum = 0;
  for (auto _ : state) {
    for (int b = 0; b < 256; ++b) {
      sum += BitsToByte(ByteToBits(static_cast<Byte>(b)));
      sum += ColorPairsToByte(ByteToColorPairs(static_cast<Byte>(b)));
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_RowCodecs);

void BM_RedrawSet(benchmark::State& state) {
  Fixture f;
  f.form->document.gfx = state.range(0) != 0;
  for (auto _ : state) {
    f.form->RedrawSet();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RedrawSet)->Arg(0)->Arg(1)->ArgName("gfx");

void BM_PixelEdit(benchmark::State& state) {
  Fixture f;
  f.form->RedrawSet();
  f.form->redrawview();
  int x = 0;
  for (auto _ : state) {
    f.form->i_chMouseDown(TMouseButton::mbLeft, ssCtrl, (x++ % 8) * 20 + 5, 45);
  }
}
BENCHMARK(BM_PixelEdit);

void BM_RedrawView(benchmark::State& state) {
  Fixture f;
  f.form->RedrawSet();
  for (auto _ : state) f.form->redrawview();
}
BENCHMARK(BM_RedrawView);

}  // namespace
}  // namespace tessarin
