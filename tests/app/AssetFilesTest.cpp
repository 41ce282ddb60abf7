// Every scene and prefab shipped under assets/ loads without an error, and sets every
// reference its components require (no "required reference" warning).

#include <filesystem>

#include <gtest/gtest.h>

#include "app/ComponentTypes.h"
#include "platform/data/Assets.h"
#include "platform/data/DataScenes.h"
#include "platform/data/Prefabs.h"
#include "platform/objects/Objects.h"
#include "support/EngineTest.h"
#include "support/Process.h"

namespace {

// Matched as a part of the logged message, so it must stay in step with the wording of that
// warning.
constexpr const char* REQUIRED_UNSET = "required reference unset";

// Gathers the matching messages, one per line, so that a failure names each unset reference.
std::string Unset(const testing_support::LogCapture& log) {
  std::string lines;
  for (const auto& entry : log.entries()) {
    if (entry.message.find(REQUIRED_UNSET) != std::string::npos) lines += entry.message + "\n";
  }
  return lines;
}

class AssetFilesTest : public testing_support::EngineTest {
 protected:
  AssetFilesTest() {
    app::RegisterComponentTypes();
    // The assets root outlives this fixture, so the old one is kept here and put back by the
    // destructor for later tests.
    previous_ = platform::Assets::Root();
    platform::Assets::SetRoot(testing_support::AssetsFolder());
    engine.scenes().SetSceneSource(&scenes_);
  }
  ~AssetFilesTest() override { platform::Assets::SetRoot(previous_); }

  // Paths of the .json files below folder, subfolders included, relative to the assets root.
  std::vector<std::string> Files(const std::string& folder) const {
    std::vector<std::string> files;
    const auto root = std::filesystem::path(testing_support::AssetsFolder());
    // The directory iterator would throw on a missing folder; an empty list lets the caller
    // decide.
    if (!std::filesystem::exists(root / folder)) return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
      if (entry.path().extension() == ".json") files.push_back(std::filesystem::relative(entry.path(), root).string());
    }
    // Directory order is unspecified; sorting makes each run go through the files in the same
    // order.
    std::sort(files.begin(), files.end());
    return files;
  }

  platform::DataScenes scenes_;
  std::filesystem::path previous_;
};

TEST_F(AssetFilesTest, EverySceneLoads) {
  const auto files = Files("scenes");
  // Without this check an empty or missing folder would pass, as the loop would test nothing.
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    // LoadScene is given the bare name: "scenes/Main.json" becomes "Main".
    const std::string name = std::filesystem::path(file).stem().string();
    // A new capture for each file, so a message is blamed on the scene that logged it.
    testing_support::LogCapture log;
    EXPECT_TRUE(engine.scenes().LoadScene(name)) << file;
    // The message is built only on failure, when the log has at least one entry, so front() is
    // valid there; it is the first entry, not necessarily the error.
    EXPECT_TRUE(log.entries().empty() || !log.Contains("", platform::LogLevel::Error))
        << file << ": " << log.entries().front().message;
    EXPECT_FALSE(log.Contains(REQUIRED_UNSET)) << file << ": " << Unset(log);
    int roots = 0;  // the start-up scene's objects move to the persistent scene
    for (const auto* scene : engine.scenes().scenes()) roots += scene->rootCount();
    EXPECT_GT(roots, 0) << file;
  }
}

TEST_F(AssetFilesTest, EveryPrefabInstantiates) {
  for (const auto& folder : {"prefabs", "resources"}) {
    for (const auto& file : Files(folder)) {
      const auto prefab = platform::Prefabs::Load(file);
      // An assertion rather than an expectation, because the prefab is dereferenced below; a
      // failure ends the whole test.
      ASSERT_TRUE(prefab) << prefab.error();
      testing_support::LogCapture log;
      EXPECT_NE(platform::Instantiate(*prefab), nullptr) << file;
      EXPECT_FALSE(log.Contains("", platform::LogLevel::Error)) << file;
      EXPECT_FALSE(log.Contains(REQUIRED_UNSET)) << file << ": " << Unset(log);
    }
  }
}

}  // namespace
