// Effect pooling: the generic pool's order, and the manager's warm-up and timed returns.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fx/FxsManager.h"
#include "fx/ObjectPool.h"
#include "platform/objects/AssetError.h"
#include "platform/objects/Objects.h"
#include "platform/objects/Transform.h"
#include "platform/runtime/Time.h"
#include "support/EngineTest.h"

using FxsManagerSystem::FxsManager;
using FxsManagerSystem::ObjectPool;
using platform::GameObject;
using platform::Prefab;
using testing::ElementsAre;
using testing_support::EngineTest;

namespace {

// Tests reuse at two levels: the generic pool on plain ints, then the effects manager, which keeps
// idle instances by template name. The pool's factory counts upwards, so a number not seen before
// means a new object and a repeated one means reuse. For the manager, the built counter plays that
// part: GetFx takes an idle instance or builds one, and after its lifetime the instance is
// deactivated and queued again. Frames are 1/60 s, so lifetimes are checked by counting them.
TEST(ObjectPoolTest, FirstInFirstOutWithTheCallbacksOnEveryMove) {
  int created = 0;
  std::vector<std::string> calls;
  ObjectPool<int> pool([&] { return ++created; }, [&](int i) { calls.push_back("get " + std::to_string(i)); },
                       [&](int i) { calls.push_back("release " + std::to_string(i)); });
  EXPECT_EQ(pool.Get(), 1);  // empty: a new one
  EXPECT_EQ(pool.Get(), 2);
  pool.Release(2);
  pool.Release(1);
  EXPECT_EQ(pool.Get(), 2);  // released first, handed out first
  EXPECT_EQ(pool.Get(), 1);
  EXPECT_EQ(pool.Get(), 3);  // idle ones used up: a new one
  EXPECT_EQ(created, 3);
  EXPECT_THAT(calls, ElementsAre("get 1", "get 2", "release 2", "release 1", "get 2", "get 1", "get 3"));
}

TEST(ObjectPoolTest, ReleasingTwiceHandsOutTwiceAndDisposeTouchesOnlyIdleOnes) {
  int created = 0;
  // The get callback may be null, and Get then simply hands the item out.
  ObjectPool<int> pool([&] { return ++created; }, nullptr, [](int) {});
  const int a = pool.Get();
  const int b = pool.Get();
  // The pool does not look for duplicates: after two releases the same item is queued twice and
  // goes to two callers, so releasing once per Get is the caller's duty.
  pool.Release(a);
  pool.Release(a);
  EXPECT_EQ(pool.Get(), a);
  EXPECT_EQ(pool.Get(), a);
  EXPECT_EQ(created, 2);

  pool.Release(b);
  pool.Release(a);
  std::vector<int> disposed;
  // The callback gets the idle items in queue order, b before a, and the queue is empty
  // afterwards. The factory goes on counting, so the next item is 3.
  pool.Dispose([&](int i) { disposed.push_back(i); });
  EXPECT_THAT(disposed, ElementsAre(b, a));
  EXPECT_TRUE(pool.queue.empty());
  EXPECT_EQ(pool.Get(), 3);
}

class Number : public platform::Component {};

class FxsManagerTest : public EngineTest {
 protected:
  FxsManagerTest() {
    manager = GameObject::Create("fx")->AddComponent<FxsManager>();
    // The builder runs once per instance made, so built counts real instantiations and does not
    // move when a pooled one is reused.
    number = Prefab("DamageNumber", [this](GameObject& root) {
      ++built;
      root.AddComponent<Number>();
    });
  }

  // Counts only objects still parented to the manager; an instance moved under another parent is
  // not seen here.
  int ActiveChildren() const {
    int active = 0;
    for (const auto& child : manager->gameObject()->children()) active += child->activeSelf() ? 1 : 0;
    return active;
  }
  std::size_t Children() const { return manager->gameObject()->children().size(); }

  FxsManager* manager = nullptr;
  Prefab number;
  int built = 0;
};

TEST_F(FxsManagerTest, WarmUpTwiceLeavesTwoIdleInstances) {
  EXPECT_EQ(FxsManager::instance(), manager);
  manager->InitFX(number, 2);
  // The count is a target for idle instances, not a number to add, so repeating the call builds
  // nothing.
  manager->InitFX(number, 2);
  EXPECT_EQ(built, 2);
  EXPECT_EQ(manager->IdleCount("DamageNumber"), 2u);
  ASSERT_EQ(Children(), 2u);
  EXPECT_EQ(ActiveChildren(), 0);
  for (const auto& child : manager->gameObject()->children()) EXPECT_EQ(child->name(), "DamageNumber");

  manager->InitFX(number, 3);  // with 2 idle: max(2, 3)
  EXPECT_EQ(manager->IdleCount("DamageNumber"), 3u);
  manager->InitFX(number, 1);  // with 3 idle: still 3
  EXPECT_EQ(manager->IdleCount("DamageNumber"), 3u);
  EXPECT_EQ(built, 3);
}

TEST_F(FxsManagerTest, LifetimeReturnsTheInstanceOnTheGameClock) {
  manager->InitFX(number, 2);
  GameObject* first = manager->GetFx(number, 2.0f);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_NE(first->GetComponent<Number>(), nullptr);
  Number* second = manager->GetFx<Number>(number, 2.0f);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second->gameObject(), first);
  EXPECT_EQ(manager->IdleCount("DamageNumber"), 0u);

