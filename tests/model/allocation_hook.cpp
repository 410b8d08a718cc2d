// Replaces the global allocation functions of the test binary with counting ones.
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "AllocationCounter.h"

namespace {
// Counts what the test binary allocates through the operators defined here, which all end in
// Allocate or Release around malloc and free. The first two totals only grow; live and peak bytes
// follow the blocks held. To measure the peak of a step, call ResetPeak before it and PeakBytes
// after it. The counters are separate relaxed atomics, so values read while other threads allocate
// need not belong to one moment.
std::atomic<std::size_t> allocations{0};
std::atomic<std::size_t> allocatedBytes{0};
std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};

void* Allocate(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  // The size asked for counts here, the usable size in liveBytes: if malloc gives 24 bytes for 13,
  // one grows by 13 and the other by 24.
  allocatedBytes.fetch_add(size, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like a failure.
  void* p = std::malloc(size == 0 ? 1 : size);
  if (!p) throw std::bad_alloc();
  // fetch_add returns the old total, so the block is added once more.
  const std::size_t live = liveBytes.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) + malloc_usable_size(p);
  std::size_t peak = peakBytes.load(std::memory_order_relaxed);
  // A failed exchange loads the current peak: with live 500 and peak 300, another thread storing
  // 600 ends the loop.
  while (live > peak && !peakBytes.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
  }
  return p;
}

void Release(void* p) {
  if (!p) return;
  // Must come before free, and takes off the same usable size that Allocate added.
  liveBytes.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
  std::free(p);
}
}  // namespace

std::size_t tessarin::testing::AllocationCount() { return allocations.load(std::memory_order_relaxed); }
std::size_t tessarin::testing::AllocatedBytes() { return allocatedBytes.load(std::memory_order_relaxed); }
std::size_t tessarin::testing::LiveBytes() { return liveBytes.load(std::memory_order_relaxed); }
std::size_t tessarin::testing::PeakBytes() { return peakBytes.load(std::memory_order_relaxed); }
// Starts from the bytes still held, not from zero, so the peak is never set below them.
void tessarin::testing::ResetPeak() { peakBytes.store(liveBytes.load(std::memory_order_relaxed), std::memory_order_relaxed); }

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
// The no-throw forms too (std::stable_sort takes its buffer with them): left to the run-time
// library, they would allocate in a way the delete above does not free.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }
