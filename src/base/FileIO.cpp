/*
 * Reads files through one pair of helpers, OpenForReading and ReadLoop, and turns system errors
 * into an IoStatus with text for the user. ReadPrefix collects a bounded start of a file,
 * ReadExactAt demands a full block at an offset, and SequentialFile keeps its descriptor open
 * between reads. Since ReadLoop treats "no data ready" like the end of the file, a short count
 * alone doesn't tell the two apart. The name functions at the end work on the text only.
 */
#include "base/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>

namespace tessarin {
namespace {

std::string SystemText(int error) { return std::strerror(error); }

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// The error number comes in by value, so building the message can't change errno before it is
// used.
IoStatus OpenFailure(const std::string& path, int error) {
  return IoStatus::Fail("Cannot open file " + Quoted(path) + ". " + SystemText(error) + ".");
}

// Opening never blocks (a named pipe without a writer would hang an ordinary open), and
// reads stop at the first moment no data is ready.
int OpenForReading(const std::string& path) {
  return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

// Closes the descriptor on every way out of a function. It must not be copied, or the same
// descriptor would be closed twice.
struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// Reads until dest is full, the end of the file, or no more data is ready.
bool ReadLoop(int fd, std::uint8_t* dest, std::size_t size, std::size_t& count, int& error) {
  count = 0;
  while (count < size) {
    const ssize_t n = ::read(fd, dest + count, size - count);
    if (n > 0) {
      count += static_cast<std::size_t>(n);
    } else if (n == 0) {
      break;
    } else if (errno == EINTR) {
      // A signal came before any byte was read, so the same read is tried again.
      continue;
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      break;
    } else {
      error = errno;
      return false;
    }
  }
  return true;
}

}  // namespace

IoStatus ReadPrefix(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out) {
  out.clear();
  Fd f{OpenForReading(path)};
  if (f.fd < 0) return OpenFailure(path, errno);
  // Grow with what arrives instead of trusting a size, so huge or endless files cost
  // no more than maxBytes.
  std::size_t count = 0;
  int error = 0;
  while (count < maxBytes) {
    // Small first: most files the editor reads are a few kilobytes.
    const std::size_t chunk = std::min<std::size_t>(maxBytes - count, count == 0 ? 8 * 1024 : count);
    out.resize(count + chunk);
    std::size_t got = 0;
    if (!ReadLoop(f.fd, out.data() + count, chunk, got, error)) {
      out.clear();
      return IoStatus::Fail("Cannot read file " + Quoted(path) + ". " + SystemText(error) + ".");
    }
    count += got;
    if (got < chunk) break;
  }
  // Drops the tail that was sized for the last chunk but not filled.
  out.resize(count);
  return IoStatus::Ok();
}

IoStatus ReadExactAt(const std::string& path, std::uint64_t offset, std::span<std::uint8_t> dest) {
  Fd f{OpenForReading(path)};
  if (f.fd < 0) return OpenFailure(path, errno);
  // The offset is checked before the cast, as off_t is signed. Seeking past the end of a regular
  // file succeeds; the short count below is what finds that out.
  if (offset > static_cast<std::uint64_t>(LLONG_MAX) ||
      ::lseek(f.fd, static_cast<off_t>(offset), SEEK_SET) < 0) {
    return IoStatus::Fail("Read beyond end of file " + Quoted(path) + ".");
  }
  std::size_t count = 0;
  int error = 0;
  if (!ReadLoop(f.fd, dest.data(), dest.size(), count, error))
    return IoStatus::Fail("Cannot read file " + Quoted(path) + ". " + SystemText(error) + ".");
  if (count < dest.size()) return IoStatus::Fail("Read beyond end of file " + Quoted(path) + ".");
  return IoStatus::Ok();
}

// A failed open doesn't throw: its status is kept in opened_, and each read returns it with a
// count of 0.
SequentialFile::SequentialFile(const std::string& path) : path_(path), fd_(OpenForReading(path)) {
  if (fd_ < 0) {
    opened_ = OpenFailure(path, errno);
    return;
  }
  struct stat st {};
  // Asks the open descriptor, not the name, so the size belongs to the file being read even if the
  // name is replaced meanwhile.
  if (::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) regularSize_ = static_cast<long long>(st.st_size);
}

SequentialFile::~SequentialFile() {
  if (fd_ >= 0) ::close(fd_);
}

IoStatus SequentialFile::read(std::span<std::uint8_t> dest, std::size_t& count) {
  count = 0;
  if (fd_ < 0) return opened_;
  int error = 0;
  if (!ReadLoop(fd_, dest.data(), dest.size(), count, error))
    return IoStatus::Fail("Cannot read file " + Quoted(path_) + ". " + SystemText(error) + ".");
  return IoStatus::Ok();
}

// Follows links, so a link to nowhere doesn't count as existing, while a folder does.
bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

bool IsRegularFileHolding(const std::string& path, std::span<const std::uint8_t> bytes) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) != bytes.size())
    return false;
  std::vector<std::uint8_t> held;
  // One byte more than expected is asked for, so a file that grew after the size check compares as
  // different.
  return ReadPrefix(path, bytes.size() + 1, held) && std::equal(held.begin(), held.end(), bytes.begin(), bytes.end());
}

std::string ExtractFilePath(const std::string& name) {
  const auto slash = name.rfind('/');
  return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

std::string ExtractFileName(const std::string& name) {
  const auto slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// The folder is removed first, so a dot in its name doesn't count: "a.b/c" gives "", "x.tar.gz"
// gives ".gz", and ".profile" is all extension.
std::string ExtractFileExt(const std::string& name) {
  const std::string file = ExtractFileName(name);
  const auto dot = file.rfind('.');
  return dot == std::string::npos ? std::string() : file.substr(dot);
}

std::string DisplayFileName(const std::string& name) {
  const auto sep = name.find_last_of("/\\");
  return sep == std::string::npos ? name : name.substr(sep + 1);
}

// Changes ASCII letters only, whatever the locale, so the bytes of UTF-8 characters beyond ASCII
// stay as they are.
std::string LowerCase(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return text;
}

}  // namespace tessarin
