#pragma once
// AnalyticsStartup: starts the analytics SDK once, before its own first frame. On iOS it
// first asks for the user's tracking authorisation and starts the SDK when the answer
// arrives, whatever the answer; elsewhere it starts the SDK at once.

#include "platform/objects/Component.h"
#include "platform/runtime/Analytics.h"

class AnalyticsStartup : public platform::Component, public platform::TrackingAuthorizationListener {
 public:
  void Start() override;

  void TrackingAuthorizationNotDetermined() override;
  void TrackingAuthorizationRestricted() override;
  void TrackingAuthorizationDenied() override;
  void TrackingAuthorizationAuthorized() override;
};
