#pragma once
// TypeDescription<T>: the authored fields of a component or record type, declared once.
//
// A type lists its authored fields in a static Describe function:
//
//   static void Describe(platform::TypeDescription<UIService>& type) {
//     type.Field("fadeTime", &UIService::fadeTime).Field("fadeMask", &UIService::fadeMask);
//   }
//
// The same description serves scene files, prefab files and Instantiate. Component types
// may also offer parameterless methods to data and scripts: type.Invokable<&T::Break>("Break").
// Field kinds are given by the member's C++ type (see FieldCodec.h).

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/data/FieldCodec.h"
#include "platform/objects/Invokables.h"
#include "platform/objects/Ref.h"

namespace platform {

struct LoadContext;

struct FieldEntry {
  std::string name;
  // Reads the value into the object, or says what is wrong with it.
  std::function<Result<void>(void* object, const nlohmann::json& value, LoadContext& context)> read;
  // Set only for a reference the file must set (Required): whether the object's is.
  std::function<bool(const void* object)> isSet;
};

template <class T>
class TypeDescription {
 public:
  explicit TypeDescription(std::string typeName) : typeName_(std::move(typeName)) {}

  // A field of T or of one of its base classes.
  template <class V, class B>
  requires std::is_base_of_v<B, T> TypeDescription& Field(std::string name, V B::*member) {
    fields_.push_back({std::move(name),
                       [member](void* object, const nlohmann::json& value, LoadContext& context) {
                         return FieldCodec<V>::Read(value, static_cast<T*>(object)->*member, context);
                       },
                       nullptr});
    return *this;
  }

  // A reference a scene or prefab must set for the component to work: one the file leaves
  // unset is reported when the object is built, once per object, naming the object and the
  // field (the component then does nothing that needs it). Other references are optional
  // and stay silent.
  template <class V, class B>
  requires std::is_base_of_v<B, T> TypeDescription& Required(std::string name, Ref<V> B::*member) {
    Field(std::move(name), member);
    fields_.back().isSet = [member](const void* object) {
      return (static_cast<const T*>(object)->*member).Get() != nullptr;
    };
    return *this;
  }

  // A value set through a setter, for fields that keep an invariant (a clamped amount).
  template <class V, class B>
  requires std::is_base_of_v<B, T> TypeDescription& Property(std::string name, void (B::*setter)(V)) {
    using Value = std::remove_cvref_t<V>;
    fields_.push_back({std::move(name),
                       [setter](void* object, const nlohmann::json& value, LoadContext& context) {
                         Value v{};
                         Result<void> read = FieldCodec<Value>::Read(value, v, context);
                         if (read) (static_cast<T*>(object)->*setter)(std::move(v));
                         return read;
                       },
                       nullptr});
    return *this;
  }

  template <void (T::*Method)()>
  TypeDescription& Invokable(const std::string& methodName) {
    Invokables::Register<T, Method>(typeName_, methodName);
    return *this;
  }

  const std::string& typeName() const { return typeName_; }
  const std::vector<FieldEntry>& fields() const { return fields_; }

 private:
  std::string typeName_;
  std::vector<FieldEntry> fields_;
};

// Reads the members of a JSON object into a described object: every member must name a
// field, and each field's value must have the field's kind.
Result<void> ReadDescribedFields(const std::vector<FieldEntry>& fields, void* object, const nlohmann::json& value,
                                 LoadContext& context, const char* skipMember = nullptr);

template <class R>
concept DescribedRecord = requires(TypeDescription<R>& d) {
  R::Describe(d);
};

template <DescribedRecord R>
struct FieldCodec<R> {
  static Result<void> Read(const nlohmann::json& value, R& out, LoadContext& context) {
    static const TypeDescription<R> description = [] {
      TypeDescription<R> d("");
      R::Describe(d);
      return d;
    }();
    return ReadDescribedFields(description.fields(), &out, value, context);
  }
};

}  // namespace platform
