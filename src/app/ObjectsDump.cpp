/*
 * Registers the "objects" dump, whose callback asks for the live object count anew at each dump,
 * keeping nothing between.
 */
#include "app/ObjectsDump.h"

#include <string>

#include "app/ScriptPlayer.h"
#include "platform/objects/Object.h"
#include "platform/runtime/Trace.h"

namespace app {

void AddObjectsDump(ScriptPlayer& player) {
  player.AddDump("objects", [](platform::TraceEvent& line) {
    line.Raw("objects", "{\"alive\":" + std::to_string(platform::Object::AliveCount()) + "}");
  });
}

}  // namespace app
