#pragma once
// SwitchToken: draws an on/off switch. Every frame the handle and the background colour move a
// fraction of the way towards the toggle's state (the frame's unscaled duration times
// switchSpeed, at most all of it), and snap onto it once the handle is within 2 units. Unscaled
// time: the switch animates also while the game's time is slowed or stopped.
//
// The handle and the two rest positions are siblings under the switch, so "position" is their
// anchored position in that shared parent (canvas units).

#include "platform/base/Color.h"
#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

class SwitchToken : public platform::Component {
 public:
  static constexpr float SNAP_DISTANCE = 2.0f;

  platform::Toggle* SwitchToggle() const { return switchToggle.Get(); }

  // Handle and background exactly at the toggle's state, at once.
  void InstantUpdateVisualSwitch();
  void Update() override;

  static void Describe(platform::TypeDescription<SwitchToken>& type);

 private:
  platform::RectTransform* Target() const;
  platform::Color TargetColor() const;
  platform::RectTransform* Handle() const;

  platform::Color offColor{0.78f, 0.78f, 0.8f, 1.0f};
  platform::Color onColor{0.2f, 0.78f, 0.35f, 1.0f};
  platform::Ref<platform::Image> switchBackgroundImage;
  float switchSpeed = 10.0f;  // per second
  platform::Ref<platform::RectTransform> onPosition;
  platform::Ref<platform::RectTransform> offPosition;
  platform::Ref<platform::GameObject> switchHandle;
  platform::Ref<platform::Toggle> switchToggle;
};
