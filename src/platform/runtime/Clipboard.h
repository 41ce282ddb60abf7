#pragma once
// Clipboard: the text clipboard of the current engine (system clipboard in windowed runs,
// memory or --clipboard FILE headless). Every SetText writes a `clipboard_set` trace line.
// A text longer than MAX_BYTES (whatever put it there) reads as empty, with a warning, so
// that no reader has to take in an unbounded text.

#include <cstddef>
#include <memory>
#include <string>

namespace platform {

class ClipboardBackend;

class Clipboard {
 public:
  static constexpr std::size_t MAX_BYTES = 16u << 20;

  Clipboard() = delete;

  static std::string text();
  static void SetText(const std::string& text);
  // Replaces the engine's clipboard (null: a fresh memory clipboard).
  static void SetBackend(std::unique_ptr<ClipboardBackend> backend);
};

}  // namespace platform
