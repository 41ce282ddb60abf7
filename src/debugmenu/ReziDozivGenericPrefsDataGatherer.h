#pragma once
// ReziDozivGenericPrefsDataGatherer<T>: any value the JSON serializer knows (a record, a
// colour), kept in the settings store as its compact JSON text. Stateless.
//
// Stored text that does not read back as a T (another program's entry under the same key, a
// damaged store) is outside data: LoadData logs what is wrong, naming the key, and answers a
// value-initialised T.

#include "debugmenu/IReziDozivGenericDataGatherer.h"
#include "platform/base/Log.h"
#include "platform/data/Json.h"
#include "platform/data/Settings.h"

template <class T>
class ReziDozivGenericPrefsDataGatherer : public IReziDozivGenericDataGatherer<T> {
 public:
  void SaveData(const T& data, const std::string& dataKey) override {
    platform::Settings::SetString(dataKey, platform::Json::Write(data));
  }

  T LoadData(const std::string& dataKey) override {
    auto read = platform::Json::Read<T>(platform::Settings::GetString(dataKey));
    if (!read) {
      platform::Log::Error("Stored value '{}' cannot be read: {}", dataKey, read.error());
      return T{};
    }
    return std::move(read).value();
  }

  bool HasData(const std::string& dataKey) override { return platform::Settings::HasKey(dataKey); }
};
