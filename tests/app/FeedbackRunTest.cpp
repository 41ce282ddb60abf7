// Sound and vibration of a played level, read from the trace of headless runs: every hit,
// combo, collapse, outcome and button tap is heard (and the hits and the collapse felt),
// and the player's "Sound", "Volume" and "Vibration" settings are stored and honoured.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/Process.h"

using nlohmann::json;
using testing_support::ReadLines;
using testing_support::RunTumblekin;
using testing_support::ScratchDir;

namespace {

// Parses the trace one JSON object per line. json::parse throws on a malformed line, so a damaged
// trace fails the test instead of being read with gaps.
std::vector<json> Trace(const std::string& path) {
  std::vector<json> lines;
  for (const std::string& line : ReadLines(path)) lines.push_back(json::parse(line));
  return lines;
}

// The lines of that event written in that frame.
std::vector<json> InFrame(const std::vector<json>& trace, const std::string& event, int frame) {
  std::vector<json> found;
  for (const json& e : trace) {
    // The event is compared first, so the frame is read just from lines of the wanted event; those
    // lines must carry a frame.
    if (e["event"] == event && e["frame"] == frame) found.push_back(e);
  }
  return found;
}

// Asks for presence, not for a sole entry: several clips may start in the same frame, as a hit and
// the collapse do at the death.
bool HasSound(const std::vector<json>& sounds, const std::string& name) {
  for (const json& s : sounds) {
    if (s["name"] == name) return true;
  }
  return false;
}

// Keeps the order of the trace, so callers may take front() as the first such event and back() as
// the last. Where a caller uses at(0), a trace without the event throws and fails the test.
std::vector<json> Events(const std::vector<json>& trace, const std::string& event) {
  std::vector<json> found;
  for (const json& e : trace) {
    if (e["event"] == event) found.push_back(e);
  }
  return found;
}

// Script and trace are named after the run, but the settings store is the same settings.db for
// every run in one ScratchDir. That sharing is what lets a later run start with the settings an
// earlier one stored. The exit code is checked with EXPECT because ASSERT cannot be used in a
// function that returns a value.
std::vector<json> PlayRun(const ScratchDir& dir, const std::string& name, const std::string& script) {
  const std::string trace = dir.File(name + ".jsonl");
  const auto result =
      RunTumblekin({"--headless", "--seed", "3", "--assets", testing_support::AssetsFolder(), "--prefs",
                    dir.File("settings.db"), "--script", dir.Write(name + "-script.jsonl", script), "--trace", trace});
  EXPECT_EQ(result.exitCode, 0) << result.output;
  return Trace(trace);
}

// The hazard type's clip, as the level plays it.
std::string HitClip(const std::string& type) {
  // Adding 32 lowers an ASCII capital, so the type must start with one: "Fire" gives 'F' (70) + 32
  // = 'f' (102), hence "hit_fire". "Lighting" does not follow the pattern and has its own clip
  // name.
  return type == "Lighting" ? "hit_electric"
                            : "hit_" + std::string(1, static_cast<char>(type[0] + 32)) + type.substr(1);
}

// A run starts under the title: tap it away and let it close.
const char* const TITLE_AWAY =
    "{\"until\":\"fade_out_completed\",\"timeout_s\":10}\n{\"press\":\"Tap to play\"}\n{\"seconds\":1}\n";

// The two seconds after game_over leave room for the outcome's sound, which comes later than the
// event itself.
const char* const PLAY_TO_THE_END =
    "{\"until\":\"game_over\",\"timeout_s\":90}\n"
    "{\"seconds\":2}\n";

TEST(FeedbackRun, AWonLevelSoundsEveryHitComboCollapseAndTheWinAndVibratesForEachHit) {
  ScratchDir dir;
  const auto trace =
      PlayRun(dir, "win", std::string("{\"autoplay\":\"win\"}\n") + PLAY_TO_THE_END + "{\"quit\":true}\n");
  const auto sounds = Events(trace, "sound");
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds.front()["name"], "music_level1") << "the scene's loop starts with it";

  const auto hits = Events(trace, "hit");
  ASSERT_FALSE(hits.empty());
  int combos = 0;
  // Frame of the deciding hit. It is treated apart below, since the collapse's vibration takes the
  // place of the hit's there.
  const int death = Events(trace, "game_over").at(0)["frame"];
  for (const json& hit : hits) {
    const int frame = hit["frame"];
    const auto here = InFrame(trace, "sound", frame);
    const auto felt = InFrame(trace, "haptic", frame);
    // A null combo marks a plain hit, which plays its type's clip; a hit that completes a combo is
    // checked for the combo clip instead.
    if (hit["combo"].is_null()) {
      EXPECT_TRUE(HasSound(here, HitClip(hit["type"]))) << hit.dump();
    } else {
      ++combos;
      EXPECT_TRUE(HasSound(here, "combo")) << hit.dump();
    }
    EXPECT_FALSE(felt.empty()) << "every hit is felt: " << hit.dump();
    if (frame != death && hit["combo"].is_null()) {
      const int ms = felt.at(0)["ms"];
      const float total = hit["total"];
      EXPECT_GE(ms, 20);
      EXPECT_LE(ms, 80);
      // 20 ms plus the total rounded to the nearest whole number, capped at 80: a total of 15
      // gives 35 ms, and from 59.5 upwards the result stays at 80.
      EXPECT_EQ(ms, std::min(80, 20 + static_cast<int>(total + 0.5f))) << "the vibration grows with the hit";
    }
  }
  EXPECT_GE(combos, 1) << "the bot's winning line finds a combo";

