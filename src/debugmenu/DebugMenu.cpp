#include "debugmenu/DebugMenu.h"

#include "platform/objects/Ref.h"

namespace {
platform::Ref<DebugMenu> instance;
}  // namespace

DebugMenu* DebugMenu::Instance() { return instance.Get(); }

void DebugMenu::Awake() { instance = this; }

void DebugMenu::SetOpen(bool open) {
  OnDebugMenuOpened.Raise(open);
  open_ = open;
}

void DebugMenu::Describe(platform::TypeDescription<DebugMenu>&) {}
