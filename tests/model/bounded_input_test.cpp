// Huge inputs cost only what their format needs: a 1 GiB file chosen as a font, view,
// palette or command-line argument is read no further than the format reaches.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "ScriptedPlatform.h"
#include "TempDir.h"
#include "core/TMainForm.h"
#include "export/CommandLineExport.h"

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
    form->palette = EmbeddedPalette();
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
      {"restore.fnt", 64 * 1024, [](Scene& s, const std::string& p) { s.form->fname1 = p; s.form->b_ressClick(); }},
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
  const auto before = scene.form->vw;
  EXPECT_EQ(scene.form->LoadViewFile(path, true), TMainForm::ViewLoad::Refused);
  EXPECT_EQ(scene.platform.messageTexts(), std::vector<std::string>{"Viewfile broken"});
  EXPECT_EQ(scene.form->vw, before);
}

TEST(BoundedInput, AHugePaletteFileIsReadForItsFirst768Bytes) {
  TempDir dir;
  Scene scene;
  Sparse(dir, "tovi.act");
  EXPECT_LT(ReadBy([&] { EXPECT_TRUE(scene.form->LoadPalette()); }), 64u * 1024);
  EXPECT_TRUE(scene.platform.messages.empty()) << "a long file is not a short one";
  EXPECT_EQ(scene.form->palette[5], 0u);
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

}  // namespace
}  // namespace tessarin
