// The level catalogue and user progress in real runs: progress kept between runs, across
// level loads and when the process is killed; the shipped catalogue assets.

#include <chrono>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/ComponentTypes.h"
#include "app/StartupScene.h"
#include "flow/DefaultLevelLoaderScriptable.h"
#include "flow/LevelDefinitionScriptable.h"
#include "platform/data/Assets.h"
#include "platform/data/DataScenes.h"
#include "platform/data/SettingsStore.h"
#include "support/EngineTest.h"
#include "support/Process.h"

using testing::HasSubstr;
using testing_support::ReadFile;
using testing_support::ReadLines;
using testing_support::RunTumblekin;
using testing_support::ScratchDir;

namespace {

// The progress tests start the game as a process of its own, with a settings store and a trace in
// a scratch folder, and then judge the run by its trace lines and by what the store holds. One
// pair of runs shares a store, so the second must continue where the first stopped, and another
// run is killed right after its write. The catalogue test works inside this process instead and
// follows the loader asset through its level list to the scenes. Trace lines are picked by event
// as plain text and kept in file order, which lets the tests address them by index.
std::vector<std::string> LinesOf(const std::string& trace, const std::string& event) {
  std::vector<std::string> found;
  for (const auto& line : ReadLines(trace)) {
    if (line.find("\"event\":\"" + event + "\"") != std::string::npos) found.push_back(line);
  }
  return found;
}

TEST(ProgressRun, ProgressIsKeptBetweenRunsAndAcrossLevelLoads) {
  ScratchDir dir;
  // The first dump comes before any completion and so shows what the run started with, the last
  // one what it leaves. Loading Level1 between the two completions shows that the count carries
  // over a level load.
  const std::string script = dir.Write("s.jsonl",
                                       "{\"frames\":1}\n"
                                       "{\"dump\":\"prefs\"}\n"
                                       "{\"invoke\":\"DefaultLevelManager.CompleteLevel\"}\n"
                                       "{\"load\":\"Level1\"}\n"
                                       "{\"until\":\"scene_loaded\",\"timeout_s\":1}\n"
                                       "{\"frames\":2}\n"
                                       "{\"invoke\":\"DefaultLevelManager.CompleteLevel\"}\n"
                                       "{\"dump\":\"prefs\"}\n");
  // Both runs open this same file, while each writes a trace of its own, so the second starts from
  // the first one's record.
  const std::string prefs = dir.File("settings.db");
  for (const char* trace : {"1.jsonl", "2.jsonl"}) {
    const auto result = RunTumblekin({"--headless", "--prefs", prefs, "--script", script, "--trace", dir.File(trace),
                                      "--assets", testing_support::AssetsFolder()});
    // An assertion, because the second run and all checks below mean nothing if a run failed.
    ASSERT_EQ(result.exitCode, 0) << result.output;
  }
  const auto first = LinesOf(dir.File("1.jsonl"), "dump");
  ASSERT_EQ(first.size(), 2u);
  EXPECT_THAT(first[0], HasSubstr(R"("prefs":{})"));
  // With no record the count starts at 0, so two completions leave 2.
  EXPECT_THAT(first[1], HasSubstr(R"("prefs":{"UserData":"{\"currentLevel\":2}"})"));
  const auto second = LinesOf(dir.File("2.jsonl"), "dump");
  ASSERT_EQ(second.size(), 2u);
  EXPECT_THAT(second[0], HasSubstr(R"("prefs":{"UserData":"{\"currentLevel\":2}"})"));
  // The second run goes on from the stored 2: its completions write 3 and then 4.
  EXPECT_THAT(second[1], HasSubstr(R"("prefs":{"UserData":"{\"currentLevel\":4}"})"));
  // Each completion is one bus event followed by the write of the record.
  const auto sets = LinesOf(dir.File("2.jsonl"), "prefs_set");
  // Exactly one write for each completion; the level load in between must not add a third.
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_THAT(sets[0], HasSubstr(R"("key":"UserData","value":"{\"currentLevel\":3}")"));
  EXPECT_EQ(LinesOf(dir.File("2.jsonl"), "log").size(), 0u) << ReadFile(dir.File("2.jsonl"));
}

TEST(ProgressRun, ProgressSurvivesAKilledRun) {
  ScratchDir dir;
  // The long wait keeps the process alive after its write, so that the kill ends it and not the
  // end of the script.
  const std::string script = dir.Write("s.jsonl",
                                       "{\"frames\":1}\n"
                                       "{\"invoke\":\"DefaultLevelManager.CompleteLevel\"}\n"
                                       "{\"seconds\":100000}\n");
  const std::string prefs = dir.File("settings.db");
  const std::string trace = dir.File("t.jsonl");
  // Killed once the record was written (the trace line follows the write).
  const auto run = testing_support::KillTumblekinWhen(
      {"--headless", "--prefs", prefs, "--script", script, "--trace", trace, "--assets",
       testing_support::AssetsFolder()},
      [&] { return ReadFile(trace).find("\"event\":\"prefs_set\"") != std::string::npos; });
  ASSERT_TRUE(run.ready) << ReadFile(trace);
  // Had the run ended by itself, the store check below would say nothing about a kill.
  ASSERT_TRUE(run.killed);
  // The store is opened afresh from disk in this process. One completion on an empty store gives
  // 1.
  EXPECT_EQ(platform::SettingsStore::Open(prefs)->GetString("UserData"), "{\"currentLevel\":1}");
}

class ShippedCatalogue : public testing_support::EngineTest {
 protected:
  ShippedCatalogue() {
    app::RegisterComponentTypes();
    platform::Assets::SetRoot(testing_support::AssetsFolder());
    engine.scenes().SetSceneSource(&scenes);
  }
  // The asset root is shared by the whole process, so it is put back for the tests that run after
  // this one.
  ~ShippedCatalogue() override { platform::Assets::SetRoot(previous); }

  platform::DataScenes scenes;
  // Member initializers run before the constructor's body, so this holds the root as it was before
  // SetRoot changes it.
  std::filesystem::path previous = platform::Assets::Root();
};

TEST_F(ShippedCatalogue, TheLoaderAssetServesLevelsThatExistAsScenes) {
  // Must exist before the asset is loaded, as the last check expects that nothing was logged from
  // here on.
  testing_support::LogCapture log;
  auto* loader = platform::Assets::Load<LevelLoaderScriptable>(app::LEVEL_LOADER_ASSET);
  ASSERT_NE(loader, nullptr);
  // The cast is to a reference, so an asset of another loader type throws and fails the test
  // instead of giving a null pointer.
  auto* list = dynamic_cast<DefaultLevelLoaderScriptable&>(*loader).levelDefinitionScriptable.Get();
  ASSERT_NE(list, nullptr);
  // The checks at the end load levels 0 and 1, which needs two definitions at least.
  ASSERT_GE(list->DefinitionCount(), 2);
  for (int level = 0; level < list->DefinitionCount(); ++level) {
    LevelDefinition* definition = loader->LevelLoader()->Load(level);
    ASSERT_NE(definition, nullptr);
    EXPECT_TRUE(engine.scenes().HasScene(definition->sceneToLoad)) << definition->sceneToLoad;
  }
  // Levels count from 0 but scene names from 1, so level 0 is served by "Level1".
  EXPECT_EQ(loader->LevelLoader()->Load(0)->sceneToLoad, "Level1");
  EXPECT_EQ(loader->LevelLoader()->Load(1)->sceneToLoad, "Level2");
  EXPECT_TRUE(log.entries().empty());
}

}  // namespace
