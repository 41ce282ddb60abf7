#pragma once
// Event<Args...>: an ordered list of callbacks.
//
// Subscribe appends (duplicates allowed); Unsubscribe removes the first equal entry;
// Raise calls the entries in order and does nothing when the list is empty.
//
// Iteration: a raise walks the list as it stood when the raise began. The list is shared
// copy-on-write with the running raises, so Subscribe and Unsubscribe during a raise copy
// it and take effect from the next raise, while a raise itself never allocates. A callback
// whose target is destroyed, even during the raise, is skipped; such dead entries are
// dropped the next time the list is changed.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/Callback.h"

namespace platform {

template <class... A>
class Event {
 public:
  using Handler = Callback<void(A...)>;

  Event() = default;
  Event(const Event& other) : list_(other.list_) {
    if (list_) ++list_->refs;
  }
  Event& operator=(const Event& other) {
    Event copy(other);
    std::swap(list_, copy.list_);
    return *this;
  }
  ~Event() { Release(list_); }

  void Subscribe(Handler handler) { Writable().push_back(std::move(handler)); }

  // Removes the first entry equal to handler; returns whether one was found.
  bool Unsubscribe(const Handler& handler) {
    if (!Contains(handler)) return false;
    auto& items = Writable();
    auto it = std::find(items.begin(), items.end(), handler);
    if (it != items.end()) items.erase(it);  // a dead match was already dropped by Writable
    return true;
  }

  bool Contains(const Handler& handler) const {
    if (!list_) return false;
    for (const auto& item : list_->items) {
      if (item == handler) return true;
    }
    return false;
  }

  void Raise(A... args) {
    Shared* list = list_;
    if (!list || list->items.empty()) return;
    ++list->refs;  // pins this raise's view; a change meanwhile copies
    struct Pin {
      Shared* list;
      ~Pin() { Release(list); }
    } pin{list};
    for (const auto& item : list->items) {
      if (item.IsAlive()) item(args...);
    }
  }

  void Clear() {
    Release(list_);
    list_ = nullptr;
  }

  // Entries, dead ones included until the next change drops them.
  std::size_t Count() const { return list_ ? list_->items.size() : 0; }
  bool Empty() const { return Count() == 0; }

 private:
  struct Shared {
    std::uint32_t refs = 1;
    std::vector<Handler> items;
  };

  static void Release(Shared* list) {
    if (list && --list->refs == 0) delete list;
  }

  // The list, unshared and with dead entries dropped, ready for a change.
  std::vector<Handler>& Writable() {
    if (!list_) {
      list_ = new Shared;
    } else if (list_->refs > 1) {
      auto* copy = new Shared;
      copy->items = list_->items;
      Release(list_);
      list_ = copy;
    }
    auto& items = list_->items;
    std::erase_if(items, [](const Handler& h) { return !h.IsAlive(); });
    return items;
  }

  Shared* list_ = nullptr;
};

}  // namespace platform
