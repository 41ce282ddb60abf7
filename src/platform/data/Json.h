#pragma once
// Json: the serializer of records, lists and values to compact JSON text and back.
//
// A record declares its serialized fields once, in the order in which they are written:
//
//   struct LevelDefinition {
//     std::string sceneToLoad;
//     template <class Fields>
//     static void JsonFields(Fields& f) { f("sceneToLoad", &LevelDefinition::sceneToLoad); }
//   };
//
// A derived record lists its base's fields by calling the base's JsonFields first. Types
// that cannot declare anything themselves (Vector3, Color) are described by a
// JsonDescription specialisation instead (see the end of this file). Field kinds: bool,
// integers, enums (as their integer), float, std::string, std::vector and std::optional of
// any kind, records, and kinds that have a JsonConverter (such as references to data
// assets). `double` is not a kind: the game's numbers are 32-bit floats.
//
// Writing is compact (no spaces, no line breaks), fields in declaration order; a float is
// written in the shortest text that reads back to the same float (0.15f is 0.15, 100.0f is
// 100, -0.0f is -0.0). NaN and infinity have no JSON form: they are written as null, which
// reading refuses, so they can never come back as numbers.
//
// Reading fills a record: missing members keep the record's defaults, members that are not
// declared are ignored, of duplicated members the last counts. Text that is not JSON,
// nesting deeper than MAX_DEPTH, a member of the wrong kind, a number outside the field's
// range, NaN or infinity (such as 1e999) fail the read with a message that names the member
// ("member 'pagesData[1].debugInputData[0].data' must be a number, not a string"). Reading
// never throws and never crashes, whatever the text; on failure the record may be filled in
// part, so Read<T> hands out no value at all.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/Color.h"
#include "platform/base/JsonText.h"
#include "platform/base/Math.h"
#include "platform/base/Result.h"

namespace platform {

// A parsed document. Its floating-point numbers hold the correctly rounded 32-bit float of
// their text (widened to double), so that reading a float field gives exactly the float
// that was written.
using JsonValue = nlohmann::json;

// How a type that cannot declare JsonFields itself lists its fields. The general form asks
// the type for its static JsonFields.
template <class T>
struct JsonDescription {
  template <class F>
  static auto Fields(F& f) -> decltype(T::JsonFields(f)) {
    return T::JsonFields(f);
  }
};

// A kind of value with its own JSON form. A specialisation provides
//   static void Write(std::string& out, const T& value);  // appends compact JSON
//   static std::string Read(const JsonValue& json, T& value);
// where Read answers "" on success, or what is wrong as a phrase that follows the member's
// name ("must be a string, not a number").
template <class T, class Enable = void>
struct JsonConverter {
  static constexpr bool absent = true;
};

class Json {
 public:
  Json() = delete;

  // Objects and arrays nested deeper than this are refused before anything is built.
  static constexpr int MAX_DEPTH = 64;

  template <class T>
  static std::string Write(const T& value);
  template <class T>
  static void Append(std::string& out, const T& value);

  // A new T (default-constructed) filled from the text.
  template <class T>
  static Result<T> Read(std::string_view text);
  // Fills value from the text; "" on success, otherwise what is wrong.
  template <class T>
  [[nodiscard]] static std::string ReadInto(std::string_view text, T& value);
  // Fills value from a parsed document; "" on success, otherwise what is wrong.
  template <class T>
  [[nodiscard]] static std::string ReadFrom(const JsonValue& json, T& value);

  // Parses JSON text (see JsonValue for its numbers).
  static Result<JsonValue> Parse(std::string_view text);

  // "an object", "a list", "a string", "true", "null", "the number 3.5": for messages.
  static std::string Describe(const JsonValue& json);
};

namespace json_detail {

// What went wrong, and where: path is relative to the value being read ("[2].data").
struct Error {
  std::string path;
  std::string what;  // empty: no error
  explicit operator bool() const { return !what.empty(); }
};

Error Wrong(const char* expected, const JsonValue& json);
// Prefixes an inner path with a member name or an index ("[3]").
Error Within(std::string_view step, Error inner);
std::string Message(const Error& error);
void AppendInteger(std::string& out, long long value);
void AppendUnsigned(std::string& out, unsigned long long value);

template <class T>
concept Converted = !requires {
  JsonConverter<T>::absent;
};

struct FieldProbe {
  template <class M, class B>
  void operator()(std::string_view, M B::*) {}
};
template <class T>
concept Record = requires(FieldProbe& probe) {
  JsonDescription<T>::Fields(probe);
};

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class E>
struct IsOptional<std::optional<E>> : std::true_type {};

template <class>
inline constexpr bool UNSUPPORTED = false;

template <class T>
void WriteValue(std::string& out, const T& value);
template <class T>
Error ReadValue(const JsonValue& json, T& value);

template <class T>
struct FieldWriter {
  std::string& out;
  const T& record;
  bool first = true;

