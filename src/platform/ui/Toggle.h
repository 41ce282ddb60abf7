#pragma once
// Toggle: an on/off control (a switch, a check box or one option of a group).
//
// onValueChanged reports every change of isOn with the new state: a tap, SetIsOn from
// code, or the toggle's group switching it off. Setting the state it already has reports
// nothing. SetIsOnWithoutNotify changes the state silently (and leaves the group alone).
//
// A tap flips the toggle, except that a toggle that is on in a group which does not allow
// switching off stays on (another option must be chosen instead). In a group, turning a
// toggle on turns the group's other toggles off: this toggle reports true first, then the
// one that was on reports false; both states are already final when either report runs.
//
// style says how render/ draws it inside its rectangle: Switch (a sliding knob on a
// track), Checkbox (a box with a mark, at the left), Radio (a ring with a dot, at the
// left) or None (other components show it, such as a switch of images).

#include "platform/base/Color.h"
#include "platform/base/Event.h"
#include "platform/objects/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/ToggleGroup.h"

namespace platform {


class Toggle : public Selectable, public IPointerClickHandler {
 public:
  enum class Style { Switch, Checkbox, Radio, None };

  Event<bool> onValueChanged;
  Style style = Style::Switch;
  Color onColor{0.20f, 0.62f, 0.36f, 1.0f};
  Color offColor{0.45f, 0.47f, 0.52f, 1.0f};
  float markSize = 0.6f;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

  ToggleGroup* group() const { return group_.Get(); }
  // Joins group (null: none), leaving the previous one. A toggle that is on and joins a
  // group in which another is on turns that one off.
  void SetGroup(ToggleGroup* group);

  // Where the switch (right-aligned) or the box or ring (left-aligned) is drawn, in screen
  // pixels: as high as markSize of the rectangle's height; empty for style None.
  Rect markRect() const;

  // A tap, as from the UI event system; does nothing unless interactable.
  void OnPointerClick(PointerEventData& eventData) override;

  void OnEnable() override;
  void OnDestroy() override;

  static void Describe(TypeDescription<Toggle>& type) {
    DescribeSelectable(type);
    type.Property("isOn", &Toggle::SetIsOnWithoutNotify)
        .Field("style", &Toggle::style)
        .Field("onColor", &Toggle::onColor)
        .Field("offColor", &Toggle::offColor)
        .Field("markSize", &Toggle::markSize)
        .Property("group", &Toggle::SetGroupRef);
  }

 private:
  friend class ToggleGroup;
  void SetGroupRef(Ref<ToggleGroup> group) { SetGroup(group.Get()); }

  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

}  // namespace platform

template <>
struct platform::EnumNames<platform::Toggle::Style> {
  static constexpr bool defined = true;
  static constexpr std::pair<const char*, platform::Toggle::Style> values[] = {
      {"Switch", platform::Toggle::Style::Switch},
      {"Checkbox", platform::Toggle::Style::Checkbox},
      {"Radio", platform::Toggle::Style::Radio},
      {"None", platform::Toggle::Style::None}};
};
