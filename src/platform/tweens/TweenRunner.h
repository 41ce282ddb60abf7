#pragma once
// TweenRunner: the engine's list of playing tweens. Owned by the Engine, which makes it
// current and calls Update at frame step 6; game code makes tweens through Tweens.
//
// Iteration: Update walks the list by index up to the length it had when it began. Tweens
// made during the walk (by a completion callback) wait in a side list and first move in the
// next frame; tweens that end, die or join a sequence are dropped when the walk is over.

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/base/CurrentInstance.h"

namespace platform {

namespace detail {
class TweenCore;
}

class TweenRunner : public CurrentInstance<TweenRunner> {
 public:
  TweenRunner();
  ~TweenRunner();
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  void Add(std::shared_ptr<detail::TweenCore> tween);
  // Advances every playing tween by deltaTime seconds (scaled game time).
  void Update(float deltaTime);
  std::size_t playingCount() const;

 private:
  std::vector<std::shared_ptr<detail::TweenCore>> playing_;
  std::vector<std::shared_ptr<detail::TweenCore>> incoming_;  // made during Update
  bool updating_ = false;
};

}  // namespace platform
