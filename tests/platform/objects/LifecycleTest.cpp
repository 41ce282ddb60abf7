// The lifecycle order, one recorded sequence per situation.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/objects/Objects.h"
#include "platform/objects/Transform.h"
#include "support/EngineTest.h"
#include "support/Recorder.h"

using platform::GameObject;
using platform::Prefab;
using platform::Ref;
using testing::ElementsAre;
using testing_support::CallLog;
using testing_support::EngineTest;
using testing_support::Recorder;

namespace {

// Drives objects through an engine and compares the callbacks they receive, in order, with an
// expected sequence. Recorder components append entries such as "a.Awake" to a shared CallLog;
// tests advance time with Frames, clear the log to forget the setup, and filter it when per-frame
// entries do not matter. The fixture tests use its engine, while the last two build their own, one
// to watch the teardown and one to pass a chosen frame length.
class LifecycleTest : public EngineTest {
 protected:
  // Drops the per-frame noise so that sequences stay short.
  CallLog Without(std::initializer_list<std::string> suffixes) const {
    CallLog out;
    for (const auto& e : log) {
      bool skip = false;
      // ".Update" drops that callback for every object, while "p.Update" silences p alone. The
      // leading dot matters: a bare "Update" would also swallow the LateUpdate entries.
      for (const auto& s : suffixes) skip = skip || e.ends_with(s);
      if (!skip) out.push_back(e);
    }
    return out;
  }

