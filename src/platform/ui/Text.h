/*
 * Keeps a label's string, size and alignment as plain data and names them in Describe.
 */
#pragma once
// Text: a UI text label drawn inside its rectangle.

#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

class Text : public Graphic {
 public:
  enum class Alignment { Left, Center, Right };

  float fontSize = 36.0f;  // canvas units
  Alignment alignment = Alignment::Center;

  const std::string& text() const { return text_; }
  // Taken by value and moved, so a temporary string is not copied.
  void SetText(std::string text) { text_ = std::move(text); }

  static void Describe(TypeDescription<Text>& type) {
    DescribeGraphic(type);
    type.Property("text", &Text::SetText).Field("fontSize", &Text::fontSize).Field("alignment", &Text::alignment);
  }

 private:
  std::string text_;
};

}  // namespace platform

// Pairs each alignment with its name. A value added to the enum needs a row here too, or this
// table has no name for it.
template <>
struct platform::EnumNames<platform::Text::Alignment> {
  static constexpr bool defined = true;
  static constexpr std::pair<const char*, platform::Text::Alignment> values[] = {
      {"Left", platform::Text::Alignment::Left},
      {"Center", platform::Text::Alignment::Center},
      {"Right", platform::Text::Alignment::Right}};
};
