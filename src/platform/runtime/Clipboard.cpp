/*
 * Forwards text between game code and the current Runtime's clipboard backend, limiting the size
 * on reading and tracing on writing.
 */
#include "platform/runtime/Clipboard.h"

#include "platform/base/Log.h"
#include "platform/runtime/ClipboardBackend.h"
#include "platform/runtime/MemoryClipboard.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"

namespace platform {

std::string Clipboard::text() {
  std::string text = Runtime::Current().clipboard().GetText();
  // The limit counts bytes, not characters; a text of exactly 16777216 bytes still passes.
  if (text.size() > MAX_BYTES) {
    Log::Warning("the clipboard holds {} bytes, more than the {} it may hold; read as empty", text.size(), MAX_BYTES);
    return {};
  }
  return text;
}

// No limit applies here, so a longer text is stored but later reads as empty.
void Clipboard::SetText(const std::string& text) {
  Runtime::Current().clipboard().SetText(text);
  TraceEvent("clipboard_set").String("text", text);
}

void Clipboard::SetBackend(std::unique_ptr<ClipboardBackend> backend) {
  Runtime::Current().SetClipboard(backend ? std::move(backend) : std::make_unique<MemoryClipboard>());
}

}  // namespace platform
