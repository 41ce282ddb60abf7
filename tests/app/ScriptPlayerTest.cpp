// Script steps that act on the game: pressing a button by its caption, invoking a method.

#include <gtest/gtest.h>

#include "app/ScriptPlayer.h"
#include "platform/ui/Button.h"
#include "platform/objects/Invokables.h"
#include "platform/objects/Objects.h"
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
    std::string error;
    auto script = Script::Parse(text, "test.jsonl", player.kinds(), error);
    if (!script) return error;
    player.SetScript(std::move(*script));
    while (true) {
      const auto status = player.BeforeFrame(engine);
      if (status == ScriptPlayer::Status::Failed) return player.error();
      if (status == ScriptPlayer::Status::Finished) return {};
      engine.Step();
    }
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

}  // namespace
