// Script steps that act on the game: pressing a button by its caption, invoking a method.

#include <gtest/gtest.h>

#include "app/ScriptPlayer.h"
#include "platform/objects/Invokables.h"
#include "platform/objects/Objects.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/EngineTest.h"

using app::Script;
using app::ScriptPlayer;
using platform::GameObject;
using testing_support::EngineTest;

namespace {

class Counter : public platform::Component {
 public:
  void Bump() { ++bumps; }
  int bumps = 0;
};

class ScriptPlayerTest : public EngineTest {
 protected:
  // Runs a script's immediate steps; returns the player's error (empty when it finished).
  std::string Run(const std::string& text) {
    auto script = Script::Parse(text, "test.jsonl", player.kinds());
    if (!script) return script.error();
    player.SetScript(std::move(script).value());
    while (true) {
      const auto status = player.BeforeFrame(engine);
      if (status == ScriptPlayer::Status::Failed) return player.error();
      if (status == ScriptPlayer::Status::Finished) return {};
      engine.Step();
    }
  }

  // The first frame of a script: its error, or empty when the script runs a frame (or ends).
  std::string FirstFrame(const std::string& text) {
    auto script = Script::Parse(text, "test.jsonl", player.kinds());
    if (!script) return script.error();
    player.SetScript(std::move(script).value());
    return player.BeforeFrame(engine) == ScriptPlayer::Status::Failed ? player.error() : std::string();
  }

  platform::Button* MakeButton(const char* caption) {
    auto* go = GameObject::Create(std::string("Button ") + caption);
    auto* button = go->AddComponent<platform::Button>();
    GameObject::Create("Label", go->transform())->AddComponent<platform::Text>()->SetText(caption);
    return button;
  }

  ScriptPlayer player;
};

TEST_F(ScriptPlayerTest, PressClicksTheActiveButtonWithThatCaption) {
  auto* retry = MakeButton("Retry");
  auto* go = MakeButton("Continue");
  int continues = 0;
  int retries = 0;
  go->onClick.Subscribe([&] {
    ++continues;
    go->SetInteractable(false);  // as the end-of-level popups do
  });
  retry->onClick.Subscribe([&] { ++retries; });
  EXPECT_EQ(Run("{\"press\":\"Continue\"}\n{\"frames\":1}\n{\"press\":\"Continue\"}\n"), "");
  EXPECT_EQ(continues, 1);  // the second press met a button that no longer takes clicks
  EXPECT_EQ(retries, 0);

  retry->gameObject()->SetActive(false);
  EXPECT_EQ(Run("{\"press\":\"Retry\"}\n"), "test.jsonl:1: no active button reads \"Retry\"");
}

TEST_F(ScriptPlayerTest, InvokeCallsRegisteredMethodsOnTheFirstActiveComponent) {
  platform::Invokables::Register<Counter, &Counter::Bump>("Counter", "Bump");
  auto* counter = GameObject::Create("c")->AddComponent<Counter>();
  EXPECT_EQ(Run("{\"invoke\":\"Counter.Bump\"}\n{\"invoke\":\"Counter.Bump\"}\n"), "");
  EXPECT_EQ(counter->bumps, 2);
  EXPECT_NE(Run("{\"invoke\":\"Counter.Reset\"}\n").find("test.jsonl:1: 'Counter.Reset' is not an invokable method"),
            std::string::npos);
  EXPECT_EQ(Run("{\"invoke\":\"Bump\"}\n"), "test.jsonl:1: invoke must be \"Type.Method\", not \"Bump\"");
  counter->gameObject()->SetActive(false);
  EXPECT_EQ(Run("{\"invoke\":\"Counter.Bump\"}\n"), "test.jsonl:1: no active Counter to invoke Bump on");
}

// The waiting steps keep the bounds of --frames: beyond them the run fails at once with the
// whole range in the message, instead of running until it is killed.
TEST_F(ScriptPlayerTest, WaitingStepsOutsideTheirRangeFailAtOnceStatingIt) {
  const std::string frames = "test.jsonl:1: frames must be a whole number of frames from 0 to 1073741824";
  const std::string seconds = "test.jsonl:1: seconds must be a number of seconds from 0 to 10000000";
  const std::string until = "test.jsonl:1: until needs timeout_s, a number of seconds above 0 and at most 10000000";
  struct Case {
    const char* step;
    std::string error;  // empty: accepted, the run goes on with a frame
  };
  const Case cases[] = {
      {R"({"frames":9223372036854775807})", frames},
      {R"({"frames":18446744073709551615})", frames},
      {R"({"frames":1073741825})", frames},
      {R"({"frames":1073741824})", ""},
      {R"({"frames":0})", ""},
      {R"({"frames":-1})", frames},
      {R"({"frames":2.5})", frames},
      {R"({"frames":1e3})", frames},
      {R"({"frames":"10"})", frames},
      {R"({"frames":null})", frames},
      {R"({"seconds":1e308})", seconds},
      {R"({"seconds":10000000.5})", seconds},
      {R"({"seconds":10000000})", ""},
      {R"({"seconds":0.5})", ""},
      {R"({"seconds":-0.5})", seconds},
      {R"({"seconds":"1"})", seconds},
      {R"({"seconds":true})", seconds},
      {R"({"until":"never","timeout_s":1e308})", until},
      {R"({"until":"never","timeout_s":10000000.001})", until},
      {R"({"until":"never","timeout_s":10000000})", ""},
      {R"({"until":"never","timeout_s":0})", until},
      {R"({"until":"never","timeout_s":-1})", until},
      {R"({"until":"never","timeout_s":"5"})", until},
      {R"({"until":"never"})", until},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    EXPECT_EQ(FirstFrame(std::string(c.step) + "\n"), c.error);
  }
}

// A wait counts game time while it moves and real time while it stands still (Pause Game,
// a time scale of 0), so that "seconds" always ends and "until" always times out.
TEST_F(ScriptPlayerTest, WaitsEndWhileGameTimeStandsStill) {
  struct Case {
    float timeScale;
    const char* step;
    int frames;  // headless frames until the step is done; standing still, as many as at 1
    std::string error;
  };
  const std::string never = "test.jsonl:1: no 'never' event within 0.5 s";
  const Case cases[] = {
      {1.0f, R"({"seconds":0.5})", 30, ""},
      {0.5f, R"({"seconds":0.5})", 59, ""},  // half a frame of tolerance, in game time
      {0.0f, R"({"seconds":0.5})", 30, ""},
      {1.0f, R"({"until":"never","timeout_s":0.5})", 31, never},
      {0.5f, R"({"until":"never","timeout_s":0.5})", 61, never},
      {0.0f, R"({"until":"never","timeout_s":0.5})", 31, never},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.step) + " at time scale " + std::to_string(c.timeScale));
    auto script = Script::Parse(std::string(c.step) + "\n", "test.jsonl", player.kinds());
    ASSERT_TRUE(script);
    player.SetScript(std::move(script).value());
    engine.time().timeScale = c.timeScale;
    int frames = 0;
    auto status = player.BeforeFrame(engine);
    while (status == ScriptPlayer::Status::RunFrame && frames < 1000) {
      engine.Step();
      ++frames;
      status = player.BeforeFrame(engine);
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(status == ScriptPlayer::Status::Failed ? player.error() : std::string(), c.error);
  }
}

}  // namespace
