#pragma once
// RandomAccident: before its first frame shows either groupA or groupB, each with even
// odds (engine random value above 0.5 picks A), and hides the other.

#include <vector>

#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Ref.h"

class RandomAccident : public platform::Component {
 public:
  std::vector<platform::Ref<platform::GameObject>> groupA;
  std::vector<platform::Ref<platform::GameObject>> groupB;

  void Start() override;

  static void Describe(platform::TypeDescription<RandomAccident>& type) {
    type.Field("groupA", &RandomAccident::groupA).Field("groupB", &RandomAccident::groupB);
  }
};
