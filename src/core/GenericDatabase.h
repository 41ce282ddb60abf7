#pragma once
// GenericDatabase<T, W>: a small multimap from keys of type T to ordered lists of values W.
//
// Keys and values are compared with their types' ==, so T needs only equality (actions
// qualify: two are equal when they call the same method of the same object). Keys are kept
// in the order they were first added; lookups walk them, which suits the handful of keys
// the store is made for.
//
// Lists are shared objects (List): GetData and GetAllData hand out the store's own lists,
// and the copy constructors share every key's list with the source (shallow copy). AddData
// appends to the current list in place and then stores a fresh copy of it under the key,
// so a list obtained before an AddData also sees that value but is detached from then on.
// Callers that hold a list may change it in place; the store sees such changes while it
// still holds that list.

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

template <class T, class W>
class GenericDatabase {
 public:
  using List = std::shared_ptr<std::vector<W>>;
  using Map = std::vector<std::pair<T, List>>;  // in the order keys were added

  GenericDatabase() = default;
  // Shallow: the same keys, each referring to the same list object as in the source.
  GenericDatabase(const GenericDatabase& genericDatabase) = default;
  explicit GenericDatabase(Map map) : database(std::move(map)) {
    for (auto& [key, list] : database) {
      if (!list) list = std::make_shared<std::vector<W>>();
    }
  }
  GenericDatabase& operator=(const GenericDatabase&) = default;

  void AddData(const T& t, const W& w) {
    auto* entry = Find(t);
    List current = entry ? entry->second : std::make_shared<std::vector<W>>();
    current->push_back(w);
    auto replacement = std::make_shared<std::vector<W>>(*current);
    if (entry) {
      entry->second = std::move(replacement);
    } else {
      database.emplace_back(t, std::move(replacement));
    }
  }

  // The first key, in key order, whose list holds the value; T{} when none does.
  T GetKeyByData(const W& t) const {
    for (const auto& [key, list] : database) {
      if (std::find(list->begin(), list->end(), t) != list->end()) return key;
    }
    return T{};
  }

  // Removes every occurrence of w from t's list, in place; the key stays.
  void RemoveData(const T& t, const W& w) {
    if (auto* entry = Find(t)) std::erase(*entry->second, w);
  }

  void RemoveKeyFrom(const T& t) {
    auto it = std::find_if(database.begin(), database.end(), [&](const auto& e) { return e.first == t; });
    if (it != database.end()) database.erase(it);
  }

  // Gives a present key a new empty list.
  void ClearAllDataFrom(const T& t) {
    if (auto* entry = Find(t)) entry->second = std::make_shared<std::vector<W>>();
  }

  // The last value of t's list that satisfies the predicate; W{} when none does.
  template <class Predicate>
  W SearchDataByPredicate(const T& t, Predicate&& predicate) const {
    return SearchLast(t, predicate).value_or(W{});
  }

  // Removes every occurrence of the value SearchDataByPredicate finds; nothing if none.
  template <class Predicate>
  void SearchAndRemoveDataByPredicate(const T& t, Predicate&& predicate) {
    if (auto found = SearchLast(t, predicate)) RemoveData(t, *found);
  }

  // The store's own list for t, or a new empty list (not entered) when t is absent.
  List GetData(const T& t) const {
    if (const auto* entry = Find(t)) return entry->second;
    return std::make_shared<std::vector<W>>();
  }

  Map& GetAllData() { return database; }
  const Map& GetAllData() const { return database; }

  // True when any key is present, even with an empty list.
  bool ContainsAnyData() const { return !database.empty(); }
  int GetKeysCount() const { return static_cast<int>(database.size()); }
  int GetValueCount(const T& key) const {
    const auto* entry = Find(key);
    return entry ? static_cast<int>(entry->second->size()) : 0;
  }

  void ClearData() { database.clear(); }

 private:
  std::pair<T, List>* Find(const T& t) {
    for (auto& entry : database) {
      if (entry.first == t) return &entry;
    }
    return nullptr;
  }
  const std::pair<T, List>* Find(const T& t) const { return const_cast<GenericDatabase*>(this)->Find(t); }

  template <class Predicate>
  std::optional<W> SearchLast(const T& t, Predicate& predicate) const {
    const auto* entry = Find(t);
    if (!entry) return std::nullopt;
    const auto& list = *entry->second;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      if (predicate(*it)) return *it;
    }
    return std::nullopt;
  }

  Map database;
};
