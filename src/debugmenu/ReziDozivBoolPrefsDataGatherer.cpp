/*
 * Maps booleans to integer settings; an absent key also loads as false, so only HasData tells a
 * stored false from nothing stored.
 */
#include "debugmenu/ReziDozivBoolPrefsDataGatherer.h"

#include "platform/data/Settings.h"

using platform::Settings;

void ReziDozivBoolPrefsDataGatherer::SaveData(const bool& data, const std::string& dataKey) {
  Settings::SetInt(dataKey, data ? 1 : 0);
}

bool ReziDozivBoolPrefsDataGatherer::LoadData(const std::string& dataKey) { return Settings::GetInt(dataKey) == 1; }

bool ReziDozivBoolPrefsDataGatherer::HasData(const std::string& dataKey) { return Settings::HasKey(dataKey); }
