#pragma once
// Layers by name: 32 layers, 0 to 7 built in ("Default", "TransparentFX", "Ignore Raycast",
// "Water", "UI"), the rest defined by the game.

#include <initializer_list>
#include <string>

namespace platform {

class LayerMask {
 public:
  LayerMask() = delete;

  static constexpr int LAYER_COUNT = 32;

  // The layer's index, or -1 for a name that is not defined.
  static int NameToLayer(const std::string& name);
  // The layer's name, or empty for an undefined or out-of-range index.
  static std::string LayerToName(int layer);
  // Defines a layer at the first free index from 8 on (or returns the existing index);
  // -1 when all 32 are taken.
  static int Define(const std::string& name);
  // A bit mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string> names);
};

}  // namespace platform
