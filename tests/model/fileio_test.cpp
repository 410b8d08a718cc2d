// File access: bounded reads, atomic writes, name parts.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "TempDir.h"
#include "base/FileIO.h"

namespace tessarin {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Exercises the file layer that loading and saving rest on, using real files, pipes, devices and
// links in a temporary folder. Reads either take up to a limit or demand an exact block at an
// offset; writes must replace a file completely or leave it as it was. Failures are provoked by
// real conditions and by an injected error number, which is shared state that the fixture clears
// after each test. Most write tests also list the folder to show that no temporary file stays
// behind. The test data never contains a zero byte, so it cannot be mistaken for zero fill.
Bytes Counting(std::size_t n) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i % 251 + 1);
  return b;
}

bool Mentions(const IoStatus& status, const std::string& text) {
  return status.message.find(text) != std::string::npos;
}

// Gives each test a temporary folder and a check of its complete contents. Clearing the injected
// failure in TearDown matters because a failed ASSERT leaves the test body early and would
// otherwise pass the error on to later tests.
class FileIO : public ::testing::Test {
 protected:
  TempDir dir;
  void TearDown() override { SetInjectedWriteFailure(0); }
  // Nothing but the named entries is in the folder: no temporary files left behind.
  void ExpectOnly(std::initializer_list<const char*> names) {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(dir.path())) found.push_back(e.path().filename().string());
    // Neither the folder listing nor the caller's list has a dependable order, so both are sorted
    // before they are compared.
    std::sort(found.begin(), found.end());
    std::vector<std::string> want(names.begin(), names.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(found, want);
  }
};

TEST_F(FileIO, ReadsFailWithTheSystemsText) {
  std::uint8_t buffer[8];
  Bytes out;
  const std::string missing = dir.file("missing");
  // Both calls are made while the list is built, before the loop starts, so one loop checks the
  // two read functions alike.
  for (const IoStatus& s : {ReadPrefix(missing, 10, out), ReadExactAt(missing, 0, buffer)}) {
    EXPECT_FALSE(s);
    EXPECT_TRUE(Mentions(s, std::strerror(ENOENT))) << s.message;
    // The message must also name the file, in quotes and with its full path as given.
    EXPECT_TRUE(Mentions(s, "\"" + missing + "\"")) << s.message;
  }
  fs::create_directory(dir.path() / "folder");
  // On Linux a folder can be opened for reading and only the read itself fails, so this covers an
  // error that comes after a successful open.
  for (const IoStatus& s : {ReadPrefix(dir.file("folder"), 10, out), ReadExactAt(dir.file("folder"), 0, buffer)}) {
    EXPECT_FALSE(s);
    EXPECT_TRUE(Mentions(s, std::strerror(EISDIR))) << s.message;
  }
}

TEST_F(FileIO, ReadsOfPipesAndEndlessDevicesEnd) {
  // A pipe with no writer would block an ordinary open.
  ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
  std::uint8_t buffer[8];
  Bytes out;
  // An empty pipe counts as an empty file for the prefix read, which asks for at most 100 bytes.
  // The exact read needs 8 and so has to fail.
  EXPECT_TRUE(ReadPrefix(dir.file("pipe"), 100, out));
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(ReadExactAt(dir.file("pipe"), 0, buffer));

  // This device never reports an end, so only the limit can stop the read. The extra 5 bytes keep
  // the limit from being a round block size.
  ASSERT_TRUE(ReadPrefix("/dev/zero", 3 * 1024 * 1024 + 5, out));
  EXPECT_EQ(out.size(), 3u * 1024 * 1024 + 5);
}

TEST_F(FileIO, ReadPrefixTakesTheStartOfTheFile) {
  const Bytes file = Counting(200000);
  WriteBytes(dir.file("f"), file);
  // The old contents show that a read replaces the vector rather than adding to it.
  Bytes out = {1, 2, 3};
  ASSERT_TRUE(ReadPrefix(dir.file("f"), 70001, out));
  EXPECT_EQ(out, Bytes(file.begin(), file.begin() + 70001));
  // A limit beyond the end is no error: the file has 200000 bytes, the limit is 1048576, and the
  // whole file is returned.
  ASSERT_TRUE(ReadPrefix(dir.file("f"), 1 << 20, out));
  EXPECT_EQ(out, file);
  // A limit of zero succeeds and must still clear what the previous read left in the vector.
  ASSERT_TRUE(ReadPrefix(dir.file("f"), 0, out));
  EXPECT_TRUE(out.empty());
}

