/*
 * Registers the "player" dump, which looks the figure up afresh at each call, so no pointer
 * outlives a level. It then follows the player's references to its parts and joins their values
 * into one JSON object.
 */
#include "app/PlayerDump.h"

#include <string>

#include "app/ScriptPlayer.h"
#include "gameplay/ForwardMovement.h"
#include "gameplay/HealPoints.h"
#include "gameplay/Player.h"
#include "gameplay/Ragdoll.h"
#include "gameplay/Speed.h"
#include "platform/base/JsonText.h"
#include "platform/objects/Objects.h"
#include "platform/objects/Transform.h"
#include "platform/runtime/Trace.h"

namespace app {

using platform::JsonVector;

void AddPlayerDump(ScriptPlayer& script) {
  script.AddDump("player", [](platform::TraceEvent& line) {
    const Player* player = platform::FindObjectOfType<Player>();
    if (!player) {
      line.Null("player");
      return;
    }
    const platform::Transform* t = player->transform();
    const HealPoints* health = player->HealPoints.Get();
    const ForwardMovement* forward = player->forwardMovement.Get();
    // Speed is reached through the forward movement, so when either is absent the speed is written
    // as null; absent health makes both health and max null.
    const Tumblekin::Scripts::Speed* speed = forward ? forward->speed.Get() : nullptr;
    const Ragdoll* ragdoll = player->ragdoll.Get();
    std::string json = "{\"position\":" + JsonVector(t->position()) + ",\"euler\":" + JsonVector(t->eulerAngles());
    json += ",\"health\":" + (health ? platform::JsonFloat(health->Current()) : std::string("null"));
    json += ",\"max\":" + (health ? platform::JsonFloat(health->max()) : std::string("null"));
    json += ",\"damageState\":\"" + DamageTypeName(player->damageState) + "\"";
    json += ",\"speed\":" + (speed ? platform::JsonFloat(speed->currentSpeed) : std::string("null"));
    // A missing ragdoll counts as not active and gives false, unlike the absent parts above, which
    // give null.
    json += std::string(",\"ragdoll\":") + (ragdoll && ragdoll->IsActive() ? "true" : "false") + "}";
    line.Raw("player", json);
  });
}

}  // namespace app
