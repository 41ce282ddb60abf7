#pragma once
// {"dump":"objects"}: how many engine objects (scene objects, components, data assets) are
// alive, as a trace line {"event":"dump","objects":{"alive":N}}. Soak runs compare it level
// by level: a count that keeps growing is a leak.

namespace app {

class ScriptPlayer;

void AddObjectsDump(ScriptPlayer& player);

}  // namespace app
