#pragma once
// SideWalker: steers the figure across the track by horizontal drags.
//
// Drag deltas (InputManager's OnDragEvDelta) move a target across the track, kept as a
// fraction targetSideValue (0 is the left limit x = -2, 1 the right limit x = 2): the screen
// band between sideOffsets pixels from either edge spans the whole track, so a drag across
// the band moves the target across the track, and the target stops at the edges.
//
// Every frame (an UpdateService action), while the primary pointer is held and the debug
// menu is closed, the object's x glides towards the target with a critically damped spring
// of smooth time GlobalVariables::inputSensibility, and the object turns towards the side it
// moves to (yaw 20 degrees per world unit still to go). The frame the pointer is released,
// the target restarts from wherever the object is and the spring's velocity is dropped.
// With the pointer up the object keeps its x and rotation.
//
// Registered from creation; Stop and Resume switch the drag listening and the glide off
// and on (Resume while running registers both a second time).

#include "platform/base/Math.h"
#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"

namespace Tumblekin::Scripts {

class SideWalker : public platform::Component {
 public:
  static constexpr float LEFT_LIMIT = -2.0f;
  static constexpr float RIGHT_LIMIT = 2.0f;

  float LeftLimit() const { return LEFT_LIMIT; }
  float RightLimit() const { return RIGHT_LIMIT; }
  float Sensibility() const;

  // targetSideValue = Remap(x, -2, 2, 0, 1), not clamped.
  void UpdateXValueBasedOnPosition();
  void Stop();
  void Resume();

  // For tools (the autoplay bot, the player dump) and tests.
  float TargetSideValue() const { return targetSideValue; }
  float SideOffsets() const { return sideOffsets; }

  void Awake() override { Init(); }

  static void Describe(platform::TypeDescription<SideWalker>& type) {
    type.Field("sideOffsets", &SideWalker::sideOffsets);
  }

 private:
  void Init();
  void OnDragEventHandler(platform::Vector2 delta);
  void UpdateFinalPosition();

  float sideOffsets = 0.0f;  // pixels left out of the drag band on each side
  platform::Vector3 currentPositionUpdateVelocity{0.0f};
  platform::Vector3 targetPosition{0.0f};
  float targetSideValue = 0.5f;
};

}  // namespace Tumblekin::Scripts
