#pragma once
// {"dump":"camera"}: the main camera as the player sees it, as a trace line
// {"event":"dump","camera":{"position":[x,y,z],"euler":[x,y,z],"fov":F}}; "camera" is null
// while there is no main camera.

namespace app {

class ScriptPlayer;

void AddCameraDump(ScriptPlayer& player);

}  // namespace app
