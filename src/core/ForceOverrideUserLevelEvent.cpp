#include "core/ForceOverrideUserLevelEvent.h"

#include "platform/Trace.h"

void ForceOverrideUserLevelEvent::TraceFields(platform::TraceEvent& line) const {
  line.Int("LevelsToModify", levelsToModify_);
}
