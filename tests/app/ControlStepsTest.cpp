// The script steps that work the UI controls through pointer and text input: a settings
// screen of labelled controls in a scroll view, driven as a tester's script drives it.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/ControlSteps.h"
#include "app/ScriptPlayer.h"
#include "platform/objects/Objects.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FpsCounter.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "support/EngineTest.h"

using app::Script;
using app::ScriptPlayer;
using platform::GameObject;
using platform::RectTransform;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Counts the frames it is held, as a repeating button does.
class HeldButton : public platform::Button {
 public:
  int heldFrames = 0;
  void OnPointerDown(platform::PointerEventData& e) override {
    // The base handlers must still run, because the tests expect the same press to count as a
    // click too.
    Button::OnPointerDown(e);
    held_ = true;
  }
  void OnPointerUp(platform::PointerEventData& e) override {
    Button::OnPointerUp(e);
    held_ = false;
  }
  // Counts one per Update between down and up, so the total tells how many frames a hold step
  // really lasted.
  void Update() override { heldFrames += held_ ? 1 : 0; }

 private:
  bool held_ = false;
};

// Builds a 540 by 960 settings screen in code and plays script texts against it. Place sets an
// object at a fixed spot, Item adds a labelled row to the scrolling list, and Control puts a
// component beside the label; the steps under test find controls by those labels. Run may be
// called several times in a test, and scroll offset, values and clicks carry over from one call to
// the next.
class ControlStepsTest : public testing_support::EngineTest {
 protected:
  ControlStepsTest() {
    // Must come before Run, which hands the player's step kinds to the parser.
    app::AddControlSteps(player);
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<platform::Canvas>()->referenceResolution = {540.0f, 960.0f};  // units are pixels
    Label(Place("Title", 0, 860, 540, 100, canvas), "Settings");
    // The view takes the lower 860 units and the title the 100 above it, so "Settings" is a label
    // outside any scroll view, which one of the error cases relies on.
    view = Place("View", 0, 0, 540, 860, canvas)->AddComponent<platform::ScrollRect>();
    view->gameObject()->AddComponent<platform::Image>()->color = platform::Color::clear();
    content = GameObject::Create("Content", view->transform());
    auto* rt = content->AddComponent<RectTransform>();
    // Anchored along the top edge with its pivot there, so the content hangs from the top of the
    // view and grows downwards.
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    view->content = rt;
    // Rows of 100 with a gap of 10 repeat every 110 units, the figure behind the scroll distances
    // in the tests.
    content->AddComponent<platform::VerticalLayoutGroup>()->spacing = 10;

    slider = Control<platform::Slider>(Item("Volume"));
    slider->SetMaxValue(100);
    slider->SetWholeNumbers(true);
    field = Control<platform::InputField>(Item("Name"));
    sound = Control<platform::Toggle>(Item("Sound"));
    // Height 200 leaves a title row at 100 to 200 and room beneath it for the two options, which
    // reach from 10 to 100.
    GameObject* difficulty = Item("Difficulty", 200, true);
    auto* group = difficulty->AddComponent<platform::ToggleGroup>();
    for (const char* name : {"Easy", "Hard"}) {
      // Easy spans 20 to 260 and Hard 280 to 520, so the two don't overlap.
      GameObject* option = Place(name, name[0] == 'E' ? 20 : 280, 10, 240, 90, difficulty);
      auto* t = option->AddComponent<platform::Image>();
      t->color = platform::Color::clear();
      auto* toggle = option->AddComponent<platform::Toggle>();
      toggle->style = platform::Toggle::Style::Radio;
      toggle->SetGroup(group);
      options.push_back(toggle);
      Label(Place("Caption", 100, 0, 140, 90, option), name);
    }
    GameObject* step = Place("Step", 0, 0, 540, 100, content);
    step->AddComponent<platform::Image>();
    held = step->AddComponent<HeldButton>();
    held->onClick.Subscribe([this] { ++clicks; });
    Label(Place("Caption", 0, 0, 540, 100, step), "Step");
    // With these twelve the rows add up to 1800 units and the 16 gaps to 160, well over the 860
    // the view shows, so there is something to scroll.
    for (int i = 1; i <= 12; ++i) Item(("Row " + std::to_string(i)).c_str());
    // A script's first step acts before the first frame is stepped, so the rows need their places
    // already.
    content->GetComponent<platform::VerticalLayoutGroup>()->LayoutNow();
  }

