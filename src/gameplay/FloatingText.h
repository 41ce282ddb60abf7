#pragma once
// FloatingText: a small animated 3D text label (the floating damage numbers).
//
// Created invisible (local scale 0). Each message runs a tween sequence `s` that pops the
// label up to scale 1, moves it and shrinks it back to 0; a new message kills the running
// sequence where it stands and starts from the present scale and position.
//   JumpText:    scale up over 0.15 s together with one hop (height `distance`, landing up to
//                `distance` away on the horizontal plane) over time - 0.15 s, then scale down
//                over 0.15 s: `time` in all when time >= 0.3.
//   ShowMessage: scale up 0.15 s, rise 1 unit over `time`, scale down 0.15 s, one after the
//                other.

#include <string>

#include "platform/base/Math.h"
#include "platform/data/TypeDescription.h"
#include "platform/graphics/TextMesh.h"
#include "platform/objects/Component.h"
#include "platform/objects/Ref.h"
#include "platform/tweens/Sequence.h"

class FloatingText : public platform::Component {
 public:
  platform::Ref<platform::TextMesh> text;  // shows the message, set in the template

  void ShowMessage(platform::Vector3 position, const std::string& message, float time);
  void ShowMessage(const std::string& message, float time);
  void JumpText(platform::Vector3 position, const std::string& message, float time, float distance);

  // The running animation, if any (empty handle before the first message).
  const platform::Sequence& sequence() const { return s; }

  void Awake() override;

  static void Describe(platform::TypeDescription<FloatingText>& type) { type.Required("text", &FloatingText::text); }

 private:
  void SetMessage(const std::string& message);
  void RunAnimation(float time);

  platform::Vector3 startPosition{0.0f};  // local position when created
  platform::Sequence s;
};
