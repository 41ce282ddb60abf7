#pragma once
// MeshRenderer: draws one of the built-in primitive meshes in one colour.
//
// The meshes, in the object's local space (scaled, rotated and moved by its Transform):
//   Cube      1 x 1 x 1, centred on the origin
//   Sphere    diameter 1, centred
//   Capsule   height 2 along y, diameter 1, centred
//   Cylinder  height 2 along y, diameter 1, centred
//   Plane     10 x 10 in the xz plane, facing +y (the ground)
// A plain model: it is read by the renderer in windowed runs and does nothing headless.
//
// isStatic promises that the object never moves, turns, scales or changes its mesh after
// the scene loads (its colour may change, it may be shown and hidden, destroyed or
// unloaded): the renderer then merges it with the other static meshes of its colour
// nearby into one draw. castShadows off leaves it out of the shadow map (the flat ground,
// which has nothing under it to shade).

#include <string>

#include "platform/base/Color.h"
#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"

namespace platform {

class Transform;
class GameObject;

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane };

class MeshRenderer : public Component {
 public:
  PrimitiveType mesh = PrimitiveType::Cube;
  Color color = Color::white();
  bool isStatic = false;
  bool castShadows = true;

  static void Describe(TypeDescription<MeshRenderer>& type) {
    type.Field("mesh", &MeshRenderer::mesh)
        .Field("color", &MeshRenderer::color)
        .Field("isStatic", &MeshRenderer::isStatic)
        .Field("castShadows", &MeshRenderer::castShadows);
  }
};

// A new active object carrying a MeshRenderer of that primitive, under parent (null: a
// root of the active scene). Colliders are the physics' business and are not added.
GameObject* CreatePrimitive(PrimitiveType type, std::string name, Color color = Color::white(),
                            Transform* parent = nullptr);

// "Sphere", "Capsule", "Cylinder", "Cube", "Plane".
const char* PrimitiveTypeName(PrimitiveType type);

}  // namespace platform

template <>
struct platform::EnumNames<platform::PrimitiveType> {
  static constexpr bool defined = true;
  static constexpr std::pair<const char*, platform::PrimitiveType> values[] = {
      {"Sphere", platform::PrimitiveType::Sphere},
      {"Capsule", platform::PrimitiveType::Capsule},
      {"Cylinder", platform::PrimitiveType::Cylinder},
      {"Cube", platform::PrimitiveType::Cube},
      {"Plane", platform::PrimitiveType::Plane}};
};
