#pragma once
// Transform: position, rotation and scale of a GameObject, relative to its parent.
//
// Every GameObject has exactly one (components()[0]). Local values are stored; world
// values are derived through the parents on each query. Children are the GameObject's
// children, in sibling order.
//
// edits(): how many times the local values or the parent have been set. A world pose is a
// function of the local values of the transform and its parents alone, so one derived when
// every count along the chain was what it is now is still right (PoseStamp).

#include <cstdint>

#include "platform/base/Math.h"
#include "platform/objects/Component.h"

namespace platform {

class Transform : public Component {
 public:
  Transform() = default;

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 position) {
    localPosition_ = position;
    ++edits_;
  }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion rotation) {
    localRotation_ = glm::normalize(rotation);
    ++edits_;
  }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 scale) {
    localScale_ = scale;
    ++edits_;
  }
  Vector3 localEulerAngles() const { return EulerAngles(localRotation_); }
  void SetLocalEulerAngles(Vector3 degrees) {
    localRotation_ = Euler(degrees);
    ++edits_;
  }

  Vector3 position() const;
  void SetPosition(Vector3 position);
  Quaternion rotation() const;
  void SetRotation(Quaternion rotation);
  Vector3 eulerAngles() const { return EulerAngles(rotation()); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Euler(degrees)); }
  // World scale, ignoring any skew that rotated, non-uniformly scaled parents give.
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vectors::forward; }
  Vector3 right() const { return rotation() * Vectors::right; }
  Vector3 up() const { return rotation() * Vectors::up; }

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;
  // Points move with position, rotation and scale; directions only rotate; vectors
  // rotate and scale.
  Vector3 TransformPoint(Vector3 point) const;
  Vector3 InverseTransformPoint(Vector3 point) const;
  Vector3 TransformDirection(Vector3 direction) const { return rotation() * direction; }
  Vector3 InverseTransformDirection(Vector3 direction) const { return glm::inverse(rotation()) * direction; }
  Vector3 TransformVector(Vector3 vector) const;

  void Translate(Vector3 translation) { SetPosition(position() + translation); }
  // Rotates by Euler angles about the local axes.
  void Rotate(Vector3 eulerDegrees) { SetLocalRotation(localRotation_ * Euler(eulerDegrees)); }

  Transform* parent() const;
  Transform* root() const;
  std::uint64_t edits() const { return edits_; }
  // Moves the object under parent (null: a root of its scene). With worldPositionStays the
  // world pose is kept, otherwise the local values are.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  // The first direct child with that name, or null.
  Transform* Find(const std::string& name) const;
  bool IsChildOf(const Transform* ancestor) const;

  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }

 protected:
  bool ReceivesCallbacks() const override { return false; }

 private:
  friend class GameObject;

  Vector3 localPosition_{0.0f};
  Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 localScale_{1.0f};
  std::uint64_t edits_ = 0;  // every write of the three above, and every change of parent
};

}  // namespace platform