TEST_F(FileIO, ReadExactAtTakesAllOrFails) {
  const Bytes file = Counting(1030);
  WriteBytes(dir.file("f"), file);
  std::array<std::uint8_t, 8> eight{};
  ASSERT_TRUE(ReadExactAt(dir.file("f"), 1016, eight));
  EXPECT_TRUE(std::equal(eight.begin(), eight.end(), file.begin() + 1016));
  // The last offset that fits: 1022 + 8 = 1030, the size of the file.
  ASSERT_TRUE(ReadExactAt(dir.file("f"), 1022, eight));
  // The first offset is one too far, as 1023 + 8 = 1031. The last is the largest 64-bit number,
  // where adding 8 wraps round to 7, so a check on that sum would wrongly let it pass.
  for (const std::uint64_t offset : {std::uint64_t{1023}, std::uint64_t{1030}, std::uint64_t{1} << 40,
                                     std::uint64_t{0x7FFFFFFFFFFFFFFF}, ~std::uint64_t{0}}) {
    SCOPED_TRACE(offset);
    const IoStatus s = ReadExactAt(dir.file("f"), offset, eight);
    EXPECT_FALSE(s);
    EXPECT_TRUE(Mentions(s, "Read beyond end of file")) << s.message;
  }
}

TEST_F(FileIO, WriteFileAtomicCreatesAndReplaces) {
  const std::string f = dir.file("out.fnt");
  ASSERT_TRUE(WriteFileAtomic(f, Counting(5000)));
  EXPECT_EQ(ReadBytes(f), Counting(5000));
  // A shorter write leaves nothing of the longer file.
  ASSERT_TRUE(WriteFileAtomic(f, Counting(10)));
  EXPECT_EQ(ReadBytes(f), Counting(10));
  // Text goes through the same function as bytes; the string has 9 characters, and no closing zero
  // may be written with them.
  ASSERT_TRUE(WriteFileAtomic(f, std::string("{\"a\":\"b\"}")));
  EXPECT_EQ(ReadBytes(f).size(), 9u);
  // Writing nothing is a valid save and leaves an empty file rather than removing it.
  ASSERT_TRUE(WriteFileAtomic(f, Bytes{}));
  EXPECT_EQ(fs::file_size(f), 0u);
  ExpectOnly({"out.fnt"});

  // A name in the current folder, and one as long as the system allows.
  ASSERT_TRUE(WriteFileAtomic("bare.fnt", Counting(3)));
  // 255 bytes is the usual Linux limit for one name, so a temporary name made by adding to the
  // target's name would be refused.
  const std::string longest(255, 'n');
  ASSERT_TRUE(WriteFileAtomic(dir.file(longest), Counting(4))) << "the temporary name must fit too";
  EXPECT_EQ(ReadBytes(dir.file(longest)), Counting(4));
  // The file named without a folder must turn up here too, so the temporary folder has to be the
  // current one during the test.
  ExpectOnly({"out.fnt", "bare.fnt", longest.c_str()});
}

