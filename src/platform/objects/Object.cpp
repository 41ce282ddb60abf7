#include "platform/objects/Object.h"

namespace platform {

namespace {
std::uint64_t nextObjectId = 1;
}

Object::Object(std::string name) : name_(std::move(name)), id_(nextObjectId++), life_(new detail::LifeBlock) {
  life_->target = this;
}

Object::~Object() {
  life_->target = nullptr;
  life_->Release();
}

}  // namespace platform