  // Both warmed-up instances are in use, so the pool has to build instead of taking one back
  // early.
  GameObject* third = manager->GetFx(number, 2.0f);  // within the 2 s: a third one is made
  EXPECT_EQ(built, 3);
  EXPECT_NE(third, first);

  Frames(119);  // 1.98 s
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(manager->IdleCount("DamageNumber"), 0u);
  Frames(1);  // 2 s
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(manager->IdleCount("DamageNumber"), 3u);
  // All three ran out in the same frame and were queued in the order they were handed out, so
  // first is at the head.
  EXPECT_EQ(manager->GetFx(number, 1.0f), first);  // the oldest returned comes back first
  EXPECT_EQ(built, 3);
}

TEST_F(FxsManagerTest, LifetimeIsScaledGameTime) {
  // At half speed each 1/60 s frame adds 1/120 s of game time, so a lifetime of 1 s takes 120
  // frames instead of 60.
  platform::Time::SetTimeScale(0.5f);
  GameObject* fx = manager->GetFx(number, 1.0f);
  Frames(119);  // 119 frames of 1/120 s of game time
  EXPECT_TRUE(fx->activeSelf());
  Frames(1);
  EXPECT_FALSE(fx->activeSelf());
}

TEST_F(FxsManagerTest, ReparentedInstancesComeBackWhereTheyAre) {
  auto* pivot = GameObject::Create("pivot");
  GameObject* fx = manager->GetFx(number, 0.5f);
  fx->transform()->SetParent(pivot->transform());
  fx->transform()->SetLocalScale(platform::Vector3(0.0f));
  // 30 frames are the 0.5 s lifetime. The return deactivates and queues the instance but leaves
  // its parent and scale alone, so whoever takes it next must reset what it needs.
  Frames(30);
  EXPECT_FALSE(fx->activeSelf());
  EXPECT_EQ(fx->transform()->parent(), pivot->transform());
  EXPECT_EQ(manager->GetFx(number, 0.5f), fx);  // handed out again as it was left
  EXPECT_EQ(fx->transform()->localScale(), platform::Vector3(0.0f));
}

TEST_F(FxsManagerTest, DestroyedIdleInstancesAreDroppedNotHandedOut) {
  auto* pivot = GameObject::Create("pivot");
  GameObject* fx = manager->GetFx(number, 0.5f);
  platform::Ref<GameObject> gone(fx);
  fx->transform()->SetParent(pivot->transform());
  Frames(30);  // back in the queue, still under the pivot
  // Destroying the pivot takes its child along, which leaves a dead entry in the queue. GetFx has
  // to skip it and build a second instance.
  platform::DestroyImmediate(pivot);
  EXPECT_FALSE(gone);
  GameObject* next = manager->GetFx(number, 0.5f);
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(next->activeSelf());
  EXPECT_EQ(built, 2);
}

TEST_F(FxsManagerTest, AnInactiveManagerDoesNotTakeItsInstancesBack) {
  GameObject* fx = manager->GetFx(number, 0.5f);
  manager->gameObject()->SetActive(false);
  // Deactivation ends the running return routine and reactivation does not resume it, so the
  // instance stays active and never gets back to the pool by itself.
  manager->gameObject()->SetActive(true);
  Frames(60);
  EXPECT_TRUE(fx->activeSelf());  // the return routine stopped with the deactivation
  EXPECT_EQ(manager->IdleCount("DamageNumber"), 0u);
}

TEST_F(FxsManagerTest, ATemplateThatCannotBeInstantiatedGivesNothing) {
  const Prefab broken[] = {
      Prefab("Empty", {}),
      Prefab("Faulty", [](GameObject&) { throw platform::AssetError("prefab 'Faulty': a member is wrong"); }),
  };
  for (const Prefab& fxTemplate : broken) {
    SCOPED_TRACE(fxTemplate.name());
    testing_support::LogCapture log;
    // A failing template must not throw out of the manager: warming up leaves the pool empty,
    // GetFx gives null, and the failure shows in the log.
    manager->InitFX(fxTemplate, 2);
    EXPECT_EQ(manager->GetFx(fxTemplate, 0.5f), nullptr);
    EXPECT_EQ(manager->IdleCount(fxTemplate.name()), 0u);
    EXPECT_FALSE(log.entries().empty());
  }
  // The builder that throws does so after its root object exists, so this also checks that no
  // half-built instance stays under the manager.
  EXPECT_EQ(Children(), 0u);
  EXPECT_NE(manager->GetFx(number, 0.5f), nullptr);  // other templates go on working
}

TEST_F(FxsManagerTest, TemplatesWithTheSameNameShareThePoolOfTheFirst) {
  int otherBuilt = 0;
  Prefab lookalike("DamageNumber", [&](GameObject&) { ++otherBuilt; });
  manager->InitFX(number, 1);
  // Pools are found by name, so this tops up the first template's pool from 1 to 2 with that
  // template's builder, and the lookalike's own builder never runs.
  manager->InitFX(lookalike, 2);
  EXPECT_EQ(built, 2);
  EXPECT_EQ(otherBuilt, 0);
  EXPECT_EQ(manager->IdleCount("DamageNumber"), 2u);
}

}  // namespace
