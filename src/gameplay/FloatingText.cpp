/*
 * Animates a text label through one sequence handle, s, which each new message kills and replaces.
 * The public calls place the label and set its text first, because the animation takes its local
 * start position from where the label then stands.
 */
#include "gameplay/FloatingText.h"

#include "platform/runtime/Random.h"
#include "platform/tweens/Tweens.h"

using platform::Tweens;
using platform::Vector3;

void FloatingText::Awake() {
  transform()->SetLocalScale(Vector3(0.0f));
  startPosition = transform()->localPosition();
}

void FloatingText::SetMessage(const std::string& message) {
  if (text) text->SetText(message);
}

void FloatingText::ShowMessage(Vector3 position, const std::string& message, float time) {
  transform()->SetPosition(position);
  SetMessage(message);
  RunAnimation(time);
}

void FloatingText::ShowMessage(const std::string& message, float time) {
  transform()->SetLocalPosition(startPosition);
  SetMessage(message);
  RunAnimation(time);
}

void FloatingText::JumpText(Vector3 position, const std::string& message, float time, float distance) {
  transform()->SetPosition(position);
  SetMessage(message);
  const Vector3 r = platform::Random::insideUnitSphere();
  s.Kill();
  const Vector3 local = transform()->localPosition();
  // Only x and z of the random vector are used, so the label lands at its starting height: (0.6,
  // 0.5, -0.2) with distance 1 lands 0.6 and -0.2 away.
  const Vector3 landing(local.x + r.x * distance, local.y, local.z + r.z * distance);
  s = Tweens::NewSequence();
  s.Append(Tweens::Scale(transform(), 1.0f, 0.15f))
      .Join(Tweens::LocalJump(transform(), landing, distance, 1, time - 0.15f))
      .Append(Tweens::Scale(transform(), 0.0f, 0.15f));
}

void FloatingText::RunAnimation(float time) {
  s.Kill();
  s = Tweens::NewSequence();
  // The rise's target is fixed here, one unit above the present local height. With time 1 the
  // whole run takes 1.3 s.
  s.Append(Tweens::Scale(transform(), 1.0f, 0.15f))
      .Append(Tweens::LocalMoveY(transform(), transform()->localPosition().y + 1.0f, time))
      .Append(Tweens::Scale(transform(), 0.0f, 0.15f));
}
