#pragma once
// Camera: a perspective view of the 3D scene from its object's Transform.
//
// Left-handed, y up: the camera looks along its transform's forward (+z), x to the right.
// Scale of the transform is ignored. The projection maps view depth nearClipPlane..
// farClipPlane to the usual -1..1 clip range of OpenGL and OpenGL ES.
//
// Camera::main(): the first active and enabled Camera, in hierarchy order (loaded scenes in
// load order, then the persistent scene), whose object is named MAIN_CAMERA_NAME; when no
// camera is named so, the first active and enabled Camera; null when there is none. It is
// looked up afresh on every call, so it never outlives its camera.
//
// viewVolume(): what the camera shows on the current screen, as the six planes of its view
// frustum, for tests of what can be seen (the particle systems skip what cannot).

#include "platform/base/Color.h"
#include "platform/base/Math.h"
#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"

namespace platform {

// The inside of a view frustum: six planes, normals pointing in and of unit length.
struct ViewVolume {
  Vector4 planes[6];  // xyz the normal, w the offset: a point p is inside where dot(xyz, p) + w >= 0

  // Whether any part of the ball reaches inside every plane (a ball just outside a corner may
  // count as inside: the test errs towards seen).
  bool Overlaps(Vector3 centre, float radius) const {
    for (const Vector4& plane : planes) {
      if (plane.x * centre.x + plane.y * centre.y + plane.z * centre.z + plane.w < -radius) return false;
    }
    return true;
  }
};

class Camera : public Component {
 public:
  static constexpr const char* MAIN_CAMERA_NAME = "Main Camera";

  float fieldOfView = 60.0f;                         // vertical, degrees
  float nearClipPlane = 0.3f;                        // world units
  float farClipPlane = 1000.0f;                      // world units
  Color backgroundColor{0.53f, 0.70f, 0.86f, 1.0f};  // what the empty parts of the view show
  // The sky: with skyColor's alpha above 0 the empty parts of the view are a gradient from
  // backgroundColor at the horizon to skyColor straight up (and backgroundColor below);
  // with 0 (the default) they are backgroundColor alone.
  Color skyColor{0.0f, 0.0f, 0.0f, 0.0f};
  // Distance fog towards backgroundColor, so that far things melt into the horizon: none
  // nearer than fogStart, fogDensity's share at fogEnd and beyond (world units from the
  // camera). Off while fogEnd <= fogStart (the default).
  float fogStart = 0.0f;
  float fogEnd = 0.0f;
  float fogDensity = 0.85f;

  static Camera* main();

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeDescription<Camera>& type) {
    type.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("skyColor", &Camera::skyColor)
        .Field("fogStart", &Camera::fogStart)
        .Field("fogEnd", &Camera::fogEnd)
        .Field("fogDensity", &Camera::fogDensity);
  }

  // World to view space (the camera at the origin looking along +z).
  Matrix4x4 worldToCameraMatrix() const;
  // View to clip space for a viewport of that width / height.
  Matrix4x4 projectionMatrix(float aspect) const;
  // A world point in screen pixels (origin bottom-left, y up) of the current screen;
  // z is the point's depth in front of the camera in world units (negative: behind it).
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // The view frustum on the current screen, from the near to the far clip plane. Kept until
  // the camera's pose, projection or the screen's shape changes, so callers may ask every
  // frame, many times a frame.
  const ViewVolume& viewVolume() const;

 private:
  struct ViewKey {
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 0.0f, nearClipPlane = 0.0f, farClipPlane = 0.0f, aspect = 0.0f;
    bool operator==(const ViewKey&) const = default;
  };
  mutable ViewKey viewKey_;
  mutable ViewVolume viewVolume_{};
  mutable bool viewKnown_ = false;
};

}  // namespace platform
