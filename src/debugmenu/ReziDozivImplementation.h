#pragma once
// ReziDozivImplementation: a demonstration of every kind of factory call on three test pages
// ("Testing category", "... 02", "... 03"), added after the built-in pages when the component
// is placed in a scene that holds the debug menu. Every callback only logs the new value at
// error level, so the component doubles as a check that items report their changes. It is
// in no shipped scene; tests and demos add it.

#include "platform/base/Math.h"
#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"

class ReziDozivImplementation : public platform::Component {
 public:
  void Start() override;

  static void Describe(platform::TypeDescription<ReziDozivImplementation>&) {}

 private:
  static void LogFloat(float value);
  static void LogPrefixedFloat(float value);
  static void LogInt(int value);
  static void LogText(std::string value);
  static void LogBool(bool value);
  static void LogColor(platform::Color value);
  static void LogClicked();
  static void LogPosition(platform::Vector3 value);
  static void LogRotation(platform::Vector3 value);
  static void LogFov(float value);
};
