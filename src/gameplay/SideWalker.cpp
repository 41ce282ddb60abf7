/*
 * Turns drags into sideways movement in two steps that share targetSideValue. The drag handler
 * only moves that fraction, and the per-frame action reads it and moves and turns the object.
 * Resume registers both and Stop removes both, so the two must name the same handlers.
 */
#include "gameplay/SideWalker.h"

#include "core/InputManager.h"
#include "core/QuillonUtils.h"
#include "core/UpdateService.h"
#include "debugmenu/DebugMenu.h"
#include "gameplay/GlobalVariables.h"
#include "platform/objects/Transform.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/KeyCode.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/Time.h"

namespace Tumblekin::Scripts {

using platform::Bind;
using platform::Mathf;
using platform::Vector3;

float SideWalker::Sensibility() const { return GlobalVariables::inputSensibility; }

void SideWalker::Init() {
  targetPosition = transform()->position();
  Resume();
  UpdateXValueBasedOnPosition();
}

void SideWalker::Resume() {
  if (InputManager* input = InputManager::Instance()) {
    input->OnDragEvDelta.Subscribe(Bind<&SideWalker::OnDragEventHandler>(this));
  }
  if (UpdateService* service = UpdateService::Instance()) {
    service->AddActionToUpdate(Bind<&SideWalker::UpdateFinalPosition>(this));
  }
}

void SideWalker::Stop() {
  if (InputManager* input = InputManager::Instance()) {
    input->OnDragEvDelta.Unsubscribe(Bind<&SideWalker::OnDragEventHandler>(this));
  }
  if (UpdateService* service = UpdateService::Instance()) {
    service->CancelAction(Bind<&SideWalker::UpdateFinalPosition>(this));
  }
}

void SideWalker::UpdateXValueBasedOnPosition() {
  // x = 1 gives 0.75, and an object outside the track at x = 3 gives 1.25.
  targetSideValue = QuillonUtils::Remap(transform()->position().x, LEFT_LIMIT, RIGHT_LIMIT, 0.0f, 1.0f);
}

void SideWalker::OnDragEventHandler(platform::Vector2 delta) {
  const float left = sideOffsets;
  const float right = static_cast<float>(platform::Screen::width()) - sideOffsets;
  // The fraction goes to pixels, takes the drag and goes back. With a width of 1080 and
  // sideOffsets 40 the band is 40 to 1040: 0.5 is pixel 540, a drag of 250 makes 790, and that is
  // 0.75, or x = 1 on the track.
  const float px = QuillonUtils::Remap(targetSideValue, 0.0f, 1.0f, left, right);
  targetSideValue = Mathf::Clamp(QuillonUtils::Remap(px + delta.x, left, right, 0.0f, 1.0f), 0.0f, 1.0f);
}

void SideWalker::UpdateFinalPosition() {
  // This stands before the return below because the button no longer counts as held in the frame
  // of its release.
  if (platform::Input::GetKeyUp(platform::KeyCode::Mouse0)) {
    UpdateXValueBasedOnPosition();
    currentPositionUpdateVelocity = Vector3(0.0f);
  }
  const DebugMenu* menu = DebugMenu::Instance();
  if ((menu && menu->Open()) || !platform::Input::GetKey(platform::KeyCode::Mouse0)) return;

  platform::Transform* t = transform();
  const Vector3 position = t->position();
  const float targetX = Mathf::LerpUnclamped(LEFT_LIMIT, RIGHT_LIMIT, Mathf::Clamp01(targetSideValue));
  targetPosition = Vector3(targetX, position.y, position.z);

  const float dt = platform::Time::deltaTime();
  // A target 0.5 units to the right asks for a yaw of 10 degrees, which shrinks to 0 as the object
  // arrives.
  const float yaw = QuillonUtils::Remap(targetX - position.x, -1.0f, 1.0f, -20.0f, 20.0f);
  // At 0.02 s per frame the blend factor is 0.06. The clamp holds it at 1 for frames longer than a
  // third of a second, so the turn cannot overshoot.
  t->SetRotation(platform::Nlerp(t->rotation(), platform::Euler(0.0f, yaw, 0.0f), Mathf::Clamp01(3.0f * dt)));

  const Vector3 glided = Mathf::SmoothDamp(position, targetPosition, currentPositionUpdateVelocity, Sensibility(), dt);
  // Only x is taken from the glide; y and z are written back as they were read above.
  t->SetPosition(Vector3(glided.x, position.y, position.z));
}

}  // namespace Tumblekin::Scripts
