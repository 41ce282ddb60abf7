#include "platform/base/LifeBlock.h"

#include <new>

namespace platform::detail {

#if defined(__SANITIZE_ADDRESS__)

void* LifeBlock::operator new(std::size_t size) { return ::operator new(size); }
void LifeBlock::operator delete(void* block) noexcept { ::operator delete(block); }

#else

namespace {
// Chunks stay in the pool once made: it is as large as the most blocks ever alive. A freed
// block holds the link to the next free one.
constexpr std::size_t CHUNK_BLOCKS = 256;

union PoolBlock {
  PoolBlock* next;
  alignas(LifeBlock) unsigned char storage[sizeof(LifeBlock)];
};

thread_local PoolBlock* freeBlocks = nullptr;
thread_local PoolBlock* chunkNext = nullptr;  // the unused rest of the newest chunk
thread_local PoolBlock* chunkEnd = nullptr;
}  // namespace

void* LifeBlock::operator new(std::size_t size) {
  if (size != sizeof(LifeBlock)) return ::operator new(size);
  if (PoolBlock* block = freeBlocks) {
    freeBlocks = block->next;
    return block;
  }
  if (chunkNext == chunkEnd) {
    chunkNext = static_cast<PoolBlock*>(::operator new(CHUNK_BLOCKS * sizeof(PoolBlock)));
    chunkEnd = chunkNext + CHUNK_BLOCKS;
  }
  return chunkNext++;
}

void LifeBlock::operator delete(void* block) noexcept {
  auto* free = static_cast<PoolBlock*>(block);
  free->next = freeBlocks;
  freeBlocks = free;
}

#endif

}  // namespace platform::detail
