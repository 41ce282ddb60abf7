// User progress: the stored record, level changes from the bus, and damaged records.

#include <climits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/DefaultGameEventSystemManager.h"
#include "core/ForceOverrideUserLevelEvent.h"
#include "core/LevelCompletedEvent.h"
#include "flow/DefaultUserData.h"
#include "flow/DefaultUserManager.h"
#include "platform/data/Json.h"
#include "platform/data/Settings.h"
#include "platform/objects/Objects.h"
#include "support/EngineTest.h"
#include "ui/LevelNumber.h"

using platform::GameObject;
using platform::Settings;
using testing_support::LogCapture;

namespace {

// Drives the user manager from both ends: text is placed in the settings under this key, the
// manager reads it, events arrive over the bus, and the stored text is compared afterwards.
// Creating the manager loads the record, while subscribing to the bus waits for the first frame,
// so most tests go through Start(). A change to the record in use is written before the call that
// made it returns. Loops destroy each manager before making the next, so that one manager at a
// time answers the bus.
constexpr const char* KEY = "UserData";

class UserProgressTest : public testing_support::EngineTest {
 protected:
  UserProgressTest() {
    services = GameObject::Create("Services");
    services->AddComponent<DefaultGameEventSystemManager>();
  }

  // The manager, created (Awake loads) and started (Start subscribes).
  DefaultUserManager* Start() {
    auto* manager = services->AddComponent<DefaultUserManager>();
    Frames(1);
    return manager;
  }
  // Reads through Instance(), so it needs a living manager.
  int Level() { return DefaultUserManager::Instance()->UserData()->CurrentLevel(); }
  static EventSystem::GameEventSystem& Bus() { return DefaultGameEventSystemManager::Instance()->GameEventSystem(); }
  static void Override(int levels) { Bus().Dispatch(ForceOverrideUserLevelEvent(levels)); }
  // Comparisons are made on the exact text, so this has to match what the JSON writer puts out,
  // with no spaces.
  static std::string Stored(int level) { return "{\"currentLevel\":" + std::to_string(level) + "}"; }

