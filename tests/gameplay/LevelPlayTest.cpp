// Level play: the layout choice, the death sequence, the first outcome standing, the cheat
// keys, and the small level props (window, random groups, switch-offs, first-drag hiding).

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/DefaultGameEventSystemManager.h"
#include "core/InputManager.h"
#include "core/UpdateService.h"
#include "flow/DefaultUserManager.h"
#include "gameplay/AutoTurnOff.h"
#include "gameplay/BreakWindow.h"
#include "gameplay/DamageManager.h"
#include "gameplay/DeactivateOnPressTap.h"
#include "gameplay/GameplayEvents.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/HealPoints.h"
#include "gameplay/InputCheats.h"
#include "gameplay/Player.h"
#include "gameplay/Ragdoll.h"
#include "gameplay/RandomAccident.h"
#include "platform/animation/Animator.h"
#include "platform/data/Settings.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Random.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineTest.h"
#include "ui/IPopUp.h"
#include "ui/UIService.h"

using platform::GameObject;
using platform::Vector3;
using testing::ElementsAre;

namespace {

// A popup that says which one it is.
class MarkedPopup : public IPopUp {
 public:
  std::string mark;
};

// The pointers below stay null until Build has run, so a test that skips Build has to make its own
// objects, as the layout cycle test does.
class LevelPlayTest : public testing_support::EngineTest {
 protected:
  // The services a level needs, with the stored level, and a level scene with `layouts`
  // layouts and a figure (health, ragdoll of one body, death effect). The manager is made
  // last in code, but wakes first at a scene load (execution order -1); here the figure's
  // components are woken after it, as at a scene load.
  void Build(int storedLevel, int layouts) {
    // The settings are written before DefaultUserManager is added, so the stored level is already
    // there when it reads them. A level of 0 writes nothing and so covers a player with no stored
    // data.
    if (storedLevel > 0) {
      platform::Settings::SetString("UserData", "{\"currentLevel\":" + std::to_string(storedLevel) + "}");
    }
    auto* services = GameObject::Create("Services");
    services->AddComponent<DefaultGameEventSystemManager>();
    services->AddComponent<UpdateService>();
    services->AddComponent<DefaultUserManager>();
    input = services->AddComponent<InputManager>();
    auto* ui = GameObject::Create("UI");
    ui->AddComponent<platform::RectTransform>()->StretchToParent();
    ui->AddComponent<platform::Canvas>();
    service = ui->AddComponent<UIService>();

    auto* level = GameObject::Create("Gameplay");
    // Made inactive, because a component added to an active object wakes at once. The manager
    // would then choose its layout before the popups, layouts and player below are assigned.
    level->SetActive(false);
    manager = level->AddComponent<GameplayManager>();
    // The names follow the level's outcome, not the figure's fate: in these tests the player's
    // death opens "win" and reaching the goal opens "lose".
    manager->win = Popup("win");
    manager->lose = Popup("lose");
    for (int i = 0; i < layouts; ++i) {
      manager->levels.emplace_back(GameObject::Create("Layout" + std::to_string(i)));
    }
    auto* figure = GameObject::Create("Figure");
    // Inactive for the same reason: health, ragdoll and player refer to each other, and the
    // references must be set before any of them wakes.
    figure->SetActive(false);
    player = figure->AddComponent<Player>();
    health = figure->AddComponent<HealPoints>();
    player->HealPoints = health;
    ragdoll = figure->AddComponent<Ragdoll>();
    ragdoll->animator = figure->AddComponent<platform::Animator>();
    auto* body = GameObject::Create("Body", figure->transform());
    auto* rb = body->AddComponent<platform::Rigidbody>();
    // Kinematic while the figure is alive. The death test checks that the ragdoll clears this
    // flag.
    rb->isKinematic = true;
    ragdoll->rigidbodies.emplace_back(rb);
    player->ragdoll = ragdoll;
    auto* dead = GameObject::Create("DeathEffect", figure->transform());
    dead->SetActive(false);
    player->deadParticles = dead;
    manager->player = player;
    // The level is activated before the figure. Its manager therefore subscribes to the hub first,
    // and the order that the death test expects depends on that.
    level->SetActive(true);
    figure->SetActive(true);
    Frames(1);
  }

