#pragma once
// Slider: a value between minValue and maxValue, shown as a handle on a horizontal track.
//
// The value is always clamped to the bounds (below minValue gives minValue, else above
// maxValue gives maxValue) and, with wholeNumbers, rounded to a whole number.
// onValueChanged reports every change of the value with the new value: a drag or tap,
// SetValue from code, and new bounds or wholeNumbers that move it. A value that does not
// change is not reported. SetValueWithoutNotify changes it silently.
//
// Input: a tap on the track moves the handle there; a drag moves it with the pointer,
// keeping the distance between the handle and the finger where it was grabbed. Inside a
// scroll view a drag that goes more vertical than horizontal is left to the scroll view.
//
// Geometry (screen pixels) is the model's, so that hit tests and drawing agree: the
// handle is a circle as high as handleSize of the rectangle's height, its centre travels
// between the rectangle's ends inset by its radius; the track is a bar through the middle.

#include "platform/base/Color.h"
#include "platform/base/Event.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Slider : public Selectable,
               public IPointerClickHandler,
               public IBeginDragHandler,
               public IDragHandler,
               public IEndDragHandler {
 public:
  Event<float> onValueChanged;
  Color trackColor{0.30f, 0.32f, 0.36f, 1.0f};
  Color fillColor{0.26f, 0.55f, 0.95f, 1.0f};
  Color handleColor{0.96f, 0.96f, 0.98f, 1.0f};
  float handleSize = 0.72f;      // handle diameter as a share of the rectangle's height
  float trackThickness = 0.16f;  // track height as a share of the rectangle's height

  float value() const { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value) { value_ = Constrain(value); }
  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  void SetMinValue(float minValue);
  void SetMaxValue(float maxValue);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool wholeNumbers);
  // The value as a share of the range, 0 to 1 (0 when the range is empty).
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  // Screen-pixel geometry (all zero without a RectTransform).
  Rect trackRect() const;
  Vector2 handleCenter() const;
  float handleRadius() const;
  // Where the handle's centre would be for a value, and the value for a handle centre at x.
  float HandleXFor(float value) const;
  float ValueAtX(float x) const;
  // A drag of the handle is in progress.
  bool isDragging() const { return dragging_; }

  void Awake() override { value_ = Constrain(value_); }
  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerClick(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnDisable() override;

  static void Describe(TypeDescription<Slider>& type) {
    DescribeSelectable(type);
    type.Field("minValue", &Slider::minValue_)
        .Field("maxValue", &Slider::maxValue_)
        .Field("wholeNumbers", &Slider::wholeNumbers_)
        .Field("value", &Slider::value_)
        .Field("trackColor", &Slider::trackColor)
        .Field("fillColor", &Slider::fillColor)
        .Field("handleColor", &Slider::handleColor)
        .Field("handleSize", &Slider::handleSize)
        .Field("trackThickness", &Slider::trackThickness);
  }

 private:
  float Constrain(float value) const;
  void Reconstrain();
  void MoveTo(Vector2 pointer);
  Rect ScreenRect() const;

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
  float grabOffset_ = 0.0f;  // handle centre minus pointer x, from the press
  bool dragging_ = false;
};

}  // namespace platform
