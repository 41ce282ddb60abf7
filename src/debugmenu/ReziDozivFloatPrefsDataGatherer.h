#pragma once
// ReziDozivFloatPrefsDataGatherer: floats in the settings store (0 when absent). Stateless:
// one instance serves any number of items. Writes through; never asks for a flush.

#include "debugmenu/IReziDozivGenericDataGatherer.h"

class ReziDozivFloatPrefsDataGatherer : public IReziDozivGenericDataGatherer<float> {
 public:
  void SaveData(const float& data, const std::string& dataKey) override;
  float LoadData(const std::string& dataKey) override;
  bool HasData(const std::string& dataKey) override;
};
