/*
 * Passes each call straight to the settings store as a string under the caller's key; the text is
 * stored as given, without trimming or encoding.
 */
#include "debugmenu/ReziDozivLabelPrefsDataGatherer.h"

#include "platform/data/Settings.h"

using platform::Settings;

void ReziDozivLabelPrefsDataGatherer::SaveData(const std::string& data, const std::string& dataKey) {
  Settings::SetString(dataKey, data);
}

std::string ReziDozivLabelPrefsDataGatherer::LoadData(const std::string& dataKey) {
  return Settings::GetString(dataKey);
}

bool ReziDozivLabelPrefsDataGatherer::HasData(const std::string& dataKey) { return Settings::HasKey(dataKey); }
