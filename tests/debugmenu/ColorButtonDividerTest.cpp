// The colour item's loading order, buttons, dividers and the held button's repeated clicks.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "debugmenu/DebugMenuFixture.h"
#include "debugmenu/HoldedButton.h"
#include "platform/data/Json.h"
#include "platform/data/Settings.h"
#include "platform/runtime/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using platform::Color;
using platform::Settings;
using testing_support::DebugMenuFixture;

namespace {

// The colour, button and divider tests make an item on a fresh page through the factory, act on
// it, then compare what its callback heard, what its control shows and what Settings holds.
// Colours are stored as JSON text under the plain description. The held-button tests need no menu:
// their own fixture puts one HoldedButton on a canvas, feeds it injected pointer events and steps
// frames, because repeats come once per frame and a pointer event is only judged after a frame has
// run.
class ColorButtonDividerTest : public DebugMenuFixture {
 protected:
  ReziDozivPage* page = Page();
};

// Two channels are fractions (235/255 is about 0.922), so reading this colour back from its JSON
// text covers more than the whole numbers of RED.
const Color YELLOW{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
const Color RED{1.0f, 0.0f, 0.0f, 1.0f};

// One item is built per case, under different keys so that the first case's saved colour can't
// reach the second. With nothing stored the default goes through the picker before the item's
// listener hears it; with a stored colour the listener hears it first.
TEST_F(ColorButtonDividerTest, ColourLoadsPickerFirstWithNothingStoredAndLastWithAStoredColour) {
  struct Case {
    const char* key;
    bool stored;
    std::vector<std::string> order;
  };
  for (const Case& c : {Case{"Tint", false, {"picker", "item"}}, Case{"Stored", true, {"item", "picker"}}}) {
    // The text has to be in the store before Finish, which is where the item loads. It then wins
    // over the YELLOW default given below.
    if (c.stored) Settings::SetString(c.key, R"({"r":1,"g":0,"b":0,"a":1})");
    DebugColor* item = factory->CreateColorDebug(page);
    auto* picker = item->gameObject()->GetComponentInChildren<platform::ColorPicker>(true);
    std::vector<std::string> order;
    // Both listeners append to the same vector, so its sequence is the order of the calls. They
    // are attached before Finish, or the load would go unrecorded, and the exact comparison also
    // demands that each fires just once.
    picker->onColorChanged.Subscribe([&](Color) { order.push_back("picker"); });
    item->OnValueChanged([&](Color) { order.push_back("item"); })->SetItemDescription(c.key)->SetDefaultValue(YELLOW);
    item->Finish();
    EXPECT_EQ(order, c.order) << c.key;
    const Color expected = c.stored ? RED : YELLOW;
    EXPECT_EQ(item->CurrentValue(), expected) << c.key;
    EXPECT_EQ(picker->color(), expected) << c.key;
    auto back = platform::Json::Read<Color>(Settings::GetString(c.key));  // the key is the description alone
    // Stops here on a failed read, since value() on the next line needs a parsed colour.
    ASSERT_TRUE(back) << c.key;
    EXPECT_EQ(back.value(), expected) << c.key;
  }
}

// UpdateValue reaches the listener and the item's data but not the picker, so the two differ until
// ResetValue brings the default back to the listener, picker and store alike.
TEST_F(ColorButtonDividerTest, AppliedColourIsStoredButLeavesThePickerUntilAReset) {
  std::vector<Color> told;
  DebugColor* item = factory->CreateColorDebug(
      page, "Tint", [&](Color c) { told.push_back(c); }, YELLOW);
  auto* picker = item->gameObject()->GetComponentInChildren<platform::ColorPicker>(true);
  item->UpdateValue(RED);
  EXPECT_EQ(told.back(), RED);
  // The picker still shows the default it got when the item was created, although the item's value
  // is already RED.
  EXPECT_EQ(picker->color(), YELLOW);
  EXPECT_EQ(item->GetDebugColorData().data, RED);
  item->ResetValue();
  EXPECT_EQ(told.back(), YELLOW);
  EXPECT_EQ(picker->color(), YELLOW);
  EXPECT_EQ(platform::Json::Read<Color>(Settings::GetString("Tint")).value(), YELLOW);
}

TEST_F(ColorButtonDividerTest, ColourAndFloatOfOneDescriptionKeepApart) {
  // The last four numbers are step, lowest value, highest value and default, so 30 is what gets
  // stored.
  factory->CreateDebugInput(page, "Saturation", nullptr, nullptr, "", 1, 0, 100, 30);
  factory->CreateColorDebug(page, "Saturation", nullptr, RED);
  // The float's key has the DebugFloat prefix and the colour's has none, so one description gives
  // two separate entries and neither item overwrites the other.
  EXPECT_EQ(Settings::GetFloat("DebugFloatSaturation"), 30.0f);
  EXPECT_EQ(Settings::GetString("Saturation"), R"({"r":1,"g":0,"b":0,"a":1})");
}

TEST_F(ColorButtonDividerTest, DividerHeightIsItsDefaultPlusTheLastSpacing) {
  DebugDivider* divider = factory->CreateDebugMenuDivider(page, "SECTION", 250);
  auto* rect = dynamic_cast<platform::RectTransform*>(divider->transform());
  // Kept from before the spacing changes, to show at the end that SetSpacing alters the height
  // alone.
  const float width = rect->sizeDelta.x;
  EXPECT_EQ(rect->sizeDelta.y, divider->DefaultHeight() + 250);
  // Spacing replaces the earlier one instead of adding to it: after 250, 10 and 10 the height is
  // the default plus 10, not plus 270 or 20.
  divider->SetSpacing(10)->SetSpacing(10);
  EXPECT_EQ(rect->sizeDelta.y, divider->DefaultHeight() + 10);
  divider->SetSpacing(0);
  EXPECT_EQ(rect->sizeDelta.y, divider->DefaultHeight());
  EXPECT_EQ(rect->sizeDelta.x, width);
}

TEST_F(ColorButtonDividerTest, ButtonRunsItsCallbacksInOrder) {
  std::vector<int> ran;
  DebugButton* button = factory->CreateDebugButton(page, "Go", [&] { ran.push_back(1); });
  button->OnButtonClicked([&] { ran.push_back(2); });
  EXPECT_EQ(button->ButtonDescription(), "Go");
  // Raising the control's own event also covers its connection to the item, which a direct call of
  // OnCickledHandler would pass by.
  button->gameObject()->GetComponentInChildren<platform::Button>(true)->onClick.Raise();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  factory->CreateDebugButton(page)->OnCickledHandler();  // no callbacks: nothing happens
}

// Holds one button under a canvas and counts its clicks. Repeats while held and the click on
// release come through the same onClick, so the counter can't tell them apart and the tests reason
// about totals.
class HoldedButtonTest : public testing_support::EngineTest {
 protected:
  HoldedButtonTest() {
    auto* canvasObject = platform::GameObject::Create("Canvas");
    canvasObject->AddComponent<platform::RectTransform>()->StretchToParent();
    canvasObject->AddComponent<platform::Canvas>();
    auto* object = platform::GameObject::Create("Held", canvasObject->transform());
    auto* rect = object->AddComponent<platform::RectTransform>();
    // Half the size is 100 by 50, so a pointer moved 400 by 400 from the centre is well outside
    // the button.
    rect->sizeDelta = {200, 100};
    object->AddComponent<platform::Image>();
    button = object->AddComponent<HoldedButton>();
    button->onClick.Subscribe([this] { ++clicks; });
    centre = rect->screenPosition();
  }
  // Holds the pointer down at the centre for the given frames and lets it go at releaseAt. The
  // extra frame lets the button handle the release before the caller checks anything.
  void Press(int frames, platform::Vector2 releaseAt) {
    platform::Input::InjectPointer(0, platform::PointerPhase::Down, centre);
    Frames(frames);
    platform::Input::InjectPointer(0, platform::PointerPhase::Up, releaseAt);
    Frames(1);
  }
  HoldedButton* button = nullptr;
  platform::Vector2 centre;
  int clicks = 0;
};

TEST_F(HoldedButtonTest, RepeatsEveryFrameWhileHeldThenClicksOnceOnRelease) {
  Press(10, centre);
  // Ten held frames and the release click make about 11. The range of 10 to 12 allows one either
  // way for the frame in which the press or release is handled.
  EXPECT_GE(clicks, 10);
  EXPECT_LE(clicks, 12);
  EXPECT_FALSE(button->Holded());
  const int afterRelease = clicks;
  Frames(5);
  // Five idle frames would add about five clicks if the button were still repeating.
  EXPECT_EQ(clicks, afterRelease);
}

TEST_F(HoldedButtonTest, RepeatsWhenNotInteractableAndStopsWhenThePointerLeaves) {
  button->SetInteractable(false);
  platform::Input::InjectPointer(0, platform::PointerPhase::Down, centre);
  Frames(5);
  // Five frames were held; asking for four leaves room for the frame that handles the press.
  EXPECT_GE(clicks, 4);
  platform::Input::InjectPointer(0, platform::PointerPhase::Move, centre + platform::Vector2(400, 400));
  Frames(1);
  // Counted only after the frame that handles the exit, so a last repeat in that frame isn't
  // mistaken for one after it.
  const int afterExit = clicks;
  platform::Input::InjectPointer(0, platform::PointerPhase::Move, centre);  // back over it, still pressed
  Frames(5);
  // Coming back with the pointer still down doesn't resume the repeats.
  EXPECT_EQ(clicks, afterExit);
  platform::Input::InjectPointer(0, platform::PointerPhase::Up, centre);
  Frames(1);
  EXPECT_FALSE(button->Holded());
}

// A button hidden under the finger (its page closed or changed) or disabled never gets the
// pointer's up or exit: it lets go itself, and shown again it stays still with no finger.
TEST_F(HoldedButtonTest, LetsGoWhenHiddenOrDisabledUnderTheFinger) {
  // Each way of hiding is one function: show(false) takes the button away and show(true) brings it
  // back, so the same steps run for all three.
  struct Case {
    const char* name;
    std::function<void(bool)> show;
  };
  platform::GameObject* object = button->gameObject();
  const Case cases[] = {
      {"its object hidden", [&](bool on) { object->SetActive(on); }},
      {"its parent hidden", [&](bool on) { object->transform()->parent()->gameObject()->SetActive(on); }},
      {"the button disabled", [&](bool on) { button->SetEnabled(on); }},
  };
  // The cases share one button and one pointer, so each has to leave the button shown and the
  // pointer up before the next begins.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::Input::InjectPointer(0, platform::PointerPhase::Down, centre);
    Frames(3);
    // Without this, a button that never registered the press would pass the check after hiding.
    ASSERT_TRUE(button->Holded());
    c.show(false);
    Frames(2);
    EXPECT_FALSE(button->Holded());
    c.show(true);
    // Taken after the button is back, so the ten frames that follow must add nothing even though
    // no Up has been sent yet.
    const int shown = clicks;
    Frames(10);
    EXPECT_EQ(clicks, shown);
    // Ends the press that is still open from this case, so the next case's Down starts a new one.
    platform::Input::InjectPointer(0, platform::PointerPhase::Up, centre);
    Frames(1);
    EXPECT_FALSE(button->Holded());
  }
}

}  // namespace
