// The retained UI model: canvas scaling, rectangles from anchors, images, buttons.

#include <gtest/gtest.h>

#include "platform/objects/Objects.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEventSystem.h"
#include "support/EngineTest.h"

using platform::GameObject;
using platform::Rect;
using platform::RectTransform;
using platform::Vector3;
using testing_support::EngineTest;

namespace {

class UiModelTest : public EngineTest {
 protected:
  // A canvas whose reference is the screen itself, so canvas units are pixels.
  GameObject* MakeCanvas() {
    auto* go = GameObject::Create("Canvas");
    go->AddComponent<RectTransform>();
    auto* canvas = go->AddComponent<platform::Canvas>();
    canvas->referenceResolution = {540.0f, 960.0f};
    return go;
  }
  RectTransform* Child(GameObject* parent, const char* name) {
    auto* go = GameObject::Create(name, parent->transform());
    return go->AddComponent<RectTransform>();
  }
};

TEST_F(UiModelTest, CanvasScalesFromItsReferenceResolution) {
  auto* canvas = MakeCanvas()->GetComponent<platform::Canvas>();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
  canvas->referenceResolution = {1080.0f, 1920.0f};
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  platform::Screen::SetSize(1080, 960);  // width ratio 1, height ratio 0.5
  canvas->matchWidthOrHeight = 0.0f;
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
  canvas->matchWidthOrHeight = 1.0f;
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
}

// A canvas with a smallest touch target never scales below what keeps that target 7 mm on
// the screen; above that floor it scales from its reference resolution.
TEST_F(UiModelTest, CanvasKeepsItsSmallestTouchTargetSevenMillimetres) {
  auto* canvas = MakeCanvas()->GetComponent<platform::Canvas>();
  canvas->referenceResolution = {1080.0f, 1920.0f};
  canvas->minTouchTarget = 96.0f;
  struct Case {
    int width, height;
    float dpi;
    float scale;
  };
  const Case cases[] = {
      {540, 960, 160.0f, 0.5f},                        // the reference scale is enough
      {320, 480, 160.0f, 7.0f / 25.4f * 160.0f / 96},  // below the floor
      {1080, 2340, 480.0f, 7.0f / 25.4f * 480.0f / 96},
      {2160, 3840, 160.0f, 2.0f},
  };
  for (const Case& c : cases) {
    platform::Screen::SetSize(c.width, c.height);
    platform::Screen::SetDpi(c.dpi);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.width << "x" << c.height << " at " << c.dpi;
    EXPECT_GE(96.0f * canvas->scaleFactor(), platform::Screen::MillimetresToPixels(7.0f) - 1e-3f);
  }
  platform::Screen::SetDpi(160.0f);
}

// A canvas with a fit size never scales above what shows that many canvas units inside the
// safe area, and that cap wins over the 7 mm floor; below the cap the floor holds.
TEST_F(UiModelTest, CanvasFitsItsLayoutInsideTheSafeAreaBeforeTheSevenMillimetreFloor) {
  auto* canvas = MakeCanvas()->GetComponent<platform::Canvas>();
  canvas->referenceResolution = {1080.0f, 1920.0f};
  canvas->minTouchTarget = 96.0f;
  canvas->fitSize = {1000.0f, 1100.0f};
  struct Case {
    int width, height;
    float dpi;
    platform::SafeAreaInsets insets;
    float scale;
  };
  const float floor500 = 7.0f / 25.4f * 500.0f / 96;
  const Case cases[] = {
      {540, 960, 160.0f, {}, 0.5f},                       // the reference scale, under the cap
      {1440, 2560, 500.0f, {}, floor500},                 // the floor, under the cap
      {844, 390, 150.0f, {}, 390.0f / 1100},              // the height caps the floor
      {390, 844, 460.0f, {}, 390.0f / 1000},              // the width caps the floor
      {390, 844, 150.0f, {0, 20, 0, 20}, 350.0f / 1000},  // the safe area's width
      {844, 390, 150.0f, {40, 0, 20, 0}, 330.0f / 1100},  // the safe area's height
  };
  for (const Case& c : cases) {
    platform::Screen::SetSize(c.width, c.height);
    platform::Screen::SetDpi(c.dpi);
    platform::Screen::SetSafeArea(c.insets);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.width << "x" << c.height << " at " << c.dpi;
  }
  platform::Screen::SetSafeArea({});
  platform::Screen::SetDpi(160.0f);
}

// An element marked safeArea lays out in its parent's rectangle cut to the safe area.
TEST_F(UiModelTest, SafeAreaElementsStayClearOfTheInsets) {
  auto* canvas = MakeCanvas();
  auto* safe = Child(canvas, "safe");
  safe->StretchToParent();
  safe->safeArea = true;
  auto* plain = Child(canvas, "plain");
  plain->StretchToParent();
  EXPECT_EQ(safe->screenRect(), (Rect{0, 0, 540, 960}));
  platform::Screen::SetSafeArea({88, 10, 34, 20});
  EXPECT_EQ(safe->screenRect(), (Rect{20, 34, 510, 838}));
  EXPECT_EQ(plain->screenRect(), (Rect{0, 0, 540, 960}));
  // A box at the top right corner of the safe area.
  auto* corner = Child(canvas, "corner");
  corner->safeArea = true;
  corner->anchorMin = corner->anchorMax = corner->pivot = {1.0f, 1.0f};
  corner->sizeDelta = {100, 50};
  EXPECT_EQ(corner->screenRect(), (Rect{430, 822, 100, 50}));
  platform::Screen::SetSafeArea({});
}

TEST_F(UiModelTest, RectanglesFollowAnchorsPivotAndSize) {
  auto* canvas = MakeCanvas();
  auto* full = Child(canvas, "full");
  full->StretchToParent();
  EXPECT_EQ(full->screenRect(), (Rect{0, 0, 540, 960}));

  // A 200x100 box anchored at the top centre, pivot at its top, 20 below the edge.
  auto* box = Child(full->gameObject(), "box");
  box->anchorMin = box->anchorMax = {0.5f, 1.0f};
  box->pivot = {0.5f, 1.0f};
  box->sizeDelta = {200, 100};
  box->anchoredPosition = {0, -20};
  EXPECT_EQ(box->screenRect(), (Rect{170, 840, 200, 100}));
  EXPECT_EQ(box->rect(), (Rect{-100, -100, 200, 100}));
  EXPECT_FLOAT_EQ(box->screenPosition().y, 940);

  // A bar stretched along the bottom with 10 units of margin on each side.
  auto* bar = Child(full->gameObject(), "bar");
  bar->anchorMin = {0, 0};
  bar->anchorMax = {1, 0};
  bar->pivot = {0.5f, 0};
  bar->sizeDelta = {-20, 30};
  bar->anchoredPosition = {0, 10};
  EXPECT_EQ(bar->screenRect(), (Rect{10, 10, 520, 30}));
  EXPECT_EQ(bar->offsetMin(), (platform::Vector2{10, 10}));
  bar->SetOffsetMax({-40, 60});
  EXPECT_EQ(bar->screenRect(), (Rect{10, 10, 490, 50}));

  // Canvas units scale to pixels: the canvas is 1080x1920 units, drawn at half size.
  canvas->GetComponent<platform::Canvas>()->referenceResolution = {1080, 1920};
  EXPECT_EQ(box->screenRect(), (Rect{220, 900, 100, 50}));
}

TEST_F(UiModelTest, ScaleGrowsAnElementAndItsChildrenAroundEachPivot) {
  // A 400x200 panel centred on the screen (pivot 270, 480) and a 200x60 button in it,
  // 50 right of and 50 below the panel's centre: at (220, 400) to (420, 460) unscaled.
  auto* panel = Child(MakeCanvas(), "panel");
  panel->sizeDelta = {400, 200};
  auto* button = Child(panel->gameObject(), "button");
  button->sizeDelta = {200, 60};
  button->anchoredPosition = {50, -50};
  button->gameObject()->AddComponent<platform::Image>();
  struct Case {
    Vector3 panelScale, buttonScale;
    Rect panelRect, buttonRect;
  };
  const Case cases[] = {
      {Vector3(1), Vector3(1), {70, 380, 400, 200}, {220, 400, 200, 60}},
      // The button moves towards the panel's centre as it shrinks with it.
      {{0.5f, 0.5f, 1}, Vector3(1), {170, 430, 200, 100}, {245, 440, 100, 30}},
      // Its own scale is around its own centre, (320, 430).
      {Vector3(1), {2, 2, 1}, {70, 380, 400, 200}, {120, 370, 400, 120}},
      {{0.5f, 0.5f, 1}, {2, 2, 1}, {170, 430, 200, 100}, {195, 425, 200, 60}},
      // Scaled to nothing: a point at the panel's pivot.
      {Vector3(0), Vector3(1), {270, 480, 0, 0}, {270, 480, 0, 0}},
      // Mirrored: the button now sits left of the centre.
      {{-1, 1, 1}, Vector3(1), {70, 380, 400, 200}, {120, 400, 200, 60}},
  };
  for (const auto& c : cases) {
    panel->SetLocalScale(c.panelScale);
    button->SetLocalScale(c.buttonScale);
    EXPECT_EQ(panel->screenRect(), c.panelRect) << c.panelScale.x << " " << c.buttonScale.x;
    EXPECT_EQ(button->screenRect(), c.buttonRect) << c.panelScale.x << " " << c.buttonScale.x;
    EXPECT_FLOAT_EQ(button->scaleInCanvas().y, c.panelScale.y * c.buttonScale.y);
  }
  // The pointer hits the button where it is drawn, not where it was laid out.
  panel->SetLocalScale({0.5f, 0.5f, 1});
  button->SetLocalScale(Vector3(1));
  EXPECT_EQ(platform::UIEventSystem::Raycast({230, 410}), nullptr);
  EXPECT_EQ(platform::UIEventSystem::Raycast({300, 455}), button->gameObject());
}

TEST_F(UiModelTest, ImagesClampTheirFillAndButtonsHonourInteractable) {
  auto* go = MakeCanvas();
  auto* image = go->AddComponent<platform::Image>();
  image->SetFillAmount(1.5f);
  EXPECT_EQ(image->fillAmount(), 1.0f);
  image->SetFillAmount(-1.0f);
  EXPECT_EQ(image->fillAmount(), 0.0f);

  auto* button = go->AddComponent<platform::Button>();
  int clicks = 0;
  button->onClick.Subscribe([&] { ++clicks; });
  EXPECT_TRUE(button->Press());
  button->SetInteractable(false);
  EXPECT_FALSE(button->Press());
  button->SetInteractable(true);
  go->SetActive(false);
  EXPECT_FALSE(button->Press());
  EXPECT_EQ(clicks, 1);
}

}  // namespace

