#pragma once
// HealPointsUI: a health bar that follows the figure's HealPoints: after every TakeDamage
// its fill eases to Current / max over 0.2 s (quartic ease-out).

#include "gameplay/HealPoints.h"
#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"
#include "platform/objects/Ref.h"
#include "platform/ui/Image.h"

namespace Tumblekin::Scripts {

class HealPointsUI : public platform::Component {
 public:
  platform::Ref<platform::Image> fillImage;  // its fill amount shows the health, set in the scene
  platform::Ref<HealPoints> healPoints;      // set in the scene

  void Start() override;

  static void Describe(platform::TypeDescription<HealPointsUI>& type) {
    type.Required("fillImage", &HealPointsUI::fillImage).Required("healPoints", &HealPointsUI::healPoints);
  }

 private:
  void OnPlayerHpChanged();
};

}  // namespace Tumblekin::Scripts
