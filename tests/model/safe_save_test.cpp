// Every file the editor writes survives a failed write: the old file stays as it was, no
// temporary file is left behind, and the user sees the system's text.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>

#include "ScriptedPlatform.h"
#include "TempDir.h"
#include "core/TMainForm.h"
#include "export/TExportWindowForm.h"

namespace tessarin {
namespace {

using testing::ReadBytes;
using testing::ScriptedPlatform;
using testing::TempDir;
using testing::WriteBytes;

struct Scene {
  ScriptedPlatform platform;
  std::unique_ptr<TMainForm> form = std::make_unique<TMainForm>(platform);
  TExportWindowForm exportForm{*form, platform};
  Scene() {
    form->ac = 2;
    form->document.palette = EmbeddedPalette();
    form->default_pal();
    for (std::size_t i = 0; i < form->document.ft.size(); ++i) form->document.ft[i] = static_cast<Byte>(i * 7);
    form->Add2UndoInitial();
    form->RedrawSet();
  }
  void chooseExport(int type) {
    exportForm.ComboBoxExportType.ItemIndex = type;
    exportForm.ComboBoxExportTypeChange();
  }
};

struct Writer {
  const char* name;
  const char* file;
  std::function<void(Scene&, const std::string&)> write;
};

const Writer kWriters[] = {
    {"Save 1", "font1.fnt", [](Scene& s, const std::string& p) { s.form->document.fname1 = p; s.form->b_save1Click(); }},
    {"Save 2", "font2.fnt", [](Scene& s, const std::string& p) { s.form->document.fname2 = p; s.form->b_save2Click(); }},
    {"Save 1 as", "as1.fnt", [](Scene& s, const std::string& p) { s.platform.files = {p}; s.form->b_save1asClick(); }},
    {"Save 2 as", "as2.fnt", [](Scene& s, const std::string& p) { s.platform.files = {p}; s.form->b_save2asClick(); }},
    {"Save View", "view.atrview", [](Scene& s, const std::string& p) { s.platform.files = {p}; s.form->b_sviewClick(); }},
    {"Save View raw", "view.dat", [](Scene& s, const std::string& p) { s.platform.files = {p}; s.form->b_sviewClick(); }},
    {"Export text", "font.txt",
     [](Scene& s, const std::string& p) {
       s.chooseExport(1);
       s.platform.files = {p};
       s.exportForm.Button_ExportClick();
     }},
    {"Export picture", "font.bmp",
     [](Scene& s, const std::string& p) {
       s.chooseExport(0);
       s.platform.files = {p};
       s.exportForm.Button_ExportClick();
     }},
};

const std::vector<unsigned char> kOld = {'o', 'l', 'd', ' ', 'f', 'i', 'l', 'e'};

std::size_t FilesIn(const std::filesystem::path& folder) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

bool ShowedError(const ScriptedPlatform& platform, const std::string& fragment) {
  for (const auto& m : platform.messages)
    if (m.icon == MsgIcon::Error && m.text.find(fragment) != std::string::npos) return true;
  return false;
}

TEST(SafeSave, EveryWriterReplacesTheFileWhenTheWriteSucceeds) {
  for (const Writer& w : kWriters) {
    SCOPED_TRACE(w.name);
    TempDir dir;
    Scene scene;
    WriteBytes(dir.file(w.file), kOld);
    w.write(scene, dir.file(w.file));
    EXPECT_NE(ReadBytes(dir.file(w.file)), kOld);
    EXPECT_EQ(FilesIn(dir.path()), 1u) << "no temporary file is left";
    EXPECT_TRUE(scene.platform.messages.empty());
  }
}

TEST(SafeSave, AFailedWriteKeepsTheOldFileAndShowsTheSystemsText) {
  for (const Writer& w : kWriters) {
    SCOPED_TRACE(w.name);
    TempDir dir;
    Scene scene;
    WriteBytes(dir.file(w.file), kOld);
    SetInjectedWriteFailure(ENOSPC);
    w.write(scene, dir.file(w.file));
    SetInjectedWriteFailure(0);
    EXPECT_EQ(ReadBytes(dir.file(w.file)), kOld);
    EXPECT_EQ(FilesIn(dir.path()), 1u) << "the temporary file is removed";
    EXPECT_TRUE(ShowedError(scene.platform, "No space left on device"));
  }
}

TEST(SafeSave, ATargetThatIsAFolderIsReportedAndLeftAlone) {
  for (const Writer& w : kWriters) {
    SCOPED_TRACE(w.name);
    TempDir dir;
    Scene scene;
    std::filesystem::create_directory(dir.file(w.file));
    w.write(scene, dir.file(w.file));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file(w.file)));
    EXPECT_TRUE(ShowedError(scene.platform, "Is a directory"));
    EXPECT_EQ(FilesIn(dir.path()), 1u);
  }
}

TEST(SafeSave, AReadOnlyFolderKeepsItsFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
  TempDir dir;
  const std::filesystem::path folder = dir.path() / "locked";
  std::filesystem::create_directory(folder);
  const std::string target = (folder / "font.fnt").string();
  WriteBytes(target, kOld);
  std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  Scene scene;
  scene.form->document.fname1 = target;
  scene.form->b_save1Click();
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  EXPECT_EQ(ReadBytes(target), kOld);
  EXPECT_TRUE(ShowedError(scene.platform, "Permission denied"));
}

TEST(SafeSave, TheDefaultFilesAreWrittenWholeOrNotAtAll) {
  TempDir dir;
  ScriptedPlatform platform;
  auto form = std::make_unique<TMainForm>(platform);
  SetInjectedWriteFailure(EIO);
  EXPECT_FALSE(form->ExtractResourceFiles());
  SetInjectedWriteFailure(0);
  EXPECT_EQ(FilesIn(dir.path()), 0u) << "neither a partial file nor a temporary one";
  EXPECT_TRUE(ShowedError(platform, "default.atrview"));
  EXPECT_TRUE(form->ExtractResourceFiles());
  EXPECT_EQ(FilesIn(dir.path()), 2u);
}

}  // namespace
}  // namespace tessarin
