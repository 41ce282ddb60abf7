#pragma once
// ColorPicker: picks a colour with three areas inside its rectangle, from the top: a
// saturation-value square (saturation grows to the right, value upwards, in the current
// hue), a hue strip (red at the left, through yellow, green, cyan, blue and magenta, back
// to red at the right) and an alpha strip (transparent at the left, opaque at the right).
//
// A tap on an area sets that part of the colour; a drag that begins on an area keeps
// changing that part, even when the finger leaves it. Inside a scroll view a vertical
// drag that begins on one of the strips is left to the scroll view (the square keeps its
// drags: they move in both directions).
//
// onColorChanged reports every change of the colour with the new colour, also when code
// sets it; a colour that does not change reports nothing. SetColorWithoutNotify changes it
// silently. The picker keeps hue and saturation of its own, so that a grey or black
// colour keeps the hue the user chose.

#include "platform/base/Color.h"
#include "platform/base/Event.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace platform {

class ColorPicker : public Selectable,
                    public IPointerClickHandler,
                    public IBeginDragHandler,
                    public IDragHandler,
                    public IEndDragHandler {
 public:
  enum class Area { None, SaturationValue, Hue, Alpha };

  Event<Color> onColorChanged;
  float stripHeight = 56.0f;  // canvas units, each strip
  float gap = 16.0f;          // canvas units between the areas

  Color color() const { return color_; }
  void SetColor(Color color);
  void SetColorWithoutNotify(Color color);
  // The picker's hue (0 to 1), saturation and value.
  float hue() const { return hue_; }
  float saturation() const { return saturation_; }
  float value() const { return value_; }

  // The areas in screen pixels.
  Rect AreaRect(Area area) const;
  // The area under a screen point, or None.
  Area AreaAt(Vector2 point) const;
  // Sets the part of the colour that area stands for from a screen point (clamped into
  // the area), as a tap there does.
  void PickAt(Area area, Vector2 point);

  static Color FromHsv(float h, float s, float v, float a = 1.0f);
  // Hue 0..1, saturation and value of a colour (alpha ignored).
  static void ToHsv(Color c, float& h, float& s, float& v);

  void OnPointerClick(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

  static void Describe(TypeDescription<ColorPicker>& type) {
    DescribeSelectable(type);
    type.Property("color", &ColorPicker::SetColorWithoutNotify)
        .Field("stripHeight", &ColorPicker::stripHeight)
        .Field("gap", &ColorPicker::gap);
  }

 private:
  void Apply(Color color, bool notify);

  Color color_ = Color::white();
  float hue_ = 0.0f;
  float saturation_ = 0.0f;
  float value_ = 1.0f;
  Area dragArea_ = Area::None;
};

}  // namespace platform
