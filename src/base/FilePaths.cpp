#include "base/FilePaths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "base/FileIO.h"

namespace tessarin {
namespace fs = std::filesystem;

namespace {

// Where a name that need not exist leads: its own links followed (a bounded number, as the
// system follows them), then its folder with every link in it resolved.
fs::path Place(const std::string& name) {
  std::error_code ec;
  fs::path path = fs::absolute(name, ec);
  if (ec) return fs::path(name).lexically_normal();
  for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(path, ec)); ++hops) {
    const fs::path target = fs::read_symlink(path, ec);
    if (ec) break;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  const fs::path folder = fs::weakly_canonical(path.parent_path(), ec);
  return ec ? path.lexically_normal() : folder / path.filename();
}

}  // namespace

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  const bool hasA = ::stat(a.c_str(), &sa) == 0, hasB = ::stat(b.c_str(), &sb) == 0;
  if (hasA && hasB) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  return !hasA && !hasB && Place(a) == Place(b);
}

std::string NameFromFolder(const std::string& path, const std::string& folder) {
  if (path.empty()) return path;
  std::error_code ec;
  const fs::path file = fs::absolute(path, ec);
  if (ec) return path;
  const fs::path fileFolder = fs::weakly_canonical(file.parent_path(), ec);
  if (ec) return file.lexically_normal().string();
  const fs::path base = fs::weakly_canonical(fs::absolute(folder.empty() ? "." : folder, ec), ec);
  if (ec) return file.lexically_normal().string();
  const fs::path relative = (fileFolder / file.filename()).lexically_relative(base);
  if (relative.empty() || *relative.begin() == ".." || relative == ".") return file.lexically_normal().string();
  return relative.string();
}

std::string ResolveFromFolder(const std::string& name, const std::string& folder) {
  if (name.empty() || name.front() == '/' || folder.empty()) return name;
  const std::string beside = folder + name;
  // The name as it stands where it means that very file: a view file in the current
  // folder gives its names back unchanged.
  if (!FileExists(beside) || SameFile(beside, name)) return name;
  return beside;
}

bool IsReadableFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS) == 0;
}

std::string CurrentFolder() {
  std::error_code ec;
  const fs::path current = fs::current_path(ec);
  if (ec) return {};
  std::string folder = current.string();
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace tessarin
