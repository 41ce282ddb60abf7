// The sound and vibration seams: what reaches the backend, what is traced, and what the
// player's switches and volume change; and the tap every control plays under a finger.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/objects/Objects.h"
#include "platform/runtime/Audio.h"
#include "platform/runtime/Haptics.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/NullAudio.h"
#include "platform/runtime/NullHaptics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "support/CanvasTest.h"
#include "support/EngineTest.h"

using nlohmann::json;
using platform::Audio;
using platform::Haptics;
using testing_support::EngineTest;

namespace {

// Swaps the sound and vibration backends for recording ones and listens to the engine's trace, so
// that a test can compare two views of the same requests: what the backend was asked and what was
// traced. Tests drive the static Audio and Haptics calls, then read Calls() and Traced(), which
// flatten the records into short strings in the order they came. The tap tests add a canvas with
// controls and send pointer events through Input. Recording starts in the constructor and is not
// cleared within a test, so expected lists and counts are cumulative.
class AudioHapticsTest : public EngineTest {
 public:
  AudioHapticsTest() {
    // The raw pointer is taken before the move, because ownership goes to Audio. It serves only
    // while this backend is installed; a test that installs another must look through its own
    // pointer.
    auto audio = std::make_unique<platform::NullAudio>();
    audioCalls = audio.get();
    Audio::SetBackend(std::move(audio));
    auto haptics = std::make_unique<platform::NullHaptics>();
    vibrations = haptics.get();
    Haptics::SetBackend(std::move(haptics));
    engine.trace().AddListener([this](std::string_view event, const std::string& line) {
      // Other trace events are dropped, so traced.size() counts sounds and vibrations alone.
      if (event == "sound" || event == "haptic") traced.push_back(json::parse(line));
    });
  }

  // "name@volume" of each `sound` line, "ms" of each `haptic` line, in order.
  std::vector<std::string> Traced() const {
    std::vector<std::string> out;
    for (const json& e : traced) {
      if (e["event"] == "sound") {
        // std::to_string writes six decimals, so 0.25 gives "0.250000" and its first four
        // characters "0.25"; that is enough for a volume from 0 to 1.
        out.push_back(e["name"].get<std::string>() + "@" + std::to_string(e["volume"].get<float>()).substr(0, 4));
      } else {
        out.push_back(std::to_string(e["ms"].get<int>()) + "ms");
      }
    }
    return out;
  }
  // "what:name" of each backend call.
  std::vector<std::string> Calls() const {
    std::vector<std::string> out;
    for (const auto& c : audioCalls->calls()) out.push_back(c.what + ":" + c.name);
    return out;
  }

