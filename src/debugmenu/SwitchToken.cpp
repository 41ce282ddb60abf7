/*
 * Brings a switch's handle and background colour to the state of its toggle, by one step per frame
 * in Update or in one go in InstantUpdateVisualSwitch. Both ask Target and TargetColor for the
 * goal at each call and keep no on/off state here, so a toggle flipped halfway simply turns the
 * movement around from where the handle is.
 */
#include "debugmenu/SwitchToken.h"

#include <glm/geometric.hpp>

#include "platform/base/Math.h"
#include "platform/runtime/Time.h"

using platform::Color;
using platform::RectTransform;

// A missing toggle counts as off, here and in TargetColor. The result is null when the chosen
// position is gone, so callers check it.
RectTransform* SwitchToken::Target() const {
  const platform::Toggle* toggle = switchToggle.Get();
  return (toggle && toggle->isOn() ? onPosition : offPosition).Get();
}

Color SwitchToken::TargetColor() const {
  const platform::Toggle* toggle = switchToggle.Get();
  return toggle && toggle->isOn() ? onColor : offColor;
}

RectTransform* SwitchToken::Handle() const {
  platform::GameObject* handle = switchHandle.Get();
  // Null also when the handle's transform is not a RectTransform.
  return handle ? dynamic_cast<RectTransform*>(handle->transform()) : nullptr;
}

void SwitchToken::InstantUpdateVisualSwitch() {
  RectTransform* handle = Handle();
  RectTransform* target = Target();
  if (handle && target) handle->anchoredPosition = target->anchoredPosition;
  if (platform::Image* background = switchBackgroundImage.Get()) background->color = TargetColor();
}

void SwitchToken::Update() {
  RectTransform* handle = Handle();
  RectTransform* target = Target();
  if (!handle || !target) return;
  // With switchSpeed 10, a frame of 0.02 s gives 0.2, so a handle 100 units away moves to 80, then
  // 64. A frame of 0.5 s would give 5; the clamp to 1 lands it on the goal instead of far past it.
  const float t = platform::Mathf::Clamp01(platform::Time::unscaledDeltaTime() * switchSpeed);
  const platform::Vector2 goal = target->anchoredPosition;
  handle->anchoredPosition += (goal - handle->anchoredPosition) * t;
  const Color goalColor = TargetColor();
  platform::Image* background = switchBackgroundImage.Get();
  if (background) {
    Color& c = background->color;
    c = {c.r + (goalColor.r - c.r) * t, c.g + (goalColor.g - c.g) * t, c.b + (goalColor.b - c.b) * t,
         c.a + (goalColor.a - c.a) * t};
  }
  // Each step covers only a share of the remaining gap, so the steps alone would creep up on the
  // goal. The handle's distance decides for the colour as well.
  if (glm::distance(handle->anchoredPosition, goal) <= SNAP_DISTANCE) {
    handle->anchoredPosition = goal;
    if (background) background->color = goalColor;
  }
}

void SwitchToken::Describe(platform::TypeDescription<SwitchToken>& type) {
  type.Field("offColor", &SwitchToken::offColor)
      .Field("onColor", &SwitchToken::onColor)
      .Required("switchBackgroundImage", &SwitchToken::switchBackgroundImage)
      .Field("switchSpeed", &SwitchToken::switchSpeed)
      .Required("onPosition", &SwitchToken::onPosition)
      .Required("offPosition", &SwitchToken::offPosition)
      .Required("switchHandle", &SwitchToken::switchHandle)
      .Required("switchToggle", &SwitchToken::switchToggle);
}
