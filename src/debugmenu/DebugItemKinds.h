#pragma once
// The kinds of value item that a debug page registers: one entry each, and everything that
// treats the kinds one by one is derived from this table:
//  - DebugPageData: one list of records per kind, named as its key in the debug settings
//    document, in the order of DebugItemKinds (the document's key order);
//  - ReziDozivPage: one list of registered items per kind with its Register call, and
//    GetPageData, SetPageData and ResetAllPageValues;
//  - ResetItemToDefault: the page's Reset and the long press on an item's label;
//  - DebugMenuFactory: its item templates, its default stores and CreateItem<Kind>, which
//    every short call is.
//
// An entry names:
//   Item            the item class; its storage key is its DebugPrefKey followed by its PrefKey
//                   (the camera item keeps its own keys)
//   DefaultStore    the store the factory gives when the caller passes none (void: none)
//   TEMPLATE_FIELD  the factory's field naming the item's template prefab
//   Record          what the item's snapshot exports
//   Records         DebugPageData's list of Records, named as the document key
//   PageList        ReziDozivPage's list of registered items and the call that registers one
//                   (Register and List reach it for code that takes the kinds alike)
//   APPLY_POSITION  where SetPageData and ResetAllPageValues take the kind (0 first)
//   Snapshot, Apply, Reset: the item's own snapshot, how a pasted record is applied, how the
//                   item goes back to its default
// Adding a kind is one entry here and its place in DebugItemKinds; docs/debugmenu.md says how.

#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "debugmenu/DebugColor.h"
#include "debugmenu/DebugFloat.h"
#include "debugmenu/DebugInt.h"
#include "debugmenu/DebugLabel.h"
#include "debugmenu/DebugToggle.h"
#include "debugmenu/DebugToggleGroup.h"
#include "debugmenu/ReziDozivCamera.h"
#include "debugmenu/ReziDozivPrefsDataGatherer.h"
#include "platform/base/Color.h"
#include "platform/objects/Ref.h"

// Kinds in an order; Apply hands them to a template.
template <class... Kinds>
struct DebugItemKindList {
  template <template <class...> class F>
  using Apply = F<Kinds...>;
  static constexpr std::size_t COUNT = sizeof...(Kinds);
};

struct DebugToggleGroupKind {
  using Item = DebugToggleGroup;
  using DefaultStore = ReziDozivIntPrefsDataGatherer;
  static constexpr const char* TEMPLATE_FIELD = "toggleGroupPrefab";
  using Record = DebugToggleGroupData;
  static constexpr std::string_view DOCUMENT_KEY = "debugToggleGroupData";
  struct Records {
    std::optional<std::vector<Record>> debugToggleGroupData;
  };
  static constexpr auto RECORDS = &Records::debugToggleGroupData;
  class PageList {
   public:
    void RegisterToggleGroup(Item* item) { allToggleGroups.emplace_back(item); }

   private:
    friend DebugToggleGroupKind;
    std::vector<platform::Ref<Item>> allToggleGroups;
  };
  static void Register(PageList& items, Item* item) { items.RegisterToggleGroup(item); }
  static const auto& List(const PageList& items) { return items.allToggleGroups; }
  static constexpr int APPLY_POSITION = 0;
  static Record Snapshot(const Item& item) { return item.GetDebugGroupData(); }
  static void Apply(Item& item, const Record& record) { item.UpdateValue(record.data); }
  static void Reset(Item& item) { item.UpdateValue(0); }  // the first option, whatever the default
};

struct ReziDozivCameraKind {
  using Item = ReziDozivCamera;
  using DefaultStore = void;  // writes the settings store itself, under its own keys
  static constexpr const char* TEMPLATE_FIELD = "reziDozivCameraPrefab";
  using Record = EasyCameraDebugData;
  static constexpr std::string_view DOCUMENT_KEY = "reziDozivCamerasData";
  struct Records {
    std::optional<std::vector<Record>> reziDozivCamerasData;
  };
  static constexpr auto RECORDS = &Records::reziDozivCamerasData;
  class PageList {
   public:
    void RegisterCameraSettings(Item* item) { allDebugCameras.emplace_back(item); }

