/*
 * Loads the player's record from the settings store, moves its level on bus events and writes it
 * back after each change. A bus handler only sets a clamped level on the record; the record then
 * raises its own event, and that event triggers the save. Awake has to run before Start, because
 * Bind subscribes to the record that LoadUserData puts in place. subscribedTo_ remembers which
 * record carries the subscription, so that it can be taken off that same record later.
 */
#include "flow/DefaultUserManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "core/DefaultGameEventSystemManager.h"
#include "platform/base/Log.h"
#include "platform/data/Json.h"
#include "platform/data/Settings.h"
#include "platform/objects/Ref.h"

namespace {
platform::Ref<DefaultUserManager> instance;

// Levels stay within 0 .. LAST_LEVEL: past the largest int they would wrap to a negative level.
int ClampLevel(std::int64_t level) {
  // Clamping happens in 64 bits, before the cast, so the narrowing cannot change the value:
  // 2147483647 comes back as 2147483646, and -3 as 0.
  return static_cast<int>(std::clamp<std::int64_t>(level, 0, DefaultUserData::LAST_LEVEL));
}

// The stored text, or nullopt when the key holds a number or binary data. A getter gives
// its default for a value of another type, so two different defaults tell it from text.
std::optional<std::string> StoredText(std::string_view key) {
  std::string text = platform::Settings::GetString(key, "a");
  // A stored text "a" passes the first test but answers "a" again to the second read, so it is
  // returned as text. A stored number answers "a" and then "b", which gives nullopt.
  if (text == "a" && platform::Settings::GetString(key, "b") == "b") return std::nullopt;
  return text;
}
}  // namespace

DefaultUserManager* DefaultUserManager::Instance() { return instance.Get(); }

void DefaultUserManager::Awake() { LoadUserData(); }

void DefaultUserManager::Start() { Bind(); }

void DefaultUserManager::OnDestroy() { Unbind(); }

void DefaultUserManager::LoadUserData() {
  // Starts as a valid level 0 record, so the branches below that reject the stored value need only
  // log.
  auto loaded = std::make_shared<DefaultUserData>(DefaultUserData::DefaultNewUserData());
  if (platform::Settings::HasKey(USER_DATA_PREF_KEY)) {
    const std::optional<std::string> text = StoredText(USER_DATA_PREF_KEY);
    auto read = platform::Json::Read<DefaultUserData>(text.value_or(""));
    // Tested before the parse result: without text, that result belongs to a substitute, and its
    // error would name the wrong cause.
    if (!text) {
      platform::Log::Error(
          "the stored \"{}\" cannot be read (it is not text but a number or binary data); "
          "starting at level 0, and the stored value is kept until the level changes",
          USER_DATA_PREF_KEY);
    } else if (!read) {
      platform::Log::Error(
          "the stored \"{}\" cannot be read ({}); starting at level 0, and the stored text is "
          "kept until the level changes",
          USER_DATA_PREF_KEY, read.error());
    } else if (read.value().CurrentLevel() < 0) {
      platform::Log::Warning("the stored \"{}\" holds level {}, below the first level; starting at level 0",
                             USER_DATA_PREF_KEY, read.value().CurrentLevel());
    } else if (read.value().CurrentLevel() > DefaultUserData::LAST_LEVEL) {
      platform::Log::Warning("the stored \"{}\" holds level {}, past the last level; starting at level {}",
                             USER_DATA_PREF_KEY, read.value().CurrentLevel(), DefaultUserData::LAST_LEVEL);
      // This raises the record's event, but nothing has subscribed to the new record yet, so the
      // store keeps its old number until the next change.
      loaded->SetCurrentLevel(DefaultUserData::LAST_LEVEL);
    } else {
      *loaded = read.value();
    }
  }
  userData_ = std::move(loaded);
  // Set after the record, so that whoever finds this manager through Instance() also finds a
  // record in it.
  instance = this;
}

void DefaultUserManager::SaveUserData() {
  platform::Settings::SetString(USER_DATA_PREF_KEY, platform::Json::Write(*userData_));
}

void DefaultUserManager::SetUserData(std::shared_ptr<DefaultUserData> userData) {
  // Ignoring null keeps the rule that a record is in place from Awake on.
  if (!userData) return;
  // Before Start there is no subscription to move; Bind will subscribe to whichever record is in
  // use by then. Putting a record in use does not save it, only its next change does.
  if (subscribedTo_) {
    // Others may still share the old record. If it stayed subscribed, a change to it would save
    // the new record. Passing the record already in use ends with a single subscription, since it
    // is removed before it is added.
    subscribedTo_->OnUserDataModified.Unsubscribe(platform::Bind<&DefaultUserManager::OnUserDataModifiedHandler>(this));
    userData->OnUserDataModified.Subscribe(platform::Bind<&DefaultUserManager::OnUserDataModifiedHandler>(this));
    subscribedTo_ = userData;
  }
  userData_ = std::move(userData);
}

void DefaultUserManager::Bind() {
  // Comes before the bus check, so that changes made directly on the record are saved even when
  // there is no bus.
  userData_->OnUserDataModified.Subscribe(platform::Bind<&DefaultUserManager::OnUserDataModifiedHandler>(this));
  subscribedTo_ = userData_;
  DefaultGameEventSystemManager* manager = DefaultGameEventSystemManager::Instance();
  if (!manager) {
    platform::Log::Error("DefaultUserManager: no event bus to listen to; level changes will not arrive");
    return;
  }
  auto& bus = manager->GameEventSystem();
  bus.AddEventListener<EventSystem::LevelCompletedEvent>(
      platform::Bind<&DefaultUserManager::OnLevelCompletedEventHandler>(this));
  bus.AddEventListener<ForceOverrideUserLevelEvent>(
      platform::Bind<&DefaultUserManager::OnForceOverrideUserLevelEventHandler>(this));
}

void DefaultUserManager::Unbind() {
  // Empty when Start never ran, in which case there is nothing to remove from a record.
  if (subscribedTo_) {
    subscribedTo_->OnUserDataModified.Unsubscribe(platform::Bind<&DefaultUserManager::OnUserDataModifiedHandler>(this));
    subscribedTo_.reset();
  }
  if (DefaultGameEventSystemManager* manager = DefaultGameEventSystemManager::Instance()) {
    auto& bus = manager->GameEventSystem();
    bus.RemoveEventListener<EventSystem::LevelCompletedEvent>(
        platform::Bind<&DefaultUserManager::OnLevelCompletedEventHandler>(this));
    bus.RemoveEventListener<ForceOverrideUserLevelEvent>(
        platform::Bind<&DefaultUserManager::OnForceOverrideUserLevelEventHandler>(this));
  }
}

void DefaultUserManager::OnForceOverrideUserLevelEventHandler(const ForceOverrideUserLevelEvent& gameEvent) {
  // Widened before the addition, because the sum could overflow an int before the clamp sees it.
  // At level 2, a change of -5 gives -3, which is stored as 0.
  userData_->SetCurrentLevel(
      ClampLevel(static_cast<std::int64_t>(userData_->CurrentLevel()) + gameEvent.LevelsToModify()));
}

void DefaultUserManager::OnLevelCompletedEventHandler(const EventSystem::LevelCompletedEvent&) {
  // At LAST_LEVEL the level stays put, yet the setter still raises the event and the record is
  // written again.
  userData_->SetCurrentLevel(ClampLevel(static_cast<std::int64_t>(userData_->CurrentLevel()) + 1));
}

void DefaultUserManager::OnUserDataModifiedHandler() { SaveUserData(); }
