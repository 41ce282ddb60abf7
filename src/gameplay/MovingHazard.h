#pragma once
// MovingHazard: moves its object (a car coming down the track, say) at a constant velocity
// once the runner comes within startDistance of it along the track, until it has travelled
// `distance`. With pingPong it then turns round and travels the same distance back, again and
// again (a barrel sliding across the track). The hazard itself is a child, so that its hit and
// shrink work as anywhere.

#include "platform/base/Math.h"
#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"
#include "platform/objects/Ref.h"
#include "platform/objects/Transform.h"

class MovingHazard : public platform::Component {
 public:
  platform::Vector3 velocity{0.0f, 0.0f, -3.0f};  // world units per second
  float distance = 6.0f;                          // world units travelled before it stops
  platform::Ref<platform::Transform> target;      // the runner, set in the scene
  float startDistance = 25.0f;                    // along z; without a target it starts at once
  bool pingPong = false;                          // back and forth for ever instead of stopping

  bool moving() const { return moving_; }
  float travelled() const { return travelled_; }

  void Update() override;

  static void Describe(platform::TypeDescription<MovingHazard>& type) {
    type.Field("velocity", &MovingHazard::velocity)
        .Field("distance", &MovingHazard::distance)
        .Required("target", &MovingHazard::target)
        .Field("startDistance", &MovingHazard::startDistance)
        .Field("pingPong", &MovingHazard::pingPong);
  }

 private:
  bool moving_ = false;
  float travelled_ = 0.0f;
};
