// The models the renderer reads: cameras and their projection, lights, volumes, primitives.

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/data/AssetCache.h"
#include "platform/data/DataAssetTypes.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/ColorAdjustments.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/TextMesh.h"
#include "platform/graphics/Volume.h"
#include "platform/objects/Objects.h"
#include "platform/runtime/Screen.h"
#include "support/EngineTest.h"

using platform::Camera;
using platform::GameObject;
using platform::Vector3;
using testing_support::EngineTest;

namespace {

// Exercises the scene data that rendering relies on: mapping world points to the screen, choosing
// the main camera, light and volume, limiting colour adjustments and making primitives. The lookup
// tests create objects, switch them off and on or destroy them, and ask the static lookups again
// after each change. Order of creation matters there, because the first live object wins unless a
// camera bears the main name. MakeCamera places a camera by position, Euler angles and vertical
// field of view.
class SceneModelTest : public EngineTest {
 protected:
  Camera* MakeCamera(const char* name, Vector3 position, Vector3 euler, float fov) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->transform()->SetEulerAngles(euler);
    auto* camera = go->AddComponent<Camera>();
    camera->fieldOfView = fov;
    return camera;
  }
};

TEST_F(SceneModelTest, WorldPointsLandWhereThePinholeModelPutsThem) {
  // 540x960: aspect 0.5625. With a 90 degree vertical field of view, a point at depth d
  // reaches the top edge at height d, and the right edge at d * aspect.
  const float aspect = 540.0f / 960.0f;
  struct Case {
    const char* what;
    Vector3 position, euler, world, screen;
  };
  // Sine and cosine of 30 degrees. In the pitched case, 4 units forward from height 3 ends at y =
  // 3 - 4 * 0.5 = 1 and z = 3.46, which must land in the centre.
  const float s30 = 0.5f, c30 = std::sqrt(3.0f) / 2.0f;
  // Screen x and y are pixels from the bottom left, z is the depth in front of the camera. For the
  // lower quarter case, at depth 4 the view reaches 4 up and 2.25 sideways: x = -2.25 is the left
  // edge, pixel 0, and y = -2 is half way down from the centre, 480 - 240 = 240.
  const Case cases[] = {
      {"straight ahead", {0, 0, 0}, {0, 0, 0}, {0, 0, 5}, {270, 480, 5}},
      {"top edge", {0, 0, 0}, {0, 0, 0}, {0, 5, 5}, {270, 960, 5}},
      {"halfway to the right edge", {0, 0, 0}, {0, 0, 0}, {2.5f * aspect, 0, 5}, {405, 480, 5}},
      {"left edge, lower quarter", {0, 0, 0}, {0, 0, 0}, {-4 * aspect, -2, 4}, {0, 240, 4}},
      {"camera moved back and up", {0, 2, -10}, {0, 0, 0}, {0, 2, 0}, {270, 480, 10}},
      {"turned towards +x", {0, 0, 0}, {0, 90, 0}, {5, 0, 0}, {270, 480, 5}},
      // Turned towards +x, the camera's right is -z.
      {"turned, right of centre", {0, 0, 0}, {0, 90, 0}, {5, 0, -2.5f * aspect}, {405, 480, 5}},
      // Pitched down 30 degrees: forward is (0, -sin 30, cos 30).
      {"pitched down", {0, 3, 0}, {30, 0, 0}, {0, 3 - 4 * s30, 4 * c30}, {270, 480, 4}},
      {"behind the camera", {0, 0, 0}, {0, 0, 0}, {0, 0, -5}, {std::nanf(""), std::nanf(""), -5}},
  };
  for (const auto& c : cases) {
    Camera* camera = MakeCamera("cam", c.position, c.euler, 90.0f);
    const Vector3 p = camera->WorldToScreenPoint(c.world);
    // A NaN in the table means that x and y are not checked: behind the camera only the negative
    // depth is tested.
    if (!std::isnan(c.screen.x)) {
      EXPECT_NEAR(p.x, c.screen.x, 0.01f) << c.what;
      EXPECT_NEAR(p.y, c.screen.y, 0.01f) << c.what;
    }
    EXPECT_NEAR(p.z, c.screen.z, 1e-4f) << c.what;
    // The camera goes before the next case makes its own, so they do not pile up in the scene.
    platform::DestroyImmediate(camera->gameObject());
  }
}

