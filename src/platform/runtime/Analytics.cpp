/*
 * Answers tracking requests and counts initialisations from a single process-wide state. A request
 * takes the answer as it stands, posts a task to the current Runtime, and that task picks the
 * listener callback matching the answer. The state is a function-local static rather than part of
 * the Runtime, so it outlives an engine and carries over to the next one until Reset.
 */
#include "platform/runtime/Analytics.h"

#include <memory>

#include "platform/base/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"

namespace platform {

namespace {
struct AnalyticsState {
  TrackingAuthorization answer = TrackingAuthorization::NotDetermined;
  int initializations = 0;
};
AnalyticsState& State() {
  static AnalyticsState state;
  return state;
}
}  // namespace

const char* TrackingAuthorizationName(TrackingAuthorization answer) {
  switch (answer) {
    case TrackingAuthorization::NotDetermined: return "NotDetermined";
    case TrackingAuthorization::Restricted: return "Restricted";
    case TrackingAuthorization::Denied: return "Denied";
    case TrackingAuthorization::Authorized: return "Authorized";
  }
  // Reached only by a value outside the four enumerators, since every case returns.
  return "NotDetermined";
}

// Matches whole lower-case names only: "denied" is accepted, while "Denied", as
// TrackingAuthorizationName spells it, gives nullopt.
std::optional<TrackingAuthorization> TrackingAuthorizationFromName(std::string_view name) {
  if (name == "notdetermined") return TrackingAuthorization::NotDetermined;
  if (name == "restricted") return TrackingAuthorization::Restricted;
  if (name == "denied") return TrackingAuthorization::Denied;
  if (name == "authorized") return TrackingAuthorization::Authorized;
  return std::nullopt;
}

void Analytics::Request(TrackingAuthorizationListener& listener, detail::LifeBlock* life) {
  Log::Info("analytics: tracking authorisation requested");
  TraceEvent("analytics").String("call", "request_tracking_authorization");
  // Held until the answer: whether the listener still lives by then.
  life->Retain();
  // The deleter pairs the Retain above with one Release when the last copy of the pointer goes, so
  // the block stays readable for as long as the task exists.
  std::shared_ptr<detail::LifeBlock> target(life, [](detail::LifeBlock* block) { block->Release(); });
  // Read now, not in the task: a SetTrackingAnswer made after the request affects later requests
  // only.
  const TrackingAuthorization answer = State().answer;
  Runtime::Current().Post([target, &listener, answer] {
    // The listener is captured by reference, so this test has to come before any use of it.
    if (target->target == nullptr) return;  // the listener is gone
    Log::Info("analytics: tracking authorisation answered {}", TrackingAuthorizationName(answer));
    TraceEvent("analytics")
        .String("call", "tracking_authorization")
        .String("answer", TrackingAuthorizationName(answer));
    switch (answer) {
      case TrackingAuthorization::NotDetermined: listener.TrackingAuthorizationNotDetermined(); break;
      case TrackingAuthorization::Restricted: listener.TrackingAuthorizationRestricted(); break;
      case TrackingAuthorization::Denied: listener.TrackingAuthorizationDenied(); break;
      case TrackingAuthorization::Authorized: listener.TrackingAuthorizationAuthorized(); break;
    }
  });
}

void Analytics::Initialize() {
  ++State().initializations;
  Log::Info("analytics: initialised (local build: nothing is sent)");
  TraceEvent("analytics").String("call", "initialize");
}

bool Analytics::isInitialized() { return State().initializations > 0; }
int Analytics::initializeCount() { return State().initializations; }
void Analytics::SetTrackingAnswer(TrackingAuthorization answer) { State().answer = answer; }
TrackingAuthorization Analytics::trackingAnswer() { return State().answer; }
// Tasks already posted keep the answer they captured.
void Analytics::Reset() { State() = AnalyticsState(); }

}  // namespace platform
