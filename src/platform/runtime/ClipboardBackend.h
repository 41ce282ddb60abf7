#pragma once
// ClipboardBackend: where the clipboard's text lives. Windowed runs use the system
// clipboard (render/), headless runs memory or a file (--clipboard FILE).

#include <string>

namespace platform {

class ClipboardBackend {
 public:
  virtual ~ClipboardBackend() = default;
  // The clipboard's text; empty when it holds none or cannot be read (logged).
  virtual std::string GetText() = 0;
  // Replaces the clipboard's text. Failures are logged; the game goes on.
  virtual void SetText(const std::string& text) = 0;
};

}  // namespace platform