TEST_F(SceneModelTest, ProjectionMapsTheClipPlanesToTheClipRange) {
  Camera* camera = MakeCamera("cam", {0, 0, 0}, {0, 0, 0}, 60.0f);
  camera->nearClipPlane = 0.5f;
  camera->farClipPlane = 200.0f;
  const auto projection = camera->projectionMatrix(1.0f);
  // Depth after the divide by w, which runs from -1 at the near plane to 1 at the far plane; z is
  // positive in front of the camera.
  const auto depth = [&](float z) {
    const auto clip = projection * platform::Vector4(0, 0, z, 1);
    return clip.z / clip.w;
  };
  EXPECT_NEAR(depth(0.5f), -1.0f, 1e-5f);
  EXPECT_NEAR(depth(200.0f), 1.0f, 1e-4f);
  // The vertical half-angle is 30 degrees: y = z * tan 30 is the top of the view.
  const auto top = projection * platform::Vector4(0, std::tan(30.0f * platform::Mathf::Deg2Rad) * 10, 10, 1);
  // At depth 10 the top of the view is 10 * tan 30 = 5.77 high, and y / w = 1 marks the upper
  // edge.
  EXPECT_NEAR(top.y / top.w, 1.0f, 1e-5f);
}

TEST_F(SceneModelTest, MainCameraPrefersTheOneNamedMainThenTheFirstLiveOne) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* side = MakeCamera("Side Camera", {}, {}, 60);
  EXPECT_EQ(Camera::main(), side);
  // Made second, so it can win only by its name; by order Side Camera would stay the main one.
  Camera* main = MakeCamera("Main Camera", {}, {}, 60);
  EXPECT_EQ(Camera::main(), main);
  main->SetEnabled(false);
  EXPECT_EQ(Camera::main(), side);
  main->SetEnabled(true);
  side->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), main);
  // Side Camera still exists, but its object is inactive, so no live camera is left to fall back
  // on.
  platform::DestroyImmediate(main->gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(SceneModelTest, TheActiveLightAndVolumeAreTheFirstLiveOnes) {
  EXPECT_EQ(platform::Light::Active(), nullptr);
  EXPECT_EQ(platform::Volume::Active(), nullptr);
  auto* a = GameObject::Create("a");
  auto* lightA = a->AddComponent<platform::Light>();
  auto* volumeA = a->AddComponent<platform::Volume>();
  auto* b = GameObject::Create("b");
  auto* lightB = b->AddComponent<platform::Light>();
  auto* volumeB = b->AddComponent<platform::Volume>();
  EXPECT_EQ(platform::Light::Active(), lightA);
  EXPECT_EQ(platform::Volume::Active(), volumeA);
  // The light is now off twice, by its own switch and through its object, while the volume is off
  // only through the object. The light therefore needs both calls below to come back.
  lightA->SetEnabled(false);
  a->SetActive(false);
  EXPECT_EQ(platform::Light::Active(), lightB);
  EXPECT_EQ(platform::Volume::Active(), volumeB);
  // Enabled again last, the first in hierarchy order still wins.
  a->SetActive(true);
  lightA->SetEnabled(true);
  EXPECT_EQ(platform::Light::Active(), lightA);
  EXPECT_EQ(platform::Volume::Active(), volumeA);
  // Destroying the object takes its light and volume out of the lookup at once, with no frame run
  // in between.
  platform::DestroyImmediate(a);
  EXPECT_EQ(platform::Light::Active(), lightB);
  platform::DestroyImmediate(b);
  EXPECT_EQ(platform::Light::Active(), nullptr);
  EXPECT_EQ(platform::Volume::Active(), nullptr);
}

TEST_F(SceneModelTest, ColorAdjustmentsStayWithinTheirRange) {
  struct Case {
    float given, kept;
  };
  // Values outside -100 to 100 are pulled to the nearer limit, infinity included. NaN fails every
  // ordered comparison, so a plain clamp would let it through; it has to become 0 instead.
  const Case cases[] = {{0, 0},
                        {42.5f, 42.5f},
                        {-100, -100},
                        {100, 100},
                        {150, 100},
                        {-250, -100},
                        {std::numeric_limits<float>::infinity(), 100},
                        {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const auto& c : cases) {
    platform::ColorAdjustments adjustments;
    adjustments.SetSaturation(c.given);
    adjustments.SetContrast(c.given);
    EXPECT_EQ(adjustments.saturation(), c.kept) << c.given;
    EXPECT_EQ(adjustments.contrast(), c.kept) << c.given;
  }
}

TEST_F(SceneModelTest, AProfileMayHoldColorAdjustmentsOrNot) {
  platform::VolumeProfile profile;
  EXPECT_EQ(profile.colorAdjustments(), nullptr);
  // Returns a reference to the profile's own adjustments, creating them when there are none, so
  // calls can be chained.
  profile.AddColorAdjustments().SetSaturation(-30);
  ASSERT_NE(profile.colorAdjustments(), nullptr);
  // Adding again keeps what was set.
  EXPECT_EQ(profile.AddColorAdjustments().saturation(), -30);
  profile.RemoveColorAdjustments();
  EXPECT_EQ(profile.colorAdjustments(), nullptr);
}

TEST_F(SceneModelTest, ASharedProfileAssetIsReadCheckedAndWinsOverTheVolumesOwn) {
  // The registered name is the one that the "type" field of the JSON texts below refers to.
  platform::DataAssetTypes::Register<platform::VolumeProfile>("VolumeProfile");
  auto* shared = dynamic_cast<platform::VolumeProfile*>(engine.assets().LoadFromText(
      "postprocessing/P.json",
      R"({"type":"VolumeProfile","fields":{"colorAdjustments":{"saturation":-20,"contrast":35}}})"));
  ASSERT_NE(shared, nullptr);
  ASSERT_NE(shared->colorAdjustments(), nullptr);
  EXPECT_EQ(shared->colorAdjustments()->saturation(), -20);
  EXPECT_EQ(shared->colorAdjustments()->contrast(), 35);
  // Leaving out the adjustments is valid: the profile loads, and its pointer stays null rather
  // than pointing at zeroed values.
  auto* none = dynamic_cast<platform::VolumeProfile*>(
      engine.assets().LoadFromText("postprocessing/None.json", R"({"type":"VolumeProfile","fields":{}})"));
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->colorAdjustments(), nullptr);
  testing_support::LogCapture log;
  // An asset is held to a stricter rule than the setters: SetContrast(250) would keep 100, but the
  // same value in a file fails the whole load with null and a logged error.
  EXPECT_EQ(engine.assets().LoadFromText("postprocessing/Bad.json",
                                         R"({"type":"VolumeProfile","fields":{"colorAdjustments":{"contrast":250}}})"),
            nullptr);
  EXPECT_TRUE(log.Contains("contrast must lie from -100 to 100", platform::LogLevel::Error));

  auto* volume = GameObject::Create("Volume")->AddComponent<platform::Volume>();
  volume->profile.AddColorAdjustments().SetContrast(-5);
  EXPECT_EQ(volume->Profile().colorAdjustments()->contrast(), -5);
  volume->sharedProfile = shared;
  // Addresses are compared, since Profile() must hand back the shared object itself and not a copy
  // of its values.
  EXPECT_EQ(&volume->Profile(), shared);
  // The test does not reset sharedProfile, so Profile() has to notice by itself that the asset is
  // gone.
  platform::DestroyImmediate(shared);  // a shared profile that is gone leaves the volume its own
  EXPECT_EQ(&volume->Profile(), &volume->profile);
}

TEST_F(SceneModelTest, PrimitivesCarryTheirMeshAndColour) {
  auto* parent = GameObject::Create("Level");
  GameObject* ground =
      platform::CreatePrimitive(platform::PrimitiveType::Plane, "Ground", {0.3f, 0.6f, 0.3f}, parent->transform());
  EXPECT_EQ(ground->name(), "Ground");
  EXPECT_EQ(ground->parent(), parent);
  const auto* renderer = ground->GetComponent<platform::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->mesh, platform::PrimitiveType::Plane);
  // The colour was given without alpha, which must come out as 1, fully opaque.
  EXPECT_EQ(renderer->color, (platform::Color{0.3f, 0.6f, 0.3f, 1.0f}));
  EXPECT_STREQ(platform::PrimitiveTypeName(platform::PrimitiveType::Capsule), "Capsule");
}

}  // namespace
