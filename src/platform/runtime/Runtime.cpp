/*
 * Sets up one run with headless backends for clipboard, audio and haptics, lets the clipboard be
 * swapped, and runs posted actions in batches.
 */
#include "platform/runtime/Runtime.h"

#include <utility>

#include "platform/base/Assert.h"
#include "platform/runtime/MemoryClipboard.h"
#include "platform/runtime/NullAudio.h"
#include "platform/runtime/NullHaptics.h"

namespace platform {

Runtime::Runtime(std::uint32_t seed, int screenWidth, int screenHeight)
    : random_(seed), clipboard_(std::make_unique<MemoryClipboard>()) {
  screen_.width = screenWidth;
  screen_.height = screenHeight;
  audio_.backend = std::make_unique<NullAudio>();
  haptics_.backend = std::make_unique<NullHaptics>();
}

Runtime::~Runtime() = default;

std::unique_ptr<ClipboardBackend> Runtime::TakeClipboard() {
  return std::exchange(clipboard_, std::make_unique<MemoryClipboard>());
}

void Runtime::SetClipboard(std::unique_ptr<ClipboardBackend> clipboard) {
  TK_ASSERT(clipboard != nullptr, "the clipboard cannot be null");
  clipboard_ = std::move(clipboard);
}

void Runtime::RunPosted() {
  if (posted_.empty()) return;
  // The batch is moved out first because an action may call Post, and growing the vector under the
  // loop would invalidate its iterators.
  auto posted = std::move(posted_);
  posted_.clear();
  for (auto& action : posted) action();
}

}  // namespace platform
