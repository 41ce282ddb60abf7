/*
 * Turns pointer input into a stick deflection and moves the base and knob to match. A tap records
 * the touch point, places and shows the base, and swaps the tap subscription for drag and release;
 * each drag then updates dragPos and the knob, and the release swaps the subscriptions back.
 * Direction() is computed on request from the two stored pointer positions, so it does not depend
 * on where the knob was drawn.
 */
#include "ui/Joystick.h"

#include "core/InputManager.h"
#include "platform/runtime/Input.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIService.h"

using platform::Bind;
using platform::Vector3;

namespace {
platform::Ref<Joystick> instance;

// World positions in screen pixels: a UI element is placed by its pivot on the screen, any
// other object by its transform.
Vector3 WorldPosition(const platform::Transform& t) {
  if (const auto* ui = dynamic_cast<const platform::RectTransform*>(&t)) {
    const platform::Vector2 p = ui->screenPosition();
    return {p.x, p.y, 0.0f};
  }
  return t.position();
}

void PlaceAt(platform::GameObject& object, Vector3 world) {
  if (auto* ui = dynamic_cast<platform::RectTransform*>(object.transform())) {
    ui->SetScreenPosition({world.x, world.y});
  } else {
    object.transform()->SetPosition(world);
  }
}
}  // namespace

Joystick* Joystick::Instance() { return instance.Get(); }

void Joystick::Awake() { instance = this; }

Vector3 Joystick::Direction() const {
  // Dividing by radius makes the result a fraction of full deflection, so radius must not be zero.
  // With radius 150, a drag 75 pixels to the right gives (0.5, 0, 0); one of 300 pixels gives 2,
  // which the clamp shortens to 1.
  const Vector3 deflection = (dragPos - tapPos) / radius;
  return platform::ClampMagnitude(Vector3(deflection.x, 0.0f, deflection.y), 1.0f);
}

Vector3 Joystick::Center() const {
  if (useStaticPosition && staticPosition) return WorldPosition(*staticPosition);
  return tapPos;
}

void Joystick::Start() {
  const UIService* ui = UIService::Instance();
  Enable(ui && ui->JoystickEnabled());
  ShowBase(initOn);
}

void Joystick::Enable(bool enabled) {
  if (InputManager* input = InputManager::Instance()) {
    // Removing the handler first keeps a repeated Enable from leaving two subscriptions, which
    // would run OnTap twice for one tap.
    input->OnTapEv.Unsubscribe(Bind<&Joystick::OnTap>(this));
    input->OnTapEv.Subscribe(Bind<&Joystick::OnTap>(this));
  }
  gameObject()->SetActive(enabled);
}

void Joystick::OnTap() {
  InputManager* input = InputManager::Instance();
  if (!input) return;
  // Taps are dropped while the stick is held, so another tap cannot subscribe the drag and release
  // handlers a second time.
  input->OnTapEv.Unsubscribe(Bind<&Joystick::OnTap>(this));
  input->OnReleaseEv.Subscribe(Bind<&Joystick::OnReleaseEv>(this));
  input->OnDragEv.Subscribe(Bind<&Joystick::OnDragEv>(this));
  // Must come before the Center() calls below, which return tapPos unless a static position is in
  // use.
  tapPos = platform::Input::mousePosition();
  if (joystick) PlaceAt(*joystick, Center());
  if (moveableJoystick) {
    // Relative to its parent: the anchored position of a UI element.
    if (auto* ui = dynamic_cast<platform::RectTransform*>(moveableJoystick->transform())) {
      ui->anchoredPosition = {Center().x, Center().y};
    } else {
      moveableJoystick->transform()->SetLocalPosition(Center());
    }
  }
  ShowBase(true);
}

void Joystick::OnDragEv(platform::Vector2 /*ignored*/) {
  dragPos = platform::Input::mousePosition();
  // The offset is measured from the touch point but applied to the centre, so a static stick does
  // not jump to the finger. With radius 150, a drag 200 pixels to the right puts the knob 150
  // pixels right of the centre.
  PlaceKnob(Center() + platform::ClampMagnitude(dragPos - tapPos, radius));
}

void Joystick::OnReleaseEv() {
  if (InputManager* input = InputManager::Instance()) {
    input->OnReleaseEv.Unsubscribe(Bind<&Joystick::OnReleaseEv>(this));
    input->OnDragEv.Unsubscribe(Bind<&Joystick::OnDragEv>(this));
    input->OnTapEv.Subscribe(Bind<&Joystick::OnTap>(this));
  }
  PlaceKnob(Center());
  if (turnOffOnRelease) ShowBase(false);
}

void Joystick::OnDestroy() {
  // The stick may be destroyed while waiting or held, so the handlers of both states are removed;
  // a handler left behind would be bound to a destroyed object.
  if (InputManager* input = InputManager::Instance()) {
    input->OnReleaseEv.Unsubscribe(Bind<&Joystick::OnReleaseEv>(this));
    input->OnDragEv.Unsubscribe(Bind<&Joystick::OnDragEv>(this));
    input->OnTapEv.Unsubscribe(Bind<&Joystick::OnTap>(this));
  }
}

void Joystick::ShowBase(bool shown) {
  if (joystick) joystick->SetActive(shown);
}

void Joystick::PlaceKnob(Vector3 worldPosition) {
  if (moveableJoystick) PlaceAt(*moveableJoystick, worldPosition);
}
