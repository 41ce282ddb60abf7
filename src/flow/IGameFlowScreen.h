#pragma once
// IGameFlowScreen: what the game flow asks of the screen, so that flow/ stays below ui/.
//
// The game flow opens the end-of-level popups by name and fades the screen to and from the
// mask between levels; the UI service (ui/UIService) does both and makes itself the current
// screen while its component lives. Current() reads as null once that component is
// destroyed, never as a dangling pointer. Main thread only.

#include <string>

#include "platform/base/Event.h"
#include "platform/objects/Component.h"
#include "platform/objects/Ref.h"

class IGameFlowScreen {
 public:
  // The live screen, or null when none was made current or its component is gone.
  static IGameFlowScreen* Current() { return owner_ ? current_ : nullptr; }

  virtual void OpenPopupNamed(const std::string& popUpName, bool closeOthers) = 0;
  virtual void StartFadeIn() = 0;
  virtual void StartFadeOut() = 0;
  virtual platform::Event<>& FadeInCompleted() = 0;

 protected:
  ~IGameFlowScreen() = default;
  // Called by the implementing component (usually in Awake); `owner` is that component.
  static void MakeCurrent(IGameFlowScreen* screen, platform::Component* owner) {
    current_ = screen;
    owner_ = owner;
  }

 private:
  static inline IGameFlowScreen* current_ = nullptr;
  static inline platform::Ref<platform::Component> owner_;
};
