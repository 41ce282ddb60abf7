#pragma once
// SdlClipboard: the system clipboard through SDL, for windowed runs. Needs SDL's video
// to be running (an open GameWindow) whenever it is used.

#include "platform/runtime/ClipboardBackend.h"

namespace render {

class SdlClipboard : public platform::ClipboardBackend {
 public:
  std::string GetText() override;
  void SetText(const std::string& text) override;
};

}  // namespace render
