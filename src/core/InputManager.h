#pragma once
// InputManager: turns the UI event system's pointer notifications on the input surface
// into gesture events: tap, release, hold, swipe, drag and drag delta.
//
// It sits on the full-screen input surface (a transparent raycast target at the bottom of
// the UI), so it gets the pointers that no control takes. Positions and vectors are
// screen pixels, x to the right, y up. One InputManager serves the whole run: the first one
// created becomes Instance() and persists across scene loads; a later one destroys its own
// object (at the end of the frame) and does nothing else.
//
// For one press, drag and lift the events come in this order: OnTapEv; OnHoldEv once per
// frame from the next frame on; OnDragEv then OnDragEvDelta for every drag movement; on
// lift the hold stops, then OnReleaseEv; then OnSwipeEv, since the event system ends a drag
// after the pointer's up. A second pointer pressing while one is held raises nothing, and
// the up of any pointer that pressed on the surface ends the hold.
//
// Each raise also writes a trace line: tap, release, swipe (direction), drag and drag_delta
// (x, y). The hold step is not traced (it comes every frame).

#include "core/SwipeType.h"
#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"
#include "platform/ui/PointerHandlers.h"

class InputManager : public platform::Component,
                     public platform::IPointerDownHandler,
                     public platform::IPointerUpHandler,
                     public platform::IBeginDragHandler,
                     public platform::IDragHandler,
                     public platform::IEndDragHandler {
 public:
  platform::Event<> OnTapEv;                         // pointer down
  platform::Event<> OnReleaseEv;                     // pointer up
  platform::Event<> OnHoldEv;                        // once per frame while held
  platform::Event<SwipeType> OnSwipeEv;              // end of a drag
  platform::Event<platform::Vector2> OnDragEv;       // displacement from where the drag began
  platform::Event<platform::Vector2> OnDragEvDelta;  // movement since the previous notification

  static InputManager* Instance();

  float minSwipeDistance = 50.0f;             // pixels an axis must exceed for a swipe to have a direction
  bool isHolding = false;                     // between an accepted pointer down and the next pointer up
  platform::Vector2 startDragPosition{0.0f};  // reference point of drag vectors and swipes

  // Drops the subscribers of every event but OnDragEvDelta.
  void Clear();

  void Awake() override;

  void OnPointerDown(platform::PointerEventData& eventData) override;
  void OnPointerUp(platform::PointerEventData& eventData) override;
  void OnBeginDrag(platform::PointerEventData& eventData) override;
  void OnDrag(platform::PointerEventData& eventData) override;
  void OnEndDrag(platform::PointerEventData& eventData) override;

  // The swipe of a drag from start to end (pixels) with the given minimum distance.
  static SwipeType SwipeOf(platform::Vector2 start, platform::Vector2 end, float minSwipeDistance);

  static void Describe(platform::TypeDescription<InputManager>& type) {
    type.Field("minSwipeDistance", &InputManager::minSwipeDistance);
  }

 private:
  // The hold step, run every frame by UpdateService while the pointer is held.
  void HoldUpdate();
};
