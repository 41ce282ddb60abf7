// Callback identity and liveness, Event ordering and changes during a raise.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/Callback.h"
#include "platform/base/Event.h"
#include "platform/objects/Objects.h"
#include "support/EngineTest.h"

using platform::Action;
using platform::Bind;
using platform::Callback;
using platform::Event;
using platform::GameObject;
using testing::ElementsAre;
using testing_support::EngineTest;

namespace {

// Callbacks and events are exercised through handlers that append a line to this one list, so a
// test can check both who ran and in what order. The list outlives a test, so the fixture empties
// it before each body runs. Listeners are components on named game objects: the name in an entry
// tells two of them apart, and destroying the object in mid-test kills the target of a callback
// bound to it.
std::vector<std::string> calls;

class Listener : public platform::Component {
 public:
  void OnPing() { calls.push_back(gameObject()->name() + ".OnPing"); }
  void OnOther() { calls.push_back(gameObject()->name() + ".OnOther"); }
  void OnValue(int v) { calls.push_back(gameObject()->name() + ".OnValue " + std::to_string(v)); }
};

// A target that is not a component. The test keeps it on its own stack for as long as the callback
// bound to it is used.
struct Plain {
  int hits = 0;
  void Hit() { ++hits; }
};

void FreeA() { calls.push_back("FreeA"); }
void FreeB() { calls.push_back("FreeB"); }

class CallbackTest : public EngineTest {
 protected:
  CallbackTest() { calls.clear(); }
  Listener* Make(const char* name) { return GameObject::Create(name)->AddComponent<Listener>(); }
};

TEST_F(CallbackTest, IdentityIsObjectAndMemberFunction) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  const Action pingA = Bind<&Listener::OnPing>(a);
  EXPECT_EQ(pingA, Action(Bind<&Listener::OnPing>(a)));   // freshly made: equal
  EXPECT_NE(pingA, Action(Bind<&Listener::OnPing>(b)));   // another object
  EXPECT_NE(pingA, Action(Bind<&Listener::OnOther>(a)));  // another method

  EXPECT_EQ(Action(&FreeA), Action(&FreeA));
  EXPECT_NE(Action(&FreeA), Action(&FreeB));

  const Action lambda = [] { calls.push_back("lambda"); };
  const Action copy = lambda;
  // The same body as the first lambda but a separate lambda expression, so equality must follow
  // the copying of a callback and not what its code does.
  const Action lookalike = [] { calls.push_back("lambda"); };
  EXPECT_EQ(lambda, copy);
  EXPECT_NE(lambda, lookalike);
  EXPECT_NE(lambda, pingA);
  EXPECT_EQ(Action(), Action());
  EXPECT_NE(Action(), pingA);

  Plain plain;
  const Action hit = Bind<&Plain::Hit>(&plain);
  EXPECT_EQ(hit, Action(Bind<&Plain::Hit>(&plain)));
  hit();
  EXPECT_EQ(plain.hits, 1);
}

TEST_F(CallbackTest, ACallbackToADestroyedTargetNeverRuns) {
  Listener* a = Make("a");
  const Callback<void(int)> value = Bind<&Listener::OnValue>(a);
  // Bound to no object, so destroying the listener below must not silence it.
  const Callback<int()> answer = [] { return 42; };
  value(1);
  // The component goes with its game object, so the raw pointer dangles from here on and only the
  // callback may be asked about it.
  platform::DestroyImmediate(a->gameObject());
  EXPECT_FALSE(value.IsAlive());
  value(2);  // skipped, no crash
  EXPECT_THAT(calls, ElementsAre("a.OnValue 1"));
  EXPECT_EQ(answer(), 42);
  // A new object, even at the same address, is not the old target.
  Listener* b = Make("b");
  EXPECT_NE(value, Callback<void(int)>(Bind<&Listener::OnValue>(b)));
}

TEST_F(CallbackTest, UnsubscribeRemovesTheFirstEqualEntry) {
  Listener* a = Make("a");
  Event<> e;
  e.Subscribe(Bind<&Listener::OnPing>(a));
  e.Subscribe(&FreeA);
  e.Subscribe(Bind<&Listener::OnPing>(a));  // duplicates allowed
  e.Raise();
  // The list is ping, FreeA, ping. Taking out the first ping leaves FreeA, ping, which the second
  // raise logs in that order; taking out the last would log them the other way round.
  EXPECT_TRUE(e.Unsubscribe(Bind<&Listener::OnPing>(a)));
  e.Raise();
  EXPECT_FALSE(e.Unsubscribe(Bind<&Listener::OnOther>(a)));
  EXPECT_THAT(calls, ElementsAre("a.OnPing", "FreeA", "a.OnPing", "FreeA", "a.OnPing"));
}

TEST_F(CallbackTest, ARaiseWalksTheListAsItStoodWhenItBegan) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  Event<int> e;
  bool first = true;
  e.Subscribe([&](int) {
    calls.push_back("first");
    // Only the first raise changes the list; without this the second would subscribe b once more.
    if (!first) return;
    first = false;
    e.Unsubscribe(Bind<&Listener::OnValue>(a));  // still called by this raise
    e.Subscribe(Bind<&Listener::OnValue>(b));    // not called by this raise
  });
  e.Subscribe(Bind<&Listener::OnValue>(a));
  e.Raise(1);
  e.Raise(2);
  // Raise(1) walks lambda, a, although the list has become lambda, b by the time a is reached;
  // Raise(2) walks the changed list.
  EXPECT_THAT(calls, ElementsAre("first", "a.OnValue 1", "first", "b.OnValue 2"));
}

TEST_F(CallbackTest, ATargetDestroyedDuringARaiseIsSkipped) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  Event<> e;
  e.Subscribe(Bind<&Listener::OnPing>(a));
  e.Subscribe([&] { platform::DestroyImmediate(b->gameObject()); });
  e.Subscribe(Bind<&Listener::OnPing>(b));
  e.Raise();
  EXPECT_THAT(calls, ElementsAre("a.OnPing"));
  // The dead entry is dropped at the next change.
  e.Subscribe(&FreeA);
  // Three entries and one more make four, less the one whose target b is gone.
  EXPECT_EQ(e.Count(), 3u);
}

TEST_F(CallbackTest, RaisingAnEmptyEventDoesNothing) {
  Event<int, float> e;
  e.Raise(1, 2.0f);
  EXPECT_TRUE(e.Empty());
  e.Subscribe([](int, float) { calls.push_back("x"); });
  e.Clear();
  e.Raise(1, 2.0f);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