   private:
    friend ReziDozivCameraKind;
    std::vector<platform::Ref<Item>> allDebugCameras;
  };
  static void Register(PageList& items, Item* item) { items.RegisterCameraSettings(item); }
  static const auto& List(const PageList& items) { return items.allDebugCameras; }
  static constexpr int APPLY_POSITION = 6;
  static Record Snapshot(const Item& item) { return item.GetCameraDebugData(); }
  static void Apply(Item& item, const Record& r) { item.UpdateValue(r.position, r.rotation, r.fov); }
  static void Reset(Item& item) { item.ResetData(); }  // zero offsets
};

struct DebugFloatKind {
  using Item = DebugFloat;
  using DefaultStore = ReziDozivFloatPrefsDataGatherer;
  static constexpr const char* TEMPLATE_FIELD = "debugFloatPrefab";
  using Record = DebugInputData;
  static constexpr std::string_view DOCUMENT_KEY = "debugInputData";
  struct Records {
    std::optional<std::vector<Record>> debugInputData;
  };
  static constexpr auto RECORDS = &Records::debugInputData;
  class PageList {
   public:
    void RegisterFloatInput(Item* item) { allInputs.emplace_back(item); }

   private:
    friend DebugFloatKind;
    std::vector<platform::Ref<Item>> allInputs;
  };
  static void Register(PageList& items, Item* item) { items.RegisterFloatInput(item); }
  static const auto& List(const PageList& items) { return items.allInputs; }
  static constexpr int APPLY_POSITION = 2;
  static Record Snapshot(const Item& item) { return item.GetDebugFloatData(); }
  static void Apply(Item& item, const Record& record) { item.UpdateValue(record.data, true); }
  static void Reset(Item& item) { item.UpdateValue(item.DefaultValue(), true); }
};

struct DebugIntKind {
  using Item = DebugInt;
  using DefaultStore = ReziDozivIntPrefsDataGatherer;
  static constexpr const char* TEMPLATE_FIELD = "debugIntPrefab";
  using Record = DebugInputIntData;
  static constexpr std::string_view DOCUMENT_KEY = "debugIntInputData";
  struct Records {
    std::optional<std::vector<Record>> debugIntInputData;
  };
  static constexpr auto RECORDS = &Records::debugIntInputData;
  class PageList {
   public:
    void RegisterIntInput(Item* item) { allIntInputs.emplace_back(item); }

   private:
    friend DebugIntKind;
    std::vector<platform::Ref<Item>> allIntInputs;
  };
  static void Register(PageList& items, Item* item) { items.RegisterIntInput(item); }
  static const auto& List(const PageList& items) { return items.allIntInputs; }
  static constexpr int APPLY_POSITION = 3;
  static Record Snapshot(const Item& item) { return item.GetDebugIntData(); }
  static void Apply(Item& item, const Record& record) { item.UpdateValue(record.data, true); }
  static void Reset(Item& item) { item.UpdateValue(item.DefaultValue(), true); }
};

struct DebugLabelKind {
  using Item = DebugLabel;
  using DefaultStore = ReziDozivLabelPrefsDataGatherer;
  static constexpr const char* TEMPLATE_FIELD = "debugLabelPrefab";
  using Record = DebugLabelData;
  static constexpr std::string_view DOCUMENT_KEY = "debugLabelInputData";
  struct Records {
    std::optional<std::vector<Record>> debugLabelInputData;
  };
  static constexpr auto RECORDS = &Records::debugLabelInputData;
  class PageList {
   public:
    void RegisterLabelInput(Item* item) { allLabels.emplace_back(item); }

   private:
    friend DebugLabelKind;
    std::vector<platform::Ref<Item>> allLabels;
  };
  static void Register(PageList& items, Item* item) { items.RegisterLabelInput(item); }
  static const auto& List(const PageList& items) { return items.allLabels; }
  static constexpr int APPLY_POSITION = 4;
  static Record Snapshot(const Item& item) { return item.GetDebugLabelData(); }
  static void Apply(Item& item, const Record& record) { item.UpdateValue(record.data); }
  static void Reset(Item& item) { item.UpdateValue(item.DefaultValue()); }
};

