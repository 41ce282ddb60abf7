// libFuzzer target for the debug menu's paste: any bytes on the clipboard, pasted into the
// menu as the game builds it (camera, generic and tuning pages, in one headless engine that
// lives for the whole run, so pastes pile up as a tester's would). A paste either takes the
// text or logs that it could not; after it the menu must still work: its copy is a document
// that reads back, pasting that copy changes nothing, and the store answers.
// Built by scripts/fuzz.sh (clang); see docs/debugmenu.md.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/ComponentTypes.h"
#include "core/DefaultGameEventSystemManager.h"
#include "core/UpdateService.h"
#include "debugmenu/DebugData.h"
#include "debugmenu/DebugGeneric.h"
#include "flow/DefaultUserManager.h"
#include "gameplay/TumblekinDebugMenu.h"
#include "platform/base/Log.h"
#include "platform/data/Assets.h"
#include "platform/data/Json.h"
#include "platform/data/Prefabs.h"
#include "platform/data/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/graphics/VolumeProfile.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Objects.h"
#include "platform/runtime/Clipboard.h"

namespace {

std::unique_ptr<platform::Engine> engine;

std::string Copy() {
  DebugGeneric::Instance()->CopyData();
  return platform::Clipboard::text();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::Log::SetConsoleLevel(platform::LogLevel::Error);
  engine = std::make_unique<platform::Engine>();
  app::RegisterComponentTypes();
  platform::Assets::SetRoot(TUMBLEKIN_ASSETS_PATH);
  platform::GameObject* services = platform::GameObject::Create("Services");
  services->AddComponent<DefaultGameEventSystemManager>();
  services->AddComponent<UpdateService>();
  services->AddComponent<DefaultUserManager>();
  auto prefab = platform::Prefabs::Load("prefabs/debugmenu/DebugMenu.json");
  if (!prefab) std::abort();
  platform::Instantiate(*prefab);
  auto* tuning = platform::GameObject::Create("TuningPage")->AddComponent<Tumblekin::Scripts::TumblekinDebugMenu>();
  auto* profile = platform::Assets::Create<platform::VolumeProfile>();
  profile->AddColorAdjustments();
  tuning->volumeProfile = profile;
  engine->StepFrames(10);
  if (!DebugGeneric::Instance() || DebugGeneric::Instance()->AllCurrentDebugPages().size() != 3) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::Clipboard::SetText(std::string(reinterpret_cast<const char*>(data), size));
  DebugGeneric::Instance()->PasteData();
  const std::string copied = Copy();
  if (!platform::Json::Read<DebugData>(copied)) std::abort();
  DebugGeneric::Instance()->PasteData();
  if (Copy() != copied) std::abort();
  (void)platform::Settings::GetFloat("DebugFloatSensibility");
  return 0;
}
