#pragma once
// ReziDozivGenericMemoryDataGatherer<T>: values kept in a map in memory only, for as long as
// the store object lives; never written anywhere, so an item given one starts from its
// default every time the application starts.

#include <map>

#include "debugmenu/IReziDozivGenericDataGatherer.h"
#include "platform/base/Assert.h"

template <class T>
class ReziDozivGenericMemoryDataGatherer : public IReziDozivGenericDataGatherer<T> {
 public:
  const std::map<std::string, T>& DataMap() const { return dataMap; }

  void SaveData(const T& data, const std::string& dataKey) override { dataMap[dataKey] = data; }

  // The key must be present (items ask HasData first).
  T LoadData(const std::string& dataKey) override {
    auto it = dataMap.find(dataKey);
    TK_ASSERT(it != dataMap.end(), "LoadData of a key the memory store does not hold");
    return it->second;
  }

  bool HasData(const std::string& dataKey) override { return dataMap.contains(dataKey); }

 private:
  std::map<std::string, T> dataMap;
};
