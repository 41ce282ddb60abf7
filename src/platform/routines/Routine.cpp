#include "platform/routines/Routine.h"

#include <array>
#include <new>

namespace platform {

// Under AddressSanitizer every frame goes to the heap, so that a frame used after it was
// destroyed is reported instead of being recycled quietly.
#if defined(__SANITIZE_ADDRESS__)

void* Routine::promise_type::operator new(std::size_t size) { return ::operator new(size); }
void Routine::promise_type::operator delete(void* block, std::size_t) noexcept { ::operator delete(block); }

#else

namespace {
// Blocks are recycled by size class (multiples of 64 bytes up to 2 KiB); a freed block
// holds the link to the next free block of its class. Larger frames use the heap directly.
// Blocks stay in the pool once made: the pool is as large as the most routines ever alive.
constexpr std::size_t GRAIN = 64;
constexpr std::size_t CLASSES = 32;

struct FreeBlock {
  FreeBlock* next;
};

thread_local std::array<FreeBlock*, CLASSES> freeBlocks{};

std::size_t ClassOf(std::size_t size) { return (size + GRAIN - 1) / GRAIN; }  // 1..CLASSES
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c == 0 || c > CLASSES) return ::operator new(size);
  if (FreeBlock* block = freeBlocks[c - 1]) {
    freeBlocks[c - 1] = block->next;
    return block;
  }
  return ::operator new(c* GRAIN);
}

void Routine::promise_type::operator delete(void* block, std::size_t size) noexcept {
  const std::size_t c = ClassOf(size);
  if (c == 0 || c > CLASSES) {
    ::operator delete(block);
    return;
  }
  auto* free = static_cast<FreeBlock*>(block);
  free->next = freeBlocks[c - 1];
  freeBlocks[c - 1] = free;
}

#endif

}  // namespace platform