  // Recorders write here through a raw pointer. A member of the derived class dies before the base
  // part of the fixture, so the objects must be gone before destruction begins.
  CallLog log;
};

TEST_F(LifecycleTest, SceneLoadWakesInExecutionOrderThenStartsAtTheNextFrame) {
  // Created as late (10), early (-5), plain (0), so creation order and execution order differ and
  // the log shows which one is followed.
  engine.scenes().RegisterScene("Level", [this](platform::Scene&) {
    GameObject::Create("late")->AddComponent<Recorder>(&log, 10);
    GameObject::Create("early")->AddComponent<Recorder>(&log, -5);
    GameObject::Create("plain")->AddComponent<Recorder>(&log, 0);
  });
  auto op = engine.scenes().LoadSceneAsync("Level");
  ASSERT_TRUE(op);
  bool completed = false;
  // Writing into the same log pins the moment of completion: after the whole scene has had Awake
  // and OnEnable, before the first Start.
  op->completed.Subscribe([&](platform::AsyncOperation&) {
    completed = true;
    log.push_back("completed");
  });
  EXPECT_TRUE(log.empty());  // nothing in the requesting frame

  Frames(1);
  EXPECT_TRUE(completed);
  EXPECT_THAT(
      log, ElementsAre("early.Awake", "plain.Awake", "late.Awake", "early.OnEnable", "plain.OnEnable", "late.OnEnable",
                       "completed", "early.Start", "plain.Start", "late.Start", "early.Update", "plain.Update",
                       "late.Update", "early.LateUpdate", "plain.LateUpdate", "late.LateUpdate"));
}

TEST_F(LifecycleTest, AddComponentWakesAtOnceAndStartsBeforeTheFirstUpdate) {
  auto* go = GameObject::Create("a");
  go->AddComponent<Recorder>(&log);
  EXPECT_THAT(log, ElementsAre("a.Awake", "a.OnEnable"));
  Frames(2);
  EXPECT_THAT(log,
              ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, ActivationTogglesAndObjectsCreatedInactive) {
  auto* parent = GameObject::Create("p");
  auto* child = GameObject::Create("c", parent->transform());
  child->SetActive(false);
  parent->AddComponent<Recorder>(&log);
  child->AddComponent<Recorder>(&log);  // inactive: no Awake yet
  EXPECT_THAT(log, ElementsAre("p.Awake", "p.OnEnable"));

  child->SetActive(true);  // first activation: Awake once, then OnEnable
  // Switching the parent reaches the child although the child's own flag stays set. The parent is
  // told first both times, and Awake is not repeated.
  parent->SetActive(false);
  parent->SetActive(true);
  child->SetActive(false);
  child->SetActive(true);
  EXPECT_THAT(log, ElementsAre("p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "p.OnDisable", "c.OnDisable",
                               "p.OnEnable", "c.OnEnable", "c.OnDisable", "c.OnEnable"));

  // Start waits for the first frame in which the component is enabled.
  log.clear();
  auto* r = child->GetComponent<Recorder>();
  // Disabled through the component's own flag while its object stays active. No frame has run so
  // far in this test, so p also starts in the first of these two frames, and c only in the second.
  r->SetEnabled(false);
  Frames(1);
  r->SetEnabled(true);
  Frames(1);
  EXPECT_THAT(Without({".LateUpdate"}),
              ElementsAre("c.OnDisable", "p.Start", "p.Update", "c.OnEnable", "c.Start", "p.Update", "c.Update"));

  // Deactivated before its first frame, a component starts in the first frame after it is
  // active again, once.
  log.clear();
  auto* late = GameObject::Create("l");
  late->AddComponent<Recorder>(&log);
  late->SetActive(false);
  Frames(2);
  late->SetActive(true);
  // Three switches with no frame in between: each gives its callback at once, but they must not
  // queue more than one Start.
  late->SetActive(false);
  late->SetActive(true);
  Frames(2);
  EXPECT_THAT(Without({".LateUpdate", "p.Update", "c.Update"}),
              ElementsAre("l.Awake", "l.OnEnable", "l.OnDisable", "l.OnEnable", "l.OnDisable", "l.OnEnable", "l.Start",
                          "l.Update", "l.Update"));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameChildrenFirst) {
  auto* parent = GameObject::Create("p");
  auto* child = GameObject::Create("c", parent->transform());
  parent->AddComponent<Recorder>(&log);
  child->AddComponent<Recorder>(&log);
  Frames(1);
  log.clear();

  // The request comes in the middle of the frame, from the parent's own Update. The child, later
  // in the walk, still gets its Update, and both get LateUpdate before anything is torn down.
  parent->GetComponent<Recorder>()->onUpdate = [&](Recorder& self) {
    platform::Destroy(self.gameObject());
    log.push_back("destroy requested");
  };
  Ref<GameObject> refParent(parent);
  Ref<GameObject> refChild(child);
  Frames(1);
  EXPECT_THAT(log, ElementsAre("p.Update", "destroy requested", "c.Update", "p.LateUpdate", "c.LateUpdate",
                               "c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"));
  EXPECT_EQ(refParent, nullptr);
  EXPECT_EQ(refChild, nullptr);
}

TEST_F(LifecycleTest, DestroyAndInstantiateDuringUpdate) {
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  a->AddComponent<Recorder>(&log);
  b->AddComponent<Recorder>(&log);
  Frames(1);
  log.clear();

  const Prefab spawn("spawn", [this](GameObject& root) { root.AddComponent<Recorder>(&log); });
  // The log expects a single spawn.Awake across two frames, so the hook has to fire in the first
  // frame alone; b is a raw pointer whose object is gone after that.
  a->GetComponent<Recorder>()->onUpdate = [&](Recorder&) {
    platform::DestroyImmediate(b);  // b's slot is emptied mid-walk: no Update for it
    platform::Instantiate(spawn);   // woken at once; starts next frame
  };
  Frames(2);
  EXPECT_THAT(Without({".LateUpdate"}), ElementsAre("a.Update", "b.OnDisable", "b.OnDestroy", "spawn.Awake",
                                                    "spawn.OnEnable", "spawn.Start", "a.Update", "spawn.Update"));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
  auto* a = GameObject::Create("a");
  a->AddComponent<Recorder>(&log);
  Ref<GameObject> ref(a);
  platform::Destroy(a, 0.5f);
  Frames(29);  // 29/60 s < 0.5 s
  EXPECT_TRUE(ref);
  // The 30th frame brings game time to 30/60 = 0.5 s, and reaching the delay is enough; it need
  // not be passed.
  Frames(1);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, InstantiateWakesTheHierarchyAsOneBatchInOrder) {
  // Components added while a prefab is being built do not wake one by one, as they do on a live
  // object. The finished batch is sorted, so child (-1) comes before root (5), and every Awake
  // comes before the first OnEnable.
  const Prefab prefab("root", [this](GameObject& root) {
    root.AddComponent<Recorder>(&log, 5, "root");
    auto* child = GameObject::Create("child", root.transform());
    child->AddComponent<Recorder>(&log, -1, "child");
    auto* hidden = GameObject::Create("hidden", root.transform());
    // Deactivated before it gets its component, so the batch passes over it and no "hidden" entry
    // appears.
    hidden->SetActive(false);
    hidden->AddComponent<Recorder>(&log, 0, "hidden");
  });
  auto* instance = platform::Instantiate(prefab);
  EXPECT_EQ(instance->name(), "root");
  EXPECT_THAT(log, ElementsAre("child.Awake", "root.Awake", "child.OnEnable", "root.OnEnable"));
}

TEST_F(LifecycleTest, ApplicationPauseReachesEnabledComponents) {
  GameObject::Create("a")->AddComponent<Recorder>(&log);
  auto* off = GameObject::Create("off");
  off->AddComponent<Recorder>(&log);
  // This one has already been awake and enabled, so its silence below comes from being inactive
  // now, not from never having woken.
  off->SetActive(false);
  log.clear();
  platform::Application::NotifyPause(true);
  EXPECT_TRUE(log.empty());  // delivered at the next frame's first step
  Frames(1);
  platform::Application::NotifyPause(false);
  // Each notice needs a frame of its own to be delivered. The first of the two is also a's first
  // frame, which is why Start is filtered out as well.
  Frames(1);
  EXPECT_THAT(Without({".Update", ".LateUpdate", ".Start"}), ElementsAre("a.Pause", "a.Resume"));
}

TEST_F(LifecycleTest, FixedStepsRunFiftyTimesPerSecondOfSixtyFrames) {
  auto* r = GameObject::Create("a")->AddComponent<Recorder>(&log);
  // 60 frames of 1/60 s make 1 s, and at 0.02 s a step that is 50 steps. A frame is shorter than a
  // step, so some frames run none and the remainder must carry over; the second round shows that
  // rounding neither loses nor adds a step.
  Frames(60);
  EXPECT_EQ(r->fixedUpdates, 50);
  Frames(60);
  EXPECT_EQ(r->fixedUpdates, 100);
  EXPECT_NEAR(engine.time().fixedTime, 2.0, 1e-5);
}


}  // namespace

TEST(EngineShutdown, DestroysEveryObjectWithCallbacks) {
  CallLog log;
  {
    // The inner scope ends the engine's life while the log is still there to be read.
    platform::Engine engine;
    GameObject::Create("a")->AddComponent<Recorder>(&log);
    auto* kept = GameObject::Create("kept");
    kept->AddComponent<Recorder>(&log);
    // Moved to the persistent scene, which spares it from scene loads but not from shutdown; it
    // goes after the objects of the ordinary scene.
    platform::DontDestroyOnLoad(kept);
  }
  EXPECT_THAT(log, ElementsAre("a.Awake", "a.OnEnable", "kept.Awake", "kept.OnEnable", "a.OnDisable", "a.OnDestroy",
                               "kept.OnDisable", "kept.OnDestroy"));
}

TEST(EngineFrame, ALongFrameIsCappedAtMaximumDeltaTime) {
  CallLog log;  // outlives the engine, whose teardown still records OnDisable and OnDestroy
  platform::EngineOptions windowed;
  windowed.headless = false;
  platform::Engine engine(windowed);
  auto* r = GameObject::Create("a")->AddComponent<Recorder>(&log);
  engine.Step(2.0f);  // a stall of two seconds
  // Only scaled time is capped; unscaled time still reports the whole stall. Fixed steps follow
  // the capped value, since two full seconds would have run about 100 of them.
  EXPECT_FLOAT_EQ(platform::Time::deltaTime(), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(platform::Time::unscaledDeltaTime(), 2.0f);
  EXPECT_EQ(r->fixedUpdates, 16);  // floor((1/3) / 0.02)
}
