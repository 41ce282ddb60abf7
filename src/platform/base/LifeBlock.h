#pragma once
// LifeBlock: the shared record of whether an Object still lives.
//
// Every Object owns one; Ref<T>, tracked callbacks and anything else that must not outlive
// its target hold a reference to the block instead of the object. When the object is
// destroyed the block's target is cleared; the block itself lives until the last holder
// lets go. Code below the object model reaches a target's block through LifeOf, which finds
// `lifeBlock()` on any type that has one, so it never needs to know Object.

#include <concepts>
#include <cstddef>
#include <cstdint>

namespace platform {

class Object;

namespace detail {
// Main thread only, so the count is a plain integer.
//
// Blocks come from a pool of their own, handed out in creation order from chunks and
// recycled through a free list, so that the blocks of objects made together lie together:
// code that checks the liveness of many targets in a row (the scheduler's every-frame
// calls, the event bus) reads a few dense lines instead of one scattered line per target.
// Under AddressSanitizer each block is a heap block of its own, so misuse is still caught.
struct LifeBlock {
  Object* target = nullptr;
  std::uint32_t refs = 1;  // the object's own reference, plus one per holder

  static void* operator new(std::size_t size);
  static void operator delete(void* block) noexcept;

  void Retain() { ++refs; }
  void Release() {
    if (--refs == 0) delete this;
  }
};

template <class T>
concept HasLifeBlock = requires(T* target) {
  { target->lifeBlock() } -> std::same_as<LifeBlock*>;
};

// The life block of target (null for a null target, or a type without one).
template <class T>
LifeBlock* LifeOf(T* target) {
  if constexpr (HasLifeBlock<T>) {
    return target ? target->lifeBlock() : nullptr;
  } else {
    return nullptr;
  }
}
}  // namespace detail

}  // namespace platform
