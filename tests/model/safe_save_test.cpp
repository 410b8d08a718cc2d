// Every file the editor writes survives a failed write: the old file stays as it was, no
// temporary file is left behind, and the user sees the system's text. A save replaces the
// content, not the file: owner, group, mode, hard links and extended attributes stay, and
// a file the user may not write is refused.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <filesystem>
#include <functional>
#include <memory>

#include "DocumentEdits.h"
#include "ordinary_user.h"
#include "ScriptedPlatform.h"
#include "TempDir.h"
#include "core/TMainForm.h"
#include "export/TExportWindowForm.h"

namespace tessarin {
namespace {

using testing::CannotActAs;
using testing::FolderFor;
using testing::Identity;
using testing::InUsersPart;
using testing::ReadBytes;
using testing::RunUsersPart;
using testing::UsersPartValue;
using testing::ScriptedPlatform;
using testing::TempDir;
using testing::WriteBytes;

// The tests save through the editor and its export window into temporary folders, then check the
// target's bytes, the names left in the folder and the messages shown. A table gives the different
// save commands one signature, so a single loop can put them all through the same situation, each
// with a fresh scene. Write failures are injected just before a save and must be switched off with
// 0 afterwards. Permission tests have two parts in one body: the outer part prepares the files and
// calls RunUsersPart, the part run as the other user saves and checks messages, and the outer part
// then inspects the files.
struct Scene {
  ScriptedPlatform platform;
  // Members are constructed in the order of their declaration: the form needs the platform, and
  // the export window below needs both, so the order must stay.
  std::unique_ptr<TMainForm> form = std::make_unique<TMainForm>(platform);
  TExportWindowForm exportForm{form->document, form->I_fn.Picture, platform};
  Scene() {
    form->ac = 2;
    form->document.setPalette(EmbeddedPalette());
    form->default_pal();
    // The cast wraps at 256, so byte 37 becomes 259 - 256 = 3. The font gets varied content that
    // cannot be mistaken for the old file.
    for (std::size_t i = 0; i < form->document.ft().size(); ++i) SetFontByte(form->document, i, static_cast<Byte>(i * 7));
    form->Add2UndoInitial();
    form->RedrawSet();
  }
  void chooseExport(int type) {
    exportForm.ComboBoxExportType.ItemIndex = type;
    // The change handler is called by hand after the index is set, so the window takes over the
    // new type before an export.
    exportForm.ComboBoxExportTypeChange();
  }
};

// The file name is part of the case: both view entries use the same button and differ in the
// extension alone.
struct Writer {
  const char* name;
  const char* file;
  std::function<void(Scene&, const std::string&)> write;
};

// The plain saves take their path from the document's font name; the other writers get it through
// platform.files.
const Writer kWriters[] = {
    {"Save 1", "font1.fnt", [](Scene& s, const std::string& p) { s.form->document.setFontName(0, p); s.form->b_save1Click(); }},
    {"Save 2", "font2.fnt", [](Scene& s, const std::string& p) { s.form->document.setFontName(1, p); s.form->b_save2Click(); }},
    {"Save 1 as", "as1.fnt", [](Scene& s, const std::string& p) { s.platform.files = {p}; s.form->b_save1asClick(); }},
    {"Save 2 as", "as2.fnt", [](Scene& s, const std::string& p) { s.platform.files = {p}; s.form->b_save2asClick(); }},
    {"Save View", "view.atrview", [](Scene& s, const std::string& p) { s.platform.files = {p}; s.form->b_sviewClick(); }},
    {"Save View raw", "view.dat", [](Scene& s, const std::string& p) { s.platform.files = {p}; s.form->b_sviewClick(); }},
    {"Export text", "font.txt",
     [](Scene& s, const std::string& p) {
       // The type has to be chosen before the click: 1 exports text here, 0 a picture.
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

// Counts direct entries of any kind, hidden files and folders included, which is why a leftover
// temporary raises the number.
std::size_t FilesIn(const std::filesystem::path& folder) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  // A directory is listed in no defined order, so the names are sorted to be comparable. Names
  // with a leading dot come before those starting with a letter.
  std::sort(names.begin(), names.end());
  return names;
}

// lstat does not follow a symbolic link, so a link would be described itself. On failure the test
// is marked failed and a zeroed structure is returned.
struct stat StatOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st;
}

std::string Attribute(const std::string& path, const char* name) {
  std::string value(256, '\0');
  const ssize_t n = ::getxattr(path.c_str(), name, value.data(), value.size());
  // The length comes from the call and not from a terminator, as a value may contain zero bytes.
  // Errors, including a value above 256 bytes, give "(none)".
  return n < 0 ? std::string("(none)") : value.substr(0, static_cast<std::size_t>(n));
}

// The user a test of what ordinary users may do acts as: as root, one without a name.
Identity OrdinaryUser() {
  // File modes do not hold root back, so a root run needs another user to see a refusal. The empty
  // list leaves that user without further groups.
  if (::geteuid() == 0) return {1600, 1600, {}};
  return {::geteuid(), ::getegid(), {}};
}

// The icon and the text must match in the same message. Messages gather over the life of a
// platform, so an earlier error would match as well.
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
    // The target exists beforehand, so the case tested is replacing a file, not creating one.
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
    // Set only now, so that the scene and the old file are made without failures, and reset right
    // after the save so that the next writer starts unaffected.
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
    // The one entry is the folder that stands in the target's place.
    EXPECT_EQ(FilesIn(dir.path()), 1u);
  }
}

TEST(SafeSave, AReadOnlyFolderKeepsItsFile) {
  // This branch runs as the other user. It finds the folder through the value passed on and
  // returns early, so the preparation below is not repeated.
  if (InUsersPart()) {
    Scene scene;
    scene.form->document.setFontName(0, UsersPartValue("FOLDER") + "/font.fnt");
    EXPECT_FALSE(scene.form->b_save1Click());
    EXPECT_TRUE(ShowedError(scene.platform, "Permission denied"));
    return;
  }
  const Identity user = OrdinaryUser();
  if (const std::string why = CannotActAs(user); !why.empty()) GTEST_SKIP() << why;
  TempDir dir;
  const std::string folder = FolderFor(dir, "locked", user.uid, user.gid, 0700);
  const std::string target = folder + "/font.fnt";
  // The file has to be created while the folder is still 0700. The mode 0500 set afterwards lets
  // the user enter and list the folder but not add, rename or remove entries.
  WriteBytes(target, kOld);
  // The user owns the file as well, so ownership of the file is not what the refusal rests on.
  ASSERT_EQ(::chown(target.c_str(), user.uid, user.gid), 0);
  ::chmod(folder.c_str(), 0500);
  std::string log;
  // The expectations about messages are checked in the user's part; its log is shown here if that
  // part fails.
  EXPECT_TRUE(RunUsersPart(user, {{"FOLDER", folder}}, log)) << log;
  EXPECT_EQ(ReadBytes(target), kOld);
  EXPECT_EQ(FilesIn(folder), 1u);
}

TEST(SafeSave, TheDefaultFilesAreWrittenWholeOrNotAtAll) {
  TempDir dir;
  ScriptedPlatform platform;
  auto form = std::make_unique<TMainForm>(platform);
  SetInjectedWriteFailure(EIO);
  EXPECT_FALSE(form->ExtractResourceFiles());
  SetInjectedWriteFailure(0);
  // The target did not exist before, so after a failure the folder must be empty.
  EXPECT_EQ(FilesIn(dir.path()), 0u) << "neither a partial file nor a temporary one";
  EXPECT_TRUE(ShowedError(platform, "default.atrview"));
  // The same form tries again once the failure is switched off, so a failed attempt must not block
  // a later one.
  EXPECT_TRUE(form->ExtractResourceFiles());
  EXPECT_EQ(FilesIn(dir.path()), 2u);
}

// A rename needs only the folder's permission; a file of mode 0444 is protected on purpose.
TEST(SafeSave, AFileTheUserMayNotWriteIsRefusedAndKept) {
  if (InUsersPart()) {
    for (const Writer& w : kWriters) {
      SCOPED_TRACE(w.name);
      // A new scene for each writer keeps the refusal of one from counting for the next.
      Scene scene;
      w.write(scene, UsersPartValue("FOLDER") + "/" + w.file);
      EXPECT_TRUE(ShowedError(scene.platform, "Permission denied"));
    }
    return;
  }
  const Identity user = OrdinaryUser();
  if (const std::string why = CannotActAs(user); !why.empty()) GTEST_SKIP() << why;
  TempDir dir;
  // The user may create and rename files in this folder, so a save by rename alone would succeed.
  // The file's own mode has to be examined for the refusal.
  const std::string folder = FolderFor(dir, "mine", user.uid, user.gid, 0755);
  for (const Writer& w : kWriters) {
    const std::string target = folder + "/" + w.file;
    WriteBytes(target, kOld);
    ASSERT_EQ(::chown(target.c_str(), user.uid, user.gid), 0);
    ::chmod(target.c_str(), 0444);
  }
  std::string log;
  EXPECT_TRUE(RunUsersPart(user, {{"FOLDER", folder}}, log)) << log;
  for (const Writer& w : kWriters) {
    SCOPED_TRACE(w.name);
    EXPECT_EQ(ReadBytes(folder + "/" + w.file), kOld);
    // The owner could change the mode, but a refused save must leave it at 0444. The mask 07777
    // removes the file type from st_mode.
    EXPECT_EQ(StatOf(folder + "/" + w.file).st_mode & 07777, 0444u);
  }
  EXPECT_EQ(FilesIn(folder), std::size(kWriters)) << "no temporary file is left";
  // This comes last because it overwrites font1.fnt, which the loop above still expects with its
  // old content.
  if (::geteuid() == 0) {
    // The superuser may write anything, as everywhere.
    Scene scene;
    scene.form->document.setFontName(0, folder + "/font1.fnt");
    EXPECT_TRUE(scene.form->b_save1Click());
    EXPECT_NE(ReadBytes(folder + "/font1.fnt"), kOld);
  }
}

// What a file is besides its content survives a save: a rename would give the saver's
// new file in its place, split it from its other names and drop its attributes.
TEST(SafeSave, ASaveKeepsModeHardLinksAndExtendedAttributes) {
  // An access list granting user 1234 read and write, as setfacl writes it.
  std::string acl = {2, 0, 0, 0};
  // Each entry is a tag, a permission and an id, and the id 0xFFFFFFFF stands for none. {2, 6,
  // 1234} becomes the bytes 02 00 06 00 D2 04 00 00, and five such entries after the four header
  // bytes make 44.
  for (const auto& [tag, perm, id] : std::vector<std::array<std::uint32_t, 3>>{
           {1, 6, 0xFFFFFFFF}, {2, 6, 1234}, {4, 4, 0xFFFFFFFF}, {0x10, 6, 0xFFFFFFFF}, {0x20, 4, 0xFFFFFFFF}}) {
    // Tag and permission take two bytes each, low byte first; the id follows in four.
    for (const std::uint32_t v : {tag, perm})
      acl += {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    for (int shift = 0; shift < 32; shift += 8) acl.push_back(static_cast<char>(id >> shift));
  }
  struct Case {
    const char* name;
    std::function<bool(const std::string&)> prepare;  // false: the file system cannot
    std::function<void(const std::string&)> check;
  };
  const Case cases[] = {
      {"mode 0604", [](const std::string& f) { return ::chmod(f.c_str(), 0604) == 0; },
       [](const std::string& f) { EXPECT_EQ(StatOf(f).st_mode & 07777, 0604u); }},
      {"a second hard link",
       [](const std::string& f) { return ::link(f.c_str(), (f + ".other").c_str()) == 0; },
       [](const std::string& f) {
         // Two links and one inode show that both names still lead to the same file. A rename over
         // the target would leave the other name with the old content.
         EXPECT_EQ(StatOf(f).st_nlink, 2u);
         EXPECT_EQ(StatOf(f).st_ino, StatOf(f + ".other").st_ino);
         EXPECT_EQ(ReadBytes(f + ".other"), ReadBytes(f));
       }},
      {"an extended attribute",
       [](const std::string& f) { return ::setxattr(f.c_str(), "user.tessarin", "kept", 4, 0) == 0; },
       [](const std::string& f) { EXPECT_EQ(Attribute(f, "user.tessarin"), "kept"); }},
      {"an access list",
       [&](const std::string& f) { return ::setxattr(f.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) == 0; },
       [&](const std::string& f) {
         // The list must come back byte for byte, including its zero bytes.
         EXPECT_EQ(Attribute(f, "system.posix_acl_access"), acl);
         // With an access list the group bits of the mode show the mask entry, here 6, and not the
         // group's own 4. Hence 0664.
         EXPECT_EQ(StatOf(f).st_mode & 07777, 0664u);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string target = dir.file("font1.fnt");
    WriteBytes(target, kOld);
    // A file system without the feature is no failure: the case is noted and passed over, and the
    // others still run.
    if (!c.prepare(target)) {
      std::cout << "[ NOTE     ] " << c.name << ": not offered by this file system (" << std::strerror(errno) << ")\n";
      continue;
    }
    // Taken after prepare, so the second name of the hard link case belongs to the expected list.
    const auto before = NamesIn(dir.path());
    Scene scene;
    scene.form->document.setFontName(0, target);
    EXPECT_TRUE(scene.form->b_save1Click());
    EXPECT_TRUE(scene.platform.messages.empty());
    // Font 1 is the first 1024 bytes of the font memory, and the file holds exactly those.
    EXPECT_EQ(ReadBytes(target), std::vector<unsigned char>(scene.form->document.ft().begin(), scene.form->document.ft().begin() + 1024));
    c.check(target);
    EXPECT_EQ(NamesIn(dir.path()), before) << "no temporary file is left";
  }
}

// A file shared by a group, saved by another member of the group: it stays the owner's.
TEST(SafeSave, AGroupSharedFileKeepsItsOwnerAndGroup) {
  // The member's own ids give no special right to the file; write access comes through the
  // additional group 2000.
  const Identity member{1600, 1600, {2000}};
  if (InUsersPart()) {
    Scene scene;
    scene.form->document.setFontName(0, UsersPartValue("FOLDER") + "/font1.fnt");
    EXPECT_TRUE(scene.form->b_save1Click());
    EXPECT_TRUE(scene.platform.messages.empty());
    return;
  }
  if (::geteuid() != 0) GTEST_SKIP() << "making files of other owners needs the superuser";
  if (const std::string why = CannotActAs(member); !why.empty()) GTEST_SKIP() << why;
  TempDir dir;
  // The folder belongs to user 1500 and group 2000, and 0775 lets the member create a temporary
  // file in it.
  const std::string folder = FolderFor(dir, "shared", 1500, 2000, 0775);
  const std::string target = folder + "/font1.fnt";
  WriteBytes(target, kOld);
  ASSERT_EQ(::chown(target.c_str(), 1500, 2000), 0);
  ::chmod(target.c_str(), 0664);
  std::string log;
  EXPECT_TRUE(RunUsersPart(member, {{"FOLDER", folder}}, log)) << log;
  const struct stat st = StatOf(target);
  // A new file renamed into place would belong to the saver, 1600, so the old owner shows that the
  // existing file was kept.
  EXPECT_EQ(st.st_uid, 1500u);
  EXPECT_EQ(st.st_gid, 2000u);
  EXPECT_EQ(st.st_mode & 07777, 0664u);
  EXPECT_NE(ReadBytes(target), kOld);
  EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"font1.fnt"});
}

// Where the content is copied in place, the target is touched only once the new content
// is whole in a temporary: a save cut short before leaves the old file, one cut short
// during the copy leaves the new content whole in the temporary, and the next save of
// the target completes and leaves no temporary.
TEST(SafeSave, ACopyInPlaceCutShortIsMadeGoodByTheNextSave) {
  TempDir dir;
  const std::string target = dir.file("font1.fnt");
  WriteBytes(target, kOld);
  // The second name matters: a file with two links cannot be replaced by rename without splitting
  // them, so its content is copied in place.
  ASSERT_EQ(::link(target.c_str(), dir.file("other.fnt").c_str()), 0);
  Scene scene;
  scene.form->document.setFontName(0, target);
  // Reads the font anew at each call, so that after the byte is changed below it gives the new
  // content.
  const auto font1 = [&] { return std::vector<unsigned char>(scene.form->document.ft().begin(), scene.form->document.ft().begin() + 1024); };

  // The failure strikes while the temporary is being written, before the target is touched.
  SetInjectedWriteFailure(ENOSPC, WriteStage::Temporary);
  EXPECT_FALSE(scene.form->b_save1Click());
  SetInjectedWriteFailure(0);
  EXPECT_TRUE(ShowedError(scene.platform, "No space left on device"));
  // Read through the other name, which shares the content with the target.
  EXPECT_EQ(ReadBytes(dir.file("other.fnt")), kOld);
  EXPECT_EQ(NamesIn(dir.path()), (std::vector<std::string>{"font1.fnt", "other.fnt"}));

  // Now the temporary is complete and the copy into the target fails. The target's content is not
  // checked here, since it may be partly written.
  SetInjectedWriteFailure(EIO, WriteStage::InPlaceCopy);
  EXPECT_FALSE(scene.form->b_save1Click());
  SetInjectedWriteFailure(0);
  EXPECT_TRUE(ShowedError(scene.platform, "Input/output error"));
  const auto names = NamesIn(dir.path());
  ASSERT_EQ(names.size(), 3u);
  // rfind with position 0 tests for a prefix. The temporary sorts first because of its leading
  // dot; the end of its name varies.
  EXPECT_EQ(names[0].rfind(".font1.fnt.tmp-", 0), 0u) << names[0];
  EXPECT_EQ(ReadBytes(dir.file(names[0])), font1()) << "the whole new content";

  // Flipping the byte makes the font differ from the temporary left behind, so the check below
  // shows that the current font was saved and not the leftover.
  SetFontByte(scene.form->document, 0, static_cast<Byte>(scene.form->document.ft()[0] ^ 0xFF));
  EXPECT_TRUE(scene.form->b_save1Click());
  EXPECT_EQ(ReadBytes(dir.file("other.fnt")), font1());
  EXPECT_EQ(NamesIn(dir.path()), (std::vector<std::string>{"font1.fnt", "other.fnt"}));
}

// A killed save leaves its temporary; the next save of the same target removes it, but
// not one a running save holds, nor anything of another name or kind.
TEST(SafeSave, TheNextSaveRemovesTheTemporariesKilledSavesLeft) {
  TempDir dir;
  const std::string target = dir.file("font.s");
  WriteBytes(target, kOld);
  // These two have the form of a temporary for this target, with six characters at the end, and
  // nobody holds them. They are the ones to be removed.
  for (const char* stale : {".font.s.tmp-AbC123", ".font.s.tmp-zz9999"}) WriteBytes(dir.file(stale), kOld);
  // Listed in sorted order, as NamesIn returns them. They are kept for different reasons: a
  // symbolic link, a lock, a suffix of seven characters, another target's name, and the target
  // itself.
  const std::vector<std::string> kept = {".font.s.tmp-Link00", ".font.s.tmp-Live00", ".font.s.tmp-toolong",
                                         ".other.s.tmp-AbC123", "font.s"};
  WriteBytes(dir.file(".font.s.tmp-toolong"), kOld);
  WriteBytes(dir.file(".other.s.tmp-AbC123"), kOld);
  // The name would fit a temporary, but a link is not a regular file and must stay.
  std::filesystem::create_symlink("font.s", dir.file(".font.s.tmp-Link00"));
  WriteBytes(dir.file(".font.s.tmp-Live00"), kOld);
  const int live = ::open(dir.file(".font.s.tmp-Live00").c_str(), O_RDONLY);
  // The lock stands for a save still running. flock belongs to the open file, so a second open
  // conflicts even within this process, and the lock is held until after the export below.
  ASSERT_EQ(::flock(live, LOCK_EX), 0);

  Scene scene;
  scene.chooseExport(1);
  scene.platform.files = {target};
  scene.exportForm.Button_ExportClick();
  ::close(live);
  EXPECT_TRUE(scene.platform.messages.empty());
  EXPECT_NE(ReadBytes(target), kOld);
  // Comparing the whole list checks both sides at once: the two stale files are gone and nothing
  // else was removed or added.
  EXPECT_EQ(NamesIn(dir.path()), kept);
}

}  // namespace
}  // namespace tessarin
