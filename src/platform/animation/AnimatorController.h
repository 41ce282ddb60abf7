#pragma once
// AnimatorController: states, transitions on parameters and simple tracks, read from a data
// file (assets/animators/<name>.json) and shared by every Animator that names it.
//
//   {"parameters": [{"name": "DoTransitionOut", "type": "trigger"},
//                   {"name": "Speed", "type": "float", "default": 1}],
//    "entry": "Open",
//    "states": [{"name": "Open", "duration": 0.7,
//                "tracks": [{"property": "scale", "keys": [[0, 0.8], [0.7, 1]]}]},
//               {"name": "Shown"},
//               {"name": "Close", "duration": 0.7, "loop": false,
//                "tracks": [{"target": "Panel", "property": "alpha", "keys": [[0, 1], [0.7, 0]]}]}],
//    "transitions": [{"from": "Open", "to": "Shown", "exitTime": true},
//                    {"from": "any", "to": "Close", "when": [{"parameter": "DoTransitionOut"}]}]}
//
// Track properties: "position", "rotation" (Euler degrees), "scale" (one number for all
// axes, or three), "color" (of a Graphic), "alpha" (of a Graphic). A track's target is a
// path of child names below the animator's object ("" for the object itself). Keys are
// [time, value...] in seconds, sampled linearly and held at the ends.
// Conditions: a trigger (consumed when its transition fires), a bool ({"equals": true}),
// a float ({"greater": x} or {"less": x}). Transitions are tried in file order.
// A state may play faster or slower: "speed": 1.5, and "speedParameter": "Speed" (a float
// parameter) multiplies it at every step, so a run cycle can follow the run speed.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Result.h"
#include "platform/data/FieldCodec.h"

namespace platform {

class AnimatorController {
 public:
  enum class ParameterType { Trigger, Bool, Float };
  struct Parameter {
    std::string name;
    int id = 0;
    ParameterType type = ParameterType::Trigger;
    float defaultValue = 0.0f;
  };
  enum class Property { Position, Rotation, Scale, Color, Alpha };
  struct Key {
    float time = 0.0f;
    float value[4] = {0, 0, 0, 0};
  };
  struct Track {
    std::string target;  // child path, "" for the animator's object
    Property property = Property::Scale;
    int width = 1;  // values per key
    std::vector<Key> keys;
  };
  struct State {
    std::string name;
    float duration = 0.0f;  // 0: a state that only holds
    bool loop = false;
    float speed = 1.0f;                 // state time runs at this many seconds per second
    std::optional<int> speedParameter;  // a float parameter that multiplies speed
    std::vector<Track> tracks;
  };
  struct Condition {
    int parameter = 0;
    enum class Kind { Trigger, BoolEquals, FloatGreater, FloatLess } kind = Kind::Trigger;
    float value = 0.0f;
  };
  struct Transition {
    int from = -1;  // state index; -1: any state
    int to = 0;
    bool exitTime = false;  // only once the state's duration has passed
    std::vector<Condition> conditions;
  };

  // What a controller file holds, in file order.
  struct Parts {
    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;
    int entry = 0;  // state index
  };

  // Loads and checks a controller file, once per run: the engine's asset cache keeps it for
  // every later use (until its files are forgotten). Fails with the file's name and the
  // place that is wrong.
  static Result<std::shared_ptr<const AnimatorController>> Load(const std::string& relativePath);

  const std::vector<Parameter>& parameters() const { return parts_.parameters; }
  const std::vector<State>& states() const { return parts_.states; }
  const std::vector<Transition>& transitions() const { return parts_.transitions; }
  int entry() const { return parts_.entry; }
  int StateIndex(const std::string& name) const;

 private:
  Parts parts_;
};

using AnimatorControllerRef = std::shared_ptr<const AnimatorController>;

template <>
struct FieldCodec<AnimatorControllerRef> {
  static Result<void> Read(const nlohmann::json& value, AnimatorControllerRef& out, LoadContext&) {
    if (value.is_null()) {
      out = nullptr;
      return {};
    }
    if (!value.is_string()) return Result<void>::Fail("expected the path of an animator controller file");
    auto loaded = AnimatorController::Load(value.get<std::string>());
    if (!loaded) return Result<void>::Fail(loaded);
    out = std::move(loaded).value();
    return {};
  }
};

}  // namespace platform
