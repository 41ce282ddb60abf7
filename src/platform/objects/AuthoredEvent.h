#pragma once
// AuthoredEvent: a callback list set in data, such as a hazard's OnPlayerHitted.
//
// Each call names a target object and a "Type.Method" that the type registered with
// Invokables. Invoke() runs the calls in order, then the listeners added from code. A call
// whose target has been destroyed is skipped; a call to a method that was never registered
// logs an error naming it (once per call) and is skipped. The data loader fills `calls`.

#include <string>
#include <vector>

#include "platform/base/Event.h"
#include "platform/objects/Ref.h"

namespace platform {

class GameObject;

class AuthoredEvent {
 public:
  struct Call {
    Ref<GameObject> target;
    std::string type;
    std::string method;
    mutable bool reported = false;  // an unknown method is logged once
  };

  void AddCall(GameObject* target, std::string type, std::string method);
  void AddListener(Action listener) { listeners_.Subscribe(std::move(listener)); }
  void RemoveListener(const Action& listener) { listeners_.Unsubscribe(listener); }
  std::size_t callCount() const { return calls.size(); }

  void Invoke() const;

  std::vector<Call> calls;

 private:
  mutable Event<> listeners_;
};

}  // namespace platform
