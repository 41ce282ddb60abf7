// The popup stack, popup transitions and the fades, on the shipped popup templates.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/ComponentTypes.h"
#include "core/DefaultGameEventSystemManager.h"
#include "core/FailedPopupClosedEvent.h"
#include "core/SuccessPopupClosedEvent.h"
#include "platform/data/Assets.h"
#include "platform/data/Prefabs.h"
#include "platform/objects/Objects.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"
#include "support/EngineTest.h"
#include "support/Process.h"
#include "ui/LevelCompletePopup.h"
#include "ui/LevelFailPopup.h"
#include "ui/LosePopup.h"
#include "ui/UIService.h"

using platform::GameObject;
using platform::Ref;
using testing_support::EngineTest;

namespace {

constexpr int TRANSITION_FRAMES = 42;  // 0.7 s at 60 frames per second

// A popup that records the hooks the UI service calls.
class ProbePopup : public IPopUp {
 public:
  void Activate() override { calls.push_back("Activate"); }
  void Deactivate() override { calls.push_back("Deactivate"); }
  std::vector<std::string> calls;
};

// Sets up a UI root with a canvas, a black fade mask and the service under test. Most tests open
// the probe prefab, which is built in code, while the end-of-level test opens the shipped
// templates by name from the assets folder.
class UIServiceTest : public EngineTest {
 protected:
  UIServiceTest() {
    // Comes before any popup is opened by name, since the templates need their component types
    // registered.
    app::RegisterComponentTypes();
    previous_ = platform::Assets::Root();
    platform::Assets::SetRoot(testing_support::AssetsFolder());
    GameObject::Create("Services")->AddComponent<DefaultGameEventSystemManager>();
    auto* ui = GameObject::Create("UI");
    ui->AddComponent<platform::RectTransform>()->StretchToParent();
    ui->AddComponent<platform::Canvas>();
    auto* mask = GameObject::Create("FadeMask", ui->transform());
    mask->AddComponent<platform::RectTransform>()->StretchToParent();
    auto* image = mask->AddComponent<platform::RawImage>();
    image->color = platform::Color::black();
    service = ui->AddComponent<UIService>();
    service->fadeMask = image;
    service->fadeTime = 0.5f;
    probe = platform::Prefab("Probe", [](GameObject& root) { root.AddComponent<ProbePopup>(); });
  }
  // The asset root is not tied to the fixture's life, so the earlier folder is put back for later
  // tests.
  ~UIServiceTest() override { platform::Assets::SetRoot(previous_); }

  UIService* service = nullptr;
  platform::Prefab probe;
  std::filesystem::path previous_;
};

TEST_F(UIServiceTest, OpeningIsRefusedDuringTheCurrentPopupsTransition) {
  IPopUp* first = service->OpenPopup(probe, false);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->IsOnTransition());
  // A refused call returns null and leaves the stack at one. The same call succeeds once the 42
  // frames have passed.
  EXPECT_EQ(service->OpenPopup(probe, false), nullptr);
  EXPECT_EQ(service->popupCount(), 1u);
  Frames(TRANSITION_FRAMES);
  EXPECT_FALSE(first->IsOnTransition());
  EXPECT_NE(service->OpenPopup(probe, false), nullptr);
  EXPECT_EQ(service->popupCount(), 2u);
}

TEST_F(UIServiceTest, ACoveredPopupIsDeactivatedAndActivatedWhenTheOneOverItCloses) {
  auto* below = static_cast<ProbePopup*>(service->OpenPopup(probe, false));
  Frames(TRANSITION_FRAMES);
  // Drops the hooks recorded while this popup opened, so the lists below hold only what the popup
  // above it causes.
  below->calls.clear();
  IPopUp* above = service->OpenPopup(probe, false);
  EXPECT_THAT(below->calls, testing::ElementsAre("Deactivate"));
  Frames(TRANSITION_FRAMES);
  above->Close();
  // Activate arrives during Close itself; the popup below does not wait for the closing transition
  // to end.
  EXPECT_THAT(below->calls, testing::ElementsAre("Deactivate", "Activate"));
  EXPECT_EQ(service->CurrentActivePopup(), below);
  // A Ref turns false once its object is destroyed, which a raw pointer could not show.
  Ref<IPopUp> closing(above);
  Frames(TRANSITION_FRAMES - 1);
  EXPECT_TRUE(closing);  // destroyed 0.7 s after the close
  Frames(1);
  EXPECT_FALSE(closing);
}

