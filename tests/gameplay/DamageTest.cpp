// The damage model: combos, health, the hub events and the trace lines of a hit.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gameplay/DamageManager.h"
#include "gameplay/GameplayEvents.h"
#include "gameplay/HealPoints.h"
#include "gameplay/Player.h"
#include "gameplay/ProgressBarUI.h"
#include "platform/objects/Objects.h"
#include "platform/ui/Image.h"
#include "support/EngineTest.h"

using platform::GameObject;
using testing::ElementsAre;
using testing_support::EngineTest;

namespace {

// The types are bit flags, and a combo's key is its two bits together: Lighting is 2 and Water is
// 4, so their combo is 6. The tables below write such keys as plain numbers.
constexpr DamageType None = DamageType::None;
constexpr DamageType Lighting = DamageType::Lighting;
constexpr DamageType Water = DamageType::Water;
constexpr DamageType Fire = DamageType::Fire;
constexpr DamageType Gas = DamageType::Gas;
constexpr DamageType Car = DamageType::Car;
constexpr DamageType Window = DamageType::Window;

// What the hub announced for one hit.
struct Announced {
  // Tells which of the two hub events was heard. The key alone would not do, because it holds a
  // combo's key in one case and a plain type in the other.
  bool combo;
  int key;  // the combo's key, or the hit's type
  float total;
  // Compares total exactly, with no tolerance. That works because the totals used here, such as
  // 15, 25 and 35, are exact as floats.
  friend bool operator==(const Announced&, const Announced&) = default;
};

class DamageTest : public EngineTest {
 protected:
  DamageTest() {
    events = &GameplayEvents::Create();
    auto* figure = GameObject::Create("figure");
    player = figure->AddComponent<Player>();
    health = figure->AddComponent<HealPoints>();
    player->HealPoints = health;
    manager = &DamageManager::Create(player);
    Frames(1);  // Start: health at its maximum
    // Both subscriptions write to the same list, so its size shows whether a hit raised one event
    // or both, and its last entry shows which.
    events->OnDamageApplied.Subscribe([this](const Damage& d, float total) {
      announced.push_back({false, static_cast<int>(d.damageType), total});
    });
    events->OnDamageComboPerformed.Subscribe([this](const DamageManager::DamageCombo& c, float total) {
      announced.push_back({true, static_cast<int>(c.damageCombo), total});
    });
  }

  // Goes through the manager, so a hit meets the state left by the hits before it. The default of
  // 15 is the base that ComboRule's totals are worked out from.
  void Hit(DamageType type, float amount = 15.0f) { manager->DamagePlayer(Damage{nullptr, type, amount}); }

