/*
 * Keeps the enabled cameras in a registry from which main() picks one, and turns a camera's pose
 * and lens fields into matrices. A world point goes through the view matrix, then the projection,
 * then the divide by w to reach pixels. The view volume takes its planes from the same two
 * matrices and is cached until an input to them changes.
 */
#include "platform/graphics/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/objects/EnabledComponents.h"
#include "platform/objects/Transform.h"
#include "platform/runtime/Screen.h"

namespace platform {

void Camera::OnEnable() { EnabledComponents<Camera>::Add(*this); }
void Camera::OnDisable() { EnabledComponents<Camera>::Remove(*this); }

Camera* Camera::main() {
  // One or none enabled, the usual scene: known without a walk. Several: the one named
  // "Main Camera", else the first in hierarchy order.
  const auto& enabled = EnabledComponents<Camera>::OfRun();
  if (enabled.size() <= 1) return enabled.Only();
  Camera* first = nullptr;
  Camera* named = nullptr;
  EnabledComponents<Camera>::InHierarchyOrder([&](Camera& c) {
    if (!first) first = &c;
    if (c.gameObject()->name() == MAIN_CAMERA_NAME) named = &c;
    return named != nullptr;
  });
  return named ? named : first;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform* t = transform();
  // Built from position and rotation alone, so an object scaled to zero still gives an invertible
  // matrix.
  const Matrix4x4 cameraToWorld = glm::translate(Matrix4x4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
  return glm::inverse(cameraToWorld);
}

Matrix4x4 Camera::projectionMatrix(float aspect) const {
  const float fov = Mathf::Clamp(fieldOfView, 0.01f, 179.0f) * Mathf::Deg2Rad;
  const float nearPlane = std::max(nearClipPlane, 1e-4f);
  // Depth mapping divides by far minus near, so far stays beyond near: near 0.3 with far 0 gives
  // 0.3003.
  const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
  return glm::perspectiveLH_NO(fov, aspect > 0.0f ? aspect : 1.0f, nearPlane, farPlane);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const float width = static_cast<float>(Screen::width());
  const float height = static_cast<float>(Screen::height());
  const Vector4 view = worldToCameraMatrix() * Vector4(world, 1.0f);
  const Vector4 clip = projectionMatrix(width / height) * view;
  // Here clip.w equals the view depth; a point level with the camera would divide by zero, so it
  // gets pixel 0, 0.
  if (std::abs(clip.w) < 1e-6f) return {0.0f, 0.0f, view.z};
  const Vector2 ndc = Vector2(clip.x, clip.y) / clip.w;
  // Maps -1..1 to pixels: x 0.5 on a 540 wide screen gives 405.
  return {(ndc.x + 1.0f) * 0.5f * width, (ndc.y + 1.0f) * 0.5f * height, view.z};
}

const ViewVolume& Camera::viewVolume() const {
  const Transform* t = transform();
  const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, Screen::height()));
  // Everything the planes depend on must be in this key, or a change would return stale planes.
  const ViewKey key{t->position(), t->rotation(), fieldOfView, nearClipPlane, farClipPlane, aspect};
  if (viewKnown_ && key == viewKey_) return viewVolume_;
  viewKey_ = key;
  viewKnown_ = true;
  // The planes of clip space's -w <= x, y, z <= w, brought back to the world through the
  // view-projection matrix (glm's m[column][row]): left, right, bottom, top, near, far.
  const Matrix4x4 m = projectionMatrix(aspect) * worldToCameraMatrix();
  auto row = [&](int r) { return Vector4(m[0][r], m[1][r], m[2][r], m[3][r]); };
  const Vector4 w = row(3);
  const Vector4 planes[6] = {w + row(0), w - row(0), w + row(1), w - row(1), w + row(2), w - row(2)};
  for (int i = 0; i < 6; ++i) {
    const float length = glm::length(Vector3(planes[i]));
    // Unit normals make w a world distance, which Overlaps compares with a radius. A plane without
    // direction becomes one that rejects nothing.
    viewVolume_.planes[i] = length > 0.0f ? planes[i] / length : Vector4(0.0f, 0.0f, 0.0f, 1.0f);
  }
  return viewVolume_;
}

}  // namespace platform
