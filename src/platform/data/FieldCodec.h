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
// Read succeeds, or fails saying what is wrong with the value (the loader adds the file and
// the field).

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/Color.h"
#include "platform/base/Math.h"
#include "platform/base/Result.h"
#include "platform/objects/AuthoredEvent.h"
#include "platform/objects/GameObject.h"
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
Result<void> ReadFloat(const nlohmann::json& value, float& out);
Result<void> ReadInt(const nlohmann::json& value, long long& out);
Result<void> ReadFloats(const nlohmann::json& value, float* out, std::size_t minCount, std::size_t maxCount);
// The object an id names.
Result<GameObject*> Resolve(const nlohmann::json& value, LoadContext& context);
// Like Resolve, but JSON null is a valid "no object": the result is null.
inline Result<GameObject*> ResolveOrNull(const nlohmann::json& value, LoadContext& context) {
  return value.is_null() ? Result<GameObject*>::Ok(nullptr) : Resolve(value, context);
}
Result<void> ReadPrefab(const nlohmann::json& value, Prefab& out, LoadContext& context);
Result<void> ReadAuthoredEvent(const nlohmann::json& value, AuthoredEvent& out, LoadContext& context);
}  // namespace detail

template <class V, class = void>
struct FieldCodec {
  static_assert(sizeof(V) == 0, "no FieldCodec for this field type");
};

template <>
struct FieldCodec<float> {
  static Result<void> Read(const nlohmann::json& value, float& out, LoadContext&) {
    return detail::ReadFloat(value, out);
  }
};

template <>
struct FieldCodec<int> {
  static Result<void> Read(const nlohmann::json& value, int& out, LoadContext&) {
    long long v = 0;
    if (auto read = detail::ReadInt(value, v); !read) return read;
    if (v < INT32_MIN || v > INT32_MAX)
      return Result<void>::Fail("the integer " + std::to_string(v) + " is out of range");
    out = static_cast<int>(v);
    return {};
  }
};

template <>
struct FieldCodec<bool> {
  static Result<void> Read(const nlohmann::json& value, bool& out, LoadContext&) {
    if (!value.is_boolean()) return Result<void>::Fail("expected true or false, got " + detail::KindOf(value));
    out = value.get<bool>();
    return {};
  }
};

template <>
struct FieldCodec<std::string> {
  static Result<void> Read(const nlohmann::json& value, std::string& out, LoadContext&) {
    if (!value.is_string()) return Result<void>::Fail("expected a string, got " + detail::KindOf(value));
    out = value.get<std::string>();
    return {};
  }
};

template <>
struct FieldCodec<Vector2> {
  static Result<void> Read(const nlohmann::json& value, Vector2& out, LoadContext&) {
    return detail::ReadFloats(value, &out.x, 2, 2);
  }
};

template <>
struct FieldCodec<Vector3> {
  static Result<void> Read(const nlohmann::json& value, Vector3& out, LoadContext&) {
    return detail::ReadFloats(value, &out.x, 3, 3);
  }
};

template <>
struct FieldCodec<Color> {
  static Result<void> Read(const nlohmann::json& value, Color& out, LoadContext&) {
    float c[4] = {0, 0, 0, 1};
    if (auto read = detail::ReadFloats(value, c, 3, 4); !read) return read;
    out = Color(c[0], c[1], c[2], c[3]);
    return {};
  }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static Result<void> Read(const nlohmann::json& value, E& out, LoadContext&) {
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
        return Result<void>::Fail("unknown value \"" + name + "\" (known: " + known + ")");
      }
    }
    long long v = 0;
    if (auto read = detail::ReadInt(value, v); !read) return read;
    out = static_cast<E>(v);
    return {};
  }
};

template <>
struct FieldCodec<Ref<GameObject>> {
  static Result<void> Read(const nlohmann::json& value, Ref<GameObject>& out, LoadContext& context) {
    auto object = detail::ResolveOrNull(value, context);
    if (!object) return Result<void>::Fail(object);
    out = *object;
    return {};
  }
};

template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static Result<void> Read(const nlohmann::json& value, Ref<C>& out, LoadContext& context) {
    auto resolved = detail::ResolveOrNull(value, context);
    if (!resolved) return Result<void>::Fail(resolved);
    GameObject* object = *resolved;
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
    if (!component)
      return Result<void>::Fail("object '" + value.get<std::string>() + "' has no component of the field's type");
    out = component;
    return {};
  }
};

template <>
struct FieldCodec<Prefab> {
  static Result<void> Read(const nlohmann::json& value, Prefab& out, LoadContext& context) {
    return detail::ReadPrefab(value, out, context);
  }
};

template <>
struct FieldCodec<AuthoredEvent> {
  static Result<void> Read(const nlohmann::json& value, AuthoredEvent& out, LoadContext& context) {
    return detail::ReadAuthoredEvent(value, out, context);
  }
};

template <class V>
struct FieldCodec<std::vector<V>> {
  static Result<void> Read(const nlohmann::json& value, std::vector<V>& out, LoadContext& context) {
    if (!value.is_array()) return Result<void>::Fail("expected an array, got " + detail::KindOf(value));
    std::vector<V> items(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (auto read = FieldCodec<V>::Read(value[i], items[i], context); !read) {
        return Result<void>::Fail("[" + std::to_string(i) + "]: " + read.error());
      }
    }
    out = std::move(items);
    return {};
  }
};

}  // namespace platform
