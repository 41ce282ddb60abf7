#pragma once
// Ref<T>: a weak handle to an Object (a scene object, a component or any other Object).
//
// A Ref never keeps its target alive and never dangles: once the target is destroyed,
// Get() returns nullptr and the Ref compares equal to nullptr. Code that keeps a scene
// object or component past the current call keeps a Ref, never a raw pointer.

#include <cstddef>
#include <type_traits>
#include <utility>

#include "platform/objects/Object.h"

namespace platform {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: null converts implicitly, as for pointers
  Ref(T* target) : block_(target ? target->lifeBlock() : nullptr) {  // NOLINT: implicit like a pointer
    if (block_) block_->Retain();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT: upcasts convert implicitly

  Ref(const Ref& other) : block_(other.block_) {
    if (block_) block_->Retain();
  }
  Ref(Ref&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
  Ref& operator=(Ref other) noexcept {
    std::swap(block_, other.block_);
    return *this;
  }
  ~Ref() {
    if (block_) block_->Release();
  }

  // The target, or nullptr once it has been destroyed.
  T* Get() const { return block_ && block_->target ? static_cast<T*>(block_->target) : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  // Whether the Ref was ever set, even if its target is gone by now.
  bool WasSet() const { return block_ != nullptr; }
  void Reset() { *this = Ref(); }

  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  // Holds a block whose target is a T (or gone); the static_cast in Get relies on it.
  detail::LifeBlock* block_ = nullptr;
};

}  // namespace platform
