#pragma once
// MusicLoop: the scene's music. Each time it becomes enabled it asks Audio for its loop; the
// loop already playing (the same level loaded again) goes on without a restart, and it plays
// on after the scene is gone until another scene asks for another.

#include <string>

#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"

class MusicLoop : public platform::Component {
 public:
  std::string clip;  // the loop's name in assets/sounds, set in the scene; "" stops the music

  void OnEnable() override;

  static void Describe(platform::TypeDescription<MusicLoop>& type) { type.Field("clip", &MusicLoop::clip); }
};
