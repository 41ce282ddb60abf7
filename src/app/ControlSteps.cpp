/*
 * Gives the script player steps that work the UI through injected pointer, key and text input. A
 * step checks its JSON members, finds its target by the text on screen, checks that a pointer at
 * the chosen point would reach it, and hands the player a list of functions, one for each frame.
 * The search and the checks run when the step starts, while the input follows frame by frame, so
 * those functions carry copies of the points and strings they need. A step that fails before
 * StartGesture has injected nothing. Only slide also checks the outcome once its gesture is over.
 */
#include "app/ControlSteps.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ScriptPlayer.h"
#include "app/StepNumbers.h"
#include "debugmenu/DebugItemTools.h"
#include "platform/base/JsonText.h"
#include "platform/objects/Objects.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FpsCounter.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIEventSystem.h"

namespace app {

using nlohmann::json;
using platform::GameObject;
using platform::PointerPhase;
using platform::Vector2;
using Frames = std::vector<ScriptPlayer::GestureFrame>;
using StepResult = ScriptPlayer::StepResult;

namespace {

// The frames of a still finger before it lifts: more than the scroll view needs to leave
// no glide, at any frame rate up to 100 Hz.
constexpr int STILL_FRAMES = 12;
// How far a drag's finger moves per frame.
constexpr float STEP_PIXELS = 40.0f;

// A component whose transform is not a RectTransform yields a default Rect, not an error.
platform::Rect ScreenRect(const platform::Component& c) {
  const auto* rt = dynamic_cast<const platform::RectTransform*>(c.transform());
  return rt ? rt->screenRect() : platform::Rect{};
}

// The match is exact, so case and spaces count. Several labels may read the same; the callers
// decide which to use, and an empty result is how they learn that none is showing.
std::vector<platform::Text*> Labels(const std::string& text) {
  std::vector<platform::Text*> found;
  for (platform::Text* t : platform::FindObjectsOfType<platform::Text>()) {
    if (t->isActiveAndEnabled() && t->text() == text) found.push_back(t);
  }
  return found;
}

// The active control of type T nearest to `near` among `scope` and what it holds.
template <class T>
T* NearestIn(const GameObject& scope, Vector2 near) {
  T* best = nullptr;
  // Starts at the largest float so that the first active control is taken. Later ones must be
  // strictly nearer, so on a tie the earlier one stays.
  float bestDistance = std::numeric_limits<float>::max();
  for (T* c : scope.GetComponentsInChildren<T>()) {
    if (!c->isActiveAndEnabled()) continue;
    const Vector2 d = ScreenRect(*c).center() - near;
    // The squared distance is enough for comparing and saves a root: an offset of (3, 4) gives 25,
    // not 5.
    const float distance = glm::dot(d, d);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = c;
    }
  }
  return best;
}

// Where to look for a label's control, nearest first: the label's parent, then its parents
// in turn, up to (not including) the list that holds the items (a scroll view or its
// content) or the canvas, so that a label inside a title row still finds its item's
// control and never another item's.
std::vector<const GameObject*> ScopesOf(const platform::Text& label) {
  std::vector<const GameObject*> scopes;
  for (const GameObject* o = label.gameObject()->parent(); o; o = o->parent()) {
    // The object that ends the walk is not added. Searching it would reach the controls of every
    // item in the list or canvas.
    if (o->GetComponent<platform::Canvas>() || o->GetComponent<platform::ScrollRect>()) break;
    const GameObject* up = o->parent();
    const auto* view = up ? up->GetComponent<platform::ScrollRect>() : nullptr;
    if (view && view->content && view->content->gameObject() == o) break;
    scopes.push_back(o);
  }
  // A label placed directly in the canvas or list ends the walk at once. Its parent is then used
  // after all, or the label's own object if it has no parent, so the result always holds at least
  // one object.
  if (scopes.empty())
    scopes.push_back(label.gameObject()->parent() ? label.gameObject()->parent() : label.gameObject());
  return scopes;
}

// Nearness in the hierarchy counts before nearness on screen: a control in the label's own row
// wins over one that is closer in pixels but found only from a parent further up.
template <class T>
T* NearestTo(const platform::Text& label) {
  for (const GameObject* scope : ScopesOf(label)) {
    if (T* c = NearestIn<T>(*scope, ScreenRect(label).center())) return c;
  }
  return nullptr;
}

// The control of type T that LABEL names, or why there is none.
template <class T>
platform::Result<T*> ControlByLabel(const std::string& label, const char* kind) {
  const auto labels = Labels(label);
  if (labels.empty()) return platform::Result<T*>::Fail("no active label reads \"" + label + "\"");
  // The same text may also stand somewhere without a matching control, so labels that lead to none
  // are passed over and the first that leads to one decides.
  for (platform::Text* t : labels) {
    if (T* c = NearestTo<T>(*t)) return platform::Result<T*>::Ok(c);
  }
  return platform::Result<T*>::Fail(std::string("no active ") + kind + " by the label \"" + label + "\"");
}

// Whether a finger would touch the control at `at`; fails when something covers it there.
StepResult Reachable(const platform::Component& control, Vector2 at, const std::string& what) {
  // The cast cuts the fractions off for the message only; the tests below use the exact point.
  const std::string where =
      " at (" + std::to_string(static_cast<int>(at.x)) + ", " + std::to_string(static_cast<int>(at.y)) + ")";
  // Checks all enclosing scroll views, since an inner view may show the point while an outer one
  // clips it. The walk starts at the parent, so a scroll view passed as the control is not tested
  // against its own viewport here.
  for (const GameObject* o = control.gameObject()->parent(); o; o = o->parent()) {
    const auto* view = o->GetComponent<platform::ScrollRect>();
    if (view && view->isActiveAndEnabled() && !view->viewportRect().Contains(at)) {
      return StepResult::Fail(what + " is scrolled out of view" + where);
    }
  }
  const GameObject* hit = platform::UIEventSystem::Raycast(at);
  // The ray may hit a child graphic of the control, so the walk goes up from whatever was hit. If
  // nothing was hit the loop does not run, and the failure names no covering object.
  for (const GameObject* o = hit; o; o = o->parent()) {
    if (o == control.gameObject()) return {};
  }
  return StepResult::Fail(what + " is covered" + where + (hit ? " by \"" + hit->name() + "\"" : ""));
}

// Only builds the frame: the event is injected when the player runs it. Down, Move and Up all use
// pointer 0, which makes them one finger.
ScriptPlayer::GestureFrame Pointer(PointerPhase phase, Vector2 at) {
  return [phase, at] {
    platform::Input::InjectPointer(0, phase, at);
    return StepResult();
  };
}

// Lets a frame pass without input. A pointer that is down stays down, because no Up is sent.
ScriptPlayer::GestureFrame Nothing() {
  return [] { return StepResult(); };
}

// A finger down at `from`, moved to `to` in steps a frame each (first past the drag
// threshold when the way is shorter), held still, lifted.
Frames DragFrames(Vector2 from, Vector2 to) {
  Frames frames{Pointer(PointerPhase::Down, from)};
  const Vector2 way = to - from;
  const float length = glm::length(way);
  if (length < platform::UIEventSystem::DRAG_THRESHOLD * 1.5f) {
    // A way of length 0 has no direction, and dividing by it would give no usable numbers, so the
    // finger goes to the right instead.
    const Vector2 dir = length > 0.0f ? way / length : Vector2(1.0f, 0.0f);
    frames.push_back(Pointer(PointerPhase::Move, from + dir * platform::UIEventSystem::DRAG_THRESHOLD * 1.5f));
  }
  // At least two moves, and otherwise none longer than STEP_PIXELS: 100 pixels give 3 moves of
  // about 33 each, and 10 pixels give 2 moves of 5.
  const int steps = std::max(2, static_cast<int>(std::ceil(length / STEP_PIXELS)));
  for (int i = 1; i <= steps; ++i) {
    // Each point is worked out from the start, not added to the last one, so rounding does not
    // build up and the last move, with a share of 1, ends the way.
    frames.push_back(Pointer(PointerPhase::Move, from + way * (static_cast<float>(i) / static_cast<float>(steps))));
  }
  for (int i = 0; i < STILL_FRAMES; ++i) frames.push_back(Nothing());
  frames.push_back(Pointer(PointerPhase::Up, to));
  return frames;
}

// A missing key and a value that is not a string both give nullopt, so callers report them alike.
// An empty string counts as present.
std::optional<std::string> StringMember(const json& step, const char* key) {
  auto it = step.find(key);
  if (it == step.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// For messages: to_string writes six decimals, and the loop cuts the zeros at the end. 2.5 goes
// from "2.500000" to "2.5". 100 goes from "100.000000" to "100." and then "100"; the point stops
// the loop before it reaches the zeros of the whole part.
std::string Number(float v) {
  std::string s = std::to_string(v);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

StepResult TypeStep(ScriptPlayer& player, const json& step) {
  const auto text = StringMember(step, "type");
  const auto label = StringMember(step, "into");
  if (!text || !label) return StepResult::Fail("type needs the text and \"into\", the label of the field");
  const auto found = ControlByLabel<platform::InputField>(*label, "text field");
  if (!found) return StepResult::Fail(found);
  auto* field = found.value();
  const Vector2 at = ScreenRect(*field).center();
  if (auto reach = Reachable(*field, at, "the text field by \"" + *label + "\""); !reach) return reach;
  const std::string typed = *text;
  // The tap has a frame to itself because the keys must find the field already focused.
  player.StartGesture({[at] {
                         platform::Input::InjectPointer(0, PointerPhase::Down, at);
                         platform::Input::InjectPointer(0, PointerPhase::Up, at);
                         return StepResult();
                       },
                       [typed] {
                         // Focus selected the text; Backspace clears it, then the new text.
                         platform::Input::InjectKey(platform::KeyCode::Backspace, true);
                         platform::Input::InjectText(typed);
                         platform::Input::InjectKey(platform::KeyCode::Return, true);
                         return StepResult();
                       },
                       [] {
                         // The frame before only pressed these keys. Without the releases they
                         // would still count as held when the next step runs.
                         platform::Input::InjectKey(platform::KeyCode::Backspace, false);
                         platform::Input::InjectKey(platform::KeyCode::Return, false);
                         return StepResult();
                       }});
  return {};
}

// Taps a toggle where it shows (its switch or box, or its middle when others draw it).
StepResult TapToggle(ScriptPlayer& player, const platform::Toggle& toggle, const std::string& what) {
  const platform::Rect mark = toggle.markRect();
  // A mark without width means that the toggle draws none itself, so the middle of the whole
  // control is tapped.
  const Vector2 at = mark.width > 0.0f ? mark.center() : ScreenRect(toggle).center();
  if (auto reach = Reachable(toggle, at, what); !reach) return reach;
  player.StartGesture({[at] {
    platform::Input::InjectPointer(0, PointerPhase::Down, at);
    platform::Input::InjectPointer(0, PointerPhase::Up, at);
    return StepResult();
  }});
  return {};
}

// Taps without reading the toggle's state before or after, so a script that runs the step twice
// taps twice.
StepResult ToggleStep(ScriptPlayer& player, const json& step) {
  const auto label = StringMember(step, "toggle");
  if (!label) return StepResult::Fail("toggle needs the label of a toggle");
  const auto found = ControlByLabel<platform::Toggle>(*label, "toggle");
  if (!found) return StepResult::Fail(found);
  auto* toggle = found.value();
  return TapToggle(player, *toggle, "the toggle by \"" + *label + "\"");
}

StepResult ChooseStep(ScriptPlayer& player, const json& step) {
  const auto option = StringMember(step, "choose");
  const auto label = StringMember(step, "in");
  if (!option || !label) return StepResult::Fail("choose needs the option's text and \"in\", the label of its group");
  const auto labels = Labels(*label);
  if (labels.empty()) return StepResult::Fail("no active label reads \"" + *label + "\"");
  for (platform::Text* group : labels) {
    for (const GameObject* scope : ScopesOf(*group)) {
      for (platform::Text* t : scope->GetComponentsInChildren<platform::Text>()) {
        // Skips the group's own label, which matters when the option has the same text as the
        // group.
        if (!t->isActiveAndEnabled() || t->text() != *option || t == group) continue;
        // Searches from the option's text, not from the group's label, so that the option leads to
        // its own toggle. A text with no toggle is passed over and the search goes on.
        if (auto* toggle = NearestTo<platform::Toggle>(*t)) {
          return TapToggle(player, *toggle, "the option \"" + *option + "\" of \"" + *label + "\"");
        }
      }
    }
  }
  return StepResult::Fail("no active option \"" + *option + "\" by the label \"" + *label + "\"");
}

StepResult SlideStep(ScriptPlayer& player, const json& step) {
  const auto label = StringMember(step, "slide");
  const auto to = step.find("to");
  if (!label || to == step.end() || !to->is_number() || !std::isfinite(to->get<double>())) {
    return StepResult::Fail("slide needs the label of a slider and \"to\", a number");
  }
  const auto target = static_cast<float>(to->get<double>());
  const auto found = ControlByLabel<platform::Slider>(*label, "slider");
  if (!found) return StepResult::Fail(found);
  auto* slider = found.value();
  const std::string what = "the slider by \"" + *label + "\"";
  // Checked before the drag, so that a script learns the allowed range and not merely that the
  // drag ended on another value.
  if (target < slider->minValue() || target > slider->maxValue()) {
    return StepResult::Fail(what + " cannot read " + Number(target) + ": it goes from " + Number(slider->minValue()) +
                            " to " + Number(slider->maxValue()));
  }
  if (slider->wholeNumbers() && std::round(target) != target) {
    return StepResult::Fail(what + " takes whole numbers only");
  }
  // Already there: the step succeeds without touching the slider.
  if (slider->value() == target) return {};
  const Vector2 from = slider->handleCenter();
  if (auto reach = Reachable(*slider, from, what); !reach) return reach;
  // The finger keeps the handle's height, so the drag is purely sideways.
  const Vector2 end(slider->HandleXFor(target), from.y);
  // The check below runs frames later, when the slider may be gone; the Ref can be tested for
  // that, which a plain pointer could not.
  const platform::Ref<platform::Slider> ref(slider);
  // Whole-number sliders must match exactly. Others may be off by a ten-thousandth of their range:
  // a slider from 0 to 10 by 0.001.
  const float tolerance = slider->wholeNumbers() ? 0.0f : 1e-4f * (slider->maxValue() - slider->minValue());
  player.StartGesture(DragFrames(from, end), [ref, target, tolerance, what] {
    if (!ref) return StepResult::Fail(what + " went away during the drag");
    if (std::abs(ref->value() - target) > tolerance) {
      return StepResult::Fail(what + " reads " + Number(ref->value()) + " after the drag, not " + Number(target));
    }
    return StepResult();
  });
  return {};
}

StepResult HoldStep(ScriptPlayer& player, const json& step) {
  const auto caption = StringMember(step, "hold");
  const auto frames = WholeMember(step, "frames", 1, MAX_HOLD_FRAMES);
  if (!caption || !frames) {
    return StepResult::Fail("hold needs a button's caption and \"frames\", a whole number from 1 to " +
                            std::to_string(MAX_HOLD_FRAMES));
  }
  platform::Button* button = ScriptPlayer::FindButton(*caption);
  if (!button) return StepResult::Fail("no active button reads \"" + *caption + "\"");
  const Vector2 at = ScreenRect(*button).center();
  if (auto reach = Reachable(*button, at, "the button \"" + *caption + "\""); !reach) return reach;
  Frames gesture{Pointer(PointerPhase::Down, at)};
  // The press counts as the first frame. With "frames" 3 there are two idle frames after it and
  // the release comes in the next, three frames after the press; with 1 it comes in the very next
  // frame.
  for (long long i = 1; i < *frames; ++i) gesture.push_back(Nothing());
  gesture.push_back(Pointer(PointerPhase::Up, at));
  player.StartGesture(std::move(gesture));
  return {};
}

StepResult ScrollStep(ScriptPlayer& player, const json& step) {
  const auto label = StringMember(step, "scroll");
  const auto by = step.find("by");
  // The limit on "by" also bounds the gesture: 100000 pixels at 40 a frame are 2500 moves.
  if (!label || by == step.end() || !by->is_number() || !std::isfinite(by->get<double>()) ||
      std::abs(by->get<double>()) > 100000) {
    return StepResult::Fail("scroll needs the label of something in a scroll view and \"by\", a number of pixels");
  }
  const auto labels = Labels(*label);
  if (labels.empty()) return StepResult::Fail("no active label reads \"" + *label + "\"");
  for (platform::Text* t : labels) {
    const GameObject* parent = t->gameObject()->parent();
    auto* view = parent ? parent->GetComponentInParent<platform::ScrollRect>() : nullptr;
    if (!view || !view->isActiveAndEnabled()) continue;
    // The label's middle, kept inside the view so that the finger lands on it.
    const platform::Rect v = view->viewportRect();
    // Never more than a quarter of the height, so the vertical range below cannot turn inside out:
    // a view 20 high uses 5 and leaves 10 to choose from, one 100 high uses 10.
    const float inset = std::min(10.0f, v.height * 0.25f);
    Vector2 from = ScreenRect(*t).center();
    from.x = std::clamp(from.x, v.x + inset, v.x + v.width - inset);
    from.y = std::clamp(from.y, v.y + inset, v.y + v.height - inset);
    // Labels outside an active scroll view were passed over, but a view that is found and cannot
    // be reached ends the step; no further label is tried.
    if (auto reach = Reachable(*view, from, "the scroll view of \"" + *label + "\""); !reach) return reach;
    player.StartGesture(DragFrames(from, from + Vector2(0.0f, static_cast<float>(by->get<double>()))));
    return {};
  }
  return StepResult::Fail("the label \"" + *label + "\" is in no active scroll view");
}

// Presses on the label's middle, holds still until LONG_PRESS_SECONDS of real time have
// passed since the press arrived, and lets go there: what a finger's long press does.
StepResult LongPressStep(ScriptPlayer& player, const json& step) {
  const auto label = StringMember(step, "longpress");
  if (!label) return StepResult::Fail("longpress needs the label of an item");
  const auto labels = Labels(*label);
  if (labels.empty()) return StepResult::Fail("no active label reads \"" + *label + "\"");
  const platform::Text& text = *labels.front();
  const Vector2 at = ScreenRect(text).center();
  // The label takes no pointer itself; the item under it does.
  const GameObject* hit = platform::UIEventSystem::Raycast(at);
  bool onItem = false;
  for (const GameObject* o = text.gameObject(); o && !onItem; o = o->parent()) {
    for (const GameObject* h = hit; h; h = h->parent()) onItem = onItem || h == o;
  }
  if (!onItem) {
    return StepResult::Fail("the label \"" + *label + "\" is covered at its middle" +
                            (hit ? " by \"" + hit->name() + "\"" : ""));
  }
  // The second frame writes the time and the third reads it, both after this function has
  // returned, so they share one value on the heap.
  auto pressedAt = std::make_shared<double>(0.0);
  player.StartGesture({[at, pressedAt] {
                         platform::Input::InjectPointer(0, PointerPhase::Down, at);
                         return StepResult();
                       },
                       [pressedAt] {
                         // Before the first frame of the hold: the press arrived in the last frame.
                         *pressedAt = platform::Time::unscaledTime();
                         return StepResult();
                       },
                       [&player, at, pressedAt] {
                         // Until the time is up, this same frame is asked for again and the
                         // pointer stays down. Unscaled time keeps the hold at its real length
                         // when game time is slowed or stopped.
                         if (platform::Time::unscaledTime() - *pressedAt < DebugItemTools::LONG_PRESS_SECONDS) {
                           player.RepeatGestureFrame();
                           return StepResult();
                         }
                         platform::Input::InjectPointer(0, PointerPhase::Up, at);
                         return StepResult();
                       }});
  return {};
}

}  // namespace

// The step functions keep a reference to the player, so it must stay at the same address for as
// long as they can be called.
void AddControlSteps(ScriptPlayer& player) {
  player.AddStep("longpress", [&player](const json& step) { return LongPressStep(player, step); });
  player.AddStep("type", [&player](const json& step) { return TypeStep(player, step); });
  player.AddStep("toggle", [&player](const json& step) { return ToggleStep(player, step); });
  player.AddStep("choose", [&player](const json& step) { return ChooseStep(player, step); });
  player.AddStep("slide", [&player](const json& step) { return SlideStep(player, step); });
  player.AddStep("hold", [&player](const json& step) { return HoldStep(player, step); });
  player.AddStep("scroll", [&player](const json& step) { return ScrollStep(player, step); });
  player.AddDump("fps", [](platform::TraceEvent& line) {
    const auto* counter = platform::FindObjectOfType<platform::FpsCounter>();
    // Without a counter in the scene, the runtime's frame times are summed up over the window that
    // a newly made FpsCounter has by default.
    const platform::FrameRateFigures f =
        counter ? counter->figures() : platform::Time::frameTimes().Figures(platform::FpsCounter().windowSeconds);
    line.Raw("fps", "{\"now\":" + platform::JsonFloat(f.now) + ",\"average\":" + platform::JsonFloat(f.average) +
                        ",\"low1\":" + platform::JsonFloat(f.low1) + ",\"low01\":" + platform::JsonFloat(f.low01) +
                        "}");
  });
}

}  // namespace app
