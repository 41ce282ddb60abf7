/*
 * Plays a script against the running engine. BeforeFrame is called ahead of each frame and works
 * through the steps until one needs time to pass, then returns RunFrame and picks up there on the
 * next call. Waiting steps (frames, seconds, until) are handled inside BeforeFrame, and other
 * kinds go through a table of handlers that other code can extend. A handler that needs several
 * frames leaves a gesture behind, which is then played one part per frame. An error ends up in
 * error_ with the script's name and line.
 */
#include "app/ScriptPlayer.h"

#include <cmath>
#include <limits>
#include <utility>

#include "app/StepNumbers.h"
#include "platform/engine/Engine.h"
#include "platform/objects/Invokables.h"
#include "platform/objects/Objects.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/KeyCode.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace app {

using nlohmann::json;

namespace {
// A number member, or nullopt when it is missing or not a finite number.
std::optional<double> Number(const json& step, const char* key) {
  const double any = std::numeric_limits<double>::max();
  return NumberMember(step, key, -any, any);
}

// The cast removes the decimals that to_string prints for a double, so 3600.0 reads "3600" and not
// "3600.000000".
std::string MaxSecondsText() { return std::to_string(static_cast<long long>(MAX_RUN_SECONDS)); }
}  // namespace

ScriptPlayer::ScriptPlayer() {
  // These three have no handler because BeforeFrame treats them before it looks in the table. They
  // are registered so that kinds() lists them and Parse accepts them.
  AddStep("frames", nullptr);
  AddStep("seconds", nullptr);
  AddStep("until", nullptr);
  AddStep("pointer", [this](const json& step) { return PointerStep(step); });
  AddStep("key", [this](const json& step) { return KeyStep(step); });
  AddStep("press", [this](const json& step) { return PressStep(step); });
  AddStep("invoke", [this](const json& step) { return InvokeStep(step); });
  AddStep("load", [this](const json& step) { return LoadStep(step); });
  AddStep("dump", [this](const json& step) { return DumpStep(step); });
  AddStep("quit", [this](const json& step) {
    // {"quit":false} is the one form that does not quit; true and values that are not booleans do.
    quit_ = !step.contains("quit") || !step["quit"].is_boolean() || step["quit"].get<bool>();
    return StepResult();
  });
}

ScriptPlayer::~ScriptPlayer() {
  // The listener holds a pointer to this player, so it must not stay behind in a trace that lives
  // longer. If the engine is already gone, there is nothing to remove it from.
  if (traceListener_ && platform::Engine::HasCurrent()) {
    platform::Engine::Current().trace().RemoveListener(traceListener_);
  }
}

void ScriptPlayer::SetScript(Script script) {
  // An until step in progress stops listening: the new script starts from its first step.
  if (traceListener_ && platform::Engine::HasCurrent()) {
    platform::Engine::Current().trace().RemoveListener(traceListener_);
  }
  traceListener_ = 0;
  script_ = std::move(script);
  next_ = 0;
  wait_ = Wait::None;
  quit_ = false;
  error_.clear();
}

void ScriptPlayer::StartWait(platform::Engine& engine, double seconds) {
  waitFor_ = seconds;
  waited_ = 0.0;
  waitGameTime_ = engine.time().time;
  waitRealTime_ = engine.time().unscaledTime;
}

// Adds up the time since the last call and moves the marks forward. Game time counts when it
// advanced; otherwise real time does, so a wait still ends while the game is paused. A frame with
// 0.01 s of game time and 0.02 s of real time adds 0.01, and the same frame with game time
// standing still adds 0.02.
double ScriptPlayer::WaitedSeconds(platform::Engine& engine) {
  const double game = engine.time().time - waitGameTime_;
  const double real = engine.time().unscaledTime - waitRealTime_;
  waited_ += game > 0.0 ? game : real;
  waitGameTime_ = engine.time().time;
  waitRealTime_ = engine.time().unscaledTime;
  return waited_;
}

// Registering a kind again replaces its handler.
void ScriptPlayer::AddStep(const std::string& kind, StepHandler handler) { handlers_[kind] = std::move(handler); }

// Only stores the parts. BeforeFrame runs the first one as soon as the step's handler has
// returned, and finish, which may be empty, after the frame of the last part.
void ScriptPlayer::StartGesture(std::vector<GestureFrame> frames, GestureFrame finish) {
  gesture_ = std::move(frames);
  gestureFinish_ = std::move(finish);
  gestureNext_ = 0;
}

