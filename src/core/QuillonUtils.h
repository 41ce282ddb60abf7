#pragma once
// QuillonUtils: small stateless helpers shared by the game's components.

#include <cstddef>
#include <vector>

#include "platform/base/Assert.h"
#include "platform/base/Math.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Objects.h"
#include "platform/runtime/Random.h"

class QuillonUtils {
 public:
  QuillonUtils() = delete;

  // Maps `from` linearly from [fromMin, fromMax] onto [toMin, toMax], unclamped:
  // (from - fromMin) / (fromMax - fromMin) * (toMax - toMin) + toMin, in that order, in floats.
  static float Remap(float from, float fromMin, float fromMax, float toMin, float toMax);

  // A point on the arc from start to end: the straight line at clamp(t, 0, 1), raised in y by
  // 4 h t - 4 h t^2 at the unclamped t (0 at both ends, h at t = 0.5, negative outside 0..1).
  static platform::Vector3 Parabola(platform::Vector3 start, platform::Vector3 end, float height, float t);

  // An element drawn uniformly with the engine's random generator. The array must not be
  // empty (asserted).
  template <class T>
  static T GetRandomItem(const std::vector<T>& array) {
    TK_ASSERT(!array.empty(), "GetRandomItem needs at least one element");
    return array[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(array.size())))];
  }

  // Destroys every child object of the transform at the end of the frame (the child count
  // does not change meanwhile). The transform must not be null (asserted).
  static void ClearTransform(platform::Transform* transformToClean);

  // Adds a T to each object, in order: always when allowMoreThanOnce, otherwise only to
  // objects without one. The objects must not be null (asserted).
  template <class T>
  static void AddComponentToCollection(const std::vector<platform::GameObject*>& objects, bool allowMoreThanOnce) {
    for (platform::GameObject* object : objects) {
      TK_ASSERT(object != nullptr, "AddComponentToCollection was given a null object");
      if (allowMoreThanOnce || object->GetComponent<T>() == nullptr) object->AddComponent<T>();
    }
  }

  // Destroys, at the end of the frame, the first T of each object that has one.
  template <class T>
  static void RemoveComponentToCollection(const std::vector<platform::GameObject*>& objects) {
    for (platform::GameObject* object : objects) {
      TK_ASSERT(object != nullptr, "RemoveComponentToCollection was given a null object");
      if (T* component = object->GetComponent<T>()) platform::Destroy(component);
    }
  }
};
