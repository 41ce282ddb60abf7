// The level catalogue: wrap-around, one event per load, the run-time copy, and the assets.

#include <climits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/DefaultGameEventSystemManager.h"
#include "core/LevelCompletedEvent.h"
#include "core/LevelLoadedEvent.h"
#include "flow/DefaultLevelLoaderScriptable.h"
#include "flow/DefaultLevelManager.h"
#include "flow/LevelDefinitionScriptable.h"
#include "platform/data/Assets.h"
#include "platform/data/DataAssetTypes.h"
#include "platform/objects/Objects.h"
#include "support/EngineTest.h"
#include "support/Process.h"

using platform::Assets;
using platform::GameObject;
using testing::HasSubstr;
using testing_support::LogCapture;

namespace {

// Follows a level number to the scene it stands for, with the events sent on the way. The fixture
// puts the event bus, a counting listener and the level manager on one object, and tests give the
// manager a list made in code or read from files. A load goes from the manager through the loader
// asset to its loader and ends in the list's run-time copy, so served and authored values can be
// compared. The listener's counts add up over a whole test, so each expected number includes the
// loads before it.
class BusListener : public platform::Component {
 public:
  void OnLevelLoaded(const EventSystem::LevelLoadedEvent&) { ++loaded; }
  void OnLevelCompleted() { ++completed; }
  int loaded = 0;
  int completed = 0;
};

class LevelCatalogueTest : public testing_support::EngineTest {
 protected:
  // The bus manager is added first because its Instance() is dereferenced a few lines later to
  // subscribe the listener. The two registered names are the ones the JSON files below give as
  // "type". The level manager starts without a loader asset, so a test that needs levels calls
  // UseLevels or sets the asset itself.
  LevelCatalogueTest() {
    platform::DataAssetTypes::Register<LevelDefinitionScriptable>("LevelDefinitionScriptable");
    platform::DataAssetTypes::Register<DefaultLevelLoaderScriptable>("DefaultLevelLoaderScriptable");
    GameObject* services = GameObject::Create("Services");
    services->AddComponent<DefaultGameEventSystemManager>();
    listener = services->AddComponent<BusListener>();
    auto& bus = DefaultGameEventSystemManager::Instance()->GameEventSystem();
    bus.AddEventListener<EventSystem::LevelLoadedEvent>(platform::Bind<&BusListener::OnLevelLoaded>(listener));
    bus.AddEventListener<EventSystem::LevelCompletedEvent>(platform::Bind<&BusListener::OnLevelCompleted>(listener));
    manager = services->AddComponent<DefaultLevelManager>();
  }
  // The asset root is static state, so a test that moves it to a scratch directory would otherwise
  // leave later tests in the same process looking there.
  ~LevelCatalogueTest() override { platform::Assets::SetRoot(previousRoot); }

  // A level list made in code, and a loader asset serving it, wired to the manager.
  LevelDefinitionScriptable* UseLevels(std::vector<std::string> scenes) {
    // The caller gets the authored list, not the run-time copy, and can therefore check that
    // loading leaves it as it was.
    auto* list = Assets::Create<LevelDefinitionScriptable>();
    for (auto& scene : scenes) list->definitions.emplace_back(std::move(scene));
    auto* loader = Assets::Create<DefaultLevelLoaderScriptable>();
    loader->levelDefinitionScriptable = list;
    manager->levelLoaderScriptable = loader;
    return list;
  }

  // Each call is a real load through Instance(), so a successful one also raises the listener's
  // count. A null definition becomes "(null)", which turns a failed load into a readable mismatch
  // instead of a crash.
  std::string SceneOf(int level) {
    LevelDefinition* definition = DefaultLevelManager::Instance()->LoadLevel(level);
    return definition ? definition->sceneToLoad : "(null)";
  }