ScriptPlayer::Status ScriptPlayer::RunGestureFrame() {
  repeatFrame_ = false;
  const StepResult done = gesture_[gestureNext_++]();
  // A part that is not done yet sets repeatFrame_ and gets another turn: with part 2 running,
  // gestureNext_ has moved to 3 and goes back to 2 for the next frame.
  if (repeatFrame_) --gestureNext_;
  if (!done) {
    gesture_.clear();
    return Fail(*gestureStep_, done.error());
  }
  return Status::RunFrame;
}

void ScriptPlayer::AddDump(const std::string& what, DumpWriter writer) { dumps_[what] = std::move(writer); }

ScriptPlayer::StepResult ScriptPlayer::DumpStep(const json& step) const {
  const json& what = step["dump"];
  // A value that is not a string is treated like an unknown name, so both get the list of known
  // dumps.
  const auto it = what.is_string() ? dumps_.find(what.get<std::string>()) : dumps_.end();
  if (it == dumps_.end()) {
    std::string known;
    for (const auto& [name, writer] : dumps_) known += (known.empty() ? "\"" : ", \"") + name + "\"";
    return StepResult::Fail("dump knows only " + known);
  }
  platform::TraceEvent line("dump");
  it->second(line);
  return {};
}

// A snapshot for Script::Parse. Kinds added later are unknown to a script that was parsed with an
// earlier one.
std::set<std::string> ScriptPlayer::kinds() const {
  std::set<std::string> result;
  for (const auto& [kind, handler] : handlers_) result.insert(kind);
  return result;
}

// Needs a script to be set, for its source name. Returns the status so that callers can fail in a
// single return.
ScriptPlayer::Status ScriptPlayer::Fail(const ScriptStep& step, const std::string& what) {
  error_ = script_->source() + ":" + std::to_string(step.line) + ": " + what;
  return Status::Failed;
}

void ScriptPlayer::ReleaseTappedKeys(platform::Engine& engine) {
  for (int key : tappedKeys_) engine.input().QueueKey(static_cast<platform::KeyCode>(key), false);
  tappedKeys_.clear();
}

ScriptPlayer::StepResult ScriptPlayer::PointerStep(const json& step) {
  const auto& phase = step["pointer"];
  if (!phase.is_string()) return StepResult::Fail("pointer must be \"down\", \"move\" or \"up\"");
  const std::string p = phase.get<std::string>();
  platform::PointerPhase which;
  if (p == "down") {
    which = platform::PointerPhase::Down;
  } else if (p == "move") {
    which = platform::PointerPhase::Move;
  } else if (p == "up") {
    which = platform::PointerPhase::Up;
  } else {
    return StepResult::Fail("pointer must be \"down\", \"move\" or \"up\", not \"" + p + "\"");
  }
  const auto x = Number(step, "x");
  const auto y = Number(step, "y");
  if (!x || !y) return StepResult::Fail("pointer needs numbers x and y (screen pixels, origin bottom-left)");
  int id = 0;
  if (step.contains("id")) {
    // The range is tested on the wide type before the value is narrowed to int. Otherwise
    // 4294967297 could turn into 1 and pass.
    if (!step["id"].is_number_integer() || step["id"].get<long long>() < 0 || step["id"].get<long long>() > 9) {
      return StepResult::Fail("pointer id must be an integer from 0 to 9");
    }
    id = step["id"].get<int>();
  }
  platform::Input::InjectPointer(id, which, {static_cast<float>(*x), static_cast<float>(*y)});
  return {};
}

ScriptPlayer::StepResult ScriptPlayer::PressStep(const json& step) {
  if (!step["press"].is_string()) return StepResult::Fail("press must be a button's caption");
  const std::string caption = step["press"].get<std::string>();
  StepResult pressed = Press(caption);
  // Reported here and not in Press, so that calling Press directly does not notify the observer.
  // Load and Invoke are split from their steps in the same way.
  if (pressed) Observed("press", caption);
  return pressed;
}

ScriptPlayer::StepResult ScriptPlayer::Press(const std::string& caption) {
  platform::Button* button = FindButton(caption);
  if (!button) return StepResult::Fail("no active button reads \"" + caption + "\"");
  button->Press();  // a button that is not interactable ignores it, as it would a finger
  return {};
}

// The text must match exactly, and it may sit on any child of the button. When several buttons
// share a caption, the first one found is taken.
platform::Button* ScriptPlayer::FindButton(const std::string& caption) {
  for (platform::Button* button : platform::FindObjectsOfType<platform::Button>()) {
    for (platform::Text* text : button->gameObject()->GetComponentsInChildren<platform::Text>()) {
      if (text->text() == caption) return button;
    }
  }
  return nullptr;
}

