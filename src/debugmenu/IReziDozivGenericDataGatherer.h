#pragma once
// IReziDozivGenericDataGatherer<T>: where a debug item keeps its value, under a text key.
//
// Items hold their store shared (std::shared_ptr): the factory's default stores serve every
// item of a value type, and a store lives as long as the last item or caller that holds it,
// so no item can reach a store that is gone. Main thread only.

#include <string>

template <class T>
class IReziDozivGenericDataGatherer {
 public:
  using Value = T;

  virtual ~IReziDozivGenericDataGatherer() = default;

  // Stores data under dataKey, replacing what was there.
  virtual void SaveData(const T& data, const std::string& dataKey) = 0;
  // The value stored under dataKey. Ask HasData first: a store may have nothing to give.
  virtual T LoadData(const std::string& dataKey) = 0;
  // Whether anything is stored under dataKey.
  virtual bool HasData(const std::string& dataKey) = 0;
};
