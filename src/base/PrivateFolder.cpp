#include "base/PrivateFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace tessarin {

PrivateFolder::~PrivateFolder() {
  if (folder_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

IoStatus PrivateFolder::make() {
  if (!folder_.empty()) return IoStatus::Ok();
  const char* temporary = std::getenv("TMPDIR");
  const std::string base = temporary != nullptr && *temporary != '\0' ? temporary : "/tmp";
  std::string pattern = base + "/" + stem_ + "-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // mkdtemp makes the folder with access for its owner alone.
  if (::mkdtemp(name.data()) == nullptr)
    return IoStatus::Fail("Cannot create a temporary folder in \"" + base + "\". " + std::strerror(errno) + ".");
  folder_ = std::string(name.data()) + "/";
  return IoStatus::Ok();
}

IoStatus PrivateFolder::writeFile(const std::string& name, std::span<const std::uint8_t> data, std::string& path) {
  if (const IoStatus made = make(); !made) return made;
  path = folder_ + name;
  if (const IoStatus written = WriteFileAtomic(path, data, WriteMode::OwnFile); !written) return written;
  // Nobody else can enter the folder; the file says so too, wherever it is copied to.
  ::chmod(path.c_str(), S_IRUSR | S_IWUSR);
  return IoStatus::Ok();
}

}  // namespace tessarin
