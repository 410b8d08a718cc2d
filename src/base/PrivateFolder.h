#pragma once
// A folder of the program's own under the system's temporary folder (TMPDIR, else /tmp):
// made when first needed, open to this user alone, and removed with what it holds when the
// object goes. Files given to other programs (the view program an emulator runs) live here.
#include <cstdint>
#include <span>
#include <string>

#include "base/FileIO.h"

namespace tessarin {

class PrivateFolder {
 public:
  explicit PrivateFolder(std::string stem) : stem_(std::move(stem)) {}
  ~PrivateFolder();
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  // Writes a file of that name in the folder, readable and writable by this user alone,
  // replacing it atomically; path receives its full name.
  IoStatus writeFile(const std::string& name, std::span<const std::uint8_t> data, std::string& path);

  // The folder with a trailing '/', or empty while it has not been made.
  const std::string& folder() const { return folder_; }

 private:
  IoStatus make();

  std::string stem_;
  std::string folder_;
};

}  // namespace tessarin
