/*
 * Picks the path of the settings file, opens a store there and hands it to the engine; the dump
 * step looks up the engine's store only when it runs.
 */
#include "app/SettingsSetup.h"

#include <cstdlib>

#include "app/ScriptPlayer.h"
#include "platform/base/Log.h"
#include "platform/data/SettingsStore.h"
#include "platform/engine/Engine.h"
#include "platform/runtime/Trace.h"

namespace app {

std::filesystem::path DefaultSettingsPath() {
  std::filesystem::path data;
  // An empty value is not absolute either, so it falls through to HOME just as an unset one does.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute()) {
    data = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    data = std::filesystem::path(home) / ".local" / "share";
  } else {
    return {};
  }
  return data / "tumblekin" / "settings.db";
}

void OpenSettingsStore(platform::Engine& engine, const std::string& prefsOption) {
  const std::filesystem::path path = prefsOption.empty() ? DefaultSettingsPath() : std::filesystem::path(prefsOption);
  // Only the default path can be empty here, and returning early leaves the engine's store as it
  // was.
  if (path.empty()) {
    platform::Log::Warning("no user data folder (HOME is not set); settings are kept in memory for this run");
    return;
  }
  engine.SetSettingsStore(platform::SettingsStore::Open(path));
}

void AddSettingsSteps(ScriptPlayer& player) {
  player.AddDump("prefs", [](platform::TraceEvent& line) {
    line.Raw("prefs", platform::Engine::Current().settings().DumpJson());
  });
}

}  // namespace app
