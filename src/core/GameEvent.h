#pragma once
// GameEvent: the base of every message carried by the bus (GameEventSystem).
//
// An event is created by the code that dispatches it and lives for the duration of the
// dispatch; handlers receive it by const reference and must not keep it.

#include <string>

namespace platform {
class TraceEvent;
}

namespace EventSystem {

class GameEvent {
 public:
  GameEvent() = default;
  virtual ~GameEvent() = default;

  // The class name written to the trace ("SuccessPopupClosedEvent"). The default is the
  // demangled C++ name without namespaces, which every event class here keeps.
  virtual std::string ClassName() const;
  // Adds the event's own fields to its trace line, by their names. None by default.
  virtual void TraceFields(platform::TraceEvent& /*line*/) const {}

 protected:
  GameEvent(const GameEvent&) = default;
  GameEvent& operator=(const GameEvent&) = default;
};

}  // namespace EventSystem
