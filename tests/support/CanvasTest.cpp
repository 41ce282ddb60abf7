/*
 * Builds the small object trees that UI tests point at: a root canvas, then boxes with an image,
 * placed under it or under one another.
 */
#include "support/CanvasTest.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace testing_support {

platform::GameObject* CreateCanvas() {
  platform::GameObject* canvas = platform::GameObject::Create("Canvas");
  canvas->AddComponent<platform::RectTransform>();
  canvas->AddComponent<platform::Canvas>()->referenceResolution = {540.0f, 960.0f};
  return canvas;
}

platform::GameObject* CreateBox(platform::GameObject* parent, const char* name, float x, float y, float w, float h) {
  platform::GameObject* go = platform::GameObject::Create(name, parent->transform());
  auto* rt = go->AddComponent<platform::RectTransform>();
  // With both anchors and the pivot at the lower-left corner, sizeDelta is the box's whole size
  // and anchoredPosition its offset from the parent's corner.
  rt->anchorMin = rt->anchorMax = {0.0f, 0.0f};
  rt->pivot = {0.0f, 0.0f};
  rt->anchoredPosition = {x, y};
  rt->sizeDelta = {w, h};
  go->AddComponent<platform::Image>();
  return go;
}

}  // namespace testing_support
