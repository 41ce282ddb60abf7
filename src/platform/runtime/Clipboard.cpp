#include "platform/runtime/Clipboard.h"

#include "platform/runtime/ClipboardBackend.h"
#include "platform/engine/Engine.h"
#include "platform/runtime/MemoryClipboard.h"
#include "platform/runtime/Trace.h"

namespace platform {

std::string Clipboard::text() { return Engine::Current().clipboard().GetText(); }

void Clipboard::SetText(const std::string& text) {
  Engine::Current().clipboard().SetText(text);
  TraceEvent("clipboard_set").String("text", text);
}

void Clipboard::SetBackend(std::unique_ptr<ClipboardBackend> backend) {
  Engine::Current().SetClipboard(backend ? std::move(backend) : std::make_unique<MemoryClipboard>());
}

}  // namespace platform
