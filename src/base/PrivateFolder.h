#pragma once
// A folder of the program's own under the system's temporary folder (TMPDIR, else /tmp):
// made when first needed, open to this user alone, and removed with the files it made when
// the object goes. Files given to other programs (the view program an emulator runs) live
// here.
//
// The temporary folder is shared, so the folder is held by a descriptor from the moment it
// is made, and every file is made and removed relative to that descriptor: a name swapped
// for a link to somewhere else leads no write and no removal there. Only what this object
// made is removed. A temporary folder that others may write without the sticky bit (where
// anyone could swap the folder's name) is refused.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/FileIO.h"

namespace tessarin {

class PrivateFolder {
 public:
  explicit PrivateFolder(std::string stem) : stem_(std::move(stem)) {}
  ~PrivateFolder() { remove(); }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  // Writes a file of that name in the folder, readable and writable by this user alone,
  // replacing it atomically; path receives its full name, which is checked to lead to the
  // very file written.
  IoStatus writeFile(const std::string& name, std::span<const std::uint8_t> data, std::string& path);

  // The folder with a trailing '/', or empty while it has not been made.
  const std::string& folder() const { return folder_; }

  // Removes the files it made, then the folder if it is still where it was made and holds
  // nothing else. The next write makes a new folder.
  void remove();

  // remove() for every folder of the running program: its end, when it is ended by a
  // signal rather than by its own quit.
  static void RemoveEvery();

 private:
  IoStatus make();
  bool atItsName() const;

  std::string stem_;
  std::string folder_;
  std::string name_;     // its name in the temporary folder
  int base_ = -1;        // the temporary folder
  int descriptor_ = -1;  // the folder itself
  std::vector<std::string> files_;
};

}  // namespace tessarin