  platform::NullAudio* audioCalls = nullptr;
  platform::NullHaptics* vibrations = nullptr;
  std::vector<json> traced;
};

using Strings = std::vector<std::string>;

TEST_F(AudioHapticsTest, EveryClipStartedIsTracedWithItsVolumeAndAMutedGameStartsAndTracesNothing) {
  Audio::Play("hit_fire");
  Audio::SetVolume(0.25f);
  Audio::Play("combo");
  Audio::SetEnabled(false);
  Audio::Play("collapse");  // muted: neither started nor traced
  Audio::SetEnabled(true);
  Audio::Play("win");
  Audio::Play("");  // no clip
  // The volume starts at 1, and muting does not reset it: "win" still plays at 0.25 once the
  // switch is back on.
  EXPECT_EQ(Traced(), (Strings{"hit_fire@1.00", "combo@0.25", "win@0.25"}));
  EXPECT_EQ(Calls(), (Strings{"clip:hit_fire", "clip:combo", "clip:win"}));
  ASSERT_EQ(audioCalls->calls().size(), 3u);
  EXPECT_FLOAT_EQ(audioCalls->calls()[1].volume, 0.25f);
}

TEST_F(AudioHapticsTest, VolumeIsClampedAndTheLoopFollowsIt) {
  const struct { float asked, kept; } cases[] = {{-1.0f, 0.0f}, {0.5f, 0.5f}, {3.0f, 1.0f}};
  for (const auto& c : cases) {
    Audio::SetVolume(c.asked);
    EXPECT_FLOAT_EQ(Audio::volume(), c.kept) << c.asked;
  }
  Audio::PlayMusic("music_level1");
  Audio::SetVolume(0.5f);
  ASSERT_FALSE(audioCalls->calls().empty());
  EXPECT_EQ(audioCalls->calls().back().what, "volume");
  EXPECT_FLOAT_EQ(audioCalls->calls().back().volume, 0.5f);
}

TEST_F(AudioHapticsTest, TheSameLoopGoesOnAMutedLoopWaitsAndAnotherReplacesIt) {
  Audio::PlayMusic("music_level1");
  Audio::PlayMusic("music_level1");  // the same level again: no restart
  Audio::SetEnabled(false);          // stops it
  Audio::PlayMusic("music_level2");  // asked while muted: remembered
  EXPECT_EQ(Audio::music(), "music_level2");
  Audio::SetEnabled(true);  // starts what was asked
  Audio::StopMusic();
  // The repeated request adds no call, muting gives the first "stop:", and music_level2 reaches
  // the backend only at SetEnabled(true).
  EXPECT_EQ(Calls(), (Strings{"music:music_level1", "stop:", "music:music_level2", "stop:"}));
  EXPECT_EQ(Traced(), (Strings{"music_level1@1.00", "music_level2@1.00"}));
  EXPECT_EQ(Audio::music(), "");
}

TEST_F(AudioHapticsTest, ANewBackendTakesOverTheLoopThatPlays) {
  Audio::PlayMusic("music_level3");
  auto next = std::make_unique<platform::NullAudio>();
  platform::NullAudio* second = next.get();
  Audio::SetBackend(std::move(next));
  // No PlayMusic follows the swap: the one call comes from SetBackend handing over the current
  // loop.
  ASSERT_EQ(second->calls().size(), 1u);
  EXPECT_EQ(second->calls()[0].what, "music");
  EXPECT_EQ(second->calls()[0].name, "music_level3");
  Audio::SetBackend(nullptr);  // a fresh null backend: still usable
  Audio::Play("hit");
}

TEST_F(AudioHapticsTest, VibrationsAreClampedTracedAndSilencedByTheSwitch) {
  Haptics::Vibrate(40);
  Haptics::Vibrate(0);
  Haptics::Vibrate(5000, 3.0f);
  Haptics::SetEnabled(false);
  Haptics::Vibrate(300);
  Haptics::SetEnabled(true);
  Haptics::Vibrate(120);
  // 0 is raised to 1 ms, 5000 is cut to MAX_MS, and the 300 asked while switched off is missing.
  EXPECT_EQ(vibrations->asked(), (std::vector<int>{40, 1, Haptics::MAX_MS, 120}));
  EXPECT_EQ(Traced(), (Strings{"40ms", "1ms", std::to_string(Haptics::MAX_MS) + "ms", "120ms"}));
}

class ControlTapTest : public AudioHapticsTest {
 public:
  ControlTapTest() : canvas(testing_support::CreateCanvas()) {}
  template <class T>
  T* Control(const char* name, float x, float y) {
    // Boxes 80 high placed 100 apart do not overlap, so a tap at y + 40 hits one control.
    return testing_support::CreateBox(canvas, name, x, y, 200.0f, 80.0f)->AddComponent<T>();
  }
  void Tap(platform::Vector2 at) {
    // Both phases are injected before the one frame, so a whole tap must be recognised within it.
    platform::Input::InjectPointer(0, platform::PointerPhase::Down, at);
    platform::Input::InjectPointer(0, platform::PointerPhase::Up, at);
    Frames(1);
  }
  platform::GameObject* canvas = nullptr;
};

TEST_F(ControlTapTest, AFingerOnAnyInteractableControlAndACodePressEachPlayTheTapOnce) {
  Audio::SetTapClip("ui_tap");
  auto* button = Control<platform::Button>("Button", 0, 0);
  Control<platform::Toggle>("Toggle", 0, 100);
  Control<platform::Slider>("Slider", 0, 200);
  auto* locked = Control<platform::Button>("Locked", 0, 300);
  locked->SetInteractable(false);
  int clicks = 0;
  button->onClick.Subscribe([&clicks] { ++clicks; });
  Frames(1);

  // The trace is not cleared between taps, so a tap that plays nothing repeats the count before
  // it: 3 for the locked button and for the empty spot.
  const struct {
    const char* what;
    platform::Vector2 at;
    std::size_t taps;  // taps traced so far, after this one
  } cases[] = {{"button", {100, 40}, 1},
               {"toggle", {100, 140}, 2},
               {"slider", {100, 240}, 3},
               {"locked button", {100, 340}, 3},
               {"nothing", {400, 700}, 3}};
  for (const auto& c : cases) {
    Tap(c.at);
    EXPECT_EQ(traced.size(), c.taps) << c.what;
  }
  EXPECT_EQ(clicks, 1) << "the tap does not change what a click does";
  // Press() from code adds the fourth tap; on the locked button it returns false and adds none.
  EXPECT_TRUE(button->Press());
  EXPECT_FALSE(locked->Press());
  EXPECT_EQ(Traced(), (Strings(4, "ui_tap@1.00")));

  Audio::SetTapClip("");
  Tap({100, 40});
  EXPECT_EQ(traced.size(), 4u) << "no tap clip named: no tap";
}

}  // namespace
