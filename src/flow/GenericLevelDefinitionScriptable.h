#pragma once
// GenericLevelDefinitionScriptable<T>: a data asset that lists definitions of type T in order.
//
// Definitions are served from a run-time copy of the asset (`clone`), made on first use
// and made again if it was destroyed, so that changes made at run time to a returned
// definition never reach the authored asset: later calls return the changed definition,
// the asset's own `definitions` stay as authored. DefinitionCount reads the asset's own
// list, which has the same length.
//
// A list without any definition is refused when the asset is read from its file (the
// catalogue could serve no level from it).

#include <string>
#include <type_traits>
#include <vector>

#include "flow/GenericDefinition.h"
#include "platform/base/Assert.h"
#include "platform/data/Assets.h"
#include "platform/data/DataAsset.h"
#include "platform/objects/Ref.h"

template <class T>
class GenericLevelDefinitionScriptable : public platform::DataAsset {
  static_assert(std::is_base_of_v<GenericDefinition, T>, "a catalogue lists GenericDefinition records");

 public:
  std::vector<T> definitions;  // authored, in order

  // The run-time copy that GetDefinition serves from; never authored or saved.
  platform::Ref<GenericLevelDefinitionScriptable> clone;

  int DefinitionCount() const { return static_cast<int>(definitions.size()); }

  // Entry definitionIndex of the run-time copy. The index is not wrapped or clamped: it must
  // lie in 0 .. DefinitionCount() - 1 (asserted). The pointer stays valid as long as the copy
  // lives; reach the definition again through the catalogue rather than keeping it.
  T* GetDefinition(int definitionIndex) {
    if (!clone) clone = platform::Assets::Instantiate(*this);
    auto& copied = clone->definitions;
    TK_ASSERT(definitionIndex >= 0 && definitionIndex < static_cast<int>(copied.size()),
              "definition index out of range");
    return &copied[static_cast<std::size_t>(definitionIndex)];
  }

  std::string Validate() const override {
    return definitions.empty() ? "member 'definitions' is empty; the list needs at least one definition" : "";
  }

  template <class F>
  static void JsonFields(F& f) {
    f("definitions", &GenericLevelDefinitionScriptable::definitions);
  }
};
