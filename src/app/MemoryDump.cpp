/*
 * Registers the "memory" dump with the script player, whose callback reads the process's memory at
 * that moment and writes both figures.
 */
#include "app/MemoryDump.h"

#include <optional>
#include <string>

#include "app/ScriptPlayer.h"
#include "platform/runtime/ProcessMemory.h"
#include "platform/runtime/Trace.h"

namespace app {

namespace {
// An absent figure becomes a bare JSON null, a present 0 stays 0.
std::string KbOrNull(const std::optional<long long>& kb) { return kb ? std::to_string(*kb) : "null"; }
}  // namespace

void AddMemoryDump(ScriptPlayer& player) {
  player.AddDump("memory", [](platform::TraceEvent& line) {
    const platform::ProcessMemoryUse use = platform::ProcessMemory::Read();
    line.Raw("memory", "{\"rss_kb\":" + KbOrNull(use.rssKb) + ",\"peak_kb\":" + KbOrNull(use.peakKb) + "}");
  });
}

}  // namespace app
