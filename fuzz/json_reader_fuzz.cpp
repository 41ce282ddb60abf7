// libFuzzer target for the JSON reader: any bytes, read into a record of every kind.
// Reading must never crash or throw; a document that reads must write back to text that
// reads to the same record. Built by scripts/fuzz.sh (clang); see docs/persistence.md.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Json.h"

namespace {

struct Entry {
  float data = 0.0f;
  std::string label;
  template <class F>
  static void JsonFields(F& f) {
    f("data", &Entry::data);
    f("label", &Entry::label);
  }
};

enum class Mode { A, B };

struct Document {
  int count = 0;
  unsigned int flags = 0;
  long long wide = 0;
  bool on = false;
  float value = 0.0f;
  Mode mode = Mode::A;
  std::string name;
  platform::Vector3 offset{};
  platform::Color colour{};
  std::vector<Entry> entries;
  std::vector<std::vector<int>> grid;
  std::optional<Entry> extra;
  template <class F>
  static void JsonFields(F& f) {
    f("count", &Document::count);
    f("flags", &Document::flags);
    f("wide", &Document::wide);
    f("on", &Document::on);
    f("value", &Document::value);
    f("mode", &Document::mode);
    f("name", &Document::name);
    f("offset", &Document::offset);
    f("colour", &Document::colour);
    f("entries", &Document::entries);
    f("grid", &Document::grid);
    f("extra", &Document::extra);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)platform::Json::Parse(text);
  auto read = platform::Json::Read<Document>(text);
  if (!read) {
    if (read.error().empty()) std::abort();  // a failure must say what is wrong
    return 0;
  }
  const std::string written = platform::Json::Write(read.value());
  auto again = platform::Json::Read<Document>(written);
  if (!again || platform::Json::Write(again.value()) != written) std::abort();
  return 0;
}
