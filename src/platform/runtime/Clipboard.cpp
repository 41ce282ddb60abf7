#include "platform/runtime/Clipboard.h"

#include "platform/runtime/ClipboardBackend.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/MemoryClipboard.h"
#include "platform/runtime/Trace.h"

namespace platform {

std::string Clipboard::text() { return Runtime::Current().clipboard().GetText(); }

void Clipboard::SetText(const std::string& text) {
  Runtime::Current().clipboard().SetText(text);
  TraceEvent("clipboard_set").String("text", text);
}

void Clipboard::SetBackend(std::unique_ptr<ClipboardBackend> backend) {
  Runtime::Current().SetClipboard(backend ? std::move(backend) : std::make_unique<MemoryClipboard>());
}

}  // namespace platform
