#pragma once
// Toast: a short on-screen message that says what an action did ("Settings copied"), for a
// tester on a phone who cannot read the log. Toast::Show writes the trace line
// toast {text} and shows the text on the last Toast created, if any, for `seconds` of real
// time (so it also fades out while the game is paused); a new message replaces the one shown.
// The message's panel (`panel`, its `label`) takes no pointer: what lies under it still works.
// The menu object holds the one Toast of the game, drawn on the menu's canvas above the panel,
// so a toast shows above everything, with the menu open or closed. A panel of a fixed width
// (its anchors at one x) is as wide as authored, or the screen less SIDE_MARGIN at each side
// when that is narrower.

#include <string>

#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {

class Toast : public Component {
 public:
  float seconds = 2.0f;                        // how long a message shows, real time
  static constexpr float SIDE_MARGIN = 24.0f;  // canvas units kept clear at each side of a narrow screen

  // Traces toast {text} and shows the text on the current Toast.
  static void Show(const std::string& text);
  // The last Toast created, or null.
  static Toast* Current();

  // The message shown now, empty when none.
  const std::string& shownText() const { return shown_; }

  void Awake() override;
  void Update() override;

  static void Describe(TypeDescription<Toast>& type) {
    type.Field("seconds", &Toast::seconds).Field("panel", &Toast::panel).Field("label", &Toast::label);
  }

 private:
  void Display(const std::string& text);
  void Hide();
  void FitWidth();

  Ref<GameObject> panel;
  Ref<Text> label;
  std::string shown_;
  float left_ = 0.0f;           // real seconds the message still shows
  float authoredWidth_ = 0.0f;  // the panel's width in its template, canvas units
};

}  // namespace platform