namespace {

TEST_F(UiModelTest, AnElementIsPlacedByItsPivotInCanvasUnitsOrInScreenPixels) {
  GameObject* canvas = MakeCanvas();
  canvas->GetComponent<platform::Canvas>()->referenceResolution = {1080.0f, 1920.0f};  // 2 units a pixel
  RectTransform* panel = Child(canvas, "Panel");
  panel->anchorMin = {0.0f, 1.0f};
  panel->anchorMax = {1.0f, 1.0f};
  panel->pivot = {0.5f, 1.0f};
  panel->sizeDelta = {0.0f, 200.0f};
  RectTransform* label = Child(panel->gameObject(), "Label");

  EXPECT_EQ(panel->canvasPosition(), platform::Vector2(540.0f, 1920.0f));
  panel->SetCanvasPosition({-1080.0f, 1920.0f});
  EXPECT_EQ(panel->canvasPosition(), platform::Vector2(-1080.0f, 1920.0f));
  EXPECT_EQ(panel->screenRect(), (Rect{-810.0f, 860.0f, 540.0f, 100.0f}));
  EXPECT_EQ(label->canvasPosition(), platform::Vector2(-1080.0f, 1820.0f));  // children move along

  label->SetScreenPosition({100.0f, 50.0f});
  EXPECT_EQ(label->screenPosition(), platform::Vector2(100.0f, 50.0f));
}

}  // namespace