  GameObject* services = nullptr;
};

TEST_F(UserProgressTest, AFirstRunStartsAtLevelZeroAndWritesNothingUntilTheFirstChange) {
  Start();
  // Several frames pass without a write, so the default level 0 is not saved merely because the
  // manager runs.
  Frames(5);
  EXPECT_EQ(Level(), 0);
  EXPECT_FALSE(Settings::HasKey(KEY));
  Override(1);
  EXPECT_EQ(Settings::GetString(KEY), Stored(1));
}

TEST_F(UserProgressTest, TheStoredLevelIsLoadedWhenTheManagerIsCreated) {
  Settings::SetString(KEY, "{\"currentLevel\":5}");
  services->AddComponent<DefaultUserManager>();
  EXPECT_EQ(Level(), 5);  // in Awake, before any frame
}

TEST_F(UserProgressTest, OverridesMoveTheLevelNeverBelowZeroAndWriteAtOnce) {
  struct Case {
    int from;
    int by;
    int to;
  };
  // max(0, from + by), and no further than the last level (one below the largest int).
  constexpr int LAST = DefaultUserData::LAST_LEVEL;
  // {LAST, INT_MAX} would overflow a plain int sum. The last case shows that a stored INT_MAX is
  // lowered to LAST while loading: subtracting 1 then gives LAST - 1, whereas INT_MAX - 1 would
  // have been LAST itself.
  const Case cases[] = {
      {0, -1, 0},         {4, 1, 5},
      {2, -3, 0},         {2, 2, 4},
      {7, 0, 7},          {LAST - 1, 5, LAST},
      {5, INT_MIN, 0},    {LAST, INT_MAX, LAST},
      {INT_MAX, 0, LAST}, {INT_MAX, -1, LAST - 1},
  };
  for (const auto& c : cases) {
    Settings::SetString(KEY, Stored(c.from));
    auto* manager = Start();
    // The level is already in memory, so clearing the store changes nothing in the game. Any text
    // found later must come from the override, even for {7, 0, 7}, where the level stays the same.
    Settings::DeleteAll();
    Override(c.by);
    // The record is in the store as soon as the dispatch returns, also when unchanged.
    EXPECT_EQ(Settings::GetString(KEY), Stored(c.to)) << c.from << " + " << c.by;
    EXPECT_EQ(Level(), c.to);
    // A manager left alive would stay subscribed and answer the next case's override as well.
    platform::DestroyImmediate(manager);
  }
}

TEST_F(UserProgressTest, ACompletedLevelMovesOnByOne) {
  const std::pair<int, int> cases[] = {{9, 10},
                                       {0, 1},
                                       {DefaultUserData::LAST_LEVEL - 1, DefaultUserData::LAST_LEVEL},
                                       {DefaultUserData::LAST_LEVEL, DefaultUserData::LAST_LEVEL},
                                       {INT_MAX, DefaultUserData::LAST_LEVEL}};
  // At LAST_LEVEL a completion leaves the level where it is but still writes it. INT_MAX is read
  // as LAST_LEVEL first and then stays there too.
  for (const auto& [from, to] : cases) {
    Settings::SetString(KEY, Stored(from));
    auto* manager = Start();
    Bus().Dispatch(EventSystem::LevelCompletedEvent{});
    EXPECT_EQ(Level(), to) << from;
    EXPECT_EQ(Settings::GetString(KEY), Stored(to)) << from;
    platform::DestroyImmediate(manager);
  }
}

TEST_F(UserProgressTest, ChangesBeforeStartAreNotHeardAndTheBusIsOnlyHeardAfterStart) {
  Settings::SetString(KEY, Stored(3));
  services->AddComponent<DefaultUserManager>();
  // An event sent before the subscription is lost, not queued: the level is still 3 after it, and
  // only the second override makes it 4.
  Override(1);  // not subscribed yet
  EXPECT_EQ(Level(), 3);
  Frames(1);
  Override(1);
  EXPECT_EQ(Level(), 4);
}

TEST_F(UserProgressTest, DeletingTheStoreKeepsTheLevelAndTheNextChangeWritesItAgain) {
  Settings::SetString(KEY, Stored(6));
  Start();
  Settings::DeleteAll();
  EXPECT_EQ(Level(), 6);
  EXPECT_FALSE(Settings::HasKey(KEY));
  // The sum starts from the level in memory, 6 - 2 = 4; an override does not read the store again.
  Override(-2);
  EXPECT_EQ(Settings::GetString(KEY), Stored(4));
}

TEST_F(UserProgressTest, EveryChangeOfTheRecordInUseIsSaved) {
  auto* manager = Start();
  manager->UserData()->SetCurrentLevel(12);
  EXPECT_EQ(Settings::GetString(KEY), Stored(12));

  // A record put in use later takes the subscription with it.
  auto replacement = std::make_shared<DefaultUserData>(30);
  // Holding the old record keeps it alive after the swap, so that a change to it can be shown to
  // no longer reach the store.
  auto old = manager->UserData();
  manager->SetUserData(replacement);
  EXPECT_EQ(Level(), 30);
  EXPECT_EQ(Settings::GetString(KEY), Stored(12));  // putting it in use writes nothing
  replacement->SetCurrentLevel(31);
  EXPECT_EQ(Settings::GetString(KEY), Stored(31));
  old->SetCurrentLevel(99);
  EXPECT_EQ(Settings::GetString(KEY), Stored(31));
  // The override works on the replacement, 31 + 1 = 32, and not on the old record's 99.
  Override(1);
  EXPECT_EQ(Settings::GetString(KEY), Stored(32));
}

TEST_F(UserProgressTest, StoredTextThatDoesNotReadStartsAtZeroAndIsKeptUntilTheFirstChange) {
  struct Case {
    const char* text;
  };
  // These fail in different ways: text that is not JSON, a member or root of the wrong type, a
  // fraction, a number beyond int, and a missing closing brace.
  const Case cases[] = {{"not json"},
                        {""},
                        {"{\"currentLevel\":\"five\"}"},
                        {"[5]"},
                        {"{\"currentLevel\":5.5}"},
                        {"{\"currentLevel\":1e20}"},
                        {"{\"currentLevel\":5"}};
  for (const auto& c : cases) {
    Settings::DeleteAll();
    Settings::SetString(KEY, c.text);
    LogCapture log;
    auto* manager = Start();
    EXPECT_EQ(Level(), 0) << c.text;
    ASSERT_TRUE(log.Contains("the stored \"UserData\" cannot be read", platform::LogLevel::Error)) << c.text;
    // The unreadable text survives loading and later frames; only a change of level replaces it,
    // counting from 0.
    Frames(3);
    EXPECT_EQ(Settings::GetString(KEY), c.text);
    Override(1);
    EXPECT_EQ(Settings::GetString(KEY), Stored(1)) << c.text;
    platform::DestroyImmediate(manager);
  }

  // A value of another type under the key is said to be no text, not broken JSON.
  Settings::DeleteAll();
  // An int under the key fails before any parsing, so the message must not mention JSON, and the
  // value stays as it is.
  Settings::SetInt(KEY, 5);
  LogCapture log;
  auto* manager = Start();
  EXPECT_EQ(Level(), 0);
  EXPECT_TRUE(log.Contains("the stored \"UserData\" cannot be read (it is not text", platform::LogLevel::Error));
  EXPECT_FALSE(log.Contains("JSON"));
  EXPECT_EQ(Settings::GetInt(KEY), 5);
  platform::DestroyImmediate(manager);
}

TEST_F(UserProgressTest, TheLevelPlayersSeeIsOneMoreAndStaysAnInt) {
  // LAST_LEVEL is one below INT_MAX, so adding 1 still fits. INT_MAX itself has no room for the
  // addition and is shown unchanged.
  const std::pair<int, int> cases[] = {{0, 1}, {41, 42}, {DefaultUserData::LAST_LEVEL, INT_MAX}, {INT_MAX, INT_MAX}};
  for (const auto& [level, shown] : cases) EXPECT_EQ(DefaultUserData::ShownNumber(level), shown) << level;

  // The largest stored level, and one past it written by hand, both show the largest int.
  for (int stored : {DefaultUserData::LAST_LEVEL, INT_MAX}) {
    Settings::SetString(KEY, Stored(stored));
    auto* manager = Start();
    EXPECT_EQ(DisplayedLevelNumber(), INT_MAX) << stored;
    platform::DestroyImmediate(manager);
  }
}

TEST_F(UserProgressTest, AStoredLevelBelowZeroReadsAsZero) {
  Settings::SetString(KEY, "{\"currentLevel\":-3}");
  LogCapture log;
  Start();
  EXPECT_EQ(Level(), 0);
  EXPECT_TRUE(log.Contains("holds level -3", platform::LogLevel::Warning));
  EXPECT_EQ(Settings::GetString(KEY), "{\"currentLevel\":-3}");
  // Loading corrects the level only in memory. Even an override by 0 counts as a change, and it is
  // what replaces the stored -3 with 0.
  Override(0);
  EXPECT_EQ(Settings::GetString(KEY), Stored(0));
}

TEST_F(UserProgressTest, MissingAndUnknownMembers) {
  // A missing member means level 0 and unknown members are ignored, both without a log entry. A
  // whole number written as 4.0 is accepted, unlike the 5.5 above.
  const std::pair<const char*, int> cases[] = {{"{}", 0},
                                               {"{\"currentLevel\":2,\"coins\":7}", 2},
                                               {" {\"currentLevel\" : 8 } ", 8},
                                               {"{\"currentLevel\":4.0}", 4}};
  for (const auto& [text, level] : cases) {
    Settings::SetString(KEY, text);
    LogCapture log;
    auto* manager = Start();
    EXPECT_EQ(Level(), level) << text;
    EXPECT_TRUE(log.entries().empty()) << text;
    platform::DestroyImmediate(manager);
  }
}

TEST_F(UserProgressTest, ADestroyedManagerHearsNothingMore) {
  Settings::SetString(KEY, Stored(2));
  auto* manager = Start();
  // The shared record outlives the manager, so changing it later shows that the manager's
  // subscription to it is gone too.
  auto record = manager->UserData();
  platform::DestroyImmediate(manager);
  EXPECT_EQ(DefaultUserManager::Instance(), nullptr);
  Override(1);
  Bus().Dispatch(EventSystem::LevelCompletedEvent{});
  record->SetCurrentLevel(50);
  EXPECT_EQ(Settings::GetString(KEY), Stored(2));
  EXPECT_EQ(Bus().SlotCount<ForceOverrideUserLevelEvent>(), 0u);
}

TEST_F(UserProgressTest, TheBusManagerMayGoFirst) {
  auto* manager = Start();
  // Destroying the bus manager first means the user manager's own teardown finds Instance() null
  // and has to cope with that.
  platform::DestroyImmediate(services->GetComponent<DefaultGameEventSystemManager>());
  EXPECT_EQ(DefaultGameEventSystemManager::Instance(), nullptr);
  platform::DestroyImmediate(manager);  // unsubscribes from its record only
  EXPECT_EQ(DefaultUserManager::Instance(), nullptr);
}

TEST(DefaultUserData, EveryAssignmentIsAnnouncedAndTheStoredFormIsTheLevel) {
  DefaultUserData data(3);
  int heard = 0;
  data.OnUserDataModified.Subscribe([&] { ++heard; });
  // Assigning the level it already has is announced as well, which is why an override by 0 still
  // leads to a write.
  data.SetCurrentLevel(3);
  data.SetCurrentLevel(4);
  EXPECT_EQ(heard, 2);
  EXPECT_EQ(data.CurrentLevel(), 4);
  EXPECT_EQ(platform::Json::Write(data), "{\"currentLevel\":4}");
  EXPECT_EQ(DefaultUserData::DefaultNewUserData().CurrentLevel(), 0);
  EXPECT_EQ(DefaultUserData().CurrentLevel(), 0);

  DefaultUserData copy = data;  // the level, not the listeners
  copy.SetCurrentLevel(9);
  EXPECT_EQ(heard, 2);
  EXPECT_EQ(data.CurrentLevel(), 4);

  auto read = platform::Json::Read<DefaultUserData>("{\"currentLevel\":3}");
  ASSERT_TRUE(read);
  EXPECT_EQ(read.value().CurrentLevel(), 3);
}

}  // namespace
