/*
 * Loads animator controllers from JSON and shares them through the asset cache. Load asks the
 * cache first; on a miss, ControllerReader checks the document and fills the new controller's
 * parts in place. Names of states and parameters are resolved to indices and ids while reading, so
 * playing needs no name lookups. Errors travel as AssetError inside the reader and leave Load as a
 * failed Result.
 */
#include "platform/animation/AnimatorController.h"

#include <map>

#include <nlohmann/json.hpp>

#include "platform/animation/Animator.h"
#include "platform/data/AssetCache.h"
#include "platform/data/SceneFile.h"

namespace platform {

using nlohmann::json;

namespace {

// Reads one controller file into a controller. Every reader names the place it reads
// ("states[1].tracks[0].keys[2]") and throws AssetError with the file's name on the first
// thing wrong; numbers and kinds are read by the scene file's own readers, so a controller
// and a scene refuse the same values with the same words.
class ControllerReader {
 public:
  // Keeps a reference to parts, so the controller being filled must outlive the reader.
  ControllerReader(std::string file, AnimatorController::Parts& parts) : file_(std::move(file)), parts_(parts) {}

  // The order matters: states look up their speed parameter, while the entry and the transitions
  // look up states, so each list must be complete before the next is read. Parameters, entry and
  // transitions may be left out, but at least one state is required.
  void Read(const json& doc) {
    if (!doc.is_object()) Fail("an animator controller is an object");
    if (auto params = doc.find("parameters"); params != doc.end()) {
      for (std::size_t i : Indices(*params, "parameters")) ReadParameter((*params)[i], Index("parameters", i));
    }
    const json& states = Member(doc, "states", "the controller");
    if (!states.is_array() || states.empty()) Fail("states must be a non-empty array");
    for (std::size_t i = 0; i < states.size(); ++i) ReadState(states[i], Index("states", i));
    if (doc.contains("entry")) {
      const std::string entry = String(doc["entry"], "entry");
      // Without an "entry" member, parts_.entry keeps the value it was created with.
      parts_.entry = StateIndex(entry);
      if (parts_.entry < 0) Fail("entry: no state named '" + entry + "'");
    }
    if (auto transitions = doc.find("transitions"); transitions != doc.end()) {
      for (std::size_t i : Indices(*transitions, "transitions")) {
        ReadTransition((*transitions)[i], Index("transitions", i));
      }
    }
  }

 private:
  using Parameter = AnimatorController::Parameter;
  using ParameterType = AnimatorController::ParameterType;

  void ReadParameter(const json& p, const std::string& where) {
    Object(p, where);
    Parameter parameter;
    parameter.name = String(Member(p, "name", where), where + ".name");
    // The same hash the Animator applies to names in its setters, so SetTrigger by name reaches
    // this parameter.
    parameter.id = Animator::StringToHash(parameter.name);
    const std::string type = String(Member(p, "type", where), where + ".type");
    if (type == "trigger") {
      parameter.type = ParameterType::Trigger;
    } else if (type == "bool") {
      parameter.type = ParameterType::Bool;
    } else if (type == "float") {
      parameter.type = ParameterType::Float;
    } else {
      Fail(where + ".type: expected \"trigger\", \"bool\" or \"float\"");
    }
    if (auto value = p.find("default"); value != p.end()) {
      // All parameter types share one float, so true becomes 1 and false 0; a number is also
      // accepted for any type. A trigger with a nonzero default therefore starts out set.
      parameter.defaultValue =
          value->is_boolean() ? (value->get<bool>() ? 1.0f : 0.0f) : Number(*value, where + ".default");
    }
    parts_.parameters.push_back(parameter);
  }

  void ReadState(const json& s, const std::string& where) {
    Object(s, where);
    AnimatorController::State state;
    state.name = String(Member(s, "name", where), where + ".name");
    if (s.contains("duration")) state.duration = Number(s["duration"], where + ".duration");
    // Zero is allowed: such a state does not wrap when looping, and its exit time is reached once
    // it has been applied.
    if (state.duration < 0.0f) Fail(where + ".duration: must not be negative");
    // Anything but a literal true, including a number or a string, reads as false without an
    // error.
    if (s.contains("loop")) state.loop = s["loop"].is_boolean() && s["loop"].get<bool>();
    if (s.contains("speed")) state.speed = Number(s["speed"], where + ".speed");
    if (auto sp = s.find("speedParameter"); sp != s.end()) {
      const std::string name = String(*sp, where + ".speedParameter");
      const Parameter* parameter = FindParameter(name);
      // The type is checked because the Animator multiplies the playing rate by this value; a
      // trigger or bool is refused here.
      if (!parameter || parameter->type != ParameterType::Float) {
        Fail(where + ".speedParameter: no float parameter named '" + name + "'");
      }
      state.speedParameter = parameter->id;
    }
    if (auto tracks = s.find("tracks"); tracks != s.end()) {
      for (std::size_t k : Indices(*tracks, where + ".tracks")) {
        state.tracks.push_back(ReadTrack((*tracks)[k], Index(where + ".tracks", k)));
      }
    }
    // Names must be unique because transitions and the entry refer to states by name. The check
    // comes before the push, so the state does not find itself.
    if (StateIndex(state.name) >= 0) Fail(where + ": state '" + state.name + "' is defined twice");
    parts_.states.push_back(std::move(state));
  }

