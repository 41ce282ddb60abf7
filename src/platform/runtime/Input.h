#pragma once
// Input: keys by code and pointers (mouse or touches) in screen pixels, origin at the
// bottom-left corner, y up.
//
// Everything that reaches the game is queued first, by the window layer or by injection
// (tests, scripts), and applied at step 1 of the next frame, which also fixes this frame's
// edges: GetKeyDown / GetKeyUp are true for exactly the frame in which the change was taken.
// Pointer 0 is the primary pointer; its button is also KeyCode::Mouse0.

#include <bitset>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "platform/runtime/KeyCode.h"

namespace platform {

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
  int id = 0;
  PointerPhase phase = PointerPhase::Move;
  Vector2 position{0.0f};
};

struct PointerState {
  int id = 0;
  Vector2 position{0.0f};
  bool down = false;
};

class InputState {
 public:
  void QueueKey(KeyCode key, bool down);
  void QueuePointer(int id, PointerPhase phase, Vector2 position);
  // Typed text (UTF-8), as the platform's text input delivers it.
  void QueueText(std::string_view text);
  // Mouse wheel movement in notches (y up: away from the user).
  void QueueScroll(Vector2 delta);

  // Frame step 1: applies the queue in order and records this frame's edges.
  void BeginFrame();

  // What waits for the next frame's step 1, each queue in its order (replays record it),
  // and a way to drop it (a replay feeds recorded input in place of live input). Keys and
  // text share one queue: an entry with key None is text.
  struct QueuedKey {
    KeyCode key;
    bool down;
    std::string text;
  };
  const std::vector<QueuedKey>& queuedKeys() const { return queuedKeys_; }
  const std::vector<PointerEvent>& queuedPointers() const { return queuedPointers_; }
  Vector2 queuedScroll() const { return queuedScroll_; }
  void DiscardQueued();

  bool GetKey(KeyCode key) const { return Test(held_, key); }
  bool GetKeyDown(KeyCode key) const { return Test(pressed_, key); }
  bool GetKeyUp(KeyCode key) const { return Test(released_, key); }

  // The primary pointer's last known position.
  Vector2 pointerPosition() const { return primaryPosition_; }
  // This frame's pointer notifications, in the order they happened.
  const std::vector<PointerEvent>& pointerEvents() const { return frameEvents_; }
  // Pointers currently pressed.
  const std::vector<PointerState>& pointersDown() const { return down_; }
  // This frame's typed text in the order it came, with '\b' for each press of Backspace
  // and '\n' for each press of Return, so that edits and text keep their order.
  const std::string& inputString() const { return frameText_; }
  // This frame's wheel movement.
  Vector2 mouseScrollDelta() const { return frameScroll_; }

 private:
  static constexpr int KEY_SLOTS = 512;
  static bool Test(const std::bitset<KEY_SLOTS>& bits, KeyCode key);
  void ApplyKey(KeyCode key, bool down);

  // Keys and text share one queue, so that a Backspace between two typed letters stays
  // between them.
  std::vector<QueuedKey> queuedKeys_;
  std::string frameText_;
  Vector2 queuedScroll_{0.0f};
  Vector2 frameScroll_{0.0f};
  std::vector<PointerEvent> queuedPointers_;
  std::vector<PointerEvent> frameEvents_;
  std::vector<PointerState> down_;
  std::bitset<KEY_SLOTS> held_, pressed_, released_;
  Vector2 primaryPosition_{0.0f};
};

class Input {
 public:
  Input() = delete;

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // Primary pointer position in pixels; z is 0.
  static Vector3 mousePosition();
  // Button 0 is the primary pointer.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static int touchCount();
  static const std::vector<PointerEvent>& pointerEvents();
  // This frame's typed text: '\b' for Backspace, '\n' for Return (see InputState).
  static const std::string& inputString();
  static Vector2 mouseScrollDelta();

  // Injection, taken at the next frame's step 1.
  static void InjectKey(KeyCode key, bool down);
  static void InjectPointer(int id, PointerPhase phase, Vector2 position);
  static void InjectText(std::string_view text);
  static void InjectScroll(Vector2 delta);
};

}  // namespace platform
