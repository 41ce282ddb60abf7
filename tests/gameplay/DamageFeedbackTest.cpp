// Damage feedback: the floating numbers taken from the effect pools, their text, their jump
// animation, and the health bar that follows the figure's health.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fx/FxsManager.h"
#include "gameplay/DamageManager.h"
#include "gameplay/DamageMessageUI.h"
#include "gameplay/FloatingText.h"
#include "gameplay/GameplayEvents.h"
#include "gameplay/HealPoints.h"
#include "gameplay/HealPointsUI.h"
#include "gameplay/Player.h"
#include "platform/graphics/TextMesh.h"
#include "platform/objects/Objects.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/Image.h"
#include "support/EngineTest.h"

using platform::GameObject;
using platform::Vector3;
using testing_support::EngineTest;
using Tumblekin::Scripts::DamageMessageUI;
using Tumblekin::Scripts::HealPointsUI;

namespace {

// Builds a number's object in code. The label is added first so that FloatingText's text can point
// at it. The template's name matters, because the tests count the numbers under the pivot and ask
// the pools for their idle ones by that name.
platform::Prefab NumberTemplate(const char* name) {
  return platform::Prefab(name, [](GameObject& root) {
    auto* label = root.AddComponent<platform::TextMesh>();
    root.AddComponent<FloatingText>()->text = label;
  });
}

// The numbers under the pivot, by the template they came from.
int NumbersNamed(const platform::Transform* pivot, const std::string& name, bool activeOnly) {
  // Looks at direct children of the pivot. With activeOnly set, a number that has been switched
  // off does not count even if it still hangs there.
  int n = 0;
  for (int i = 0; i < pivot->childCount(); ++i) {
    const GameObject* child = pivot->GetChild(i)->gameObject();
    if (child->name() == name && (!activeOnly || child->activeSelf())) ++n;
  }
  return n;
}

class DamageFeedbackTest : public EngineTest {
 protected:
  DamageFeedbackTest() {
    GameplayEvents::Create();
    GameObject* figure = GameObject::Create("Figure");
    player = figure->AddComponent<Player>();
    health = figure->AddComponent<HealPoints>();
    player->HealPoints = health;
    DamageManager::Create(player);
    pools = GameObject::Create("Fxs")->AddComponent<FxsManagerSystem::FxsManager>();
    pivot = GameObject::Create("Pivot", figure->transform())->transform();
    // The numbers' local positions are measured from here, so a local y of 0 in a test means two
    // units above the figure.
    pivot->SetLocalPosition({0.0f, 2.0f, 0.0f});
    messages = GameObject::Create("Messages")->AddComponent<DamageMessageUI>();
    messages->normalDamageText = NumberTemplate("PlainNumber");
    messages->comboDamageText = NumberTemplate("ComboNumber");
    messages->playerMessagePivot = pivot;
    // Keeps the line from "text" onwards, so the tests do not depend on what the trace writes
    // before it. A damage_number line without "text" would make substr throw, since find then
    // returns npos.
    trace = engine.trace().AddListener([this](std::string_view event, const std::string& line) {
      if (event == "damage_number") numbers.push_back(line.substr(line.find("\"text\"")));
    });
    // One frame lets the new components start. The test of the warmed pools runs no frame of its
    // own and relies on this one.
    Frames(1);
  }
  // The listener captures this fixture, so it has to go before numbers is destroyed. The engine
  // belongs to the base class and is still alive here.
  ~DamageFeedbackTest() override { engine.trace().RemoveListener(trace); }

  void Hit(DamageType type, float amount) { DamageManager::instance()->DamagePlayer(Damage{nullptr, type, amount}); }

  Player* player = nullptr;
  HealPoints* health = nullptr;
  FxsManagerSystem::FxsManager* pools = nullptr;
  platform::Transform* pivot = nullptr;
  DamageMessageUI* messages = nullptr;
  std::size_t trace = 0;
  std::vector<std::string> numbers;
};

// The total is a float, but a whole number shows no decimals: 25.0 reads "-25", while 12.5 keeps
// its half.
TEST_F(DamageFeedbackTest, TheMessageIsTheTotalInTheGeneralFormat) {
  EXPECT_EQ(DamageMessageUI::Message(25.0f), "-25");
  EXPECT_EQ(DamageMessageUI::Message(12.5f), "-12.5");
  EXPECT_EQ(DamageMessageUI::Message(30.0f), "-30");
}

TEST_F(DamageFeedbackTest, TheStartWarmsTwoNumbersOfEachLook) {
  EXPECT_EQ(pools->IdleCount("PlainNumber"), 2u);
  EXPECT_EQ(pools->IdleCount("ComboNumber"), 2u);
}

TEST_F(DamageFeedbackTest, AComboHitShowsOneComboNumberAndNoPlainOne) {
  Hit(DamageType::Water, 15.0f);
  Frames(1);
  Hit(DamageType::Lighting, 15.0f);  // Lighting + Water: +10

  EXPECT_EQ(NumbersNamed(pivot, "ComboNumber", true), 1);
  // The water hit's number is one frame old and still showing. A count of two here would mean that
  // the combo hit had put up a plain number as well.
  EXPECT_EQ(NumbersNamed(pivot, "PlainNumber", true), 1);  // the water hit's
  // Checks the order as well as the texts. The closing brace inside each raw string is the end of
  // the trace line itself.
  EXPECT_THAT(numbers, testing::ElementsAre(R"("text":"-15","combo":false})", R"("text":"-25","combo":true})"));
  const auto* combo = [&] {
    for (int i = 0; i < pivot->childCount(); ++i) {
      if (pivot->GetChild(i)->gameObject()->name() == "ComboNumber") return pivot->GetChild(i);
    }
    // The cast gives both returns the same type. A bare nullptr would stop the compiler from
    // deducing the lambda's return type.
    return static_cast<platform::Transform*>(nullptr);
  }();
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->gameObject()->GetComponent<platform::TextMesh>()->text(), "-25");
}

