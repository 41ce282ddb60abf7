/*
 * Raises the hub's goal event for whatever collider enters the trigger.
 */
#include "gameplay/GoalArea.h"

#include "gameplay/GameplayEvents.h"

void GoalArea::OnTriggerEnter(platform::Collider&) {
  if (GameplayEvents* events = GameplayEvents::instance()) events->OnPlayerReachesGoal.Raise();
}
