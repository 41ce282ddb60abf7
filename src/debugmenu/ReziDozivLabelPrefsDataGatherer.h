#pragma once
// ReziDozivLabelPrefsDataGatherer: texts in the settings store (empty when absent). Stateless.

#include "debugmenu/IReziDozivGenericDataGatherer.h"

class ReziDozivLabelPrefsDataGatherer : public IReziDozivGenericDataGatherer<std::string> {
 public:
  void SaveData(const std::string& data, const std::string& dataKey) override;
  std::string LoadData(const std::string& dataKey) override;
  bool HasData(const std::string& dataKey) override;
};
