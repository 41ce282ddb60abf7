#pragma once
// CanvasTest: an engine fixture with a canvas whose units are the pixels of a 540 x 960
// reference screen, boxes placed on it by their lower-left corner, and pointer input queued
// for one frame. CreateCanvas and CreateBox serve fixtures that have another base.

#include <utility>
#include <vector>

#include "platform/objects/GameObject.h"
#include "platform/runtime/Input.h"
#include "support/EngineTest.h"

namespace testing_support {

// A root object with a RectTransform and a Canvas of reference resolution 540 x 960.
platform::GameObject* CreateCanvas();
// An element under parent with its lower-left corner at (x, y), w x h, and an image to be hit.
platform::GameObject* CreateBox(platform::GameObject* parent, const char* name, float x, float y, float w, float h);

class CanvasTest : public EngineTest {
 protected:
  CanvasTest() : canvas(CreateCanvas()) {}

  // A box under parent (the canvas by default).
  platform::GameObject* Box(const char* name, float x, float y, float w, float h,
                            platform::GameObject* parent = nullptr) {
    return CreateBox(parent ? parent : canvas, name, x, y, w, h);
  }
  // A box carrying a T.
  template <class T>
  T* Control(const char* name, float x, float y, float w, float h, platform::GameObject* parent = nullptr) {
    return Box(name, x, y, w, h, parent)->AddComponent<T>();
  }

  // Queues the notifications of pointer id and runs one frame, which delivers them in order.
  void Pointer(std::vector<std::pair<platform::PointerPhase, platform::Vector2>> steps, int id = 0) {
    for (auto& [phase, at] : steps) platform::Input::InjectPointer(id, phase, at);
    Frames(1);
  }

  platform::GameObject* canvas = nullptr;
};

}  // namespace testing_support
