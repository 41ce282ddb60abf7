/*
 * Scrolls by writing one number, the content's anchoredPosition.y. Drags, the wheel, glides and
 * calls from code end in SetScrollOffset, which clamps, writes and raises the event. The drag
 * handlers move the content at once; LateUpdate measures the speed during a drag and spends it as
 * a glide once dragging_ is off. velocity_ and previousOffset_ carry that speed from frame to
 * frame.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/objects/GameObject.h"
#include "platform/runtime/Time.h"

namespace platform {

namespace {
// Below this speed (canvas units per second) a glide stops.
constexpr float STOP_SPEED = 1.0f;
// A drag whose finger was still this long before lifting leaves no glide.
constexpr float STILL_BEFORE_LIFT = 0.1f;
}  // namespace

Rect ScrollRect::viewportRect() const {
  const auto* rt = dynamic_cast<const RectTransform*>(transform());
  return rt ? rt->screenRect() : Rect{};
}

// The search starts at the parent, so a scroll view on the object itself does not count. One that
// is disabled or not vertical is passed over and the search goes on outwards.
bool ScrollRect::ScrollsAround(const GameObject& object) {
  for (const GameObject* o = object.parent(); o; o = o->parent()) {
    const auto* scroll = o->GetComponent<ScrollRect>();
    if (scroll && scroll->isActiveAndEnabled() && scroll->vertical) return true;
  }
  return false;
}

float ScrollRect::UnitsPerPixel() const {
  const auto* rt = dynamic_cast<const RectTransform*>(transform());
  const float scale = rt ? rt->scaleFactor() : 1.0f;
  // A scale of 2 gives 0.5 units per pixel; a scale of zero or less falls back to 1 and avoids the
  // division.
  return scale > 0.0f ? 1.0f / scale : 1.0f;
}

float ScrollRect::restOffset() const {
  const auto* rt = dynamic_cast<const RectTransform*>(transform());
  if (!content || !rt) return 0.0f;
  const Rect c = content->canvasRect();
  const Rect view = rt->canvasRect();
  // Taking anchoredPosition.y out makes the result independent of the current scroll: a content
  // top at 900 with position 100 and a viewport top at 500 rests at 300.
  const float rest = (c.y + c.height - content->anchoredPosition.y) - (view.y + view.height);
  return rest > 1e-3f ? rest : 0.0f;  // a top-anchored content rests at 0, rounding aside
}

float ScrollRect::scrollOffset() const { return content ? content->anchoredPosition.y + restOffset() : 0.0f; }

float ScrollRect::maxScrollOffset() const {
  const auto* rt = dynamic_cast<const RectTransform*>(transform());
  if (!content || !rt) return 0.0f;
  return std::max(0.0f, content->rect().height - rt->rect().height);
}

void ScrollRect::SetScrollOffset(float offset) {
  if (!content) return;
  const float clamped = std::clamp(offset, 0.0f, maxScrollOffset());
  // With a rest offset of 300, offset 0 is written as position -300 and offset 300 as position 0.
  const float position = clamped - restOffset();
  if (position == content->anchoredPosition.y) return;
  content->anchoredPosition.y = position;
  onValueChanged.Raise(verticalNormalizedPosition());
}

float ScrollRect::verticalNormalizedPosition() const {
  const float max = maxScrollOffset();
  return max > 0.0f ? 1.0f - scrollOffset() / max : 1.0f;
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
  SetScrollOffset((1.0f - std::clamp(position, 0.0f, 1.0f)) * maxScrollOffset());
}

// The top edge is tested first, so an item sticking out at both ends is aligned by its top. An
// item 40 pixels too high at scale 2 lowers the offset by 20.
void ScrollRect::ScrollIntoView(const RectTransform& item) {
  const Rect view = viewportRect();
  const Rect r = item.screenRect();
  const float unitsPerPixel = UnitsPerPixel();
  // Moving the content up by d units moves the item up by d pixels / unitsPerPixel.
  if (r.y + r.height > view.y + view.height) {
    SetScrollOffset(scrollOffset() - (r.y + r.height - (view.y + view.height)) * unitsPerPixel);
  } else if (r.y < view.y) {
    SetScrollOffset(scrollOffset() + (view.y - r.y) * unitsPerPixel);
  }
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  SetScrollOffset(scrollOffset());  // the content may have shrunk
  const float dt = Time::unscaledDeltaTime();
  if (dragging_) {
    if (dt > 0.0f) {
      const float speed = (scrollOffset() - previousOffset_) / dt;
      // Smooths out jitter: a frame of 0.02 s closes 20% of the gap to the measured speed, and the
      // cap at 1 prevents overshoot in frames longer than 0.1 s.
      velocity_ += (speed - velocity_) * std::min(1.0f, dt * 10.0f);
    }
  } else if (velocity_ != 0.0f) {
    if (!inertia || !vertical) {
      velocity_ = 0.0f;
    } else {
      const float before = scrollOffset();
      SetScrollOffset(before + velocity_ * dt);
      // Raising the rate to dt makes the slowing independent of the frame rate: two frames of 0.5
      // s slow as much as one of 1 s.
      velocity_ *= std::pow(decelerationRate, dt);
      // A glide that reaches an end or slows to nothing stops.
      if (scrollOffset() == before || std::abs(velocity_) < STOP_SPEED) velocity_ = 0.0f;
    }
  }
  previousOffset_ = scrollOffset();
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = 0.0f;
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (!vertical || !content) {
    eventData.dragRefused = true;
    return;
  }
  dragging_ = true;
  velocity_ = 0.0f;
  // Taken before the jump below, so that movement counts in the first speed measured.
  previousOffset_ = scrollOffset();
  lastDragMoveTime_ = Time::unscaledTime();
  // The threshold's worth of movement counts too: the content starts where the finger is.
  SetScrollOffset(scrollOffset() + (eventData.position.y - eventData.pressPosition.y) * UnitsPerPixel() -
                  eventData.delta.y * UnitsPerPixel());
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!dragging_) return;
  if (eventData.delta.y != 0.0f) lastDragMoveTime_ = Time::unscaledTime();
  SetScrollOffset(scrollOffset() + eventData.delta.y * UnitsPerPixel());
}

void ScrollRect::OnEndDrag(PointerEventData& /*eventData*/) {
  if (!dragging_) return;
  dragging_ = false;
  // The last movement at 5.0 s and the lift at 5.15 s leave no glide.
  if (Time::unscaledTime() - lastDragMoveTime_ >= STILL_BEFORE_LIFT) velocity_ = 0.0f;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
  if (!vertical || !content) return;
  velocity_ = 0.0f;
  // A positive wheel delta lowers the offset, towards the top of the content.
  SetScrollOffset(scrollOffset() - eventData.scrollDelta.y * scrollSensitivity);
}

}  // namespace platform
