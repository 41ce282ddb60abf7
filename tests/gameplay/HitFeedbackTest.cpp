// What a hit and the collapse look like beyond the numbers: the combo's name on its banner,
// the figure's flash, the camera's shake, and the slow motion at the death.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "camera/CameraShake.h"
#include "gameplay/CollapseFeedback.h"
#include "gameplay/DamageManager.h"
#include "gameplay/GameplayEvents.h"
#include "gameplay/HitFeedback.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Objects.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Text.h"
#include "support/EngineTest.h"

using platform::Color;
using platform::GameObject;
using platform::Time;

namespace {

// The players' words differ from the code's: Lighting is shown as Electricity. The order of a name
// is fixed by the combo, not by which element hit first, since the key holds just the two bits.
TEST(ComboNames, EveryComboOfTheTableReadsAsItsPairInThePlayersWords) {
  struct Case {
    DamageType key;
    const char* name;
  };
  const Case cases[] = {
      {DamageType::Water | DamageType::Lighting, "Water + Electricity"},
      {DamageType::Fire | DamageType::Gas, "Fire + Gas"},
      {DamageType::Water | DamageType::Window, "Water + Window"},
      {DamageType::Fire | DamageType::Car, "Fire + Car"},
  };
  for (const Case& c : cases) EXPECT_EQ(HitFeedback::ComboName(c.key), c.name);
  // The second line is the combo's name, two spaces and the negative total, where a whole number
  // shows no decimals.
  EXPECT_EQ(HitFeedback::BannerText(DamageType::Water | DamageType::Lighting, 30.0f),
            "COMBO\nWater + Electricity  -30");
  EXPECT_EQ(HitFeedback::BannerText(DamageType::Fire | DamageType::Car, 12.5f), "COMBO\nFire + Car  -12.5");
}

class HitFeedbackTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    GameplayEvents::Create();
    camera = GameObject::Create("Camera");
    shake = camera->AddComponent<CameraShake>();
    figure = GameObject::Create("Figure");
    limb = figure->AddComponent<platform::MeshRenderer>();
    // A colour well short of full red, so the test can see the flash brighten it.
    limb->color = Color(0.2f, 0.3f, 0.7f, 1.0f);
    GameObject* banner = GameObject::Create("Banner");
    text = banner->AddComponent<platform::Text>();
    feedback = GameObject::Create("Feedback")->AddComponent<HitFeedback>();
    feedback->cameraShake = shake;
    feedback->figure = figure;
    feedback->comboBanner = text;
    // Lets the feedback start. The banner is expected to be hidden after this one frame, before
    // any hit.
    Frames(1);
  }
  // Raises the event straight on the hub, so no manager, health or state is needed. The total is
  // passed on as given: the 10 in the combo is not added to it.
  void Combo(DamageType key, float total) {
    GameplayEvents::instance()->OnDamageComboPerformed.Raise(DamageManager::DamageCombo(key, 10.0f), total);
  }
  // A plain hit, so its amount and its total are the same.
  void Hit(float total) {
    Damage damage;
    damage.damageType = DamageType::Fire;
    damage.amount = total;
    GameplayEvents::instance()->OnDamageApplied.Raise(damage, total);
  }

  GameObject* camera = nullptr;
  CameraShake* shake = nullptr;
  GameObject* figure = nullptr;
  platform::MeshRenderer* limb = nullptr;
  platform::Text* text = nullptr;
  HitFeedback* feedback = nullptr;
};

TEST_F(HitFeedbackTest, AComboShowsItsNameForAWhileAndAPlainHitShowsNone) {
  EXPECT_FALSE(text->gameObject()->activeSelf()) << "hidden until a combo";
  Hit(20.0f);
  EXPECT_FALSE(text->gameObject()->activeSelf());
  Combo(DamageType::Water | DamageType::Lighting, 30.0f);
  EXPECT_TRUE(text->gameObject()->activeSelf());
  EXPECT_EQ(text->text(), "COMBO\nWater + Electricity  -30");
  // The cast drops any fraction of a frame, and the two extra frames make up for that.
  Frames(static_cast<int>(feedback->bannerSeconds * 60.0f) + 2);
  EXPECT_FALSE(text->gameObject()->activeSelf()) << "gone after bannerSeconds";
}

TEST_F(HitFeedbackTest, AHitFlashesTheFigureAndShakesTheCameraByItsSizeThenPutsThemBack) {
  const Color own = limb->color;
  const platform::Vector3 place = camera->transform()->position();
  Hit(10.0f);
  // Strength and colour are read before a frame runs, while the hit is fresh. The stronger hit
  // below is read at the same moment, so the two can be compared.
  const float weak = shake->strength();
  const Color weakFlash = limb->color;
  EXPECT_NE(weakFlash, own) << "flashing";
  Frames(60);
  // An exact comparison: the renderer must get its own colour back, not one that has faded close
  // to it.
  EXPECT_EQ(limb->color, own) << "the figure's own colour back";
  EXPECT_EQ(camera->transform()->position(), place) << "the camera back where it was";

  Hit(50.0f);
  // The hits differ in their total alone, 50 against 10, so the size is what makes both effects
  // stronger.
  EXPECT_GT(shake->strength(), weak) << "a bigger hit shakes harder";
  EXPECT_GT(limb->color.r, weakFlash.r) << "and flashes brighter";
  // The camera's place is checked after a few frames, because the shake moves it over time.
  Frames(3);
  EXPECT_NE(camera->transform()->position(), place) << "shaking";
  Frames(60);
  EXPECT_EQ(camera->transform()->position(), place);
  EXPECT_EQ(limb->color, own);
}

TEST_F(HitFeedbackTest, TheDeathSlowsTimeDownAndAnUnloadedLevelPutsItBack) {
  auto* collapse = GameObject::Create("Collapse")->AddComponent<CollapseFeedback>();
  Frames(1);
  GameplayEvents::instance()->OnPlayerDead.Raise();
  EXPECT_FLOAT_EQ(Time::timeScale(), collapse->slowScale);
  GameplayEvents::instance()->OnPlayerDead.Raise();  // the tumbling body dies again: one collapse
  // The frames are counted at 60 a second of real time. If the wait ran on the slowed clock, it
  // would last longer than this and the scale would still be low.
  Frames(static_cast<int>((collapse->slowSeconds + collapse->easeBackSeconds) * 60.0f) + 2);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "normal speed after slowSeconds + easeBackSeconds of real time";

  // A second component is needed, because the first answers to one death and ignores later ones.
  auto* again = GameObject::Create("Collapse")->AddComponent<CollapseFeedback>();
  Frames(1);
  GameplayEvents::instance()->OnPlayerDead.Raise();  // the first one has had its collapse
  EXPECT_LT(Time::timeScale(), 1.0f);
  // Destroyed while time is still slowed. The time scale is global and would outlast the level, so
  // the component has to put it back as it goes.
  platform::DestroyImmediate(again->gameObject());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "a collapse cut short leaves the game at normal speed";
}

}  // namespace
