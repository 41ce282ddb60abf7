/*
 * Drives the top-level tweens once per frame. For each one, Update checks that its objects are
 * alive, takes the start values on the first move, advances the clock, renders, and then completes
 * it. Finished tweens stay in the list until the sweep after the loop, so indices hold while
 * callbacks run.
 */
#include "platform/tweens/TweenRunner.h"

#include <algorithm>

#include "platform/tweens/TweenCore.h"

namespace platform {

TweenRunner::TweenRunner() = default;
TweenRunner::~TweenRunner() = default;

void TweenRunner::Add(std::shared_ptr<detail::TweenCore> tween) {
  (updating_ ? incoming_ : playing_).push_back(std::move(tween));
}

void TweenRunner::Update(float deltaTime) {
  updating_ = true;
  // A guard object, so the flag is cleared even if a callback throws; left set, it would send
  // later tweens to the side list.
  struct Leave {
    bool& flag;
    ~Leave() { flag = false; }
  } leave{updating_};

  const std::size_t count = playing_.size();
  for (std::size_t i = 0; i < count; ++i) {
    std::shared_ptr<detail::TweenCore> tween = playing_[i];  // a callback may kill and drop it
    if (tween->done() || tween->nested || tween->paused) continue;
    if (!tween->Alive() || (!tween->started && !tween->Start())) {
      tween->Die();
      continue;
    }
    double time = tween->elapsed + static_cast<double>(deltaTime);
    // Taking the duration itself makes the cast to float below give exactly that value, so Render
    // reaches its end branch.
    if (time >= static_cast<double>(tween->duration) - detail::TweenCore::EPSILON) time = tween->duration;
    tween->elapsed = time;
    if (!tween->Render(static_cast<float>(time))) {
      tween->Die();
      continue;
    }
    // Rendering can run callbacks of a sequence's children, and one of them may have killed this
    // tween.
    if (tween->killed || time < static_cast<double>(tween->duration)) continue;
    tween->completed = true;
    if (tween->onComplete) tween->onComplete();
  }
  std::erase_if(playing_, [](const auto& t) { return t->done() || t->nested; });
  for (auto& t : incoming_) playing_.push_back(std::move(t));
  incoming_.clear();
}

std::size_t TweenRunner::playingCount() const {
  // Ended and nested tweens can still sit in either list until the next sweep, so they are
  // filtered out here; paused ones count.
  return static_cast<std::size_t>(
      std::count_if(playing_.begin(), playing_.end(), [](const auto& t) { return !t->done() && !t->nested; }) +
      std::count_if(incoming_.begin(), incoming_.end(), [](const auto& t) { return !t->done() && !t->nested; }));
}

}  // namespace platform