ScriptPlayer::StepResult ScriptPlayer::LoadStep(const json& step) {
  const auto& name = step["load"];
  if (!name.is_string() || name.get<std::string>().empty()) return StepResult::Fail("load must name a scene");
  StepResult loaded = Load(name.get<std::string>());
  if (loaded) Observed("load", name.get<std::string>());
  return loaded;
}

ScriptPlayer::StepResult ScriptPlayer::Load(const std::string& scene) {
  auto& scenes = platform::Engine::Current().scenes();
  if (!scenes.HasScene(scene)) return StepResult::Fail("no scene named \"" + scene + "\"");
  // The step itself does not wait for the scene. Later steps can follow in the same BeforeFrame,
  // so a script that depends on the new scene has to wait for it, for example with an until step.
  scenes.LoadSceneAsync(scene);
  return {};
}

ScriptPlayer::StepResult ScriptPlayer::InvokeStep(const json& step) {
  if (!step["invoke"].is_string()) return StepResult::Fail("invoke must be \"Type.Method\"");
  const std::string name = step["invoke"].get<std::string>();
  StepResult invoked = Invoke(name);
  if (invoked) Observed("invoke", name);
  return invoked;
}

ScriptPlayer::StepResult ScriptPlayer::Invoke(const std::string& name) {
  // Splits at the first dot, so "A.B.C" means type "A" and method "B.C".
  const auto dot = name.find('.');
  if (dot == std::string::npos) return StepResult::Fail("invoke must be \"Type.Method\", not \"" + name + "\"");
  const std::string type = name.substr(0, dot);
  const std::string method = name.substr(dot + 1);
  // Checked apart from the call, so a misspelt name is told from a known method that has no active
  // object to run on.
  if (!platform::Invokables::Has(type, method)) {
    std::string known;
    for (const auto& n : platform::Invokables::Names()) known += (known.empty() ? "" : ", ") + n;
    return StepResult::Fail("'" + name + "' is not an invokable method (known: " + known + ")");
  }
  if (!platform::Invokables::InvokeOnFirst(type, method))
    return StepResult::Fail("no active " + type + " to invoke " + method + " on");
  return {};
}

ScriptPlayer::StepResult ScriptPlayer::KeyStep(const json& step) {
  const auto& name = step["key"];
  if (!name.is_string()) return StepResult::Fail("key must be a key name such as \"K\" or \"F1\"");
  const auto code = platform::KeyCodeFromName(name.get<std::string>());
  if (!code || *code == platform::KeyCode::None)
    return StepResult::Fail("unknown key \"" + name.get<std::string>() + "\"");
  std::string state = "tap";
  if (step.contains("state")) {
    if (!step["state"].is_string()) return StepResult::Fail("key state must be \"down\", \"up\" or \"tap\"");
    state = step["state"].get<std::string>();
  }
  if (state == "tap") {
    platform::Input::InjectKey(*code, true);
    // Remembered so that the next BeforeFrame lets the key go: a tap stays down for one frame.
    tappedKeys_.push_back(static_cast<int>(*code));
  } else if (state == "down" || state == "up") {
    platform::Input::InjectKey(*code, state == "down");
  } else {
    return StepResult::Fail("key state must be \"down\", \"up\" or \"tap\", not \"" + state + "\"");
  }
  return {};
}

ScriptPlayer::StepResult ScriptPlayer::AddSteps(const std::string& text, const std::string& source) {
  // The whole text is parsed before anything is added, so one bad line leaves the current script
  // untouched.
  auto more = Script::Parse(text, source, kinds());
  if (!more) return StepResult::Fail(more);
  if (script_) {
    // A player that has run out of steps carries on with the new ones, because next_ stands just
    // past the old end. After a quit step it stays finished.
    script_->Append(std::move(more).value());
  } else {
    SetScript(std::move(more).value());
  }
  return {};
}

