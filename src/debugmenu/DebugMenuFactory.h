#pragma once
// DebugMenuFactory: the one entry point through which game code builds the debug menu. It
// creates pages (each inside a container object of its own, hidden) and items on a page from
// the templates, gives each value item a store and registers it with its page.
//
// Two call families:
//  - short calls (page and, for value items, an optional store) create, give the store and
//    register; the caller configures with the item's setters and completes with Finish(),
//    which loads the stored value:
//      auto* f = factory->CreateDebugInput(page);
//      f->SetItemDescription("Saturation")->OnValueChanged(cb)->SetMinClamp(-100)->Finish();
//  - full calls take description, callback, store, key part, limits, default and background
//    (as far as the kind has them) and initialise the item through its Init, which loads.
// A null store means the factory's shared default store of that type (all five write the
// settings store). A background of the all-zero colour means opaque white.
//
// Every item made on a page also gets a DebugItemTools: a star beside its label that pins it
// to the Favourites page, a long press on its label that resets it, the search's view of it.
//
// Every call returns the created object (null if its template failed to build, which the
// log names). Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "debugmenu/DebugButton.h"
#include "debugmenu/DebugDivider.h"
#include "debugmenu/DebugItemKinds.h"
#include "debugmenu/DebugItemTools.h"
#include "debugmenu/ReziDozivPage.h"
#include "platform/base/Callback.h"
#include "platform/base/Log.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Objects.h"
#include "platform/objects/Prefab.h"

class DebugMenuFactory;

// What the factory keeps for the kinds of DebugItemKinds.h, derived from the table: the
// template of each kind's item (the field Kind::TEMPLATE_FIELD), and one default store of each
// store type, made with the factory (the integer and option-group items share theirs).
template <class Kind>
class DebugItemTemplate {
  friend DebugMenuFactory;
  platform::Prefab prefab;
};
template <class... Kinds>
struct DebugItemTemplates : DebugItemTemplate<Kinds>... {};

template <class StoreType>
struct DebugDefaultStore {
  std::shared_ptr<IReziDozivGenericDataGatherer<typename StoreType::Value>> store = std::make_shared<StoreType>();
};
template <class... StoreTypes>
struct DebugDefaultStores : DebugDefaultStore<StoreTypes>... {};

// The kinds' DefaultStore types, each once, in table order; void (no store) left out.
template <class Found, class... Kinds>
struct DebugDefaultStoresOf {
  using Type = Found;
};
template <class... Found, class Kind, class... Rest>
struct DebugDefaultStoresOf<DebugDefaultStores<Found...>, Kind, Rest...> {
  using StoreType = typename Kind::DefaultStore;
  static constexpr bool KNOWN = std::is_void_v<StoreType> || (std::is_same_v<StoreType, Found> || ...);
  using Type = typename DebugDefaultStoresOf<
      std::conditional_t<KNOWN, DebugDefaultStores<Found...>, DebugDefaultStores<Found..., StoreType>>, Rest...>::Type;
};
template <class... Kinds>
using DebugDefaultStoresFor = typename DebugDefaultStoresOf<DebugDefaultStores<>, Kinds...>::Type;

class DebugMenuFactory : public platform::Component, public DebugItemKinds::Apply<DebugItemTemplates> {
 public:
  using FloatStore = DebugFloat::Store;
  using IntStore = DebugInt::Store;
  using ColorStore = DebugColor::Store;
  using LabelStore = DebugLabel::Store;
  using BoolStore = DebugToggle::Store;

  // Raised for every new page, with its (hidden) container, before CreateDebugCategory returns.
  platform::Event<ReziDozivPage*, platform::GameObject*> OnNewPageCreated;

  // The last factory created; null until one exists or once it is destroyed.
  static DebugMenuFactory* Instance();

  DebugMenuFactory();

  // A page titled categoryName in a new hidden container "Debug Page Container <name>" under
  // the pages container.
  ReziDozivPage* CreateDebugCategory(const std::string& categoryName, bool useScroll = true);

  // A view page (search results, Favourites): built like a page, hidden, with a DebugItemList,
  // and not announced (no page list holds it, the copy document has no record of it). Prev
  // and Next stay only when `pages`.
  ReziDozivPage* CreateViewPage(const std::string& title, bool pages, platform::GameObject*& container);

  // The short call of a kind that has a store: creates the item, gives it the store (null: the
  // kind's default store), registers it with the page and equips it.
  template <class Kind>
  typename Kind::Item* CreateItem(ReziDozivPage* page, typename Kind::Item::Store store = nullptr) {
    return Build<Kind>(page,
                       [&](typename Kind::Item& item) { item.SetSaveDataStrategy(StoreOr<Kind>(std::move(store))); });
  }

