#pragma once
// {"dump":"player"}: the figure as a trace line {"event":"dump","player":{"position":[x,y,z],
// "euler":[x,y,z],"health":H,"max":M,"damageState":"Fire","speed":S,"ragdoll":false}} (the
// root of the figure, its health, elemental state, current run speed and whether its ragdoll
// is simulated); "player" is null while no level runs.

namespace app {

class ScriptPlayer;

void AddPlayerDump(ScriptPlayer& player);

}  // namespace app