struct DebugColorKind {
  using Item = DebugColor;
  using DefaultStore = ReziDozivGenericPrefsDataGatherer<platform::Color>;
  static constexpr const char* TEMPLATE_FIELD = "colorPrefab";
  using Record = DebugColorData;
  static constexpr std::string_view DOCUMENT_KEY = "debugColorData";
  struct Records {
    std::optional<std::vector<Record>> debugColorData;
  };
  static constexpr auto RECORDS = &Records::debugColorData;
  class PageList {
   public:
    void RegisterColor(Item* item) { allColors.emplace_back(item); }

   private:
    friend DebugColorKind;
    std::vector<platform::Ref<Item>> allColors;
  };
  static void Register(PageList& items, Item* item) { items.RegisterColor(item); }
  static const auto& List(const PageList& items) { return items.allColors; }
  static constexpr int APPLY_POSITION = 1;
  static Record Snapshot(const Item& item) { return item.GetDebugColorData(); }
  static void Apply(Item& item, const Record& record) { item.UpdateValue(record.data); }
  static void Reset(Item& item) { item.ResetValue(); }  // the picker too
};

struct DebugToggleKind {
  using Item = DebugToggle;
  using DefaultStore = ReziDozivBoolPrefsDataGatherer;
  static constexpr const char* TEMPLATE_FIELD = "debugSwitchPrefab";
  using Record = DebugBoolData;
  static constexpr std::string_view DOCUMENT_KEY = "debugBoolData";
  struct Records {
    std::optional<std::vector<Record>> debugBoolData;
  };
  static constexpr auto RECORDS = &Records::debugBoolData;
  class PageList {
   public:
    void RegisterToggle(Item* item) { allSwitches.emplace_back(item); }

   private:
    friend DebugToggleKind;
    std::vector<platform::Ref<Item>> allSwitches;
  };
  static void Register(PageList& items, Item* item) { items.RegisterToggle(item); }
  static const auto& List(const PageList& items) { return items.allSwitches; }
  static constexpr int APPLY_POSITION = 5;
  static Record Snapshot(const Item& item) { return item.GetDebugBoolData(); }
  static void Apply(Item& item, const Record& record) { item.UpdateValue(record.data, true); }  // no animation
  static void Reset(Item& item) { item.UpdateValue(item.DefaultValue(), true); }
};

// The table's order: the key order of the debug settings document.
using DebugItemKinds = DebugItemKindList<DebugToggleGroupKind, ReziDozivCameraKind, DebugFloatKind, DebugIntKind,
                                         DebugLabelKind, DebugColorKind, DebugToggleKind>;

// The entry of an item class.
template <class Item, class... Kinds>
struct DebugItemKindOfImpl;
template <class Item, class Kind, class... Rest>
struct DebugItemKindOfImpl<Item, Kind, Rest...> {
  using Type = std::conditional_t<std::is_same_v<typename Kind::Item, Item>, Kind,
                                  typename DebugItemKindOfImpl<Item, Rest...>::Type>;
};
template <class Item>
struct DebugItemKindOfImpl<Item> {
  using Type = void;
};
template <class... Kinds>
struct DebugItemKindFinder {
  template <class Item>
  using Of = typename DebugItemKindOfImpl<Item, Kinds...>::Type;
};
template <class Item>
using DebugItemKindOf = typename DebugItemKinds::Apply<DebugItemKindFinder>::template Of<Item>;

// One item back to its default, the way the page's Reset does it for every item.
template <class Item>
requires(!std::is_void_v<DebugItemKindOf<Item>>) void ResetItemToDefault(Item& item) {
  DebugItemKindOf<Item>::Reset(item);
}

// Calls visit(Kind{}) for every kind in apply order (APPLY_POSITION); stops at the first call
// that returns false. Returns whether every call returned true.
template <class... Kinds>
struct DebugItemKindsInApplyOrder {
  static constexpr bool EveryPositionOnce() {
    for (int position = 0; position < static_cast<int>(sizeof...(Kinds)); ++position) {
      if (((Kinds::APPLY_POSITION == position ? 1 : 0) + ...) != 1) return false;
    }
    return true;
  }
  static_assert(EveryPositionOnce(), "the apply positions are 0, 1, ... each once");

  template <class Visit>
  static bool Each(Visit&& visit) {
    for (int position = 0; position < static_cast<int>(sizeof...(Kinds)); ++position) {
      bool ok = true;
      ((ok = ok && (Kinds::APPLY_POSITION != position || visit(Kinds{}))), ...);
      if (!ok) return false;
    }
    return true;
  }
};