TEST_F(UIServiceTest, CloseAllEmptiesTheStackAndOpeningWithCloseOthersIsNeverRefused) {
  std::vector<Ref<IPopUp>> opened;
  for (int i = 0; i < 3; ++i) {
    opened.emplace_back(service->OpenPopup(probe, false));
    // Without this wait the next OpenPopup in the loop would be refused.
    Frames(TRANSITION_FRAMES);
  }
  IPopUp* opening = service->OpenPopup(probe, false);  // over a shown popup: still opening
  ASSERT_NE(opening, nullptr);
  ASSERT_TRUE(opening->IsOnTransition());
  IPopUp* forced = service->OpenPopup(probe, true);  // closes all four first, so it is not refused
  ASSERT_NE(forced, nullptr);
  EXPECT_EQ(service->popupCount(), 1u);
  EXPECT_EQ(service->CurrentActivePopup(), forced);
  Frames(TRANSITION_FRAMES);
  // These are the three popups that were fully shown; a full transition after the forced opening
  // they are all destroyed.
  for (auto& r : opened) EXPECT_FALSE(r);
}

TEST_F(UIServiceTest, InstantCloseDestroysWithoutRaisingOnClose) {
  service->InstaCloseCurrentPopup();  // empty stack: nothing happens
  IPopUp* popup = service->OpenPopup(probe, false);
  int closes = 0;
  int destroys = 0;
  popup->OnClose.Subscribe([&](IPopUp&) { ++closes; });
  popup->OnDestroyed.Subscribe([&](IPopUp&) { ++destroys; });
  Ref<IPopUp> ref(popup);
  // The popup is still opening here, so an instant close does not wait for the transition. Only
  // OnDestroyed is raised.
  service->InstaCloseCurrentPopup();
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(destroys, 1);
  EXPECT_EQ(service->popupCount(), 0u);
}

TEST_F(UIServiceTest, ForcingTheTransitionEndsOpeningAndDestroysAClosingPopupOnce) {
  IPopUp* popup = service->OpenPopup(probe, false);
  popup->ForceTransition();
  EXPECT_FALSE(popup->IsOnTransition());
  // Runs past the 42 frames of a full transition, to show that nothing left of the cut opening
  // changes or destroys the popup later.
  Frames(TRANSITION_FRAMES + 5);
  Ref<IPopUp> ref(popup);
  ASSERT_TRUE(ref);  // shown, not destroyed

  int destroys = 0;
  popup->OnDestroyed.Subscribe([&](IPopUp&) { ++destroys; });
  popup->Close();
  // Forcing a closing popup raises OnDestroyed within the call, so the count is checked before a
  // frame runs.
  popup->ForceTransition();
  EXPECT_EQ(destroys, 1);
  Frames(1);
  EXPECT_FALSE(ref);
  Frames(TRANSITION_FRAMES);  // the closing routine went with the object
  EXPECT_EQ(destroys, 1);
}

TEST_F(UIServiceTest, PauseForcesAnOpeningTransition) {
  IPopUp* popup = service->OpenPopup(probe, false);
  platform::Application::NotifyPause(true);
  // One frame is far short of the 42 that an opening takes, so only the pause can have ended it.
  Frames(1);
  EXPECT_FALSE(popup->IsOnTransition());
}

