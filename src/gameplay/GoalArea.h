#pragma once
// GoalArea: the goal of a layout, on a trigger collider. Every collider that enters it
// raises OnPlayerReachesGoal on the level's hub (which loses the level, the first time).

#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"

class GoalArea : public platform::Component {
 public:
  void OnTriggerEnter(platform::Collider& other) override;

  static void Describe(platform::TypeDescription<GoalArea>&) {}
};
