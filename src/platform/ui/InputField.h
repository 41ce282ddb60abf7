#pragma once
// InputField: a one-line text field.
//
// A tap gives it focus: it shows a caret, selects its whole text (so that typing replaces
// it, as a number field wants) and starts the platform's text input (TextInput: the soft
// keyboard on a phone). While it has focus, the frame's typed text (Input::inputString())
// edits it: characters are added at the end, or replace the selection; Backspace removes
// the selection or the last character; Return ends the edit; a press anywhere outside the
// field ends it too, as does another field taking focus or the field being disabled.
// Escape cancels the edit: the text goes back to what it was when focus came, and the
// edit does not end with onEndEdit.
//
// contentType filters what typing adds: Standard takes any text, IntegerNumber digits and
// a leading minus, DecimalNumber also one decimal point. characterLimit (0: none) caps
// the length in characters. Text set by code is not filtered.
//
// onValueChanged reports every change of the text with the new text: each frame of
// typing that changed it, a cancel that restored it, and SetText from code; a text that
// does not change reports nothing. onEndEdit reports the text when an edit ends (Return,
// focus leaving), whether or not it changed. SetTextWithoutNotify changes it silently.

#include <string>

#include "platform/base/Color.h"
#include "platform/base/Event.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace platform {

class InputField : public Selectable, public IPointerClickHandler {
 public:
  enum class ContentType { Standard, IntegerNumber, DecimalNumber };

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;
  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;
  std::string placeholder;  // shown, dimmed, while the text is empty
  float fontSize = 40.0f;   // canvas units
  Text::Alignment alignment = Text::Alignment::Left;
  Color textColor{0.10f, 0.10f, 0.12f, 1.0f};
  Color placeholderColor{0.45f, 0.45f, 0.50f, 1.0f};
  Color selectionColor{0.55f, 0.72f, 1.0f, 0.6f};
  Color focusColor{0.26f, 0.55f, 0.95f, 1.0f};  // the outline while focused

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text) { text_ = std::move(text); }

  bool isFocused() const { return focused_; }
  // Whether the whole text is selected (after focus, until the first edit).
  bool allSelected() const { return focused_ && selectAll_; }
  // Takes focus (as a tap does); a field that is not interactable refuses.
  void ActivateInputField();
  // Ends the edit (onEndEdit) if it has focus.
  void DeactivateInputField();
  // Escape: puts back the text from before the edit and drops focus without onEndEdit.
  void CancelEdit();
  // The field that has focus, or null.
  static InputField* focused();

  // Whether typing ch (one UTF-8 character) after `before` is allowed by contentType.
  bool Accepts(const std::string& before, std::string_view ch) const;

  void OnPointerClick(PointerEventData& eventData) override;
  void Update() override;
  void OnDisable() override;

  static void Describe(TypeDescription<InputField>& type) {
    DescribeSelectable(type);
    type.Property("text", &InputField::SetTextWithoutNotify)
        .Field("contentType", &InputField::contentType)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("placeholder", &InputField::placeholder)
        .Field("fontSize", &InputField::fontSize)
        .Field("alignment", &InputField::alignment)
        .Field("textColor", &InputField::textColor)
        .Field("placeholderColor", &InputField::placeholderColor)
        .Field("selectionColor", &InputField::selectionColor)
        .Field("focusColor", &InputField::focusColor);
  }

 private:
  Rect ScreenRect() const;
  void Blur();

  std::string text_;
  std::string original_;  // the text when focus came, for Escape
  std::string editing_;   // scratch for a frame's edits, kept to avoid allocations
  bool focused_ = false;
  bool selectAll_ = false;
};

}  // namespace platform

template <>
struct platform::EnumNames<platform::InputField::ContentType> {
  static constexpr bool defined = true;
  static constexpr std::pair<const char*, platform::InputField::ContentType> values[] = {
      {"Standard", platform::InputField::ContentType::Standard},
      {"IntegerNumber", platform::InputField::ContentType::IntegerNumber},
      {"DecimalNumber", platform::InputField::ContentType::DecimalNumber}};
};