  BusListener* listener = nullptr;
  DefaultLevelManager* manager = nullptr;
  // Set by its initializer before the constructor body runs, so it holds the root from before the
  // test could change it.
  std::filesystem::path previousRoot = platform::Assets::Root();
};

TEST_F(LevelCatalogueTest, LevelNumbersWrapAroundTheList) {
  UseLevels({"A", "B", "C"});
  struct Case {
    int level;
    const char* scene;
  };
  // Level mod 3, worked out by hand.
  const Case cases[] = {{0, "A"}, {1, "B"}, {2, "C"}, {3, "A"}, {4, "B"}, {7, "B"}, {3000, "A"}, {INT_MAX, "B"}};
  // INT_MAX is 2147483647 = 3 * 715827882 + 1, so it lands on index 1, "B"; 3000 divides evenly
  // and lands on "A".
  for (const auto& c : cases) EXPECT_EQ(SceneOf(c.level), c.scene) << c.level;
}

TEST_F(LevelCatalogueTest, WithOneDefinitionEveryLevelGivesIt) {
  UseLevels({"Only"});
  for (int level : {0, 1, 2, 5, 1000, INT_MAX}) EXPECT_EQ(SceneOf(level), "Only") << level;
}

TEST_F(LevelCatalogueTest, EveryLoadDispatchesExactlyOneLevelLoadedEvent) {
  UseLevels({"A", "B"});
  manager->LoadLevel(1);
  EXPECT_EQ(listener->loaded, 1);
  // Loading the level that was just loaded still sends an event, so the count goes from 1 to 3
  // over these two calls.
  manager->LoadLevel(1);
  manager->LoadLevel(1);
  EXPECT_EQ(listener->loaded, 3);
  manager->LoadLevel(0);
  EXPECT_EQ(listener->loaded, 4);
  EXPECT_EQ(listener->completed, 0);
  // Completing a level sends the completed event alone: it loads nothing, and the loaded count
  // stays at 4.
  manager->CompleteLevel();
  EXPECT_EQ(listener->completed, 1);
  EXPECT_EQ(listener->loaded, 4);
}

TEST_F(LevelCatalogueTest, ChangesToAServedDefinitionStayInTheRunTimeCopy) {
  LevelDefinitionScriptable* list = UseLevels({"A", "B", "C"});
  EXPECT_FALSE(list->clone.WasSet());  // made on first use
  // LoadLevel hands out a pointer into the run-time copy, so this write is seen by later loads of
  // the same entry, such as level 4 (4 mod 3 = 1).
  manager->LoadLevel(1)->sceneToLoad = "Changed";
  EXPECT_EQ(SceneOf(1), "Changed");
  EXPECT_EQ(SceneOf(4), "Changed");  // the same entry, wrapped
  EXPECT_EQ(SceneOf(0), "A");
  EXPECT_EQ(list->definitions[1].sceneToLoad, "B");  // the authored asset is untouched
  EXPECT_EQ(list->DefinitionCount(), 3);
  ASSERT_TRUE(list->clone);
  EXPECT_TRUE(list->clone->isRuntimeCopy());
  EXPECT_NE(list->clone.Get(), list);

  // A destroyed copy is made again, from the authored values.
  platform::DestroyImmediate(list->clone.Get());
  // The reference reads as empty once its object is destroyed, and the next load takes that as the
  // sign to copy the authored list again. "Changed" is lost with the old copy.
  EXPECT_FALSE(list->clone);
  EXPECT_EQ(SceneOf(1), "B");
  EXPECT_TRUE(list->clone);
}

TEST_F(LevelCatalogueTest, TheLoaderIsMadeOnceAndKeepsItsList) {
  LevelDefinitionScriptable* first = UseLevels({"A"});
  auto* loaderAsset = dynamic_cast<DefaultLevelLoaderScriptable*>(manager->levelLoaderScriptable.Get());
  ASSERT_NE(loaderAsset, nullptr);
  EXPECT_EQ(loaderAsset->defaultLevelLoader, nullptr);
  // The first call makes the loader and gives it the list the asset names at that moment. Giving
  // the asset another list afterwards changes neither the loader nor the scenes it serves.
  ILevelLoader* loader = loaderAsset->LevelLoader();
  EXPECT_EQ(loaderAsset->LevelLoader(), loader);
  auto* other = Assets::Create<LevelDefinitionScriptable>();
  other->definitions.emplace_back("Other");
  loaderAsset->levelDefinitionScriptable = other;
  EXPECT_EQ(loaderAsset->LevelLoader(), loader);
  EXPECT_EQ(SceneOf(0), "A");
  EXPECT_EQ(static_cast<DefaultLevelLoader*>(loader)->levelDefinitionScriptable.Get(), first);
}

TEST_F(LevelCatalogueTest, IndicesOutsideTheListAreProgrammingErrors) {
  LevelDefinitionScriptable* list = UseLevels({"A", "B"});
  EXPECT_THROW(list->GetDefinition(2), testing_support::AssertionFailure);
  EXPECT_THROW(list->GetDefinition(-1), testing_support::AssertionFailure);
  // C++ remainders take the sign of the dividend: -1 % 2 is -1, so a negative level does not wrap
  // to the end of the list but reaches the index check.
  EXPECT_THROW(manager->LoadLevel(-1), testing_support::AssertionFailure);  // remainder -1
  auto* empty = Assets::Create<LevelDefinitionScriptable>();
  // With no definitions the wrap-around would be a remainder by zero, so an empty list has to end
  // in an assertion before that.
  DefaultLevelLoader loader(empty);
  EXPECT_THROW(loader.Load(0), testing_support::AssertionFailure);
}

TEST_F(LevelCatalogueTest, MissingAssetsGiveNullWithAnErrorAndNoEvent) {
  LogCapture log;
  // UseLevels has not run yet, so the manager has no loader asset at all.
  EXPECT_EQ(manager->LoadLevel(0), nullptr);
  EXPECT_TRUE(log.Contains("DefaultLevelManager has no level loader asset", platform::LogLevel::Error));

  LevelDefinitionScriptable* list = UseLevels({"A"});
  // Making the loader now, while the list still exists, is what brings the later failure to the
  // loader's own check for a destroyed list.
  manager->levelLoaderScriptable->LevelLoader();
  platform::DestroyImmediate(list);
  EXPECT_EQ(manager->LoadLevel(0), nullptr);
  EXPECT_TRUE(log.Contains("the level list of the level loader is gone", platform::LogLevel::Error));
  EXPECT_EQ(listener->loaded, 0);
}

TEST_F(LevelCatalogueTest, InstanceIsTheLastCreatedAndReadsNullOnceDestroyed) {
  EXPECT_EQ(DefaultLevelManager::Instance(), manager);
  auto* second = GameObject::Create("second")->AddComponent<DefaultLevelManager>();
  EXPECT_EQ(DefaultLevelManager::Instance(), second);
  // The first manager is still alive here, but Instance() does not fall back to it.
  platform::DestroyImmediate(second->gameObject());
  EXPECT_EQ(DefaultLevelManager::Instance(), nullptr);
}

TEST_F(LevelCatalogueTest, CatalogueAssetsFromFiles) {
  testing_support::ScratchDir dir;
  std::filesystem::create_directories(dir.path() / "levels");
  platform::Assets::SetRoot(dir.path());
  dir.Write("levels/List.json", R"({"type":"LevelDefinitionScriptable","fields":{"definitions":[
      {"sceneToLoad":"Level1"},{"sceneToLoad":"Level2"},{"sceneToLoad":"Level3"}]}})");
  dir.Write("levels/Loader.json",
            R"({"type":"DefaultLevelLoaderScriptable","fields":{"levelDefinitionScriptable":"levels/List.json"}})");
  // Loading the loader asset also brings in the list it names by path, so level 5 gives index 5
  // mod 3 = 2, "Level3".
  manager->levelLoaderScriptable = Assets::Load<LevelLoaderScriptable>("levels/Loader.json");
  ASSERT_TRUE(manager->levelLoaderScriptable);
  EXPECT_EQ(SceneOf(5), "Level3");
  EXPECT_EQ(Assets::Load<LevelDefinitionScriptable>("levels/List.json")->DefinitionCount(), 3);

  struct Case {
    const char* file;
    const char* text;
    const char* says;
  };
  // The order matters: files stay in the scratch directory from case to case, and the last case
  // names the Empty.json that the first one wrote. A list without the member fails with the same
  // message as one with an empty array.
  const Case refused[] = {
      {"levels/Empty.json", R"({"type":"LevelDefinitionScriptable","fields":{"definitions":[]}})",
       "asset 'levels/Empty.json' does not load: member 'definitions' is empty"},
      {"levels/NoDefinitions.json", R"({"type":"LevelDefinitionScriptable"})",
       "asset 'levels/NoDefinitions.json' does not load: member 'definitions' is empty"},
      {"levels/BadScene.json", R"({"type":"LevelDefinitionScriptable","fields":{"definitions":[{"sceneToLoad":1}]}})",
       "member 'definitions[0].sceneToLoad' must be a string, not the number 1"},
      {"levels/NoList.json", R"({"type":"DefaultLevelLoaderScriptable","fields":{}})",
       "asset 'levels/NoList.json' does not load: member 'levelDefinitionScriptable' must name a level list"},
      {"levels/EmptyListLoader.json",
       R"({"type":"DefaultLevelLoaderScriptable","fields":{"levelDefinitionScriptable":"levels/Empty.json"}})",
       "member 'levelDefinitionScriptable' names 'levels/Empty.json', which does not load"},
  };
  for (const auto& c : refused) {
    dir.Write(c.file, c.text);
    // A new capture for each case keeps an earlier case's message from satisfying this one.
    LogCapture log;
    EXPECT_EQ(Assets::Load<platform::DataAsset>(c.file), nullptr) << c.file;
    EXPECT_TRUE(log.Contains(c.says, platform::LogLevel::Error)) << c.file;
  }
}

}  // namespace
