// PoseStamp: a pose found once stays valid exactly until the transform, a parent, or the chain
// of parents changes, whichever setter does it.

#include <functional>

#include <gtest/gtest.h>

#include "platform/objects/GameObject.h"
#include "platform/objects/PoseStamp.h"
#include "platform/objects/Transform.h"
#include "support/EngineTest.h"

using platform::GameObject;
using platform::PoseStamp;
using platform::Transform;
using platform::Vector3;
using testing_support::EngineTest;

namespace {

using PoseStampTest = EngineTest;

// root > middle > leaf, and a second root to move things under.
struct Chain {
  // Members are initialised in the order they are declared, so each parent exists before the child
  // that names it. Moving a child above its parent would pass a pointer that is not yet set.
  Transform* root = GameObject::Create("Root")->transform();
  Transform* middle = GameObject::Create("Middle", root)->transform();
  Transform* leaf = GameObject::Create("Leaf", middle)->transform();
  Transform* other = GameObject::Create("Other")->transform();
};

TEST_F(PoseStampTest, AStampHoldsUntilAnythingTheWorldPoseDependsOnChanges) {
  struct Case {
    const char* what;
    std::function<void(Chain&)> change;
    // What Holds must answer for the leaf once the change has been made.
    bool holds;
  };
  const Case cases[] = {
      {"nothing", [](Chain&) {}, true},
      {"a sibling chain moved",
       [](Chain& t) {
         // Outside the leaf's line of parents, so this write must not disturb the stamp.
         t.other->SetLocalPosition({1, 0, 0});
       },
       true},
      {"the leaf moved",
       [](Chain& t) {
         t.leaf->SetLocalPosition({1, 0, 0});
       },
       false},
      {"the leaf turned",
       [](Chain& t) {
         t.leaf->SetLocalEulerAngles({0, 30, 0});
       },
       false},
      {"the leaf scaled",
       [](Chain& t) {
         t.leaf->SetLocalScale({2, 2, 2});
       },
       false},
      {"the leaf set in world space",
       [](Chain& t) {
         t.leaf->SetPosition({0, 3, 0});
       },
       false},
      {"the leaf rotated", [](Chain& t) { t.leaf->SetRotation(platform::Euler(0, 10, 0)); }, false},
      {"the middle moved",
       [](Chain& t) {
         // Nothing in the leaf itself is written here, yet its world pose moves, so a stamp has to
         // watch every ancestor as well.
         t.middle->Translate({0, 1, 0});
       },
       false},
      {"the root turned",
       [](Chain& t) {
         t.root->Rotate({0, 5, 0});
       },
       false},
      {"the leaf moved to another parent", [](Chain& t) { t.leaf->SetParent(t.other); }, false},
      {"the middle moved to another parent, keeping its local pose",
       [](Chain& t) { t.middle->SetParent(t.other, false); }, false},
      {"the leaf set to where it is", [](Chain& t) { t.leaf->SetLocalPosition(t.leaf->localPosition()); },
       false},  // a stamp counts writes, not values: found again, the same pose
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new chain and stamp for each case keep one change from spoiling the next.
    Chain chain;
    PoseStamp stamp;
    EXPECT_FALSE(stamp.Holds(*chain.leaf)) << "nothing taken yet";
    stamp.Take(*chain.leaf);
    EXPECT_TRUE(stamp.Holds(*chain.leaf));
    // Middle is unchanged and part of the leaf's own chain, but a stamp answers only for the
    // transform it was taken from.
    EXPECT_FALSE(stamp.Holds(*chain.middle)) << "taken for another transform";
    c.change(chain);
    EXPECT_EQ(stamp.Holds(*chain.leaf), c.holds);
  }
}

TEST_F(PoseStampTest, AChainDeeperThanItsDepthIsNeverHeld) {
  Chain chain;
  Transform* t = chain.leaf;  // depth 3
  // The leaf is already the third transform, so DEPTH - 3 more are added and t ends exactly at the
  // limit; were DEPTH 8, that would be five. DEPTH must be at least 3 for this to work out.
  for (int i = 3; i < PoseStamp::DEPTH; ++i) t = GameObject::Create("Deeper", t)->transform();
  PoseStamp stamp;
  stamp.Take(*t);
  EXPECT_TRUE(stamp.Holds(*t)) << "exactly DEPTH transforms";
  Transform* deeper = GameObject::Create("Deepest", t)->transform();
  // One transform too many. Take accepts it quietly, and Holds then says no even though nothing
  // has changed, so a caller falls back to finding the pose again.
  stamp.Take(*deeper);
  EXPECT_FALSE(stamp.Holds(*deeper));
}

}  // namespace
