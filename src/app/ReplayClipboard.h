#pragma once
// ReplayClipboard: the clipboard of a recorded or replayed run.
//
// Recording, it wraps the run's own clipboard and tells the recorder what each read gave,
// so that a paste replays with the text it pasted. Replaying, reads give the recorded texts
// in the order they were read (empty once they run out) and writes go nowhere, so a replay
// never touches the player's clipboard.

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/ClipboardBackend.h"

namespace app {

class ReplayClipboard : public platform::ClipboardBackend {
 public:
  // Recording: reads and writes go to `inner`; `onRead` hears every read's text.
  ReplayClipboard(std::unique_ptr<platform::ClipboardBackend> inner, std::function<void(const std::string&)> onRead)
      : inner_(std::move(inner)), onRead_(std::move(onRead)) {}
  // Replaying: reads give what Queue was given.
  ReplayClipboard() = default;

  void Queue(std::string text) { recorded_.push_back(std::move(text)); }

  std::string GetText() override {
    if (inner_) {
      std::string text = inner_->GetText();
      if (onRead_) onRead_(text);
      return text;
    }
    if (recorded_.empty()) return {};
    std::string text = std::move(recorded_.front());
    recorded_.pop_front();
    return text;
  }
  void SetText(const std::string& text) override {
    if (inner_) inner_->SetText(text);
  }

 private:
  std::unique_ptr<platform::ClipboardBackend> inner_;
  std::function<void(const std::string&)> onRead_;
  std::deque<std::string> recorded_;
};

}  // namespace app