  // Short calls, by the kinds' own names.
  DebugFloat* CreateDebugInput(ReziDozivPage* page, FloatStore store = nullptr) {
    return CreateItem<DebugFloatKind>(page, std::move(store));
  }
  DebugInt* CreateDebugInputInt(ReziDozivPage* page, IntStore store = nullptr) {
    return CreateItem<DebugIntKind>(page, std::move(store));
  }
  DebugColor* CreateColorDebug(ReziDozivPage* page, ColorStore store = nullptr) {
    return CreateItem<DebugColorKind>(page, std::move(store));
  }
  DebugToggleGroup* CreateDebugToggleGroup(ReziDozivPage* page, IntStore store = nullptr) {
    return CreateItem<DebugToggleGroupKind>(page, std::move(store));
  }
  DebugLabel* CreateDebugLabel(ReziDozivPage* page, LabelStore store = nullptr) {
    return CreateItem<DebugLabelKind>(page, std::move(store));
  }
  DebugToggle* CreateSwitchDebug(ReziDozivPage* page, BoolStore store = nullptr) {
    return CreateItem<DebugToggleKind>(page, std::move(store));
  }
  DebugDivider* CreateDebugMenuDivider(ReziDozivPage* page);
  DebugButton* CreateDebugButton(ReziDozivPage* page);
  // Loads its stored offsets (Init with the page's item area), then registers the item.
  ReziDozivCamera* CreateCameraDebug(ReziDozivPage* page);

  // Full calls. Note the argument order: the switch and colour calls take the key part before
  // the store, the float, integer and text calls the store before the key part.
  DebugFloat* CreateDebugInput(ReziDozivPage* page, const std::string& valueName,
                               platform::Callback<void(float)> onValueChanged, FloatStore saveStrategy = nullptr,
                               const std::string& prefKey = "", float incrementalValue = 0.1f, float minClamp = 0.0f,
                               float maxClamp = 100.0f, float defaultValue = 0.0f,
                               platform::Color backgroundColor = platform::Color::clear());
  DebugInt* CreateDebugInputInt(ReziDozivPage* page, const std::string& valueName,
                                platform::Callback<void(int)> onValueChanged, IntStore saveStrategy = nullptr,
                                const std::string& prefKey = "", int incrementalValue = 0, int minClamp = 0,
                                int maxClamp = 100, int defaultValue = 0,
                                platform::Color backgroundColor = platform::Color::clear());
  DebugLabel* CreateDebugLabel(ReziDozivPage* page, const std::string& valueName,
                               platform::Callback<void(std::string)> onValueChanged, LabelStore saveStrategy = nullptr,
                               const std::string& prefKey = "", const std::string& defaultValue = "",
                               platform::Color backgroundColor = platform::Color::clear());
  DebugToggle* CreateSwitchDebug(ReziDozivPage* page, const std::string& valueName,
                                 platform::Callback<void(bool)> onValueChanged, const std::string& prefKey = "",
                                 BoolStore saveStrategy = nullptr, bool defaultValue = false);
  DebugColor* CreateColorDebug(ReziDozivPage* page, const std::string& valueName,
                               platform::Callback<void(platform::Color)> onColorChanged, platform::Color defaultColor,
                               const std::string& prefKey = "", ColorStore saveStrategy = nullptr);
  DebugToggleGroup* CreateDebugToggleGroup(ReziDozivPage* page, const std::string& valueName,
                                           const std::string& prefKey = "", IntStore saveStrategy = nullptr);
  ReziDozivCamera* CreateCameraDebug(ReziDozivPage* page, const std::string& cameraDescription,
                                     platform::Callback<void(platform::Vector3)> onPositionChanged,
                                     platform::Callback<void(platform::Vector3)> onRotationChanged,
                                     platform::Callback<void(float)> onFovChanged, bool bottomCameraSetting = false);
  DebugDivider* CreateDebugMenuDivider(ReziDozivPage* page, const std::string& description, float spacing = 0.0f);
  DebugButton* CreateDebugButton(ReziDozivPage* page, const std::string& valueName, platform::Action onButtonClicked);
  // An option added to the group (no page involved, not registered).
  DebugToggleGroupToken* CreateDebugToggleGroupToken(DebugToggleGroup* toggleGroup, const std::string& valueName,
                                                     platform::Action onOptionEnabled);

