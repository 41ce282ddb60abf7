/*
 * Builds a fixed test level out of engine objects. The world part comes first: camera, light,
 * volume, then coloured primitives and a goal label under one "Level" object, laid out along z
 * from the figure at 0 to the goal at 40. The HUD follows as a separate canvas with its own
 * children. Nothing is returned or kept, so the objects are reached afterwards through the scene.
 */
#include "app/PlaceholderLevel.h"

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Light.h"
#include "platform/MeshRenderer.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/TextMesh.h"
#include "platform/Volume.h"

namespace app {

namespace {

using platform::Color;
using platform::GameObject;
using platform::PrimitiveType;
using platform::Vector3;

// Position and scale are local to the parent, so moving or scaling the parent carries the shape
// with it.
GameObject* Shape(PrimitiveType type, const char* name, Color color, Vector3 position, Vector3 scale,
                  platform::Transform* parent) {
  GameObject* go = platform::CreatePrimitive(type, name, color, parent);
  go->transform()->SetLocalPosition(position);
  go->transform()->SetLocalScale(scale);
  return go;
}

// Returns the RectTransform for the layout; callers go back through gameObject() to add the Text
// or Image that draws in it.
platform::RectTransform* UiChild(const char* name, platform::Transform* parent) {
  return GameObject::Create(name, parent)->AddComponent<platform::RectTransform>();
}

}  // namespace

void BuildPlaceholderLevel(platform::Scene&) {
  // Behind and above the figure, looking down the track.
  GameObject* cameraObject = GameObject::Create(platform::Camera::MAIN_CAMERA_NAME);
  // Five units up and pitched down 22 degrees, the centre of the view meets y = 0 about 5 / tan
  // 22° = 12.4 units ahead, near z = 3.4, a little in front of the figure.
  cameraObject->transform()->SetPosition({0.0f, 5.0f, -9.0f});
  cameraObject->transform()->SetEulerAngles({22.0f, 0.0f, 0.0f});
  cameraObject->AddComponent<platform::Camera>()->fieldOfView = 60.0f;

  GameObject* sun = GameObject::Create("Directional Light");
  sun->transform()->SetEulerAngles({50.0f, -30.0f, 0.0f});
  sun->AddComponent<platform::Light>();

  GameObject* volume = GameObject::Create("Global Volume");
  volume->AddComponent<platform::Volume>()->profile.AddColorAdjustments();

  GameObject* level = GameObject::Create("Level");
  platform::Transform* root = level->transform();
  Shape(PrimitiveType::Plane, "Ground", {0.42f, 0.62f, 0.38f}, {0, 0, 25}, {1.0f, 1, 6.0f}, root);
  // Centred at y 0.01 and scaled to 0.02 high, a one-unit cube spans y 0 to 0.02, so the track's
  // top lies just above the ground plane and does not coincide with it.
  Shape(PrimitiveType::Cube, "Track", {0.78f, 0.74f, 0.66f}, {0, 0.01f, 25}, {4.0f, 0.02f, 60.0f}, root);
  Shape(PrimitiveType::Capsule, "Figure", {1.0f, 0.62f, 0.18f}, {0, 1, 0}, {0.8f, 0.8f, 0.8f}, root);
  Shape(PrimitiveType::Cube, "Car", {0.85f, 0.15f, 0.15f}, {-1.2f, 0.6f, 7}, {1.6f, 1.2f, 2.8f}, root);
  Shape(PrimitiveType::Sphere, "Water", {0.15f, 0.45f, 0.95f}, {1.3f, 0.6f, 12}, {1.2f, 1.2f, 1.2f}, root);
  Shape(PrimitiveType::Cylinder, "Lightning Pole", {0.95f, 0.85f, 0.15f}, {-1.4f, 1.5f, 17}, {0.4f, 1.5f, 0.4f},
        root);
  Shape(PrimitiveType::Cube, "Goal", {0.2f, 0.8f, 0.35f}, {0, 1.5f, 40}, {5.0f, 3.0f, 0.4f}, root);

  GameObject* label = GameObject::Create("Goal Label", root);
  label->transform()->SetLocalPosition({0, 3.8f, 40});
  auto* text3d = label->AddComponent<platform::TextMesh>();
  text3d->SetText("GOAL");
  text3d->fontSize = 1.2f;

  // HUD: the level label at the top and a health bar under it.
  GameObject* hud = GameObject::Create("HUD");
  hud->AddComponent<platform::RectTransform>();
  hud->AddComponent<platform::Canvas>();
  auto* levelText = UiChild("Level Text", hud->transform());
  // Anchor and pivot are both the top centre, so the offset is measured from the canvas's top
  // edge: this rect covers 60 to 160 units below it, and the health bar 180 to 220.
  levelText->anchorMin = levelText->anchorMax = {0.5f, 1.0f};
  levelText->pivot = {0.5f, 1.0f};
  levelText->anchoredPosition = {0, -60};
  levelText->sizeDelta = {800, 100};
  auto* levelLabel = levelText->gameObject()->AddComponent<platform::Text>();
  levelLabel->SetText("LEVEL 1");
  levelLabel->fontSize = 72.0f;

  auto* barBack = UiChild("Health Background", hud->transform());
  barBack->anchorMin = barBack->anchorMax = {0.5f, 1.0f};
  barBack->pivot = {0.5f, 1.0f};
  barBack->anchoredPosition = {0, -180};
  barBack->sizeDelta = {600, 40};
  barBack->gameObject()->AddComponent<platform::Image>()->color = {0.1f, 0.1f, 0.1f, 0.6f};
  auto* barFill = UiChild("Health Fill", barBack->transform());
  barFill->StretchToParent();
  auto* fill = barFill->gameObject()->AddComponent<platform::Image>();
  fill->color = {0.9f, 0.2f, 0.25f, 1.0f};
  // The fill amount applies to the Filled type; 1 shows the whole bar.
  fill->type = platform::Image::Type::Filled;
  fill->SetFillAmount(1.0f);
}

}  // namespace app
