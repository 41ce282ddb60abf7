/*
 * Gives each object an id and a life block, and counts the living.
 */
#include "platform/objects/Object.h"

namespace platform {

namespace {
std::uint64_t nextObjectId = 1;
std::size_t alive = 0;
}  // namespace

Object::Object(std::string name) : name_(std::move(name)), id_(nextObjectId++), life_(new detail::LifeBlock) {
  life_->target = this;
  ++alive;
}

Object::~Object() {
  // Cleared before Release, which may free the block.
  life_->target = nullptr;
  life_->Release();
  --alive;
}

std::size_t Object::AliveCount() { return alive; }

}  // namespace platform
