// Start strategies: a scene load that reports when the level is ready.

#include <gtest/gtest.h>

#include "flow/DontDestroyOnLoad.h"
#include "flow/StartPrefabInstantiateStrategy.h"
#include "flow/StartSceneLoadStrategy.h"
#include "platform/base/NotImplementedError.h"
#include "platform/objects/Objects.h"
#include "support/EngineTest.h"

using platform::GameObject;

namespace {

// Runs the start strategies against a registered scene: Load only asks for the scene, and the
// switch and the callback come in a later frame, so the tests step frames between the two.
class StartStrategyTest : public testing_support::EngineTest {
 protected:
  StartStrategyTest() {
    engine.scenes().RegisterScene("Level1", [](platform::Scene&) { GameObject::Create("ground"); });
  }
};

TEST_F(StartStrategyTest, SceneLoadFinishesInALaterFrameAndKeepsPersistentObjects) {
  auto* service = GameObject::Create("service");
  service->AddComponent<DontDestroyOnLoad>();
  // A weak reference, so it can be asked after the scene change whether the object was destroyed.
  platform::Ref<GameObject> old(GameObject::Create("old level object"));

  StartSceneLoadStrategy strategy("Level1");
  int finished = 0;
  strategy.OnLoadFinished.Subscribe([&] { ++finished; });
  strategy.Load();
  EXPECT_EQ(finished, 0);
  Frames(1);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(old);
  EXPECT_NE(platform::FindObjectOfType<DontDestroyOnLoad>(), nullptr);
  EXPECT_EQ(engine.scenes().activeScene().name(), "Level1");
  // Further frames show that the callback comes once per load, not once per frame.
  Frames(3);
  EXPECT_EQ(finished, 1);
}

TEST_F(StartStrategyTest, AStrategyDestroyedBeforeItsLoadCompletesIsNotCalled) {
  auto strategy = std::make_unique<StartSceneLoadStrategy>("Level1");
  strategy->Load();
  // Destroying the strategy does not cancel the load: the scene still becomes active, and the
  // completion must not reach the dead object.
  strategy.reset();
  Frames(1);  // the load completes with nobody to tell
  EXPECT_EQ(engine.scenes().activeScene().name(), "Level1");
}

TEST_F(StartStrategyTest, PrefabStrategyIsNotImplemented) {
  StartPrefabInstantiateStrategy strategy;
  EXPECT_THROW(strategy.Load(), platform::NotImplementedError);
}

}  // namespace
