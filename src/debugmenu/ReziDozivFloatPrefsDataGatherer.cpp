/*
 * Passes each call straight to the settings store as a float under the caller's key, holding
 * nothing itself, so a saved value is what the next load reads.
 */
#include "debugmenu/ReziDozivFloatPrefsDataGatherer.h"

#include "platform/data/Settings.h"

using platform::Settings;

void ReziDozivFloatPrefsDataGatherer::SaveData(const float& data, const std::string& dataKey) {
  Settings::SetFloat(dataKey, data);
}

float ReziDozivFloatPrefsDataGatherer::LoadData(const std::string& dataKey) { return Settings::GetFloat(dataKey); }

bool ReziDozivFloatPrefsDataGatherer::HasData(const std::string& dataKey) { return Settings::HasKey(dataKey); }
