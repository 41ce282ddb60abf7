#include "platform/animation/AnimatorController.h"

#include <map>

#include <nlohmann/json.hpp>

#include "platform/animation/Animator.h"
#include "platform/data/SceneFile.h"

namespace platform {

using nlohmann::json;

namespace {
struct Reader {
  std::string file;

  [[noreturn]] void Fail(const std::string& what) const { throw AssetError(file + ": " + what); }

  const json& Member(const json& object, const char* key, const std::string& where) const {
    auto it = object.find(key);
    if (it == object.end()) Fail(where + ": needs \"" + key + "\"");
    return *it;
  }
  std::string String(const json& value, const std::string& where) const {
    if (!value.is_string()) Fail(where + ": expected a string");
    return value.get<std::string>();
  }
  float Number(const json& value, const std::string& where) const {
    if (!value.is_number()) Fail(where + ": expected a number");
    return value.get<float>();
  }
};
}  // namespace

int AnimatorController::StateIndex(const std::string& name) const {
  for (std::size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& relativePath,
                                                                   std::string& error) {
  static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
  if (auto it = cache.find(relativePath); it != cache.end()) return it->second;
  try {
    const json& doc = SceneFile::ReadJson(relativePath);
    Reader r{relativePath};
    if (!doc.is_object()) r.Fail("an animator controller is an object");
    auto controller = std::make_shared<AnimatorController>();

    if (auto params = doc.find("parameters"); params != doc.end()) {
      if (!params->is_array()) r.Fail("parameters must be an array");
      for (std::size_t i = 0; i < params->size(); ++i) {
        const json& p = (*params)[i];
        const std::string where = "parameters[" + std::to_string(i) + "]";
        if (!p.is_object()) r.Fail(where + ": expected an object");
        Parameter parameter;
        parameter.name = r.String(r.Member(p, "name", where), where + ".name");
        parameter.id = Animator::StringToHash(parameter.name);
        const std::string type = r.String(r.Member(p, "type", where), where + ".type");
        if (type == "trigger") {
          parameter.type = ParameterType::Trigger;
        } else if (type == "bool") {
          parameter.type = ParameterType::Bool;
        } else if (type == "float") {
          parameter.type = ParameterType::Float;
        } else {
          r.Fail(where + ".type: expected \"trigger\", \"bool\" or \"float\"");
        }
        if (p.contains("default")) {
          parameter.defaultValue =
              p["default"].is_boolean() ? (p["default"].get<bool>() ? 1.0f : 0.0f) : r.Number(p["default"], where + ".default");
        }
        controller->parameters_.push_back(parameter);
      }
    }

    const json& states = r.Member(doc, "states", "the controller");
    if (!states.is_array() || states.empty()) r.Fail("states must be a non-empty array");
    for (std::size_t i = 0; i < states.size(); ++i) {
      const json& s = states[i];
      const std::string where = "states[" + std::to_string(i) + "]";
      if (!s.is_object()) r.Fail(where + ": expected an object");
      State state;
      state.name = r.String(r.Member(s, "name", where), where + ".name");
      if (s.contains("duration")) state.duration = r.Number(s["duration"], where + ".duration");
      if (state.duration < 0.0f) r.Fail(where + ".duration: must not be negative");
      if (s.contains("loop")) state.loop = s["loop"].is_boolean() && s["loop"].get<bool>();
      if (s.contains("speed")) state.speed = r.Number(s["speed"], where + ".speed");
      if (auto sp = s.find("speedParameter"); sp != s.end()) {
        const std::string name = r.String(*sp, where + ".speedParameter");
        const Parameter* parameter = nullptr;
        for (const auto& p : controller->parameters_) {
          if (p.name == name) parameter = &p;
        }
        if (!parameter || parameter->type != ParameterType::Float) {
          r.Fail(where + ".speedParameter: no float parameter named '" + name + "'");
        }
        state.speedParameter = parameter->id;
      }
      if (auto tracks = s.find("tracks"); tracks != s.end()) {
        if (!tracks->is_array()) r.Fail(where + ".tracks must be an array");
        for (std::size_t k = 0; k < tracks->size(); ++k) {
          const json& t = (*tracks)[k];
          const std::string tw = where + ".tracks[" + std::to_string(k) + "]";
          if (!t.is_object()) r.Fail(tw + ": expected an object");
          Track track;
          if (t.contains("target")) track.target = r.String(t["target"], tw + ".target");
          const std::string property = r.String(r.Member(t, "property", tw), tw + ".property");
          static const std::map<std::string, std::pair<Property, int>> properties = {
              {"position", {Property::Position, 3}}, {"rotation", {Property::Rotation, 3}},
              {"scale", {Property::Scale, 3}},       {"color", {Property::Color, 4}},
              {"alpha", {Property::Alpha, 1}}};
          auto found = properties.find(property);
          if (found == properties.end()) r.Fail(tw + ".property: unknown property '" + property + "'");
          track.property = found->second.first;
          track.width = found->second.second;
          const json& keys = r.Member(t, "keys", tw);
          if (!keys.is_array() || keys.empty()) r.Fail(tw + ".keys must be a non-empty array");
          for (std::size_t n = 0; n < keys.size(); ++n) {
            const json& key = keys[n];
            const std::string kw = tw + ".keys[" + std::to_string(n) + "]";
            // A scale key may give one number for all three axes.
            const bool uniform = track.property == Property::Scale && key.is_array() && key.size() == 2;
            const std::size_t expected = static_cast<std::size_t>(track.width) + 1;
            if (!key.is_array() || (key.size() != expected && !uniform)) {
              r.Fail(kw + ": expected [time, " + std::to_string(track.width) + " value(s)]");
            }
            Key parsed;
            parsed.time = r.Number(key[0], kw);
            for (int v = 0; v < track.width; ++v) {
              parsed.value[v] = r.Number(key[uniform ? 1 : static_cast<std::size_t>(v) + 1], kw);
            }
            if (!track.keys.empty() && parsed.time < track.keys.back().time) r.Fail(kw + ": keys must be in time order");
            track.keys.push_back(parsed);
          }
          state.tracks.push_back(std::move(track));
        }
      }
      if (controller->StateIndex(state.name) >= 0) r.Fail(where + ": state '" + state.name + "' is defined twice");
      controller->states_.push_back(std::move(state));
    }

    if (doc.contains("entry")) {
      controller->entry_ = controller->StateIndex(r.String(doc["entry"], "entry"));
      if (controller->entry_ < 0) r.Fail("entry: no state named '" + doc["entry"].get<std::string>() + "'");
    }

    if (auto transitions = doc.find("transitions"); transitions != doc.end()) {
      if (!transitions->is_array()) r.Fail("transitions must be an array");
      for (std::size_t i = 0; i < transitions->size(); ++i) {
        const json& t = (*transitions)[i];
        const std::string where = "transitions[" + std::to_string(i) + "]";
        if (!t.is_object()) r.Fail(where + ": expected an object");
        Transition transition;
        const std::string from = r.String(r.Member(t, "from", where), where + ".from");
        transition.from = from == "any" ? -1 : controller->StateIndex(from);
        if (from != "any" && transition.from < 0) r.Fail(where + ".from: no state named '" + from + "'");
        const std::string to = r.String(r.Member(t, "to", where), where + ".to");
        transition.to = controller->StateIndex(to);
        if (transition.to < 0) r.Fail(where + ".to: no state named '" + to + "'");
        transition.exitTime = t.contains("exitTime") && t["exitTime"].is_boolean() && t["exitTime"].get<bool>();
        if (auto when = t.find("when"); when != t.end()) {
          if (!when->is_array()) r.Fail(where + ".when must be an array");
          for (const json& c : *when) {
            if (!c.is_object()) r.Fail(where + ".when: expected objects");
            const std::string name = r.String(r.Member(c, "parameter", where), where + ".when.parameter");
            const Parameter* parameter = nullptr;
            for (const auto& p : controller->parameters_) {
              if (p.name == name) parameter = &p;
            }
            if (!parameter) r.Fail(where + ".when: no parameter named '" + name + "'");
            Condition condition;
            condition.parameter = parameter->id;
            if (parameter->type == ParameterType::Trigger) {
              condition.kind = Condition::Kind::Trigger;
            } else if (parameter->type == ParameterType::Bool) {
              condition.kind = Condition::Kind::BoolEquals;
              condition.value = !c.contains("equals") || (c["equals"].is_boolean() && c["equals"].get<bool>()) ? 1.0f : 0.0f;
            } else if (c.contains("greater")) {
              condition.kind = Condition::Kind::FloatGreater;
              condition.value = r.Number(c["greater"], where + ".when.greater");
            } else {
              condition.kind = Condition::Kind::FloatLess;
              condition.value = r.Number(r.Member(c, "less", where), where + ".when.less");
            }
            transition.conditions.push_back(condition);
          }
        }
        if (!transition.exitTime && transition.conditions.empty()) {
          r.Fail(where + ": a transition needs conditions or exitTime");
        }
        controller->transitions_.push_back(std::move(transition));
      }
    }
    cache.emplace(relativePath, controller);
    return controller;
  } catch (const AssetError& e) {
    error = e.what();
    return nullptr;
  }
}

}  // namespace platform
