#pragma once
// ReziDozivBoolPrefsDataGatherer: booleans in the settings store as the integers 1 and 0.
// Exactly 1 reads as true; every other number, and an absent key, as false. Stateless.

#include "debugmenu/IReziDozivGenericDataGatherer.h"

class ReziDozivBoolPrefsDataGatherer : public IReziDozivGenericDataGatherer<bool> {
 public:
  void SaveData(const bool& data, const std::string& dataKey) override;
  bool LoadData(const std::string& dataKey) override;
  bool HasData(const std::string& dataKey) override;
};
