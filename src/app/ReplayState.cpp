/*
 * Reduces the compared game state to hex hashes, one for each part and one over them all.
 * Recording and playback both call HashReplayState, so changing what is hashed, or in which order,
 * makes existing recordings diverge.
 */
#include "app/ReplayState.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "flow/DefaultUserData.h"
#include "flow/DefaultUserManager.h"
#include "gameplay/HealPoints.h"
#include "gameplay/Player.h"
#include "platform/engine/Engine.h"
#include "platform/objects/Objects.h"
#include "platform/objects/Transform.h"

namespace app {

namespace {

// A running hash: each byte is xored in, then multiplied modulo 2^64, so the order of calls
// matters. Given nothing, it yields its starting value.
class Fnv {
 public:
  void Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      hash_ ^= p[i];
      hash_ *= 1099511628211ull;
    }
  }
  template <class T>
  void Value(const T& v) {
    // The raw bytes are hashed, so 0.0f and -0.0f differ although they compare equal; a type with
    // padding would bring in unspecified bytes.
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &v, sizeof(T));
    Bytes(bytes, sizeof(T));
  }
  std::string Hex() const {
    // Sixteen zero-padded digits and the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
    return text;
  }

 private:
  std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace

ReplayHash HashReplayState(platform::Engine& engine) {
  ReplayHash out;
  out.frame = engine.time().frameCount;
  Fnv figure, health, random, level, frame;
  // Without a player, or without its health, the parts concerned keep the starting hash, which
  // matches a recording made in the same state.
  if (const Player* player = platform::FindObjectOfType<Player>()) {
    const platform::Transform* t = player->transform();
    const platform::Vector3 p = t->position();
    const platform::Quaternion q = t->rotation();
    for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) figure.Value(v);
    if (const HealPoints* points = player->HealPoints.Get()) {
      health.Value(points->Current());
      health.Value(points->max());
    }
  }
  for (std::uint32_t word : engine.random().state()) random.Value(word);
  if (const DefaultUserManager* users = DefaultUserManager::Instance(); users && users->UserData()) {
    level.Value(users->UserData()->CurrentLevel());
  }
  frame.Value(out.frame);
  out.parts = {{"figure", figure.Hex()},
               {"health", health.Hex()},
               {"random", random.Hex()},
               {"level", level.Hex()},
               {"frame", frame.Hex()}};
  Fnv all;
  for (const auto& [name, hash] : out.parts) all.Bytes(hash.data(), hash.size());
  out.hash = all.Hex();
  return out;
}

}  // namespace app