TEST_F(FileIO, AFailedWriteLeavesWhatWasThere) {
  const std::string f = dir.file("keep.fnt");
  WriteBytes(f, Counting(1024));
  for (const int error : {ENOSPC, EIO, EDQUOT}) {
    SetInjectedWriteFailure(error);
    // The new content is all zeros and the old has none, so even a partly overwritten file would
    // show in the comparison.
    const IoStatus s = WriteFileAtomic(f, Bytes(1024, 0));
    EXPECT_FALSE(s);
    EXPECT_TRUE(Mentions(s, std::strerror(error))) << s.message;
    EXPECT_EQ(ReadBytes(f), Counting(1024));
    ExpectOnly({"keep.fnt"});
  }
  // Has to come before the next cases; otherwise they would report the injected error instead of
  // the one their path causes.
  SetInjectedWriteFailure(0);

  struct Case {
    std::string path;
    std::string text;
  };
  fs::create_directory(dir.path() / "folder");
  // These paths fail by themselves: an empty name, a folder as the target, a folder that does not
  // exist, and a plain file used as a folder.
  const Case cases[] = {
      {"", std::strerror(ENOENT)},
      {dir.file("folder"), std::strerror(EISDIR)},
      {dir.file("no/such/x.fnt"), std::strerror(ENOENT)},
      {dir.file("keep.fnt/x.fnt"), std::strerror(ENOTDIR)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const IoStatus s = WriteFileAtomic(c.path, Bytes(3, 1));
    EXPECT_FALSE(s);
    EXPECT_TRUE(Mentions(s, c.text)) << s.message;
  }
  EXPECT_TRUE(fs::is_directory(dir.path() / "folder"));
  // A temporary file left inside the target folder would not show in the listing of the outer one.
  EXPECT_TRUE(fs::is_empty(dir.path() / "folder"));
  ExpectOnly({"keep.fnt", "folder"});
}

TEST_F(FileIO, AReplacedFileKeepsItsPermissionsAndLinks) {
  const std::string f = dir.file("mode.fnt");
  WriteBytes(f, Counting(4));
  fs::permissions(f, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // A replaced file could easily take the permissions of the new temporary file; here the old 0640
  // must carry over.
  ASSERT_TRUE(WriteFileAtomic(f, Counting(8)));
  EXPECT_EQ(fs::status(f).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  // The mask belongs to the whole process, so it is put back right after the write. A new file
  // normally starts from 0666, and without the bits of 027 that leaves 0640.
  const mode_t old = ::umask(027);
  ASSERT_TRUE(WriteFileAtomic(dir.file("new.fnt"), Counting(8)));
  ::umask(old);
  EXPECT_EQ(fs::status(dir.file("new.fnt")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  // Through a symbolic link: the file it names changes, the link stays.
  fs::create_directory(dir.path() / "real");
  WriteBytes(dir.file("real/target.fnt"), Counting(2));
  fs::create_symlink(dir.path() / "real" / "target.fnt", dir.path() / "link.fnt");
  ASSERT_TRUE(WriteFileAtomic(dir.file("link.fnt"), Counting(6)));
  EXPECT_TRUE(fs::is_symlink(dir.path() / "link.fnt"));
  EXPECT_EQ(ReadBytes(dir.file("real/target.fnt")), Counting(6));
  // Counts the folder of the real file, because a temporary file for a linked target may be made
  // there and not beside the link.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "real"), fs::directory_iterator()), 1);

  // A link to a file not made yet: the file is made where it points, relative to the link.
  fs::create_symlink("real/new.fnt", dir.path() / "ahead.fnt");
  ASSERT_TRUE(WriteFileAtomic(dir.file("ahead.fnt"), Counting(3)));
  EXPECT_TRUE(fs::is_symlink(dir.path() / "ahead.fnt"));
  EXPECT_EQ(ReadBytes(dir.file("real/new.fnt")), Counting(3));

  // Links in a ring are refused and stay as they were.
  fs::create_symlink("ring2.fnt", dir.path() / "ring1.fnt");
  fs::create_symlink("ring1.fnt", dir.path() / "ring2.fnt");
  // Following the links would never end, so the write must give up with the system's own error.
  const IoStatus ring = WriteFileAtomic(dir.file("ring1.fnt"), Counting(3));
  EXPECT_FALSE(ring);
  EXPECT_TRUE(Mentions(ring, std::strerror(ELOOP))) << ring.message;
  EXPECT_TRUE(fs::is_symlink(dir.path() / "ring1.fnt"));
  // The two entries are target.fnt and new.fnt, so neither the link to a new file nor the ring
  // left anything else there.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "real"), fs::directory_iterator()), 2);
}

TEST_F(FileIO, OnlyRegularFilesAreReplaced) {
  // A save aimed at a pipe must not put a plain file in its place.
  ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
  const IoStatus s = WriteFileAtomic(dir.file("pipe"), Counting(8));
  EXPECT_FALSE(s);
  EXPECT_TRUE(Mentions(s, "not a regular file")) << s.message;
  // Checks the type on disk as well as the message: a rename over the pipe would have turned it
  // into a regular file.
  EXPECT_TRUE(fs::is_fifo(dir.path() / "pipe"));
  ExpectOnly({"pipe"});
}

TEST(FileNames, PartsOfANameAsTheEditorUsesThem) {
  struct Case {
    std::string name, path, file, ext, display;
  };
  // Only a forward slash separates folders, so a name with backslashes stays whole as path and
  // file parts; the display name alone is also cut at the last backslash. A leading dot makes the
  // whole name an extension, and a closing dot gives just the dot.
  const Case cases[] = {
      {"/fonts/game.fn2", "/fonts/", "game.fn2", ".fn2", "game.fn2"},
      {"game.FN2", "", "game.FN2", ".FN2", "game.FN2"},
      {"a.b.c", "", "a.b.c", ".c", "a.b.c"},
      {"/a.b/noext", "/a.b/", "noext", "", "noext"},
      {"dir/", "dir/", "", "", ""},
      {"/", "/", "", "", ""},
      {"", "", "", "", ""},
      {".hidden", "", ".hidden", ".hidden", ".hidden"},
      {"C:\\x\\a.fnt", "", "C:\\x\\a.fnt", ".fnt", "a.fnt"},
      {"D:\\b.fnt", "", "D:\\b.fnt", ".fnt", "b.fnt"},
      {"mixed/dir\\x.atrview", "mixed/", "dir\\x.atrview", ".atrview", "x.atrview"},
      {"trailing.", "", "trailing.", ".", "trailing."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ExtractFilePath(c.name), c.path);
    EXPECT_EQ(ExtractFileName(c.name), c.file);
    EXPECT_EQ(ExtractFileExt(c.name), c.ext);
    EXPECT_EQ(DisplayFileName(c.name), c.display);
  }
  EXPECT_EQ(LowerCase("PACK.FN2"), "pack.fn2");
  // The bytes C3 84 are one letter in UTF-8. Changing either byte on its own could break the
  // character, so bytes outside ASCII pass through as they are.
  EXPECT_EQ(LowerCase("\xC3\x84X.ATRVIEW"), "\xC3\x84x.atrview") << "only ASCII letters change";
}

}  // namespace
}  // namespace tessarin
