// The analytics SDK starts before the first frame ends, on iOS only after the prompt's answer.

#include <gtest/gtest.h>

#include "analytics/AnalyticsStartup.h"
#include "platform/objects/Objects.h"
#include "support/EngineTest.h"

using platform::Analytics;
using platform::RuntimePlatform;
using platform::TrackingAuthorization;

namespace {

class AnalyticsStartupTest : public testing_support::EngineTest {
 protected:
  AnalyticsStartupTest() { Analytics::Reset(); }
  ~AnalyticsStartupTest() override { Analytics::Reset(); }
  void Make() { platform::GameObject::Create("Analytics")->AddComponent<AnalyticsStartup>(); }
};

TEST_F(AnalyticsStartupTest, ElsewhereTheSdkStartsInTheFirstFrame) {
  for (auto p : {RuntimePlatform::Android, RuntimePlatform::LinuxPlayer}) {
    Analytics::Reset();
    platform::Application::SetPlatform(p);
    Make();
    EXPECT_FALSE(Analytics::isInitialized());  // not when created: before its first frame
    Frames(1);
    EXPECT_EQ(Analytics::initializeCount(), 1);
  }
}

TEST_F(AnalyticsStartupTest, OnIosEveryAnswerStartsTheSdkOnceItArrives) {
  platform::Application::SetPlatform(RuntimePlatform::IPhonePlayer);
  for (auto answer : {TrackingAuthorization::Denied, TrackingAuthorization::Authorized,
                      TrackingAuthorization::Restricted, TrackingAuthorization::NotDetermined}) {
    Analytics::Reset();
    Analytics::SetTrackingAnswer(answer);
    Make();
    Frames(1);  // Start asks; the answer comes at the next frame
    EXPECT_FALSE(Analytics::isInitialized()) << platform::TrackingAuthorizationName(answer);
    Frames(1);
    EXPECT_EQ(Analytics::initializeCount(), 1) << platform::TrackingAuthorizationName(answer);
  }
}

}  // namespace
