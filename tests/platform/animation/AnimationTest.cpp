// Animator controllers, particle systems and the analytics layer.

#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/data/Assets.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/objects/Objects.h"
#include "platform/runtime/Analytics.h"
#include "platform/ui/Image.h"
#include "support/EngineTest.h"
#include "support/Process.h"

using platform::Animator;
using platform::GameObject;
using testing_support::EngineTest;
using testing_support::ScratchDir;

namespace {

// A popup that grows from half to full size, rests in a state with no length or tracks, and fades
// its Panel child when the trigger is set. Keys are pairs of time and value, and a single scale
// value applies to all axes. The "any" transition lets the popup close from whatever state it is
// in.
constexpr const char* POPUP_CONTROLLER = R"({
  "parameters": [{"name": "DoTransitionOut", "type": "trigger"}, {"name": "Speed", "type": "float", "default": 2}],
  "entry": "Open",
  "states": [
    {"name": "Open", "duration": 0.5, "tracks": [{"property": "scale", "keys": [[0, 0.5], [0.5, 1]]}]},
    {"name": "Shown"},
    {"name": "Close", "duration": 0.5,
     "tracks": [{"target": "Panel", "property": "alpha", "keys": [[0, 1], [0.5, 0]]}]}],
  "transitions": [{"from": "Open", "to": "Shown", "exitTime": true},
                  {"from": "any", "to": "Close", "when": [{"parameter": "DoTransitionOut"}]}]})";

class AnimationTest : public EngineTest {
 protected:
  AnimationTest() {
    // The asset root is shared by the whole process, so the old one is kept and put back in the
    // destructor. The destructor's body runs before the members are destroyed, so the root never
    // points at a scratch directory that is already gone.
    previous_ = platform::Assets::Root();
    platform::Assets::SetRoot(dir_.path());
    std::filesystem::create_directories(dir_.path() / "animators");
    dir_.Write("animators/Popup.json", POPUP_CONTROLLER);
  }
  ~AnimationTest() override { platform::Assets::SetRoot(previous_); }

  Animator* MakePopup() {
    auto* root = GameObject::Create("Popup");
    auto* panel = GameObject::Create("Panel", root->transform());
    panel->AddComponent<platform::Image>();
    auto* animator = root->AddComponent<Animator>();
    auto loaded = platform::AnimatorController::Load("animators/Popup.json");
    // An EXPECT and not an ASSERT, since gtest's fatal assertions work only in functions returning
    // void. After a failed load the animator is returned without a controller.
    EXPECT_TRUE(loaded) << loaded.error();
    if (loaded) animator->controller = loaded.value();
    return animator;
  }

  ScratchDir dir_;
  std::filesystem::path previous_;
};

TEST_F(AnimationTest, EntryStatePlaysItsTrackThenLeavesOnExitTime) {
  Animator* a = MakePopup();
  Frames(1);  // first step: entry state at time 0
  EXPECT_EQ(a->currentState(), "Open");
  EXPECT_FLOAT_EQ(a->transform()->localScale().x, 0.5f);
  Frames(15);  // 15/60 s into 0.5 s: halfway
  // Halfway between the keys 0.5 and 1 the linear blend gives 0.75.
  EXPECT_NEAR(a->transform()->localScale().x, 0.75f, 1e-5);
  Frames(15);
  EXPECT_NEAR(a->transform()->localScale().y, 1.0f, 1e-5);
  // The state is read one frame after the track has reached its end, so the check does not hang on
  // whether 30 added frame times come to exactly 0.5 s.
  Frames(1);
  EXPECT_EQ(a->currentState(), "Shown");
}

TEST_F(AnimationTest, TriggersFireTransitionsOnceAndDefaultsApply) {
  Animator* a = MakePopup();
  EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 2.0f);  // the controller's default
  // 40 frames take the popup through the half second of Open and into Shown, so the trigger is set
  // while the popup is at rest.
  Frames(40);
  a->SetTrigger("DoTransitionOut");
  Frames(1);
  EXPECT_EQ(a->currentState(), "Close");
  EXPECT_FALSE(a->GetBool("DoTransitionOut"));  // consumed
  Frames(15);
  auto* panel = a->transform()->Find("Panel")->gameObject()->GetComponent<platform::Image>();
  // 15 frames are a quarter of a second, half of the fade, so alpha has gone from 1 to 0.5. The
  // next 30 frames run past the end, where the last key's value is held.
  EXPECT_NEAR(panel->color.a, 0.5f, 1e-5);
  Frames(30);
  EXPECT_EQ(a->currentState(), "Close");  // "any" does not re-enter its own target
  EXPECT_FLOAT_EQ(panel->color.a, 0.0f);
}

