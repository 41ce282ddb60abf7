#pragma once
// The run's settings store: which file it lives in, and the script step that dumps it.
//
// The file is --prefs when given, otherwise settings.db in the user's data folder:
// $XDG_DATA_HOME/tumblekin/settings.db, or ~/.local/share/tumblekin/settings.db when
// XDG_DATA_HOME is unset (or not absolute, as the XDG rules ask). Without either variable
// the run keeps its settings in memory, with a warning.

#include <filesystem>
#include <string>

namespace platform {
class Engine;
}

namespace app {

class ScriptPlayer;

// Empty when neither XDG_DATA_HOME nor HOME gives a folder.
std::filesystem::path DefaultSettingsPath();

// Opens the store for the run (see above) and gives it to the engine.
void OpenSettingsStore(platform::Engine& engine, const std::string& prefsOption);

// {"dump":"prefs"}: a trace line {"event":"dump","prefs":{every key and value}}.
void AddSettingsSteps(ScriptPlayer& player);

}  // namespace app
