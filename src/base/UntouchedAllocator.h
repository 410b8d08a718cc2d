#pragma once
// An allocator whose containers leave what they grow into unwritten, for buffers that are
// always written before they are read.
#include <memory>
#include <utility>

namespace tessarin {

// Allocates without writing: the pages of a picture's spare capacity cost no memory until
// it grows into them, and a file's bytes are written once, with what they hold.
template <class T>
struct UntouchedAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = UntouchedAllocator<U>;
  };
  UntouchedAllocator() = default;
  template <class U>
  UntouchedAllocator(const UntouchedAllocator<U>&) noexcept {}
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

}  // namespace tessarin