TEST_F(DamageFeedbackTest, ThreePlainHitsWithinTwoSecondsMakeAThirdNumber) {
  for (int i = 0; i < 3; ++i) {
    // Car never starts a combo, so all three hits stay plain. They fall at 0, 0.5 and 1 s and the
    // count is taken at 1.5 s, when the first number is still out. The two warmed numbers are then
    // used up and the third had to be made.
    Hit(DamageType::Car, 10.0f);
    Frames(30);
  }
  EXPECT_EQ(NumbersNamed(pivot, "PlainNumber", true), 3);
  EXPECT_EQ(pools->IdleCount("PlainNumber"), 0u);

  // By now the last number has been out for 150 frames, or 2.5 s. The extra one joins the pool
  // instead of being destroyed, so three are idle where the start warmed two.
  Frames(120);  // all three taken back
  EXPECT_EQ(NumbersNamed(pivot, "PlainNumber", true), 0);
  EXPECT_EQ(pools->IdleCount("PlainNumber"), 3u);
}

TEST_F(DamageFeedbackTest, ANumberPopsHopsAndShrinksWithinASecond) {
  Hit(DamageType::Fire, 15.0f);
  const platform::Transform* number = nullptr;
  // Ends on the last child of the pivot, which is taken as the number of the one hit made so far.
  for (int i = 0; i < pivot->childCount(); ++i) number = pivot->GetChild(i);
  ASSERT_NE(number, nullptr);
  // It starts at the pivot, at scale 0.
  EXPECT_NEAR(glm::length(number->position() - pivot->position()), 0.0f, 1e-4f);
  Frames(9);  // 0.15 s: fully popped
  EXPECT_NEAR(number->localScale().x, 1.0f, 1e-4f);
  Frames(16);  // mid-hop
  EXPECT_GT(number->localPosition().y, 0.3f);
  // 9 + 16 + 36 = 61 frames, one more than a second, so rounding in the frame times cannot leave
  // the jump unfinished.
  Frames(36);  // 1 s: gone, back down on the pivot's height
  EXPECT_NEAR(number->localScale().x, 0.0f, 1e-4f);
  EXPECT_NEAR(number->localPosition().y, 0.0f, 1e-4f);
  const Vector3 landing = number->localPosition();
  // The landing spot itself is not fixed by the test, just its distance: at most one unit from the
  // pivot on the ground plane, compared as squares.
  EXPECT_LE(landing.x * landing.x + landing.z * landing.z, 1.0f + 1e-4f);
}

class FloatingTextTest : public EngineTest {};

TEST_F(FloatingTextTest, ANewJumpStopsTheRunningOneAndStartsFromThePresentScale) {
  GameObject* object = GameObject::Create("Number");
  auto* label = object->AddComponent<platform::TextMesh>();
  auto* number = object->AddComponent<FloatingText>();
  number->text = label;
  // Read before any frame has run, so the scale has to be zero as soon as the component is added,
  // not from its first update.
  EXPECT_EQ(object->transform()->localScale(), Vector3(0.0f));

  number->JumpText({0.0f, 1.0f, 0.0f}, "-15", 1.0f, 1.0f);
  // Keeps the first jump's handle, because sequence() answers for the new jump once JumpText is
  // called again.
  const platform::Sequence first = number->sequence();
  Frames(5);
  const float midPop = object->transform()->localScale().x;
  ASSERT_GT(midPop, 0.0f);
  ASSERT_LT(midPop, 1.0f);

  number->JumpText({0.0f, 1.0f, 0.0f}, "-35", 1.0f, 1.0f);
  // Neither active nor complete means that the first jump was cut off, not hurried to its end.
  EXPECT_FALSE(first.IsActive());
  EXPECT_FALSE(first.IsComplete());
  EXPECT_EQ(label->text(), "-35");
  Frames(1);
  // A jump that began again from scale 0 would fall below midPop in this frame.
  EXPECT_GE(object->transform()->localScale().x, midPop);
  Frames(70);
  EXPECT_FALSE(number->sequence().IsActive());
  EXPECT_NEAR(object->transform()->localScale().x, 0.0f, 1e-5f);
}

TEST_F(DamageFeedbackTest, TheHealthBarEasesToTheNewFractionAfterEveryHit) {
  GameObject* bar = GameObject::Create("Bar");
  auto* fill = bar->AddComponent<platform::Image>();
  auto* ui = bar->AddComponent<HealPointsUI>();
  ui->fillImage = fill;
  ui->healPoints = health;
  Frames(1);
  // 40 off a health of 100 leaves 0.6. After 3 frames the fill is still on its way there, and
  // after 13 it has arrived.
  Hit(DamageType::Gas, 40.0f);
  Frames(3);
  EXPECT_LT(fill->fillAmount(), 1.0f);
  EXPECT_GT(fill->fillAmount(), 0.6f);
  Frames(10);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.6f);
}

}  // namespace
