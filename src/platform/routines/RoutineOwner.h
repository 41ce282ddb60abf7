#pragma once
// RoutineOwner: what component routines belong to (every Component is one).
//
// The runner counts each owner's live routines, so that stopping the routines of an owner
// that has none costs nothing, and tracks the owner through its life block: a routine never
// reaches an owner that is gone. The owner stops its routines before it goes
// (RoutineRunner::StopAllOf).

#include <cstdint>

#include "platform/base/LifeBlock.h"

namespace platform {

class RoutineOwner {
 public:
  std::uint32_t routineCount() const { return routineCount_; }

 protected:
  RoutineOwner() = default;
  virtual ~RoutineOwner() = default;
  RoutineOwner(const RoutineOwner&) = delete;
  RoutineOwner& operator=(const RoutineOwner&) = delete;

  // The block whose target is cleared when the owner is destroyed.
  virtual detail::LifeBlock* routineOwnerLife() const = 0;

 private:
  friend class RoutineRunner;
  std::uint32_t routineCount_ = 0;  // live routines started on this owner
};

}  // namespace platform