  const auto atDeath = InFrame(trace, "sound", death);
  EXPECT_TRUE(HasSound(atDeath, "collapse"));
  const auto feltAtDeath = InFrame(trace, "haptic", death);
  ASSERT_EQ(feltAtDeath.size(), 1u) << "the collapse's long vibration, not cut short by the last hit's";
  EXPECT_GE(feltAtDeath[0]["ms"].get<int>(), 200);

  bool won = false;
  for (const json& s : sounds) {
    if (s["name"] == "win") {
      won = true;
      EXPECT_GE(s["time"].get<float>() - Events(trace, "game_over")[0]["time"].get<float>(), 0.5f)
          << "the fanfare waits for the figure to fall";
    }
    EXPECT_NE(s["name"], "lose");
  }
  EXPECT_TRUE(won);
}

TEST(FeedbackRun, ALostLevelSoundsTheLossAndAButtonPressItsTap) {
  ScratchDir dir;
  // The bot is switched off before Retry is pressed, and the run quits one frame later. A longer
  // wait could let the reloaded level add sounds after the tap, and the check on the last sound
  // would break.
  const auto trace =
      PlayRun(dir, "lose",
              "{\"autoplay\":\"lose\"}\n{\"until\":\"game_over\",\"timeout_s\":90}\n{\"autoplay\":\"off\"}\n"
              "{\"seconds\":1.5}\n{\"press\":\"Retry\"}\n{\"frames\":1}\n{\"quit\":true}\n");
  const auto over = Events(trace, "game_over").at(0);
  EXPECT_EQ(over["outcome"], "lose");
  bool lost = false;
  for (const json& s : Events(trace, "sound")) {
    EXPECT_NE(s["name"], "collapse");
    EXPECT_NE(s["name"], "win");
    if (s["name"] == "lose") {
      lost = true;
      // Strictly later: the loss clip must not start at the same moment as game_over.
      EXPECT_GT(s["time"].get<float>(), over["time"].get<float>());
    }
  }
  EXPECT_TRUE(lost);
  const auto sounds = Events(trace, "sound");
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds.back()["name"], "ui_tap") << "the press of Retry is the last thing heard";
}

TEST(FeedbackRun, TheSettingsAreStoredHonouredAndKeptForTheNextRun) {
  ScratchDir dir;
  // Volume to 30, vibration off: sounds play at 0.3 and nothing vibrates.
  const auto first = PlayRun(dir, "first",
                             std::string(TITLE_AWAY) +
                                 "{\"invoke\":\"SettingsPanel.Open\"}\n{\"frames\":1}\n"
                                 "{\"slide\":\"Volume\",\"to\":30}\n{\"toggle\":\"Vibration\"}\n{\"frames\":1}\n"
                                 "{\"autoplay\":\"win\"}\n" +
                                 std::string(PLAY_TO_THE_END) + "{\"quit\":true}\n");
  EXPECT_TRUE(Events(first, "haptic").empty());
  int slid = -1;  // the frame the slider reached 30
  for (const json& p : Events(first, "prefs_set")) {
    // The slider's 30 is stored as the fraction 0.3, compared with a tolerance because it is a
    // float read back from text. If no write matches, slid stays -1 and the assertion below stops
    // the test.
    if (p["key"] == "SoundVolume" && std::abs(p["value"].get<float>() - 0.3f) < 1e-6f) slid = p["frame"];
  }
  ASSERT_GE(slid, 0);
  int hitSounds = 0;
  for (const json& s : Events(first, "sound")) {
    if (s["frame"].get<int>() <= slid) continue;  // the loop and the slider's own tap came before
    EXPECT_FLOAT_EQ(s["volume"].get<float>(), 0.3f) << s.dump();
    // rfind with position 0 tests for a prefix, so "hit_fire" and "hit_electric" both count.
    if (s["name"].get<std::string>().rfind("hit", 0) == 0) ++hitSounds;
  }
  // Without this count the volume loop would also pass on a run in which no hit was heard.
  EXPECT_GT(hitSounds, 0);

  // Sound off: the next run, with the same store, starts muted and stays so.
  const auto second =
      PlayRun(dir, "second",
              std::string(TITLE_AWAY) +
                  "{\"invoke\":\"SettingsPanel.Open\"}\n{\"frames\":1}\n{\"toggle\":\"Sound\"}\n{\"frames\":1}\n"
                  "{\"dump\":\"prefs\"}\n{\"autoplay\":\"win\"}\n" +
                  std::string(PLAY_TO_THE_END) + "{\"quit\":true}\n");
  const json prefs = Events(second, "dump").at(0)["prefs"];
  EXPECT_EQ(prefs["SoundOn"], 0);
  EXPECT_FLOAT_EQ(prefs["SoundVolume"].get<float>(), 0.3f);
  EXPECT_EQ(prefs["VibrationOn"], 0);
  // The dump follows the toggle by one frame, so its frame serves as the border: sounds before it,
  // such as the music, are allowed, and from it on there must be none.
  const int muted = Events(second, "dump").at(0)["frame"];
  for (const json& s : Events(second, "sound")) {
    EXPECT_LT(s["frame"].get<int>(), muted) << "a muted game traces no sound: " << s.dump();
  }
  // Hits still land, so the silence comes from the switch and not from a level that was not
  // played.
  EXPECT_FALSE(Events(second, "hit").empty());
  EXPECT_TRUE(Events(second, "haptic").empty()) << "vibration stayed off from the first run";

  // This script touches no setting, so the silence can come just from the value the second run
  // stored.
  const auto third =
      PlayRun(dir, "third", "{\"until\":\"level_started\",\"timeout_s\":10}\n{\"seconds\":1}\n{\"quit\":true}\n");
  EXPECT_TRUE(Events(third, "sound").empty()) << "the switch is kept: the music does not start";
}

}  // namespace
