#pragma once
// DebugMenu: the debug menu shell. This part is the state that gameplay reads: whether the
// menu is open, and the event raised as it opens and closes.
//
// The shell is the only writer of Open: it raises OnDebugMenuOpened first and sets Open
// after, so a listener still sees the old value while the event runs.

#include "platform/base/Event.h"
#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"

class DebugMenu : public platform::Component {
 public:
  // The last menu created; null until one exists or once it is destroyed. Never cleared.
  static DebugMenu* Instance();

  bool Open() const { return open_; }
  // 0 while the menu is open, 1 otherwise.
  float DebugTime() const { return open_ ? 0.0f : 1.0f; }

  platform::Event<bool> OnDebugMenuOpened;  // true on opening, false on closing

  void Awake() override;

  static void Describe(platform::TypeDescription<DebugMenu>& type);

 protected:
  // For the shell's open and close: raises OnDebugMenuOpened(open), then sets Open.
  void SetOpen(bool open);

 private:
  bool open_ = false;
};
