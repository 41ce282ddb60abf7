/*
 * Passes each call straight to the settings store as an integer under the caller's key, with no
 * conversion, range check or state in between.
 */
#include "debugmenu/ReziDozivIntPrefsDataGatherer.h"

#include "platform/data/Settings.h"

using platform::Settings;

void ReziDozivIntPrefsDataGatherer::SaveData(const int& data, const std::string& dataKey) {
  Settings::SetInt(dataKey, data);
}

int ReziDozivIntPrefsDataGatherer::LoadData(const std::string& dataKey) { return Settings::GetInt(dataKey); }

bool ReziDozivIntPrefsDataGatherer::HasData(const std::string& dataKey) { return Settings::HasKey(dataKey); }
