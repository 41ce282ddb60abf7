/*
 * Builds an object with a configured MeshRenderer in one call, and names the primitive meshes.
 */
#include "platform/graphics/MeshRenderer.h"

#include "platform/objects/GameObject.h"

namespace platform {

GameObject* CreatePrimitive(PrimitiveType type, std::string name, Color color, Transform* parent) {
  GameObject* go = GameObject::Create(std::move(name), parent);
  auto* renderer = go->AddComponent<MeshRenderer>();
  renderer->mesh = type;
  renderer->color = color;
  return go;
}

const char* PrimitiveTypeName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Sphere: return "Sphere";
    case PrimitiveType::Capsule: return "Capsule";
    case PrimitiveType::Cylinder: return "Cylinder";
    case PrimitiveType::Cube: return "Cube";
    case PrimitiveType::Plane: return "Plane";
  }
  // Reached only by a value outside the enum, such as a cast integer; Cube is also MeshRenderer's
  // default mesh.
  return "Cube";
}

}  // namespace platform
