// The UI controls authored in a prefab file: every control's fields read from data, the
// references between them resolved, and the built menu working through pointer input.

#include <filesystem>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/ComponentTypes.h"
#include "platform/data/Assets.h"
#include "platform/data/Prefabs.h"
#include "platform/objects/Objects.h"
#include "platform/runtime/Input.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/FpsCounter.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "support/EngineTest.h"
#include "support/Process.h"

using platform::GameObject;

namespace {

// Writes a menu prefab as JSON, builds it and checks that the authored fields reach the
// components, that the id "content" resolves to the scroll view's content and the toggles' group,
// and that the rows are laid out and react to a tap. The fixture registers the component types and
// points the asset root at a scratch folder before a prefab is loaded, and puts the old root back
// afterwards.
class ControlPrefabTest : public testing_support::EngineTest {
 protected:
  ControlPrefabTest() {
    app::RegisterComponentTypes();
    // Has to be read before SetRoot replaces it; the root is shared by the whole process, and
    // later tests expect their own.
    previous_ = platform::Assets::Root();
    platform::Assets::SetRoot(dir_.path());
    std::filesystem::create_directories(dir_.path() / "prefabs");
  }
  ~ControlPrefabTest() override { platform::Assets::SetRoot(previous_); }

  // Members are destroyed after the destructor's body, so the root no longer points here when this
  // folder object goes.
  testing_support::ScratchDir dir_;
  std::filesystem::path previous_;
};

TEST_F(ControlPrefabTest, EveryControlLoadsItsAuthoredFields) {
  // ScrollRect names "content" before the object with that id appears, and the toggles name it
  // from inside that object, so references can't be resolved in reading order alone.
  dir_.Write("prefabs/Menu.json", R"({"name":"Menu","components":[{"type":"Canvas","referenceResolution":[540,960]}],
    "rect":{},
    "children":[
     {"name":"View","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]},
      "components":[{"type":"Image","color":[0,0,0,0.5]},
                    {"type":"ScrollRect","content":"content","inertia":false,"scrollSensitivity":30}],
      "children":[
       {"id":"content","name":"Content","rect":{"anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0.5,1],"sizeDelta":[0,0]},
        "components":[{"type":"VerticalLayoutGroup","padding":{"left":8,"right":8,"top":4,"bottom":4},"spacing":6},
                      {"type":"ToggleGroup","allowSwitchOff":true}],
        "children":[
         {"name":"Slider","rect":{"sizeDelta":[0,80]},
          "components":[{"type":"Image"},{"type":"Slider","minValue":-5,"maxValue":5,"wholeNumbers":true,"value":3,
                         "fillColor":[1,0,0]}]},
         {"name":"Field","rect":{"sizeDelta":[0,80]},
          "components":[{"type":"Image"},{"type":"InputField","text":"12","contentType":"IntegerNumber",
                         "characterLimit":4,"placeholder":"number","alignment":"Right"}]},
         {"name":"A","rect":{"sizeDelta":[0,80]},
          "components":[{"type":"Image"},{"type":"Toggle","style":"Radio","isOn":true,"group":"content"}]},
         {"name":"B","rect":{"sizeDelta":[0,80]},
          "components":[{"type":"Image"},{"type":"Toggle","style":"Radio","group":"content","interactable":false}]},
         {"name":"Picker","rect":{"sizeDelta":[0,400]},
          "components":[{"type":"Image"},{"type":"ColorPicker","color":[0,0,1,1],"stripHeight":50}]}
        ]}
      ]},
     {"name":"Fps","active":false,"rect":{"sizeDelta":[300,120]},
      "components":[{"type":"FpsCounter","windowSeconds":5,"graphFrames":60}]}
    ]})");
  const auto prefab = platform::Prefabs::Load("prefabs/Menu.json");
  ASSERT_TRUE(prefab) << prefab.error();
  ASSERT_NE(platform::Instantiate(*prefab), nullptr);

  auto* view = platform::FindObjectOfType<platform::ScrollRect>();
  auto* slider = platform::FindObjectOfType<platform::Slider>();
  auto* field = platform::FindObjectOfType<platform::InputField>();
  auto* picker = platform::FindObjectOfType<platform::ColorPicker>();
  auto* group = platform::FindObjectOfType<platform::ToggleGroup>();
  // Stops the test if any control is missing, because the checks below dereference them all.
  ASSERT_TRUE(view && slider && field && picker && group);
  ASSERT_TRUE(view->content);
  EXPECT_FALSE(view->inertia);
  EXPECT_EQ(view->scrollSensitivity, 30);
  EXPECT_EQ(slider->value(), 3);
  EXPECT_EQ(slider->minValue(), -5);
  EXPECT_TRUE(slider->wholeNumbers());
  // The file gives three numbers; the missing alpha has to come out as 1.
  EXPECT_EQ(slider->fillColor, (platform::Color{1, 0, 0, 1}));
  EXPECT_EQ(field->text(), "12");
  EXPECT_EQ(field->contentType, platform::InputField::ContentType::IntegerNumber);
  EXPECT_EQ(field->characterLimit, 4);
  EXPECT_EQ(field->placeholder, "number");
  EXPECT_EQ(picker->color(), (platform::Color{0, 0, 1, 1}));
  // Pure blue lies at 240 of 360 degrees, which is 4/6 on a scale from 0 to 1.
  EXPECT_NEAR(picker->hue(), 4.0f / 6, 1e-6);
  EXPECT_TRUE(group->allowSwitchOff);
  // Guards the indexing below. Index 0 is A, the one authored as on, and index 1 is B, the one
  // that is not interactable.
  ASSERT_EQ(group->toggles().size(), 2u);
  EXPECT_TRUE(group->toggles()[0]->isOn());
  EXPECT_FALSE(group->toggles()[1]->interactable());
  EXPECT_EQ(group->toggles()[1]->style, platform::Toggle::Style::Radio);

  // Laid out in the first frame: the rows stack from the top of the view with the spacing.
  Frames(1);
  const platform::Rect a = slider->gameObject()->GetComponent<platform::RectTransform>()->screenRect();
  const platform::Rect b = field->gameObject()->GetComponent<platform::RectTransform>()->screenRect();
  // y counts upwards and names the lower edge: 960 less the top padding 4 and the height 80 gives
  // 876. The width is 540 less 8 on either side, 524.
  EXPECT_EQ(a, (platform::Rect{8, 960 - 4 - 80, 540 - 16, 80}));
  // The field's upper edge is at 876 - 6 = 870, just the spacing below the slider.
  EXPECT_EQ(b.y + b.height, a.y - 6);
  // A tap on the slider's track works the loaded slider.
  platform::Input::InjectPointer(0, platform::PointerPhase::Down, {slider->HandleXFor(-5), a.center().y});
  // Down and up come before the same frame, so a tap shorter than a frame must still take the
  // slider from 3 to -5.
  platform::Input::InjectPointer(0, platform::PointerPhase::Up, {slider->HandleXFor(-5), a.center().y});
  Frames(1);
  EXPECT_EQ(slider->value(), -5);

  // The Fps object is authored inactive, so it is looked for by walking the game objects; the walk
  // must include inactive ones for the check below to hold.
  platform::FpsCounter* fps = nullptr;
  platform::ForEachGameObject([&](GameObject& o) {
    // Once found, the pointer is kept; without the test, the next object lacking a counter would
    // reset it to null.
    if (!fps) fps = o.GetComponent<platform::FpsCounter>();
  });
  ASSERT_NE(fps, nullptr);
  EXPECT_EQ(fps->windowSeconds, 5);
  EXPECT_EQ(fps->graphFrames, 60);
}

}  // namespace
