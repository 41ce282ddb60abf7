#pragma once
// ReplayState: the hash a replay checks every 60 frames, with a hash of each part, so a
// replay that diverges can say what differed.
//
// Parts: "figure" (the figure's position and rotation, exact bits), "health" (its current
// and largest health), "random" (the engine generator's state), "level" (the stored
// level), "frame" (the frame count). Each is the 64-bit FNV-1a hash of its bytes, in hex;
// the state's hash hashes the parts' hashes in that order.

#include <cstdint>

#include "app/Replay.h"

namespace platform {
class Engine;
}

namespace app {

ReplayHash HashReplayState(platform::Engine& engine);

}  // namespace app
