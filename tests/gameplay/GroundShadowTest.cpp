// A shadow that stays flat on the ground under its target, wherever the target goes.

#include <gtest/gtest.h>

#include "gameplay/GroundShadow.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Objects.h"
#include "support/EngineTest.h"

using platform::GameObject;
using testing_support::EngineTest;

namespace {

class GroundShadowTest : public EngineTest {};

TEST_F(GroundShadowTest, LiesFlatUnderTheTargetAndStaysPutWhenTheTargetIsGone) {
  GameObject* figure = GameObject::Create("Figure");
  GameObject* pelvis = GameObject::Create("Pelvis", figure->transform());
  GameObject* shadow = GameObject::Create("Shadow", figure->transform());
  auto* ground = shadow->AddComponent<GroundShadow>();
  ground->target = pelvis->transform();

  // The shadow is a child of this tilted figure and would lean 30 degrees with it. To lie flat it
  // has to set its rotation in world space.
  figure->transform()->SetEulerAngles({0.0f, 0.0f, 30.0f});
  pelvis->transform()->SetPosition({1.5f, 0.9f, 12.0f});
  pelvis->transform()->SetEulerAngles({70.0f, 20.0f, 0.0f});  // tumbling
  Frames(1);
  EXPECT_NEAR(shadow->transform()->position().x, 1.5f, 1e-4f);
  // Takes x and z from the target but not its height of 0.9: the shadow stays just above the
  // ground.
  EXPECT_NEAR(shadow->transform()->position().y, 0.02f, 1e-4f);
  EXPECT_NEAR(shadow->transform()->position().z, 12.0f, 1e-4f);
  EXPECT_LT(platform::Angle(shadow->transform()->rotation(), platform::QuaternionIdentity()), 0.01f);

  // Destroys the target at once, with the shadow still pointing at it. The next frame must cope
  // with that and leave the shadow at its last place.
  platform::DestroyImmediate(pelvis);
  Frames(1);
  EXPECT_NEAR(shadow->transform()->position().z, 12.0f, 1e-4f);
}

}  // namespace
