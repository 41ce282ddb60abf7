/*
 * Edits one line of text from the frame's typed characters while the field has focus. focusedField
 * is shared by all fields, so activating one first ends the edit in another. Update ends the edit
 * on an outside press before it looks at typing, applies the characters to a scratch copy,
 * publishes the result once, and then handles Return or Escape.
 */
#include "platform/ui/InputField.h"

#include <algorithm>

#include "platform/objects/Ref.h"
#include "platform/runtime/Input.h"
#include "platform/ui/TextInput.h"

namespace platform {

namespace {

Ref<InputField> focusedField;

// Bytes of the UTF-8 character that starts at s[i].
std::size_t CharLength(std::string_view s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  // The high bits of the first byte give the length: 0xC3 means 2, 0xE2 means 3. A stray
  // continuation byte counts as 1, so loops still advance, and the min keeps a cut-off character
  // inside the string.
  std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  return std::min(n, s.size() - i);
}

std::size_t CharCount(std::string_view s) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < s.size(); i += CharLength(s, i)) ++count;
  return count;
}

void PopLastChar(std::string& s) {
  while (!s.empty()) {
    const auto c = static_cast<unsigned char>(s.back());
    s.pop_back();
    if ((c & 0xC0) != 0x80) break;  // stop after the first byte of the character
  }
}

}  // namespace

InputField* InputField::focused() { return focusedField.Get(); }

Rect InputField::ScreenRect() const {
  const auto* rt = dynamic_cast<const RectTransform*>(transform());
  return rt ? rt->screenRect() : Rect{};
}

void InputField::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  onValueChanged.Raise(text_);
}

bool InputField::Accepts(const std::string& before, std::string_view ch) const {
  if (ch.empty() || static_cast<unsigned char>(ch[0]) < 0x20 || ch[0] == 0x7F) return false;
  if (characterLimit > 0 && static_cast<int>(CharCount(before)) >= characterLimit) return false;
  if (contentType == ContentType::Standard) return true;
  const char c = ch[0];
  if (ch.size() != 1) return false;
  if (c >= '0' && c <= '9') return true;
  // A minus fits only at the very start; with DecimalNumber, "-1" can take a point but "-1.5"
  // cannot take a second.
  if (c == '-') return before.empty();
  if (c == '.' && contentType == ContentType::DecimalNumber) return before.find('.') == std::string::npos;
  return false;
}

void InputField::ActivateInputField() {
  if (focused_ || !IsInteractable()) return;
  if (InputField* other = focusedField.Get(); other && other != this) other->DeactivateInputField();
  focused_ = true;
  selectAll_ = !text_.empty();
  original_ = text_;
  focusedField = this;
  TextInput::Start(ScreenRect());
}

void InputField::Blur() {
  focused_ = false;
  selectAll_ = false;
  if (focusedField.Get() == this) {
    focusedField = nullptr;
    TextInput::Stop();
  }
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Focus is dropped before the event, so a listener sees an unfocused field and a nested call
  // returns at once.
  Blur();
  onEndEdit.Raise(text_);
}

void InputField::CancelEdit() {
  if (!focused_) return;
  Blur();
  SetText(original_);
}

void InputField::OnPointerClick(PointerEventData& /*eventData*/) { ActivateInputField(); }

void InputField::Update() {
  if (!focused_) return;
  for (const PointerEvent& e : Input::pointerEvents()) {
    if (e.phase == PointerPhase::Down && !ScreenRect().Contains(e.position)) {
      DeactivateInputField();
      // Leaving here means text typed in the same frame as the outside press is not applied.
      return;
    }
  }
  const std::string& typed = Input::inputString();
  bool enter = false;
  if (!typed.empty()) {
    editing_ = text_;
    for (std::size_t i = 0; i < typed.size();) {
      const std::size_t n = CharLength(typed, i);
      const std::string_view ch(typed.data() + i, n);
      i += n;
      if (ch == "\n" || ch == "\r") {
        enter = true;
        break;
      }
      if (ch == "\b") {
        if (selectAll_) {
          editing_.clear();
        } else {
          PopLastChar(editing_);
        }
        selectAll_ = false;
        continue;
      }
      static const std::string nothing;
      // A selected text is about to be replaced, so the character is judged against an empty one:
      // "-" is accepted over a selected "12". A refused character leaves text and selection alone.
      const std::string& before = selectAll_ ? nothing : editing_;
      if (!Accepts(before, ch)) continue;
      if (selectAll_) editing_.clear();
      selectAll_ = false;
      editing_.append(ch);
    }
    // Several keys in one frame raise one change, and a letter followed by Backspace raises none.
    if (editing_ != text_) SetText(editing_);
  }
  if (!focused_) return;  // a listener may have taken focus away
  if (enter) {
    DeactivateInputField();
  } else if (Input::GetKeyDown(KeyCode::Escape)) {
    CancelEdit();
  }
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

}  // namespace platform
