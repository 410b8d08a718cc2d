#pragma once
// The bytes of a picture as its reader takes them, in order: from memory, or from a file
// read piece by piece so that no file is held whole, and never beyond a limit.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/FileIO.h"

namespace tessarin {

class PictureSource {
 public:
  explicit PictureSource(std::span<const std::uint8_t> bytes);
  // Reads at most `limit` bytes of the file; a file that goes on is too long.
  PictureSource(SequentialFile& file, std::uint64_t limit);

  // Copies up to dest.size() bytes and returns how many; fewer only where the data ends.
  std::size_t read(std::span<std::uint8_t> dest);
  bool readAll(std::span<std::uint8_t> dest) { return read(dest) == dest.size(); }
  bool skip(std::uint64_t count);
  // The next bytes, left to be read again; fewer where the data ends.
  std::span<const std::uint8_t> peek(std::size_t count);
  std::uint64_t position() const { return position_; }

  // Why the data ended before a read was done, for the user: the system's text of a
  // failed read (then fromSystem()), a file beyond the limit, or a picture cut short.
  std::string endMessage() const;
  bool fromSystem() const { return !failure_.empty(); }

 private:
  bool fill();

  SequentialFile* file_ = nullptr;
  std::uint64_t limit_ = 0;
  std::span<const std::uint8_t> memory_;
  std::vector<std::uint8_t> buffer_;
  std::size_t at_ = 0, held_ = 0;  // the unread bytes of buffer_: [at_, held_)
  std::uint64_t position_ = 0, fetched_ = 0;
  bool tooLong_ = false;
  std::string failure_;
};

// What the user reads about a file over the size limit.
std::string FileTooLargeMessage(std::uint64_t limit);

}  // namespace tessarin
