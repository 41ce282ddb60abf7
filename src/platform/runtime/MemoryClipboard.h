#pragma once
// MemoryClipboard: a clipboard that lives as long as the run (the headless default).

#include "platform/runtime/ClipboardBackend.h"

namespace platform {

class MemoryClipboard : public ClipboardBackend {
 public:
  std::string GetText() override { return text_; }
  void SetText(const std::string& text) override { text_ = text; }

 private:
  std::string text_;
};

}  // namespace platform