ScriptPlayer::Status ScriptPlayer::BeforeFrame(platform::Engine& engine) {
  // Comes before the finished test, so a key tapped by the script's very last step is released as
  // well.
  ReleaseTappedKeys(engine);
  if (!script_ || quit_) return Status::Finished;
  // Half a frame of tolerance keeps {"seconds":1} at exactly 60 headless frames.
  constexpr double SECONDS_TOLERANCE = 0.5 * platform::Engine::HEADLESS_FRAME_TIME;

  // A waiting step in progress.
  switch (wait_) {
    case Wait::None: break;
    case Wait::Frames:
      // The frame in which the step starts is already counted below. {"frames":3} leaves 2 then,
      // two more calls here return RunFrame, and the next one finds 0 and moves on: three frames
      // in all.
      if (framesLeft_-- > 0) return Status::RunFrame;
      break;
    case Wait::Seconds:
      // For 1 second at 60 frames each second the limit is about 0.992: 59 frames make 0.983 and
      // wait on, 60 make 1.0 and pass even if rounding leaves the sum slightly short.
      if (WaitedSeconds(engine) < waitFor_ - SECONDS_TOLERANCE) return Status::RunFrame;
      break;
    case Wait::Until:
      // Looked at before the time limit, so an event that arrives in the last permitted frame
      // still counts.
      if (untilSeen_) break;
      if (WaitedSeconds(engine) >= waitFor_) {
        return Fail(*waitingStep_,
                    "no '" + untilEvent_ + "' event within " + waitingStep_->value["timeout_s"].dump() + " s");
      }
      return Status::RunFrame;
  }
  if (wait_ == Wait::Until) {
    engine.trace().RemoveListener(traceListener_);
    traceListener_ = 0;
  }
  wait_ = Wait::None;

  // A gesture in progress: its next frame, or its end.
  if (!gesture_.empty()) {
    if (gestureNext_ < gesture_.size()) return RunGestureFrame();
    gesture_.clear();
    if (gestureFinish_) {
      // Emptied before it is called, so it runs once. If it succeeds, the following steps start in
      // this same call.
      const StepResult done = std::exchange(gestureFinish_, nullptr)();
      if (!done) return Fail(*gestureStep_, done.error());
    }
  }

  const auto& steps = script_->steps();
  // Steps that take no time run one after another within a single call, so a pointer move and a
  // key press can fall in the same frame.
  while (next_ < steps.size()) {
    // next_ moves on before the step runs, so the following call does not repeat it. The reference
    // stays valid if a handler appends steps, because they are kept in a deque.
    const ScriptStep& step = steps[next_++];
    const json& v = step.value;
    if (step.kind == "frames") {
      const auto frames = WholeMember(v, "frames", 0, MAX_RUN_FRAMES);
      if (!frames) {
        return Fail(step, "frames must be a whole number of frames from 0 to " + std::to_string(MAX_RUN_FRAMES));
      }
      framesLeft_ = *frames;
      if (framesLeft_ == 0) continue;
      wait_ = Wait::Frames;
      --framesLeft_;
      return Status::RunFrame;
    }
    if (step.kind == "seconds") {
      const auto s = NumberMember(v, "seconds", 0.0, MAX_RUN_SECONDS);
      if (!s) return Fail(step, "seconds must be a number of seconds from 0 to " + MaxSecondsText());
      // A wait of up to half a frame is skipped instead of costing a whole one; {"seconds":0.005}
      // passes straight on.
      if (*s <= SECONDS_TOLERANCE) continue;
      StartWait(engine, *s);
      wait_ = Wait::Seconds;
      return Status::RunFrame;
    }
    if (step.kind == "until") {
      if (!v["until"].is_string() || v["until"].get<std::string>().empty()) {
        return Fail(step, "until must name a trace event");
      }
      const auto timeout = NumberMember(v, "timeout_s", 0.0, MAX_RUN_SECONDS);
      if (!timeout || *timeout <= 0) {
        return Fail(step, "until needs timeout_s, a number of seconds above 0 and at most " + MaxSecondsText());
      }
      untilEvent_ = v["until"].get<std::string>();
      StartWait(engine, *timeout);
      untilSeen_ = false;
      // Listening starts here, so an event traced by an earlier step in the same call does not
      // satisfy the wait.
      traceListener_ = engine.trace().AddListener([this](std::string_view event, const std::string&) {
        if (event == untilEvent_) untilSeen_ = true;
      });
      wait_ = Wait::Until;
      waitingStep_ = &step;
      return Status::RunFrame;
    }
    // Parse admitted only kinds from the table, and handlers are added or replaced but not
    // removed, so a script parsed with kinds() finds its entry.
    const auto& handler = handlers_.at(step.kind);
    if (const StepResult done = handler(v); !done) {
      // A handler may have stored a gesture before it failed; none of its parts should run.
      gesture_.clear();
      return Fail(step, done.error());
    }
    if (quit_) return Status::Finished;
    // The handler started a gesture. Its first part runs for this very frame, and the step is kept
    // so that later errors can name its line.
    if (!gesture_.empty()) {
      gestureStep_ = &step;
      return RunGestureFrame();
    }
  }
  return Status::Finished;
}

}  // namespace app
