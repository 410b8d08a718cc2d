#include "base/PrivateFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace tessarin {
namespace {

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }
std::string Reason(int error) { return std::string(". ") + std::strerror(error) + "."; }

IoStatus FolderFailure(const std::string& base, int error) {
  return IoStatus::Fail("Cannot create a temporary folder in " + Quoted(base) + Reason(error));
}

// A shared folder is safe for a folder of one's own only where nobody else may rename
// what stands in it: written by its owner alone, or with the sticky bit, and owned by this
// user or the superuser (the owner of a folder may rename anything in it).
IoStatus SafeBase(const std::string& base, const struct stat& st) {
  const std::string advice = " Set TMPDIR to a folder of your own.";
  if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (st.st_mode & S_ISVTX) == 0)
    return IoStatus::Fail("The temporary folder " + Quoted(base) +
                          " may be written by other users and has no sticky bit: anyone of them could replace "
                          "the editor's files there." + advice);
  if (st.st_uid != ::geteuid() && st.st_uid != 0)
    return IoStatus::Fail("The temporary folder " + Quoted(base) +
                          " belongs to another user, who could replace the editor's files there." + advice);
  return IoStatus::Ok();
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool WriteAll(int fd, std::span<const std::uint8_t> data, int& error) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = errno;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) == 0) return true;
  error = errno;
  return false;
}

// The folders that exist now, for RemoveEvery.
std::mutex g_liveLock;
std::vector<PrivateFolder*> g_live;

}  // namespace

IoStatus PrivateFolder::make() {
  if (descriptor_ >= 0) return IoStatus::Ok();
  const char* temporary = std::getenv("TMPDIR");
  std::string base = temporary != nullptr && *temporary != '\0' ? temporary : "/tmp";
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  const int baseFd = ::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (baseFd < 0) return FolderFailure(base, errno);
  struct stat st {};
  if (::fstat(baseFd, &st) != 0) {
    const int error = errno;
    ::close(baseFd);
    return FolderFailure(base, error);
  }
  if (IoStatus safe = SafeBase(base, st); !safe) {
    ::close(baseFd);
    return safe;
  }
  std::string name;
  int error = EEXIST;
  for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
    name = stem_ + "-" + RandomNameSuffix();
    error = ::mkdirat(baseFd, name.c_str(), S_IRWXU) == 0 ? 0 : errno;
  }
  if (error != 0) {
    ::close(baseFd);
    return FolderFailure(base, error);
  }
  const std::string folder = (base == "/" ? "" : base) + "/" + name;
  const int fd = ::openat(baseFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  // What the descriptor holds must be the folder just made: this user's, open to no one
  // else. Anything else is left alone.
  if (fd < 0 || ::fstat(fd, &st) != 0 || st.st_uid != ::geteuid() || (st.st_mode & (S_IRWXG | S_IRWXO)) != 0 ||
      ::fchmod(fd, S_IRWXU) != 0) {
    if (fd >= 0) ::close(fd);
    ::close(baseFd);
    return IoStatus::Fail("The folder " + Quoted(folder) + " is not the editor's own.");
  }
  base_ = baseFd;
  descriptor_ = fd;
  name_ = name;
  folder_ = folder + "/";
  const std::lock_guard lock(g_liveLock);
  g_live.push_back(this);
  return IoStatus::Ok();
}

bool PrivateFolder::atItsName() const {
  struct stat held {}, named {};
  return ::fstat(descriptor_, &held) == 0 && ::fstatat(base_, name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         S_ISDIR(named.st_mode) && SameFile(held, named);
}

IoStatus PrivateFolder::writeFile(const std::string& name, std::span<const std::uint8_t> data, std::string& path) {
  if (const IoStatus made = make(); !made) return made;
  path = folder_ + name;
  const std::string part = "." + name + ".part";
  ::unlinkat(descriptor_, part.c_str(), 0);
  const int fd = ::openat(descriptor_, part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return IoStatus::Fail("Cannot create file " + Quoted(path) + Reason(errno));
  int error = 0;
  struct stat written {};
  // The mode says it too, wherever the file is copied to.
  bool ok = WriteAll(fd, data, error) && ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && ::fstat(fd, &written) == 0;
  if (!ok && error == 0) error = errno;
  ::close(fd);
  if (ok && ::renameat(descriptor_, part.c_str(), descriptor_, name.c_str()) != 0) {
    ::unlinkat(descriptor_, part.c_str(), 0);
    return IoStatus::Fail("Cannot create file " + Quoted(path) + Reason(errno));
  }
  if (!ok) {
    ::unlinkat(descriptor_, part.c_str(), 0);
    return IoStatus::Fail("Cannot write file " + Quoted(path) + Reason(error));
  }
  if (std::find(files_.begin(), files_.end(), name) == files_.end()) files_.push_back(name);
  // Whoever is given the name must find this very file under it, not what a link that
  // took the folder's place leads to. Such a folder is given up; the next write makes a
  // new one.
  struct stat named {};
  if (::lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode) || !SameFile(named, written)) {
    const std::string folder = folder_.substr(0, folder_.size() - 1);
    remove();
    return IoStatus::Fail("The folder " + Quoted(folder) + " is no longer the one the editor made; nothing was left there.");
  }
  return IoStatus::Ok();
}

void PrivateFolder::remove() {
  if (descriptor_ < 0) return;
  for (const std::string& file : files_) ::unlinkat(descriptor_, file.c_str(), 0);
  // Not through a link, and not a folder that holds anything the editor did not make.
  if (atItsName()) ::unlinkat(base_, name_.c_str(), AT_REMOVEDIR);
  ::close(descriptor_);
  ::close(base_);
  descriptor_ = base_ = -1;
  files_.clear();
  name_.clear();
  folder_.clear();
  const std::lock_guard lock(g_liveLock);
  g_live.erase(std::remove(g_live.begin(), g_live.end(), this), g_live.end());
}

void PrivateFolder::RemoveEvery() {
  std::vector<PrivateFolder*> live;
  {
    const std::lock_guard lock(g_liveLock);
    live = g_live;
  }
  for (PrivateFolder* folder : live) folder->remove();
}

}  // namespace tessarin
