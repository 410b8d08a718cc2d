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

int g_injectedWriteFailure = 0;

std::string SystemText(int error) { return std::strerror(error); }

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

IoStatus OpenFailure(const std::string& path, int error) {
  return IoStatus::Fail("Cannot open file " + Quoted(path) + ". " + SystemText(error) + ".");
}

IoStatus CreateFailure(const std::string& path, int error) {
  return IoStatus::Fail("Cannot create file " + Quoted(path) + ". " + SystemText(error) + ".");
}

// Opening never blocks (a named pipe without a writer would hang an ordinary open), and
// reads stop at the first moment no data is ready.
int OpenForReading(const std::string& path) {
  return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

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

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size, int& error) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

IoStatus ReadAtMost(const std::string& path, std::span<std::uint8_t> dest, std::size_t& count) {
  count = 0;
  Fd f{OpenForReading(path)};
  if (f.fd < 0) return OpenFailure(path, errno);
  int error = 0;
  if (!ReadLoop(f.fd, dest.data(), dest.size(), count, error))
    return IoStatus::Fail("Cannot read file " + Quoted(path) + ". " + SystemText(error) + ".");
  return IoStatus::Ok();
}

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
  out.resize(count);
  return IoStatus::Ok();
}

IoStatus ReadExactAt(const std::string& path, std::uint64_t offset, std::span<std::uint8_t> dest) {
  Fd f{OpenForReading(path)};
  if (f.fd < 0) return OpenFailure(path, errno);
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

// As many links as the system itself follows in one path.
constexpr int kMostLinkHops = 40;

IoStatus WriteFileAtomic(const std::string& path, std::span<const std::uint8_t> data) {
  if (path.empty()) return CreateFailure(path, ENOENT);
  // Write through a symbolic link to the file it names, as an in-place write would; a
  // link to a file not there yet creates that file, and the link stays.
  std::string target = path;
  struct stat st {};
  for (int hops = 0; ::lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode); ++hops) {
    if (hops == kMostLinkHops) return CreateFailure(path, ELOOP);
    std::array<char, 4096> link{};
    const ssize_t length = ::readlink(target.c_str(), link.data(), link.size());
    if (length < 0) return CreateFailure(path, errno);
    if (length == 0 || static_cast<std::size_t>(length) >= link.size()) return CreateFailure(path, ENAMETOOLONG);
    std::string next(link.data(), static_cast<std::size_t>(length));
    target = next.front() == '/' ? next : ExtractFilePath(target) + next;
  }

  mode_t mode;
  if (::stat(target.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return CreateFailure(path, EISDIR);
    // The rename would put a plain file in place of a device, a pipe or a socket.
    if (!S_ISREG(st.st_mode))
      return IoStatus::Fail("Cannot create file " + Quoted(path) + ". It is not a regular file.");
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }

  // The temporary name must stay within the system's limit even when the target's is
  // near it.
  const std::string folder = ExtractFilePath(target);
  const std::string stem = ExtractFileName(target).substr(0, 200);
  std::string temp = (folder.empty() ? std::string("./") : folder) + "." + stem + ".tmp-XXXXXX";
  std::vector<char> pattern(temp.begin(), temp.end());
  pattern.push_back('\0');
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return CreateFailure(path, errno);
  const std::string tempName(pattern.data());

  int error = 0;
  bool ok = WriteAll(fd, data.data(), data.size(), error);
  if (ok && g_injectedWriteFailure != 0) {
    error = g_injectedWriteFailure;
    ok = false;
  }
  if (ok && ::fsync(fd) != 0) {
    error = errno;
    ok = false;
  }
  ::fchmod(fd, mode);
  if (::close(fd) != 0 && ok) {
    error = errno;
    ok = false;
  }
  if (!ok) {
    ::unlink(tempName.c_str());
    return IoStatus::Fail("Cannot write file " + Quoted(path) + ". " + SystemText(error) + ".");
  }
  if (::rename(tempName.c_str(), target.c_str()) != 0) {
    error = errno;
    ::unlink(tempName.c_str());
    return CreateFailure(path, error);
  }
  return IoStatus::Ok();
}

IoStatus WriteFileAtomic(const std::string& path, const std::string& text) {
  return WriteFileAtomic(path, std::span<const std::uint8_t>(
                                   reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

void SetInjectedWriteFailure(int error) { g_injectedWriteFailure = error; }

std::string ExtractFilePath(const std::string& name) {
  const auto slash = name.rfind('/');
  return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

std::string ExtractFileName(const std::string& name) {
  const auto slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

std::string ExtractFileExt(const std::string& name) {
  const std::string file = ExtractFileName(name);
  const auto dot = file.rfind('.');
  return dot == std::string::npos ? std::string() : file.substr(dot);
}

std::string DisplayFileName(const std::string& name) {
  const auto sep = name.find_last_of("/\\");
  return sep == std::string::npos ? name : name.substr(sep + 1);
}

std::string LowerCase(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return text;
}

std::string ProgramFolder() {
  char buffer[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return "./";
  buffer[n] = '\0';
  return ExtractFilePath(std::string(buffer, static_cast<std::size_t>(n)));
}

}  // namespace tessarin