TEST_F(AnimationTest, ADisabledAnimatorKeepsParametersAndDoesNotMove) {
  Animator* a = MakePopup();
  a->SetEnabled(false);
  // Set by hash here and by name in the test above; both reach the same parameter.
  a->SetTrigger(Animator::StringToHash("DoTransitionOut"));
  a->SetBool("Unknown", true);  // harmless
  Frames(5);
  // Not even the entry state is entered while the animator is disabled, so there is no state name
  // yet.
  EXPECT_EQ(a->currentState(), "");
  a->SetEnabled(true);
  Frames(1);
  // The trigger outlived the disabled time: the first step enters the entry state and takes the
  // "any" transition at once.
  EXPECT_EQ(a->currentState(), "Close");
  EXPECT_EQ(Animator::StringToHash("Hit"), Animator::StringToHash(std::string("Hit")));
  EXPECT_NE(Animator::StringToHash("Hit"), Animator::StringToHash("Speed"));
}

TEST_F(AnimationTest, AnEffectThatPlaysOnAwakePlaysEachTimeItIsShown) {
  auto* effect = GameObject::Create("Sparks");
  effect->SetActive(false);
  auto* particles = effect->AddComponent<platform::ParticleSystem>();
  particles->playOnAwake = true;
  particles->burst = 5;
  // No steady emission, so the count is exactly the burst.
  particles->emissionRate = 0.0f;
  particles->startLifetime = 0.1f;
  for (int shown = 0; shown < 2; ++shown) {
    effect->SetActive(true);
    // Checked before any frame runs: the burst comes out during the activation itself.
    EXPECT_EQ(particles->particles().size(), 5u) << "shown " << shown + 1 << " time(s)";
    Frames(30);  // the burst has lived its lifetime
    EXPECT_TRUE(particles->particles().empty());
    // Hiding the object lets the next round activate it again; without this the second SetActive
    // would change nothing and no burst would follow.
    effect->SetActive(false);
  }
}

TEST_F(AnimationTest, AStateFollowsItsSpeedParameter) {
  // The playing speed is the state's own speed times the parameter. Each position key holds the
  // time and then x, y and z.
  dir_.Write("animators/Run.json", R"({"parameters": [{"name": "Speed", "type": "float", "default": 1}],
    "states": [{"name": "Run", "duration": 1, "loop": true, "speed": 0.5, "speedParameter": "Speed",
                "tracks": [{"property": "position", "keys": [[0, 0, 0, 0], [1, 1, 0, 0]]}]}]})");
  auto* a = GameObject::Create("Runner")->AddComponent<Animator>();
  auto loaded = platform::AnimatorController::Load("animators/Run.json");
  ASSERT_TRUE(loaded) << loaded.error();
  a->controller = loaded.value();
  struct Case {
    float speed;
    float x;  // after 30 more frames
  };
  // 0.5 s of frames at 0.5 x Speed: 0.25 s per unit of Speed, wrapping at 1.
  const Case cases[] = {{1.0f, 0.25f}, {0.0f, 0.25f}, {2.0f, 0.75f}, {-1.0f, 0.5f}, {3.0f, 0.25f}};
  a->SetFloat("Speed", 0.0f);
  Frames(1);  // the first step enters the state; standing still, its time stays 0
  // The time carries over from case to case: 0.25, then held at 0.25 by Speed 0, then 0.75, back
  // to 0.5 with a negative Speed, and 0.5 + 0.75 = 1.25, which wraps to 0.25.
  for (const Case& c : cases) {
    a->SetFloat("Speed", c.speed);
    Frames(30);
    EXPECT_NEAR(a->stateTime(), c.x, 1e-4f) << "at Speed " << c.speed;
  }
}

TEST_F(AnimationTest, BrokenControllersNameTheFileAndThePlace) {
  struct Case {
    const char* text;
    const char* says;
  };
  // Each text has a single fault, so the message can only come from that one. The last is valid
  // JSON, but its number is too large for a float duration.
  const Case cases[] = {
      {R"({"states": []})", "states must be a non-empty array"},
      {R"({"states": [{"name": "A"}], "entry": "B"})", "entry: no state named 'B'"},
      {R"({"states": [{"name": "A", "tracks": [{"property": "wobble", "keys": [[0, 1]]}]}]})",
       "unknown property 'wobble'"},
      {R"({"states": [{"name": "A", "tracks": [{"property": "position", "keys": [[0, 1]]}]}]})",
       "states[0].tracks[0].keys[0]: expected [time, 3 value(s)]"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})", "needs conditions or exitTime"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "when": [{"parameter": "Go"}]}]})",
       "no parameter named 'Go'"},
      {R"({"parameters": [{"name": "Go", "type": "trigger"}], "states": [{"name": "A", "speedParameter": "Go"}]})",
       "states[0].speedParameter: no float parameter named 'Go'"},
      {R"({"states": [{"name": "A", "duration": 1e300}]})", "states[0].duration: the number is out of range"},
  };
  // A new file name for each case: an engine keeps one controller per file, so reusing a name
  // could mix up the cases.
  int n = 0;
  for (const auto& c : cases) {
    const std::string file = "animators/Bad" + std::to_string(n++) + ".json";
    dir_.Write(file, c.text);
    auto loaded = platform::AnimatorController::Load(file);
    EXPECT_FALSE(loaded) << c.text;
    EXPECT_NE(loaded.error().find(file), std::string::npos) << loaded.error();
    EXPECT_NE(loaded.error().find(c.says), std::string::npos) << loaded.error();
  }
}

