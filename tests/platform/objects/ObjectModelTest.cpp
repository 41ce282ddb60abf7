// Refs, components, hierarchy, scenes and finding objects.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/objects/LayerMask.h"
#include "platform/objects/Objects.h"
#include "platform/objects/Transform.h"
#include "support/EngineTest.h"
#include "support/Recorder.h"

using platform::GameObject;
using platform::Ref;
using platform::Transform;
using platform::Vector3;
using testing::ElementsAre;
using testing_support::CallLog;
using testing_support::EngineTest;
using testing_support::Recorder;

namespace {

// Checks references that notice destruction, component lookup, the order of hierarchies and
// scenes, transform maths and layer names. Marker and DerivedMarker are plain components that show
// a lookup by base type also finding the derived one; where callbacks matter, Recorder writes into
// the fixture's log instead. Destroy takes effect only at the end of a frame, so a test either
// runs a frame or uses DestroyImmediate before it looks at the result.
class Marker : public platform::Component {
 public:
  int value = 0;
};
class DerivedMarker : public Marker {};

class ObjectModelTest : public EngineTest {
 protected:
  CallLog log;  // outlives the objects that write to it (see EngineTest::TearDown)
};

TEST_F(ObjectModelTest, RefsReadNullOnceTheirTargetIsDestroyed) {
  auto* go = GameObject::Create("a");
  auto* marker = go->AddComponent<Marker>();
  Ref<GameObject> object(go);
  Ref<Marker> component(marker);
  // Refs made from another Ref, one of them widened to the base type, must go null together with
  // the one built from the pointer.
  Ref<platform::Component> base(component);
  Ref<Marker> copy = component;
  EXPECT_EQ(object.Get(), go);
  EXPECT_EQ(base.Get(), marker);

  platform::Destroy(go);
  EXPECT_TRUE(object);  // deferred: still there until the end of the frame
  Frames(1);
  EXPECT_FALSE(object);
  EXPECT_EQ(component, nullptr);
  EXPECT_EQ(base.Get(), nullptr);
  EXPECT_EQ(copy.Get(), nullptr);
  // Tells a Ref whose target has died from one that was never assigned, although both read null.
  EXPECT_TRUE(copy.WasSet());

  // A new object, even at the freed address, is not reachable through old Refs.
  auto* other = GameObject::Create("b");
  EXPECT_NE(object.Get(), other);
}

TEST_F(ObjectModelTest, DestroyingAComponentLeavesTheObject) {
  auto* go = GameObject::Create("a");
  auto* marker = go->AddComponent<Marker>();
  Ref<Marker> ref(marker);
  platform::DestroyImmediate(marker);
  EXPECT_FALSE(ref);
  EXPECT_EQ(go->GetComponent<Marker>(), nullptr);
  EXPECT_NE(go->transform(), nullptr);
  // An object cannot lose its transform while it lives; the refusal is an assertion, which reaches
  // the test as an exception.
  EXPECT_THROW(platform::DestroyImmediate(go->transform()), testing_support::AssertionFailure);
}

TEST_F(ObjectModelTest, GetComponentFindsDerivedTypesInHierarchyOrder) {
  auto* root = GameObject::Create("root");
  auto* a = GameObject::Create("a", root->transform());
  auto* a1 = GameObject::Create("a1", a->transform());
  auto* b = GameObject::Create("b", root->transform());
  // Added in the order a1, b, root, so the expected root, a1, b can only come from walking the
  // hierarchy, not from the order of creation.
  auto* ma1 = a1->AddComponent<DerivedMarker>();
  auto* mb = b->AddComponent<Marker>();
  auto* mroot = root->AddComponent<Marker>();
  EXPECT_THAT(root->GetComponentsInChildren<Marker>(), ElementsAre(mroot, ma1, mb));
  // The search upward begins at the object itself: a1 finds its own marker, while a has none and
  // goes on to root.
  EXPECT_EQ(a1->GetComponentInParent<Marker>(), ma1);
  EXPECT_EQ(a->GetComponentInParent<Marker>(), mroot);
  // Takes a1 out too: its own flag is still set, but an ancestor is now inactive. Passing true to
  // the lookup includes such objects again.
  a->SetActive(false);
  EXPECT_THAT(root->GetComponentsInChildren<Marker>(), ElementsAre(mroot, mb));
  EXPECT_THAT(root->GetComponentsInChildren<Marker>(true), ElementsAre(mroot, ma1, mb));
  EXPECT_EQ(platform::FindObjectOfType<DerivedMarker>(), nullptr);  // only active objects
  a->SetActive(true);
  EXPECT_EQ(platform::FindObjectOfType<DerivedMarker>(), ma1);
}

TEST_F(ObjectModelTest, TheWalkVisitsScenesInLoadOrderThenThePersistentOneDepthFirst) {
  engine.scenes().RegisterScene("One", [](platform::Scene&) {
    auto* a = GameObject::Create("a");
    GameObject::Create("a1", a->transform());
    GameObject::Create("b");
  });
  engine.scenes().RegisterScene("Two", [](platform::Scene&) { GameObject::Create("c"); });
  ASSERT_TRUE(engine.scenes().LoadScene("One"));
  // Additive keeps One loaded and makes Two the active scene, where objects created from here on
  // are placed.
  ASSERT_TRUE(engine.scenes().LoadScene("Two", platform::LoadSceneMode::Additive));
  platform::DontDestroyOnLoad(GameObject::Create("kept"));
  std::vector<std::string> seen;
  platform::ForEachGameObject([&](GameObject& o) { seen.push_back(o.name()); });
  EXPECT_THAT(seen, ElementsAre("a", "a1", "b", "c", "kept"));

  // A root made during the walk, in the active scene (the last loaded), is visited too.
  seen.clear();
  platform::ForEachGameObject([&](GameObject& o) {
    seen.push_back(o.name());
    if (o.name() == "b") GameObject::Create("made");
  });
  // Created while the walk was still at b in scene One, "made" lands behind c in Two, yet ahead of
  // the persistent scene, which comes last.
  EXPECT_THAT(seen, ElementsAre("a", "a1", "b", "c", "made", "kept"));
}

TEST_F(ObjectModelTest, SingleLoadsKeepOnlyThePersistentScene) {
  engine.scenes().RegisterScene("One", [&](platform::Scene&) {
    GameObject::Create("level")->AddComponent<Recorder>(&log);
    auto* service = GameObject::Create("service");
    service->AddComponent<Recorder>(&log);
    // The move happens while the scene is still being built, before anything has woken, and
    // service still wakes in the same batch as level.
    platform::DontDestroyOnLoad(service);
  });
  engine.scenes().RegisterScene("Two",
                                [&](platform::Scene&) { GameObject::Create("two")->AddComponent<Recorder>(&log); });
  ASSERT_TRUE(engine.scenes().LoadScene("One"));
  // Only requested here. The next frame tears down level, wakes two, and then runs as usual;
  // service has had no frame before it, so its Start falls there too.
  ASSERT_TRUE(engine.scenes().LoadSceneAsync("Two"));
  Frames(1);
  EXPECT_THAT(log, ElementsAre("level.Awake", "service.Awake", "level.OnEnable", "service.OnEnable", "level.OnDisable",
                               "level.OnDestroy", "two.Awake", "two.OnEnable", "service.Start", "two.Start",
                               "service.Update", "two.Update", "service.LateUpdate", "two.LateUpdate"));
  EXPECT_EQ(engine.scenes().persistentScene().rootCount(), 1);
  EXPECT_EQ(engine.scenes().activeScene().name(), "Two");
}

TEST_F(ObjectModelTest, UnknownScenesAreRefusedWithAnError) {
  testing_support::LogCapture logged;
  // A null operation is the whole failure signal to the caller, so the result must be checked
  // before use; the log names the scene.
  EXPECT_EQ(engine.scenes().LoadSceneAsync("Nowhere"), nullptr);
  EXPECT_TRUE(logged.Contains("Nowhere"));
}

TEST_F(ObjectModelTest, ReparentingKeepsTheWorldPose) {
  auto* parent = GameObject::Create("parent");
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetEulerAngles({0, 90, 0});
  parent->transform()->SetLocalScale({2, 2, 2});
  auto* child = GameObject::Create("child");
  child->transform()->SetPosition({10, 0, 4});
  child->transform()->SetEulerAngles({0, 45, 0});

  // The world pose is kept by default, so position, rotation and scale are all worked out anew
  // relative to the parent.
  child->transform()->SetParent(parent->transform());
  const Vector3 p = child->transform()->position();
  EXPECT_NEAR(p.x, 10, 1e-4);
  EXPECT_NEAR(p.z, 4, 1e-4);
  EXPECT_NEAR(child->transform()->eulerAngles().y, 45, 1e-3);
  // The parent turns local +z to world +x, so the offset (0, 0, 4) is local -x, halved by the scale.
  const Vector3 local = child->transform()->localPosition();
  EXPECT_NEAR(local.x, -2, 1e-4);
  EXPECT_NEAR(local.z, 0, 1e-4);
  // A world scale of 1 under a parent scaled by 2 needs a local scale of 1 / 2.
  EXPECT_NEAR(child->transform()->localScale().x, 0.5f, 1e-5);

  // Here the local values are kept instead and read against no parent, so the local x of -2
  // becomes the world x.
  child->transform()->SetParent(nullptr, /*worldPositionStays=*/false);
  EXPECT_NEAR(child->transform()->position().x, -2, 1e-4);
  EXPECT_EQ(parent->transform()->childCount(), 0);
}

TEST_F(ObjectModelTest, TransformsPointsDirectionsAndVectors) {
  auto* go = GameObject::Create("a");
  auto* t = go->transform();
  t->SetPosition({1, 2, 3});
  t->SetEulerAngles({0, 90, 0});
  t->SetLocalScale({2, 2, 2});
  const Vector3 point = t->TransformPoint({0, 0, 1});  // one unit ahead, scaled: 2 along +x
  EXPECT_NEAR(point.x, 3, 1e-5);
  EXPECT_NEAR(point.z, 3, 1e-5);
  const Vector3 back = t->InverseTransformPoint(point);
  EXPECT_NEAR(back.z, 1, 1e-5);
  // A direction is only turned and keeps its length of 1; a vector is turned and scaled, so its
  // length becomes 2. Neither has the position added.
  const Vector3 dir = t->TransformDirection({0, 0, 1});
  EXPECT_NEAR(dir.x, 1, 1e-6);
  EXPECT_NEAR(glm::length(t->TransformVector({0, 0, 1})), 2, 1e-5);
  EXPECT_NEAR(t->forward().x, 1, 1e-6);
  // A turn of 90 degrees about y takes local +x to world -z, just as it takes +z to +x.
  EXPECT_NEAR(t->right().z, -1, 1e-6);
  EXPECT_NEAR(t->up().y, 1, 1e-6);
}

TEST_F(ObjectModelTest, SiblingOrderCanBeChanged) {
  auto* root = GameObject::Create("root");
  auto* a = GameObject::Create("a", root->transform());
  auto* b = GameObject::Create("b", root->transform());
  auto* c = GameObject::Create("c", root->transform());
  // The children go from a, b, c to b, c, a; moving c to the front then gives c, b, a.
  a->transform()->SetAsLastSibling();
  EXPECT_EQ(root->transform()->GetChild(0)->gameObject(), b);
  EXPECT_EQ(root->transform()->GetChild(2)->gameObject(), a);
  EXPECT_EQ(a->transform()->GetSiblingIndex(), 2);
  c->transform()->SetAsFirstSibling();
  EXPECT_EQ(root->transform()->Find("c")->GetSiblingIndex(), 0);
  // Root under its own child would close a loop in the hierarchy, so it is refused.
  EXPECT_THROW(root->transform()->SetParent(a->transform()), testing_support::AssertionFailure);
}

TEST_F(ObjectModelTest, ReparentingUnderAnInactiveParentDisables) {
  auto* off = GameObject::Create("off");
  off->SetActive(false);
  auto* go = GameObject::Create("a");
  go->AddComponent<Recorder>(&log);
  // The new parent's state counts at once, with no frame in between. Only the effective state
  // changes; the object's own flag stays set.
  go->transform()->SetParent(off->transform());
  EXPECT_FALSE(go->activeInHierarchy());
  EXPECT_TRUE(go->activeSelf());
  EXPECT_THAT(log, ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable"));
}

TEST(LayerMaskTest, NamesAndIndices) {
  EXPECT_EQ(platform::LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(platform::LayerMask::NameToLayer("UI"), 5);
  // Layer 0 is a real layer, so an unknown name gives -1. Check for it before shifting by the
  // result.
  EXPECT_EQ(platform::LayerMask::NameToLayer("NoSuchLayer"), -1);
  const int player = platform::LayerMask::Define("Player");
  EXPECT_GE(player, 8);
  // Defining a known name again returns its index rather than using up another layer.
  EXPECT_EQ(platform::LayerMask::Define("Player"), player);
  EXPECT_EQ(platform::LayerMask::LayerToName(player), "Player");
  // One bit per named layer: were player 8, the mask would be 1 | 256 = 257.
  EXPECT_EQ(platform::LayerMask::GetMask({"Default", "Player"}), 1 | (1 << player));
}

}  // namespace
