// libFuzzer target for script files: any bytes as the --script of a headless run of the
// game (start-up scene and levels from the assets folder), capped at 40 frames. A script is
// refused (exit code 3), fails at a step (exit code 3) or plays; nothing else may happen.
// Built by scripts/fuzz.sh (clang); see docs/persistence.md.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "app/Options.h"
#include "app/Runner.h"
#include "platform/base/Log.h"

namespace {

std::filesystem::path dir;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dir = std::filesystem::temp_directory_path() / ("tumblekin-script-fuzz-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  platform::Log::SetConsoleLevel(platform::LogLevel::Error);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto script = dir / "script.jsonl";
  {
    std::ofstream out(script, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::filesystem::remove(dir / "settings.db");
  std::filesystem::remove(dir / "settings.db-wal");
  std::filesystem::remove(dir / "settings.db-shm");
  app::Options options;
  options.headless = true;
  options.frames = 40;
  options.seed = 1;
  options.script = script.string();
  options.assets = TUMBLEKIN_ASSETS_PATH;
  options.prefs = (dir / "settings.db").string();
  options.clipboard = (dir / "clipboard.txt").string();
  const int code = app::Runner(options).Run();
  if (code != 0 && code != 3) std::abort();
  return 0;
}
