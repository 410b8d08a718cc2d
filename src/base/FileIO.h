#pragma once
// File access for every handler: bounded reads, atomic writes, and the system's text for
// each failure, worded the way the user sees it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tessarin {

struct IoStatus {
  bool ok = true;
  std::string message;  // the system's text for the failure, for the user
  explicit operator bool() const { return ok; }
  static IoStatus Ok() { return {}; }
  static IoStatus Fail(std::string text) { return {false, std::move(text)}; }
};

// Reads at most maxBytes from the start of the file.
IoStatus ReadPrefix(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out);

// A file read from its start, piece after piece, for readers that take what they need as
// they go instead of holding the whole file. Opened as every read here opens, so a named
// pipe never blocks and a read stops where no more data is ready.
class SequentialFile {
 public:
  explicit SequentialFile(const std::string& path);
  ~SequentialFile();
  SequentialFile(const SequentialFile&) = delete;
  SequentialFile& operator=(const SequentialFile&) = delete;

  // Whether the file opened, or the system's text why not.
  const IoStatus& opened() const { return opened_; }
  // The size of a regular file; -1 for a pipe or a device, whose end shows only when read.
  long long regularSize() const { return regularSize_; }
  // Reads until dest is full, the end of the file, or no more data is ready; count
  // receives how many bytes that was.
  IoStatus read(std::span<std::uint8_t> dest, std::size_t& count);

 private:
  std::string path_;
  int fd_ = -1;
  IoStatus opened_;
  long long regularSize_ = -1;
};

// Reads exactly dest.size() bytes at the offset; a file too short for them is a failure
// ("Read beyond end of file").
IoStatus ReadExactAt(const std::string& path, std::uint64_t offset, std::span<std::uint8_t> dest);

// What a write may do to the name it is given.
enum class WriteMode {
  // The user's files: through symbolic links to the file they name, keeping its owner,
  // group, mode, hard links and extended attributes.
  FollowLinks,
  // The files the program writes by itself: never through a link, only over a regular
  // file, which is replaced by a new one.
  OwnFile,
  // The same, written only when nothing at all stands at the name (a link to nowhere
  // neither); otherwise nothing is written and the result is success.
  CreateOnly,
};

// Replaces the file's content with data, or creates it. The data goes to a temporary
// file in the same folder and is flushed first, so a full disk is found before the target
// is touched; then it is renamed over the target, or copied over it in place where a
// rename would change what the file is. A file the user may not write is refused. A failed
// write leaves what was there untouched; no temporary outlives a successful save of the
// same target.
IoStatus WriteFileAtomic(const std::string& path, std::span<const std::uint8_t> data,
                         WriteMode mode = WriteMode::FollowLinks);
IoStatus WriteFileAtomic(const std::string& path, const std::string& text,
                         WriteMode mode = WriteMode::FollowLinks);

// Six letters or digits, new each time: the variable part of a name nobody can guess.
std::string RandomNameSuffix();

// What a save of `path` (WriteMode::FollowLinks) would write, found before anything is
// written: `target` becomes the file its chain of symbolic links ends at, which need not
// exist yet; a folder, a pipe, a device, a file the user may not write, and a folder
// that is missing or closed to the user are refused with the text the save would give.
IoStatus CheckWriteTarget(const std::string& path, std::string& target);

bool FileExists(const std::string& path);
// The name is a regular file itself (no link) and holds exactly these bytes.
bool IsRegularFileHolding(const std::string& path, std::span<const std::uint8_t> bytes);

// Test hook: makes the next atomic writes fail with this errno (0 = off), as a full
// disk or a failing device would, while the temporary file is written or halfway
// through a copy in place.
enum class WriteStage { Temporary, InPlaceCopy };
void SetInjectedWriteFailure(int error, WriteStage stage = WriteStage::Temporary);

// Name parts, '/' being the separator of this system.
std::string ExtractFilePath(const std::string& name);  // folder with trailing '/', or ""
std::string ExtractFileName(const std::string& name);  // after the last '/'
std::string ExtractFileExt(const std::string& name);   // from the last '.' of the file name, or ""
// The file-name part of a name written on any system: after the last '/' or '\'.
std::string DisplayFileName(const std::string& name);
std::string LowerCase(std::string text);

}  // namespace tessarin