  // Reads the property before the keys, since its width decides how many numbers each key must
  // hold. A missing target stays empty, which means the animator's own object.
  AnimatorController::Track ReadTrack(const json& t, const std::string& where) {
    using Property = AnimatorController::Property;
    static const std::map<std::string, std::pair<Property, int>> properties = {{"position", {Property::Position, 3}},
                                                                               {"rotation", {Property::Rotation, 3}},
                                                                               {"scale", {Property::Scale, 3}},
                                                                               {"color", {Property::Color, 4}},
                                                                               {"alpha", {Property::Alpha, 1}}};
    Object(t, where);
    AnimatorController::Track track;
    if (t.contains("target")) track.target = String(t["target"], where + ".target");
    const std::string property = String(Member(t, "property", where), where + ".property");
    auto found = properties.find(property);
    if (found == properties.end()) Fail(where + ".property: unknown property '" + property + "'");
    track.property = found->second.first;
    track.width = found->second.second;
    const json& keys = Member(t, "keys", where);
    if (!keys.is_array() || keys.empty()) Fail(where + ".keys must be a non-empty array");
    for (std::size_t n = 0; n < keys.size(); ++n) {
      AnimatorController::Key key = ReadKey(keys[n], track, Index(where + ".keys", n));
      // Apply searches the keys forward and needs them sorted. Equal times pass: with two keys at
      // 1 s, the later one takes over at 1 s, which makes a sudden jump.
      if (!track.keys.empty() && key.time < track.keys.back().time) {
        Fail(Index(where + ".keys", n) + ": keys must be in time order");
      }
      track.keys.push_back(key);
    }
    return track;
  }

  // [time, value...]; a scale key may give one number for all three axes.
  AnimatorController::Key ReadKey(const json& key, const AnimatorController::Track& track, const std::string& where) {
    // For a scale track, [0.5, 2] is uniform and gives 2, 2, 2, while [0.5, 1, 2, 3] sets the axes
    // separately. The width stays 3 in both cases, so Apply need not tell them apart.
    const bool uniform = track.property == AnimatorController::Property::Scale && key.is_array() && key.size() == 2;
    const std::size_t expected = static_cast<std::size_t>(track.width) + 1;
    if (!key.is_array() || (key.size() != expected && !uniform)) {
      Fail(where + ": expected [time, " + std::to_string(track.width) + " value(s)]");
    }
    AnimatorController::Key parsed;
    parsed.time = Number(key[0], where);
    for (int v = 0; v < track.width; ++v) {
      // Index 0 holds the time, so value v sits at v + 1; a uniform key reads index 1 for every
      // axis.
      parsed.value[v] = Number(key[uniform ? 1 : static_cast<std::size_t>(v) + 1], where);
    }
    return parsed;
  }

  // Resolves both ends to state indices. The list keeps the file's order, which is also the
  // priority order, as the Animator takes the first transition that holds.
  void ReadTransition(const json& t, const std::string& where) {
    Object(t, where);
    AnimatorController::Transition transition;
    const std::string from = String(Member(t, "from", where), where + ".from");
    // The word "any" is reserved here and stored as -1. StateIndex returns the same -1 for an
    // unknown name, so the next check must compare the word itself to tell the two apart.
    transition.from = from == "any" ? -1 : StateIndex(from);
    if (from != "any" && transition.from < 0) Fail(where + ".from: no state named '" + from + "'");
    const std::string to = String(Member(t, "to", where), where + ".to");
    transition.to = StateIndex(to);
    if (transition.to < 0) Fail(where + ".to: no state named '" + to + "'");
    transition.exitTime = t.contains("exitTime") && t["exitTime"].is_boolean() && t["exitTime"].get<bool>();
    if (auto when = t.find("when"); when != t.end()) {
      if (!when->is_array()) Fail(where + ".when must be an array");
      // Conditions are joined by "and": the Animator requires all of them to hold.
      for (const json& c : *when) transition.conditions.push_back(ReadCondition(c, where + ".when"));
    }
    // With neither, the transition would hold at every step, as an empty condition list counts as
    // true.
    if (!transition.exitTime && transition.conditions.empty())
      Fail(where + ": a transition needs conditions or exitTime");
    parts_.transitions.push_back(std::move(transition));
  }

