#pragma once
// PoseStamp: whether a transform's world pose can have changed since it was last found.
//
// A world pose (position, rotation, scale) is a function of the local values of the
// transform and of each parent up to the root. Take() records that chain and each one's
// edit count (Transform::edits()); Holds() is true while the transform's chain is the same
// transforms with the same counts, so a pose found at Take() is still exactly what the
// transform would give now. A parent can only change by a SetParent on the child (which
// counts as its edit) or by being destroyed (which destroys the child too). Chains deeper
// than DEPTH are never held: their pose is found afresh each time.
//
// For poses read many times and seldom changed: the physics world's sync of every static
// collider at every step, a particle emitter's origin at every frame.

#include <cstdint>

#include "platform/objects/Transform.h"

namespace platform {

class PoseStamp {
 public:
  static constexpr int DEPTH = 8;

  bool Holds(const Transform& transform) const {
    int i = 0;
    for (const Transform* t = &transform; t; t = t->parent(), ++i) {
      if (i == depth_ || chain_[i] != t || edits_[i] != t->edits()) return false;
    }
    return i == depth_;
  }

  void Take(const Transform& transform) {
    depth_ = 0;
    for (const Transform* t = &transform; t; t = t->parent()) {
      if (depth_ == DEPTH) {
        depth_ = 0;  // too deep: never held
        return;
      }
      chain_[depth_] = t;
      edits_[depth_] = t->edits();
      ++depth_;
    }
  }

 private:
  const Transform* chain_[DEPTH] = {};
  std::uint64_t edits_[DEPTH] = {};
  int depth_ = 0;  // 0: nothing taken
};

}  // namespace platform
