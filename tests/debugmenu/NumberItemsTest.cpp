// The number items: loading, clamping, the shown text, typed and slider values, steps, and the
// storage keys of every item kind.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "debugmenu/DebugMenuFixture.h"
#include "debugmenu/ReziDozivGenericMemoryDataGatherer.h"
#include "platform/data/Settings.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using platform::Settings;
using testing_support::DebugMenuFixture;

namespace {

// The tests make number items through the factory and feed them typed text, slider positions and
// steps. Each way in is checked at the same places: the item's value, the stored value, the text
// and slider found by this helper, and what the listener heard. Loading happens in Finish; the
// factory calls that take all settings return items that are already loaded, while the short ones
// leave the chain of setters and Finish to the test.
template <class C>
C* Control(platform::Component* item) {
  return item->gameObject()->GetComponentInChildren<C>(true);
}

class NumberItemsTest : public DebugMenuFixture {
 protected:
  // A float item with step 1, clamps 0..100, default 25, reporting into `heard`.
  DebugFloat* Float(const std::string& name, const std::string& key = "") {
    return factory->CreateDebugInput(
        page, name, [this](float v) { heard.push_back(v); }, nullptr, key, 1.0f, 0.0f, 100.0f, 25.0f);
  }
  ReziDozivPage* page = Page();
  // Creating an item already reports its loaded value here, so tests look at the last entry or
  // clear the list before the step they check.
  std::vector<float> heard;
};

TEST_F(NumberItemsTest, NothingStoredShowsTellsAndStoresTheDefault) {
  DebugFloat* item = Float("Speed");
  EXPECT_EQ(item->CurrentValue(), 25.0f);
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back(), 25.0f);
  // The fallback of -1 is outside the clamps, so 25 can only come from a value that was really
  // stored.
  EXPECT_EQ(Settings::GetFloat("DebugFloatSpeed", -1.0f), 25.0f);
  EXPECT_EQ(Control<platform::InputField>(item)->text(), "25");
  EXPECT_EQ(Control<platform::Slider>(item)->value(), 25.0f);
  EXPECT_EQ(Control<platform::Text>(item)->text(), "Speed");
}

TEST_F(NumberItemsTest, ValuesAreClampedShownInTwoDecimalsAndWrittenThrough) {
  // Stored before the item exists, so creation loads 150, clamps it to 100 and writes 100 back
  // over it.
  Settings::SetFloat("DebugFloatSpeed", 150.0f);
  DebugFloat* item = Float("Speed");
  EXPECT_EQ(item->CurrentValue(), 100.0f);  // a stored value outside the clamps loads clamped
  EXPECT_EQ(Settings::GetFloat("DebugFloatSpeed"), 100.0f);

  // Drops the report made by loading; otherwise the check that IncreaseValue still tells its
  // listener would pass without it.
  heard.clear();
  item->IncreaseValue();  // at the maximum: stays, still told and saved
  EXPECT_EQ(item->CurrentValue(), 100.0f);
  EXPECT_FALSE(heard.empty());

  struct Typed {
    const char* text;
    float value;
    const char* shown;
  };
  // The rows run in order on one item. 400 clamps to 100 and -3 to 0. 1.257 is kept and stored in
  // full and only its text is rounded to 1.26. The last row can't be read as a number, so it must
  // leave the 1.257 of the row before and show its text again.
  for (const Typed t : {Typed{"40", 40, "40"}, Typed{"400", 100, "100"}, Typed{"-3", 0, "0"},
                        Typed{"1.257", 1.257f, "1.26"}, Typed{"letters", 1.257f, "1.26"}}) {
    item->UpdateValueFromInput(t.text);
    EXPECT_EQ(item->CurrentValue(), t.value) << t.text;
    EXPECT_EQ(Settings::GetFloat("DebugFloatSpeed"), t.value) << t.text;
    EXPECT_EQ(Control<platform::InputField>(item)->text(), t.shown) << t.text;
  }
  item->UpdateValueFromSlider(70.0f);
  EXPECT_EQ(item->CurrentValue(), 70.0f);
  // One step down from 70 with step 1, and the result is saved without a further call.
  item->DecreaseValue();
  EXPECT_EQ(Settings::GetFloat("DebugFloatSpeed"), 69.0f);
}

TEST_F(NumberItemsTest, ControlsAreIgnoredUntilFinishAndTheSliderFollowsTheClamps) {
  DebugFloat* item = factory->CreateDebugInput(page);
  // The default is only noted here: the value stays 0 and nothing is stored until Finish loads the
  // item.
  item->SetItemDescription("Gain")->SetMaxClamp(10)->SetMinClamp(-10)->SetDefaultValue(2);
  item->UpdateValueFromInput("5");
  item->UpdateValueFromSlider(5.0f);
  EXPECT_EQ(item->CurrentValue(), 0.0f);
  EXPECT_FALSE(Settings::HasKey("DebugFloatGain"));
  // The clamps reach the slider as soon as they are set, unlike the value, which waits for Finish.
  EXPECT_EQ(Control<platform::Slider>(item)->minValue(), -10.0f);
  EXPECT_EQ(Control<platform::Slider>(item)->maxValue(), 10.0f);

  item->Finish();
  EXPECT_TRUE(item->Loaded());
  EXPECT_EQ(Settings::GetFloat("DebugFloatGain"), 2.0f);
  // The user moves the slider: the value comes back through the item.
  Control<platform::Slider>(item)->SetValue(7.5f);
  // The slider's own event carried 7.5 into the item, and the item then updated the text field.
  EXPECT_EQ(item->CurrentValue(), 7.5f);
  EXPECT_EQ(Control<platform::InputField>(item)->text(), "7.5");
  // A default given after Finish changes neither what is shown nor what is stored.
  item->SetDefaultValue(9);
  EXPECT_EQ(item->CurrentValue(), 7.5f);
  EXPECT_EQ(Settings::GetFloat("DebugFloatGain"), 7.5f);
  // The default of 9 given late is used only now, when a reset asks for it.
  item->ResetValue();
  EXPECT_EQ(item->CurrentValue(), 9.0f);
}

