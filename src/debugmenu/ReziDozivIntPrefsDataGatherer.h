#pragma once
// ReziDozivIntPrefsDataGatherer: integers in the settings store (0 when absent). Stateless:
// one instance serves any number of items. Writes through; never asks for a flush.

#include "debugmenu/IReziDozivGenericDataGatherer.h"

class ReziDozivIntPrefsDataGatherer : public IReziDozivGenericDataGatherer<int> {
 public:
  void SaveData(const int& data, const std::string& dataKey) override;
  int LoadData(const std::string& dataKey) override;
  bool HasData(const std::string& dataKey) override;
};