  template <class M, class B>
  void operator()(std::string_view name, M B::*member) {
    static_assert(std::is_base_of_v<B, T>, "a field of another record");
    if (!first) out.push_back(',');
    first = false;
    AppendJsonString(out, name);
    out.push_back(':');
    WriteValue(out, record.*member);
  }
};

template <class T>
struct FieldReader {
  const JsonValue::object_t& object;
  T& record;
  Error error;

  template <class M, class B>
  void operator()(std::string_view name, M B::*member) {
    static_assert(std::is_base_of_v<B, T>, "a field of another record");
    if (error) return;
    auto it = object.find(name);
    if (it == object.end()) return;  // missing: the default stays
    if (Error inner = ReadValue(it->second, record.*member)) error = Within(name, std::move(inner));
  }
};

template <class T>
void WriteValue(std::string& out, const T& value) {
  if constexpr (Converted<T>) {
    JsonConverter<T>::Write(out, value);
  } else if constexpr (std::is_same_v<T, bool>) {
    out += value ? "true" : "false";
  } else if constexpr (std::is_enum_v<T>) {
    WriteValue(out, static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_integral_v<T>) {
    static_assert(!std::is_same_v<T, char>, "char is not a JSON kind; use std::string or an integer");
    if constexpr (std::is_signed_v<T>) {
      AppendInteger(out, static_cast<long long>(value));
    } else {
      AppendUnsigned(out, static_cast<unsigned long long>(value));
    }
  } else if constexpr (std::is_floating_point_v<T>) {
    static_assert(std::is_same_v<T, float>, "numbers are 32-bit floats; use float");
    AppendJsonFloat(out, value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    AppendJsonString(out, value);
  } else if constexpr (IsVector<T>::value) {
    out.push_back('[');
    bool first = true;
    for (const typename T::value_type& element : value) {
      if (!first) out.push_back(',');
      first = false;
      WriteValue(out, element);
    }
    out.push_back(']');
  } else if constexpr (IsOptional<T>::value) {
    if (value) {
      WriteValue(out, *value);
    } else {
      out += "null";
    }
  } else if constexpr (Record<T>) {
    out.push_back('{');
    FieldWriter<T> writer{out, value};
    JsonDescription<T>::Fields(writer);
    out.push_back('}');
  } else {
    static_assert(UNSUPPORTED<T>, "not a JSON kind: declare JsonFields or a JsonConverter");
  }
}

template <class T>
Error ReadInteger(const JsonValue& json, T& value) {
  using Limits = std::numeric_limits<T>;
  auto outOfRange = [&]() {
    std::string expected =
        "a whole number from " + std::to_string(Limits::min()) + " to " + std::to_string(Limits::max());
    return Wrong(expected.c_str(), json);
  };
  if (json.is_number_unsigned()) {
    const auto u = json.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(Limits::max())) return outOfRange();
    value = static_cast<T>(u);
    return {};
  }
  if (json.is_number_integer()) {
    const auto i = json.get<std::int64_t>();
    if constexpr (std::is_unsigned_v<T>) {
      if (i < 0 || static_cast<std::uint64_t>(i) > static_cast<std::uint64_t>(Limits::max())) return outOfRange();
    } else {
      if (i < static_cast<std::int64_t>(Limits::min()) || i > static_cast<std::int64_t>(Limits::max())) {
        return outOfRange();
      }
    }
    value = static_cast<T>(i);
    return {};
  }
  if (json.is_number_float()) {
    // A whole number written with a fraction or exponent (3.0, 1e2) is still a whole number.
    const double d = json.get<double>();
    if (!std::isfinite(d) || d != std::trunc(d)) return Wrong("a whole number", json);
    // Both bounds are exact doubles: min() is 0 or -2^digits, and max() + 1 is 2^digits.
    if (d < static_cast<double>(Limits::min()) || d >= std::ldexp(1.0, Limits::digits)) return outOfRange();
    value = static_cast<T>(d);
    return {};
  }
  return Wrong("a whole number", json);
}

Error ReadFloat(const JsonValue& json, float& value);

template <class T>
Error ReadValue(const JsonValue& json, T& value) {
  if constexpr (Converted<T>) {
    std::string what = JsonConverter<T>::Read(json, value);
    return {{}, std::move(what)};
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!json.is_boolean()) return Wrong("true or false", json);
    value = json.get<bool>();
    return {};
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw{};
    if (Error e = ReadValue(json, raw)) return e;
    value = static_cast<T>(raw);
    return {};
  } else if constexpr (std::is_integral_v<T>) {
    return ReadInteger(json, value);
  } else if constexpr (std::is_floating_point_v<T>) {
    static_assert(std::is_same_v<T, float>, "numbers are 32-bit floats; use float");
    return ReadFloat(json, value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!json.is_string()) return Wrong("a string", json);
    value = json.get_ref<const std::string&>();
    return {};
  } else if constexpr (IsVector<T>::value) {
    if (!json.is_array()) return Wrong("a list", json);
    const auto& items = json.get_ref<const JsonValue::array_t&>();
    T result;
    result.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
      typename T::value_type element{};
      if (Error e = ReadValue(items[i], element)) return Within("[" + std::to_string(i) + "]", std::move(e));
      result.push_back(std::move(element));
    }
    value = std::move(result);
    return {};
  } else if constexpr (IsOptional<T>::value) {
    if (json.is_null()) {
      value.reset();
      return {};
    }
    typename T::value_type inner{};
    if (Error e = ReadValue(json, inner)) return e;
    value = std::move(inner);
    return {};
  } else if constexpr (Record<T>) {
    if (!json.is_object()) return Wrong("an object", json);
    FieldReader<T> reader{json.get_ref<const JsonValue::object_t&>(), value, {}};
    JsonDescription<T>::Fields(reader);
    return std::move(reader.error);
  } else {
    static_assert(UNSUPPORTED<T>, "not a JSON kind: declare JsonFields or a JsonConverter");
  }
}

}  // namespace json_detail

