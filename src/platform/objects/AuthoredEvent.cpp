#include "platform/objects/AuthoredEvent.h"

#include "platform/base/Log.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Invokables.h"

namespace platform {

void AuthoredEvent::AddCall(GameObject* target, std::string type, std::string method) {
  calls.push_back({Ref<GameObject>(target), std::move(type), std::move(method)});
}

void AuthoredEvent::Invoke() const {
  // Index walk over copies of the calls: a call may change this list (a target that
  // re-authors its hazard, say), and copying the whole list would allocate at every hit.
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const Call call = calls[i];
    GameObject* target = call.target.Get();
    if (!target) continue;
    if (!Invokables::Invoke(*target, call.type, call.method) && i < calls.size() && !calls[i].reported) {
      calls[i].reported = true;
      Log::Error("authored call {}.{} on '{}' cannot be made: no such invokable method or component", call.type,
                 call.method, target->name());
    }
  }
  listeners_.Raise();
}

}  // namespace platform
