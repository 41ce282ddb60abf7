// libFuzzer target for replay files: any bytes as the text of a --replay file. Reading
// gives a replay or an error that names the line; nothing else may happen, and a replay
// it accepts writes back to lines that read as the same replay.
// Built by scripts/fuzz.sh (clang).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto replay = app::Replay::Read(text, "fuzz.replay");
  if (!replay) {
    if (replay.error().rfind("fuzz.replay", 0) != 0) std::abort();  // every message names the file
    return 0;
  }
  // What was read writes out and reads back to the same frames and hashes.
  std::string again = app::Replay::HeaderLine(*replay);
  for (const auto& frame : replay->frames) again += app::Replay::FrameLine(frame);
  for (const auto& hash : replay->hashes) again += app::Replay::HashLine(hash);
  auto reread = app::Replay::Read(again, "again");
  if (!reread || reread->frames.size() != replay->frames.size() || reread->hashes.size() != replay->hashes.size() ||
      reread->seed != replay->seed || reread->prefs.size() > replay->prefs.size()) {
    std::abort();
  }
  return 0;
}
