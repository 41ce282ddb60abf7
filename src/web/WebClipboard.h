#pragma once
// WebClipboard: the browser's clipboard for the game's copy and paste.
//
// The browser's clipboard is asynchronous and may refuse (no permission, no user gesture,
// an insecure page), while the game reads and writes its clipboard at once. The page keeps
// the text last copied or pasted (window.tumblekin.clipboard, in src/web/page/): SetText
// puts the text there and asks the browser to copy it, showing it in a text box to copy by
// hand where the browser refuses; GetText returns the page's text, which the page fills
// from the browser's clipboard when it may read it, and from its text box where it may not.

#include "platform/runtime/ClipboardBackend.h"

namespace web {

class WebClipboard : public platform::ClipboardBackend {
 public:
  std::string GetText() override;
  void SetText(const std::string& text) override;
};

}  // namespace web