  // Anchors and pivot are all at the lower left, so x and y are measured from the parent's lower
  // left corner. For direct children of the content the layout group decides the position
  // afterwards.
  GameObject* Place(const char* name, float x, float y, float w, float h, GameObject* parent) {
    GameObject* go = GameObject::Create(name, parent->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->anchoredPosition = {x, y};
    rt->sizeDelta = {w, h};
    return go;
  }
  static void Label(GameObject* go, const char* text) { go->AddComponent<platform::Text>()->SetText(text); }
  // A row of the list: its label on the left, its control (if any) on the right.
  // With `titled`, the label sits in a title row of its own, as in a group of options.
  GameObject* Item(const char* label, float height = 100, bool titled = false) {
    GameObject* item = Place(label, 0, 0, 540, height, content);
    // For a height of 200 the title row starts at 100 and the label at 0 inside it. Untitled, the
    // label is a direct child of the item, next to the control.
    GameObject* row = titled ? Place("Title", 0, height - 100, 540, 100, item) : item;
    Label(Place("Label", 10, titled ? 0 : height - 100, 200, 100, row), label);
    return item;
  }
  template <class T>
  T* Control(GameObject* item) {
    // Starts at 230, clear of the label, which ends at 210.
    GameObject* go = Place("Control", 230, 10, 300, 80, item);
    go->AddComponent<platform::Image>();
    return go->AddComponent<T>();
  }

  // Runs the script to its end; returns the player's error (empty when it finished).
  std::string Run(const std::string& text) {
    // A parse error is returned just like an error of a running step, so a test can compare either
    // with the same call.
    auto script = Script::Parse(text, "test.jsonl", player.kinds());
    if (!script) return script.error();
    player.SetScript(std::move(script).value());
    // The cap turns a script that never finishes into a message instead of a hang; a script that
    // needs 10000 frames or more would hit it too.
    for (int frames = 0; frames < 10000; ++frames) {
      // Asked before each frame, so the input a step injects is seen by the Step that follows. On
      // Failed or Finished no further frame is run.
      const auto status = player.BeforeFrame(engine);
      if (status == ScriptPlayer::Status::Failed) return player.error();
      if (status == ScriptPlayer::Status::Finished) return {};
      engine.Step();
    }
    return "the script did not end";
  }

  ScriptPlayer player;
  GameObject* canvas = nullptr;
  GameObject* content = nullptr;
  platform::ScrollRect* view = nullptr;
  platform::Slider* slider = nullptr;
  platform::InputField* field = nullptr;
  platform::Toggle* sound = nullptr;
  std::vector<platform::Toggle*> options;
  HeldButton* held = nullptr;
  int clicks = 0;
};

TEST_F(ControlStepsTest, TheStepsWorkEachControlAsAFingerAndKeyboardWould) {
  std::vector<std::string> heard;
  // Text is there beforehand, so typing "Bob" must replace it; appending would give "AnnBob".
  field->SetTextWithoutNotify("Ann");
  field->onEndEdit.Subscribe([&](const std::string& t) { heard.push_back("end " + t); });
  slider->onValueChanged.Subscribe([&](float v) { heard.push_back("volume " + std::to_string(static_cast<int>(v))); });
  sound->onValueChanged.Subscribe([&](bool on) { heard.push_back(on ? "sound on" : "sound off"); });

  EXPECT_EQ(Run(R"({"type":"Bob","into":"Name"}
{"toggle":"Sound"}
{"choose":"Hard","in":"Difficulty"}
{"slide":"Volume","to":70}
{"hold":"Step","frames":10}
)"),
            "");
  EXPECT_EQ(field->text(), "Bob");
  EXPECT_FALSE(field->isFocused());
  EXPECT_TRUE(sound->isOn());
  EXPECT_TRUE(options[1]->isOn());
  EXPECT_FALSE(options[0]->isOn());
  EXPECT_EQ(slider->value(), 70);
  EXPECT_EQ(held->heldFrames, 10);
  // Ten frames of holding are one press and one release, hence a single click.
  EXPECT_EQ(clicks, 1);
  // The slider may report values on its way to 70, so only the first two entries and the last are
  // pinned down.
  ASSERT_GE(heard.size(), 3u);
  EXPECT_EQ(heard[0], "end Bob");
  EXPECT_EQ(heard[1], "sound on");
  EXPECT_EQ(heard.back(), "volume 70");

  // Scrolling by a row and a half: the rows move up by as much, without a glide after.
  EXPECT_EQ(Run("{\"scroll\":\"Row 2\",\"by\":165}\n{\"frames\":30}\n"), "");
  // A row and a half of 110 is 165; the 30 frames after the scroll would show any leftover glide.
  EXPECT_FLOAT_EQ(view->scrollOffset(), 165);
  EXPECT_EQ(Run("{\"scroll\":\"Row 2\",\"by\":-5}\n{\"frames\":30}\n"), "");
  EXPECT_FLOAT_EQ(view->scrollOffset(), 160);
  // The scroll drags must not count as presses on the Step button.
  EXPECT_EQ(clicks, 1);
  // A control scrolled out of view is not reached until the list comes back.
  EXPECT_THAT(Run("{\"slide\":\"Volume\",\"to\":5}\n"), HasSubstr("the slider by \"Volume\" is scrolled out of view"));
  // 160 - 130 leaves an offset of 30. The slider starts 10 below the top of its row, so 20 of its
  // 80 units stay hidden, but its middle is back in view and can be touched.
  EXPECT_EQ(Run("{\"scroll\":\"Row 2\",\"by\":-130}\n{\"slide\":\"Volume\",\"to\":5}\n"), "");
  EXPECT_EQ(slider->value(), 5);
  EXPECT_FLOAT_EQ(view->scrollOffset(), 30);
}

TEST_F(ControlStepsTest, AStepThatCannotBeDoneSaysWhy) {
  // Shared by the rows for 0, one too many, the largest 64-bit integer, a fraction, a string and a
  // missing count: all must be refused with the same words.
  const char* const HOLD_RANGE =
      "test.jsonl:1: hold needs a button's caption and \"frames\", a whole number from 1 to 100000";
  struct Case {
    const char* step;
    const char* message;
  };
  // The rows run on one screen in turn. "Name" and "Sound" are labels that exist but stand by
  // another kind of control, so the message must name the control that was looked for, not the
  // label.
  const std::vector<Case> cases = {
      {R"({"toggle":"Nope"})", "test.jsonl:1: no active label reads \"Nope\""},
      {R"({"toggle":"Name"})", "test.jsonl:1: no active toggle by the label \"Name\""},
      // Another item's toggle is not this item's.
      {R"({"toggle":"Row 1"})", "test.jsonl:1: no active toggle by the label \"Row 1\""},
      {R"({"type":"x","into":"Sound"})", "test.jsonl:1: no active text field by the label \"Sound\""},
      {R"({"type":"x"})", "test.jsonl:1: type needs the text and \"into\", the label of the field"},
      {R"({"slide":"Volume","to":500})",
       "test.jsonl:1: the slider by \"Volume\" cannot read 500: it goes from 0 to 100"},
      {R"({"slide":"Volume","to":2.5})", "test.jsonl:1: the slider by \"Volume\" takes whole numbers only"},
      {R"({"choose":"Medium","in":"Difficulty"})",
       "test.jsonl:1: no active option \"Medium\" by the label \"Difficulty\""},
      {R"({"hold":"Jump","frames":3})", "test.jsonl:1: no active button reads \"Jump\""},
      {R"({"hold":"Step","frames":0})", HOLD_RANGE},
      {R"({"hold":"Step","frames":100001})", HOLD_RANGE},
      {R"({"hold":"Step","frames":9223372036854775807})", HOLD_RANGE},
      {R"({"hold":"Step","frames":2.5})", HOLD_RANGE},
      {R"({"hold":"Step","frames":"3"})", HOLD_RANGE},
      {R"({"hold":"Step"})", HOLD_RANGE},
      {R"({"scroll":"Settings","by":100})", "test.jsonl:1: the label \"Settings\" is in no active scroll view"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    EXPECT_EQ(Run(std::string(c.step) + "\n"), c.message);
  }
  // A control hidden behind something else is not touched.
  GameObject* cover = Place("Cover", 0, 0, 540, 960, canvas);
  // Created last and as large as the screen, so it lies in front of the toggle without replacing
  // it.
  cover->AddComponent<platform::Image>();
  EXPECT_THAT(Run("{\"toggle\":\"Sound\"}\n"), HasSubstr("the toggle by \"Sound\" is covered at"));
  EXPECT_FALSE(sound->isOn());
  // The cover goes first; otherwise the next error could still be about being covered.
  cover->SetActive(false);
  // Only the control's object is switched off. Its label is a separate child of the item and stays
  // active, hence "no active toggle" and not "no active label".
  sound->gameObject()->SetActive(false);
  EXPECT_EQ(Run("{\"toggle\":\"Sound\"}\n"), "test.jsonl:1: no active toggle by the label \"Sound\"");
}

TEST_F(ControlStepsTest, DumpFpsWritesTheOverlaysFigures) {
  std::vector<std::string> lines;
  // Keeps just the dump events, so the count below shows that one step writes one line.
  engine.trace().AddListener([&](std::string_view event, const std::string& line) {
    if (event == "dump") lines.push_back(line);
  });
  Place("Fps", 0, 0, 300, 100, canvas)->AddComponent<platform::FpsCounter>();
  EXPECT_EQ(Run("{\"frames\":120}\n{\"dump\":\"fps\"}\n"), "");
  ASSERT_EQ(lines.size(), 1u);
  // The frames are all of equal length, so the average and both lows must equal the current 60; a
  // real clock leaking in would spread them.
  EXPECT_THAT(lines[0], HasSubstr("\"fps\":{\"now\":60,\"average\":60,\"low1\":60,\"low01\":60}"));
}

}  // namespace
