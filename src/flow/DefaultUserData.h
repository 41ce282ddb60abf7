#pragma once
// DefaultUserData: the player's progress, stored as the JSON record {"currentLevel":N}.
//
// The level is zero-based, up to LAST_LEVEL. Every assignment of CurrentLevel raises
// OnUserDataModified, also when the value does not change. A copy carries the level, not
// the listeners of the original: listeners belong to the record they subscribed to.

#include <limits>

#include "platform/base/Event.h"

class DefaultUserData {
 public:
  DefaultUserData() = default;  // level 0; also what the JSON serializer fills
  explicit DefaultUserData(int currentLevel);
  DefaultUserData(const DefaultUserData& other) : currentLevel(other.currentLevel) {}
  DefaultUserData& operator=(const DefaultUserData& other) {
    currentLevel = other.currentLevel;
    return *this;
  }
  ~DefaultUserData() = default;

  // The record of a first run: level 0.
  static DefaultUserData DefaultNewUserData();

  // The largest level: one below the largest int, so that the number players see (the
  // level plus one) is an int too.
  static constexpr int LAST_LEVEL = std::numeric_limits<int>::max() - 1;
  // The number players see for a level: level + 1, never past the largest int.
  static int ShownNumber(int level) { return level < std::numeric_limits<int>::max() ? level + 1 : level; }

  int CurrentLevel() const { return currentLevel; }
  // Stores the value, then raises OnUserDataModified.
  void SetCurrentLevel(int value);

  platform::Event<> OnUserDataModified;  // not part of the stored form

  template <class F>
  static void JsonFields(F& f) {
    f("currentLevel", &DefaultUserData::currentLevel);
  }

 private:
  int currentLevel = 0;
};
