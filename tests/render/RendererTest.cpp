// The renderer in a real (hidden) window, on OpenGL and OpenGL ES: meshes where the
// pinhole model puts them, lit as the lighting formula says, post-processing by its
// formulas, the UI model over it in sibling and sorting order, texts, particles, and the
// last frame as a PNG.

#include <cmath>
#include <filesystem>

#include <stb_image.h>

#include "platform/graphics/Camera.h"
#include "platform/graphics/ColliderOutlines.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/TextMesh.h"
#include "platform/graphics/Volume.h"
#include "platform/objects/Objects.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "render/RenderFixture.h"
#include "support/Process.h"

using platform::Color;
using platform::GameObject;
using platform::Vector3;

namespace render_tests {

namespace {

constexpr Color BACKGROUND{0.1f, 0.2f, 0.3f, 1.0f};
constexpr Color CUBE{0.5f, 0.25f, 0.125f, 1.0f};
constexpr Color AMBIENT{0.2f, 0.2f, 0.2f, 1.0f};

class RendererTest : public RenderFixture {
 protected:
  // A camera at the origin looking along +z (60 degrees), a light shining the same way,
  // and a 2-unit cube centred 5 units ahead: its near face, at depth 4, faces the camera.
  void BuildCubeScene() {
    auto* camera = GameObject::Create(platform::Camera::MAIN_CAMERA_NAME)->AddComponent<platform::Camera>();
    camera->fieldOfView = 60.0f;
    camera->backgroundColor = BACKGROUND;
    auto* light = GameObject::Create("Light")->AddComponent<platform::Light>();
    light->ambientColor = AMBIENT;
    cube = platform::CreatePrimitive(platform::PrimitiveType::Cube, "Cube", CUBE);
    cube->transform()->SetPosition({0, 0, 5});
    cube->transform()->SetLocalScale({2, 2, 2});
  }

  // A screen-space canvas whose units are pixels.
  platform::Transform* MakeCanvas(int sortingOrder = 0) {
    auto* go = GameObject::Create("Canvas");
    go->AddComponent<platform::RectTransform>();
    auto* canvas = go->AddComponent<platform::Canvas>();
    canvas->referenceResolution = {static_cast<float>(width0()), static_cast<float>(height0())};
    canvas->sortingOrder = sortingOrder;
    return go->transform();
  }
  // An element at a rectangle of pixels (x, y from the bottom-left).
  template <class G>
  G* Element(platform::Transform* parent, float x, float y, float w, float h, Color color) {
    auto* go = GameObject::Create("Element", parent);
    auto* rt = go->AddComponent<platform::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->anchoredPosition = {x, y};
    rt->sizeDelta = {w, h};
    auto* g = go->AddComponent<G>();
    g->color = color;
    return g;
  }
  int width0() const { return window->drawableWidth(); }
  int height0() const { return window->drawableHeight(); }

  // Bright pixels (all channels above 200) inside a rectangle.
  int BrightPixels(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(height(), y1); ++y) {
      for (int x = std::max(0, x0); x < std::min(width(), x1); ++x) {
        const Rgb c = PixelAt(x, y);
        if (c.r > 200 && c.g > 200 && c.b > 200) ++n;
      }
    }
    return n;
  }

  GameObject* cube = nullptr;

