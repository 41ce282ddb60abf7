// libFuzzer target for the settings store file: any bytes as the file a run opens. Opening
// never fails the game: the store opens the file, or moves it aside and starts afresh, or
// (when nothing can be written) keeps to memory. Whatever it opened must then read, take a
// set, list its keys, and give the set back after it is closed and opened again.
// Built by scripts/fuzz.sh (clang); see docs/persistence.md.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/base/Log.h"
#include "platform/data/SettingsStore.h"

namespace {

std::filesystem::path dir;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dir = std::filesystem::temp_directory_path() / ("tumblekin-store-fuzz-" + std::to_string(::getpid()));
  platform::Log::SetConsoleLevel(platform::LogLevel::Error);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto path = dir / "settings.db";
  {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  {
    auto store = platform::SettingsStore::Open(path);
    if (!store || store->inMemory()) std::abort();  // the folder is writable: a file must be used
    (void)store->GetString("UserData");
    (void)store->GetInt("DebugIntLives");
    (void)store->GetFloat("DebugFloatSpeed");
    (void)store->DumpJson();
    (void)store->Count();
    store->SetInt("FuzzProbe", 7);
    store->Save();
  }
  auto again = platform::SettingsStore::Open(path);
  if (!again || again->inMemory() || again->GetInt("FuzzProbe") != 7) std::abort();
  return 0;
}
