#include "platform/ui/Toast.h"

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
  Hide();
}

void Toast::Display(const std::string& text) {
  shown_ = text;
  left_ = seconds;
  if (Text* t = label.Get()) t->SetText(text);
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