TEST_F(NumberItemsTest, IntegerItemTakesWholeNumbersAndTruncatesTheSlider) {
  std::vector<int> told;
  // Step 2, clamps -100 to 100 and default 1, in that order after the key.
  DebugInt* item = factory->CreateDebugInputInt(
      page, "Count", [&](int v) { told.push_back(v); }, nullptr, "", 2, -100, 100, 1);
  EXPECT_EQ(Settings::GetInt("DebugIntCount"), 1);
  item->UpdateValueFromInput("2.5");
  // Text with a fraction is refused, not rounded, so the default 1 stays.
  EXPECT_EQ(item->CurrentValue(), 1);
  struct Case {
    float slider;
    int value;
  };
  // The fraction is cut off toward zero: -7.9 gives -7, where rounding down would give -8, and 0.5
  // gives 0.
  for (const Case c : {Case{7.9f, 7}, Case{-7.9f, -7}, Case{0.5f, 0}}) {
    item->UpdateValueFromSlider(c.slider);
    EXPECT_EQ(item->CurrentValue(), c.value) << c.slider;
  }
  // Spaces around the number are accepted, so this sets 12 and the step of 2 then makes 14.
  item->UpdateValueFromInput(" 12 ");
  item->IncreaseValue();
  EXPECT_EQ(item->CurrentValue(), 14);
  EXPECT_EQ(Control<platform::InputField>(item)->text(), "14");
  EXPECT_EQ(item->GetDebugIntData().data, 14);
  EXPECT_EQ(told.back(), 14);
}

// All items share one settings store, so the prefix is what keeps five kinds with the same
// description apart. A custom key part takes the place of the description behind the prefix.
TEST_F(NumberItemsTest, StorageKeysJoinTheKindPrefixAndTheKeyPart) {
  auto* f = Float("Saturation");
  auto* custom = Float("Contrast", "X");
  factory->CreateDebugInputInt(page, "Saturation", nullptr);
  factory->CreateDebugLabel(page, "Saturation", nullptr, nullptr, "", "hi");
  factory->CreateColorDebug(page, "Saturation", nullptr, platform::Color(1, 0, 0, 1));
  auto* group = factory->CreateDebugToggleGroup(page, "Saturation");
  factory->CreateDebugToggleGroupToken(group, "a", nullptr);
  EXPECT_EQ(Settings::GetFloat("DebugFloatSaturation", -1), 25.0f);
  EXPECT_EQ(Settings::GetFloat("DebugFloatX", -1), 25.0f);
  // With the key part X nothing is written under the description.
  EXPECT_FALSE(Settings::HasKey("DebugFloatContrast"));
  EXPECT_TRUE(Settings::HasKey("DebugIntSaturation"));
  EXPECT_EQ(Settings::GetString("DebugLabelSaturation"), "hi");
  EXPECT_EQ(Settings::GetString("Saturation"), R"({"r":1,"g":0,"b":0,"a":1})");  // colours have no prefix
  // The fallback of -1 shows that the group really stored 0 once it had its token.
  EXPECT_EQ(Settings::GetInt("DebugToggleGroupSaturation", -1), 0);

  // A new key part moves later saves; the old value stays where it was.
  f->SetCustomItemPref("Y");
  // This save goes to DebugFloatY. The 25 under the old key is neither moved nor deleted.
  f->UpdateValue(3, true);
  EXPECT_EQ(Settings::GetFloat("DebugFloatY"), 3.0f);
  EXPECT_EQ(Settings::GetFloat("DebugFloatSaturation"), 25.0f);
  custom->SetCustomItemPref("");
  custom->UpdateValue(4, true);
  EXPECT_EQ(Settings::GetFloat("DebugFloatContrast"), 4.0f);
}

TEST_F(NumberItemsTest, MemoryStoreKeepsItsValueOutOfTheSettingsStore) {
  // Held by a shared pointer so that two items can use the same store and the test can look into
  // it.
  auto memory = std::make_shared<ReziDozivGenericMemoryDataGatherer<float>>();
  DebugFloat* item = factory->CreateDebugInput(page, memory);
  item->SetItemDescription("Scratch")->SetMaxClamp(100)->SetDefaultValue(25)->Finish();
  item->UpdateValue(60, true);
  EXPECT_FALSE(Settings::HasKey("DebugFloatScratch"));
  // The store is asked with the full prefixed key: an item builds the same key whichever store it
  // writes to.
  EXPECT_EQ(memory->LoadData("DebugFloatScratch"), 60.0f);
  // Another item on the same store (as after a page change) loads it; a fresh store does not.
  DebugFloat* again = factory->CreateDebugInput(page, memory);
  again->SetItemDescription("Scratch")->SetMaxClamp(100)->SetDefaultValue(25)->Finish();
  EXPECT_EQ(again->CurrentValue(), 60.0f);
  DebugFloat* restarted =
      factory->CreateDebugInput(page, std::make_shared<ReziDozivGenericMemoryDataGatherer<float>>());
  restarted->SetItemDescription("Scratch")->SetMaxClamp(100)->SetDefaultValue(25)->Finish();
  // A new store holds nothing for this key, so the default 25 is loaded, although the first store
  // still has 60.
  EXPECT_EQ(restarted->CurrentValue(), 25.0f);
}

}  // namespace
