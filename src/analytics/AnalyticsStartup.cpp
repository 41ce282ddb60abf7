/*
 * Start either initialises analytics directly or hands this component over as the listener,
 * leaving that call to whichever callback brings the answer.
 */
#include "analytics/AnalyticsStartup.h"

#include "platform/runtime/Application.h"

void AnalyticsStartup::Start() {
  if (platform::Application::platform() == platform::RuntimePlatform::IPhonePlayer) {
    platform::Analytics::RequestTrackingAuthorization(*this);
    // Without this return, Initialize would also run below, without waiting for the user's answer.
    return;
  }
  platform::Analytics::Initialize();
}

// The answer is not kept: any answer starts the SDK.
void AnalyticsStartup::TrackingAuthorizationNotDetermined() { platform::Analytics::Initialize(); }
void AnalyticsStartup::TrackingAuthorizationRestricted() { platform::Analytics::Initialize(); }
void AnalyticsStartup::TrackingAuthorizationDenied() { platform::Analytics::Initialize(); }
void AnalyticsStartup::TrackingAuthorizationAuthorized() { platform::Analytics::Initialize(); }
