#pragma once
// DynamicCast<T>(p): dynamic_cast<T*>(p), cheaper where T is final.
//
// Nothing derives from a final class, so p points to a T exactly when its dynamic type is T:
// one comparison of type_info instead of a search of p's class hierarchy, which for a class
// of several bases (the UI's controls) costs some hundreds of instructions when it fails.
// Lookups that run every frame (GetComponent of a Canvas, a Transform seen as a
// RectTransform) go through here. Null gives null.

#include <type_traits>
#include <typeinfo>

namespace platform {

template <class T, class From>
T* DynamicCast(From* p) {
  if constexpr (std::is_final_v<std::remove_cv_t<T>> && std::is_polymorphic_v<From> && std::is_base_of_v<From, T>) {
    return p && typeid(*p) == typeid(T) ? static_cast<T*>(p) : nullptr;
  } else {
    return dynamic_cast<T*>(p);
  }
}

}  // namespace platform
