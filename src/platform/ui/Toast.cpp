/*
 * Shows one message at a time and hides it when left_ runs out. Show finds the instance through
 * current, which Awake sets; Display starts the countdown and Update runs it down. Awake has to
 * read authoredWidth_ before FitWidth first overwrites the panel's width.
 */
#include "platform/ui/Toast.h"

#include <algorithm>

#include "platform/runtime/Time.h"
#include "platform/runtime/Trace.h"

namespace platform {

namespace {
Ref<Toast> current;
}  // namespace

Toast* Toast::Current() { return current.Get(); }

void Toast::Show(const std::string& text) {
  TraceEvent("toast").String("text", text);
  if (Toast* toast = current.Get()) toast->Display(text);
}

void Toast::Awake() {
  current = this;
  if (GameObject* p = panel.Get()) {
    if (const auto* rect = dynamic_cast<const RectTransform*>(p->transform())) authoredWidth_ = rect->sizeDelta.x;
  }
  Hide();
}

void Toast::FitWidth() {
  GameObject* p = panel.Get();
  auto* rect = p ? dynamic_cast<RectTransform*>(p->transform()) : nullptr;
  const auto* area = rect ? dynamic_cast<const RectTransform*>(rect->parent()) : nullptr;
  if (!area || rect->anchorMin.x != rect->anchorMax.x || !(authoredWidth_ > 0.0f)) return;
  // An authored 600 in an area 500 wide gives 452. Starting from authoredWidth_ lets the panel
  // widen again when the area does.
  rect->sizeDelta.x = std::max(0.0f, std::min(authoredWidth_, area->canvasRect().width - 2.0f * SIDE_MARGIN));
}

void Toast::Display(const std::string& text) {
  shown_ = text;
  left_ = seconds;
  if (Text* t = label.Get()) t->SetText(text);
  FitWidth();
  if (GameObject* p = panel.Get()) p->SetActive(true);
}

void Toast::Hide() {
  shown_.clear();
  left_ = 0.0f;
  if (GameObject* p = panel.Get()) p->SetActive(false);
}

void Toast::Update() {
  if (shown_.empty()) return;
  left_ -= Time::unscaledDeltaTime();
  if (left_ <= 0.0f) Hide();
}

}  // namespace platform
