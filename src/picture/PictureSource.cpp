/*
 * Hands out bytes in order from memory or from a file; a null file_ means memory. For a file,
 * fill() adds to buffer_ and read() and peek() take from it, so fetched_ counts what came from the
 * file while position_ counts only what was handed out. A failed read or a passed limit is
 * remembered, and endMessage() puts it into words.
 */
#include "picture/PictureSource.h"

#include <algorithm>
#include <cstring>

namespace tessarin {
namespace {
constexpr std::size_t kPiece = 64 * 1024;
}  // namespace

PictureSource::PictureSource(std::span<const std::uint8_t> bytes) : memory_(bytes) {}

PictureSource::PictureSource(SequentialFile& file, std::uint64_t limit) : file_(&file), limit_(limit) {
  buffer_.resize(kPiece);
}

// Brings the next piece of the file into the buffer, keeping what is still unread.
bool PictureSource::fill() {
  // A failure or a passed limit is final: later calls stop here and do not touch the file again.
  if (file_ == nullptr || tooLong_ || !failure_.empty()) return false;
  if (at_ > 0) {
    // The two ranges may overlap, which memmove allows and memcpy does not.
    std::memmove(buffer_.data(), buffer_.data() + at_, held_ - at_);
    held_ -= at_;
    at_ = 0;
  }
  // One byte past the limit tells a file that goes on from one that ends there.
  const std::uint64_t room = limit_ + 1 - fetched_;
  // With a limit of 100 and 60 bytes fetched, room is 41, and the 41st byte is the one that proves
  // the file too long.
  const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(buffer_.size() - held_, room));
  std::size_t got = 0;
  if (const IoStatus status = file_->read({buffer_.data() + held_, want}, got); !status) {
    failure_ = status.message;
    return false;
  }
  fetched_ += got;
  if (fetched_ > limit_) {
    // The piece that crosses the limit is never added to held_, so none of its bytes are handed
    // out.
    tooLong_ = true;
    return false;
  }
  held_ += got;
  return got > 0;
}

std::size_t PictureSource::read(std::span<std::uint8_t> dest) {
  std::size_t done = 0;
  if (file_ == nullptr) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(dest.size(), memory_.size() - position_));
    std::copy_n(memory_.begin() + static_cast<std::ptrdiff_t>(position_), n, dest.begin());
    done = n;
  } else {
    while (done < dest.size()) {
      // Refilling only once the buffer is used up means fill() has nothing to move here.
      if (at_ == held_ && !fill()) break;
      const std::size_t n = std::min(dest.size() - done, held_ - at_);
      std::memcpy(dest.data() + done, buffer_.data() + at_, n);
      at_ += n;
      done += n;
    }
  }
  position_ += done;
  return done;
}

bool PictureSource::skip(std::uint64_t count) {
  std::uint8_t scratch[4096];
  while (count > 0) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(count, sizeof scratch));
    if (read({scratch, n}) < n) return false;
    count -= n;
  }
  return true;
}

std::span<const std::uint8_t> PictureSource::peek(std::size_t count) {
  if (file_ == nullptr) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(count, memory_.size() - position_));
    return memory_.subspan(static_cast<std::size_t>(position_), n);
  }
  // A file source can show no more than its buffer holds at once.
  count = std::min(count, buffer_.size());
  while (held_ - at_ < count && fill()) {
  }
  return {buffer_.data() + at_, std::min(count, held_ - at_)};
}

// Meant for after a short read: with nothing recorded, it says the picture is cut short.
std::string PictureSource::endMessage() const {
  if (!failure_.empty()) return failure_;
  if (tooLong_) return FileTooLargeMessage(limit_);
  return "the picture is cut short";
}

std::string FileTooLargeMessage(std::uint64_t limit) {
  return "the file is larger than " + std::to_string(limit >> 20) + " MiB, too large for a picture";
}

}  // namespace tessarin
