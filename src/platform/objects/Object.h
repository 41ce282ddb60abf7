#pragma once
// Object: the base of every scene object and component.
//
// Every Object has a name and a unique id, and a life block that Ref<T> handles share.
// When the object is destroyed the block's target is cleared, so every Ref to it reads
// as null from then on; the block itself lives until the last Ref lets go of it.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/base/LifeBlock.h"

namespace platform {

class Object {
 public:
  explicit Object(std::string name = {});
  virtual ~Object();

  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Unique for the whole run; never reused.
  std::uint64_t GetInstanceID() const { return id_; }

  detail::LifeBlock* lifeBlock() const { return life_; }

  // Objects made and not yet destroyed, in the whole process (main thread only): for leak
  // checks over long runs.
  static std::size_t AliveCount();

 private:
  std::string name_;
  std::uint64_t id_;
  detail::LifeBlock* life_;
};

}  // namespace platform
