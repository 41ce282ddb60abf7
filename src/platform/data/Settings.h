#pragma once
// Settings: the settings store of the current engine, for game code.
//
//   Settings::SetFloat("DebugFloatSaturation", 10.0f);
//   float s = Settings::GetFloat("DebugFloatSaturation");  // 0 when missing
//
// Every set is written through at once (see SettingsStore). Getters give their default
// when the key is missing or holds another type. Needs a current Engine; a test engine has
// a fresh store in memory, a run the file given by --prefs or the user's data folder.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

class SettingsStore;

class Settings {
 public:
  Settings() = delete;

  static void SetInt(std::string_view key, int value);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  // Several floats in one write to the store's journal (SettingsStore::SetFloats).
  static void SetFloats(std::initializer_list<std::pair<std::string_view, float>> values);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Durability barrier, asked of the store's writer thread: returns at once (see
  // SettingsStore::Save).
  static void Save();

  // The store of the running engine, which sets it (null while none runs).
  static SettingsStore& store();
  static void SetStore(SettingsStore* store);
};

}  // namespace platform
