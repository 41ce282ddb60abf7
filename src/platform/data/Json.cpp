#include "platform/data/Json.h"

#include <cfloat>
#include <charconv>
#include <exception>

#include "platform/base/FloatText.h"

namespace platform {

namespace {

// Longest message text taken over from the parser: its "last read" part quotes the input,
// which may be megabytes long.
constexpr std::size_t MAX_PARSER_MESSAGE = 240;

// Builds a JsonValue from the parser's events. Unlike the library's own builder it keeps
// floats exact (from their text, as 32-bit floats) and refuses deep nesting as it goes, so
// no tree deeper than MAX_DEPTH is ever made.
class TreeBuilder {
 public:
  using string_t = JsonValue::string_t;

  JsonValue root;
  std::string error;

  bool null() { return Place(JsonValue(nullptr)) != nullptr; }
  bool boolean(bool value) { return Place(JsonValue(value)) != nullptr; }
  bool number_integer(JsonValue::number_integer_t value) { return Place(JsonValue(value)) != nullptr; }
  bool number_unsigned(JsonValue::number_unsigned_t value) { return Place(JsonValue(value)) != nullptr; }
  bool number_float(JsonValue::number_float_t value, const string_t& text) {
    float f = 0.0f;
    const auto result = ReadFloatText(text, f);
    if (result.ec == std::errc() && result.ptr == text.data() + text.size()) {
      return Place(JsonValue(static_cast<double>(f))) != nullptr;
    }
    // Outside the range of a float: kept as the parser read it, for the reader to refuse.
    return Place(JsonValue(value)) != nullptr;
  }
  bool string(string_t& value) { return Place(JsonValue(std::move(value))) != nullptr; }
  bool binary(JsonValue::binary_t&) {
    error = "binary values are not JSON";
    return false;
  }
  bool start_object(std::size_t) { return Open(JsonValue::value_t::object); }
  bool start_array(std::size_t) { return Open(JsonValue::value_t::array); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool key(string_t& name) {
    // Of duplicated members the last one counts: the slot is simply overwritten.
    pendingMember_ = &(*open_.back())[name];
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    std::string what = e.what();
    // "[json.exception.parse_error.101] parse error at line 1, column 4: ..." loses its tag.
    if (const auto tag = what.find("] "); what.rfind("[json.exception.", 0) == 0 && tag != std::string::npos) {
      what.erase(0, tag + 2);
    }
    if (what.size() > MAX_PARSER_MESSAGE) what = what.substr(0, MAX_PARSER_MESSAGE) + "...";
    error = "not valid JSON: " + what;
    return false;
  }

 private:
  // Puts a value where the document stands: the root, the end of the open list, or the
  // member whose key was just read. Returns where it went.
  JsonValue* Place(JsonValue value) {
    if (open_.empty()) {
      root = std::move(value);
      return &root;
    }
    JsonValue* container = open_.back();
    if (container->is_array()) {
      container->push_back(std::move(value));
      return &container->back();
    }
    *pendingMember_ = std::move(value);
    return pendingMember_;
  }

  bool Open(JsonValue::value_t kind) {
    if (static_cast<int>(open_.size()) >= Json::MAX_DEPTH) {
      error = "nested deeper than " + std::to_string(Json::MAX_DEPTH) + " levels";
      return false;
    }
    // Containers below the open one never change while it is open, so these pointers hold.
    open_.push_back(Place(JsonValue(kind)));
    return true;
  }

  bool Close() {
    open_.pop_back();
    return true;
  }

  std::vector<JsonValue*> open_;
  JsonValue* pendingMember_ = nullptr;
};

std::string NumberText(const JsonValue& json) {
  if (json.is_number_unsigned()) return std::to_string(json.get<std::uint64_t>());
  if (json.is_number_integer()) return std::to_string(json.get<std::int64_t>());
  const double d = json.get<double>();
  if (!std::isfinite(d)) return "out of range";
  const float f = static_cast<float>(d);
  if (std::fabs(d) <= FLT_MAX && static_cast<double>(f) == d) return JsonFloat(f);
  return ShortestFloatText(d);
}

}  // namespace

Result<JsonValue> Json::Parse(std::string_view text) {
  // The parser takes a NUL byte for the end of the input and would ignore what follows.
  if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
    return Result<JsonValue>::Fail("not valid JSON: a NUL byte at offset " + std::to_string(nul));
  }
  try {
    TreeBuilder builder;
    const bool parsed = JsonValue::sax_parse(text.begin(), text.end(), &builder);
    if (!parsed) {
      return Result<JsonValue>::Fail(builder.error.empty() ? "not valid JSON" : builder.error);
    }
    return Result<JsonValue>::Ok(std::move(builder.root));
  } catch (const std::exception& e) {  // out of memory
    return Result<JsonValue>::Fail(std::string("could not be read: ") + e.what());
  }
}

std::string Json::Describe(const JsonValue& json) {
  switch (json.type()) {
    case JsonValue::value_t::null: return "null";
    case JsonValue::value_t::boolean: return json.get<bool>() ? "true" : "false";
    case JsonValue::value_t::string: return "a string";
    case JsonValue::value_t::array: return "a list";
    case JsonValue::value_t::object: return "an object";
    case JsonValue::value_t::number_integer:
    case JsonValue::value_t::number_unsigned:
    case JsonValue::value_t::number_float: {
      const std::string text = NumberText(json);
      return text == "out of range" ? "a number out of range" : "the number " + text;
    }
    case JsonValue::value_t::binary: return "binary data";
    case JsonValue::value_t::discarded: return "nothing";
  }
  return "an unknown value";
}

namespace json_detail {

Error Wrong(const char* expected, const JsonValue& json) {
  return {{}, std::string("must be ") + expected + ", not " + Json::Describe(json)};
}

Error Within(std::string_view step, Error inner) {
  std::string path(step);
  if (!inner.path.empty()) {
    if (inner.path.front() != '[') path.push_back('.');
    path += inner.path;
  }
  inner.path = std::move(path);
  return inner;
}

std::string Message(const Error& error) {
  if (!error) return {};
  if (error.path.empty()) return "the document " + error.what;
  return "member '" + error.path + "' " + error.what;
}

void AppendInteger(std::string& out, long long value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void AppendUnsigned(std::string& out, unsigned long long value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

Error ReadFloat(const JsonValue& json, float& value) {
  if (json.is_number_float()) {
    const double d = json.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return Wrong("a number within the range of a 32-bit float", json);
    value = static_cast<float>(d);
    return {};
  }
  if (json.is_number_unsigned()) {
    value = static_cast<float>(json.get<std::uint64_t>());
    return {};
  }
  if (json.is_number_integer()) {
    value = static_cast<float>(json.get<std::int64_t>());
    return {};
  }
  return Wrong("a number", json);
}

}  // namespace json_detail

}  // namespace platform
