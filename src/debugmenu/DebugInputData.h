#pragma once
// DebugInputData: the exported value of a float item (DebugFloat).

struct DebugInputData {
  float data = 0.0f;

  template <class Fields>
  static void JsonFields(Fields& f) {
    f("data", &DebugInputData::data);
  }
};
