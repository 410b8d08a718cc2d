// The one way every file is written. A save replaces the content, not the file: the new
// bytes go to a temporary file beside the target and are flushed before the target is
// touched, then the temporary is renamed over the target, or, where a rename would change
// what the file is (its owner, group, mode, hard links or extended attributes), copied
// over it in place.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <random>
#include <string_view>
#include <vector>

#include "base/FileIO.h"

namespace tessarin {
namespace {

int g_injectedError = 0;
WriteStage g_injectedStage = WriteStage::Temporary;

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

IoStatus CreateFailure(const std::string& path, int error) {
  return IoStatus::Fail("Cannot create file " + Quoted(path) + ". " + std::strerror(error) + ".");
}

IoStatus WriteFailure(const std::string& path, int error) {
  return IoStatus::Fail("Cannot write file " + Quoted(path) + ". " + std::strerror(error) + ".");
}

bool Injected(WriteStage stage, int& error) {
  if (g_injectedError == 0 || g_injectedStage != stage) return false;
  error = g_injectedError;
  return true;
}

bool WriteAllAt(int fd, const std::uint8_t* data, std::size_t size, int& error) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pwrite(fd, data + done, size - done, static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// As many links as the system itself follows in one path.
constexpr int kMostLinkHops = 40;

// The file a chain of symbolic links ends at (the name itself when it is no link), so a
// save writes through a link as an in-place write would, and the link stays.
IoStatus ResolveLinks(const std::string& path, std::string& target) {
  target = path;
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
  return IoStatus::Ok();
}

// Temporary files are named ".NAME.tmp-" and six letters or digits, so the next save of
// NAME finds those a killed save left. The name part is cut so the whole stays within the
// system's limit.
std::string TempPrefix(const std::string& target) { return "." + ExtractFileName(target).substr(0, 200) + ".tmp-"; }
constexpr std::size_t kTempSuffix = 6;
constexpr std::string_view kTempLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool IsTempName(std::string_view name, std::string_view prefix) {
  if (name.size() != prefix.size() + kTempSuffix || name.substr(0, prefix.size()) != prefix) return false;
  for (const char c : name.substr(prefix.size()))
    if (kTempLetters.find(c) == std::string_view::npos) return false;
  return true;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The new content before it reaches the target. It is created without a name where the
// file system allows, so a save killed then leaves nothing; it gets a name only for the
// rename, or to survive as the complete new content while it is copied in place. While a
// save runs it holds a lock on its temporary, which tells a live one from one left behind.
class Temporary {
 public:
  Temporary(std::string folder, std::string prefix) : folder_(std::move(folder)), prefix_(std::move(prefix)) {}
  ~Temporary() {
    if (named_ && !keep_) ::unlink(name_.c_str());
    if (fd_ >= 0) ::close(fd_);
  }
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;

  int fd() const { return fd_; }
  const std::string& name() const { return name_; }

  bool create(int& error) {
    fd_ = ::open(folder_.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    // Naming an unnamed file goes through /proc; without it, or on a file system without
    // unnamed files, the temporary is named from the start.
    if (fd_ >= 0 && ::access("/proc/self/fd", X_OK) == 0) return lock(error);
    if (fd_ >= 0) ::close(fd_);
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::string name = folder_ + prefix_ + RandomNameSuffix();
      fd_ = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
      if (fd_ < 0 && errno == EEXIST) continue;
      if (fd_ < 0) break;
      name_ = name;
      named_ = true;
      if (!lock(error)) return false;
      // Another save's clean-up may have taken it for a stale one before the lock.
      struct stat mine {}, there {};
      if (::fstat(fd_, &mine) == 0 && ::lstat(name_.c_str(), &there) == 0 && SameFile(mine, there)) return true;
      ::close(fd_);
      fd_ = -1;
      named_ = false;
    }
    error = fd_ < 0 ? errno : EEXIST;
    return false;
  }

  // Gives the temporary a name of its own beside the target, or links it to `as` itself.
  bool name(int& error, const std::string& as = {}) {
    if (named_ && as.empty()) return true;
    const std::string proc = "/proc/self/fd/" + std::to_string(fd_);
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::string name = as.empty() ? folder_ + prefix_ + RandomNameSuffix() : as;
      const int done = named_ ? ::link(name_.c_str(), name.c_str())
                              : ::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
      if (done == 0) {
        if (!as.empty()) return true;
        name_ = name;
        named_ = true;
        return true;
      }
      if (errno != EEXIST || !as.empty()) break;
    }
    error = errno;
    return false;
  }

  // The temporary now is the target (renamed), or is kept as the only whole copy of the
  // new content.
  void release() { keep_ = true; }
  // Its content has reached the target.
  void discard() {
    if (named_) ::unlink(name_.c_str());
    named_ = false;
  }

 private:
  bool lock(int& error) {
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return true;
    error = errno;
    return false;
  }

  std::string folder_;
  std::string prefix_;
  std::string name_;
  int fd_ = -1;
  bool named_ = false;
  bool keep_ = false;
};

// Removes the temporaries of this target that saves killed earlier left behind: only the
// user's own regular files of the temporary's name pattern that no running save holds.
void RemoveStaleTemporaries(const std::string& folder, const std::string& prefix) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  const int dirFd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsTempName(entry->d_name, prefix)) continue;
    const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat held {}, there {};
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstatat(dirFd, entry->d_name, &there, AT_SYMLINK_NOFOLLOW) == 0 &&
        SameFile(held, there)) {
      ::unlinkat(dirFd, entry->d_name, 0);
    }
    ::close(fd);
  }
  ::closedir(dir);
}

