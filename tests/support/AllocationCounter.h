#pragma once
// The model tests replace the global operator new with one that counts, so a test can
// show that a path allocates nothing.
#include <cstddef>

namespace tessarin::testing {

// Allocations made through operator new since the program started, and their bytes.
std::size_t AllocationCount();
std::size_t AllocatedBytes();
// Bytes held now, and the most held since the last ResetPeak.
std::size_t LiveBytes();
std::size_t PeakBytes();
void ResetPeak();

// Counts the allocations made while it lives.
class AllocationScope {
 public:
  AllocationScope() : start_(AllocationCount()), startBytes_(AllocatedBytes()), startLive_(LiveBytes()) {
    ResetPeak();
  }
  std::size_t allocations() const { return AllocationCount() - start_; }
  std::size_t bytes() const { return AllocatedBytes() - startBytes_; }
  // The most memory held at once while the scope lived, beyond what was held before.
  std::size_t peakBytes() const { return PeakBytes() - startLive_; }

 private:
  std::size_t start_;
  std::size_t startBytes_;
  std::size_t startLive_;
};

}  // namespace tessarin::testing
