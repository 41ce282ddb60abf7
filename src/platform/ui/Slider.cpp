/*
 * Turns pointer positions into a value and the value into a handle position, both over the same
 * trackRect(). Taps, drags and new bounds go through SetValue, which constrains the value and
 * raises onValueChanged only if the result differs. A press stores grabOffset_, which MoveTo adds
 * to later positions, so OnPointerDown has to come before the click or drag it belongs to.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/objects/GameObject.h"
#include "platform/ui/ScrollRect.h"

namespace platform {

float Slider::Constrain(float value) const {
  if (wholeNumbers_) value = std::round(value);
  // Two plain tests stay defined when the bounds are crossed, as they can be between SetMinValue
  // and SetMaxValue; std::clamp would not.
  if (value < minValue_) return minValue_;
  if (value > maxValue_) return maxValue_;
  return value;
}

void Slider::SetValue(float value) {
  const float v = Constrain(value);
  if (v == value_) return;
  value_ = v;
  onValueChanged.Raise(v);
}

void Slider::Reconstrain() { SetValue(value_); }

void Slider::SetMinValue(float minValue) {
  if (minValue == minValue_) return;
  minValue_ = minValue;
  Reconstrain();
}

void Slider::SetMaxValue(float maxValue) {
  if (maxValue == maxValue_) return;
  maxValue_ = maxValue;
  Reconstrain();
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
  if (wholeNumbers == wholeNumbers_) return;
  wholeNumbers_ = wholeNumbers;
  Reconstrain();
}

float Slider::normalizedValue() const {
  if (!(maxValue_ > minValue_)) return 0.0f;
  return Mathf::Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue_ + Mathf::Clamp01(t) * (maxValue_ - minValue_)); }

Rect Slider::ScreenRect() const {
  const auto* rt = dynamic_cast<const RectTransform*>(transform());
  return rt ? rt->screenRect() : Rect{};
}

float Slider::handleRadius() const { return ScreenRect().height * handleSize * 0.5f; }

Rect Slider::trackRect() const {
  const Rect r = ScreenRect();
  const float h = r.height * trackThickness;
  const float inset = handleRadius();
  // A rectangle of 200 by 50 with the default shares has a radius of 18 and a track 164 wide and 8
  // high, starting 18 in and 21 up.
  return {r.x + inset, r.y + (r.height - h) * 0.5f, std::max(0.0f, r.width - 2.0f * inset), h};
}

float Slider::HandleXFor(float value) const {
  const Rect track = trackRect();
  const float range = maxValue_ - minValue_;
  const float t = range > 0.0f ? Mathf::Clamp01((value - minValue_) / range) : 0.0f;
  return track.x + t * track.width;
}

float Slider::ValueAtX(float x) const {
  const Rect track = trackRect();
  const float t = track.width > 0.0f ? Mathf::Clamp01((x - track.x) / track.width) : 0.0f;
  return minValue_ + t * (maxValue_ - minValue_);
}

Vector2 Slider::handleCenter() const {
  const Rect r = ScreenRect();
  return {HandleXFor(value_), r.y + r.height * 0.5f};
}

void Slider::MoveTo(Vector2 pointer) { SetValue(ValueAtX(pointer.x + grabOffset_)); }

void Slider::OnPointerDown(PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  // Grabbing the handle keeps it under the finger where it was taken; elsewhere the handle
  // comes to the finger.
  const Vector2 c = handleCenter();
  const float r = handleRadius();
  const Vector2 d = eventData.pressPosition - c;
  // A handle centred at 100 and pressed at 106 stores -6, so a pointer at 126 puts the centre at
  // 120.
  grabOffset_ = glm::dot(d, d) <= r * r ? c.x - eventData.pressPosition.x : 0.0f;
}

void Slider::OnPointerClick(PointerEventData& eventData) {
  if (IsInteractable()) MoveTo(eventData.position);
}

void Slider::OnBeginDrag(PointerEventData& eventData) {
  const Vector2 moved = eventData.position - eventData.pressPosition;
  // An exact diagonal stays with the slider. This comes before the interactable test, so a slider
  // that takes no input still gives up vertical drags.
  if (std::abs(moved.y) > std::abs(moved.x) && ScrollRect::ScrollsAround(*gameObject())) {
    eventData.dragRefused = true;  // the scroll view around it takes a vertical drag
    return;
  }
  if (!IsInteractable()) return;
  dragging_ = true;
}

void Slider::OnDrag(PointerEventData& eventData) {
  // Tested again on each move, since the slider can stop being interactable during a drag.
  if (dragging_ && IsInteractable()) MoveTo(eventData.position);
}

void Slider::OnEndDrag(PointerEventData& /*eventData*/) { dragging_ = false; }

void Slider::OnDisable() {
  Selectable::OnDisable();
  dragging_ = false;
}

}  // namespace platform
