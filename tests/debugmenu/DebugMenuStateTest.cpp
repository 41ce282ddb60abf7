// The debug menu state that gameplay reads: the open flag as seen from inside its event, and
// the camera offsets before and after the camera page writes them.

#include <vector>

#include <gtest/gtest.h>

#include "debugmenu/DebugGeneric.h"
#include "debugmenu/DebugMenu.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Objects.h"
#include "support/EngineTest.h"

using platform::GameObject;
using platform::Vector3;
using testing_support::EngineTest;

namespace {

// These tests create the menu and camera page components on bare objects, without the prefab, and
// find them again through Instance(), as gameplay does. This subclass makes two of the camera
// page's setters callable from a test. The two classes differ in order: the menu raises its event
// before its open flag changes, while the camera page stores an offset first and raises
// afterwards.
struct CameraPageUnderTest : DebugGeneric {
  using DebugGeneric::SetMainCameraOffsetFOV;
  using DebugGeneric::SetMainCameraOffsetPosition;
};

class DebugMenuStateTest : public EngineTest {};

TEST_F(DebugMenuStateTest, ListenersSeeTheOldOpenValueWhileTheEventRuns) {
  auto* object = GameObject::Create("Menu");
  auto* menu = object->AddComponent<DebugMenu>();
  ASSERT_EQ(DebugMenu::Instance(), menu);
  EXPECT_FALSE(menu->Open());
  EXPECT_EQ(menu->DebugTime(), 1.0f);

  std::vector<std::pair<bool, bool>> seen;  // (argument, Open during the raise)
  // The listener notes its argument beside the flag at that moment: opening gives (true, false)
  // and closing gives (false, true). A listener that needs the new state must use the argument.
  menu->OnDebugMenuOpened.Subscribe([&](bool open) { seen.emplace_back(open, DebugMenu::Instance()->Open()); });
  menu->OpenDebug();
  EXPECT_TRUE(menu->Open());
  // DebugTime is 1 while the menu is closed and drops to 0 while it is open.
  EXPECT_EQ(menu->DebugTime(), 0.0f);
  menu->CloseDebug();
  EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}}));
  EXPECT_EQ(menu->DebugTime(), 1.0f);
}

TEST_F(DebugMenuStateTest, OffsetsStartAtZeroAndEachChangeReportsTheNewValue) {
  auto* generic = GameObject::Create("Generic")->AddComponent<CameraPageUnderTest>();
  ASSERT_EQ(DebugGeneric::Instance(), generic);
  EXPECT_EQ(generic->MainCameraOffsetPosition(), Vector3(0, 0, 0));
  EXPECT_EQ(generic->MainCameraOffsetRotation(), Vector3(0, 0, 0));
  EXPECT_EQ(generic->MainCameraOffsetFOV(), 0.0f);

  Vector3 reported{};
  // Starts at a value that is never set, so a listener that was not called can't be mistaken for
  // one that reported an offset.
  float reportedFov = -1;
  generic->OnMainPositionChanged.Subscribe([&](Vector3 v) {
    reported = v;
    EXPECT_EQ(DebugGeneric::Instance()->MainCameraOffsetPosition(), v);  // set before the raise
  });
  generic->OnMainFOVChanged.Subscribe([&](float v) { reportedFov = v; });
  generic->SetMainCameraOffsetPosition({10, 0, 0});
  generic->SetMainCameraOffsetFOV(5);
  EXPECT_EQ(reported, Vector3(10, 0, 0));
  EXPECT_EQ(reportedFov, 5.0f);
}

TEST_F(DebugMenuStateTest, InstanceReadsNullOnceTheMenuIsDestroyed) {
  auto* object = GameObject::Create("Menu");
  object->AddComponent<DebugMenu>();
  // Destroys at once, so Instance() is checked without a frame in between.
  platform::DestroyImmediate(object);
  EXPECT_EQ(DebugMenu::Instance(), nullptr);
}

}  // namespace
