// Pictures built to exhaust memory or time: whatever a file holds beside its pixels, a read
// costs what its pixels cost. tessarin-cli runs under a limit of its address space, so a
// regression fails here instead of taking the machine, and its peak resident memory is held
// against 64 MiB and four bytes a pixel; the editor's against what it held before.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "PictureFiles.h"
#include "ScreenPictures.h"
#include "convertdialog/TConvertPictureForm.h"
#include "export_support.h"
#include "picture/PictureFile.h"
#include "started_editor.h"

namespace tessarin {
namespace {

using namespace tessarin::testing;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMeasured = false;  // the sanitizer's own memory hides the program's
#else
constexpr bool kMeasured = true;
#endif

constexpr long long kMiB = 1 << 20;
constexpr long long kAddressLimit = 768 * kMiB;

long long Bound(long long pixels) { return 64 * kMiB + 4 * pixels; }

struct Measured {
  int status;
  long long peakBytes;
  std::string out, err;
};

// tessarin-cli convert under the address-space limit, with its peak resident memory.
Measured ConvertMeasured(const TempDir& dir, const std::string& picture) {
  const std::string out = dir.file("cli.out"), err = dir.file("cli.err");
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (kMeasured) {
      const rlimit limit{static_cast<rlim_t>(kAddressLimit), static_cast<rlim_t>(kAddressLimit)};
      ::setrlimit(RLIMIT_AS, &limit);
    }
    const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(o, 1);
    ::dup2(e, 2);
    const char* argv[] = {TESSARIN_CLI, "convert", picture.c_str(), "out.atrview", nullptr};
    ::execv(argv[0], const_cast<char**>(argv));
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, usage.ru_maxrss * 1024LL, ReadText(out), ReadText(err)};
}

Bytes Repeated(const Bytes& chunk, int times) {
  Bytes all;
  for (int i = 0; i < times; ++i) all.insert(all.end(), chunk.begin(), chunk.end());
  return all;
}

// Text chunks of 7.9 MB of text each, deflated to a few kilobytes.
struct TextChunks {
  Bytes zTXt, iTXt;
  TextChunks() {
    const Bytes text = Deflated(Bytes(7'900'000, 'a'));
    zTXt = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};
    zTXt.insert(zTXt.end(), text.begin(), text.end());
    iTXt = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 1, 0, 0, 0};
    iTXt.insert(iTXt.end(), text.begin(), text.end());
    zTXt = PngChunk("zTXt", zTXt);
    iTXt = PngChunk("iTXt", iTXt);
  }
};

// A screen at the largest size read: the editor's view picture enlarged twice more.
Canvas LargestScreen() {
  std::mt19937 rng(31);
  const Document screen = RandomScreen(rng, SharedFont("eba_GOTHIC.FNT"), SharedFont("eba_GOTHIC.FNT"), ColorMode::Graphics0, true);
  return Enlarged(RenderViewPicture(screen), 2, 2);
}

TEST(HostilePicture, ACommandLineReadCostsWhatThePixelsCost) {
  TempDir dir;
  const TextChunks text;
  const Bytes small = WritePng(Canvas(8, 8, 0, 0, 0xFF000000u));
  const Canvas largest = LargestScreen();
  const Bytes bmp = [&] {
    BmpLayout layout{largest.width(), -largest.height(), 32, 0, {}, {}, {}};
    for (int y = 0; y < largest.height(); ++y)
      for (int x = 0; x < largest.width(); ++x) PutLittle(layout.pixels, largest.pixel(x, y), 4);
    return EncodeBmp(layout);
  }();
  struct Case {
    const char* what;
    Bytes bytes;
    long long pixels;
    const char* says;  // the start of the line on standard output, or of the error
  } cases[] = {
      {"50 zTXt chunks before the pixels", WithChunks(small, Repeated(text.zTXt, 50)), 64, "exact: "},
      {"300 iTXt chunks before the pixels", WithChunks(small, Repeated(text.iTXt, 300)), 64, "exact: "},
      {"900 zTXt chunks after the pixels", WithChunks(small, Repeated(text.zTXt, 900), true), 64, "exact: "},
      {"the largest screen as a PNG", WritePng(largest), largest.width() * largest.height(), "exact: "},
      {"the largest screen as a BMP from the top", bmp, largest.width() * largest.height(), "exact: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(dir.file("in.png"), c.bytes);
    const Measured run = ConvertMeasured(dir, "in.png");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind(c.says, 0), 0u) << run.out << run.err;
    if (kMeasured) EXPECT_LE(run.peakBytes, Bound(c.pixels));
  }
  // Files that are no picture at all: one far over the size limit, an endless device.
  const std::string huge = dir.file("huge.png");
  WriteBytes(huge, small);
  ASSERT_EQ(::truncate(huge.c_str(), off_t{1} << 30), 0);
  std::filesystem::create_symlink("/dev/zero", dir.file("zero.png"));
  for (const char* name : {"huge.png", "zero.png"}) {
    SCOPED_TRACE(name);
    const Measured run = ConvertMeasured(dir, name);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind(std::string("tessarin-cli: ") + name + ": ", 0), 0u) << run.err;
    if (kMeasured) EXPECT_LE(run.peakBytes, Bound(0));
  }
}

// Sets the high-water mark of this process's resident memory back to what it holds now.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }
long long StatusKiB(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string name;
  long long value = 0;
  while (status >> name) {
    if (name == key) {
      status >> value;
      return value;
    }
    status.ignore(1 << 20, '\n');
  }
  return -1;
}

class HostilePictureInTheEditor : public StartedEditor {};

// The editor's side runs in a child of the test under the same kind of limit, and hands
// back what its peak grew by.
TEST_F(HostilePictureInTheEditor, OpeningItCostsWhatThePixelsCost) {
  TConvertPictureForm dialog;
  f.dialogs.convertPicture = &dialog;
  const TextChunks text;
  WriteBytes(dir.file("text.png"), WithChunks(WritePng(Canvas(8, 8, 0, 0, 0xFF000000u)), Repeated(text.zTXt, 50)));
  platform.files.push_back(dir.file("text.png"));
  bool shown = false;
  platform.onModal = [&](ModalWindow) { shown = true; };
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  const pid_t pid = ::fork();
  if (pid == 0) try {
    const long long before = StatusKiB("VmRSS:") * 1024;
    if (kMeasured) {
      const auto limit = static_cast<rlim_t>(StatusKiB("VmSize:") * 1024 + kAddressLimit);
      const rlimit rl{limit, limit};
      ::setrlimit(RLIMIT_AS, &rl);
    }
    ResetPeak();
    f.ExecuteAction("Convert_picture");
    const long long grown = StatusKiB("VmHWM:") * 1024 - before;
    const bool fine = shown && platform.messages.empty();
    const long long report[2] = {fine ? 1 : 0, grown};
    [[maybe_unused]] const ssize_t n = ::write(pipeEnds[1], report, sizeof report);
    ::_exit(0);
  } catch (...) {
    ::_exit(2);  // never back into the test runner: the child runs this test alone
  }
  ::close(pipeEnds[1]);
  long long report[2] = {0, 0};
  const ssize_t got = ::read(pipeEnds[0], report, sizeof report);
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_EQ(got, static_cast<ssize_t>(sizeof report)) << "the editor's side ended early, status " << status;
  EXPECT_EQ(report[0], 1) << "the dialog shows, without a message";
  if (kMeasured) EXPECT_LE(report[1], Bound(64));
}

}  // namespace
}  // namespace tessarin
