// The map file of the largest map, loaded and saved, each beside reading or writing its
// bytes (the save's flush to the disk in both).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <sstream>
#include <unistd.h>

#include "BenchTable.h"
#include "base/FileIO.h"
#include "cli/InputFiles.h"
#include "formats/MapFile.h"

namespace tessarin::bench {
namespace {

struct Folder {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("tessarin-map-bench-" + std::to_string(::getpid()));
  Folder() { std::filesystem::create_directories(path); }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string file(const char* name) const { return (path / name).string(); }
};

// 1024 x 1024 cells stored as 2 x 2 tiles, 200 tiles placed at random, rows in both fonts.
Map LargestMap() {
  std::mt19937 rng(1024);
  const int columns = 512, rows = 512;
  std::vector<Byte> tiles(200 * 4), tileMap(static_cast<std::size_t>(columns) * rows);
  for (Byte& b : tiles) b = static_cast<Byte>(rng());
  for (Byte& t : tileMap) t = static_cast<Byte>(rng() % 200);
  std::vector<Byte> cells(1024 * 1024), fonts(1024);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      for (int k = 0; k < 4; ++k)
        cells[static_cast<std::size_t>(2 * r + k / 2) * 1024 + 2 * c + k % 2] = tiles[4u * tileMap[r * columns + c] + k];
  for (std::size_t y = 0; y < fonts.size(); ++y) fonts[y] = static_cast<Byte>(1 + y % 2);
  std::string problem;
  return *Map::FromParts(1024, 1024, 2, 2, cells, fonts, tiles, tileMap, problem);
}

const Map& Largest() {
  static const Map map = LargestMap();
  return map;
}

std::string LargestFile() { return WriteMapFile(Largest(), StartingDocument(), "level-1.fnt", "level-2.fnt"); }

void BM_LoadMapFile(benchmark::State& state) {
  Folder folder;
  const std::string name = folder.file("level.atrmap");
  WriteFileAtomic(name, LargestFile());
  std::ostringstream ignored;
  Console console(ignored, "");
  for (auto _ : state) {
    Document document;
    Map map;
    benchmark::DoNotOptimize(LoadMapFile(name, document, map, console));
  }
}
BENCHMARK(BM_LoadMapFile)->Unit(benchmark::kMillisecond);

// Into new memory each time, as every load reads a file.
void BM_FloorReadMapBytes(benchmark::State& state) {
  Folder folder;
  const std::string name = folder.file("level.atrmap");
  WriteFileAtomic(name, LargestFile());
  for (auto _ : state) {
    std::vector<std::uint8_t> bytes;
    ReadPrefix(name, kMaxMapFileBytes + 1, bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_FloorReadMapBytes)->Unit(benchmark::kMillisecond);

// Both write through the atomic save, whose flush to the disk is most of the cost.
void BM_SaveMapFile(benchmark::State& state) {
  Folder folder;
  const std::string name = folder.file("saved.atrmap");
  const Document document = StartingDocument();
  for (auto _ : state) WriteFileAtomic(name, WriteMapFile(Largest(), document, "level-1.fnt", "level-2.fnt"));
}
BENCHMARK(BM_SaveMapFile)->Unit(benchmark::kMillisecond);

void BM_FloorWriteMapBytes(benchmark::State& state) {
  Folder folder;
  const std::string name = folder.file("bytes.atrmap");
  const std::string text = LargestFile();
  for (auto _ : state) WriteFileAtomic(name, text);
}
BENCHMARK(BM_FloorWriteMapBytes)->Unit(benchmark::kMillisecond);

const int kPairs[] = {
    Pair("BM_LoadMapFile", "BM_FloorReadMapBytes", "3", 3),
    Pair("BM_SaveMapFile", "BM_FloorWriteMapBytes", "3", 3),
};

}  // namespace
}  // namespace tessarin::bench