  // The lambda runs whenever the prefab is instantiated, so `opened` records popups really built
  // and not mere requests. It holds `this`, so the prefab must not be used after the fixture is
  // gone; `mark` is copied.
  platform::Prefab Popup(const std::string& mark) {
    return platform::Prefab(mark, [this, mark](GameObject& root) {
      root.AddComponent<platform::Animator>();
      root.AddComponent<MarkedPopup>()->mark = mark;
      opened.push_back(mark);
    });
  }

  bool LayoutActive(int i) const { return manager->levels[static_cast<std::size_t>(i)]->activeSelf(); }
  // Goes through the damage manager rather than the figure's health, so a hit takes the whole
  // route of a level hit. The damage has no source object.
  void Hit(float amount) { DamageManager::instance()->DamagePlayer(Damage{nullptr, DamageType::Car, amount}); }
  void Key(platform::KeyCode key, bool down) { platform::Input::InjectKey(key, down); }

  InputManager* input = nullptr;
  UIService* service = nullptr;
  GameplayManager* manager = nullptr;
  Player* player = nullptr;
  HealPoints* health = nullptr;
  Ragdoll* ragdoll = nullptr;
  std::vector<std::string> opened;  // popups made, in order
};

// The layout is the stored level modulo the number of layouts: 4 of 5 shows index 4, 5 of 5 wraps
// to 0, and 7 of 3 gives 1. The label counts from the layout shown, so stored level 7 with three
// layouts reads "LEVEL 2", not "LEVEL 8".
TEST_F(LevelPlayTest, TheStoredLevelPicksTheLayoutInACycle) {
  GameObject::Create("Bus")->AddComponent<DefaultGameEventSystemManager>();
  struct Case {
    int stored;
    int layouts;
    int shown;
    const char* label;
  };
  const Case cases[] = {{0, 5, 0, "LEVEL 1"}, {4, 5, 4, "LEVEL 5"}, {5, 5, 0, "LEVEL 1"}, {7, 3, 1, "LEVEL 2"}};
  for (const Case& c : cases) {
    // Written before this round's user manager is made, as the manager must find the new level
    // when it loads.
    platform::Settings::SetString("UserData", "{\"currentLevel\":" + std::to_string(c.stored) + "}");
    GameObject::Create("Users")->AddComponent<DefaultUserManager>();  // the newest serves
    auto* level = GameObject::Create("Gameplay");
    level->SetActive(false);
    auto* made = level->AddComponent<GameplayManager>();
    for (int i = 0; i < c.layouts; ++i) made->levels.emplace_back(GameObject::Create("Layout"));
    // Activation wakes the manager, and the layout is chosen there: the checks below follow
    // without a single frame in between.
    level->SetActive(true);
    for (int i = 0; i < c.layouts; ++i) {
      EXPECT_EQ(made->levels[static_cast<std::size_t>(i)]->activeSelf(), i == c.shown)
          << "stored " << c.stored << ", layout " << i;
    }
    EXPECT_EQ(made->LevelLabel(), c.label);
  }
}

TEST_F(LevelPlayTest, WithoutLayoutsNothingIsSwitchedAndTheLabelShowsTheStoredLevel) {
  // With no layouts there is nothing to take a remainder by. The index stays at -1 and the label
  // falls back to the stored level plus one, 6 + 1 = 7.
  Build(6, 0);
  EXPECT_EQ(manager->layoutIndex(), -1);
  EXPECT_EQ(manager->LevelLabel(), "LEVEL 7");
}

// Each listener notes the state of the figure at the moment it is called, so the list shows both
// the order of the events and what had already happened by then. The popup is made and the game
// over raised while the ragdoll is still off; the collapse and the effect follow the death event,
// and the applied damage is reported last.
TEST_F(LevelPlayTest, DeathRunsItsSequenceInOrder) {
  Build(0, 1);
  std::vector<std::string> order;
  GameplayEvents& hub = *GameplayEvents::instance();
  hub.OnPlayerHealPointsChanged.Subscribe(platform::Action([&] { order.push_back("health changed"); }));
  hub.OnPlayerDead.Subscribe(platform::Action([&] { order.push_back("dead"); }));
  manager->OnGameOver.Subscribe(platform::Action([&] {
    order.push_back("game over, popups " + std::to_string(opened.size()) + ", ragdoll " +
                    (ragdoll->IsActive() ? "on" : "off"));
  }));
  hub.OnDamageApplied.Subscribe(platform::Callback<void(const Damage&, float)>([&](const Damage&, float) {
    order.push_back(std::string("hit, ragdoll ") + (ragdoll->IsActive() ? "on" : "off") + ", effect " +
                    (player->deadParticles->activeSelf() ? "on" : "off"));
  }));
  // One hit of 150 is enough to empty the figure's health, so the whole sequence runs inside this
  // call and no frame is needed before the checks.
  Hit(150.0f);
  // WinGame listens to the hub's death before this test does.
  EXPECT_THAT(order,
              ElementsAre("health changed", "game over, popups 1, ragdoll off", "dead", "hit, ragdoll on, effect on"));
  EXPECT_THAT(opened, ElementsAre("win"));
  // The collapse has two halves: the bodies are handed to physics, and the animator is switched
  // off so that it no longer poses them.
  EXPECT_FALSE(ragdoll->rigidbodies[0]->isKinematic);
  EXPECT_FALSE(ragdoll->animator->enabled());
  EXPECT_EQ(manager->outcome(), "win");
}

// The hub and the manager behave differently after the first outcome. The hub goes on raising
// deaths and goal contacts, while the manager keeps its result, opens no second popup and raises
// OnGameOver no more.
TEST_F(LevelPlayTest, TheFirstOutcomeStandsAgainstLaterDeathsAndGoalContacts) {
  Build(0, 1);
  int gameOvers = 0;
  int deaths = 0;
  int goals = 0;
  manager->OnGameOver.Subscribe(platform::Action([&] { ++gameOvers; }));
  GameplayEvents::instance()->OnPlayerDead.Subscribe(platform::Action([&] { ++deaths; }));
  GameplayEvents::instance()->OnPlayerReachesGoal.Subscribe(platform::Action([&] { ++goals; }));
  Hit(150.0f);
  Frames(60);  // the win popup has finished opening: nothing would refuse another
  // The health is already at zero, so this small hit counts as another death, which is why
  // `deaths` ends at 2.
  Hit(10.0f);
  GameplayEvents::instance()->OnPlayerReachesGoal.Raise();
  Frames(1);
  EXPECT_THAT(opened, ElementsAre("win"));
  EXPECT_EQ(service->popupCount(), 1u);
  EXPECT_EQ(gameOvers, 1);
  EXPECT_EQ(deaths, 2) << "the hub still hears every death";
  EXPECT_EQ(goals, 1);
  EXPECT_EQ(manager->outcome(), "win");
}

TEST_F(LevelPlayTest, AGoalContactLosesAndALaterDeathChangesNothing) {
  Build(0, 1);
  // Raised twice in a row, as a figure can touch the goal more than once. Only one "lose" popup
  // may come of it.
  GameplayEvents::instance()->OnPlayerReachesGoal.Raise();
  GameplayEvents::instance()->OnPlayerReachesGoal.Raise();
  Frames(60);
  // The ragdoll answers to the death itself and not to the level's outcome, so the figure falls
  // even though the level is already lost.
  Hit(150.0f);
  EXPECT_THAT(opened, ElementsAre("lose"));
  EXPECT_EQ(manager->outcome(), "lose");
  EXPECT_TRUE(ragdoll->IsActive()) << "the figure still collapses";
}

// All three keys go down before a single frame, so the order of the results comes from the order
// in which the cheats are checked, not from the order of the presses. K kills the figure, which
// gives the first "win"; F1 gives the second and F2 the "lose".
TEST_F(LevelPlayTest, KF1AndF2InOneFrameRunInThatOrder) {
  Build(0, 1);
  GameObject::Create("Cheats")->AddComponent<InputCheats>();
  Frames(1);
  std::vector<std::string> outcomes;
  // Keeps the end of each game_over line, from the outcome field on, which is why the expected
  // strings close with a brace. A game_over line without that field would make substr throw.
  const auto id = engine.trace().AddListener([&](std::string_view event, const std::string& line) {
    if (event == "game_over") outcomes.push_back(line.substr(line.find("\"outcome\"")));
  });
  Key(platform::KeyCode::K, true);
  Key(platform::KeyCode::F1, true);
  Key(platform::KeyCode::F2, true);
  Frames(1);
  // The listener writes to the local `outcomes` by reference, so it is removed before that vector
  // goes out of scope.
  engine.trace().RemoveListener(id);
  EXPECT_FLOAT_EQ(health->Current(), 0.0f);
  // Three entries, although the first outcome stands against later deaths and contacts: the cheats
  // get past that rule, and only the UI service keeps their popups from piling up.
  EXPECT_THAT(outcomes, ElementsAre(R"("outcome":"win"})", R"("outcome":"win"})", R"("outcome":"lose"})"));
  // The win popup is opening: the UI service refuses the two others.
  EXPECT_THAT(opened, ElementsAre("win"));
}

TEST_F(LevelPlayTest, GameOverStopsTheFiguresMovementAndAnimation) {
  Build(0, 1);
  Hit(150.0f);
  EXPECT_FALSE(ragdoll->animator->enabled());
  Hit(0.0f);  // a second death repeats the sequence on a figure already down
  // The effect was switched on by the first death, so this checks that running the sequence again
  // does not switch it off.
  EXPECT_TRUE(player->deadParticles->activeSelf());
}

class PropsTest : public testing_support::EngineTest {
 protected:
  // Runs before the test body, so the update service and the input manager exist by the time a
  // prop is added.
  PropsTest() {
    auto* services = GameObject::Create("Services");
    services->AddComponent<UpdateService>();
    input = services->AddComponent<InputManager>();
  }
  InputManager* input = nullptr;
};

// Break only starts the work. The pieces are released over the following frames, at most six in
// each, so 13 pieces need three frames: 6, 6 and the remaining 1.
TEST_F(PropsTest, AWindowOfThirteenPiecesBurstsSixSixAndOne) {
  auto* window = GameObject::Create("Window");
  auto* breaker = window->AddComponent<BreakWindow>();
  for (int i = 0; i < 13; ++i) {
    auto* piece = GameObject::Create("Piece", window->transform());
    piece->transform()->SetPosition(Vector3(0.1f * static_cast<float>(i), 1.0f, 0.0f));
    piece->AddComponent<platform::BoxCollider>()->size = Vector3(0.1f);
    auto* rb = piece->AddComponent<platform::Rigidbody>();
    // Kinematic pieces hold still as an intact window; `burst` below counts a piece as released
    // once this flag is cleared.
    rb->isKinematic = true;
    breaker->rbs.emplace_back(rb);
  }
  auto burst = [&] {
    int n = 0;
    // A reference to a destroyed body tests false, so it is checked before the flag is read.
    // Bodies that are already gone are not counted.
    for (const auto& rb : breaker->rbs) n += rb && !rb->isKinematic ? 1 : 0;
    return n;
  };
  breaker->Break();
  EXPECT_EQ(burst(), 0) << "nothing in the frame of Break";
  std::vector<int> perFrame;
  for (int i = 0; i < 3; ++i) {
    const int before = burst();
    Frames(1);
    perFrame.push_back(burst() - before);
  }
  EXPECT_THAT(perFrame, ElementsAre(6, 6, 1));
  // The object is fetched now, while the body still exists; once the body is destroyed, rbs[0] no
  // longer leads to it.
  GameObject* first = breaker->rbs[0]->gameObject();
  EXPECT_EQ(first->transform()->parent(), nullptr) << "a burst piece leaves the window";
  // The first piece burst in the first of the three frames above, so with these it has had 64
  // frames, a little over one second at 60 fps.
  Frames(62);
  EXPECT_FALSE(breaker->rbs[0]) << "its body is gone a second later";
  // Only the Rigidbody is removed. The piece itself stays in the scene.
  EXPECT_NE(first->transform(), nullptr);
}

TEST_F(PropsTest, TheFirstDragHidesTheObjectsOnce) {
  auto* hint = GameObject::Create("Hint");
  auto* hider = GameObject::Create("Hider")->AddComponent<DeactivateOnPressTap>();
  hider->toDeactivate.emplace_back(hint);
  // Gives the hider its first frame, so that it is listening before the events are raised.
  Frames(1);
  input->OnTapEv.Raise();  // a press without movement
  EXPECT_TRUE(hint->activeSelf());
  input->OnDragEvDelta.Raise(platform::Vector2(5.0f, 0.0f));
  EXPECT_FALSE(hint->activeSelf());
  // Shown again by hand: if the hider were still listening, the second drag would hide the hint
  // once more.
  hint->SetActive(true);
  input->OnDragEvDelta.Raise(platform::Vector2(5.0f, 0.0f));
  EXPECT_TRUE(hint->activeSelf()) << "it fired once";
}

TEST_F(PropsTest, AnEarlierSwitchOffStillFiresAfterTheObjectWasSwitchedOnAgain) {
  auto* sign = GameObject::Create("Sign");
  sign->SetActive(false);
  // The object is still inactive here, so `time` is set before the activation that schedules the
  // switch-off.
  sign->AddComponent<AutoTurnOff>()->time = 1.0f;
  sign->SetActive(true);
  Frames(30);
  sign->SetActive(false);
  sign->SetActive(true);  // schedules its own switch-off at 1.5 s
  // 62 frames in all, about 1.03 s: past the switch-off of the first activation at 1 s, but well
  // before the second one at 1.5 s. The sign can only be off because of the first.
  Frames(32);
  EXPECT_FALSE(sign->activeSelf()) << "the first activation's switch-off came at 1 s";
}

// Twenty seeds cover both sides of the draw. Each round leaves its objects in the scene and makes
// new ones, and the checks look only at the new ones.
TEST_F(PropsTest, ARandomAccidentShowsOneGroupAndHidesTheOther) {
  int groupAShown = 0;
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    platform::Random::InitState(seed);
    const bool expectA = platform::Random::value() > 0.5f;  // what the accident will draw
    // The peek above used up the first number, so the same seed is set again and the accident
    // draws that very number. This holds only while nothing else draws from Random in between.
    platform::Random::InitState(seed);
    auto* a1 = GameObject::Create("A1");
    auto* a2 = GameObject::Create("A2");
    auto* b = GameObject::Create("B");
    // One member of group A starts hidden, so when A is chosen the accident must switch it on and
    // not just leave the group as it was.
    a2->SetActive(false);
    auto* accident = GameObject::Create("Accident")->AddComponent<RandomAccident>();
    accident->groupA = {a1, a2};
    accident->groupB = {b};
    Frames(1);
    EXPECT_EQ(a1->activeSelf(), expectA) << "seed " << seed;
    EXPECT_EQ(a2->activeSelf(), expectA) << "seed " << seed;
    EXPECT_EQ(b->activeSelf(), !expectA) << "seed " << seed;
    groupAShown += expectA ? 1 : 0;
  }
  // Guards the test itself: if all the seeds fell on one side, the other branch would pass without
  // ever being run.
  EXPECT_GT(groupAShown, 0);
  EXPECT_LT(groupAShown, 20);
}

}  // namespace
