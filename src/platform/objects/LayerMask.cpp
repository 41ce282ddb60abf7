/*
 * Maps layer names to indices through one table shared by the whole process. An empty entry marks
 * an index without a name, and no function here clears a name, so a defined index stays valid.
 */
#include "platform/objects/LayerMask.h"

#include <array>

namespace platform {

namespace {
std::array<std::string, LayerMask::LAYER_COUNT>& Names() {
  static std::array<std::string, LayerMask::LAYER_COUNT> names = {"Default", "TransparentFX", "Ignore Raycast",
                                                                  "",        "Water",         "UI"};
  return names;
}
}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
  // An empty name would otherwise match the first unnamed entry, index 3.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < LAYER_COUNT; ++i) {
    if (names[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= LAYER_COUNT) return {};
  return Names()[static_cast<std::size_t>(layer)];
}

int LayerMask::Define(const std::string& name) {
  if (name.empty()) return -1;
  if (int existing = NameToLayer(name); existing >= 0) return existing;
  auto& names = Names();
  // Starting at 8 leaves the unnamed built-in indices 3, 6 and 7 alone.
  for (int i = 8; i < LAYER_COUNT; ++i) {
    if (names[static_cast<std::size_t>(i)].empty()) {
      names[static_cast<std::size_t>(i)] = name;
      return i;
    }
  }
  return -1;
}

int LayerMask::GetMask(std::initializer_list<std::string> names) {
  int mask = 0;
  for (const auto& n : names) {
    // "Default" and "UI" are layers 0 and 5, so together they give 1 + 32 = 33.
    if (int layer = NameToLayer(n); layer >= 0) mask |= 1 << layer;
  }
  return mask;
}

}  // namespace platform
