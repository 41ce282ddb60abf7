/*
 * Writes the event's level change into its trace line.
 */
#include "core/ForceOverrideUserLevelEvent.h"

#include "platform/runtime/Trace.h"

void ForceOverrideUserLevelEvent::TraceFields(platform::TraceEvent& line) const {
  line.Int("LevelsToModify", levelsToModify_);
}
