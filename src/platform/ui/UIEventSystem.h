#pragma once
// UIEventSystem: turns the frame's pointer notifications into notifications of UI elements
// (frame step 5). Owned by the Engine.
//
// Hit test: the topmost raycast target under the pointer: an active, enabled Graphic with
// raycastTarget set whose rectangle holds the point, the highest canvas sortingOrder
// first, then the last in hierarchy order (drawn last, so on top). A raycast target takes
// the pointer whether or not it handles anything; what no element covers reaches nothing,
// so the game's full-screen input surface sits at the bottom and gets what no control takes.
// The receiver of each notification is found from the hit object up (PointerHandlers.h).
//
// Per pointer, in the order the notifications happened:
//   down  pointer enter/exit as the hovered object changes; OnPointerDown on the pressed
//         element (the one with a down handler, or else a click handler); the drag
//         candidate is the element with a drag handler.
//   move  enter/exit; once the pointer is DRAG_THRESHOLD pixels from where it went down,
//         OnBeginDrag on the drag candidate, which may refuse it (PointerEventData::
//         dragRefused) and so pass it to the next drag handler above; a pressed element
//         that does not take the drag gets its OnPointerUp at once and no click; then,
//         while dragging, OnDrag on every move.
//   wheel OnScroll on the scroll handler under the primary pointer.
// Hit tests honour clipping: an element inside a ScrollRect is hit only within the
// scroll view's rectangle.
//   up    OnPointerUp on the pressed element; OnPointerClick if the pointer is still over
//         it and no other element took the drag; OnEndDrag if dragging; then exit, since a
//         lifted finger hovers over nothing.
// Elements destroyed or deactivated in the middle of a gesture get nothing more.
//
// What can be hit: the system keeps the list of enabled, active graphics (each adds itself
// in OnEnable and leaves in OnDisable, which destruction and deactivation call first), in no
// particular order; a hit test walks that list alone. Among the graphics under the point
// with the highest sortingOrder, the one later in hierarchy order wins, found by comparing
// the candidates' places in the tree, so re-parenting and sibling moves need no upkeep. The
// engine makes its system current, and graphics enabled while no system is current are in
// no list. Nothing a hit test calls enables or disables anything, so the list does not
// change while it is walked.

#include <vector>

#include "platform/base/CurrentInstance.h"
#include "platform/objects/Ref.h"
#include "platform/runtime/Input.h"
#include "platform/ui/PointerEventData.h"

namespace platform {

class GameObject;
class Component;
class Graphic;

class UIEventSystem : public CurrentInstance<UIEventSystem> {
 public:
  static constexpr float DRAG_THRESHOLD = 10.0f;  // pixels from the press position

  // Frame step 5: the pointer notifications in order, then the wheel's movement (if any)
  // to the scroll handler under scrollPosition.
  void Process(const std::vector<PointerEvent>& events, Vector2 scrollDelta = Vector2(0.0f),
               Vector2 scrollPosition = Vector2(0.0f));

  UIEventSystem() = default;
  ~UIEventSystem();
  UIEventSystem(const UIEventSystem&) = delete;
  UIEventSystem& operator=(const UIEventSystem&) = delete;

  // The object of the topmost raycast target under the point (screen pixels), or null
  // (also when no system is current).
  static GameObject* Raycast(Vector2 screenPoint);

  // The list of what can be hit (see above); Graphic's OnEnable and OnDisable keep it.
  void AddHitTarget(Graphic& graphic);
  void RemoveHitTarget(Graphic& graphic);
  std::size_t hitTargetCount() const { return hitTargets_.size(); }

  // The pointers being tracked (pressed or hovering).
  std::size_t pointerCount() const { return pointers_.size(); }

 private:
  struct Pointer {
    PointerEventData data;
    bool down = false;
    bool eligibleForClick = false;
    Ref<GameObject> press;  // receives up and click
    Ref<GameObject> drag;   // receives the drag notifications
    Ref<GameObject> hover;  // the object under the pointer
  };

  Pointer& Get(int id);
  void Down(Pointer& pointer, Vector2 position);
  void Move(Pointer& pointer, Vector2 position);
  void Up(Pointer& pointer, Vector2 position);
  void Hover(Pointer& pointer, GameObject* hit);

  GameObject* HitTest(Vector2 screenPoint) const;

  std::vector<Pointer> pointers_;
  std::vector<Graphic*> hitTargets_;  // enabled, active graphics; each knows its index
};

}  // namespace platform
