#pragma once
// RoutineHandle: names one started routine. Handles compare by id; the default handle is
// null and names nothing. A handle outlives its routine harmlessly: once the routine has
// ended or was killed, every operation on the handle does nothing.

#include <compare>
#include <cstdint>

namespace platform {

struct RoutineHandle {
  std::uint64_t id = 0;  // slot and generation; 0 is null

  bool IsNull() const { return id == 0; }
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
  friend auto operator<=>(RoutineHandle, RoutineHandle) = default;
};

}  // namespace platform
