#pragma once
// Text: a UI text label drawn inside its rectangle.

#include <string>

#include "platform/Graphic.h"

namespace platform {

class Text : public Graphic {
 public:
  enum class Alignment { Left, Center, Right };

  float fontSize = 36.0f;  // canvas units
  Alignment alignment = Alignment::Center;

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

 private:
  std::string text_;
};

}  // namespace platform
