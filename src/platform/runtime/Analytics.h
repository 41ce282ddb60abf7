#pragma once
// Analytics: the analytics SDK's two calls, implemented locally.
//
// This build sends nothing anywhere and needs no keys: each call is recorded in the log
// and as a trace line (`analytics` with `call` and, for answers, `answer`). The
// tracking-authorisation request is answered at the next frame, as a system prompt would
// answer later, with the answer set by SetTrackingAnswer (the --tracking-answer option;
// NotDetermined by default). The listener is reached through a Ref: a listener destroyed
// before the answer arrives hears nothing.

#include <concepts>
#include <optional>
#include <string_view>

#include "platform/base/LifeBlock.h"

namespace platform {

enum class TrackingAuthorization { NotDetermined, Restricted, Denied, Authorized };

class TrackingAuthorizationListener {
 public:
  virtual void TrackingAuthorizationNotDetermined() = 0;
  virtual void TrackingAuthorizationRestricted() = 0;
  virtual void TrackingAuthorizationDenied() = 0;
  virtual void TrackingAuthorizationAuthorized() = 0;

 protected:
  ~TrackingAuthorizationListener() = default;
};

class Analytics {
 public:
  Analytics() = delete;

  // The listener must be an Object (a component) so that its lifetime can be checked.
  template <class L>
  requires std::derived_from<L, TrackingAuthorizationListener> && detail::HasLifeBlock<L>
  static void RequestTrackingAuthorization(L& listener) { Request(listener, detail::LifeOf(&listener)); }
  static void Initialize();
  static bool isInitialized();
  static int initializeCount();

  static void SetTrackingAnswer(TrackingAuthorization answer);
  static TrackingAuthorization trackingAnswer();
  // Clears the state for a new run (tests make many engines in one process).
  static void Reset();

 private:
  static void Request(TrackingAuthorizationListener& listener, detail::LifeBlock* life);
};

const char* TrackingAuthorizationName(TrackingAuthorization answer);
// "authorized", "denied", "restricted", "notdetermined"; nullopt for anything else.
std::optional<TrackingAuthorization> TrackingAuthorizationFromName(std::string_view name);

}  // namespace platform
