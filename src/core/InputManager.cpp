/*
 * Turns pointer callbacks into gesture events, tracing each gesture just before raising it. A
 * press stores its position, raises the tap and registers HoldUpdate with UpdateService; the lift
 * cancels that registration by binding an equal action again. OnBeginDrag then overwrites the
 * stored position, so OnDrag and OnEndDrag measure from where the drag began, not from the press.
 */
#include "core/InputManager.h"

#include <cmath>

#include "core/UpdateService.h"
#include "platform/objects/Objects.h"
#include "platform/objects/Ref.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Trace.h"

using platform::Bind;
using platform::PointerEventData;
using platform::TraceEvent;
using platform::Vector2;

namespace {
platform::Ref<InputManager> instance;

void TraceVector(const char* event, Vector2 v) { TraceEvent(event).Float("x", v.x).Float("y", v.y); }
}  // namespace

InputManager* InputManager::Instance() { return instance.Get(); }

void InputManager::Awake() {
  if (instance) {
    platform::Destroy(gameObject());
    // Returning before the assignment below keeps the first manager registered.
    return;
  }
  instance = this;
  platform::DontDestroyOnLoad(gameObject());
}

void InputManager::Clear() {
  OnTapEv.Clear();
  OnReleaseEv.Clear();
  OnHoldEv.Clear();
  OnSwipeEv.Clear();
  OnDragEv.Clear();
}

void InputManager::OnPointerDown(PointerEventData& /*eventData*/) {
  // A second registration of HoldUpdate would outlive the lift, because CancelAction drops one
  // routine per call.
  if (isHolding) return;
  const platform::Vector3 pointer = platform::Input::mousePosition();
  startDragPosition = {pointer.x, pointer.y};
  isHolding = true;
  TraceEvent("tap");
  OnTapEv.Raise();
  // Without a service there is no hold step; the gestures themselves still work.
  if (UpdateService* service = UpdateService::Instance())
    service->AddActionToUpdate(Bind<&InputManager::HoldUpdate>(this));
}

void InputManager::HoldUpdate() { OnHoldEv.Raise(); }

void InputManager::OnPointerUp(PointerEventData& /*eventData*/) {
  // Does nothing when no hold was recorded, for example when the press found no service.
  if (UpdateService* service = UpdateService::Instance()) service->CancelAction(Bind<&InputManager::HoldUpdate>(this));
  isHolding = false;
  TraceEvent("release");
  OnReleaseEv.Raise();
}

void InputManager::OnBeginDrag(PointerEventData& eventData) { startDragPosition = eventData.position; }

void InputManager::OnDrag(PointerEventData& eventData) {
  const Vector2 drag = eventData.position - startDragPosition;
  TraceVector("drag", drag);
  OnDragEv.Raise(drag);
  TraceVector("drag_delta", eventData.delta);
  OnDragEvDelta.Raise(eventData.delta);
}

// The axis with the larger movement decides. With a minimum of 50, a drag of (60, -80) passes the
// threshold, 60 is not above 80, and the negative y gives Down. A drag of (50, 0) gives None,
// since the comparison is strict.
SwipeType InputManager::SwipeOf(Vector2 start, Vector2 end, float minSwipeDistance) {
  const float dx = end.x - start.x;
  const float dy = end.y - start.y;
  if (std::abs(dx) > minSwipeDistance || std::abs(dy) > minSwipeDistance) {
    // Equal magnitudes count as vertical.
    if (std::abs(dx) > std::abs(dy)) return end.x >= start.x ? SwipeType::Right : SwipeType::Left;
    return end.y >= start.y ? SwipeType::Up : SwipeType::Down;
  }
  return SwipeType::None;
}

void InputManager::OnEndDrag(PointerEventData& eventData) {
  const SwipeType swipe = SwipeOf(startDragPosition, eventData.position, minSwipeDistance);
  TraceEvent("swipe").String("direction", SwipeTypeName(swipe));
  OnSwipeEv.Raise(swipe);
}
