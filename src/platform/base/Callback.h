#pragma once
// Callback<R(Args...)>: a callable value with an identity.
//
// Identity decides equality, and equality is what Unsubscribe and cancellation use:
//  - Bind<&C::Method>(object): equal exactly when the object and the member function are
//    the same, so a freshly made callback finds a subscription made with an earlier one.
//  - a free function: equal when the function is the same.
//  - a lambda (or any other callable): an identity of its own, shared only by its copies.
//
// A callback bound to an Object (a scene object, a component, ...) tracks its target: once
// the target is destroyed the callback is dead, and invoking it does nothing (a non-void
// result is value-initialised). Callbacks bound to plain objects do not track them; their
// owner must outlive every list that holds them.

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/base/LifeBlock.h"

namespace platform {

template <class Signature>
class Callback;

namespace detail {
// One distinct address per member function: the identity of Bind<M>.
template <auto Method>
struct MethodTag {
  static constexpr char tag = 0;
};

// The result of Bind<M>(object): converts to any Callback whose arguments the method accepts.
template <auto Method, class C>
struct MethodBinding {
  C* object;
};
}  // namespace detail

// Bind<&C::Method>(object): a callback that calls object->Method(args...).
template <auto Method, class C>
detail::MethodBinding<Method, C> Bind(C* object) {
  return {object};
}

template <class R, class... A>
class Callback<R(A...)> {
 public:
  Callback() = default;

  // Constrained, so that an overload set taking callbacks of different signatures picks
  // the one the method fits.
  template <auto Method, class C>
  requires std::is_invocable_v<decltype(Method), C*, A...> Callback(
      detail::MethodBinding<Method, C> binding)  // NOLINT: Bind results convert implicitly
      : thunk_(&MethodThunk<Method, C>),
        object_(binding.object),
        identity_(&detail::MethodTag<Method>::tag),
        life_(detail::LifeOf(binding.object)) {
    if (life_) life_->Retain();
  }

  Callback(R (*function)(A...))  // NOLINT: functions convert implicitly
      : thunk_(function ? &FunctionThunk : nullptr), function_(function) {}

  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Callback> &&
                                              !std::is_function_v<std::remove_pointer_t<std::decay_t<F>>> &&
                                              std::is_invocable_r_v<R, std::decay_t<F>&, A...>>>
  Callback(F&& functor)  // NOLINT: callables convert implicitly
      : thunk_(&FunctorThunk<std::decay_t<F>>), functor_(std::make_shared<std::decay_t<F>>(std::forward<F>(functor))) {
    identity_ = functor_.get();
  }

  Callback(const Callback& other)
      : thunk_(other.thunk_),
        object_(other.object_),
        function_(other.function_),
        identity_(other.identity_),
        life_(other.life_),
        functor_(other.functor_) {
    if (life_) life_->Retain();
  }
  Callback(Callback&& other) noexcept
      : thunk_(std::exchange(other.thunk_, nullptr)),
        object_(std::exchange(other.object_, nullptr)),
        function_(std::exchange(other.function_, nullptr)),
        identity_(std::exchange(other.identity_, nullptr)),
        life_(std::exchange(other.life_, nullptr)),
        functor_(std::move(other.functor_)) {}
  Callback& operator=(Callback other) noexcept {
    Swap(other);
    return *this;
  }
  ~Callback() {
    if (life_) life_->Release();
  }

  // Calls the target unless the callback is empty or its tracked target is destroyed.
  R operator()(A... args) const {
    if (!IsAlive()) {
      if constexpr (std::is_void_v<R>) {
        return;
      } else {
        return R{};
      }
    }
    return thunk_(*this, std::forward<A>(args)...);
  }

  // Calls the target and returns true, or returns false calling nothing when the callback
  // is empty or its tracked target is destroyed: one liveness check for callers that need
  // to know (the event bus drops dead slots). Nothing of *this is read once the target
  // runs, so a list may move the callback while it runs.
  bool TryInvoke(A... args) const requires std::is_void_v<R> {
    if (!IsAlive()) return false;
    thunk_(*this, std::forward<A>(args)...);
    return true;
  }

  // For a caller that makes the liveness test itself (the routine runner's calls): the
  // tracked target's life block, null for an untracked callback; and the call without the
  // test, for a callback that is not empty and whose target lives.
  detail::LifeBlock* trackedLife() const { return life_; }
  R InvokeLive(A... args) const { return thunk_(*this, std::forward<A>(args)...); }

  // False for an empty callback and for one whose tracked target has been destroyed.
  bool IsAlive() const { return thunk_ != nullptr && (life_ == nullptr || life_->target != nullptr); }
  explicit operator bool() const { return thunk_ != nullptr; }

  friend bool operator==(const Callback& a, const Callback& b) {
    if (a.thunk_ == nullptr || b.thunk_ == nullptr) return a.thunk_ == b.thunk_;
    if (a.function_ || b.function_) return a.function_ == b.function_;
    if (a.identity_ != b.identity_) return false;
    // Tracked objects compare by life block, so a new object at a freed address differs.
    if (a.life_ || b.life_) return a.life_ == b.life_;
    return a.object_ == b.object_;
  }

 private:
  using Thunk = R (*)(const Callback&, A...);

  template <auto Method, class C>
  static R MethodThunk(const Callback& self, A... args) {
    return (static_cast<C*>(self.object_)->*Method)(std::forward<A>(args)...);
  }
  static R FunctionThunk(const Callback& self, A... args) { return self.function_(std::forward<A>(args)...); }
  template <class F>
  static R FunctorThunk(const Callback& self, A... args) {
    return (*static_cast<F*>(self.functor_.get()))(std::forward<A>(args)...);
  }

  void Swap(Callback& other) noexcept {
    std::swap(thunk_, other.thunk_);
    std::swap(object_, other.object_);
    std::swap(function_, other.function_);
    std::swap(identity_, other.identity_);
    std::swap(life_, other.life_);
    std::swap(functor_, other.functor_);
  }

  Thunk thunk_ = nullptr;
  void* object_ = nullptr;
  R (*function_)(A...) = nullptr;
  const void* identity_ = nullptr;
  detail::LifeBlock* life_ = nullptr;  // retained while held; set for Object targets only
  std::shared_ptr<void> functor_;
};

// An action is a callback without arguments.
using Action = Callback<void()>;

}  // namespace platform