// A controller is kept by the engine that read it: a later engine, here with the same file
// rewritten, reads the file again instead of sharing what an earlier run made of it.
TEST(AnimatorControllerFiles, EachEngineReadsItsOwn) {
  // A plain TEST without the fixture, because the engine has to be made and destroyed inside the
  // loop.
  ScratchDir dir;
  const std::filesystem::path previous = platform::Assets::Root();
  std::filesystem::create_directories(dir.path() / "animators");
  float durations[2] = {0, 0};
  for (int run = 0; run < 2; ++run) {
    dir.Write("animators/Popup.json",
              std::string(R"({"states": [{"name": "Open", "duration": )") + (run == 0 ? "0.5" : "0.25") + "}]}");
    // Lives for one pass of the loop, so the first engine is gone, with the controllers it kept,
    // before the second is made.
    platform::Engine engine;
    platform::Assets::SetRoot(dir.path());
    auto loaded = platform::AnimatorController::Load("animators/Popup.json");
    ASSERT_TRUE(loaded) << loaded.error();
    // Compares the controllers themselves and not their contents: the second Load must hand back
    // the very same one.
    EXPECT_EQ(platform::AnimatorController::Load("animators/Popup.json").value(), loaded.value())
        << "one controller per file within a run";
    durations[run] = loaded.value()->states()[0].duration;
  }
  platform::Assets::SetRoot(previous);
  EXPECT_FLOAT_EQ(durations[0], 0.5f);
  // 0.25 is what the second pass wrote. A controller kept from the first run would still say 0.5.
  EXPECT_FLOAT_EQ(durations[1], 0.25f);
}

TEST_F(AnimationTest, ParticlesEmitAtTheirRateAndLiveTheirLifetime) {
  auto* p = GameObject::Create("Confetti")->AddComponent<platform::ParticleSystem>();
  p->burst = 5;
  p->emissionRate = 60;  // one per frame at 60 fps
  p->duration = 0.5f;
  p->startLifetime = 1.0f;
  p->maxParticles = 1000;
  EXPECT_FALSE(p->isPlaying());
  p->Play();
  // The burst is out as soon as Play returns. The 30 frames below add one particle each, 5 + 30 =
  // 35, and none has yet reached its lifetime of 1 s.
  EXPECT_EQ(p->particles().size(), 5u);
  Frames(30);  // the whole duration
  EXPECT_EQ(p->particles().size(), 35u);
  EXPECT_FALSE(p->isPlaying());  // not looping: emission is over
  Frames(61);                    // the last ones came out at 0.5 s and live 1 s
  EXPECT_TRUE(p->particles().empty());

  // Looping, so that only Stop can have ended the emission checked below and not the half second
  // of duration.
  p->loop = true;
  p->Play();
  Frames(10);
  p->Stop();
  Frames(10);
  EXPECT_FALSE(p->particles().empty());  // those already out live on
  // Stop was 10 frames ago, so a particle emitted after it would be younger than 10/60 s. The
  // small margin covers rounding in the added frame times.
  for (const auto& particle : p->particles()) EXPECT_GE(particle.age, 10.0f / 60.0f - 1e-4f);  // none new
}

// Adds one letter per answer, so the string shows which answers came, how many, and in what order.
class Prompted : public platform::Component, public platform::TrackingAuthorizationListener {
 public:
  void TrackingAuthorizationNotDetermined() override { answers += "n"; }
  void TrackingAuthorizationRestricted() override { answers += "r"; }
  void TrackingAuthorizationDenied() override { answers += "d"; }
  void TrackingAuthorizationAuthorized() override { answers += "a"; }
  std::string answers;
};

TEST_F(AnimationTest, TrackingAnswersArriveAtTheNextFrameAndNeverReachADestroyedListener) {
  // The analytics layer keeps its state outside the engine's objects, so it is reset before the
  // test and again at the end, to leave no chosen answer for other tests.
  platform::Analytics::Reset();
  platform::Analytics::SetTrackingAnswer(platform::TrackingAuthorization::Denied);
  auto* listener = GameObject::Create("Startup")->AddComponent<Prompted>();
  platform::Analytics::RequestTrackingAuthorization(*listener);
  // The request itself calls nobody back, even though the answer is already set.
  EXPECT_EQ(listener->answers, "");
  Frames(1);
  EXPECT_EQ(listener->answers, "d");

  platform::Analytics::RequestTrackingAuthorization(*listener);
  // Destroyed between the request and the frame that would deliver the answer. There is nothing
  // left to assert on afterwards: the test passes if the frame runs without calling into the dead
  // object.
  platform::DestroyImmediate(listener->gameObject());
  Frames(1);  // no call into the destroyed listener
  platform::Analytics::Reset();
}

}  // namespace
