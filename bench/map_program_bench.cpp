// The map as an Atari program: the writer of the .xex for a 256 x 64 map with rows of both
// fonts, beside a floor that copies the bytes the file is made of (the fonts, the assembled
// code and the map's cells) from where they lie into one new buffer of the file's size. Run
// with `make bench`.
#include <benchmark/benchmark.h>

#include <random>

#include "BenchTable.h"
#include "formats/MapProgram.h"

namespace tessarin::bench {
namespace {

struct Map256x64 {
  static constexpr int kWidth = 256, kHeight = 64;
  FontMemory fonts{};
  std::vector<Byte> cells, rowFonts;
  Map256x64() {
    std::mt19937 rng(11);
    for (auto& b : fonts) b = static_cast<Byte>(rng());
    cells.resize(static_cast<std::size_t>(kWidth * kHeight));
    for (auto& b : cells) b = static_cast<Byte>(rng());
    for (int y = 0; y < kHeight; ++y) rowFonts.push_back(static_cast<Byte>(1 + rng() % 2));
  }
  MapProgramSource source() const { return {kWidth, kHeight, cells, rowFonts, fonts, kDefaultRegisters, ColorMode::Graphics0}; }
};

void BM_FloorCopyMapProgram(benchmark::State& state) {
  const Map256x64 map;
  const std::size_t size = WriteMapProgram(map.source()).file.size();
  const std::span<const std::uint8_t> code = AssembledMapProgram().bytes;
  for (auto _ : state) {
    std::vector<std::uint8_t> copy;
    copy.reserve(size);
    copy.insert(copy.end(), map.fonts.begin(), map.fonts.end());
    copy.insert(copy.end(), code.begin(), code.end());
    copy.insert(copy.end(), map.cells.begin(), map.cells.end());
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_FloorCopyMapProgram)->Unit(benchmark::kMicrosecond);

void BM_WriteMapProgram(benchmark::State& state) {
  const Map256x64 map;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const MapProgram program = WriteMapProgram(map.source());
    bytes = program.file.size();
    benchmark::DoNotOptimize(program.file.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WriteMapProgram)->Unit(benchmark::kMicrosecond);

const int kPairs[] = {
    Pair("BM_WriteMapProgram", "BM_FloorCopyMapProgram", "2", 2),
};

}  // namespace
}  // namespace tessarin::bench