  // The shared default stores: the one a kind's items get when given none.
  template <class Kind>
  const typename Kind::Item::Store& DefaultStoreOf() const {
    return static_cast<const DebugDefaultStore<typename Kind::DefaultStore>&>(defaultStores).store;
  }
  const ColorStore& ColorPrefsDataGatherer() const { return DefaultStoreOf<DebugColorKind>(); }
  const LabelStore& StringPrefsDataGatherer() const { return DefaultStoreOf<DebugLabelKind>(); }
  const FloatStore& FloatPrefsDataGatherer() const { return DefaultStoreOf<DebugFloatKind>(); }
  const BoolStore& BoolPrefsDataGatherer() const { return DefaultStoreOf<DebugToggleKind>(); }
  const IntStore& IntPrefsDataGatherer() const { return DefaultStoreOf<DebugIntKind>(); }

  void Awake() override;
  static void Describe(platform::TypeDescription<DebugMenuFactory>& type);

 private:
  // The item template instantiated in the page's item area; null when it does not build.
  template <class T>
  T* InstantiateItem(const platform::Prefab& prefab, ReziDozivPage* page);
  // An item of Kind from its template, configured by setup, registered with the page and
  // equipped; null when the template does not build.
  template <class Kind, class Setup>
  typename Kind::Item* Build(ReziDozivPage* page, Setup&& setup);
  // The store given, else Kind's default store.
  template <class Kind>
  typename Kind::Item::Store StoreOr(typename Kind::Item::Store store) const {
    return store ? std::move(store) : DefaultStoreOf<Kind>();
  }
  // The full call of the number items, DebugFloat and DebugInt.
  template <class Kind, class T>
  typename Kind::Item* CreateNumber(ReziDozivPage* page, const std::string& valueName,
                                    platform::Callback<void(T)> onValueChanged, typename Kind::Item::Store saveStrategy,
                                    const std::string& prefKey, T incrementalValue, T minClamp, T maxClamp,
                                    T defaultValue, platform::Color backgroundColor);
  // A page in a new hidden container; null when the template does not build.
  ReziDozivPage* BuildPage(const std::string& categoryName, bool useScroll, platform::GameObject*& container);
  // Gives an item of a page (not of a view) its tools: star, long press, search, borrowing.
  template <class T>
  void Equip(T* item, ReziDozivPage* page, bool hasValue);

  platform::Ref<platform::Transform> reziDozivPagesContainer;  // scene references
  platform::Prefab reziDozivPagePrefab;
  platform::Prefab debugButtonPrefab;  // the templates of the items of no kind
  platform::Prefab debugDividerPrefab;
  platform::Prefab favouriteStarPrefab;  // the star beside every item's label
  DebugItemKinds::Apply<DebugDefaultStoresFor> defaultStores;
};

template <class T>
T* DebugMenuFactory::InstantiateItem(const platform::Prefab& prefab, ReziDozivPage* page) {
  if (!page) return nullptr;
  T* item = platform::Instantiate<T>(prefab, page->PageOptionContainer());
  if (!item) platform::Log::Error("Debug menu: the item template '{}' did not build", prefab.name());
  return item;
}

template <class Kind, class Setup>
typename Kind::Item* DebugMenuFactory::Build(ReziDozivPage* page, Setup&& setup) {
  using Item = typename Kind::Item;
  Item* item = InstantiateItem<Item>(static_cast<const DebugItemTemplate<Kind>&>(*this).prefab, page);
  if (!item) return nullptr;
  setup(*item);
  Kind::Register(*page, item);
  Equip(item, page, true);
  return item;
}

template <class T>
void DebugMenuFactory::Equip(T* item, ReziDozivPage* page, bool hasValue) {
  if (!item || !page || page->IsView()) return;
  std::function<void()> reset;
  if constexpr (requires(T & t) { ResetItemToDefault(t); }) {
    if (hasValue) {
      reset = [ref = platform::Ref<T>(item)] {
        if (T* i = ref.Get()) ResetItemToDefault(*i);
      };
    }
  }
  std::function<bool(const platform::Text*)> showsValue;
  if constexpr (std::is_same_v<T, ReziDozivCamera>) {
    showsValue = [ref = platform::Ref<T>(item)](const platform::Text* t) {
      const T* camera = ref.Get();
      return camera && camera->ShowsValue(t);
    };
  }
  auto* tools = item->gameObject()->template AddComponent<DebugItemTools>();
  tools->Equip(page, item->ItemLabel(), std::move(reset), std::move(showsValue), favouriteStarPrefab);
  page->RegisterItemTools(tools);
}
