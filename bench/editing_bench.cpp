// The undo ring, the view file, the exports and MegaCopy's pastes, each beside the least the
// same work takes: copying the snapshot's bytes, reading or writing the file's bytes,
// formatting the numbers, decoding the block's digits.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstring>
#include <filesystem>
#include <string>

#include "BenchFixture.h"
#include "BenchTable.h"
#include "base/Embedded.h"
#include "base/Hex.h"
#include "formats/ClipboardBlock.h"
#include "formats/ExportFormats.h"
#include "formats/ViewFile.h"

namespace tessarin::bench {
namespace {

// A folder of its own for the files the benchmarks write, removed at the end.
struct Folder {
  // The process number in the name keeps two runs at the same time out of each other's files.
  std::filesystem::path path = std::filesystem::temp_directory_path() / ("tessarin-bench-" + std::to_string(::getpid()));
  Folder() { std::filesystem::create_directories(path); }
  // The error code overload reports a failed removal without throwing, which a destructor must not
  // do.
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string file(const char* name) const { return (path / name).string(); }
};

// One byte changes before each copy, so the rounds differ and the compiler cannot treat the copy
// as already done.
void BM_FloorCopyFonts(benchmark::State& state) {
  FontMemory from{}, to{};
  for (auto _ : state) {
    from[0] = static_cast<Byte>(from[0] + 1);
    std::memcpy(to.data(), from.data(), to.size());
    benchmark::DoNotOptimize(to);
  }
}
BENCHMARK(BM_FloorCopyFonts);

// One row of a glyph changed, n a count of changes: the smallest font step.
void ChangeGlyphRow(EditorFixture& f, int n) {
  const std::size_t glyph = static_cast<std::size_t>(n % kGlyphs);
  SetFontByte(f.form->document, 8 * glyph, static_cast<Byte>(f.form->document.ft()[8 * glyph] + 1));
}

// A change of one glyph recorded as a step: the journal's look at what the record names,
// the step put together, the history trimmed to the font steps it keeps.
void BM_Add2Undo(benchmark::State& state) {
  EditorFixture f;
  for (int n = 0; auto _ : state) {
    ChangeGlyphRow(f, n++);
    f.form->Add2Undo(true);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Add2Undo);

// Each step back puts a glyph back and draws it everywhere.
void BM_Undo(benchmark::State& state) {
  EditorFixture f;
  const auto fill = [&f] {
    for (int n = 0; n < UndoHistory::kFontSteps; ++n) {
      ChangeGlyphRow(f, n);
      f.form->Add2Undo(true);
    }
    f.form->UpdateUndoButtons(false);
  };
  fill();
  for (auto _ : state) {
    if (!f.form->Undo_Font.Enabled) {
      state.PauseTiming();
      fill();
      state.ResumeTiming();
    }
    f.form->Undo();
  }
}
BENCHMARK(BM_Undo);

// The file is written once, outside the timed loop. The folder is declared first and so destroyed
// last, after everything that works with its files.
void BM_LoadViewFile(benchmark::State& state) {
  Folder folder;
  const std::string name = folder.file("default.atrview");
  WriteFileAtomic(name, embedded::DefaultView());
  EditorFixture f;
  for (auto _ : state) f.form->LoadViewFile(name, true);
}
BENCHMARK(BM_LoadViewFile);

void BM_FloorReadViewBytes(benchmark::State& state) {
  Folder folder;
  const std::string name = folder.file("default.atrview");
  WriteFileAtomic(name, embedded::DefaultView());
  // The buffer lives outside the loop so that its storage can serve every round, which keeps the
  // floor close to the bare reading.
  std::vector<std::uint8_t> bytes;
  for (auto _ : state) {
    ReadPrefix(name, kMaxViewFileLine + 1, bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_FloorReadViewBytes);

// Both write through the atomic save, whose flush to the disk is most of the cost.
void BM_SaveViewFile(benchmark::State& state) {
  Folder folder;
  EditorFixture f;
  const std::string name = folder.file("saved.atrview");
  for (auto _ : state) f.form->SaveViewFile(name);
}
BENCHMARK(BM_SaveViewFile);

void BM_FloorWriteViewBytes(benchmark::State& state) {
  Folder folder;
  EditorFixture f;
  // The text is made once before the loop, so the floor holds only the write, while
  // BM_SaveViewFile goes through the form's whole save in each round.
  const std::string text = WriteViewFile(f.form->document);
  const std::string name = folder.file("bytes.atrview");
  for (auto _ : state) WriteFileAtomic(name, text);
}
BENCHMARK(BM_FloorWriteViewBytes);

void BM_ExportText(benchmark::State& state) {
  EditorFixture f;
  const auto type = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(FontExportText(FontBytes(f.form->document.ft(), 0), type, false));
}
BENCHMARK(BM_ExportText)->DenseRange(kExportAssembler, kExportMadsDta)->ArgName("type");

// The 1024 numbers of a font written as decimal text, and nothing around them.
void BM_FloorFormatNumbers(benchmark::State& state) {
  EditorFixture f;
  for (auto _ : state) {
    std::string out;
    out.reserve(4 * kFontBytes);
    char digits[4];
    for (int i = 0; i < kFontBytes; ++i) {
      const auto end = std::to_chars(digits, digits + 4, f.form->document.ft()[static_cast<std::size_t>(i)]).ptr;
      out.append(digits, end);
      out.push_back(',');
    }
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_FloorFormatNumbers);

void BM_ExportBitmap(benchmark::State& state) {
  EditorFixture f;
  for (auto _ : state) benchmark::DoNotOptimize(FontBitmapFile(f.form->I_fn.Picture, 0));
}
BENCHMARK(BM_ExportBitmap);

// Every other pixel of half the map, as three bytes each.
void BM_FloorCopyBitmapPixels(benchmark::State& state) {
  EditorFixture f;
  for (auto _ : state) {
    std::vector<std::uint8_t> out;
    // 256 x 64 pixels of three bytes are 49152 bytes, reserved at once so that growing the vector
    // adds nothing to the floor.
    out.reserve(256 * 64 * 3);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 256; ++x) {
        // Doubling both coordinates takes the top-left pixel of each 2 x 2 square, the last one at
        // 510, 126. The bytes go out lowest first: 0xFF102030 gives 0x30, 0x20, 0x10.
        const Pixel p = f.form->I_fn.Picture.pixel(2 * x, 2 * y);
        out.insert(out.end(), {static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p >> 16)});
      }
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_FloorCopyBitmapPixels);

// A block of width x height cells of the map, on the clipboard.
std::string MapBlock(const Document& d, int width, int height) { return MapBlockText(d, 0, 0, width - 1, height - 1); }

void BM_MegaCopyPaste(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const bool toView = state.range(2) != 0;
  EditorFixture f;
  f.platform.clipboard = MapBlock(f.form->document, width, height);
  f.form->SpeedButtonMegaCopyClick(true);
  f.form->session.megaCopy.copyTarget = {0, 0};
  for (auto _ : state) f.form->Clipboard_pasteBlock(toView);
}
BENCHMARK(BM_MegaCopyPaste)
    ->Args({1, 1, 0})->Args({4, 4, 0})->Args({16, 8, 0})->Args({32, 16, 0})
    ->Args({1, 1, 1})->Args({4, 4, 1})->Args({16, 8, 1})->Args({32, 16, 1})
    ->ArgNames({"w", "h", "view"});

// The block's digits turned into bytes: what any paste must read.
void BM_FloorDecodeBlock(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  EditorFixture f;
  ClipboardBlock block;
  ParseClipboardBlock(MapBlock(f.form->document, width, height), block);
  // Two digits make one byte, so half of both lengths is the room needed. Parsing the clipboard
  // text stays outside the loop and is not part of the floor.
  std::vector<Byte> bytes(block.data.size() / 2 + block.chars.size() / 2);
  for (auto _ : state) {
    std::size_t n = 0;
    // The test on i + 1 keeps a pair from reaching past the end of the text. The count n runs on
    // into the second loop, so the bytes of chars follow those of data.
    for (std::size_t i = 0; i + 1 < block.data.size(); i += 2) ReadHexPair(block.data, i, bytes[n++]);
    for (std::size_t i = 0; i + 1 < block.chars.size(); i += 2) ReadHexPair(block.chars, i, bytes[n++]);
    benchmark::DoNotOptimize(bytes.data());
  }
}
// The sizes are those of BM_MegaCopyPaste without the view argument, so each floor serves two
// pastes.
BENCHMARK(BM_FloorDecodeBlock)->Args({1, 1})->Args({4, 4})->Args({16, 8})->Args({32, 16})->ArgNames({"w", "h"});

// Both names must match the reported ones to the letter, arguments included, because the table
// leaves out a pair whose name it cannot find. No pair here sets a target, so these rows show a
// ratio and cannot be missed.
const int kPairs[] = {
    Pair("BM_Add2Undo", "BM_FloorCopyFonts"),
    Pair("BM_Undo", "BM_FloorCopyFonts"),
    Pair("BM_LoadViewFile", "BM_FloorReadViewBytes"),
    Pair("BM_SaveViewFile", "BM_FloorWriteViewBytes"),
    Pair("BM_ExportText/type:1", "BM_FloorFormatNumbers"),
    Pair("BM_ExportText/type:2", "BM_FloorFormatNumbers"),
    Pair("BM_ExportText/type:3", "BM_FloorFormatNumbers"),
    Pair("BM_ExportText/type:4", "BM_FloorFormatNumbers"),
    Pair("BM_ExportText/type:5", "BM_FloorFormatNumbers"),
    Pair("BM_ExportBitmap", "BM_FloorCopyBitmapPixels"),
    Pair("BM_MegaCopyPaste/w:1/h:1/view:0", "BM_FloorDecodeBlock/w:1/h:1"),
    Pair("BM_MegaCopyPaste/w:4/h:4/view:0", "BM_FloorDecodeBlock/w:4/h:4"),
    Pair("BM_MegaCopyPaste/w:16/h:8/view:0", "BM_FloorDecodeBlock/w:16/h:8"),
    Pair("BM_MegaCopyPaste/w:32/h:16/view:0", "BM_FloorDecodeBlock/w:32/h:16"),
    Pair("BM_MegaCopyPaste/w:1/h:1/view:1", "BM_FloorDecodeBlock/w:1/h:1"),
    Pair("BM_MegaCopyPaste/w:4/h:4/view:1", "BM_FloorDecodeBlock/w:4/h:4"),
    Pair("BM_MegaCopyPaste/w:16/h:8/view:1", "BM_FloorDecodeBlock/w:16/h:8"),
    Pair("BM_MegaCopyPaste/w:32/h:16/view:1", "BM_FloorDecodeBlock/w:32/h:16"),
};

}  // namespace
}  // namespace tessarin::bench
