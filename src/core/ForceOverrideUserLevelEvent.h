#pragma once
// ForceOverrideUserLevelEvent: asks the user progress to move the stored level by
// LevelsToModify (+1 after a won level, -1 or +1 from the debug menu).

#include "core/GameEvent.h"

class ForceOverrideUserLevelEvent final : public EventSystem::GameEvent {
 public:
  explicit ForceOverrideUserLevelEvent(int levelsToModify) : levelsToModify_(levelsToModify) {}

  // Set once at construction.
  int LevelsToModify() const { return levelsToModify_; }

  void TraceFields(platform::TraceEvent& line) const override;

 private:
  int levelsToModify_;
};