  // Still magenta particles that live 10 s: `burst` of them, `size` units wide, at `at`.
  platform::ParticleSystem* Sparks(platform::Vector3 at, int burst, float size) {
    auto* sparks = GameObject::Create("Sparks");
    sparks->transform()->SetPosition(at);
    auto* system = sparks->AddComponent<platform::ParticleSystem>();
    system->burst = burst;
    system->emissionRate = 0;
    system->startSpeed = 0;
    system->startSize = size;
    system->startLifetime = 10;
    system->startColor = system->endColor = {1, 0, 1, 1};
    system->Play();
    return system;
  }
};

TEST_P(RendererTest, MeshesAreLitAndPlacedAsThePinholeModelSays) {
  BuildCubeScene();
  Frame();
  Capture();
  ASSERT_EQ(width(), 540);
  ASSERT_EQ(height(), 960);
  // The near face's normal meets the light head on: colour * (ambient + 1).
  const Rgb lit = Bytes({CUBE.r * (AMBIENT.r + 1), CUBE.g * (AMBIENT.g + 1), CUBE.b * (AMBIENT.b + 1)});
  EXPECT_TRUE(Near(PixelAt(270, 480), lit));
  // The face spans +-1 at depth 4: 1 / (4 tan 30) of the half-height, 208 pixels.
  const int half = static_cast<int>(480.0f / (4.0f * std::tan(30.0f * platform::Mathf::Deg2Rad)));
  EXPECT_EQ(half, 207);
  EXPECT_TRUE(Near(PixelAt(270, 480 + half - 4), lit));
  EXPECT_TRUE(Near(PixelAt(270 + half - 4, 480), lit));
  EXPECT_TRUE(Near(PixelAt(270, 480 + half + 4), Bytes(BACKGROUND)));
  EXPECT_TRUE(Near(PixelAt(270 - half - 4, 480), Bytes(BACKGROUND)));
  EXPECT_EQ(renderer->meshesDrawn(), 1);

  // Inactive objects and disabled renderers are not drawn.
  cube->GetComponent<platform::MeshRenderer>()->SetEnabled(false);
  Frame();
  Capture();
  EXPECT_TRUE(Near(PixelAt(270, 480), Bytes(BACKGROUND)));
}

TEST_P(RendererTest, EveryPrimitiveShowsItsLitFrontAndNotItsInside) {
  BuildCubeScene();
  for (auto type : {platform::PrimitiveType::Sphere, platform::PrimitiveType::Capsule,
                    platform::PrimitiveType::Cylinder, platform::PrimitiveType::Cube}) {
    cube->GetComponent<platform::MeshRenderer>()->mesh = type;
    Frame();
    Capture();
    // At the centre every one of them shows a surface facing the camera and the light.
    EXPECT_TRUE(Near(PixelAt(270, 480), Bytes({CUBE.r * 1.2f, CUBE.g * 1.2f, CUBE.b * 1.2f}), 4))
        << platform::PrimitiveTypeName(type);
  }
  // A plane seen from above is lit; from below it is culled, showing the background.
  cube->GetComponent<platform::MeshRenderer>()->mesh = platform::PrimitiveType::Plane;
  cube->transform()->SetEulerAngles({-90, 0, 0});  // its up (+y) turned towards the camera (-z)
  cube->transform()->SetLocalScale({0.1f, 0.1f, 0.1f});
  Frame();
  Capture();
  EXPECT_TRUE(Near(PixelAt(270, 480), Bytes({CUBE.r * 1.2f, CUBE.g * 1.2f, CUBE.b * 1.2f}), 4));
  cube->transform()->SetEulerAngles({90, 0, 0});
  Frame();
  Capture();
  EXPECT_TRUE(Near(PixelAt(270, 480), Bytes(BACKGROUND)));
}

// The documented colour adjustments, applied to one 8-bit colour.
Rgb Adjusted(Rgb in, float saturation, float contrast) {
  float c[3] = {in.r / 255.0f, in.g / 255.0f, in.b / 255.0f};
  for (float& v : c) v = (v - 0.5f) * (1 + contrast / 100) + 0.5f;
  const float l = 0.2126f * c[0] + 0.7152f * c[1] + 0.0722f * c[2];
  for (float& v : c) v = l + (v - l) * (1 + saturation / 100);
  return Bytes({c[0], c[1], c[2]});
}

TEST_P(RendererTest, PostProcessingAdjustsTheSceneButNotTheUi) {
  BuildCubeScene();
  auto* canvas = MakeCanvas();
  Element<platform::Image>(canvas, 0, 0, 100, 100, {0.0f, 0.0f, 1.0f, 1.0f});
  Frame();
  Capture();
  // Without a volume the scene is drawn straight into the window.
  EXPECT_FALSE(renderer->postProcessed());
  const Rgb plain = PixelAt(270, 480);
  const Rgb plainBackground = PixelAt(400, 900);

  auto* volume = GameObject::Create("Volume")->AddComponent<platform::Volume>();
  struct Case {
    float saturation, contrast;
  };
  // The first case changes nothing, so the pass is left out.
  const Case cases[] = {{0, 0}, {-100, 0}, {50, 0}, {0, 50}, {0, -100}, {-40, 30}, {100, 100}};
  for (const auto& c : cases) {
    auto& adjustments = volume->profile.AddColorAdjustments();
    adjustments.SetSaturation(c.saturation);
    adjustments.SetContrast(c.contrast);
    Frame();
    Capture();
    EXPECT_EQ(renderer->postProcessed(), c.saturation != 0 || c.contrast != 0);
    EXPECT_TRUE(Near(PixelAt(270, 480), Adjusted(plain, c.saturation, c.contrast)))
        << "saturation " << c.saturation << ", contrast " << c.contrast;
    EXPECT_TRUE(Near(PixelAt(400, 900), Adjusted(plainBackground, c.saturation, c.contrast)))
        << "saturation " << c.saturation << ", contrast " << c.contrast;
    EXPECT_TRUE(Near(PixelAt(50, 50), {0, 0, 255}, 1)) << "the UI is drawn after the post-processing";
  }
  // A profile without colour adjustments leaves the image as it was.
  volume->profile.RemoveColorAdjustments();
  Frame();
  Capture();
  EXPECT_FALSE(renderer->postProcessed());
  EXPECT_TRUE(Near(PixelAt(270, 480), plain, 1));
}

TEST_P(RendererTest, UiElementsFollowFillSiblingAndSortingOrder) {
  auto* canvas = MakeCanvas();
  // A bar 400 wide, a quarter filled from the left; another filled from the right.
  auto* bar = Element<platform::Image>(canvas, 100, 600, 400, 40, {1, 0, 0, 1});
  bar->type = platform::Image::Type::Filled;
  bar->SetFillAmount(0.25f);
  auto* reversed = Element<platform::Image>(canvas, 100, 500, 400, 40, {0, 1, 0, 1});
  reversed->type = platform::Image::Type::Filled;
  reversed->fillOrigin = 1;
  reversed->SetFillAmount(0.5f);
  // Overlapping siblings: the later covers the earlier.
  auto* under = Element<platform::RawImage>(canvas, 100, 100, 200, 200, {1, 1, 0, 1});
  auto* over = Element<platform::RawImage>(canvas, 200, 200, 200, 200, {0, 1, 1, 1});
  // A canvas made later but sorted lower is drawn first.
  auto* top = MakeCanvas(1);
  Element<platform::Image>(top, 400, 0, 100, 100, {1, 0, 1, 1});
  auto* bottom = MakeCanvas(0);
  Element<platform::Image>(bottom, 400, 0, 100, 100, {1, 1, 1, 1});
  Frame();
  Capture();
  const Rgb black{0, 0, 0};  // no camera: the scene is cleared to black
  EXPECT_TRUE(Near(PixelAt(190, 620), {255, 0, 0}));
  EXPECT_TRUE(Near(PixelAt(210, 620), black));
  EXPECT_TRUE(Near(PixelAt(290, 520), black));
  EXPECT_TRUE(Near(PixelAt(310, 520), {0, 255, 0}));
  EXPECT_TRUE(Near(PixelAt(150, 150), {255, 255, 0}));
  EXPECT_TRUE(Near(PixelAt(250, 250), {0, 255, 255}));
  EXPECT_TRUE(Near(PixelAt(450, 50), {255, 0, 255}));

  over->transform()->SetAsFirstSibling();
  bar->SetFillAmount(0.0f);
  under->color = {1, 1, 0, 0.5f};  // half transparent over black
  Frame();
  Capture();
  EXPECT_TRUE(Near(PixelAt(150, 150), {128, 128, 0}, 2));
  EXPECT_TRUE(Near(PixelAt(250, 250), {128, 255, 128}, 2)) << "the yellow is now drawn over the cyan";
  EXPECT_TRUE(Near(PixelAt(110, 620), black));
  EXPECT_EQ(renderer->uiElementsDrawn(), 5);  // the empty bar draws nothing

  // Fully transparent elements (an input surface, a faded-out mask) are not drawn at all,
  // and cover nothing.
  auto* clear = Element<platform::RawImage>(canvas, 0, 0, 540, 960, {1, 1, 1, 0});
  auto* clearText = Element<platform::Text>(canvas, 0, 0, 540, 960, {1, 1, 1, 0});
  clearText->SetText("hidden");
  Frame();
  Capture();
  EXPECT_EQ(renderer->uiElementsDrawn(), 5);
  EXPECT_TRUE(Near(PixelAt(250, 250), {128, 255, 128}, 2));
  clear->color.a = 0.5f;
  Frame();
  EXPECT_EQ(renderer->uiElementsDrawn(), 6);
}

TEST_P(RendererTest, TextsShowInsideTheirRectangleAsAligned) {
  ASSERT_TRUE(renderer->hasFont()) << "the UI font (fonts-dejavu-core) is missing";
  auto* canvas = MakeCanvas();
  auto* label = Element<platform::Text>(canvas, 20, 700, 500, 100, {1, 1, 1, 1});
  label->SetText("Continue");
  label->fontSize = 60;
  label->alignment = platform::Text::Alignment::Left;
  Frame();
  Capture();
  const int inside = BrightPixels(20, 700, 520, 800);
  EXPECT_GT(inside, 500);
  EXPECT_EQ(BrightPixels(0, 0, 540, 690) + BrightPixels(0, 810, 540, 960), 0);
  // Left-aligned, the words keep to the left half; right-aligned, to the right half.
  EXPECT_GT(BrightPixels(20, 700, 270, 800), 0);
  EXPECT_EQ(BrightPixels(300, 700, 520, 800), 0);
  label->alignment = platform::Text::Alignment::Right;
  Frame();
  Capture();
  EXPECT_EQ(BrightPixels(20, 700, 250, 800), 0);
  EXPECT_GT(BrightPixels(290, 700, 520, 800), 0);
  // A long text wraps to more lines inside a narrow rectangle and stays within its width.
  label->alignment = platform::Text::Alignment::Center;
  label->SetText("Level 12 Completed!");
  label->transform()->gameObject()->GetComponent<platform::RectTransform>()->sizeDelta = {260, 200};
  Frame();
  Capture();
  EXPECT_EQ(BrightPixels(0, 600, 19, 960) + BrightPixels(281, 600, 540, 960), 0);
  EXPECT_GT(BrightPixels(20, 700, 280, 800), 0);
  EXPECT_GT(BrightPixels(20, 800, 280, 900), 0) << "two lines";
  // Scaled with its parent, the glyphs shrink with the rectangle: at half size around the
  // canvas's centre the rectangle (20..280, 700..900) becomes (145..275, 590..690).
  label->SetText("Level 12");
  canvas->GetComponent<platform::RectTransform>()->SetLocalScale({0.5f, 0.5f, 1});  // a canvas ignores its own scale
  auto* panel = Element<platform::RawImage>(canvas, 270, 480, 540, 960, {0, 0, 0, 0});
  panel->GetComponent<platform::RectTransform>()->pivot = {0.5f, 0.5f};  // its centre, at the screen's
  label->transform()->SetParent(panel->transform(), false);
  panel->transform()->SetLocalScale({0.5f, 0.5f, 1});
  Frame();
  Capture();
  EXPECT_GT(BrightPixels(145, 590, 275, 690), 100);
  EXPECT_EQ(BrightPixels(0, 0, 540, 585) + BrightPixels(0, 695, 540, 960) + BrightPixels(0, 0, 140, 960) +
                BrightPixels(280, 0, 540, 960),
            0);
  panel->transform()->SetLocalScale({0, 0, 1});
  Frame();
  Capture();
  EXPECT_EQ(BrightPixels(0, 0, 540, 960), 0);
  label->SetText("");
  panel->transform()->SetLocalScale({1, 1, 1});
  Frame();
  Capture();
  EXPECT_EQ(BrightPixels(0, 0, 540, 960), 0);
}

TEST_P(RendererTest, WorldTextsAndParticlesShowWhereTheyAre) {
  BuildCubeScene();
  cube->SetActive(false);
  // A label 1 unit high, 5 ahead and 1.5 up: centred at 480 + 1.5 / (5 tan 30) * 480.
  auto* labelObject = GameObject::Create("Label");
  labelObject->transform()->SetPosition({0, 1.5f, 5});
  auto* label = labelObject->AddComponent<platform::TextMesh>();
  label->SetText("-25");
  label->fontSize = 1.0f;
  Frame();
  Capture();
  const int y = 480 + static_cast<int>(1.5f / (5 * std::tan(30.0f * platform::Mathf::Deg2Rad)) * 480);
  const int size = static_cast<int>(1.0f / (2 * 5 * std::tan(30.0f * platform::Mathf::Deg2Rad)) * 960);
  EXPECT_GT(BrightPixels(200, y - size / 2, 340, y + size / 2), 50);
  EXPECT_EQ(BrightPixels(0, 0, 540, y - size), 0);
  // Scaled to nothing, as a floating number is before it pops up.
  labelObject->transform()->SetLocalScale({0, 0, 0});
  Frame();
  Capture();
  EXPECT_EQ(BrightPixels(0, 0, 540, 960), 0);

  // Still particles of one colour, half a unit wide, 5 ahead.
  Sparks({0, 0, 5}, 10, 0.5f);
  Frame();
  Capture();
  EXPECT_TRUE(Near(PixelAt(270, 480), {255, 0, 255}, 2));
  const int halfSize = static_cast<int>(0.25f / (5 * std::tan(30.0f * platform::Mathf::Deg2Rad)) * 480);
  EXPECT_TRUE(Near(PixelAt(270 + halfSize + 3, 480), Bytes(BACKGROUND)));
}

TEST_P(RendererTest, ParticlesAreRoundDiscsNotSquares) {
  BuildCubeScene();
  cube->SetActive(false);
  Sparks({0, 0, 5}, 1, 2.0f);
  Frame();
  Capture();
  // Two units wide, 5 ahead: a radius of 1 / (5 tan 30) * 480 pixels.
  const int radius = static_cast<int>(1.0f / (5 * std::tan(30.0f * platform::Mathf::Deg2Rad)) * 480);
  EXPECT_TRUE(Near(PixelAt(270, 480), {255, 0, 255}, 2)) << "an opaque core";
  EXPECT_TRUE(Near(PixelAt(270 + radius * 4 / 10, 480), {255, 0, 255}, 2));
  // The square's corner, at 0.9 of the radius on both axes, lies outside the disc.
  EXPECT_TRUE(Near(PixelAt(270 + radius * 9 / 10, 480 + radius * 9 / 10), Bytes(BACKGROUND), 2));
  // Between the core and the rim the edge is soft: part particle, part background.
  const Rgb edge = PixelAt(270 + radius * 3 / 4, 480);
  EXPECT_GT(edge.r, Bytes(BACKGROUND).r + 20);
  EXPECT_LT(edge.r, 235);
}

TEST_P(RendererTest, AnEmitterOutOfViewDrawsNothingUntilItComesIntoView) {
  BuildCubeScene();
  cube->SetActive(false);
  // Behind the camera, which looks along +z from the origin.
  platform::ParticleSystem* system = Sparks({0, 0, -20}, 10, 0.5f);
  Frame();
  EXPECT_FALSE(system->wasSeen());
  EXPECT_EQ(renderer->particlesDrawn(), 0);
  // The camera turned round: 20 ahead, they show, where they came out.
  platform::Camera::main()->transform()->SetLocalEulerAngles({0, 180, 0});
  Frame();
  Capture();
  EXPECT_TRUE(system->wasSeen());
  EXPECT_EQ(renderer->particlesDrawn(), 10);
  EXPECT_TRUE(Near(PixelAt(270, 480), {255, 0, 255}, 2));
}

TEST_P(RendererTest, TheSkyFogAndShadowsFollowTheirFormulas) {
  BuildCubeScene();
  auto* camera = platform::Camera::main();
  constexpr Color ZENITH{0.9f, 0.1f, 0.1f, 1.0f};
  // Sky: the camera looks at the horizon; straight ahead is the horizon's colour, the top
  // row (30 degrees up) well on the way to the zenith's.
  cube->SetActive(false);
  camera->skyColor = ZENITH;
  Frame();
  Capture();
  EXPECT_TRUE(Near(PixelAt(270, 480), Bytes(BACKGROUND), 3));
  const Rgb top = PixelAt(270, 958);
  EXPECT_GT(top.r, Bytes(BACKGROUND).r + 60) << "towards the zenith at the top";
  EXPECT_TRUE(Near(PixelAt(270, 200), Bytes(BACKGROUND), 3)) << "below the horizon: the horizon's colour";
  camera->skyColor = {0, 0, 0, 0};

  // Fog: the cube's near face at 4 units, fog from 2 to 6 at density 1: smoothstep(2, 6, 4)
  // = 0.5 of the way to the background.
  cube->SetActive(true);
  camera->fogStart = 2.0f;
  camera->fogEnd = 6.0f;
  camera->fogDensity = 1.0f;
  Frame();
  Capture();
  const Color lit{CUBE.r * (AMBIENT.r + 1), CUBE.g * (AMBIENT.g + 1), CUBE.b * (AMBIENT.b + 1), 1};
  const Color half{(lit.r + BACKGROUND.r) / 2, (lit.g + BACKGROUND.g) / 2, (lit.b + BACKGROUND.b) / 2, 1};
  EXPECT_TRUE(Near(PixelAt(270, 480), Bytes(half), 4));
  camera->fogStart = camera->fogEnd = 0.0f;

  // Shadows: a white floor 2 units below the cube, lit from straight above: the floor under
  // the cube keeps 1 - strength of the light, the floor beside it all of it.
  auto* light = platform::Light::Active();
  light->transform()->SetLocalEulerAngles({90, 0, 0});
  light->shadows = true;
  light->shadowStrength = 0.5f;
  light->shadowDistance = 10.0f;
  camera->transform()->SetPosition({0, 6, 0});
  camera->transform()->SetLocalEulerAngles({50, 0, 0});
  auto* floor = platform::CreatePrimitive(platform::PrimitiveType::Plane, "Floor", platform::Color::white());
  floor->transform()->SetPosition({0, -3, 5});
  Frame();
  Capture();
  // The shadow covers x -1..1, z 4..6 of the floor; the camera sees its near part past the
  // cube's lower edge.
  const Vector3 shadowed = camera->WorldToScreenPoint({0, -3, 4.5f});
  const Vector3 sunny = camera->WorldToScreenPoint({2.0f, -3, 4.5f});
  const Rgb dark = PixelAt(static_cast<int>(shadowed.x), static_cast<int>(shadowed.y));
  const Rgb bright = PixelAt(static_cast<int>(sunny.x), static_cast<int>(sunny.y));
  EXPECT_TRUE(Near(bright, Bytes({AMBIENT.r + 1, AMBIENT.g + 1, AMBIENT.b + 1, 1}), 4));
  EXPECT_TRUE(Near(dark, Bytes({AMBIENT.r + 0.5f, AMBIENT.g + 0.5f, AMBIENT.b + 0.5f, 1}), 6))
      << int(dark.r) << " " << int(dark.g) << " " << int(dark.b);
  light->shadows = false;
  Frame();
  Capture();
  EXPECT_TRUE(Near(PixelAt(static_cast<int>(shadowed.x), static_cast<int>(shadowed.y)),
                   Bytes({AMBIENT.r + 1, AMBIENT.g + 1, AMBIENT.b + 1, 1}), 4))
      << "without shadows the floor is lit everywhere";
}

TEST_P(RendererTest, ColliderOutlinesAreDrawnOverTheSceneWhileShown) {
  BuildCubeScene();
  cube->SetActive(false);
  // A 2-unit box collider 5 ahead: its near face, at depth 4, spans 1 / (4 tan 30) * 480
  // pixels each side of the centre.
  auto* box = GameObject::Create("Box");
  box->transform()->SetPosition({0, 0, 5});
  box->AddComponent<platform::BoxCollider>()->size = {2, 2, 2};
  auto* shown = GameObject::Create("Outlines");
  const auto* outlines = shown->AddComponent<platform::ColliderOutlines>();
  Frame();
  Capture();
  EXPECT_EQ(renderer->outlineSegmentsDrawn(), 12);
  const int half = static_cast<int>(std::lround(1.0f / (4 * std::tan(30.0f * platform::Mathf::Deg2Rad)) * 480));
  int brightest = 0;  // the green of the near face's top edge, where the line crosses x = 270
  for (int y = 480 + half - 3; y <= 480 + half + 3; ++y) brightest = std::max(brightest, PixelAt(270, y).g);
  EXPECT_GT(brightest, Bytes(outlines->color).g - 40);
  EXPECT_TRUE(Near(PixelAt(270, 480 + half + 20), Bytes(BACKGROUND)));

  shown->SetActive(false);
  Frame();
  Capture();
  EXPECT_EQ(renderer->outlineSegmentsDrawn(), 0);
  for (int y = 480 + half - 3; y <= 480 + half + 3; ++y) EXPECT_TRUE(Near(PixelAt(270, y), Bytes(BACKGROUND)));
}

TEST_P(RendererTest, TheScreenshotIsTheLastFrameTopRowFirst) {
  auto* canvas = MakeCanvas();
  Element<platform::Image>(canvas, 0, 900, 60, 60, {1, 0, 0, 1});  // top-left corner
  Element<platform::Image>(canvas, 480, 0, 60, 60, {0, 0, 1, 1});  // bottom-right corner
  Frame();
  testing_support::ScratchDir dir;
  std::string error;
  ASSERT_TRUE(renderer->SaveScreenshot(dir.File("shot.png"), error)) << error;
  int w = 0, h = 0, channels = 0;
  unsigned char* png = stbi_load(dir.File("shot.png").c_str(), &w, &h, &channels, 4);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(w, 540);
  EXPECT_EQ(h, 960);
  const auto at = [&](int x, int row) {
    const unsigned char* p =
        png + (static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
    return Rgb{p[0], p[1], p[2]};
  };
  EXPECT_TRUE(Near(at(10, 10), {255, 0, 0}, 0));
  EXPECT_TRUE(Near(at(530, 950), {0, 0, 255}, 0));
  EXPECT_TRUE(Near(at(270, 480), {0, 0, 0}, 0));
  stbi_image_free(png);

  EXPECT_FALSE(renderer->SaveScreenshot(dir.File("no/such/folder/shot.png"), error));
  EXPECT_NE(error.find("shot.png"), std::string::npos);
}

TEST_P(RendererTest, FramesAreReadBackOnlyWhileCaptureIsOn) {
  auto* canvas = MakeCanvas();
  auto* square = Element<platform::Image>(canvas, 0, 0, 60, 60, {1, 0, 0, 1});
  Frame();
  Capture();
  EXPECT_TRUE(Near(PixelAt(10, 10), {255, 0, 0}, 0));
  // Off: the frames that follow are drawn but not kept; the last one captured stays.
  renderer->SetCaptureFrames(false);
  square->color = {0, 1, 0, 1};
  Frame();
  Capture();
  EXPECT_TRUE(Near(PixelAt(10, 10), {255, 0, 0}, 0));
  renderer->SetCaptureFrames(true);
  Frame();
  Capture();
  EXPECT_TRUE(Near(PixelAt(10, 10), {0, 255, 0}, 0));
}

TEST_P(RendererTest, WithoutACapturedFrameThereIsNoScreenshot) {
  renderer->SetCaptureFrames(false);
  Frame();
  EXPECT_TRUE(renderer->ReadLastFrame().rgba.empty());
  testing_support::ScratchDir dir;
  std::string error;
  EXPECT_FALSE(renderer->SaveScreenshot(dir.File("shot.png"), error));
  EXPECT_NE(error.find("no frame"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(dir.File("shot.png")));
}

TEST(RenderScale, ThePhonesScreenDrawsAtMostAbout1200000ScenePixels) {
  struct Case {
    int width, height;
    float scale;  // expected, to 0.001
  };
  const Case cases[] = {
      {540, 960, 1.0f},      // the window's default: drawn as it is
      {390, 844, 1.0f},      // a small phone
      {1000, 1200, 1.0f},    // exactly the most
      {1080, 1920, 0.761f},  // a phone's full HD screen
      {1440, 3200, 0.510f},  // a large phone
      {3840, 2160, 0.381f},  // a 4K desktop
  };
  for (const auto& c : cases) {
    const float scale = render::GameRenderer::DefaultRenderScale(c.width, c.height);
    EXPECT_NEAR(scale, c.scale, 0.001f) << c.width << "x" << c.height;
    const double pixels = static_cast<double>(render::GameRenderer::ScaledSide(c.width, scale)) *
                          render::GameRenderer::ScaledSide(c.height, scale);
    EXPECT_LE(pixels, render::GameRenderer::MAX_SCENE_PIXELS * 1.002) << c.width << "x" << c.height;
  }
  EXPECT_EQ(render::GameRenderer::ScaledSide(3, 0.01f), 1) << "never an empty target";
}

TEST_P(RendererTest, AtARenderScaleTheSceneIsScaledUpUnderTheFullResolutionUi) {
  BuildCubeScene();
  auto* canvas = MakeCanvas();
  Element<platform::Image>(canvas, 101, 0, 1, 960, {1, 1, 0, 1});  // a line one pixel wide
  Frame();
  Capture();
  EXPECT_EQ(renderer->sceneWidth(), 540);
  const Rgb lit = PixelAt(270, 480);
  const int half = static_cast<int>(480.0f / (4.0f * std::tan(30.0f * platform::Mathf::Deg2Rad)));

  renderer->SetRenderScale(0.5f);
  Frame();
  Capture();
  EXPECT_EQ(renderer->sceneWidth(), 270);
  EXPECT_EQ(renderer->sceneHeight(), 480);
  ASSERT_EQ(width(), 540) << "the screenshot is the whole window";
  ASSERT_EQ(height(), 960);
  // The cube where it was, lit as before, its edges within a scene pixel of their place.
  EXPECT_TRUE(Near(PixelAt(270, 480), lit, 2));
  EXPECT_TRUE(Near(PixelAt(270 + half - 4, 480), lit, 2));
  EXPECT_TRUE(Near(PixelAt(270 + half + 4, 480), Bytes(BACKGROUND), 2));
  EXPECT_TRUE(Near(PixelAt(270, 480 - half - 4), Bytes(BACKGROUND), 2));
  // The UI keeps every pixel: the line is one pixel wide, not two scene pixels.
  EXPECT_TRUE(Near(PixelAt(101, 700), {255, 255, 0}, 0));
  EXPECT_TRUE(Near(PixelAt(100, 700), Bytes(BACKGROUND), 2));
  EXPECT_TRUE(Near(PixelAt(102, 700), Bytes(BACKGROUND), 2));

  // Post-processing and the scale-up in one pass.
  auto& adjustments = GameObject::Create("Volume")->AddComponent<platform::Volume>()->profile.AddColorAdjustments();
  adjustments.SetSaturation(-100);
  Frame();
  Capture();
  EXPECT_TRUE(Near(PixelAt(270, 480), Adjusted(lit, -100, 0), 3));
  EXPECT_TRUE(Near(PixelAt(101, 700), {255, 255, 0}, 0));

  // A value out of range is not taken: the default for the window's size, here 1.
  renderer->SetRenderScale(0.0f);
  Frame();
  EXPECT_EQ(renderer->sceneWidth(), 540);
}

// A row of small cubes over a floor, static or not (all in one cell of the batches).
class StaticSceneTest : public RendererTest {
 protected:
  std::vector<GameObject*> Row(bool isStatic, float z, Color a, Color b) {
    std::vector<GameObject*> row;
    for (int i = 0; i < 8; ++i) {
      auto* o = platform::CreatePrimitive(platform::PrimitiveType::Cube, "Box", i % 2 ? b : a);
      o->transform()->SetPosition({0.1f + 0.25f * static_cast<float>(i), -1, z});
      o->transform()->SetLocalScale({0.2f, 0.4f, 0.2f});
      o->GetComponent<platform::MeshRenderer>()->isStatic = isStatic;
      row.push_back(o);
    }
    return row;
  }
  static void SetStatic(const std::vector<GameObject*>& objects, bool isStatic) {
    for (auto* o : objects) o->GetComponent<platform::MeshRenderer>()->isStatic = isStatic;
  }
  render::Pixels Shot() {
    Frame();
    return renderer->ReadLastFrame();
  }
  // Channels that differ by more than the rounding of two orders of the same sums.
  static int Differences(const render::Pixels& a, const render::Pixels& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i) n += std::abs(int(a.rgba[i]) - int(b.rgba[i])) > 2;
    return n;
  }
};

TEST_P(StaticSceneTest, StaticMeshesAreDrawnMergedAsTheyWouldBeAlone) {
  BuildCubeScene();
  cube->SetActive(false);
  auto* light = platform::Light::Active();
  light->transform()->SetLocalEulerAngles({60, 20, 0});
  light->shadows = true;
  light->shadowStrength = 0.6f;
  light->shadowDistance = 12.0f;
  auto* floor = platform::CreatePrimitive(platform::PrimitiveType::Plane, "Floor", {0.8f, 0.8f, 0.8f, 1});
  floor->transform()->SetPosition({0, -1.5f, 8});
  floor->transform()->SetLocalScale({2, 1, 2});
  const Color red{0.8f, 0.2f, 0.2f, 1}, blue{0.2f, 0.3f, 0.9f, 1};
  auto row = Row(false, 6, red, blue);
  const render::Pixels alone = Shot();
  EXPECT_EQ(renderer->meshDrawCalls(), 9);

  SetStatic(row, true);
  SetStatic({floor}, true);
  const render::Pixels merged = Shot();
  EXPECT_EQ(renderer->meshesDrawn(), 9);
  EXPECT_EQ(renderer->meshDrawCalls(), 3) << "one draw per colour: the floor, the red and the blue cubes";
  EXPECT_LT(Differences(alone, merged), 50) << "the same picture, shadows included";

  // Hidden, destroyed, recoloured: each seen in the next frame.
  row[0]->SetActive(false);
  platform::DestroyImmediate(row[1]);
  row.erase(row.begin() + 1);
  row[1]->GetComponent<platform::MeshRenderer>()->color = blue;
  const render::Pixels changed = Shot();
  EXPECT_EQ(renderer->meshesDrawn(), 7);
  EXPECT_GT(Differences(merged, changed), 100);
  SetStatic(row, false);
  SetStatic({floor}, false);
  EXPECT_LT(Differences(changed, Shot()), 50) << "as the same scene drawn mesh by mesh";

  // A level unloaded and another loaded: new static meshes, perhaps where the old ones
  // lay in memory, drawn where they are now.
  SetStatic(row, true);
  Shot();
  for (auto* o : row) platform::DestroyImmediate(o);
  const render::Pixels empty = Shot();
  EXPECT_EQ(renderer->meshesDrawn(), 1);
  auto farther = Row(true, 9, blue, red);
  const render::Pixels reloaded = Shot();
  EXPECT_EQ(renderer->meshesDrawn(), 9);
  SetStatic(farther, false);
  EXPECT_GT(Differences(empty, reloaded), 300);
  EXPECT_LT(Differences(reloaded, Shot()), 50);
}

INSTANTIATE_TEST_SUITE_P(Api, RendererTest, ::testing::Values(false, true), ApiName);
INSTANTIATE_TEST_SUITE_P(Api, StaticSceneTest, ::testing::Values(false, true), ApiName);

}  // namespace

}  // namespace render_tests
