// The UI controls: when they report changes, and what pointer and text input do to them.

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/objects/Objects.h"
#include "platform/runtime/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "support/CanvasTest.h"

using platform::Color;
using platform::GameObject;
using platform::PointerPhase;
using platform::RectTransform;
using platform::Vector2;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
using testing_support::CanvasTest;
using testing_support::EngineTest;

namespace {

// Drives the UI controls with injected input and setter calls, and compares what they report and
// where layouts place things with expected values. The tests of reports build a control, give it a
// start state, subscribe a recorder, act, and check the recorded order and the end state. Rows of
// such a table share one canvas, so a row destroys what it built before the next starts.
// ScrollTest adds a scroll view over stacked rows, where a drag may belong to the list or to a
// control. Coordinates grow to the right and upwards.
constexpr PointerPhase Down = PointerPhase::Down;
constexpr PointerPhase Move = PointerPhase::Move;
constexpr PointerPhase Up = PointerPhase::Up;

class ControlsTest : public CanvasTest {
 public:
  using EngineTest::Frames;

  // Press and lift go into a single Pointer() call with no move between them, so no drag can
  // begin.
  void Tap(Vector2 at) { Pointer({{Down, at}, {Up, at}}); }
  // A drag from `from` to `to` in `moves` frames, then the lift.
  void Drag(Vector2 from, Vector2 to, int moves = 4) {
    // Press, moves and lift are separate Pointer() calls, so a control sees them in different
    // frames.
    Pointer({{Down, from}});
    // The cast keeps the fraction from being an integer division, which would give 0 until the
    // last step. With 4 moves over 100 px the finger stops at 25, 50, 75 and 100, so the last move
    // is already at the lift's position.
    for (int i = 1; i <= moves; ++i) Pointer({{Move, from + (to - from) * (static_cast<float>(i) / moves)}});
    Pointer({{Up, to}});
  }
  // Injected text waits in the input queue; the frame run here delivers it. The whole string
  // arrives in that one frame, so a field reports it as one change.
  void Type(const std::string& text) {
    platform::Input::InjectText(text);
    Frames(1);
  }
  // The press and the release get a frame of their own, so the key is seen going down before it
  // comes up.
  void Key(platform::KeyCode key) {
    platform::Input::InjectKey(key, true);
    Frames(1);
    platform::Input::InjectKey(key, false);
    Frames(1);
  }
};

template <class T>
std::string Str(T v) {
  // Handled apart from the stream below, which would print a bool as 1 or 0.
  if constexpr (std::is_same_v<T, bool>) {
    return v ? "true" : "false";
  } else if constexpr (std::is_same_v<T, std::string>) {
    return v;
  } else {
    // The stream's default format has six significant digits and no trailing zeros, so 12.4f gives
    // "12.4" and 100.0f gives "100", as the expected lists spell them.
    std::ostringstream s;
    s << v;
    return s.str();
  }
}

TEST_F(ControlsTest, ToggleReportsEveryChangeOfItsStateAndNothingElse) {
  // One row: the start state, the action, the reports it must cause in order, and the state it
  // must leave. An empty list means the action has to stay silent.
  struct Case {
    const char* what;
    bool startOn;
    int group;  // 0 none, 1 group without switch-off, 2 group that allows it
    std::function<void(ControlsTest&, platform::Toggle&)> act;
    std::vector<std::string> reports;
    bool endOn;
  };
  // (50, 50) is the centre of the 100 by 100 toggle that the loop below places at the origin.
  const auto tap = [](ControlsTest& t, platform::Toggle&) { t.Tap({50, 50}); };
  const std::vector<Case> cases = {
      {"code sets the other state",
       false,
       0,
       [](ControlsTest&, platform::Toggle& t) { t.SetIsOn(true); },
       {"true"},
       true},
      {"code sets the same state", true, 0, [](ControlsTest&, platform::Toggle& t) { t.SetIsOn(true); }, {}, true},
      {"code sets silently",
       false,
       0,
       [](ControlsTest&, platform::Toggle& t) { t.SetIsOnWithoutNotify(true); },
       {},
       true},
      {"a tap turns it on", false, 0, tap, {"true"}, true},
      {"a tap turns it off", true, 0, tap, {"false"}, false},
      {"a tap on the chosen option of a group keeps it", true, 1, tap, {}, true},
      {"a group that allows switching off lets it go", true, 2, tap, {"false"}, false},
      {"code may turn a group's option off",
       true,
       1,
       [](ControlsTest&, platform::Toggle& t) { t.SetIsOn(false); },
       {"false"},
       false},
      {"a toggle that is not interactable ignores taps",
       false,
       0,
       [](ControlsTest& c, platform::Toggle& t) {
         // Switched off before the tap, so the tap meets a toggle that is already not
         // interactable.
         t.SetInteractable(false);
         c.Tap({50, 50});
       },
       {},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto* toggle = Control<platform::Toggle>("toggle", 0, 0, 100, 100);
    if (c.group) {
      // The group sits on the shared canvas and not on the toggle, so it outlives the toggle and
      // is destroyed separately at the end of the row.
      auto* group = canvas->AddComponent<platform::ToggleGroup>();
      group->allowSwitchOff = c.group == 2;
      toggle->SetGroup(group);
    }
    // Set after joining the group and before subscribing, so the start state is in place without a
    // trace in the reports.
    toggle->SetIsOnWithoutNotify(c.startOn);
    std::vector<std::string> reports;
    toggle->onValueChanged.Subscribe([&](bool on) { reports.push_back(Str(on)); });
    c.act(*this, *toggle);
    // Compares the whole list in order, so a doubled report fails as much as a missing one.
    EXPECT_THAT(reports, ElementsAreArray(c.reports));
    EXPECT_EQ(toggle->isOn(), c.endOn);
    // The next row puts its toggle in the same place; one left behind would compete for the tap.
    platform::DestroyImmediate(toggle->gameObject());
    if (auto* group = canvas->GetComponent<platform::ToggleGroup>()) platform::DestroyImmediate(group);
  }
}

TEST_F(ControlsTest, AGroupKeepsOneOptionOnAndReportsTheNewOneFirst) {
  auto* group = canvas->AddComponent<platform::ToggleGroup>();
  std::vector<platform::Toggle*> options;
  // An entry reads "index:new state", then a digit per option, 1 for on. "2:true 001" is option 2
  // reporting that it went on while it alone is on.
  std::vector<std::string> log;
  for (int i = 0; i < 3; ++i) {
    // The options are stacked upwards: option 1 covers y 100 to 200 and option 2 covers 200 to
    // 300, which is where the taps below land.
    auto* t = Control<platform::Toggle>("option", 0, 100.0f * i, 100, 100);
    t->SetGroup(group);
    // The index is captured by value because the loop variable changes and ends with the loop. The
    // list of options is captured by reference, so handlers also see options added later.
    t->onValueChanged.Subscribe([&, i](bool on) {
      // Every report sees the final states.
      std::string states;
      for (auto* o : options) states += o->isOn() ? "1" : "0";
      log.push_back(std::to_string(i) + ":" + Str(on) + " " + states);
    });
    options.push_back(t);
  }
  EXPECT_FALSE(group->AnyTogglesOn());  // the group turns none on by itself
  Tap({50, 150});
  Tap({50, 250});
  options[0]->SetIsOn(true);
  // The tap on option 2 logs "2:true 001" and then "1:false 001". Both lines carry the same
  // digits, so the group has switched both states before either handler runs.
  EXPECT_THAT(log, ElementsAre("1:true 010", "2:true 001", "1:false 001", "0:true 100", "2:false 100"));
  EXPECT_EQ(group->ActiveToggle(), options[0]);

  log.clear();
  // Nobody subscribes to this one, so what it does shows in the log only through the other
  // options' reports.
  auto* late = Control<platform::Toggle>("late", 200, 0, 100, 100);
  late->SetIsOnWithoutNotify(true);
  // Added to the list before it joins the group, so the report caused by joining already shows
  // four digits.
  options.push_back(late);
  late->SetGroup(group);  // joining while on turns the other off
  EXPECT_THAT(log, ElementsAre("0:false 0001"));
  // Turns off even the last option, which a tap could not do in a group without switch-off.
  group->SetAllTogglesOff();
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ControlsTest, SliderReportsEveryChangeOfItsValueAndNothingElse) {
  // The list holds the reported values as text, and the end is the value after clamping and
  // rounding.
  struct Case {
    const char* what;
    std::function<void(platform::Slider&)> act;
    std::vector<std::string> reports;
    float end;
  };
  // Each case starts at 40 between 0 and 100.
  const std::vector<Case> cases = {
      {"a new value", [](platform::Slider& s) { s.SetValue(55.5f); }, {"55.5"}, 55.5f},
      {"the same value", [](platform::Slider& s) { s.SetValue(40); }, {}, 40},
      {"a value above the range is clamped", [](platform::Slider& s) { s.SetValue(400); }, {"100"}, 100},
      {"a value below the range is clamped", [](platform::Slider& s) { s.SetValue(-3); }, {"0"}, 0},
      {"silently", [](platform::Slider& s) { s.SetValueWithoutNotify(70); }, {}, 70},
      {"a maximum below the value moves it", [](platform::Slider& s) { s.SetMaxValue(25); }, {"25"}, 25},
      {"a minimum above the value moves it", [](platform::Slider& s) { s.SetMinValue(60); }, {"60"}, 60},
      {"bounds that keep the value",
       [](platform::Slider& s) {
         // 40 lies inside 0 to 100, then -10 to 100, then -10 to 50, so neither new bound moves
         // the value and nothing is reported.
         s.SetMinValue(-10);
         s.SetMaxValue(50);
       },
       {},
       40},
      {"whole numbers round the value",
       [](platform::Slider& s) {
         // 12.4 is reported as it is. Turning whole numbers on rounds it to 12 and reports that.
         // 12.2 then rounds to 12 as well, which is no change and gives no third report.
         s.SetValue(12.4f);
         s.SetWholeNumbers(true);
         s.SetValue(12.2f);
       },
       {"12.4", "12"},
       12},
      {"a value clamped to where it already is",
       [](platform::Slider& s) {
         // 120 is clamped to 100 before it is compared with the current value, so the second call
         // changes nothing and stays silent.
         s.SetValue(100);
         s.SetValue(120);
       },
       {"100"},
       100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto* slider = Control<platform::Slider>("slider", 0, 0, 300, 60);
    // The maximum comes before the value, because a value is clamped to the range in force when it
    // is set.
    slider->SetMaxValue(100);
    slider->SetValue(40);
    // Subscribed after the start value is set, so the set-up does not appear among the reports.
    std::vector<std::string> reports;
    slider->onValueChanged.Subscribe([&](float v) { reports.push_back(Str(v)); });
    c.act(*slider);
    EXPECT_THAT(reports, ElementsAreArray(c.reports));
    EXPECT_FLOAT_EQ(slider->value(), c.end);
    platform::DestroyImmediate(slider->gameObject());
  }
}

TEST_F(ControlsTest, ASliderFollowsADragOfItsHandleAndJumpsToATapOnItsTrack) {
  auto* slider = Control<platform::Slider>("slider", 20, 100, 400, 60);
  slider->SetMaxValue(10);
  std::vector<float> reports;
  slider->onValueChanged.Subscribe([&](float v) { reports.push_back(v); });
  const platform::Rect track = slider->trackRect();
  // With the value at the minimum the handle's centre lies on the track's left end.
  EXPECT_FLOAT_EQ(slider->handleCenter().x, track.x);

  // Grabbed off the handle's centre, the handle keeps its distance to the finger.
  const Vector2 grab = slider->handleCenter() + Vector2(5, 3);
  // The grab is 5 px right of the centre and the finger travels half the track, so the value must
  // be half of 10. A handle that jumped under the finger would end 5 px too far.
  Drag(grab, grab + Vector2(track.width * 0.5f, 0));
  EXPECT_NEAR(slider->value(), 5.0f, 1e-4);
  EXPECT_EQ(reports.size(), 4u);  // one report per frame of movement

  // 80 percent along a track that stands for 0 to 10 gives 8. The height of 130 is the middle of a
  // slider that spans 100 to 160.
  Tap({track.x + track.width * 0.8f, 130});
  EXPECT_NEAR(slider->value(), 8.0f, 1e-4);
  slider->SetWholeNumbers(true);
  // 33 percent of the track stands for 3.3, which whole numbers round to 3. The grab is at the
  // handle's centre, so no offset enters the sum.
  Drag(slider->handleCenter(), {track.x + track.width * 0.33f, 140});
  EXPECT_FLOAT_EQ(slider->value(), 3.0f);
  // The lift has to clear the pressed state, or the slider would go on looking held.
  EXPECT_FALSE(slider->isPressed());
}

TEST_F(ControlsTest, InputFieldReportsEveryChangeOfItsTextAndEndsEditsOnReturnOrAPressElsewhere) {
  // One row starts with the text "40" and the given content type. Both events write into one list,
  // so their order relative to each other is checked too.
  struct Case {
    const char* what;
    platform::InputField::ContentType type;
    std::function<void(ControlsTest&, platform::InputField&)> act;
    std::vector<std::string> reports;  // "v:" value changed, "end:" end of edit
    std::string end;
  };
  using CT = platform::InputField::ContentType;
  // The point lies inside the 300 by 100 field at the origin, so the tap focuses it.
  const auto tap = [](ControlsTest& t) { t.Tap({100, 50}); };
  const std::vector<Case> cases = {
      {"code sets a new text",
       CT::Standard,
       [](ControlsTest&, platform::InputField& f) { f.SetText("b"); },
       {"v:b"},
       "b"},
      {"code sets the same text",
       CT::Standard,
       [](ControlsTest&, platform::InputField& f) { f.SetText("40"); },
       {},
       "40"},
      {"code sets silently",
       CT::Standard,
       [](ControlsTest&, platform::InputField& f) { f.SetTextWithoutNotify("x"); },
       {},
       "x"},
      {"typing replaces the text selected at focus, Return ends the edit",
       CT::Standard,
       [&](ControlsTest& t, platform::InputField&) {
         // Focus selects the whole "40", so the 7 replaces it and the 5 is appended. The newline
         // acts as Return: it ends the edit and does not become part of the text.
         tap(t);
         t.Type("7");
         t.Type("5\n");
       },
       {"v:7", "v:75", "end:75"},
       "75"},
      {"Backspace in the middle of typing keeps the order",
       CT::Standard,
       [&](ControlsTest& t, platform::InputField&) {
         tap(t);
         // Text and key events are queued in one frame and must be applied in the order they came:
         // "ab", then "a", then "ac". Taking all the text before the key would leave "ab". The
         // field reports once for the frame, with the final text.
         platform::Input::InjectText("ab");
         platform::Input::InjectKey(platform::KeyCode::Backspace, true);
         platform::Input::InjectKey(platform::KeyCode::Backspace, false);
         platform::Input::InjectText("c");
         t.Frames(1);
       },
       {"v:ac"},
       "ac"},
      {"Backspace right after focus clears all",
       CT::Standard,
       [&](ControlsTest& t, platform::InputField&) {
         tap(t);
         // The selection made at focus is deleted as a whole, so one Backspace leaves an empty
         // text and not "4".
         t.Key(platform::KeyCode::Backspace);
         // An empty text still ends its edit with a report.
         t.Key(platform::KeyCode::Return);
       },
       {"v:", "end:"},
       ""},
      {"Escape puts the text back and ends nothing",
       CT::Standard,
       [&](ControlsTest& t, platform::InputField& f) {
         tap(t);
         t.Type("99");
         // Escape restores the text from before the focus. That is a change and is reported as
         // "v:40", but no end of edit follows and the field loses its focus.
         t.Key(platform::KeyCode::Escape);
         EXPECT_FALSE(f.isFocused());
       },
       {"v:99", "v:40"},
       "40"},
      {"a press elsewhere ends the edit",
       CT::Standard,
       [&](ControlsTest& t, platform::InputField&) {
         tap(t);
         t.Type("1");
         // The point is outside the field; the press there takes the focus away and ends the edit
         // with the text typed so far.
         t.Tap({500, 900});
       },
       {"v:1", "end:1"},
       "1"},
      {"a focus without typing still ends with the text",
       CT::Standard,
       [&](ControlsTest& t, platform::InputField&) {
         tap(t);
         // The text never changed, so the end of the edit is the only report.
         t.Key(platform::KeyCode::Return);
       },
       {"end:40"},
       "40"},
      {"integer content takes digits and a leading minus",
       CT::IntegerNumber,
       [&](ControlsTest& t, platform::InputField&) {
         tap(t);
         // The first minus leads and is taken. The point, the x and the last minus are dropped,
         // which leaves "-25".
         t.Type("-2.5x-\n");
       },
       {"v:-25", "end:-25"},
       "-25"},
      {"decimal content takes one point",
       CT::DecimalNumber,
       [&](ControlsTest& t, platform::InputField&) {
         tap(t);
         // The second point and the letter are dropped, so "2.5.1e" becomes "2.51".
         t.Type("2.5.1e\n");
       },
       {"v:2.51", "end:2.51"},
       "2.51"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto* field = Control<platform::InputField>("field", 0, 0, 300, 100);
    // The type is set first; "40" is valid for each of the three types used in the table.
    field->contentType = c.type;
    field->SetTextWithoutNotify("40");
    std::vector<std::string> reports;
    field->onValueChanged.Subscribe([&](const std::string& v) { reports.push_back("v:" + v); });
    field->onEndEdit.Subscribe([&](const std::string& v) { reports.push_back("end:" + v); });
    c.act(*this, *field);
    EXPECT_THAT(reports, ElementsAreArray(c.reports));
    EXPECT_EQ(field->text(), c.end);
    platform::DestroyImmediate(field->gameObject());
    // Whatever the row did, no text input may stay active once its field is gone, or it would
    // carry over into the next row.
    EXPECT_FALSE(platform::TextInput::active());
  }
}

TEST_F(ControlsTest, FocusStartsTheTextInputAndMovesBetweenFields) {
  auto* a = Control<platform::InputField>("a", 0, 0, 300, 100);
  auto* b = Control<platform::InputField>("b", 0, 200, 300, 100);
  std::vector<std::string> ends;
  // Just the first field is watched: its edit has to end because the second one takes the focus.
  a->onEndEdit.Subscribe([&](const std::string&) { ends.push_back("a"); });
  Tap({50, 50});
  EXPECT_TRUE(a->isFocused());
  EXPECT_TRUE(platform::TextInput::active());
  EXPECT_EQ(platform::InputField::focused(), a);
  // One press does both: it ends the edit of the first field and focuses the second. The text
  // input is active again once the tap is done.
  Tap({50, 250});
  EXPECT_THAT(ends, ElementsAre("a"));
  EXPECT_TRUE(b->isFocused());
  EXPECT_TRUE(platform::TextInput::active());
  // Switching off the focused field has to stop the text input and clear the static focus, since a
  // field that is not shown should receive no typing.
  b->gameObject()->SetActive(false);
  EXPECT_FALSE(platform::TextInput::active());
  EXPECT_EQ(platform::InputField::focused(), nullptr);
}

// A scroll view 300 high over a stack of rows 100 high, a button, a toggle and a slider among them.
class ScrollTest : public ControlsTest {
 public:
  // Builds the view, its content and the rows, then lays them out at once, so a test finds final
  // rects without running a frame first.
  ScrollTest() {
    // The viewport covers y 100 to 400; positions in the tests below are worked out from its top
    // edge at 400.
    view = Control<platform::ScrollRect>("view", 0, 100, 400, 300);
    GameObject* content = GameObject::Create("content", view->transform());
    auto* rt = content->AddComponent<RectTransform>();
    // Anchors and pivot are on the top edge, so the content hangs from the viewport's top and
    // grows downwards as the layout changes its height.
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    // With anchors spanning the parent's width, a zero size delta means exactly as wide as the
    // view.
    rt->sizeDelta = {0, 0};
    layout = content->AddComponent<platform::VerticalLayoutGroup>();
    // The order is left, right, top, bottom: a row starts at x 10 and is 400 - 10 - 20 = 370 wide.
    layout->padding = {10, 20, 5, 15};
    layout->spacing = 10;
    view->content = rt;
    // The layout replaces the position and the width of 50 given here; the height of 100 is kept.
    button = Control<platform::Button>("button", 0, 0, 50, 100, content);
    toggle = Control<platform::Toggle>("toggle", 0, 0, 50, 100, content);
    slider = Control<platform::Slider>("slider", 0, 0, 50, 100, content);
    for (int i = 0; i < 5; ++i) Box("row", 0, 0, 50, 100, content);
    button->onClick.Subscribe([this] { ++clicks; });
    // Needed after the last child is added, as it positions the rows and sets the content's
    // height.
    layout->LayoutNow();
  }

  platform::ScrollRect* view = nullptr;
  platform::VerticalLayoutGroup* layout = nullptr;
  platform::Button* button = nullptr;
  platform::Toggle* toggle = nullptr;
  platform::Slider* slider = nullptr;
  int clicks = 0;
};

TEST_F(ScrollTest, TheLayoutStacksTheRowsWithPaddingAndSpacingAndFitsTheContent) {
  // 8 rows of 100, 7 gaps of 10, 5 above and 15 below.
  EXPECT_FLOAT_EQ(view->content->rect().height, 8 * 100 + 7 * 10 + 5 + 15);
  // The range is the content's height less the viewport's: 890 - 300 = 590.
  EXPECT_FLOAT_EQ(view->maxScrollOffset(), 890 - 300);
  const platform::Rect b = button->gameObject()->GetComponent<RectTransform>()->screenRect();
  // A rect's y is its bottom edge, so the first row lies at 400 - 5 - 100 = 295.
  EXPECT_EQ(b, (platform::Rect{10, 400 - 5 - 100, 400 - 30, 100}));
  const platform::Rect t = toggle->gameObject()->GetComponent<RectTransform>()->screenRect();
  EXPECT_FLOAT_EQ(t.y, b.y - 10 - 100);
  // A row that is switched off leaves no gap.
  button->gameObject()->SetActive(false);
  // Laid out by hand again, so the effect shows without a frame. The toggle then takes the first
  // place at y 295, and seven rows remain.
  layout->LayoutNow();
  EXPECT_FLOAT_EQ(toggle->gameObject()->GetComponent<RectTransform>()->screenRect().y, b.y);
  EXPECT_FLOAT_EQ(view->content->rect().height, 7 * 100 + 6 * 10 + 20);
}

TEST_F(ScrollTest, ADragThatBeginsOnAControlScrollsWithoutWorkingTheControl) {
  struct Case {
    const char* what;
    // A function and not a fixed point, because where a control is on the screen depends on the
    // scroll offset.
    std::function<Vector2(ScrollTest&)> start;
  };
  const std::vector<Case> cases = {
      {"a button",
       [](ScrollTest& t) { return t.button->gameObject()->GetComponent<RectTransform>()->screenRect().center(); }},
      {"a toggle",
       [](ScrollTest& t) { return t.toggle->gameObject()->GetComponent<RectTransform>()->screenRect().center(); }},
      {"a slider", [](ScrollTest& t) { return t.slider->handleCenter(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Back to the top before the start point is read. There the slider's row spans y 75 to 175, so
    // its handle lies inside the viewport.
    view->SetScrollOffset(0);
    const Vector2 from = c.start(*this);
    std::vector<std::string> reports;
    slider->onValueChanged.Subscribe([&](float) { reports.push_back("slider"); });
    toggle->onValueChanged.Subscribe([&](bool) { reports.push_back("toggle"); });
    Pointer({{Down, from}});
    // The finger moves 3 px sideways and 20 px up per step, so the drag is clearly vertical and
    // belongs to the list, also when it starts on the slider.
    for (int i = 1; i <= 4; ++i) Pointer({{Move, from + Vector2(3.0f * i, 20.0f * i)}});
    Frames(10);  // held still: no glide after the lift
    // Lifted where the last move ended, so the offset must be the 80 px of that move and stay
    // there for the frames that follow.
    Pointer({{Up, from + Vector2(12, 80)}});
    Frames(5);
    EXPECT_FLOAT_EQ(view->scrollOffset(), 80);
    EXPECT_EQ(clicks, 0);
    EXPECT_THAT(reports, IsEmpty());
    EXPECT_FALSE(button->isPressed());
    EXPECT_FALSE(slider->isPressed());
    // Drops the handlers of this row. They hold a reference to its local list and would write into
    // a dead object on the next report.
    slider->onValueChanged = {};
    toggle->onValueChanged = {};
  }
  // A sideways drag on the slider still moves it; a tap on the button still clicks.
  view->SetScrollOffset(0);
  // 100 px sideways against 5 px up makes this the slider's drag, and the list must stay at 0.
  Drag(slider->handleCenter(), slider->handleCenter() + Vector2(100, 5));
  EXPECT_GT(slider->value(), 0.2f);
  EXPECT_FLOAT_EQ(view->scrollOffset(), 0);
  Tap(button->gameObject()->GetComponent<RectTransform>()->screenRect().center());
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollTest, ScrollingIsClampedGlidesAfterAFlingAndFollowsTheWheel) {
  std::vector<float> positions;
  // Reports the normalized position, which is 1 at the top and 0 at the bottom.
  view->onValueChanged.Subscribe([&](float p) { positions.push_back(p); });
  // Clamped to the end of the range at 590, which is reported as position 0.
  view->SetScrollOffset(10000);
  EXPECT_FLOAT_EQ(view->scrollOffset(), 590);
  view->SetScrollOffset(590);  // no change, no report
  EXPECT_THAT(positions, ElementsAre(0.0f));
  view->SetVerticalNormalizedPosition(1);
  EXPECT_FLOAT_EQ(view->scrollOffset(), 0);

  // A fling: the content goes on after the lift, slowing, and stops.
  Pointer({{Down, {200, 150}}});
  // Three moves of 40 px bring the offset to 120 and leave the list with a speed.
  for (int i = 1; i <= 3; ++i) Pointer({{Move, {200, 150.0f + 40 * i}}});
  EXPECT_FLOAT_EQ(view->scrollOffset(), 120);
  Pointer({{Up, {200, 270}}});
  EXPECT_GT(view->velocity(), 0);
  const float next = view->scrollOffset();
  // The glide begins in the lift's own frame, so the offset is past 120 although the finger did
  // not move again.
  EXPECT_GT(next, 120);
  // Long enough for the glide to run out. The check for exactly 0 demands that it comes to rest
  // and does not slow down for ever.
  Frames(600);
  EXPECT_EQ(view->velocity(), 0);
  EXPECT_GT(view->scrollOffset(), next);

  view->SetScrollOffset(100);
  // Places the pointer over the view before the wheel turns.
  platform::Input::InjectPointer(0, Move, {200, 200});
  platform::Input::InjectScroll({0, 1});  // a notch away from the user shows what is above
  Frames(1);
  // One notch moves the list by the sensitivity, towards the top and so towards a smaller offset.
  EXPECT_FLOAT_EQ(view->scrollOffset(), 100 - view->scrollSensitivity);

  // Scrolling off: drags reach the controls, the wheel does nothing.
  view->vertical = false;
  platform::Input::InjectScroll({0, -1});
  Frames(1);
  Drag({200, 150}, {200, 300});
  EXPECT_FLOAT_EQ(view->scrollOffset(), 100 - view->scrollSensitivity);
  // A slider in a list that does not scroll keeps even a steep drag.
  view->SetScrollOffset(0);
  // Read right before the drag, so the comparison covers this drag alone.
  const float before = slider->value();
  // Steeper than it is wide, so with scrolling on the list would have taken it. Here the 60 px
  // sideways must reach the slider.
  Drag(slider->handleCenter(), slider->handleCenter() + Vector2(60, 100));
  EXPECT_GT(slider->value(), before);
}

TEST_F(ScrollTest, ContentOutsideTheViewportIsNotHit) {
  // The last row hangs below the viewport; a tap there reaches what lies under the view.
  auto* under = Control<platform::Button>("under", 0, 0, 540, 100);
  // Created after the view, the button would lie on top of it and get the tap in any case. As
  // first sibling it lies beneath.
  under->transform()->SetSiblingIndex(0);
  int underClicks = 0;
  under->onClick.Subscribe([&] { ++underClicks; });
  // The fourth row spans y -35 to 65 and covers this point, but the viewport ends at 100, so the
  // row must not take the tap.
  Tap({200, 50});
  EXPECT_EQ(underClicks, 1);
}

// Columns: a group 400 wide (10 + 20 padding: 370 inside) with cells of at least 100 and
// 10 between columns; the expected places are worked out by hand.
TEST_F(ControlsTest, ALayoutWithColumnsWrapsToItsWidthFillsItsRowsEvenlyAndKeepsFullRowsApart) {
  // Inner width and gaps decide the places. Three cells share 370 - 20 = 350, so they are 116.67
  // wide and the second starts at 10 + 116.67 + 10 = 136.67. Four cells would leave one alone in
  // the second row, so they go two by two, each 370 - 10 = 360 halved to 180. A group of 120 has
  // 90 inside and keeps one column of 90.
  struct Case {
    const char* what;
    int children;
    int fullRowAt;  // index of a full-row child, -1 for none
    float width;
    std::vector<std::pair<float, float>> xw;  // x and width of each child, in the group
    // A row is 40 high with a gap of 10, so the tops follow at 5, 55 and 105.
    std::vector<float> y;                     // top of each child, down from the group's top
    float height;
  };
  // 370 inside holds three of 100 (3 * 100 + 2 * 10 = 320); 580 inside would hold five.
  const std::vector<Case> cases = {
      {"three fit a row", 3, -1, 400, {{10, 116.67f}, {136.67f, 116.67f}, {263.33f, 116.67f}}, {5, 5, 5}, 5 + 40 + 15},
      {"four fit three a row: two rows of two",
       4,
       -1,
       400,
       {{10, 180}, {200, 180}, {10, 180}, {200, 180}},
       {5, 5, 55, 55},
       5 + 40 + 10 + 40 + 15},
      {"one alone takes the width", 1, -1, 400, {{10, 370}}, {5}, 5 + 40 + 15},
      {"narrower than a column: one column", 2, -1, 120, {{10, 90}, {10, 90}}, {5, 55}, 5 + 40 + 10 + 40 + 15},
      {"a full row between two runs",
       4,
       1,
       400,
       {{10, 370}, {10, 370}, {10, 180}, {200, 180}},
       {5, 55, 105, 105},
       5 + 3 * 40 + 2 * 10 + 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The height of 10 is a placeholder that the layout has to replace.
    GameObject* group = Box("group", 0, 0, c.width, 10);
    auto* layout = group->AddComponent<platform::VerticalLayoutGroup>();
    layout->padding = {10, 20, 5, 15};
    layout->spacing = 10;
    // This minimum is what allows several columns; ScrollTest leaves it unset and gets a plain
    // stack.
    layout->minColumnWidth = 100;
    layout->columnSpacing = 10;
    std::vector<RectTransform*> children;
    for (int i = 0; i < c.children; ++i) {
      // The cell's width of 50 gives way to the column's width, while its height of 40 sets the
      // height of the row.
      GameObject* child = Box("cell", 0, 0, 50, 40, group);
      if (i == c.fullRowAt) child->AddComponent<platform::LayoutElement>()->fullRow = true;
      children.push_back(child->GetComponent<RectTransform>());
    }
    // The layout returns the height it worked out and also applies it to the group, which the
    // check on the rect confirms.
    EXPECT_FLOAT_EQ(layout->LayoutNow(), c.height);
    const platform::Rect g = group->GetComponent<RectTransform>()->canvasRect();
    EXPECT_FLOAT_EQ(g.height, c.height);
    for (std::size_t i = 0; i < children.size(); ++i) {
      const platform::Rect r = children[i]->canvasRect();
      // Taken relative to the group, so its place on the canvas does not matter. The tolerance
      // covers expected values written with two decimals.
      EXPECT_NEAR(r.x - g.x, c.xw[i].first, 0.01f) << i;
      EXPECT_NEAR(r.width, c.xw[i].second, 0.01f) << i;
      // The y axis points up, so the distance from the top is the group's top edge less the
      // child's top edge.
      EXPECT_NEAR(g.y + g.height - (r.y + r.height), c.y[i], 0.01f) << i;
    }
    platform::DestroyImmediate(group);
  }
}

// A content docked to the viewport's bottom (the camera page's) rests there while it fits;
// taller, it starts with its bottom in view and scrolls up to its top.
TEST_F(ControlsTest, AContentDockedToTheBottomRestsThereAndScrollsOverItsWholeHeightWhenTaller) {
  auto* view = Control<platform::ScrollRect>("view", 0, 100, 400, 300);
  GameObject* content = GameObject::Create("content", view->transform());
  auto* rt = content->AddComponent<RectTransform>();
  // Anchors and pivot are on the bottom edge, so a change of height moves the top edge and leaves
  // the bottom where it is.
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 0};
  rt->pivot = {0.5f, 0};
  rt->sizeDelta = {0, 200};
  view->content = rt;
  // 200 fits into 300, so there is nothing to scroll.
  EXPECT_FLOAT_EQ(view->maxScrollOffset(), 0);
  EXPECT_FLOAT_EQ(view->scrollOffset(), 0);
  EXPECT_FLOAT_EQ(rt->screenRect().y, 100);  // on the viewport's bottom
  // Nothing is called on the view after this change, yet the next lines expect new values, so
  // range and offset must come from the current rects. The range is 500 - 300 = 200.
  rt->sizeDelta = {0, 500};
  EXPECT_FLOAT_EQ(view->maxScrollOffset(), 200);
  EXPECT_FLOAT_EQ(view->scrollOffset(), 200);  // resting: its bottom in view
  view->SetScrollOffset(0);                    // its top in view
  // The viewport's top edge is at 100 + 300 = 400.
  EXPECT_FLOAT_EQ(rt->screenRect().y + rt->screenRect().height, 400);
  view->SetScrollOffset(200);
  EXPECT_FLOAT_EQ(rt->screenRect().y, 100);
  // At the full offset the content is back in its docked place, without any shift from its anchor.
  EXPECT_FLOAT_EQ(rt->anchoredPosition.y, 0);
}

TEST_F(ControlsTest, ColorPickerMapsItsAreasToHueSaturationValueAndAlpha) {
  // Hue, saturation and value run from 0 to 1, so the six pure colours lie a sixth of the hue
  // range apart.
  struct Hsv {
    float h, s, v;
    Color rgb;
  };
  const std::vector<Hsv> table = {
      {0.0f, 1, 1, {1, 0, 0}},
      {1.0f / 6, 1, 1, {1, 1, 0}},
      {2.0f / 6, 1, 1, {0, 1, 0}},
      {0.5f, 1, 1, {0, 1, 1}},
      {4.0f / 6, 1, 1, {0, 0, 1}},
      {5.0f / 6, 1, 1, {1, 0, 1}},
      {0.0f, 0, 0.5f, {0.5f, 0.5f, 0.5f}},
      {0.5f, 0.5f, 1, {0.5f, 1, 1}},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.h);
    const Color c = platform::ColorPicker::FromHsv(row.h, row.s, row.v);
    EXPECT_NEAR(c.r, row.rgb.r, 1e-5);
    EXPECT_NEAR(c.g, row.rgb.g, 1e-5);
    EXPECT_NEAR(c.b, row.rgb.b, 1e-5);
    float h, s, v;
    // Converts back, so both directions are checked against the same row.
    platform::ColorPicker::ToHsv(c, h, s, v);
    // A grey has no hue to recover, so the row without saturation is checked for saturation and
    // value alone.
    if (row.s > 0) {
      EXPECT_NEAR(h, row.h, 1e-5);
    }
    EXPECT_NEAR(s, row.s, 1e-5);
    EXPECT_NEAR(v, row.v, 1e-5);
  }

  using Area = platform::ColorPicker::Area;
  auto* picker = Control<platform::ColorPicker>("picker", 0, 0, 400, 400);
  std::vector<Color> reports;
  picker->onColorChanged.Subscribe([&](Color c) { reports.push_back(c); });
  // Turns fractions of an area into a canvas point: (0, 0) is its lower left corner and (1, 1) its
  // upper right one.
  const auto at = [&](Area area, float x, float y) {
    const platform::Rect r = picker->AreaRect(area);
    return Vector2(r.x + r.width * x, r.y + r.height * y);
  };
  // From top to bottom the areas are the square, the hue bar and the alpha bar.
  EXPECT_GT(picker->AreaRect(Area::SaturationValue).y, picker->AreaRect(Area::Hue).y);
  EXPECT_GT(picker->AreaRect(Area::Hue).y, picker->AreaRect(Area::Alpha).y);
  Tap(at(Area::Hue, 1.0f / 3, 0.5f));    // green
  Tap(at(Area::SaturationValue, 1, 1));  // full saturation and value
  Tap(at(Area::Alpha, 0.25f, 0.5f));
  ASSERT_EQ(reports.size(), 2u);  // the hue of a white colour shows only once it is saturated
  // The first report comes from the tap on the square and already has the green picked before it.
  // The second comes from the alpha bar.
  EXPECT_NEAR(reports[0].g, 1, 1e-5);
  EXPECT_NEAR(reports[0].r, 0, 1e-4);
  EXPECT_NEAR(reports[1].a, 0.25f, 1e-5);
  // Dragging down the square to black and back keeps the hue.
  Drag(at(Area::SaturationValue, 1, 1), at(Area::SaturationValue, 1, -0.5f));
  EXPECT_EQ(picker->color(), (Color{0, 0, 0, 0.25f}));
  // Black has no hue of its own. Were the hue worked out again from this colour, the green would
  // be lost and the tap below could not bring it back.
  picker->SetColor({0, 0, 0, 0.25f});  // the same colour: no report
  const std::size_t before = reports.size();
  Tap(at(Area::SaturationValue, 1, 1));
  EXPECT_EQ(reports.size(), before + 1);
  EXPECT_NEAR(picker->color().g, 1, 1e-4);
  // A different colour set by code is reported and replaces the kept hue; red has hue 0.
  picker->SetColor({1, 0, 0, 1});
  EXPECT_EQ(reports.back(), (Color{1, 0, 0, 1}));
  EXPECT_NEAR(picker->hue(), 0, 1e-6);
}

// A button that counts the frames it is held, as a repeating button does.
class HeldProbe : public platform::Button {
 public:
  int heldFrames = 0;
  bool held = false;
  // The overrides call the base first, so the button's own pressed state and click go on working
  // next to the probe's flag.
  void OnPointerDown(platform::PointerEventData& e) override {
    Button::OnPointerDown(e);
    held = true;
  }
  void OnPointerUp(platform::PointerEventData& e) override {
    Button::OnPointerUp(e);
    held = false;
  }
  // Leaving the button ends the hold, and coming back does not resume it because a press is the
  // only thing that sets the flag.
  void OnPointerExit(platform::PointerEventData& e) override {
    Button::OnPointerExit(e);
    held = false;
  }
  // Adds 1 in a frame in which the button is held and 0 otherwise.
  void Update() override { heldFrames += held; }
};

TEST_F(ControlsTest, ADerivedButtonSeesThePressUntilTheLiftOrTheFingerLeaves) {
  auto* button = Control<HeldProbe>("held", 0, 0, 200, 100);
  int clicks = 0;
  button->onClick.Subscribe([&] { ++clicks; });
  // Input is handled before Update, so this frame counts. With the nine that follow it makes 10,
  // and the lift clears the flag before its own frame is counted.
  Pointer({{Down, {50, 50}}});
  EXPECT_TRUE(button->isPressed());
  Frames(9);
  Pointer({{Up, {50, 50}}});
  EXPECT_EQ(button->heldFrames, 10);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->isPressed());

  Pointer({{Down, {50, 50}}});
  // The button ends at x 200, so this move leaves it. The press just before adds one held frame,
  // which makes 11.
  Pointer({{Move, {300, 50}}});  // off the button
  EXPECT_FALSE(button->held);
  EXPECT_FALSE(button->isPressed());
  // The finger returns and lifts, but the hold is over, so the count stays at 11.
  Pointer({{Move, {50, 50}}, {Up, {50, 50}}});
  EXPECT_EQ(button->heldFrames, 11);
}

}  // namespace
