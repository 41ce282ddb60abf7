#pragma once
// ScrollRect: a vertical scroll view. Its own rectangle is the viewport; `content` (a child
// RectTransform anchored to the viewport's top, pivot at its top) holds the items and moves
// up and down inside it. Elements inside are drawn and hit only within the viewport.
//
// The scroll offset is how far the content's top is above the viewport's top, in canvas
// units: 0 shows the top of the content, maxScrollOffset() its bottom. A content anchored to
// the viewport's top (the usual) has its anchoredPosition.y as the offset. One anchored
// elsewhere (docked to the bottom) rests where its anchors put it while it fits; taller
// than the viewport, it starts where it rests (its bottom in view) and scrolls over its
// whole height like any other. It stays within those bounds; a content
// that shrinks pulls the offset back. onValueChanged reports every change of the offset
// with the vertical normalized position (1 at the top, 0 at the bottom), also when code
// sets it; an offset that does not change reports nothing.
//
// Input: dragging the content moves it with the finger and, with inertia, lets it glide on
// after the finger lifts, slowing by decelerationRate per second (a finger held still
// before lifting leaves no glide); the mouse wheel moves it scrollSensitivity canvas units
// per notch. A drag that begins on a control inside goes to the control until it moves
// past the drag threshold; a control that does not take vertical drags (a slider, a
// button, a toggle) then leaves it to the scroll view. With `vertical` off the scroll
// view refuses drags and ignores the wheel: scrolling is off.

#include "platform/base/Event.h"
#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"
#include "platform/objects/Ref.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"

namespace platform {

// final: found by one type comparison in the lookups that run every frame (DynamicCast).
class ScrollRect final : public Component,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
 public:
  Event<float> onValueChanged;
  Ref<RectTransform> content;
  bool vertical = true;  // scrolling on or off
  bool inertia = true;
  float decelerationRate = 0.135f;  // the share of the glide's speed left after a second
  float scrollSensitivity = 60.0f;  // canvas units per wheel notch

  float scrollOffset() const;
  void SetScrollOffset(float offset);
  float maxScrollOffset() const;
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float position);
  // Brings a descendant's rectangle fully into view (if it can be), moving as little as needed.
  void ScrollIntoView(const RectTransform& item);

  // The glide's speed in canvas units per second (positive: content moving up).
  float velocity() const { return velocity_; }
  void StopMovement() { velocity_ = 0.0f; }
  bool isDragging() const { return dragging_; }
  // The viewport in screen pixels.
  Rect viewportRect() const;
  // Whether a scroll view that scrolls holds the object (below it): where a control leaves
  // vertical drags to the list.
  static bool ScrollsAround(const GameObject& object);

  // After the layout groups (which run at -100), so that the bounds are this frame's.
  int ExecutionOrder() const override { return 100; }
  void LateUpdate() override;
  void OnDisable() override;

  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnScroll(PointerEventData& eventData) override;

  static void Describe(TypeDescription<ScrollRect>& type) {
    type.Field("content", &ScrollRect::content)
        .Field("vertical", &ScrollRect::vertical)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
  }

 private:
  float UnitsPerPixel() const;
  // The offset at which the content sits where its anchors put it (anchoredPosition.y 0).
  float restOffset() const;

  bool dragging_ = false;
  float velocity_ = 0.0f;
  float previousOffset_ = 0.0f;    // the offset at the previous LateUpdate, for the speed
  float lastDragMoveTime_ = 0.0f;  // unscaled time of the drag's last movement
};

}  // namespace platform