template <class T>
std::string Json::Write(const T& value) {
  std::string out;
  json_detail::WriteValue(out, value);
  return out;
}

template <class T>
void Json::Append(std::string& out, const T& value) {
  json_detail::WriteValue(out, value);
}

template <class T>
std::string Json::ReadFrom(const JsonValue& json, T& value) {
  try {
    return json_detail::Message(json_detail::ReadValue(json, value));
  } catch (const std::exception& e) {  // out of memory, or a converter that throws
    return std::string("could not be read: ") + e.what();
  }
}

template <class T>
std::string Json::ReadInto(std::string_view text, T& value) {
  auto parsed = Parse(text);
  if (!parsed) return parsed.error();
  return ReadFrom(parsed.value(), value);
}

template <class T>
Result<T> Json::Read(std::string_view text) {
  static_assert(std::is_default_constructible_v<T>, "Read makes a new T");
  T value{};
  std::string error = ReadInto(text, value);
  if (!error.empty()) return Result<T>::Fail(std::move(error));
  return Result<T>::Ok(std::move(value));
}

// The engine's value types, as the members their names suggest.
template <>
struct JsonDescription<Vector2> {
  template <class F>
  static void Fields(F& f) {
    f("x", &Vector2::x);
    f("y", &Vector2::y);
  }
};
template <>
struct JsonDescription<Vector3> {
  template <class F>
  static void Fields(F& f) {
    f("x", &Vector3::x);
    f("y", &Vector3::y);
    f("z", &Vector3::z);
  }
};
template <>
struct JsonDescription<Vector4> {
  template <class F>
  static void Fields(F& f) {
    f("x", &Vector4::x);
    f("y", &Vector4::y);
    f("z", &Vector4::z);
    f("w", &Vector4::w);
  }
};
template <>
struct JsonDescription<Color> {
  template <class F>
  static void Fields(F& f) {
    f("r", &Color::r);
    f("g", &Color::g);
    f("b", &Color::b);
    f("a", &Color::a);
  }
};

}  // namespace platform
