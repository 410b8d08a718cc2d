#pragma once
// The model tests replace the global operator new with one that counts, so a test can
// show that a path allocates nothing.
#include <cstddef>

namespace tessarin::testing {

// Allocations made through operator new since the program started.
std::size_t AllocationCount();

// Counts the allocations made while it lives.
class AllocationScope {
 public:
  AllocationScope() : start_(AllocationCount()) {}
  std::size_t allocations() const { return AllocationCount() - start_; }

 private:
  std::size_t start_;
};

}  // namespace tessarin::testing
