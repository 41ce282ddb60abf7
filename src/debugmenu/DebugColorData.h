#pragma once
// DebugColorData: the exported value of a colour item (DebugColor).

#include "platform/base/Color.h"

struct DebugColorData {
  platform::Color data{0.0f, 0.0f, 0.0f, 0.0f};

  template <class Fields>
  static void JsonFields(Fields& f) {
    f("data", &DebugColorData::data);
  }
};
