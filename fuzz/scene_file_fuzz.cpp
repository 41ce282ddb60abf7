// libFuzzer target for scene and prefab files: any bytes as a scene file and as a prefab file,
// with every component type of the game registered and the game's own prefabs, animators and
// resources beside them, so that a scene may place the figure and the hazards. A file either
// builds or is refused with an error naming it; either way the engine must come through two
// frames and its own destruction. Built by scripts/fuzz.sh (clang); see docs/persistence.md.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "app/ComponentTypes.h"
#include "platform/base/Log.h"
#include "platform/data/Assets.h"
#include "platform/data/DataScenes.h"
#include "platform/data/SceneFile.h"
#include "platform/engine/Engine.h"
#include "platform/objects/GameObject.h"

namespace {

std::filesystem::path root;

void WriteFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  root = std::filesystem::temp_directory_path() / ("tumblekin-scene-fuzz-" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  std::filesystem::copy(TUMBLEKIN_ASSETS_PATH, root, std::filesystem::copy_options::recursive);
  std::filesystem::create_directories(root / "scenes");
  std::filesystem::create_directories(root / "prefabs");
  platform::Assets::SetRoot(root);
  platform::Log::SetConsoleLevel(platform::LogLevel::Error);
  app::RegisterComponentTypes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The same bytes as a scene and as a prefab; the scene may place the prefab.
  WriteFile(root / "scenes" / "Fuzz.json", data, size);
  WriteFile(root / "prefabs" / "Fuzz.json", data, size);
  // Each input runs in an engine of its own, whose asset cache reads the files anew.
  platform::DataScenes scenes;
  {
    platform::Engine engine;
    engine.scenes().SetSceneSource(&scenes);
    (void)engine.scenes().LoadScene("Fuzz");
    engine.StepFrames(2);
    auto* holder = platform::GameObject::Create("holder");
    try {
      platform::SceneFile::BuildPrefab("prefabs/Fuzz.json", *holder);
    } catch (const platform::AssetError&) {
      // refused: the file's fault, reported in the message; nothing of it is left
    }
    engine.StepFrames(2);
  }
  return 0;
}
