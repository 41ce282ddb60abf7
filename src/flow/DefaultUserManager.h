#pragma once
// DefaultUserManager: keeps the user progress between runs, in the settings store under
// "UserData" as the JSON serializer's text of the record ({"currentLevel":3}).
//
// Awake loads the record (a first run, without the key, starts at level 0 and writes nothing
// until the first change) and makes this manager Instance() (the last one created wins;
// never cleared; null once destroyed). Start subscribes to the record's changes and to the
// bus: ForceOverrideUserLevelEvent moves the level by LevelsToModify, never below 0, and
// LevelCompletedEvent moves it on by one. Every change writes the record to the store at
// once; the store is not asked to flush. OnDestroy removes the subscriptions (those on the
// bus only while the bus manager still exists).
//
// Damaged records: text that does not read as the record is logged as an error naming the
// key, the level starts at 0, and the stored text stays as it is until the first change
// writes a new record; a stored level below 0 reads as 0. Levels never go past the largest
// int (they stop there instead of wrapping to negative numbers).
//
// It must live for the whole run: it sits on an object that persists across scene loads.

#include <memory>

#include "core/ForceOverrideUserLevelEvent.h"
#include "core/LevelCompletedEvent.h"
#include "flow/DefaultUserData.h"
#include "platform/objects/Component.h"

class DefaultUserManager : public platform::Component {
 public:
  static constexpr const char* USER_DATA_PREF_KEY = "UserData";

  static DefaultUserManager* Instance();

  // The record in use; set by Awake, never null after it.
  const std::shared_ptr<DefaultUserData>& UserData() const { return userData_; }
  // Puts another record in use. Once subscribed (after Start), the subscription moves to the
  // new record, so that its changes are saved too.
  void SetUserData(std::shared_ptr<DefaultUserData> userData);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void LoadUserData();
  void SaveUserData();
  void Bind();
  void Unbind();
  void OnForceOverrideUserLevelEventHandler(const ForceOverrideUserLevelEvent& gameEvent);
  void OnLevelCompletedEventHandler(const EventSystem::LevelCompletedEvent& gameEvent);
  void OnUserDataModifiedHandler();

  std::shared_ptr<DefaultUserData> userData_;
  std::shared_ptr<DefaultUserData> subscribedTo_;  // the record OnUserDataModifiedHandler listens to
};
