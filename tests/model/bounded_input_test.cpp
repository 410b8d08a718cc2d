// Huge inputs cost only what their format needs: a 1 GiB file chosen as a font, view,
// palette or command-line argument is read no further than the format reaches.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "AllocationCounter.h"
#include "ScriptedPlatform.h"
#include "TempDir.h"
#include "core/TMainForm.h"
#include "cli/CommandLine.h"

namespace tessarin {
namespace {

using testing::ScriptedPlatform;
using testing::TempDir;

constexpr std::uint64_t kGiB = 1ull << 30;

// Bytes this process has read through read(2) so far.
std::uint64_t BytesRead() {
  std::ifstream io("/proc/self/io");
  std::string key;
  std::uint64_t value = 0;
  while (io >> key >> value)
    if (key == "rchar:") return value;
  return 0;
}

std::string Sparse(const TempDir& dir, const std::string& name, char firstByte = 0) {
  const std::string path = dir.file(name);
  { std::ofstream(path, std::ios::binary) << firstByte; }
  EXPECT_EQ(::truncate(path.c_str(), static_cast<off_t>(kGiB)), 0);
  return path;
}

struct Scene {
  ScriptedPlatform platform;
  std::unique_ptr<TMainForm> form = std::make_unique<TMainForm>(platform);
  Scene() {
    form->ac = 2;
    form->document.setPalette(EmbeddedPalette());
    form->default_pal();
    form->Add2UndoInitial();
  }
};

// Runs the action and returns how many bytes it read from files.
template <typename F>
std::uint64_t ReadBy(F&& action) {
  const std::uint64_t before = BytesRead();
  action();
  return BytesRead() - before;
}

TEST(BoundedInput, HugeFilesAreReadOnlyAsFarAsTheirFormatReaches) {
  TempDir dir;
  struct Case {
    const char* name;
    std::uint64_t limit;  // what the format needs, with room for the test's own reads
    std::function<void(Scene&, const std::string&)> act;
  };
  const Case cases[] = {
      {"huge.fnt", 64 * 1024, [](Scene& s, const std::string& p) { s.platform.files = {p}; s.form->b_load1Click(); }},
      {"huge.fn2", 64 * 1024, [](Scene& s, const std::string& p) { s.platform.files = {p}; s.form->b_load1Click(); }},
      {"huge2.fnt", 64 * 1024, [](Scene& s, const std::string& p) { s.platform.files = {p}; s.form->b_load2Click(); }},
      {"huge.atrview", 3 << 20, [](Scene& s, const std::string& p) { s.platform.files = {p}; s.form->b_lviewClick(); }},
      {"huge.vf2", 64 * 1024, [](Scene& s, const std::string& p) { s.platform.files = {p}; s.form->b_lviewClick(); }},
      {"huge.vfn", 64 * 1024, [](Scene& s, const std::string& p) { s.platform.files = {p}; s.form->b_lviewClick(); }},
      {"huge.dat", 64 * 1024, [](Scene& s, const std::string& p) { s.platform.files = {p}; s.form->b_lviewClick(); }},
      {"restore.fnt", 64 * 1024, [](Scene& s, const std::string& p) { s.form->document.setFontName(0, p); s.form->b_ressClick(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    const std::string path = Sparse(dir, c.name);
    EXPECT_LT(ReadBy([&] { c.act(scene, path); }), c.limit);
  }
}

TEST(BoundedInput, AHugeViewFileWithoutALineBreakIsBroken) {
  TempDir dir;
  Scene scene;
  const std::string path = Sparse(dir, "endless.atrview", '{');
  const auto before = scene.form->document.vw();
  EXPECT_EQ(scene.form->LoadViewFile(path, true), TMainForm::ViewLoad::Refused);
  EXPECT_EQ(scene.platform.messageTexts(), std::vector<std::string>{"Viewfile broken"});
  EXPECT_EQ(scene.form->document.vw(), before);
}

TEST(BoundedInput, AHugePaletteFileIsReadForItsFirst768Bytes) {
  TempDir dir;
  Scene scene;
  Sparse(dir, "tovi.act");
  EXPECT_LT(ReadBy([&] { EXPECT_TRUE(scene.form->LoadPalette()); }), 64u * 1024);
  EXPECT_TRUE(scene.platform.messages.empty()) << "a long file is not a short one";
  EXPECT_EQ(scene.form->document.palette()[5], 0u);
}

TEST(BoundedInput, HugeFilesNamedOnTheCommandLine) {
  for (const char* name : {"huge.fnt", "huge.fn2", "huge.atrview"}) {
    SCOPED_TRACE(name);
    TempDir dir;
    const std::string path = Sparse(dir, name);
    ScriptedPlatform platform;
    auto form = std::make_unique<TMainForm>(platform);
    EXPECT_LT(ReadBy([&] { form->FormCreate({path}); }), 4u << 20);
  }
}

TEST(BoundedInput, TheCommandLineToolReadsOnlyTheFont) {
  TempDir dir;
  const std::string path = Sparse(dir, "huge.fn2");
  std::ostringstream out, err;
  int status = -1;
  const std::uint64_t read = ReadBy([&] {
    status = RunCommandLine({"export", "--format", "mads", "--font", "2", path, dir.file("out.txt")}, out, err);
  });
  EXPECT_EQ(status, kExitOk) << err.str();
  EXPECT_LT(read, 64u * 1024);
}

// A block declaring a huge size costs only the cells that fit, and a text of many
// megabytes costs a few times its own length (the text, the JSON reader's buffers, the
// block), whichever way it is pasted and whatever its shape: never anything that grows
// with the declared size or the number of members.
TEST(BoundedInput, HugeClipboardBlocksCostNoMoreThanTheirText) {
  Scene scene;
  TMainForm& f = *scene.form;
  f.SpeedButtonMegaCopy.Down = true;
  f.SpeedButtonMegaCopyClick();
  const std::string small = R"({"width":"999999999","height":"999999999","chars":"41","data":"0018181818001800"})";
  std::string big = R"({"width":"999999999","height":"2","chars":")";
  big += std::string(2 * 1000 * 1000, '4');
  big += R"(","data":")";
  big += std::string(16 * 1000 * 1000, '5');
  big += R"("})";
  // Many small members before the ones a block uses: each would cost far more than its
  // few characters if every member were kept.
  std::string many = "{";
  while (many.size() < 8u * 1000 * 1000) many += R"("":0,"x":"1",)";
  many += R"("width":"999999999","height":"2","chars":"41","data":"0018181818001800"})";
  for (const std::string* text : std::array<const std::string*, 3>{&small, &many, &big}) {
    scene.platform.clipboard = *text;
    testing::AllocationScope scope;
    f.b_pstClick();
    f.session.megaCopy.copyTarget = {0, 0};
    f.Clipboard_pasteBlock(false);
    f.Clipboard_pasteBlock(true);
    EXPECT_LT(scope.peakBytes(), 6 * text->size() + 64 * 1024);
    EXPECT_LE(f.ImageMegacopy.Width, 640);
    EXPECT_LE(f.ImageMegacopy.Height, 416);
  }
  // The big block's first row fits and is written; its second row starts a billion cells
  // on, beyond the digits, where the paste stops with the converter's message.
  for (int c = 0; c < 32; ++c) EXPECT_EQ(f.document.ft()[static_cast<std::size_t>(8 * c)], 0x55) << c;
  EXPECT_EQ(f.document.cell(39, 0), 0x44);
}

}  // namespace
}  // namespace tessarin
