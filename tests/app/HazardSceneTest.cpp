// A hazard and a figure authored in a scene file: the colliders, the body and the damage
// read from data, one contact in the physics world, and the hit in the trace.

#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/ComponentTypes.h"
#include "gameplay/DamageComponent.h"
#include "gameplay/DamageManager.h"
#include "gameplay/GameplayEvents.h"
#include "gameplay/HealPoints.h"
#include "gameplay/Player.h"
#include "platform/data/Assets.h"
#include "platform/data/DataScenes.h"
#include "platform/objects/Objects.h"
#include "platform/objects/Transform.h"
#include "support/EngineTest.h"
#include "support/Process.h"

using testing::ElementsAre;

namespace {

// Makes the engine load scenes from a scratch folder, so a test can write a scene file and load it
// by name. The asset root is global state: the old one is saved before it is replaced and put back
// in the destructor, whose body runs before dir_ is destroyed.
class HazardSceneTest : public testing_support::EngineTest {
 protected:
  HazardSceneTest() {
    app::RegisterComponentTypes();
    previous_ = platform::Assets::Root();
    platform::Assets::SetRoot(dir_.path());
    std::filesystem::create_directories(dir_.path() / "scenes");
    engine.scenes().SetSceneSource(&scenes_);
  }
  ~HazardSceneTest() override { platform::Assets::SetRoot(previous_); }

  testing_support::ScratchDir dir_;
  platform::DataScenes scenes_;
  std::filesystem::path previous_;
};

TEST_F(HazardSceneTest, AnAuthoredHazardHitsTheAuthoredFigureOnce) {
  // The fire's box spans z 2.75 to 3.25. The leg's capsule has radius 0.2 and sits at y 0.5, level
  // with the box, so contact starts with the figure near z 2.55, about 51 steps in. After 120
  // steps it stands at z 6, well clear.
  dir_.Write("scenes/HazardRun.json", R"({"objects":[
    {"id":"figure","name":"Figure","position":[0,1,0],
     "components":[{"type":"Player","HealPoints":"figure"},{"type":"HealPoints","max":50}],
     "children":[{"name":"Leg","position":[0,-0.5,0],
                  "components":[{"type":"Rigidbody","isKinematic":true},
                                {"type":"CapsuleCollider","radius":0.2,"height":1}]}]},
    {"id":"fire","name":"Fire","position":[0,0.5,3],
     "components":[{"type":"BoxCollider","isTrigger":true,"size":[2,1,0.5]},
                   {"type":"DamageComponent","damage":{"damageType":"Fire","amount":15,"owner":"fire"},
                    "sizeOut":false}]}
  ]})");
  ASSERT_TRUE(engine.scenes().LoadScene("HazardRun"));
  auto* player = platform::FindObjectOfType<Player>();
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(player->HealPoints);
  GameplayEvents::Create();
  DamageManager::Create(player);

  std::vector<std::string> lines;
  // Cuts off whatever precedes the "event" field so that whole lines can be compared exactly. The
  // listener writes to a local vector, so it has to be removed before the test returns.
  const auto id = engine.trace().AddListener([&](std::string_view event, const std::string& line) {
    if (event == "hit" || event == "health") lines.push_back(line.substr(line.find("\"event\"")));
  });
  // Walk the figure through the hazard and past it, 0.05 units a frame.
  for (int frame = 0; frame < 120; ++frame) {
    // One frame per move lets physics see each position; a step of 0.05 cannot jump over a box 0.5
    // deep.
    player->transform()->SetPosition(player->transform()->position() + platform::Vector3(0.0f, 0.0f, 0.05f));
    Frames(1);
  }
  engine.trace().RemoveListener(id);

  // Exactly one hit and one health line, though the overlap lasts many frames: 50 - 15 = 35.
  EXPECT_THAT(lines, ElementsAre(R"("event":"hit","type":"Fire","amount":15,"total":15,"combo":null})",
                                 R"("event":"health","current":35})"));
  EXPECT_EQ(player->damageState, DamageType::Fire);
  auto* hazard = platform::FindObjectOfType<DamageComponent>();
  ASSERT_NE(hazard, nullptr);
  EXPECT_TRUE(hazard->used());
  // The scene's owner id "fire" must resolve to the object that carries the component.
  EXPECT_EQ(hazard->damage.owner.Get(), hazard->gameObject());
}

}  // namespace