  GameplayEvents* events = nullptr;
  DamageManager* manager = nullptr;
  Player* player = nullptr;
  HealPoints* health = nullptr;
  std::vector<Announced> announced;
};

TEST_F(DamageTest, ComboRule) {
  struct Step {
    DamageType type;
    float total;       // base 15, plus the combo's extra
    int combo;         // the combo's key, 0 for none
    DamageType state;  // the figure's state afterwards
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  // In the worked example Water leaves its state on the figure. Lighting then makes key 6, which
  // is in the table, so 15 + 10 = 25 is dealt and the state is cleared. Fire therefore starts
  // afresh, and Car completes key 40 for 15 + 20 = 35.
  const std::vector<Case> cases = {
      {"worked example",
       {{Water, 15, 0, Water},
        {Lighting, 25, 6, None},
        {Fire, 15, 0, Fire},
        {Car, 35, 40, None},
        {Gas, 15, 0, Gas},
        {Window, 15, 0, None}}},
      {"same element twice", {{Fire, 15, 0, Fire}, {Fire, 15, 0, Fire}}},
      {"a new element replaces the state", {{Water, 15, 0, Water}, {Fire, 15, 0, Fire}, {Gas, 25, 24, None}}},
      {"order does not matter", {{Gas, 15, 0, Gas}, {Fire, 25, 24, None}}},
      {"water and window", {{Water, 15, 0, Water}, {Window, 35, 68, None}}},
      {"car clears the state, window then completes nothing",
       {{Water, 15, 0, Water}, {Car, 15, 0, None}, {Window, 15, 0, None}}},
      {"car and window never start a combo", {{Car, 15, 0, None}, {Fire, 15, 0, Fire}, {Window, 15, 0, None}}},
      {"a None hit clears the state", {{Lighting, 15, 0, Lighting}, {None, 15, 0, None}, {Water, 15, 0, Water}}},
      {"lighting after water", {{Lighting, 15, 0, Lighting}, {Water, 25, 6, None}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one figure and one manager, so the state left by the last case would
    // otherwise complete a combo in the next.
    player->damageState = None;
    // The worked example alone deals 120, more than the 100 a figure starts with. A health of 1000
    // keeps the clamp at zero out of the sums.
    health->SetCurrent(1000.0f);
    health->SetMax(1000.0f);
    announced.clear();
    float expectedHealth = 1000.0f;
    for (const Step& s : c.steps) {
      Hit(s.type);
      expectedHealth -= s.total;
      // Stops the test here when nothing was announced, because back() on an empty vector is
      // undefined.
      ASSERT_FALSE(announced.empty());
      // Builds the entry just as the subscriptions do: the combo's key if there is one, otherwise
      // the hit's own type. A None hit is thus expected with key 0 and combo false.
      const Announced expected{s.combo != 0, s.combo != 0 ? s.combo : static_cast<int>(s.type), s.total};
      EXPECT_EQ(announced.back(), expected);
      EXPECT_EQ(player->damageState, s.state);
      EXPECT_EQ(health->Current(), expectedHealth);
    }
    EXPECT_EQ(announced.size(), c.steps.size());  // exactly one announcement per hit
  }
}

TEST_F(DamageTest, ComboTableAndLookups) {
  // Shared by all rows on purpose. The Fire row comes right after a combo that was found, so
  // has_value() proves that a failed lookup empties the result instead of leaving the last one in
  // it.
  std::optional<DamageManager::DamageCombo> combo;
  struct Row {
    DamageType key;
    bool found;
    float extra;
  };
  // A single element is no key, and neither is a pair outside the table, such as Fire with Water
  // or Car with Window.
  const Row rows[] = {{Lighting | Water, true, 10}, {Fire | Gas, true, 10},  {Water | Window, true, 20},
                      {Fire | Car, true, 20},       {Fire, false, 0},        {None, false, 0},
                      {Fire | Water, false, 0},     {Car | Window, false, 0}};
  for (const Row& r : rows) {
    EXPECT_EQ(manager->TryGetComboDamage(r.key, combo), r.found) << static_cast<int>(r.key);
    EXPECT_EQ(combo.has_value(), r.found);
    if (combo) {
      EXPECT_EQ(combo->extraDamageAmount, r.extra);
    }
  }
  // An assert, since the lines below index the table. They also fix its order, in which key 68
  // comes before 40.
  ASSERT_EQ(manager->combos().size(), 4u);
  EXPECT_EQ(static_cast<int>(manager->combos()[0].damageCombo), 6);
  EXPECT_EQ(static_cast<int>(manager->combos()[1].damageCombo), 24);
  EXPECT_EQ(static_cast<int>(manager->combos()[2].damageCombo), 68);
  EXPECT_EQ(static_cast<int>(manager->combos()[3].damageCombo), 40);
}

TEST_F(DamageTest, TheManagerCountsTheLevelsHitsCombosAndBiggestHit) {
  Hit(Water);                   // 15
  Hit(Lighting, 20.0f);         // combo: 30
  Hit(DamageType::Car, 25.0f);  // 25
  EXPECT_EQ(manager->hitCount(), 3);
  EXPECT_EQ(manager->comboCount(), 1);
  // The biggest hit is measured by its total. Car has the largest amount at 25, but Lighting's 20
  // becomes 30 with the combo's 10.
  EXPECT_FLOAT_EQ(manager->biggestHit(), 30.0f);
}

TEST_F(DamageTest, HealthClampsAtZeroAndEveryFurtherHitDiesAgain) {
  std::vector<std::string> heard;
  // Notes the health as it stands when the event is raised, which shows that it has been lowered
  // and clamped by then.
  health->OnTakeDamage.Subscribe(
      [&] { heard.push_back("damage " + std::to_string(static_cast<int>(health->Current()))); });
  health->OnDead.Subscribe([&] { heard.push_back("dead"); });
  int relayed = 0;
  events->OnPlayerDead.Subscribe([&] { ++relayed; });  // nobody relays yet: the hub stays quiet

  Hit(Fire, 60.0f);
  Hit(Gas, 60.0f);  // 40 - 70 (combo): clamped to exactly 0
  EXPECT_EQ(health->Current(), 0.0f);
  Hit(Car, 5.0f);    // already dead: dies again
  Hit(Water, 0.0f);  // even a hit of 0
  // The first hit leaves 100 - 60 = 40 and kills nobody. From the second on, each hit reports its
  // damage first and the death after it.
  EXPECT_THAT(heard, ElementsAre("damage 40", "damage 0", "dead", "damage 0", "dead", "damage 0", "dead"));
  EXPECT_EQ(relayed, 0);

  health->TakeDamage(-500.0f);  // a negative amount heals, up to the maximum
  EXPECT_EQ(health->Current(), 100.0f);
  EXPECT_EQ(health->Percentage(), 1.0f);
}

TEST_F(DamageTest, TheBarFollowsEveryChangeIncludingAHitOfZero) {
  auto* barObject = GameObject::Create("bar");
  auto* fill = barObject->AddComponent<platform::Image>();
  auto* bar = barObject->AddComponent<ProgressBarUI>();
  bar->fillImage = fill;
  health->progressBar = bar;

  Hit(Fire, 25.0f);
  // 12 frames at 60 a second are exactly 0.2 s. The fill is compared without tolerance, so the bar
  // has to land on its target and not merely come near it.
  Frames(12);  // lerpTime 0.2 s
  EXPECT_EQ(fill->fillAmount(), 0.75f);

  // Pushes the bar off its value by hand. Without this a hit of zero would leave it at 0.75 either
  // way and prove nothing.
  fill->SetFillAmount(0.1f);
  Hit(Fire, 0.0f);  // no change of health, the bar still moves to it
  Frames(12);
  EXPECT_EQ(fill->fillAmount(), 0.75f);

  health->progressBar = nullptr;  // a figure without a bar takes damage all the same
  Hit(Water, 5.0f);
  EXPECT_EQ(health->Current(), 70.0f);
}

TEST_F(DamageTest, HitAndHealthTraceLines) {
  std::vector<std::string> lines;
  const auto id = engine.trace().AddListener([&](std::string_view event, const std::string& line) {
    if (event == "hit" || event == "health") lines.push_back(line.substr(line.find("\"event\"")));
  });
  // The hit's line comes before the health line it causes. Water leaves 100 - 15 = 85, then
  // Lighting's 12.5 gains the combo's 10 and leaves 62.5.
  Hit(Water);
  Hit(Lighting, 12.5f);
  // Skips the manager, so this writes a health line with no hit line before it.
  health->TakeDamage(1000.0f);
  // The listener holds references to this test's locals and must not outlive them.
  engine.trace().RemoveListener(id);
  EXPECT_THAT(lines, ElementsAre(R"("event":"hit","type":"Water","amount":15,"total":15,"combo":null})",
                                 R"("event":"health","current":85})",
                                 R"("event":"hit","type":"Lighting","amount":12.5,"total":22.5,"combo":6})",
                                 R"("event":"health","current":62.5})", R"("event":"health","current":0})"));
}

TEST_F(DamageTest, AHitWithoutHealthOrHubStillUpdatesTheState) {
  testing_support::LogCapture log;
  // Cuts the player's link to its health while the component stays on the figure. The hit then
  // logs the missing link, still sets the state and is announced once, and the component keeps its
  // 100.
  player->HealPoints = nullptr;
  Hit(Fire);
  EXPECT_EQ(player->damageState, Fire);
  EXPECT_TRUE(log.Contains("no HealPoints"));
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(health->Current(), 100.0f);
}

TEST_F(DamageTest, ReplacingTheManagerDuringAHitLetsTheHitFinish) {
  // A listener that loads the next level at once, inside the hit: the old manager must live
  // until its DamagePlayer returns.
  health->OnDead.Subscribe([this] {
    GameplayEvents::Create();
    DamageManager::Create(player);
  });
  // More than the full 100, so the listener above runs in the middle of this call and replaces
  // both the hub and the manager.
  Hit(Water, 200.0f);
  // The fixture's pointer still names the old manager, so from here on it is compared and not
  // called.
  EXPECT_NE(DamageManager::instance(), manager);
  EXPECT_EQ(player->damageState, Water);  // step 4 of the old manager's hit still ran
  // The announcement comes after the health step. By then the new hub is in place, and nobody has
  // subscribed to it.
  EXPECT_TRUE(announced.empty());         // the new hub has none of the old subscriptions
}

// The hub and the manager belong to the run that made them: the next engine starts with
// neither, and what the first one held is freed with it.
TEST(DamageOwnership, AnEngineNeverSeesAnotherEnginesManagers) {
  {
    // The inner block ends this engine before the next one is made, so there is a moment with no
    // run at all to check in between.
    platform::Engine engine;
    GameplayEvents::Create();
    // No hit is made here, so the manager can do without a player.
    DamageManager::Create(nullptr);
    EXPECT_NE(GameplayEvents::instance(), nullptr);
    EXPECT_NE(DamageManager::instance(), nullptr);
  }
  EXPECT_EQ(GameplayEvents::instance(), nullptr) << "outside a run";
  platform::Engine next;
  EXPECT_EQ(GameplayEvents::instance(), nullptr);
  EXPECT_EQ(DamageManager::instance(), nullptr);
}

TEST(DamageTypeNames, MembersCombinationsAndUnknownBits) {
  EXPECT_EQ(DamageTypeName(DamageType::Fire), "Fire");
  EXPECT_EQ(DamageTypeName(DamageType::Lighting), "Lighting");
  EXPECT_EQ(DamageTypeName(DamageType::None), "None");
  EXPECT_EQ(DamageTypeName(DamageType::Water | DamageType::Window), "Water, Window");
  // 3 is Lighting's bit plus one that has no name. The whole value is then printed as a number
  // instead of a partial "Lighting".
  EXPECT_EQ(DamageTypeName(static_cast<DamageType>(3)), "3");
}

}  // namespace
