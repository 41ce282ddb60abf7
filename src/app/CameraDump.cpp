/*
 * Adds a dump to the script player that looks up the main camera afresh on each run, so a camera
 * swap needs no new registration.
 */
#include "app/CameraDump.h"

#include <string>

#include "app/ScriptPlayer.h"
#include "platform/base/JsonText.h"
#include "platform/graphics/Camera.h"
#include "platform/objects/Transform.h"
#include "platform/runtime/Trace.h"

namespace app {

using platform::JsonVector;

void AddCameraDump(ScriptPlayer& player) {
  player.AddDump("camera", [](platform::TraceEvent& line) {
    const platform::Camera* camera = platform::Camera::main();
    if (!camera) {
      line.Null("camera");
      return;
    }
    const platform::Transform* pose = camera->transform();
    // Built by hand as JSON text, so quotes, commas and braces must pair up across these pieces.
    line.Raw("camera", "{\"position\":" + JsonVector(pose->position()) +
                           ",\"euler\":" + JsonVector(pose->eulerAngles()) +
                           ",\"fov\":" + platform::JsonFloat(camera->fieldOfView) + "}");
  });
}

}  // namespace app
