// The engine makes its own subsystems current for exactly as long as it lives: a pointer
// left behind after it ends would reach freed memory from the layers below.

#include <gtest/gtest.h>

#include "platform/data/AssetCache.h"
#include "platform/data/Settings.h"
#include "platform/data/SettingsStore.h"
#include "platform/engine/Engine.h"

namespace {

using platform::Engine;

// Whether each seam is set, and to the given engine's own part when engine is not null.
struct Seam {
  const char* name;
  bool (*isCurrent)();
  bool (*isOwnedBy)(Engine& engine);
};

const Seam SEAMS[] = {
    {"Runtime", &platform::Runtime::HasCurrent,
     [](Engine& e) { return &platform::Runtime::Current() == &e.runtime(); }},
    {"Lifecycle", &platform::Lifecycle::HasCurrent,
     [](Engine& e) { return &platform::Lifecycle::Current() == &e.lifecycle(); }},
    {"SceneManager", &platform::SceneManager::HasCurrent,
     [](Engine& e) { return &platform::SceneManager::Current() == &e.scenes(); }},
    {"RoutineRunner", &platform::RoutineRunner::HasCurrent,
     [](Engine& e) { return &platform::RoutineRunner::Current() == &e.routines(); }},
    {"AssetCache", &platform::AssetCache::HasCurrent,
     [](Engine& e) { return &platform::AssetCache::Current() == &e.assets(); }},
    {"PhysicsWorld", &platform::PhysicsWorld::HasCurrent,
     [](Engine& e) { return &platform::PhysicsWorld::Current() == &e.physics(); }},
    {"AnimationSystem", &platform::AnimationSystem::HasCurrent,
     [](Engine& e) { return &platform::AnimationSystem::Current() == &e.animation(); }},
    {"TweenRunner", &platform::TweenRunner::HasCurrent,
     [](Engine& e) { return &platform::TweenRunner::Current() == &e.tweens(); }},
};

TEST(EngineTest, EverySubsystemIsCurrentExactlyWhileItsEngineLives) {
  for (int run = 0; run < 2; ++run) {  // the second engine must not see the first one's parts
    {
      Engine engine;
      for (const Seam& seam : SEAMS) {
        EXPECT_TRUE(seam.isCurrent()) << seam.name;
        EXPECT_TRUE(seam.isOwnedBy(engine)) << seam.name;
      }
      EXPECT_EQ(&platform::Settings::store(), &engine.settings());
    }
    EXPECT_FALSE(Engine::HasCurrent());
    for (const Seam& seam : SEAMS) EXPECT_FALSE(seam.isCurrent()) << seam.name << " after the engine ended";
  }
}

TEST(EngineTest, SettingsReachTheStoreThatReplacedTheFirstOne) {
  Engine engine;
  platform::Settings::SetInt("Level", 3);
  engine.SetSettingsStore(platform::SettingsStore::InMemory());
  EXPECT_EQ(&platform::Settings::store(), &engine.settings());
  EXPECT_FALSE(platform::Settings::HasKey("Level"));
}

}  // namespace
