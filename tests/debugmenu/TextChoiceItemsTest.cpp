// The text, switch and option-group items: loading, the switch flow, the switch drawing, and
// option groups that load as their options are added.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "debugmenu/DebugMenuFixture.h"
#include "platform/data/Settings.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

using platform::Settings;
using testing_support::DebugMenuFixture;

namespace {

class TextChoiceItemsTest : public DebugMenuFixture {
 protected:
  ReziDozivPage* page = Page();
};

TEST_F(TextChoiceItemsTest, LabelLoadsTheDefaultAndStoresEveryEditEmptyIncluded) {
  std::vector<std::string> told;
  DebugLabel* label = factory->CreateDebugLabel(
      page, "Name", [&](std::string s) { told.push_back(s); }, nullptr, "", "Hello");
  auto* field = label->gameObject()->GetComponentInChildren<platform::InputField>(true);
  EXPECT_EQ(field->text(), "Hello");
  EXPECT_EQ(Settings::GetString("DebugLabelName"), "Hello");
  field->onEndEdit.Raise("");  // the user clears the field
  EXPECT_EQ(label->CurrentValue(), "");
  EXPECT_TRUE(Settings::HasKey("DebugLabelName"));
  EXPECT_EQ(Settings::GetString("DebugLabelName", "x"), "");
  EXPECT_EQ(told, (std::vector<std::string>{"Hello", ""}));
}

TEST_F(TextChoiceItemsTest, SwitchTellsAndStoresOnlyWhatChangesItsControl) {
  struct Case {
    const char* name;
    std::optional<int> stored;
    std::vector<bool> told;
    std::optional<int> storedAfter;
    bool on;
  };
  const Case cases[] = {
      {"Fresh", std::nullopt, {}, std::nullopt, false},  // default off, control off: nothing happens
      {"StoredOn", 1, {true}, 1, true},
      {"StoredTwo", 2, {}, 2, false},  // only exactly 1 reads as on
  };
  for (const Case& c : cases) {
    const std::string key = std::string("DebugToggle") + c.name;
    if (c.stored) Settings::SetInt(key, *c.stored);
    std::vector<bool> told;
    DebugToggle* item = factory->CreateSwitchDebug(page, c.name, [&](bool on) { told.push_back(on); });
    EXPECT_EQ(told, c.told) << c.name;
    EXPECT_EQ(Settings::HasKey(key), c.storedAfter.has_value()) << c.name;
    if (c.storedAfter) {
      EXPECT_EQ(Settings::GetInt(key), *c.storedAfter) << c.name;
    }
    EXPECT_EQ(item->CurrentValue(), c.on) << c.name;
    EXPECT_EQ(item->GetDebugBoolData().data, c.on) << c.name;
  }
}

TEST_F(TextChoiceItemsTest, TappedSwitchTellsStoresAndAnimatesOnUnscaledTime) {
  std::vector<bool> told;
  DebugToggle* item = factory->CreateSwitchDebug(page, "Fps", [&](bool on) { told.push_back(on); });
  platform::GameObject* container = page->gameObject()->transform()->parent()->gameObject();
  container->SetActive(true);  // the page is shown, so the switch animates
  menuObject->transform()->Find("Panel")->gameObject()->SetActive(true);
  platform::Transform* switchObject = item->gameObject()->transform()->Find("Switch");
  auto* handle = switchObject->Find("Handle");
  ASSERT_NE(handle, nullptr);
  auto* handleRect = dynamic_cast<platform::RectTransform*>(handle);
  const float off = handleRect->anchoredPosition.x;
  const float on = dynamic_cast<platform::RectTransform*>(switchObject->Find("OnPosition"))->anchoredPosition.x;

  platform::Time::SetTimeScale(0.0f);
  item->CurrentToggle()->SetIsOn(true);  // as a tap does
  EXPECT_EQ(told, std::vector<bool>{true});
  EXPECT_EQ(Settings::GetInt("DebugToggleFps"), 1);
  EXPECT_EQ(handleRect->anchoredPosition.x, off);  // not yet moved
  Frames(1);
  const float afterOne = handleRect->anchoredPosition.x;
  // One frame moves the handle a fraction (speed x 1/60) of the way, even with time stopped.
  EXPECT_GT(afterOne, off);
  EXPECT_LT(afterOne, on);
  Frames(60);
  EXPECT_EQ(handleRect->anchoredPosition.x, on);
  platform::Time::SetTimeScale(1.0f);

  item->ResetValue();  // applied by code: told through the control, jumps without animation
  EXPECT_EQ(handleRect->anchoredPosition.x, off);
  EXPECT_EQ(told, (std::vector<bool>{true, false}));
  EXPECT_EQ(Settings::GetInt("DebugToggleFps"), 0);
}

TEST_F(TextChoiceItemsTest, GroupLoadsItsStoredChoiceWhenThatOptionIsAdded) {
  Settings::SetInt("DebugToggleGroupVehicle", 2);
  std::vector<std::string> ran;
  DebugToggleGroup* group = factory->CreateDebugToggleGroup(page, "Vehicle");
  factory->CreateDebugToggleGroupToken(group, "01", [&] { ran.push_back("01"); });
  factory->CreateDebugToggleGroupToken(group, "02", [&] { ran.push_back("02"); });
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(group->CurrentValue(), 2);  // not an option yet: selects nothing
  DebugToggleGroupToken* third = nullptr;
  group->CreateToggleOption(
      "03", [&] { ran.push_back("03"); }, third);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(ran, std::vector<std::string>{"03"});
  EXPECT_TRUE(third->TokenToggle()->isOn());
  EXPECT_EQ(Settings::GetInt("DebugToggleGroupVehicle"), 2);

  // The user picks option 0: its own callback runs before the group records the index.
  int seenInside = -1;
  group->AllDebugToggleTokens()[0]->OnOptionEnabledEv.Subscribe([&] { ran.push_back("later"); });
  ran.clear();
  factory->CreateDebugToggleGroupToken(group, "04", [&] { seenInside = group->CurrentValue(); });
  group->AllDebugToggleTokens()[3]->TokenToggle()->SetIsOn(true);
  EXPECT_EQ(seenInside, 2);
  EXPECT_EQ(group->CurrentValue(), 3);
  EXPECT_FALSE(third->TokenToggle()->isOn());
  EXPECT_EQ(Settings::GetInt("DebugToggleGroupVehicle"), 3);

  group->SetDefaultValue(1);
  group->ResetValue();  // the first option, whatever the default
  EXPECT_EQ(group->CurrentValue(), 0);
  EXPECT_EQ(ran, (std::vector<std::string>{"01", "later"}));  // created callback first, later ones after
  EXPECT_EQ(Settings::GetInt("DebugToggleGroupVehicle"), 0);
}

TEST_F(TextChoiceItemsTest, GroupWithNothingStoredSelectsItsFirstOptionAsItIsAdded) {
  std::vector<std::string> ran;
  DebugToggleGroup* group = factory->CreateDebugToggleGroup(page, "Mode");
  factory->CreateDebugToggleGroupToken(group, "A", [&] { ran.push_back("A"); });
  factory->CreateDebugToggleGroupToken(group, "B", [&] { ran.push_back("B"); });
  EXPECT_EQ(ran, std::vector<std::string>{"A"});
  EXPECT_EQ(Settings::GetInt("DebugToggleGroupMode", -1), 0);
  group->UpdateValue(-1);  // not an option: becomes the value, selects and stores nothing
  EXPECT_EQ(group->GetDebugGroupData().data, -1);
  EXPECT_EQ(Settings::GetInt("DebugToggleGroupMode", -1), 0);
}

}  // namespace