// Flushes the folder, so a name made or changed in it survives a power loss. A file
// system that cannot flush folders says so with EINVAL; that is no failure of the save.
bool SyncFolder(const std::string& folder, int& error) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
  if (!ok) error = errno;
  ::close(fd);
  return ok;
}

// Gives the temporary what the target is: owner, group, mode and extended attributes
// (with them ACLs and security labels). False when any of them cannot be had: then only
// a copy in place keeps them.
bool TakeOver(int fd, const std::string& target, const struct stat& st) {
  struct stat now {};
  if (::fstat(fd, &now) != 0) return false;
  if ((now.st_uid != st.st_uid || now.st_gid != st.st_gid) && ::fchown(fd, st.st_uid, st.st_gid) != 0) return false;
  if (::fchmod(fd, st.st_mode & 07777) != 0) return false;
  const ssize_t listSize = ::listxattr(target.c_str(), nullptr, 0);
  if (listSize < 0 && errno != ENOTSUP) return false;
  if (listSize > 0) {
    std::vector<char> names(static_cast<std::size_t>(listSize));
    const ssize_t got = ::listxattr(target.c_str(), names.data(), names.size());
    if (got < 0) return false;
    for (std::size_t at = 0; at < static_cast<std::size_t>(got); at += std::strlen(names.data() + at) + 1) {
      const char* name = names.data() + at;
      const ssize_t size = ::getxattr(target.c_str(), name, nullptr, 0);
      if (size < 0) return false;
      std::vector<char> value(static_cast<std::size_t>(size));
      const ssize_t read = ::getxattr(target.c_str(), name, value.data(), value.size());
      if (read < 0 || ::fsetxattr(fd, name, value.data(), static_cast<std::size_t>(read), 0) != 0) return false;
    }
  }
  // An access list written last sets the mode's group bits again; what counts is the end.
  return ::fstat(fd, &now) == 0 && now.st_uid == st.st_uid && now.st_gid == st.st_gid &&
         (now.st_mode & 07777) == (st.st_mode & 07777);
}

// Writes the new content over the target's own bytes. The temporary keeps the whole new
// content meanwhile, and stays if the copy, once begun, does not complete.
IoStatus CopyInPlace(const std::string& path, const std::string& target, const struct stat& st,
                     std::span<const std::uint8_t> data, Temporary& temp) {
  int error = 0;
  if (!temp.name(error)) return CreateFailure(path, error);
  const int fd = ::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return CreateFailure(path, errno);
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || !SameFile(opened, st)) {
    ::close(fd);
    return CreateFailure(path, EAGAIN);  // the target was exchanged under the save
  }
  bool ok = true;
  if (Injected(WriteStage::InPlaceCopy, error)) {
    WriteAllAt(fd, data.data(), data.size() / 2, error);
    ok = false;
  }
  ok = ok && WriteAllAt(fd, data.data(), data.size(), error);
  if (ok && ::ftruncate(fd, static_cast<off_t>(data.size())) != 0) {
    error = errno;
    ok = false;
  }
  if (ok && ::fsync(fd) != 0) {
    error = errno;
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    error = errno;
    ok = false;
  }
  if (!ok) {
    temp.release();
    return WriteFailure(path, error);
  }
  return IoStatus::Ok();
}

