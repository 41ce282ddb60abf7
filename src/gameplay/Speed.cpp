#include "gameplay/Speed.h"

#include "core/InputManager.h"
#include "platform/tweens/Tweens.h"

namespace Tumblekin::Scripts {

void Speed::Start() {
  if (!tapToMove) return;
  InputManager* input = InputManager::Instance();
  if (!input) return;
  input->OnTapEv.Subscribe(platform::Bind<&Speed::OnPressed>(this));
  input->OnReleaseEv.Subscribe(platform::Bind<&Speed::OnReleased>(this));
}

void Speed::OnPressed() { SetTargetSpeed(maxSpeed); }

void Speed::OnReleased() { SetTargetSpeed(0.0f); }

void Speed::SetTargetSpeed(float speed) {
  if (t) t.Kill();
  // The tween dies with this component, so its getter and setter never outlive it.
  t = platform::Tweens::To(
      this, [this] { return currentSpeed; }, [this](float v) { currentSpeed = v; }, speed, lerpToMaxSpeedTime);
}

}  // namespace Tumblekin::Scripts
