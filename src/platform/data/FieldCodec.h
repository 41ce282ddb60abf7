#pragma once
// FieldCodec<V>: how an authored field of C++ type V is read from a scene or prefab file.
//
//   float, int, bool, std::string     JSON numbers (finite), integers, booleans, strings
//   enums                             integers, or names when EnumNames<E> lists them
//   Vector2, Vector3                  [x, y] and [x, y, z]
//   Color                             [r, g, b] or [r, g, b, a]
//   Ref<GameObject>                   the id of an object of the same file, or null
//   Ref<C> for a component type C     the id of an object of the same file that has a C
//   Prefab                            a path under the assets folder ("prefabs/Hazard.json")
//   AuthoredEvent                     [{"target": id, "method": "Type.Method"}, ...]
//   std::vector<V>                    an array of V
//   records with Describe()           an object of the record's fields (TypeDescription.h)
//
// Read returns an empty string, or what is wrong with the value (the loader adds the file
// and the field).

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/objects/AuthoredEvent.h"
#include "platform/base/Color.h"
#include "platform/objects/GameObject.h"
#include "platform/base/Math.h"
#include "platform/objects/Prefab.h"
#include "platform/objects/Ref.h"

namespace platform {

struct LoadContext;

// Names of an enum's values for data files; specialise with a `values` array of
// {name, value} pairs.
template <class E>
struct EnumNames {
  static constexpr bool defined = false;
};

namespace detail {
std::string KindOf(const nlohmann::json& value);
std::string ReadFloat(const nlohmann::json& value, float& out);
std::string ReadInt(const nlohmann::json& value, long long& out);
std::string ReadFloats(const nlohmann::json& value, float* out, std::size_t minCount, std::size_t maxCount);
// The object an id names, or null with error set.
GameObject* Resolve(const nlohmann::json& value, LoadContext& context, std::string& error);
// Like Resolve, but JSON null is a valid "no object": out is null and no error is set.
inline GameObject* ResolveOrNull(const nlohmann::json& value, LoadContext& context, std::string& error) {
  return value.is_null() ? nullptr : Resolve(value, context, error);
}
std::string ReadPrefab(const nlohmann::json& value, Prefab& out, LoadContext& context);
std::string ReadAuthoredEvent(const nlohmann::json& value, AuthoredEvent& out, LoadContext& context);
}  // namespace detail

template <class V, class = void>
struct FieldCodec {
  static_assert(sizeof(V) == 0, "no FieldCodec for this field type");
};

template <>
struct FieldCodec<float> {
  static std::string Read(const nlohmann::json& value, float& out, LoadContext&) { return detail::ReadFloat(value, out); }
};

template <>
struct FieldCodec<int> {
  static std::string Read(const nlohmann::json& value, int& out, LoadContext&) {
    long long v = 0;
    if (auto error = detail::ReadInt(value, v); !error.empty()) return error;
    if (v < INT32_MIN || v > INT32_MAX) return "the integer " + std::to_string(v) + " is out of range";
    out = static_cast<int>(v);
    return {};
  }
};

template <>
struct FieldCodec<bool> {
  static std::string Read(const nlohmann::json& value, bool& out, LoadContext&) {
    if (!value.is_boolean()) return "expected true or false, got " + detail::KindOf(value);
    out = value.get<bool>();
    return {};
  }
};

template <>
struct FieldCodec<std::string> {
  static std::string Read(const nlohmann::json& value, std::string& out, LoadContext&) {
    if (!value.is_string()) return "expected a string, got " + detail::KindOf(value);
    out = value.get<std::string>();
    return {};
  }
};

template <>
struct FieldCodec<Vector2> {
  static std::string Read(const nlohmann::json& value, Vector2& out, LoadContext&) {
    return detail::ReadFloats(value, &out.x, 2, 2);
  }
};

template <>
struct FieldCodec<Vector3> {
  static std::string Read(const nlohmann::json& value, Vector3& out, LoadContext&) {
    return detail::ReadFloats(value, &out.x, 3, 3);
  }
};

template <>
struct FieldCodec<Color> {
  static std::string Read(const nlohmann::json& value, Color& out, LoadContext&) {
    float c[4] = {0, 0, 0, 1};
    if (auto error = detail::ReadFloats(value, c, 3, 4); !error.empty()) return error;
    out = Color(c[0], c[1], c[2], c[3]);
    return {};
  }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static std::string Read(const nlohmann::json& value, E& out, LoadContext&) {
    if constexpr (EnumNames<E>::defined) {
      if (value.is_string()) {
        const auto name = value.get<std::string>();
        std::string known;
        for (const auto& [n, v] : EnumNames<E>::values) {
          if (name == n) {
            out = v;
            return {};
          }
          known += (known.empty() ? "" : ", ") + std::string(n);
        }
        return "unknown value \"" + name + "\" (known: " + known + ")";
      }
    }
    long long v = 0;
    if (auto error = detail::ReadInt(value, v); !error.empty()) return error;
    out = static_cast<E>(v);
    return {};
  }
};

template <>
struct FieldCodec<Ref<GameObject>> {
  static std::string Read(const nlohmann::json& value, Ref<GameObject>& out, LoadContext& context) {
    std::string error;
    GameObject* object = detail::ResolveOrNull(value, context, error);
    if (error.empty()) out = object;
    return error;
  }
};

template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static std::string Read(const nlohmann::json& value, Ref<C>& out, LoadContext& context) {
    std::string error;
    GameObject* object = detail::ResolveOrNull(value, context, error);
    if (!error.empty()) return error;
    if (!object) {
      out = nullptr;
      return {};
    }
    C* component = nullptr;
    if constexpr (std::is_base_of_v<Transform, C>) {
      component = dynamic_cast<C*>(object->transform());
    } else {
      component = object->GetComponent<C>();
    }
    if (!component) return "object '" + value.get<std::string>() + "' has no component of the field's type";
    out = component;
    return {};
  }
};

template <>
struct FieldCodec<Prefab> {
  static std::string Read(const nlohmann::json& value, Prefab& out, LoadContext& context) {
    return detail::ReadPrefab(value, out, context);
  }
};

template <>
struct FieldCodec<AuthoredEvent> {
  static std::string Read(const nlohmann::json& value, AuthoredEvent& out, LoadContext& context) {
    return detail::ReadAuthoredEvent(value, out, context);
  }
};

template <class V>
struct FieldCodec<std::vector<V>> {
  static std::string Read(const nlohmann::json& value, std::vector<V>& out, LoadContext& context) {
    if (!value.is_array()) return "expected an array, got " + detail::KindOf(value);
    std::vector<V> items(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (auto error = FieldCodec<V>::Read(value[i], items[i], context); !error.empty()) {
        return "[" + std::to_string(i) + "]: " + error;
      }
    }
    out = std::move(items);
    return {};
  }
};

}  // namespace platform
