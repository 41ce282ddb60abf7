/*
 * Runs a state machine over the controller's shared data. Each Tick takes at most one transition,
 * applies the tracks at the current state time, and only then advances that time, so a new state
 * is first shown at time 0. Enter resolves the track targets once, and Apply relies on that list
 * matching the state's tracks index by index.
 */
#include "platform/animation/Animator.h"

#include <cmath>

#include "platform/animation/AnimationSystem.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Transform.h"
#include "platform/ui/Graphic.h"

namespace platform {

int Animator::StringToHash(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (char c : name) {
    // The cast keeps bytes above 127 from being sign-extended into the hash.
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

float Animator::Parameter(int id) const {
  // A value that was set wins over the controller's default; an unknown id reads as 0.
  if (auto it = parameters_.find(id); it != parameters_.end()) return it->second;
  if (controller) {
    for (const auto& p : controller->parameters()) {
      if (p.id == id) return p.defaultValue;
    }
  }
  return 0.0f;
}

std::string Animator::currentState() const {
  if (!entered_ || state_ < 0) return {};
  return entered_->states()[static_cast<std::size_t>(state_)].name;
}

void Animator::OnEnable() { AnimationSystem::Current().Add(this); }

bool Animator::Holds(const AnimatorController::Condition& c) const {
  using Kind = AnimatorController::Condition::Kind;
  const float v = Parameter(c.parameter);
  switch (c.kind) {
    case Kind::Trigger: return v != 0.0f;
    // Both sides are compared as truth values, so any nonzero number counts as true.
    case Kind::BoolEquals: return (v != 0.0f) == (c.value != 0.0f);
    case Kind::FloatGreater: return v > c.value;
    case Kind::FloatLess: return v < c.value;
  }
  return false;
}

void Animator::Enter(int state) {
  entered_ = controller.get();
  state_ = state;
  stateTime_ = 0.0f;
  // Minus one marks that nothing of this state has been shown, which blocks exit-time transitions
  // until Apply has run.
  appliedTime_ = -1.0f;
  targets_.clear();
  for (const auto& track : entered_->states()[static_cast<std::size_t>(state)].tracks) {
    Transform* t = transform();
    std::string path = track.target;
    // Walks one path part at a time: "Body/Arm" finds Body, then Arm below it. An empty path means
    // the animator's own object, and a missing part leaves a null target.
    while (t && !path.empty()) {
      const auto slash = path.find('/');
      t = t->Find(path.substr(0, slash));
      path = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    }
    targets_.emplace_back(t ? t->gameObject() : nullptr);
  }
}

void Animator::Tick(float dt) {
  if (!controller) return;
  // Also true after the controller was swapped: the new one starts at its entry state, while
  // parameters keep their values.
  if (entered_ != controller.get()) Enter(controller->entry());

  const auto& state = entered_->states()[static_cast<std::size_t>(state_)];
  for (const auto& transition : entered_->transitions()) {
    if (transition.from >= 0 && transition.from != state_) continue;
    if (transition.from < 0 && transition.to == state_) continue;  // "any" does not re-enter its target
    // Exit time: the state's last frame has been shown (its end applied in an earlier step).
    if (transition.exitTime && (appliedTime_ < 0.0f || appliedTime_ + 1e-4f < state.duration)) continue;
    bool holds = true;
    for (const auto& c : transition.conditions) holds = holds && Holds(c);
    if (!holds) continue;
    // Triggers are cleared only for the transition taken, so one tested by a rejected transition
    // stays set.
    for (const auto& c : transition.conditions) {
      if (c.kind == AnimatorController::Condition::Kind::Trigger) parameters_[c.parameter] = 0.0f;
    }
    Enter(transition.to);
    // The first match in list order wins.
    break;
  }
  Apply();
  appliedTime_ = stateTime_;
  // Fetched again because Enter may have changed the state.
  const auto& now = entered_->states()[static_cast<std::size_t>(state_)];
  float rate = now.speed;
  if (now.speedParameter) rate *= Parameter(*now.speedParameter);
  stateTime_ += dt * rate;
  if (now.loop && now.duration > 0.0f) {
    stateTime_ = std::fmod(stateTime_, now.duration);
    // fmod keeps the sign: with duration 2, a time of -0.5 becomes 1.5.
    if (stateTime_ < 0.0f) stateTime_ += now.duration;  // a negative speed plays backwards
  } else if (stateTime_ < 0.0f) {
    stateTime_ = 0.0f;
  }
}

namespace {
// Every Graphic on the object, without building a list: Apply runs at every frame.
template <class Fn>
void ForEachGraphic(GameObject& object, Fn&& fn) {
  for (const auto& component : object.components()) {
    if (auto* graphic = dynamic_cast<Graphic*>(component.get())) fn(*graphic);
  }
}
}  // namespace

void Animator::Apply() {
  using Property = AnimatorController::Property;
  const auto& state = entered_->states()[static_cast<std::size_t>(state_)];
  for (std::size_t i = 0; i < state.tracks.size(); ++i) {
    GameObject* target = targets_[i].Get();
    if (!target) continue;
    const auto& track = state.tracks[i];
    // Linear between the keys around the state's time, held before the first and after the last.
    float v[4] = {0, 0, 0, 0};
    const auto& keys = track.keys;
    std::size_t k = 0;
    while (k + 1 < keys.size() && keys[k + 1].time <= stateTime_) ++k;
    const auto& a = keys[k];
    const auto& b = keys[std::min(k + 1, keys.size() - 1)];
    float t = 0.0f;
    // Keys at 1 s with 10 and 3 s with 20 give t 0.25 and value 12.5 at 1.5 s. Before the first
    // key, or at the last, t stays 0.
    if (stateTime_ > a.time && b.time > a.time) t = std::min(1.0f, (stateTime_ - a.time) / (b.time - a.time));
    for (int n = 0; n < track.width; ++n) v[n] = a.value[n] + (b.value[n] - a.value[n]) * t;

    Transform* tr = target->transform();
    switch (track.property) {
      case Property::Position: tr->SetLocalPosition({v[0], v[1], v[2]}); break;
      // Angles are blended as plain numbers, so 350 to 10 turns back through 180.
      case Property::Rotation: tr->SetLocalEulerAngles({v[0], v[1], v[2]}); break;
      case Property::Scale: tr->SetLocalScale({v[0], v[1], v[2]}); break;
      case Property::Color:
        ForEachGraphic(*target, [&](Graphic& g) { g.color = Color(v[0], v[1], v[2], v[3]); });
        break;
      case Property::Alpha: ForEachGraphic(*target, [&](Graphic& g) { g.color.a = v[0]; }); break;
    }
  }
}

}  // namespace platform