  // The parameter's declared type chooses the kind of test, so the condition itself names no kind.
  AnimatorController::Condition ReadCondition(const json& c, const std::string& where) {
    using Kind = AnimatorController::Condition::Kind;
    if (!c.is_object()) Fail(where + ": expected objects");
    const std::string name = String(Member(c, "parameter", where), where + ".parameter");
    const Parameter* parameter = FindParameter(name);
    if (!parameter) Fail(where + ": no parameter named '" + name + "'");
    AnimatorController::Condition condition;
    condition.parameter = parameter->id;
    if (parameter->type == ParameterType::Trigger) {
      condition.kind = Kind::Trigger;
    } else if (parameter->type == ParameterType::Bool) {
      condition.kind = Kind::BoolEquals;
      // A missing "equals" means true, so naming the parameter is enough; "equals" set to false,
      // or to anything that is not a boolean, tests for false.
      condition.value = !c.contains("equals") || (c["equals"].is_boolean() && c["equals"].get<bool>()) ? 1.0f : 0.0f;
    } else if (c.contains("greater")) {
      condition.kind = Kind::FloatGreater;
      condition.value = Number(c["greater"], where + ".greater");
    } else {
      condition.kind = Kind::FloatLess;
      condition.value = Number(Member(c, "less", where), where + ".less");
    }
    return condition;
  }

  // The pointer leads into the parameter vector and would dangle if it grew; it is used only after
  // all parameters are read. When a name is repeated, the first entry is returned.
  const Parameter* FindParameter(const std::string& name) const {
    for (const auto& p : parts_.parameters) {
      if (p.name == name) return &p;
    }
    return nullptr;
  }
  // Searches only the states read so far, which is why transitions come last.
  int StateIndex(const std::string& name) const {
    for (std::size_t i = 0; i < parts_.states.size(); ++i) {
      if (parts_.states[i].name == name) return static_cast<int>(i);
    }
    return -1;
  }

  // Being noreturn, it lets callers use a checked value right after the test without an else
  // branch.
  [[noreturn]] void Fail(const std::string& what) const { throw AssetError(file_ + ": " + what); }
  static std::string Index(const std::string& list, std::size_t i) { return list + "[" + std::to_string(i) + "]"; }
  void Object(const json& value, const std::string& where) const {
    if (!value.is_object()) Fail(where + ": expected an object, got " + detail::KindOf(value));
  }
  // The indices of a member that must be an array.
  std::vector<std::size_t> Indices(const json& list, const std::string& where) const {
    // The check runs before the caller's loop starts, so a wrong type is reported instead of being
    // walked as an empty list.
    if (!list.is_array()) Fail(where + " must be an array");
    std::vector<std::size_t> indices(list.size());
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = i;
    return indices;
  }
  // Returns a reference into the document, which must stay alive while it is used.
  const json& Member(const json& object, const char* key, const std::string& where) const {
    auto it = object.find(key);
    if (it == object.end()) Fail(where + ": needs \"" + key + "\"");
    return *it;
  }
  std::string String(const json& value, const std::string& where) const {
    if (!value.is_string()) Fail(where + ": expected a string, got " + detail::KindOf(value));
    return value.get<std::string>();
  }
  float Number(const json& value, const std::string& where) const {
    float out = 0.0f;
    if (auto read = detail::ReadFloat(value, out); !read) Fail(where + ": " + read.error());
    return out;
  }

  std::string file_;
  AnimatorController::Parts& parts_;
};

}  // namespace

int AnimatorController::StateIndex(const std::string& name) const {
  for (std::size_t i = 0; i < parts_.states.size(); ++i) {
    if (parts_.states[i].name == name) return static_cast<int>(i);
  }
  // Callers must test for -1 before using the result as an index.
  return -1;
}

Result<AnimatorControllerRef> AnimatorController::Load(const std::string& relativePath) {
  AssetCache& cache = AssetCache::Current();
  const std::string key = SceneFile::FileKey(relativePath);
  // A kept controller is shared by all who load the same key, and the file is not read again.
  if (auto kept = cache.Kept<AnimatorController>(key)) return Result<AnimatorControllerRef>::Ok(kept);
  try {
    auto controller = std::make_shared<AnimatorController>();
    // If reading throws, the partly filled controller is dropped with its pointer and never
    // reaches the cache, so a later Load tries the file again.
    ControllerReader(relativePath, controller->parts_).Read(SceneFile::ReadJson(relativePath));
    cache.Keep<AnimatorController>(key, controller);
    return Result<AnimatorControllerRef>::Ok(std::move(controller));
  } catch (const AssetError& e) {
    return Result<AnimatorControllerRef>::Fail(e.what());
  }
}

}  // namespace platform
