/*
 * Forwards each static call to the SettingsStore last given to SetStore, and keeps no values of
 * its own. SetStore must come before the first read or write: store() asserts on a null pointer,
 * and the other calls go through it.
 */
#include "platform/data/Settings.h"

#include "platform/base/Assert.h"
#include "platform/data/SettingsStore.h"

namespace platform {

namespace {
// Borrowed, not owned: nothing here deletes the store, so whoever sets it must clear it with
// SetStore(nullptr) before the store is destroyed.
SettingsStore* current = nullptr;
}  // namespace

SettingsStore& Settings::store() {
  TK_ASSERT(current != nullptr, "no Engine is running");
  return *current;
}

void Settings::SetStore(SettingsStore* store) { current = store; }

void Settings::SetInt(std::string_view key, int value) { store().SetInt(key, value); }
int Settings::GetInt(std::string_view key, int defaultValue) { return store().GetInt(key, defaultValue); }
void Settings::SetFloat(std::string_view key, float value) { store().SetFloat(key, value); }
void Settings::SetFloats(std::initializer_list<std::pair<std::string_view, float>> values) {
  store().SetFloats(values);
}
float Settings::GetFloat(std::string_view key, float defaultValue) { return store().GetFloat(key, defaultValue); }
void Settings::SetString(std::string_view key, std::string_view value) { store().SetString(key, value); }
std::string Settings::GetString(std::string_view key, std::string_view defaultValue) {
  return store().GetString(key, defaultValue);
}
bool Settings::HasKey(std::string_view key) { return store().HasKey(key); }
void Settings::DeleteKey(std::string_view key) { store().DeleteKey(key); }
void Settings::DeleteAll() { store().DeleteAll(); }
void Settings::Save() { store().Save(); }

}  // namespace platform
