// The HUD: the level label from the stored level and the layouts, and the panel sliding out
// at game over and while the debug menu is open, back when the menu closes.

#include <string>

#include <gtest/gtest.h>

#include "core/DefaultGameEventSystemManager.h"
#include "debugmenu/DebugMenu.h"
#include "flow/DefaultUserManager.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/HUDManager.h"
#include "gameplay/Player.h"
#include "platform/data/Settings.h"
#include "platform/objects/Objects.h"
#include "platform/objects/Prefab.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/EngineTest.h"

using platform::GameObject;
using testing_support::EngineTest;
using Tumblekin::Scripts::HUDManager;

namespace {

constexpr int SLIDE_FRAMES = 18;  // 0.3 s

// The menu shell's writer, reached as the shell reaches it.
struct MenuShell : DebugMenu {
  using DebugMenu::SetOpen;
};

class HUDManagerTest : public EngineTest {
 protected:
  // A level: the stored level, a GameplayManager with `layouts` layouts, and a HUD panel that
  // spans the width of a 540-unit canvas at its top.
  void MakeLevel(int storedLevel, int layouts) {
    platform::Settings::SetString(DefaultUserManager::USER_DATA_PREF_KEY,
                                  "{\"currentLevel\":" + std::to_string(storedLevel) + "}");
    GameObject* services = GameObject::Create("Services");
    services->AddComponent<DefaultGameEventSystemManager>();
    services->AddComponent<DefaultUserManager>();
    menu = GameObject::Create("Menu")->AddComponent<MenuShell>();
    manager = platform::Instantiate<GameplayManager>(platform::Prefab("Level", [layouts](GameObject& root) {
      auto* gameplay = root.AddComponent<GameplayManager>();
      for (int i = 0; i < layouts; ++i) {
        gameplay->levels.emplace_back(GameObject::Create("Layout" + std::to_string(i), root.transform()));
      }
    }));

    GameObject* canvas = GameObject::Create("HUD");
    canvas->AddComponent<platform::RectTransform>();
    canvas->AddComponent<platform::Canvas>()->referenceResolution = {540.0f, 960.0f};
    GameObject* panelObject = GameObject::Create("Panel", canvas->transform());
    panel = panelObject->AddComponent<platform::RectTransform>();
    panel->anchorMin = {0.0f, 1.0f};
    panel->anchorMax = {1.0f, 1.0f};
    panel->pivot = {0.5f, 1.0f};
    panel->sizeDelta = {0.0f, 160.0f};
    GameObject* labelObject = GameObject::Create("Label", panelObject->transform());
    labelObject->AddComponent<platform::RectTransform>();
    label = labelObject->AddComponent<platform::Text>();
    hud = canvas->AddComponent<HUDManager>();
    hud->levelText = label;
    hud->hudTransform = panel;
    Frames(1);
  }

  float PanelX() const { return panel->canvasPosition().x; }

  MenuShell* menu = nullptr;
  GameplayManager* manager = nullptr;
  platform::RectTransform* panel = nullptr;
  platform::Text* label = nullptr;
  HUDManager* hud = nullptr;
};

TEST_F(HUDManagerTest, LabelForStoredLevelZero) {
  MakeLevel(0, 3);
  EXPECT_EQ(label->text(), "LEVEL 1");
}

TEST_F(HUDManagerTest, LabelForStoredLevelFiveWithFiveLayoutsShowsTheFirstLayout) {
  MakeLevel(5, 5);
  EXPECT_EQ(label->text(), "LEVEL 1");
}

TEST_F(HUDManagerTest, LabelWithoutLayoutsShowsTheStoredLevelPlusOne) {
  MakeLevel(5, 0);
  EXPECT_EQ(label->text(), "LEVEL 6");
}

TEST_F(HUDManagerTest, LabelForStoredLevelSevenWithThreeLayouts) {
  MakeLevel(7, 3);
  EXPECT_EQ(label->text(), "LEVEL 2");
}

TEST_F(HUDManagerTest, GameOverSlidesThePanelOutAndClosingTheMenuBringsItBack) {
  MakeLevel(0, 2);
  EXPECT_FLOAT_EQ(PanelX(), 270.0f);

  manager->WinGame();
  Frames(SLIDE_FRAMES / 2);
  EXPECT_LT(PanelX(), 270.0f);
  EXPECT_GT(PanelX(), -540.0f);
  Frames(SLIDE_FRAMES);
  EXPECT_FLOAT_EQ(PanelX(), -540.0f);  // one and a half widths to the left
  EXPECT_TRUE(panel->gameObject()->activeSelf());

  menu->SetOpen(true);
  Frames(SLIDE_FRAMES + 1);
  EXPECT_FLOAT_EQ(PanelX(), -540.0f);
  menu->SetOpen(false);  // after the level ended, closing the menu still brings the HUD back
  Frames(SLIDE_FRAMES + 1);
  EXPECT_FLOAT_EQ(PanelX(), 270.0f);
}

TEST_F(HUDManagerTest, TheMenuSlidesThePanelOutWhileItIsOpen) {
  MakeLevel(1, 2);
  menu->SetOpen(true);
  Frames(SLIDE_FRAMES + 1);
  EXPECT_FLOAT_EQ(PanelX(), -540.0f);
  EXPECT_LT(panel->screenRect().x + panel->screenRect().width, 0.0f);  // wholly off screen
  menu->SetOpen(false);
  Frames(SLIDE_FRAMES + 1);
  EXPECT_FLOAT_EQ(PanelX(), 270.0f);
  EXPECT_FLOAT_EQ(panel->screenRect().x, 0.0f);
}

TEST_F(HUDManagerTest, ADestroyedHUDNoLongerListensToTheMenu) {
  MakeLevel(0, 1);
  const std::size_t listeners = menu->OnDebugMenuOpened.Count();
  platform::DestroyImmediate(hud->gameObject());
  EXPECT_EQ(menu->OnDebugMenuOpened.Count(), listeners - 1);
  menu->SetOpen(true);
}

}  // namespace
