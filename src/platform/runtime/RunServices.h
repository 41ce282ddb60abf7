#pragma once
// RunServices: the plain objects of one run that are no component (a game's managers),
// one of each type, owned by the run and freed when it ends.
//
// The engine's runtime owns one, so two engines in one process (tests) never share a
// manager. Get<T>() makes the T on first use (T must be default-constructible: a slot of
// owning pointers, say) and returns the same object until the run ends; they are freed in
// the reverse order of their first use. Main thread only.
//
//   struct Slot { std::unique_ptr<DamageManager> owned; };
//   Runtime::Current().services().Get<Slot>().owned = ...;

#include <memory>
#include <typeindex>
#include <vector>

namespace platform {

class RunServices {
 public:
  RunServices() = default;
  ~RunServices() {
    while (!entries_.empty()) entries_.pop_back();  // last made, first freed
  }
  RunServices(const RunServices&) = delete;
  RunServices& operator=(const RunServices&) = delete;

  template <class T>
  T& Get() {
    const std::type_index type(typeid(T));
    for (const auto& entry : entries_) {
      if (entry->type == type) return static_cast<Holder<T>&>(*entry).value;
    }
    entries_.push_back(std::make_unique<Holder<T>>());
    return static_cast<Holder<T>&>(*entries_.back()).value;
  }

 private:
  struct Entry {
    explicit Entry(std::type_index t) : type(t) {}
    virtual ~Entry() = default;
    std::type_index type;
  };
  template <class T>
  struct Holder final : Entry {
    Holder() : Entry(typeid(T)) {}
    T value{};
  };
  std::vector<std::unique_ptr<Entry>> entries_;
};

}  // namespace platform