// With a fade time of 0.5 s at 60 frames per second, a fade takes 30 steps of 1/30 each.
TEST_F(UIServiceTest, FadesStepOncePerFrameAndEndOnExactValues) {
  int completed = 0;
  service->OnFadeInCompleted.Subscribe([&] { ++completed; });
  service->StartFadeIn();
  std::vector<float> alphas;
  // The cap of 40 frames makes a fade that never completes fail the test instead of looping
  // forever.
  for (int frame = 0; frame < 40 && completed == 0; ++frame) {
    Frames(1);
    alphas.push_back(service->fadeMask->color.a);
  }
  ASSERT_EQ(completed, 1);
  EXPECT_EQ(alphas.front(), 1.0f / 30.0f);  // 0 was shown at the first frame's end, then one step
  // Index 9 is the tenth frame. The tolerance covers the rounding of the repeated additions.
  EXPECT_NEAR(alphas[9], 10.0f / 30.0f, 1e-5);
  // Compared exactly: a sum of 30 float steps need not come to 1, so the fade has to finish on the
  // value itself.
  EXPECT_EQ(alphas.back(), 1.0f);
  // Rounding may move the end by one frame, hence the tolerance of 1.
  EXPECT_NEAR(static_cast<double>(alphas.size()), 30.0, 1.0);
  EXPECT_TRUE(service->fadeMask->gameObject()->activeSelf());

  int out = 0;
  service->OnFadeOutCompleted.Subscribe([&] { ++out; });
  service->StartFadeOut();
  // Five frames more than the 30 steps need. Unlike a fade in, a finished fade out also switches
  // the mask's object off.
  Frames(35);
  EXPECT_EQ(out, 1);
  EXPECT_EQ(service->fadeMask->color.a, 0.0f);
  EXPECT_FALSE(service->fadeMask->gameObject()->activeSelf());
}

TEST_F(UIServiceTest, TheMaskIsMovedOverThePopupsBeforeAFade) {
  service->OpenPopup(probe, false);
  service->StartFadeIn();
  const auto* ui = service->transform();
  // The fixture made the mask as the first child, so it has to be moved to end up last, where it
  // is drawn over its siblings.
  EXPECT_EQ(ui->GetChild(ui->childCount() - 1), service->fadeMask->transform());
}

TEST_F(UIServiceTest, ALaterServiceRemovesItselfAndTheFirstKeepsItsPlace) {
  auto* second = GameObject::Create("UI 2");
  Ref<GameObject> ref(second);
  second->AddComponent<UIService>();
  EXPECT_EQ(UIService::Instance(), service);
  // The instance is right at once, but the removal takes a frame and takes the whole second
  // object, not just its component.
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(UIService::Instance(), service);
}

TEST_F(UIServiceTest, EndOfLevelPopupsShowTheLevelAndAnnounceOnce) {
  int successes = 0;
  DefaultGameEventSystemManager::Instance()->GameEventSystem().AddEventListener<EventSystem::SuccessPopupClosedEvent>(
      platform::Action([&] { ++successes; }));
  // The cast gives null both when the popup did not open and when the template holds another type,
  // so the assertion below covers both.
  auto* complete = dynamic_cast<LevelCompletePopup*>(service->OpenPopup("LevelCompletePopup", false));
  ASSERT_NE(complete, nullptr);
  EXPECT_EQ(complete->text->text(), "Level 1 Completed!");
  complete->nextLevelButton()->Press();
  complete->nextLevelButton()->Press();  // not interactable any more
  EXPECT_EQ(successes, 1);
  // The popup leaves the stack at the press, while its closing transition has yet to run.
  EXPECT_EQ(service->popupCount(), 0u);

  // Lets the closing popup finish before the next one opens.
  Frames(TRANSITION_FRAMES);
  int failures = 0;
  DefaultGameEventSystemManager::Instance()->GameEventSystem().AddEventListener<EventSystem::FailedPopupClosedEvent>(
      platform::Action([&] { ++failures; }));
  auto* fail = dynamic_cast<LevelFailPopup*>(service->OpenPopup("LevelFailPopup", false));
  ASSERT_NE(fail, nullptr);
  EXPECT_EQ(fail->PopupText(), "Level 1 Failed");
  fail->retryButton()->Press();
  fail->retryButton()->Press();
  EXPECT_EQ(failures, 1);
  // The success listener is still subscribed, so an unchanged count shows that the fail popup
  // raises only its own event.
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(service->popupCount(), 0u);

  Frames(TRANSITION_FRAMES);
  auto* lose = dynamic_cast<LosePopup*>(service->OpenPopup("LosePopup", false));
  ASSERT_NE(lose, nullptr);
  EXPECT_EQ(lose->text->text(), "LEVEL 1 FAILED");
  EXPECT_EQ(service->OpenPopup("NoSuchPopup", false), nullptr);
}

}  // namespace
