#pragma once
// ScriptPlayer: carries out a Script between the frames of a run.
//
// Before each frame the player runs the steps that take no time (pointer, key, quit, and
// the kinds other areas register) until it reaches one that waits: {"frames":N},
// {"seconds":S} or {"until":"<trace event>","timeout_s":S}. {"press":"Continue"} clicks the
// active button labelled so; {"invoke":"Type.Method"} calls an invokable method on the
// first active component of that type; {"load":"Level1"} loads a scene as the game does
// (single mode, completing in a later frame). A step that cannot be done
// fails the run with a message naming the script line. The waits are bounded as --frames
// is (StepNumbers.h): up to MAX_RUN_FRAMES frames, MAX_RUN_SECONDS seconds; a larger one
// fails at once, with its range in the message.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/Script.h"
#include "platform/base/Result.h"

namespace platform {
class Button;
class Engine;
class TraceEvent;
}  // namespace platform

namespace app {

class ScriptPlayer {
 public:
  // Carries out one immediate step; fails with what went wrong (the player adds the script
  // line).
  using StepResult = platform::Result<void>;
  using StepHandler = std::function<StepResult(const nlohmann::json& step)>;

  ScriptPlayer();
  ~ScriptPlayer();

  void AddStep(const std::string& kind, StepHandler handler);
  // Steps that act over several frames (a drag, a held press) hand the player one action
  // per frame from inside their handler: the player runs frames[0] before the next frame,
  // frames[1] before the one after, and so on, then `finish` (which may report what went
  // wrong) before the script goes on. An action's failure fails the run at the step's line.
  using GestureFrame = std::function<StepResult()>;
  void StartGesture(std::vector<GestureFrame> frames, GestureFrame finish = nullptr);
  // Called by a gesture's action: that action runs again before the frame after this one
  // (a finger that holds still until something has happened, such as time passing).
  void RepeatGestureFrame() { repeatFrame_ = true; }
  // {"dump":WHAT}: writes one trace line {"event":"dump", ...} whose members the writer adds.
  // Other areas add what they can dump; a name added again replaces the earlier writer.
  using DumpWriter = std::function<void(platform::TraceEvent& line)>;
  void AddDump(const std::string& what, DumpWriter writer);
  // The button {"press":caption} presses: the first active one, in hierarchy order, whose
  // label (a Text on it or below it) reads caption. Null when there is none.
  static platform::Button* FindButton(const std::string& caption);
  std::set<std::string> kinds() const;

  // What the press, invoke and load steps do to the game without going through input, or
  // why it cannot be done. A replay plays recorded ones back with these.
  static StepResult Press(const std::string& caption);
  static StepResult Invoke(const std::string& typeAndMethod);
  static StepResult Load(const std::string& scene);
  // Hears every press, invoke and load a step did ("press", "invoke", "load" and the
  // caption, method or scene), right after it was done: a recording takes them down.
  using ActionObserver = std::function<void(const std::string& kind, const std::string& argument)>;
  void SetActionObserver(ActionObserver observer) { actionObserver_ = std::move(observer); }

  // Starts the script from its first step.
  void SetScript(Script script);
  // Steps given while the run goes on (a page's automation): JSON lines as in a script,
  // run after the steps already there. Fails with what is wrong with the text.
  StepResult AddSteps(const std::string& text, const std::string& source);

  enum class Status { RunFrame, Finished, Failed };
  // Call before every frame: runs immediate steps, then says whether to run a frame.
  Status BeforeFrame(platform::Engine& engine);
  const std::string& error() const { return error_; }

 private:
  Status Fail(const ScriptStep& step, const std::string& what);
  void ReleaseTappedKeys(platform::Engine& engine);
  StepResult PointerStep(const nlohmann::json& step);
  StepResult KeyStep(const nlohmann::json& step);
  StepResult PressStep(const nlohmann::json& step);
  StepResult InvokeStep(const nlohmann::json& step);
  StepResult LoadStep(const nlohmann::json& step);
  void Observed(const char* kind, const std::string& argument) const {
    if (actionObserver_) actionObserver_(kind, argument);
  }
  StepResult DumpStep(const nlohmann::json& step) const;

  std::map<std::string, StepHandler> handlers_;
  std::map<std::string, DumpWriter> dumps_;
  std::optional<Script> script_;
  std::size_t next_ = 0;
  std::string error_;

  // The waiting step in progress.
  enum class Wait { None, Frames, Seconds, Until };
  Wait wait_ = Wait::None;
  long long framesLeft_ = 0;
  // Seconds a "seconds" or "until" wait lasts, and how long it has lasted: game time while
  // it moves, real time while it stands still (Pause Game, a time scale of 0), so that a
  // wait ends and a timeout fires even then.
  void StartWait(platform::Engine& engine, double seconds);
  double WaitedSeconds(platform::Engine& engine);
  double waitFor_ = 0.0;
  double waited_ = 0.0;
  double waitGameTime_ = 0.0;
  double waitRealTime_ = 0.0;
  std::string untilEvent_;
  bool untilSeen_ = false;
  std::size_t traceListener_ = 0;
  const ScriptStep* waitingStep_ = nullptr;

  // The gesture in progress, and the step it belongs to.
  Status RunGestureFrame();
  std::vector<GestureFrame> gesture_;
  GestureFrame gestureFinish_;
  std::size_t gestureNext_ = 0;
  const ScriptStep* gestureStep_ = nullptr;
  bool repeatFrame_ = false;

  std::vector<int> tappedKeys_;  // keys pressed by {"key":K}, released after one frame
  bool quit_ = false;
  ActionObserver actionObserver_;
};

}  // namespace app
