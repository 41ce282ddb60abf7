// Tweens and sequences, advanced by the engine's frames (1/60 s each, headless).

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/objects/Objects.h"
#include "platform/objects/Transform.h"
#include "platform/runtime/Time.h"
#include "platform/tweens/Tweens.h"
#include "platform/ui/Image.h"
#include "support/EngineTest.h"

using platform::Ease;
using platform::GameObject;
using platform::Tween;
using platform::Tweens;
using platform::Vector3;
using testing::ElementsAre;
using testing_support::EngineTest;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

class TweenTest : public EngineTest {
 public:
  // A float tween on `value`, not tied to any object.
  Tween ValueTween(float end, float duration) {
    return Tweens::To(
        nullptr, [this] { return value; }, [this](float v) { value = v; }, end, duration);
  }

  float value = 0.0f;
  std::vector<std::string> done;  // completion callbacks, in the order they ran
};

TEST_F(TweenTest, EasesShapeTheProgressAndEveryTweenEndsExactlyOnItsEndValue) {
  struct Case {
    Ease ease;
    float atQuarter;  // the ease's value at t = 0.25, by hand
    float atHalf;
  };
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.5f},
      {Ease::OutQuad, 1.0f - 0.75f * 0.75f, 0.75f},                     // 1 - (1 - t)^2
      {Ease::OutQuart, 1.0f - 0.75f * 0.75f * 0.75f * 0.75f, 0.9375f},  // 1 - (1 - t)^4
      {Ease::InQuad, 0.0625f, 0.25f},
  };
  for (const Case& c : cases) {
    value = 0.0f;
    int completions = 0;
    // 0.5 s: 30 frames; a quarter is frame 7.5, so sample the ease at frames 15 and 30 and
    // check the quarter through a 1 s tween at frame 15.
    Tween half = ValueTween(8.0f, 0.5f).SetEase(c.ease).OnComplete([&] { ++completions; });
    float quarterValue = 0.0f;
    Tween quarter = Tweens::To(
                        nullptr, [] { return 0.0f; }, [&](float v) { quarterValue = v; }, 8.0f, 1.0f)
                        .SetEase(c.ease);
    Frames(15);
    EXPECT_NEAR(value, 8.0f * c.atHalf, 1e-4f) << static_cast<int>(c.ease);
    EXPECT_NEAR(quarterValue, 8.0f * c.atQuarter, 1e-4f) << static_cast<int>(c.ease);
    Frames(14);
    EXPECT_TRUE(half.IsActive());
    EXPECT_EQ(completions, 0);
    Frames(1);  // frame 30: the end, exactly
    EXPECT_EQ(value, 8.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(half.IsActive());
    EXPECT_TRUE(half.IsComplete());
    Frames(30);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(quarterValue, 8.0f);
  }
  EXPECT_EQ(Tweens::PlayingCount(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsQuadraticEaseOut) {
  ValueTween(1.0f, 0.5f);
  Frames(15);
  EXPECT_NEAR(value, 0.75f, 1e-4f);
}

TEST_F(TweenTest, TweensFollowScaledTime) {
  platform::Time::SetTimeScale(0.5f);
  ValueTween(1.0f, 0.5f).SetEase(Ease::Linear);
  Frames(30);
  EXPECT_NEAR(value, 0.5f, 1e-4f);
  Frames(30);
  EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, KillStopsWhereItStandsOrCompletes) {
  struct Case {
    bool complete;
    float valueAfter;
    int completions;
  };
  for (const Case& c : {Case{false, 5.0f, 0}, Case{true, 10.0f, 1}}) {
    value = 0.0f;
    int completions = 0;
    Tween t = ValueTween(10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Frames(30);
    ASSERT_NEAR(value, 5.0f, 1e-4f);
    t.Kill(c.complete);
    EXPECT_NEAR(value, c.valueAfter, 1e-4f);
    EXPECT_EQ(completions, c.completions);
    EXPECT_FALSE(t.IsActive());
    Frames(60);
    EXPECT_NEAR(value, c.valueAfter, 1e-4f);
    EXPECT_EQ(completions, c.completions);
    t.Kill(true);  // a finished tween stays finished
    EXPECT_EQ(completions, c.completions);
  }

  // A sequence killed where it stands ends its unfinished tweens, without their callbacks.
  auto* label = GameObject::Create("label")->transform();
  int completions = 0;
  Tween first = Tweens::Scale(label, 2.0f, 0.1f).OnComplete([&] { ++completions; });
  Tween second = Tweens::Scale(label, 1.0f, 0.1f).OnComplete([&] { ++completions; });
  platform::Sequence s = Tweens::NewSequence();
  s.Append(first).Append(second);
  Frames(9);  // first done at frame 6, second half-way
  s.Kill();
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(first.IsComplete());
  EXPECT_FALSE(second.IsActive());
  EXPECT_FALSE(second.IsComplete());
  Frames(10);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, JoinedSequenceRunsTogetherThenInOrder) {
  auto* go = GameObject::Create("label");
  auto* t = go->transform();
  auto note = [this](std::string what) { return [this, what] { done.push_back(what); }; };

  platform::Sequence s = Tweens::NewSequence();
  s.Append(Tweens::MoveX(t, 6.0f, 0.5f).SetEase(Ease::Linear).OnComplete(note("x")))
      .Join(Tweens::LocalMoveY(t, 3.0f, 0.25f).SetEase(Ease::Linear).OnComplete(note("y")))
      .Append(Tweens::Scale(t, 2.0f, 0.25f).SetEase(Ease::Linear).OnComplete(note("scale")))
      .OnComplete(note("sequence"));
  EXPECT_EQ(Tweens::PlayingCount(), 1u);  // the three now move only with the sequence
  EXPECT_FLOAT_EQ(s.Duration(), 0.75f);

  Frames(15);  // 0.25 s: x half-way, y at its end, scale not begun
  EXPECT_NEAR(t->position().x, 3.0f, 1e-4f);
  EXPECT_EQ(t->localPosition().y, 3.0f);
  EXPECT_EQ(t->localScale(), Vector3(1.0f));
  EXPECT_THAT(done, ElementsAre("y"));

  Frames(15);  // 0.5 s: x at its end; the scale starts from 1
  EXPECT_EQ(t->position().x, 6.0f);
  EXPECT_THAT(done, ElementsAre("y", "x"));
  Frames(8);
  EXPECT_NEAR(t->localScale().x, 1.0f + 8.0f / 15.0f, 1e-4f);

  Frames(7);  // 0.75 s
  EXPECT_EQ(t->localScale(), Vector3(2.0f));
  EXPECT_THAT(done, ElementsAre("y", "x", "scale", "sequence"));
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(Tweens::PlayingCount(), 0u);
}

TEST_F(TweenTest, SequenceKilledWithCompleteFinishesItsTweensInOrder) {
  auto* t = GameObject::Create("label")->transform();
  auto note = [this](std::string what) { return [this, what] { done.push_back(what); }; };
  platform::Sequence s = Tweens::NewSequence();
  s.Append(Tweens::Scale(t, 3.0f, 0.2f).OnComplete(note("up")))
      .Append(Tweens::LocalMoveY(t, -1.0f, 0.2f).OnComplete(note("down")))
      .OnComplete(note("sequence"));
  Frames(3);
  s.Kill(true);
  EXPECT_EQ(t->localScale(), Vector3(3.0f));
  EXPECT_EQ(t->localPosition().y, -1.0f);
  EXPECT_THAT(done, ElementsAre("up", "down", "sequence"));
}

TEST_F(TweenTest, PunchSwingsThroughItsWaypointsAndEndsExactlyAtTheStart) {
  // Linear, 2 swings over 3 frames: waypoints start, start + punch, start - punch / 2
  // (half size, elasticity 1), start; one frame each.
  auto* t = GameObject::Create("hazard")->transform();
  t->SetLocalScale(Vector3(1.0f, 2.0f, 3.0f));
  Tweens::PunchScale(t, Vector3(1.0f), 3.0f * FRAME, 2, 1.0f).SetEase(Ease::Linear);
  Frames(1);
  EXPECT_NEAR(glm::length(t->localScale() - Vector3(2.0f, 3.0f, 4.0f)), 0.0f, 1e-4f);
  Frames(1);
  EXPECT_NEAR(glm::length(t->localScale() - Vector3(0.5f, 1.5f, 2.5f)), 0.0f, 1e-4f);
  Frames(1);
  EXPECT_EQ(t->localScale(), Vector3(1.0f, 2.0f, 3.0f));
}

TEST_F(TweenTest, PunchElasticityDecidesWhetherItSwingsPastTheStart) {
  struct Case {
    float elasticity;
    bool goesBelowStart;
  };
  for (const Case& c : {Case{1.0f, true}, Case{0.0f, false}}) {
    auto* t = GameObject::Create("hazard")->transform();
    Tweens::PunchScale(t, Vector3(1.0f), 0.2f, 10, c.elasticity);
    float lowest = 1.0f;
    float highest = 1.0f;
    for (int i = 0; i < 12; ++i) {
      Frames(1);
      lowest = std::min(lowest, t->localScale().x);
      highest = std::max(highest, t->localScale().x);
    }
    EXPECT_EQ(lowest < 1.0f - 1e-3f, c.goesBelowStart) << c.elasticity;
    EXPECT_GT(highest, 1.0f);
    EXPECT_LE(highest, 2.0f);  // never beyond start + punch
    EXPECT_EQ(t->localScale(), Vector3(1.0f));
  }
}

TEST_F(TweenTest, JumpArcsPeakAtTheJumpHeight) {
  struct Case {
    int jumps;
    float yAtQuarter;
    float yAtHalf;
  };
  // Linear over 1 s from (0,0,0) to (4,0,2): one jump peaks at the half, two at each quarter.
  for (const Case& c : {Case{1, 0.75f * 1.5f, 1.5f}, Case{2, 1.5f, 0.0f}}) {
    auto* t = GameObject::Create("number")->transform();
    Tweens::LocalJump(t, Vector3(4.0f, 0.0f, 2.0f), 1.5f, c.jumps, 1.0f).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(t->localPosition().x, 1.0f, 1e-4f);
    EXPECT_NEAR(t->localPosition().y, c.yAtQuarter, 1e-4f);
    Frames(15);
    EXPECT_NEAR(t->localPosition().x, 2.0f, 1e-4f);
    EXPECT_NEAR(t->localPosition().z, 1.0f, 1e-4f);
    EXPECT_NEAR(t->localPosition().y, c.yAtHalf, 1e-4f);
    Frames(30);
    EXPECT_EQ(t->localPosition(), Vector3(4.0f, 0.0f, 2.0f));
  }
}

TEST_F(TweenTest, FillAmountStartsFromTheFillOfItsFirstFrame) {
  auto* image = GameObject::Create("bar")->AddComponent<platform::Image>();
  image->SetFillAmount(0.8f);
  Tweens::FillAmount(image, 0.4f, 0.2f);
  image->SetFillAmount(1.0f);  // before the tween first moves: it starts from here
  Frames(6);                   // t = 0.5, OutQuad 0.75
  EXPECT_NEAR(image->fillAmount(), 1.0f - 0.6f * 0.75f, 1e-4f);
  Frames(6);
  EXPECT_EQ(image->fillAmount(), 0.4f);
}

TEST_F(TweenTest, TweenWhoseTargetIsDestroyedDiesSilently) {
  auto* go = GameObject::Create("hazard");
  int completions = 0;
  Tween scale = Tweens::Scale(go->transform(), 0.0f, 0.5f).OnComplete([&] { ++completions; });
  platform::Sequence s = Tweens::NewSequence();
  Tween punch = Tweens::PunchScale(go->transform(), Vector3(1.0f), 0.2f);
  s.Append(punch).OnComplete([&] { ++completions; });
  Frames(5);
  platform::DestroyImmediate(go);
  Frames(60);
  EXPECT_FALSE(scale.IsActive());
  EXPECT_FALSE(scale.IsComplete());
  EXPECT_FALSE(s.IsActive());
  EXPECT_FALSE(punch.IsActive());  // the sequence's tweens die with it
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Tweens::PlayingCount(), 0u);
  scale.Kill(true);  // harmless on a dead tween
  EXPECT_EQ(completions, 0);
}

class Listener : public platform::Component {
 public:
  void Done() { ++count; }
  int count = 0;
};

TEST_F(TweenTest, CompletionBoundToADestroyedComponentIsSkipped) {
  auto* t = GameObject::Create("moving")->transform();
  auto* listener = GameObject::Create("listener")->AddComponent<Listener>();
  platform::Ref<Listener> alive(listener);
  Tween tween = Tweens::MoveX(t, 1.0f, 0.1f).OnComplete(platform::Bind<&Listener::Done>(listener));
  platform::DestroyImmediate(listener->gameObject());
  Frames(10);
  EXPECT_FALSE(alive);
  EXPECT_TRUE(tween.IsComplete());  // its own target lives: the tween ran to its end
  EXPECT_EQ(t->position().x, 1.0f);
}

TEST_F(TweenTest, MadeInUpdateMovesThatFrameMadeInACallbackWaitsForTheNext) {
  class Maker : public platform::Component {
   public:
    explicit Maker(TweenTest* test) : test_(test) {}
    void Update() override {
      if (made_) return;
      made_ = true;
      test_->ValueTween(1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([this] {
        test_->ValueTween(0.0f, 1.0f).SetEase(Ease::Linear);
      });
    }

   private:
    TweenTest* test_;
    bool made_ = false;
  };
  GameObject::Create("maker")->AddComponent<Maker>(this);
  Frames(1);  // Start, then Update makes the tween, then tweens move by one frame
  EXPECT_NEAR(value, FRAME, 1e-6f);
  Frames(59);
  EXPECT_EQ(value, 1.0f);  // the second tween was made in the callback: not moved yet
  Frames(1);
  EXPECT_NEAR(value, 1.0f - FRAME, 1e-5f);
}

}  // namespace
