#pragma once
// ReziDozivPrefsDataGatherer<T, Slot>: a value store that keeps a T in the settings store under
// the item's key, in the form Slot writes and reads. Stateless: one instance serves any number
// of items. Writes through; never asks for a flush. HasData is whether the key exists, whatever
// it holds.
//
// The debug menu's settings-store stores are this one template, one slot each:
//   ReziDozivFloatPrefsDataGatherer        float, a settings float (0 when absent)
//   ReziDozivIntPrefsDataGatherer          integer, a settings integer (0 when absent)
//   ReziDozivBoolPrefsDataGatherer         boolean, the settings integer 1 or 0; exactly 1 reads
//                                          as true, every other number and an absent key as false
//   ReziDozivLabelPrefsDataGatherer        text, a settings string (empty when absent)
//   ReziDozivGenericPrefsDataGatherer<T>   any value the JSON serializer knows (a colour), as its
//                                          compact JSON text
// A new settings form is a slot (two static functions, Set and Get) and an alias.

#include <string>

#include "debugmenu/IReziDozivGenericDataGatherer.h"
#include "platform/base/Log.h"
#include "platform/data/Json.h"
#include "platform/data/Settings.h"

template <class T, class Slot>
class ReziDozivPrefsDataGatherer : public IReziDozivGenericDataGatherer<T> {
 public:
  void SaveData(const T& data, const std::string& dataKey) override { Slot::Set(dataKey, data); }
  T LoadData(const std::string& dataKey) override { return Slot::Get(dataKey); }
  bool HasData(const std::string& dataKey) override { return platform::Settings::HasKey(dataKey); }
};

// How each value type sits in the settings store.
namespace prefs_slot {

struct Float {
  static void Set(const std::string& key, float value) { platform::Settings::SetFloat(key, value); }
  static float Get(const std::string& key) { return platform::Settings::GetFloat(key); }
};

struct Int {
  static void Set(const std::string& key, int value) { platform::Settings::SetInt(key, value); }
  static int Get(const std::string& key) { return platform::Settings::GetInt(key); }
};

struct Bool {
  static void Set(const std::string& key, bool value) { platform::Settings::SetInt(key, value ? 1 : 0); }
  static bool Get(const std::string& key) { return platform::Settings::GetInt(key) == 1; }
};

struct Text {
  static void Set(const std::string& key, const std::string& value) { platform::Settings::SetString(key, value); }
  static std::string Get(const std::string& key) { return platform::Settings::GetString(key); }
};

// Stored text that does not read back as a T (another program's entry under the same key, a
// damaged store) is outside data: Get logs what is wrong, naming the key, and answers a
// value-initialised T.
template <class T>
struct JsonText {
  static void Set(const std::string& key, const T& value) {
    platform::Settings::SetString(key, platform::Json::Write(value));
  }
  static T Get(const std::string& key) {
    auto read = platform::Json::Read<T>(platform::Settings::GetString(key));
    if (!read) {
      platform::Log::Error("Stored value '{}' cannot be read: {}", key, read.error());
      return T{};
    }
    return std::move(read).value();
  }
};

}  // namespace prefs_slot

using ReziDozivFloatPrefsDataGatherer = ReziDozivPrefsDataGatherer<float, prefs_slot::Float>;
using ReziDozivIntPrefsDataGatherer = ReziDozivPrefsDataGatherer<int, prefs_slot::Int>;
using ReziDozivBoolPrefsDataGatherer = ReziDozivPrefsDataGatherer<bool, prefs_slot::Bool>;
using ReziDozivLabelPrefsDataGatherer = ReziDozivPrefsDataGatherer<std::string, prefs_slot::Text>;
template <class T>
using ReziDozivGenericPrefsDataGatherer = ReziDozivPrefsDataGatherer<T, prefs_slot::JsonText<T>>;
