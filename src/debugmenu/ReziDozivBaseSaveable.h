#pragma once
// ReziDozivBaseSaveable<T>: the base of every debug item that holds a value of type T.
//
// Storage key: DebugPrefKey() immediately followed by PrefKey(), evaluated at every load and
// save (a colour item's DebugPrefKey is empty, so its key is PrefKey alone). Loading, which each
// value item runs from its Finish: the store's value when it HasData(key), else defaultValue,
// through the item's own update operation. Saving writes through to the store on every change.

#include <memory>
#include <string>

#include "debugmenu/IReziDozivGenericDataGatherer.h"
#include "debugmenu/ReziDozivBase.h"

template <class T>
class ReziDozivBaseSaveable : public ReziDozivBase {
 public:
  using Store = std::shared_ptr<IReziDozivGenericDataGatherer<T>>;

  // Stores the default only: it neither shows, loads nor saves. A default given after Finish
  // takes effect at the next reset, or at the next load of a key with nothing stored.
  ReziDozivBaseSaveable* SetDefaultValue(T value) {
    defaultValue = std::move(value);
    return this;
  }

  // The item kind's type prefix of its storage key.
  virtual std::string DebugPrefKey() const = 0;

  const T& CurrentValue() const { return currentValue; }
  const T& DefaultValue() const { return defaultValue; }
  bool Loaded() const { return loaded; }
  const Store& SaveStrategy() const { return saveStrategy; }

 protected:
  std::string StorageKey() const { return DebugPrefKey() + PrefKey(); }

  // The stored value under the storage key if there is one, else the default.
  T StoredOrDefault() const {
    const std::string key = StorageKey();
    if (saveStrategy && saveStrategy->HasData(key)) return saveStrategy->LoadData(key);
    return defaultValue;
  }
  void Save() const {
    if (saveStrategy) saveStrategy->SaveData(currentValue, StorageKey());
  }

  T currentValue{};     // the value the item shows, reports and stores
  T defaultValue{};     // T's zero value until set
  bool loaded = false;  // set by the number items' Finish; gates their control callbacks
  Store saveStrategy;   // shared; set by the factory, Init or SetSaveDataStrategy
};
