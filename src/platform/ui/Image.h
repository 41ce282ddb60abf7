#pragma once
// Image: a coloured rectangle, optionally filled only in part (a bar).
//
// With type Filled, fillAmount (0 to 1, clamped) of the rectangle is drawn, from the
// fill origin along the fill method's axis (horizontal: from the left by default).

#include "platform/ui/Graphic.h"

namespace platform {

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical };

  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;  // 0: left (or bottom), 1: right (or top)

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

  // Authored as "imageType": a component's "type" member in a scene file names its type.
  static void Describe(TypeDescription<Image>& type) {
    DescribeGraphic(type);
    type.Field("imageType", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Property("fillAmount", &Image::SetFillAmount);
  }

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace platform

template <>
struct platform::EnumNames<platform::Image::Type> {
  static constexpr bool defined = true;
  static constexpr std::pair<const char*, platform::Image::Type> values[] = {{"Simple", platform::Image::Type::Simple},
                                                                             {"Filled", platform::Image::Type::Filled}};
};

template <>
struct platform::EnumNames<platform::Image::FillMethod> {
  static constexpr bool defined = true;
  static constexpr std::pair<const char*, platform::Image::FillMethod> values[] = {
      {"Horizontal", platform::Image::FillMethod::Horizontal}, {"Vertical", platform::Image::FillMethod::Vertical}};
};
