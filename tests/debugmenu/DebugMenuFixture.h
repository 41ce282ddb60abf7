#pragma once
// DebugMenuFixture: a fresh engine with the debug menu object built from its prefab file, as
// the start-up scene holds it, and helpers to make pages and items through its factory.
// Without builtInPages the object's DebugGeneric is taken away before the first frame, so the
// menu holds only the pages a test makes.

#include <string>

#include <gtest/gtest.h>

#include "app/ComponentTypes.h"
#include "debugmenu/DebugGeneric.h"
#include "debugmenu/DebugMenu.h"
#include "debugmenu/DebugMenuFactory.h"
#include "platform/data/Assets.h"
#include "platform/data/Prefabs.h"
#include "platform/objects/Objects.h"
#include "support/EngineTest.h"
#include "support/Process.h"

namespace testing_support {

class DebugMenuFixture : public EngineTest {
 protected:
  explicit DebugMenuFixture(bool builtInPages = false) {
    app::RegisterComponentTypes();
    previousRoot_ = platform::Assets::Root();
    platform::Assets::SetRoot(AssetsFolder());
    auto prefab = platform::Prefabs::Load("prefabs/debugmenu/DebugMenu.json");
    if (!prefab) {
      ADD_FAILURE() << prefab.error();
      return;
    }
    menuObject = platform::Instantiate(*prefab);
    if (!builtInPages) platform::DestroyImmediate(menuObject->GetComponent<DebugGeneric>());
    factory = DebugMenuFactory::Instance();
    menu = DebugMenu::Instance();
    Frames(1);  // the shell's first frame: it connects to the factory
  }
  ~DebugMenuFixture() override { platform::Assets::SetRoot(previousRoot_); }

  ReziDozivPage* Page(const std::string& title = "Page") { return factory->CreateDebugCategory(title); }

  platform::GameObject* menuObject = nullptr;
  DebugMenuFactory* factory = nullptr;
  DebugMenu* menu = nullptr;

 private:
  std::filesystem::path previousRoot_;
};

}  // namespace testing_support
