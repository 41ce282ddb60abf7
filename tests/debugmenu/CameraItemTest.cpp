// The camera offset item: its step codes over a second of frames, zoom limits and labels, its
// keys, resets and applied values.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "debugmenu/DebugMenuFixture.h"
#include "platform/data/Settings.h"
#include "platform/ui/Text.h"

using platform::Settings;
using platform::Vector3;
using testing_support::DebugMenuFixture;

namespace {

// The endings of the seven keys an item stores, one number per key. The reset test walks through
// all of them.
const char* const SUFFIXES[] = {"CamPositionX", "CamPositionY", "CamPositionZ", "CamRotationX",
                                "CamRotationY", "CamRotationZ", "CamFOV"};

// Fixture with one page and a log of callbacks. What the item reports goes into told as text, so
// both the values and the order of the calls can be compared.
class CameraItemTest : public DebugMenuFixture {
 protected:
  ReziDozivCamera* Camera(const std::string& description = "Main Camera") {
    // Each call adds another item to the same page. Items with the same description share their
    // keys, so a new one loads what an earlier one stored. The callbacks can run during creation,
    // which means told may already hold entries when this returns.
    return factory->CreateCameraDebug(
        page, description, [this](Vector3 v) { told.push_back("pos " + Text(v)); },
        [this](Vector3 v) { told.push_back("rot " + Text(v)); },
        [this](float f) { told.push_back("fov " + DebugNumberFormat::Plain(f)); });
  }
  static std::string Text(Vector3 v) { return DebugNumberFormat::Vector(v); }
  std::string Label(ReziDozivCamera* item, const char* name) {
    for (auto* text : item->gameObject()->GetComponentsInChildren<platform::Text>(true)) {
      if (text->gameObject()->name() == name) return text->text();
    }
    // Marks a label that was not found, so it can't be mistaken for one that is empty.
    return "<none>";
  }
  // Calls step(code) once per frame for one second of frames.
  template <class Step>
  void ForOneSecond(Step step) {
    for (int i = 0; i < 60; ++i) {
      // The frame comes before the step, so the step sees the time of a frame that has just
      // passed.
      Frames(1);
      step();
    }
  }
  ReziDozivPage* page = Page("Camera Settings");
  std::vector<std::string> told;
};

TEST_F(CameraItemTest, HeldCodesMoveAtTheirRatesForOneSecond) {
  struct Case {
    bool rotate;
    int code;
    Vector3 expected;
  };
  // Expected offsets after one second. Movement runs at 5 units a second, or 5/60 = 0.083 a frame,
  // except for code 6, which moves back at 6. Rotation runs at 25 degrees a second. Codes 9 and 7
  // stand for unknown ones and change nothing.
  const Case cases[] = {
      {false, 1, {0, 5, 0}}, {false, 2, {5, 0, 0}},  {false, 3, {0, -5, 0}}, {false, 4, {-5, 0, 0}},
      {false, 5, {0, 0, 5}}, {false, 6, {0, 0, -6}}, {false, 9, {0, 0, 0}},  {true, 1, {0, -25, 0}},
      {true, 2, {25, 0, 0}}, {true, 3, {0, 25, 0}},  {true, 4, {-25, 0, 0}}, {true, 7, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    ReziDozivCamera* item = Camera();
    // The new item has loaded what the case before it stored, so it is set to zero first; the
    // calls this causes are then dropped from told.
    item->ResetData();
    told.clear();
    ForOneSecond([&] { c.rotate ? item->Rotate(c.code) : item->Move(c.code); });
    const Vector3 got = c.rotate ? item->CameraOffsetRotation() : item->CameraOffsetPosition();
    // Sixty float additions don't add up exactly, hence the tolerance.
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(got[axis], c.expected[axis], 1e-3) << c.code << " " << c.rotate;
    EXPECT_EQ(told.size(), 60u);  // every call tells, also for unknown codes
    const char* suffix = c.rotate ? "CamRotation" : "CamPosition";
    EXPECT_NEAR(Settings::GetFloat(std::string("DebugCameraMain Camera") + suffix + "Y"), c.expected.y, 1e-3);
  }
}

TEST_F(CameraItemTest, ZoomStepsAPointOneClampedAndShowsThePlainNumber) {
  ReziDozivCamera* item = Camera();
  // One step more than the 300 that lead to -30: without the limit the result would be about
  // -30.1. The extra step also takes up rounding, so the exact comparison holds.
  for (int i = 0; i < 301; ++i) item->DoZoom(true);
  EXPECT_EQ(item->CameraOffsetFOV(), -30.0f);
  EXPECT_EQ(Label(item, "FOVValue"), "-30");

  item->UpdateValue({}, {}, 45);  // applied values are not clamped
  EXPECT_EQ(item->CameraOffsetFOV(), 45.0f);
  EXPECT_EQ(Label(item, "FOVValue"), "45.00");
  // A step up from 45 would be 45.1, and the limit pulls it to 30. An applied value outside the
  // range thus lasts until the next zoom step.
  item->DoZoom(false);
  EXPECT_EQ(item->CameraOffsetFOV(), 30.0f);
}

TEST_F(CameraItemTest, LoadsStoredOffsetsShowsThemAndTellsInOrder) {
  Settings::SetFloat("DebugCameraMain CameraCamFOV", 5);
  Settings::SetFloat("DebugCameraMain CameraCamPositionY", 1);
  Settings::SetFloat("DebugCameraMain CameraCamRotationX", 10);
  ReziDozivCamera* item = Camera();
  // Creating the item reports the stored values at once: position, then rotation, then field of
  // view.
  EXPECT_EQ(told, (std::vector<std::string>{"pos (0.00, 1.00, 0.00)", "rot (10.00, 0.00, 0.00)", "fov 5"}));
  EXPECT_EQ(Label(item, "FOVValue"), "05.00");
  EXPECT_EQ(Label(item, "PositionValue"), "(0.00, 1.00, 0.00)");
  EXPECT_EQ(Label(item, "Description"), "Main Camera");
  item->DoZoom(false);
  // The label has two forms: a loaded or applied value has two digits on both sides of the point,
  // 05.00, while a zoom step shows the plain number, 5.1.
  EXPECT_EQ(Label(item, "FOVValue"), "5.1");

  told.clear();
  item->ResetData();
  EXPECT_EQ(told, (std::vector<std::string>{"pos (0.00, 0.00, 0.00)", "rot (0.00, 0.00, 0.00)", "fov 0"}));
  for (const char* suffix : SUFFIXES) {
    const std::string key = std::string("DebugCameraMain Camera") + suffix;
    // A reset writes zeros and keeps the keys. The default of -1 in the next check would show if a
    // key were gone.
    EXPECT_TRUE(Settings::HasKey(key)) << key;
    EXPECT_EQ(Settings::GetFloat(key, -1), 0.0f) << key;
  }
  const EasyCameraDebugData data = item->GetCameraDebugData();
  EXPECT_EQ(data.fov, 0.0f);
}

TEST_F(CameraItemTest, ShortCallLoadsWithoutADescriptionUnderTheBareKeys) {
  Settings::SetFloat("DebugCameraCamFOV", 7);
  // With no description the key is DebugCamera followed directly by CamFOV. No callbacks are given
  // either, and loading, zooming and storing work without them.
  ReziDozivCamera* item = factory->CreateCameraDebug(page);
  EXPECT_EQ(item->CameraOffsetFOV(), 7.0f);
  item->DoZoom(true);
  EXPECT_FLOAT_EQ(Settings::GetFloat("DebugCameraCamFOV"), 6.9f);
  EXPECT_EQ(page->GetPageData().reziDozivCamerasData->size(), 1u);
}

TEST_F(CameraItemTest, BottomLimitDocksTheItemAreaToThePageBottom) {
  Camera();
  auto* area = page->PageOptionContainer();
  EXPECT_EQ(area->anchorMin, platform::Vector2(0, 0));
  EXPECT_EQ(area->anchorMax, platform::Vector2(1, 1));
  EXPECT_EQ(area->pivot, platform::Vector2(0.5f, 1));
  // The last argument changes the area shared by the whole page, so the item made earlier is moved
  // along with it. Both anchors then lie at height 0 with the pivot at the bottom.
  factory->CreateCameraDebug(page, "Other", nullptr, nullptr, nullptr, true);
  EXPECT_EQ(area->anchorMin, platform::Vector2(0, 0));
  EXPECT_EQ(area->anchorMax, platform::Vector2(1, 0));
  EXPECT_EQ(area->pivot, platform::Vector2(0.5f, 0));
  EXPECT_EQ(area->anchoredPosition, platform::Vector2(0, 0));
}

}  // namespace

namespace {

// A stored offset that is not a finite number, or a field of view (60 + offset) outside
// (0, 180), is ignored with a warning: the camera stays usable. The rest is loaded.
TEST_F(CameraItemTest, StoredOffsetsThatWouldBreakTheCameraAreIgnoredWithAWarning) {
  struct Case {
    const char* suffix;
    float stored;
    bool ignored;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // 60 + 119 = 179 and 60 - 59 = 1 are just inside the range, while 120 and -60 land on its
  // excluded ends. Positions need only be finite, so 1e30 is loaded.
  const Case cases[] = {
      {"CamFOV", 119.0f, false},    {"CamFOV", -59.0f, false},   {"CamFOV", 120.0f, true},
      {"CamFOV", -60.0f, true},     {"CamFOV", 1e30f, true},     {"CamFOV", inf, true},
      {"CamPositionY", -inf, true}, {"CamRotationX", inf, true}, {"CamPositionZ", 1e30f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.suffix) + " " + std::to_string(c.stored));
    Settings::DeleteAll();
    Settings::SetFloat(std::string("DebugCameraMain Camera") + c.suffix, c.stored);
    // A good value beside the one under test, to show that ignoring one offset doesn't drop the
    // others.
    Settings::SetFloat("DebugCameraMain CameraCamPositionX", 2.0f);
    // Has to exist before the item, because the warning is logged while the item loads.
    testing_support::LogCapture log;
    ReziDozivCamera* item = Camera();
    const EasyCameraDebugData data = item->GetCameraDebugData();
    EXPECT_EQ(data.position.x, 2.0f);
    // Picks the field that belongs to the suffix. The last branch stands for CamRotationX, so a
    // case with a new suffix needs a branch of its own.
    const float loaded = std::string(c.suffix) == "CamFOV"         ? data.fov
                         : std::string(c.suffix) == "CamPositionY" ? data.position.y
                         : std::string(c.suffix) == "CamPositionZ" ? data.position.z
                                                                   : data.rotation.x;
    if (c.ignored) {
      EXPECT_EQ(loaded, 0.0f);
      EXPECT_TRUE(log.Contains(c.suffix, platform::LogLevel::Warning));
    } else {
      EXPECT_EQ(loaded, c.stored);
      EXPECT_FALSE(log.Contains("ignored", platform::LogLevel::Warning));
    }
    // The label shows the value in use, which is 0 for an ignored offset, not the stored one.
    EXPECT_EQ(Label(item, "FOVValue"), DebugNumberFormat::TwoByTwoDigits(data.fov));
  }
}

TEST_F(CameraItemTest, RefusesOffsetsThatAreNotFiniteOrGiveAFieldOfViewOutsideZeroTo180) {
  ReziDozivCamera* item = Camera();
  const float inf = std::numeric_limits<float>::infinity();
  // CheckOffsets gives its verdict as a result, with a text for the reason when it refuses. 119.9
  // and -59.9 give fields of view of 179.9 and 0.1, both allowed, while exactly 180 and 0 are not.
  EXPECT_TRUE(item->CheckOffsets({1, 2, 3}, {4, 5, 6}, 30).ok());
  EXPECT_TRUE(item->CheckOffsets({}, {}, 119.9f).ok());
  EXPECT_TRUE(item->CheckOffsets({}, {}, -59.9f).ok());
  EXPECT_NE(item->CheckOffsets({}, {}, 120).error(), "");
  EXPECT_NE(item->CheckOffsets({}, {}, -60).error(), "");
  EXPECT_NE(item->CheckOffsets({inf, 0, 0}, {}, 0).error(), "");
  EXPECT_NE(item->CheckOffsets({}, {0, std::nanf(""), 0}, 0).error(), "");
}

}  // namespace
