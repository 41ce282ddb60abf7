/*
 * Turns queued input events into a state that stays fixed for a frame. The Queue methods only
 * collect; BeginFrame clears the last frame's results, then replays keys and text, scroll and
 * pointers in that order. Held keys and pointers that are down carry over between frames, while
 * presses, releases, text and events last for one. The static Input class reads and feeds the
 * InputState of the current Runtime.
 */
#include "platform/runtime/Input.h"

#include <algorithm>
#include <utility>

#include "platform/runtime/Runtime.h"

namespace platform {

// The range check comes first because bitset::test throws for a position outside the set.
bool InputState::Test(const std::bitset<KEY_SLOTS>& bits, KeyCode key) {
  const int index = static_cast<int>(key);
  return index > 0 && index < KEY_SLOTS && bits.test(static_cast<std::size_t>(index));
}

void InputState::QueueKey(KeyCode key, bool down) { queuedKeys_.push_back({key, down, {}}); }

void InputState::QueueText(std::string_view text) {
  // Text shares the key queue, marked by KeyCode::None, so typing order survives: "ab", Backspace,
  // "c" becomes "ab\bc".
  if (!text.empty()) queuedKeys_.push_back({KeyCode::None, false, std::string(text)});
}

void InputState::QueueScroll(Vector2 delta) { queuedScroll_ += delta; }

void InputState::QueuePointer(int id, PointerPhase phase, Vector2 position) {
  queuedPointers_.push_back({id, phase, position});
}

// Only changes count: a repeated down while held adds no press and no '\b'. A down and an up
// within one frame set both pressed and released and leave the key not held.
void InputState::ApplyKey(KeyCode key, bool down) {
  const int index = static_cast<int>(key);
  if (index <= 0 || index >= KEY_SLOTS) return;
  const auto i = static_cast<std::size_t>(index);
  if (down && !held_.test(i)) {
    pressed_.set(i);
    if (key == KeyCode::Backspace) frameText_ += '\b';
    if (key == KeyCode::Return) frameText_ += '\n';
  }
  if (!down && held_.test(i)) released_.set(i);
  held_.set(i, down);
}

// Drops only what is waiting; keys held and pointers down stay as they are.
void InputState::DiscardQueued() {
  queuedKeys_.clear();
  queuedPointers_.clear();
  queuedScroll_ = Vector2(0.0f);
}

void InputState::BeginFrame() {
  pressed_.reset();
  released_.reset();
  frameEvents_.clear();
  frameText_.clear();
  for (const auto& k : queuedKeys_) {
    if (k.key == KeyCode::None) {
      frameText_ += k.text;
    } else {
      ApplyKey(k.key, k.down);
    }
  }
  queuedKeys_.clear();
  frameScroll_ = std::exchange(queuedScroll_, Vector2(0.0f));

  for (const auto& e : queuedPointers_) {
    auto it = std::find_if(down_.begin(), down_.end(), [&](const PointerState& p) { return p.id == e.id; });
    switch (e.phase) {
      case PointerPhase::Down:
        // This continue leaves the loop step, not just the switch, so the repeat produces neither
        // a Mouse0 press nor a frame event.
        if (it != down_.end()) continue;  // already down: a repeated press is not a new one
        down_.push_back({e.id, e.position, true});
        break;
      case PointerPhase::Move:
        // A move of a pointer that is not down is still reported below, but does not enter down_.
        if (it != down_.end()) it->position = e.position;
        break;
      case PointerPhase::Up:
        if (it == down_.end()) continue;  // never pressed: nothing to release
        down_.erase(it);
        break;
    }
    // Pointer 0 doubles as the mouse: it sets the primary position, and its down and up act as
    // Mouse0.
    if (e.id == 0) {
      primaryPosition_ = e.position;
      if (e.phase != PointerPhase::Move) ApplyKey(KeyCode::Mouse0, e.phase == PointerPhase::Down);
    }
    frameEvents_.push_back(e);
  }
  queuedPointers_.clear();
}

namespace {
InputState& I() { return Runtime::Current().input(); }
// Relies on the mouse key codes being consecutive: button 1 gives the code right after Mouse0.
KeyCode MouseKey(int button) { return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button); }
}  // namespace

bool Input::GetKey(KeyCode key) { return I().GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { return I().GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return I().GetKeyUp(key); }
Vector3 Input::mousePosition() {
  const Vector2 p = I().pointerPosition();
  return {p.x, p.y, 0.0f};
}
bool Input::GetMouseButton(int button) { return I().GetKey(MouseKey(button)); }
bool Input::GetMouseButtonDown(int button) { return I().GetKeyDown(MouseKey(button)); }
bool Input::GetMouseButtonUp(int button) { return I().GetKeyUp(MouseKey(button)); }
int Input::touchCount() { return static_cast<int>(I().pointersDown().size()); }
const std::vector<PointerEvent>& Input::pointerEvents() { return I().pointerEvents(); }
const std::string& Input::inputString() { return I().inputString(); }
Vector2 Input::mouseScrollDelta() { return I().mouseScrollDelta(); }
// Injected input goes through the same queues, so it shows only after the next BeginFrame.
void Input::InjectKey(KeyCode key, bool down) { I().QueueKey(key, down); }
void Input::InjectText(std::string_view text) { I().QueueText(text); }
void Input::InjectScroll(Vector2 delta) { I().QueueScroll(delta); }
void Input::InjectPointer(int id, PointerPhase phase, Vector2 position) { I().QueuePointer(id, phase, position); }

}  // namespace platform