// Why the file that stands at the target may not be replaced by a save, or nothing.
IoStatus RefusedTarget(const std::string& path, const std::string& target, const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return CreateFailure(path, EISDIR);
  // The rename would put a plain file in place of a device, a pipe or a socket.
  if (!S_ISREG(st.st_mode)) return IoStatus::Fail("Cannot create file " + Quoted(path) + ". It is not a regular file.");
  // A file the user cannot write is protected on purpose, even where the folder would
  // allow a rename over it.
  if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return CreateFailure(path, errno);
  return IoStatus::Ok();
}

std::string FolderOf(const std::string& target) {
  return ExtractFilePath(target).empty() ? std::string("./") : ExtractFilePath(target);
}

}  // namespace

IoStatus CheckWriteTarget(const std::string& path, std::string& target) {
  if (path.empty()) return CreateFailure(path, ENOENT);
  if (IoStatus resolved = ResolveLinks(path, target); !resolved) return resolved;
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0)
    if (IoStatus refused = RefusedTarget(path, target, st); !refused) return refused;
  // The temporary is made in the target's folder, and renamed there.
  if (::faccessat(AT_FDCWD, FolderOf(target).c_str(), W_OK | X_OK, AT_EACCESS) != 0) return CreateFailure(path, errno);
  return IoStatus::Ok();
}

IoStatus WriteFileAtomic(const std::string& path, std::span<const std::uint8_t> data, WriteMode mode) {
  if (path.empty()) return CreateFailure(path, ENOENT);
  std::string target = path;
  struct stat st {};
  bool exists = false;
  if (mode == WriteMode::FollowLinks) {
    if (IoStatus resolved = ResolveLinks(path, target); !resolved) return resolved;
    exists = ::stat(target.c_str(), &st) == 0;
  } else {
    exists = ::lstat(target.c_str(), &st) == 0;
    // Nothing may stand at the name, not even a link to nowhere.
    if (exists && mode == WriteMode::CreateOnly) return IoStatus::Ok();
    if (exists && S_ISLNK(st.st_mode)) return CreateFailure(path, ELOOP);
  }
  if (exists)
    if (IoStatus refused = RefusedTarget(path, target, st); !refused) return refused;

  const std::string folder = FolderOf(target);
  const std::string prefix = TempPrefix(target);
  Temporary temp(folder, prefix);
  int error = 0;
  if (!temp.create(error)) return CreateFailure(path, error);
  bool ok = WriteAllAt(temp.fd(), data.data(), data.size(), error);
  if (ok && Injected(WriteStage::Temporary, error)) ok = false;
  if (ok && ::fsync(temp.fd()) != 0) {
    error = errno;
    ok = false;
  }
  if (!ok) return WriteFailure(path, error);

  // The program's own files are replaced by a new one whatever the old one was linked to;
  // the user's files keep what they are.
  const bool inPlace = exists && mode == WriteMode::FollowLinks && (st.st_nlink > 1 || !TakeOver(temp.fd(), target, st));
  if (inPlace) {
    if (IoStatus copied = CopyInPlace(path, target, st, data, temp); !copied) return copied;
    temp.discard();
  } else {
    if (!exists) {
      const mode_t mask = ::umask(0);
      ::umask(mask);
      ::fchmod(temp.fd(), 0666 & ~mask);
    } else if (mode != WriteMode::FollowLinks) {
      ::fchmod(temp.fd(), st.st_mode & 07777);
    }
    if (mode == WriteMode::CreateOnly) {
      // A link, unlike a rename, never replaces what appeared at the name meanwhile.
      if (!temp.name(error, target)) return error == EEXIST ? IoStatus::Ok() : CreateFailure(path, error);
    } else {
      if (!temp.name(error)) return CreateFailure(path, error);
      if (::rename(temp.name().c_str(), target.c_str()) != 0) return CreateFailure(path, errno);
      temp.release();
    }
  }
  if (!SyncFolder(folder, error)) return WriteFailure(path, error);
  RemoveStaleTemporaries(folder, prefix);
  return IoStatus::Ok();
}

IoStatus WriteFileAtomic(const std::string& path, const std::string& text, WriteMode mode) {
  return WriteFileAtomic(
      path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), mode);
}

std::string RandomNameSuffix() {
  static std::mt19937_64 random{std::random_device{}()};
  std::string suffix;
  for (std::size_t i = 0; i < kTempSuffix; ++i) suffix.push_back(kTempLetters[random() % kTempLetters.size()]);
  return suffix;
}

void SetInjectedWriteFailure(int error, WriteStage stage) {
  g_injectedError = error;
  g_injectedStage = stage;
}

}  // namespace tessarin
