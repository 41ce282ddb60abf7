// Methods offered by name, and authored callback lists that call them.

#include <gtest/gtest.h>

#include "platform/objects/AuthoredEvent.h"
#include "platform/objects/Invokables.h"
#include "platform/objects/Objects.h"
#include "support/EngineTest.h"

using platform::GameObject;
using testing_support::EngineTest;
using testing_support::LogCapture;

namespace {

// Calls component methods through a pair of strings, first directly through Invokables and then
// through an AuthoredEvent that holds a list of such calls next to code listeners. Window is the
// target, and its counter shows how often a call got through. The fixture registers Break alone,
// so Mend exists in C++ yet cannot be reached by name.
class Window : public platform::Component {
 public:
  void Break() { ++breaks; }
  void Mend() { --breaks; }
  int breaks = 0;
};

class InvokablesTest : public EngineTest {
 protected:
  // gtest builds a new fixture for each test, so the same pair is registered again every time; one
  // Invoke must still raise the counter by one.
  InvokablesTest() { platform::Invokables::Register<Window, &Window::Break>("Window", "Break"); }
};

TEST_F(InvokablesTest, OnlyRegisteredMethodsCanBeCalled) {
  auto* window = GameObject::Create("w")->AddComponent<Window>();
  EXPECT_TRUE(platform::Invokables::Invoke(*window->gameObject(), "Window", "Break"));
  EXPECT_FALSE(platform::Invokables::Invoke(*window->gameObject(), "Window", "Mend"));
  EXPECT_FALSE(platform::Invokables::Invoke(*window->gameObject(), "Door", "Break"));
  EXPECT_EQ(window->breaks, 1);
}

TEST_F(InvokablesTest, InvokeOnFirstSkipsInactiveObjects) {
  auto* hidden = GameObject::Create("hidden")->AddComponent<Window>();
  // The inactive object is the one created first, so a search that ignored activity could stop at
  // it.
  hidden->gameObject()->SetActive(false);
  auto* shown = GameObject::Create("shown")->AddComponent<Window>();
  EXPECT_TRUE(platform::Invokables::InvokeOnFirst("Window", "Break"));
  EXPECT_EQ(hidden->breaks, 0);
  EXPECT_EQ(shown->breaks, 1);
  shown->gameObject()->SetActive(false);
  EXPECT_FALSE(platform::Invokables::InvokeOnFirst("Window", "Break"));
}

TEST_F(InvokablesTest, AuthoredCallsRunInOrderSkippingDestroyedTargetsAndReportingUnknownMethods) {
  auto* a = GameObject::Create("a")->AddComponent<Window>();
  auto* b = GameObject::Create("b")->AddComponent<Window>();
  platform::AuthoredEvent event;
  event.AddCall(a->gameObject(), "Window", "Break");
  event.AddCall(b->gameObject(), "Window", "Break");
  event.AddCall(a->gameObject(), "Window", "Explode");
  int listened = 0;
  event.AddListener([&] { ++listened; });

  LogCapture log;
  event.Invoke();
  EXPECT_EQ(a->breaks, 1);
  EXPECT_EQ(b->breaks, 1);
  EXPECT_TRUE(log.Contains("Window.Explode"));

  // The call aimed at b stays in the list; it must be passed over without stopping the rest.
  platform::DestroyImmediate(b->gameObject());
  event.Invoke();
  EXPECT_EQ(a->breaks, 2);
  EXPECT_EQ(listened, 2);
  int errors = 0;
  // Each match adds 1. Two Invokes met the unknown method, so a total of 1 means the second stayed
  // quiet.
  for (const auto& e : log.entries()) errors += e.message.find("Explode") != std::string::npos;
  EXPECT_EQ(errors, 1);  // reported once
}

}  // namespace
