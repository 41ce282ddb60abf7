#pragma once
// TextMesh: a text label placed in the 3D world (floating damage numbers and the like).
//
// Drawn centred on its transform's position, always facing the screen, in front of the
// scene's surfaces. Its height in world units is fontSize times the transform's world
// scale in y, so scaling the object (to 0 to hide it) scales the text.

#include <string>

#include "platform/base/Color.h"
#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"

namespace platform {

class TextMesh : public Component {
 public:
  Color color = Color::white();
  float fontSize = 0.5f;  // world units: the height of a line

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

  static void Describe(TypeDescription<TextMesh>& type) {
    type.Field("color", &TextMesh::color).Field("fontSize", &TextMesh::fontSize).Property("text", &TextMesh::SetText);
  }

 private:
  std::string text_;
};

}  // namespace platform
