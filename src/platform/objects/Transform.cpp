/*
 * Derives world poses from the stored local values by climbing the parent chain, and edits the
 * object tree itself. Position goes through the parent's full matrix, while rotation and scale are
 * combined separately. The world setters run the same path backwards, using the parent's inverse
 * to get a local value. Reparenting and reordering move the owning pointers between lists of
 * children or scene roots. Writes to a local value or the parent raise edits_, on which cached
 * poses such as the physics world's SeenPose depend.
 */
#include "platform/objects/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/base/Assert.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Lifecycle.h"
#include "platform/objects/Scene.h"

namespace platform {

namespace {
// A point is scaled first, then rotated, then moved: with scale 2, a quarter turn about z and
// position (5, 0, 0), the point (1, 0, 0) becomes (2, 0, 0), (0, 2, 0) and at last (5, 2, 0).
Matrix4x4 Trs(Vector3 position, Quaternion rotation, Vector3 scale) {
  Matrix4x4 m = glm::translate(Matrix4x4(1.0f), position);
  m *= glm::mat4_cast(rotation);
  return glm::scale(m, scale);
}
}  // namespace

Transform* Transform::parent() const {
  GameObject* p = gameObject()->parent();
  return p ? p->transform() : nullptr;
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (Transform* p = t->parent()) t = p;
  return const_cast<Transform*>(t);
}

Vector3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 position) {
  const Transform* p = parent();
  localPosition_ = p ? p->InverseTransformPoint(position) : position;
  ++edits_;
}

Quaternion Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion rotation) {
  const Transform* p = parent();
  // rotation() puts the parent's turn on the left, so its inverse goes on the left here to cancel
  // it.
  localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * rotation : rotation);
  ++edits_;
}

Vector3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? p->lossyScale() * localScale_ : localScale_;
}

Matrix4x4 Transform::localToWorldMatrix() const {
  const Matrix4x4 local = Trs(localPosition_, localRotation_, localScale_);
  const Transform* p = parent();
  return p ? p->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::TransformPoint(Vector3 point) const { return Vector3(localToWorldMatrix() * Vector4(point, 1.0f)); }

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
  return Vector3(worldToLocalMatrix() * Vector4(point, 1.0f));
}

Vector3 Transform::TransformVector(Vector3 vector) const {
  return Vector3(localToWorldMatrix() * Vector4(vector, 0.0f));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* self = gameObject();
  GameObject* target = newParent ? newParent->gameObject() : nullptr;
  if (target == self->parent()) return;
  TK_ASSERT(newParent == nullptr || !newParent->IsChildOf(this), "an object cannot become its own descendant");

  // Read before parent_ changes, since these values are derived through the old parent.
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  const Vector3 worldScale = lossyScale();
  const bool wasActive = self->activeInHierarchy();

  // Move ownership: out of the old parent (or scene), into the new one.
  std::unique_ptr<GameObject> owned;
  if (GameObject* old = self->parent()) {
    auto& siblings = old->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == self; });
    owned = std::move(*it);
    siblings.erase(it);
  } else {
    owned = self->scene()->Detach(self);
  }
  TK_ASSERT(owned != nullptr, "object not found under its parent");
  self->parent_ = target;
  // Counted even when the local values stay as they are, because a new parent changes the world
  // pose.
  ++edits_;
  if (target) {
    target->children_.push_back(std::move(owned));
    if (target->scene_ != self->scene_) self->SetScene(target->scene_);
  } else {
    self->scene_->Adopt(std::move(owned));
  }

  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    const Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3(1.0f);
    // Divided per axis: world scale 6 under a parent scale of 2 stores 3. An axis the parent
    // scales to 0 stores 0 instead of dividing by zero.
    localScale_ = Vector3(parentScale.x != 0.0f ? worldScale.x / parentScale.x : 0.0f,
                          parentScale.y != 0.0f ? worldScale.y / parentScale.y : 0.0f,
                          parentScale.z != 0.0f ? worldScale.z / parentScale.z : 0.0f);
    ++edits_;
  }

  self->UpdateActiveInHierarchy();
  // Lifecycle is told only of a real change, and only once ownership, scene and pose are all in
  // place.
  if (wasActive != self->activeInHierarchy()) {
    auto& lifecycle = Lifecycle::Current();
    if (self->activeInHierarchy()) {
      lifecycle.BecameActive(*self);
    } else {
      lifecycle.BecameInactive(*self);
    }
  }
}

int Transform::childCount() const { return static_cast<int>(gameObject()->children().size()); }

Transform* Transform::GetChild(int index) const {
  const auto& children = gameObject()->children();
  TK_ASSERT(index >= 0 && index < static_cast<int>(children.size()), "child index out of range");
  return children[static_cast<std::size_t>(index)]->transform();
}

Transform* Transform::Find(const std::string& name) const {
  for (const auto& child : gameObject()->children()) {
    if (child->name() == name) return child->transform();
  }
  return nullptr;
}

// The walk starts at the object itself, so a transform counts as its own child; SetParent's
// assertion relies on this to reject parenting an object to itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent()) {
    if (t == ancestor) return true;
  }
  return false;
}

int Transform::GetSiblingIndex() const {
  GameObject* self = gameObject();
  if (GameObject* p = self->parent()) {
    const auto& siblings = p->children();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
      if (siblings[i].get() == self) return static_cast<int>(i);
    }
    return -1;
  }
  return self->scene()->IndexOf(self);
}

void Transform::SetSiblingIndex(int index) {
  GameObject* self = gameObject();
  auto move = [&](std::vector<std::unique_ptr<GameObject>>& list) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == self; });
    auto owned = std::move(*it);
    list.erase(it);
    // Clamped against the list without the object: of four siblings three remain, so index 3 or
    // more puts it last and a negative one first.
    const auto at = std::clamp<std::ptrdiff_t>(index, 0, static_cast<std::ptrdiff_t>(list.size()));
    list.insert(list.begin() + at, std::move(owned));
  };
  if (GameObject* p = self->parent()) {
    move(p->children_);
  } else {
    move(self->scene()->roots_);
  }
}

// Relies on the clamp in SetSiblingIndex to bring the huge index down to the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

}  // namespace platform
