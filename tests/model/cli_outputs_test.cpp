// The outputs of tessarin-cli convert, three files from one name: none may be written over
// another, whatever links and names the folder holds, and an output that cannot be written
// stops the command before any file is.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>

#include "cli_support.h"
#include "ordinary_user.h"
#include "picture/PictureFile.h"

namespace tessarin {
namespace {

using namespace tessarin::testing;
namespace fs = std::filesystem;

// Every entry of the folder as it stands: a file's content, a link's target, or its kind.
std::map<std::string, std::string> FolderState(const TempDir& dir) {
  std::map<std::string, std::string> state;
  // The iterator does not descend into linked folders by default, so a link such as sub/up, which
  // points back to its parent, is one entry and not an endless walk.
  for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
    const std::string name = fs::relative(entry.path(), dir.path()).string();
    // Entries of these two names are left out, so a run that creates or changes them still
    // compares equal.
    if (name == "cli.out" || name == "cli.err") continue;
    // symlink_status looks at the entry itself. A status that followed links would report the
    // target, or not found for a dangling link, and a replaced link could go unnoticed.
    const fs::file_status status = entry.symlink_status();
    if (fs::is_symlink(status))
      state[name] = "link to " + fs::read_symlink(entry.path()).string();
    else if (fs::is_regular_file(status))
      state[name] = "file of " + std::to_string(fs::file_size(entry.path())) + " bytes, hash " +
                    std::to_string(std::hash<std::string>{}(ReadText(entry.path().string())));
    else
      state[name] = fs::is_directory(status) ? "folder" : "other";
  }
  return state;
}

TEST(CliOutputs, ConvertRefusesOutputsThatMeetOrCannotBeWrittenBeforeWritingAny) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas capture nothing and use bare names. These resolve
    // in the case's folder, which has to be the working directory by then.
    void (*make)();
    // 2 where two outputs turn out to be one file, 1 where an output cannot be created.
    int status;
    const char* says;
    const char* output = "o.atrview";
  } cases[] = {
      {"o-1.fnt a link to o.atrview",
       [] {
         WriteText("o.atrview", "a view");
         fs::create_symlink("o.atrview", "o-1.fnt");
       },
       2, "o.atrview: the same file as o-1.fnt"},
      {"o-1.fnt a hard link of o-2.fnt",
       [] {
         // A hard link has no target to follow: both names are equal entries for one file, so
         // comparing resolved paths would not show that they meet.
         WriteText("o-2.fnt", "a font");
         fs::create_hard_link("o-2.fnt", "o-1.fnt");
       },
       2, "o-2.fnt: the same file as o-1.fnt"},
      {"o.atrview a link to o-1.fnt",
       [] {
         WriteText("o-1.fnt", "a font");
         fs::create_symlink("o-1.fnt", "o.atrview");
       },
       2, "o.atrview: the same file as o-1.fnt"},
      {"o-1.fnt a link to nowhere but the name of o.atrview", [] { fs::create_symlink("o.atrview", "o-1.fnt"); }, 2,
       "o.atrview: the same file as o-1.fnt"},
      {"o-2.fnt a link through a folder link to the name of o-1.fnt",
       [] {
         // sub/up leads back to the folder itself, so sub/up/o-1.fnt is o-1.fnt there. That file
         // does not exist yet, so the clash has to be found from the names alone.
         fs::create_directory("sub");
         fs::create_symlink("..", "sub/up");
         fs::create_symlink("sub/up/o-1.fnt", "o-2.fnt");
       },
       2, "o-2.fnt: the same file as o-1.fnt"},
      {"o-2.fnt a folder",
       [] {
         // The first font exists and could be written, so a command that wrote it before looking
         // at o-2.fnt would change its size and hash in FolderState.
         WriteText("o-1.fnt", "a font");
         fs::create_directory("o-2.fnt");
       },
       1, "Cannot create file \"o-2.fnt\". Is a directory."},
      {"o.atrview a pipe",
       [] {
         WriteText("o-1.fnt", "a font");
         // Opening a pipe for writing normally waits for a reader, so the kind has to be found
         // without such an open.
         ASSERT_EQ(::mkfifo("o.atrview", 0644), 0);
       },
       1, "Cannot create file \"o.atrview\". It is not a regular file."},
      {"o-2.fnt a link to a device", [] { fs::create_symlink("/dev/null", "o-2.fnt"); }, 1,
       "Cannot create file \"o-2.fnt\". It is not a regular file."},
      // A map's outputs are checked as a view's.
      {"o-1.fnt a link to o.atrmap",
       [] {
         WriteText("o.atrmap", "a map");
         fs::create_symlink("o.atrmap", "o-1.fnt");
       },
       2, "o.atrmap: the same file as o-1.fnt", "o.atrmap"},
      {"o.atrmap a pipe",
       [] {
         WriteText("o-1.fnt", "a font");
         ASSERT_EQ(::mkfifo("o.atrmap", 0644), 0);
       },
       1, "Cannot create file \"o.atrmap\". It is not a regular file.", "o.atrmap"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    WriteBytes("pic.png", WritePng(Canvas(16, 8)));
    c.make();
    // Taken after make(), so the links and files of the case belong to the state that must
    // survive.
    const std::map<std::string, std::string> before = FolderState(dir);
    const CliRun run = RunCli(dir, {"convert", "pic.png", c.output});
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err.rfind("tessarin-cli: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(FolderState(dir), before);
  }
}

// A font the user has made read-only is protected on purpose; the first font is not
// written either.
TEST(CliOutputs, ConvertStopsAtAWriteProtectedOutputBeforeWritingAny) {
  // Root may write a file whatever its mode, so under root the command runs as user 1600;
  // otherwise the current user serves.
  const Identity user = ::geteuid() == 0 ? Identity{1600, 1600, {}} : Identity{::geteuid(), ::getegid(), {}};
  if (const std::string why = CannotActAs(user, TESSARIN_CLI); !why.empty()) GTEST_SKIP() << why;
  TempDir dir;
  const std::string folder = FolderFor(dir, "mine", user.uid, user.gid, 0755);
  WriteBytes(folder + "/pic.png", WritePng(Canvas(16, 8)));
  const std::string protectedFont = folder + "/o-2.fnt";
  WriteText(protectedFont, "old");
  // The file was created by the test's own user, so under root it has to be handed over for the
  // command's user to be its owner.
  ASSERT_EQ(::chown(protectedFont.c_str(), user.uid, user.gid), 0);
  ::chmod(protectedFont.c_str(), 0444);
  EXPECT_EQ(RunAs(user, {TESSARIN_CLI, "convert", folder + "/pic.png", folder + "/o.atrview"}, "/dev/null",
                  dir.file("err")),
            1);
  // The whole text is compared, so a second line or another file's name fails too.
  EXPECT_EQ(ReadText(dir.file("err")), "tessarin-cli: Cannot create file \"" + protectedFont + "\". Permission denied.\n");
  EXPECT_EQ(ReadText(protectedFont), "old");
  EXPECT_FALSE(fs::exists(folder + "/o-1.fnt"));
}

// Links that lead each output to a file of its own are written through, as every save is.
TEST(CliOutputs, ConvertWritesThroughLinksToFilesOfTheirOwn) {
  TempDir dir;
  WriteBytes("pic.png", WritePng(Canvas(16, 8)));
  fs::create_directory("fonts");
  // The target does not exist yet: the conversion has to create it through the link.
  fs::create_symlink("fonts/first.fnt", "o-1.fnt");
  // Three bytes of old content, so the size of 1024 below shows that the file behind the link was
  // rewritten.
  WriteText("fonts/second.fnt", "old");
  fs::create_symlink("fonts/second.fnt", "o-2.fnt");
  const CliRun run = RunCli(dir, {"convert", "pic.png", "o.atrview"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(fs::file_size("fonts/first.fnt"), 1024u);
  EXPECT_EQ(fs::file_size("fonts/second.fnt"), 1024u);
  // Saving by renaming a new file over the name would leave a regular file here instead of the
  // link.
  EXPECT_TRUE(fs::is_symlink("o-1.fnt"));
  EXPECT_TRUE(fs::is_symlink("o-2.fnt"));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("o.atrview")));
}

}  // namespace
}  // namespace tessarin
