/*
 * Builds pages and items from templates for the debug menu. A page is made in a hidden container;
 * an ordinary one is then announced through OnNewPageCreated, a view page is handed only to its
 * caller. Value items go through Build, which instantiates the template, runs the setup passed in,
 * registers the item with its page and equips its tools, in that order. Dividers and buttons have
 * no value and skip the registration step. The full calls differ from the short ones mainly in
 * their setup, which passes everything to the item's Init at once.
 */
#include "debugmenu/DebugMenuFactory.h"

#include "debugmenu/DebugItemKinds.h"
#include "debugmenu/DebugItemList.h"
#include "debugmenu/DebugItemTools.h"
#include "debugmenu/ReziDozivPrefsDataGatherer.h"
#include "platform/base/Log.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Objects.h"

using platform::Color;

namespace {

platform::Ref<DebugMenuFactory> instance;

// The all-zero colour (a sum of squares below 1e-10) stands for "none given": opaque white.
Color WhiteUnlessGiven(Color c) {
  // Opaque black (0, 0, 0, 1) sums to 1 and is kept, and so is a faint red of 0.001 with zero
  // alpha, at 0.000001. Only components of about 0.00001 or less count as not given.
  const float sum = c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a;
  return sum < 9.99999944e-11f ? Color::white() : c;
}

}  // namespace

DebugMenuFactory* DebugMenuFactory::Instance() { return instance.Get(); }

DebugMenuFactory::DebugMenuFactory() = default;

// With several factories the last one to awake is the one Instance returns.
void DebugMenuFactory::Awake() { instance = this; }

// Makes the container first and the page inside it, and does not announce the result, which is
// left to the caller. On success container holds the new hidden object; on failure both it and the
// return value are null.
ReziDozivPage* DebugMenuFactory::BuildPage(const std::string& categoryName, bool useScroll,
                                           platform::GameObject*& container) {
  container = platform::GameObject::Create("Debug Page Container " + categoryName, reziDozivPagesContainer.Get());
  auto* rect = container->AddComponent<platform::RectTransform>();
  // Anchors at opposite corners with zero offsets make the container fill its parent at whatever
  // size that has.
  rect->anchorMin = {0.0f, 0.0f};
  rect->anchorMax = {1.0f, 1.0f};
  rect->pivot = {0.5f, 0.5f};
  rect->SetOffsetMin({0.0f, 0.0f});
  rect->SetOffsetMax({0.0f, 0.0f});
  rect->SetLocalScale({1.0f, 1.0f, 1.0f});
  auto* page = platform::Instantiate<ReziDozivPage>(reziDozivPagePrefab, rect);
  if (!page) {
    platform::Log::Error("Debug menu: the page template '{}' did not build", reziDozivPagePrefab.name());
    // The empty container is removed and the out parameter cleared, so that a caller cannot keep a
    // reference to a container without a page.
    platform::DestroyImmediate(container);
    container = nullptr;
    return nullptr;
  }
  page->Init(categoryName, useScroll);
  // Hidden only after Init has run; DebugMenu::ShowPage activates the container when its turn
  // comes.
  container->SetActive(false);
  return page;
}

ReziDozivPage* DebugMenuFactory::CreateDebugCategory(const std::string& categoryName, bool useScroll) {
  platform::GameObject* container = nullptr;
  ReziDozivPage* page = BuildPage(categoryName, useScroll, container);
  // Listeners run inside this call, so once it returns a subscribed DebugMenu has already listed
  // and numbered the page. A page created before anyone subscribed is not announced again.
  if (page) OnNewPageCreated.Raise(page, container);
  return page;
}

// Since nothing is raised here, the caller has to keep the container itself; DebugMenu does so to
// put the Favourites page into its lists and take it out again.
ReziDozivPage* DebugMenuFactory::CreateViewPage(const std::string& title, bool pages,
                                                platform::GameObject*& container) {
  ReziDozivPage* page = BuildPage(title, true, container);
  if (!page) return nullptr;
  // Marks the page as a view, which Equip checks in order to leave items on such a page without
  // tools.
  page->MakeView(pages);
  // Sits on the page's own object, where DebugMenu::FavouritesList looks for it.
  page->gameObject()->AddComponent<DebugItemList>();
  return page;
}

// The divider is returned without text or spacing for the caller to set. A failed template passes
// through as null, which Equip ignores; false means the item gets no reset to default.
DebugDivider* DebugMenuFactory::CreateDebugMenuDivider(ReziDozivPage* page) {
  auto* item = InstantiateItem<DebugDivider>(debugDividerPrefab, page);
  Equip(item, page, false);
  return item;
}

DebugButton* DebugMenuFactory::CreateDebugButton(ReziDozivPage* page) {
  auto* item = InstantiateItem<DebugButton>(debugButtonPrefab, page);
  Equip(item, page, false);
  return item;
}

ReziDozivCamera* DebugMenuFactory::CreateCameraDebug(ReziDozivPage* page) {
  // The page can be used without a check in the setup: Build runs it only after the item was made,
  // and that needs a page that is not null.
  return Build<ReziDozivCameraKind>(page, [&](ReziDozivCamera& item) { item.Init(page->PageOptionContainer()); });
}

// Shared by the float and integer calls. T comes from the callback and from all four numbers,
// which therefore have to be of one type. The store and callback are moved out of the captured
// parameters, which works because Build runs the setup at most once.
template <class Kind, class T>
typename Kind::Item* DebugMenuFactory::CreateNumber(ReziDozivPage* page, const std::string& valueName,
                                                    platform::Callback<void(T)> onValueChanged,
                                                    typename Kind::Item::Store saveStrategy, const std::string& prefKey,
                                                    T incrementalValue, T minClamp, T maxClamp, T defaultValue,
                                                    Color backgroundColor) {
  return Build<Kind>(page, [&](typename Kind::Item& item) {
    // Init takes the key before the store, the reverse of this function's own order.
    item.Init(valueName, prefKey, StoreOr<Kind>(std::move(saveStrategy)), std::move(onValueChanged),
              WhiteUnlessGiven(backgroundColor), incrementalValue, minClamp, maxClamp, defaultValue);
  });
}

DebugFloat* DebugMenuFactory::CreateDebugInput(ReziDozivPage* page, const std::string& valueName,
                                               platform::Callback<void(float)> onValueChanged, FloatStore saveStrategy,
                                               const std::string& prefKey, float incrementalValue, float minClamp,
                                               float maxClamp, float defaultValue, Color backgroundColor) {
  return CreateNumber<DebugFloatKind>(page, valueName, std::move(onValueChanged), std::move(saveStrategy), prefKey,
                                      incrementalValue, minClamp, maxClamp, defaultValue, backgroundColor);
}

DebugInt* DebugMenuFactory::CreateDebugInputInt(ReziDozivPage* page, const std::string& valueName,
                                                platform::Callback<void(int)> onValueChanged, IntStore saveStrategy,
                                                const std::string& prefKey, int incrementalValue, int minClamp,
                                                int maxClamp, int defaultValue, Color backgroundColor) {
  return CreateNumber<DebugIntKind>(page, valueName, std::move(onValueChanged), std::move(saveStrategy), prefKey,
                                    incrementalValue, minClamp, maxClamp, defaultValue, backgroundColor);
}

DebugLabel* DebugMenuFactory::CreateDebugLabel(ReziDozivPage* page, const std::string& valueName,
                                               platform::Callback<void(std::string)> onValueChanged,
                                               LabelStore saveStrategy, const std::string& prefKey,
                                               const std::string& defaultValue, Color backgroundColor) {
  // Text has no step or limits, so this does not go through CreateNumber, but the store and
  // background fall back in the same way.
  return Build<DebugLabelKind>(page, [&](DebugLabel& item) {
    item.Init(valueName, prefKey, StoreOr<DebugLabelKind>(std::move(saveStrategy)), std::move(onValueChanged),
              WhiteUnlessGiven(backgroundColor), defaultValue);
  });
}

DebugToggle* DebugMenuFactory::CreateSwitchDebug(ReziDozivPage* page, const std::string& valueName,
                                                 platform::Callback<void(bool)> onValueChanged,
                                                 const std::string& prefKey, BoolStore saveStrategy,
                                                 bool defaultValue) {
  // Here the public call and Init agree on key before store. A switch takes no background colour.
  return Build<DebugToggleKind>(page, [&](DebugToggle& item) {
    item.Init(valueName, prefKey, StoreOr<DebugToggleKind>(std::move(saveStrategy)), std::move(onValueChanged),
              defaultValue);
  });
}

DebugColor* DebugMenuFactory::CreateColorDebug(ReziDozivPage* page, const std::string& valueName,
                                               platform::Callback<void(Color)> onColorChanged, Color defaultColor,
                                               const std::string& prefKey, ColorStore saveStrategy) {
  return Build<DebugColorKind>(page, [&](DebugColor& item) {
    // The default colour is a value and not a background, so it skips WhiteUnlessGiven: an
    // all-zero default stays all-zero. Init expects it before the callback.
    item.Init(valueName, prefKey, StoreOr<DebugColorKind>(std::move(saveStrategy)), defaultColor,
              std::move(onColorChanged));
  });
}

DebugToggleGroup* DebugMenuFactory::CreateDebugToggleGroup(ReziDozivPage* page, const std::string& valueName,
                                                           const std::string& prefKey, IntStore saveStrategy) {
  // The group starts without options from this call; they are added afterwards with
  // CreateDebugToggleGroupToken, when Init has already run.
  return Build<DebugToggleGroupKind>(page, [&](DebugToggleGroup& item) {
    item.Init(valueName, prefKey, StoreOr<DebugToggleGroupKind>(std::move(saveStrategy)));
  });
}

ReziDozivCamera* DebugMenuFactory::CreateCameraDebug(ReziDozivPage* page, const std::string& cameraDescription,
                                                     platform::Callback<void(platform::Vector3)> onPositionChanged,
                                                     platform::Callback<void(platform::Vector3)> onRotationChanged,
                                                     platform::Callback<void(float)> onFovChanged,
                                                     bool bottomCameraSetting) {
  // Takes neither store nor key. As in the short call, Init is given the page's item area as well
  // as the item's own settings.
  return Build<ReziDozivCameraKind>(page, [&](ReziDozivCamera& item) {
    item.Init(cameraDescription, page->PageOptionContainer(), std::move(onPositionChanged),
              std::move(onRotationChanged), std::move(onFovChanged), bottomCameraSetting);
  });
}

DebugDivider* DebugMenuFactory::CreateDebugMenuDivider(ReziDozivPage* page, const std::string& description,
                                                       float spacing) {
  auto* item = InstantiateItem<DebugDivider>(debugDividerPrefab, page);
  // The short form can leave a null item to Equip, but here Init is called on it first, so a
  // failed template has to end the call.
  if (!item) return nullptr;
  item->Init(description, spacing);
  Equip(item, page, false);
  return item;
}

DebugButton* DebugMenuFactory::CreateDebugButton(ReziDozivPage* page, const std::string& valueName,
                                                 platform::Action onButtonClicked) {
  auto* item = InstantiateItem<DebugButton>(debugButtonPrefab, page);
  if (!item) return nullptr;
  item->Init(valueName, std::move(onButtonClicked));
  // Comes after Init, so the tools are attached to a button that already has its text and action.
  Equip(item, page, false);
  return item;
}

DebugToggleGroupToken* DebugMenuFactory::CreateDebugToggleGroupToken(DebugToggleGroup* toggleGroup,
                                                                     const std::string& valueName,
                                                                     platform::Action onOptionEnabled) {
  // A null group gives a null option, so the result of a failed CreateDebugToggleGroup can be
  // passed on without a check.
  return toggleGroup ? toggleGroup->CreateToggleOption(valueName, std::move(onOptionEnabled)) : nullptr;
}

void DebugMenuFactory::Describe(platform::TypeDescription<DebugMenuFactory>& type) {
  // The templates are plain fields, not required ones; one that does not build is logged when a
  // page or item is made from it.
  type.Required("reziDozivPagesContainer", &DebugMenuFactory::reziDozivPagesContainer)
      .Field("reziDozivPagePrefab", &DebugMenuFactory::reziDozivPagePrefab);
  // The template field of every kind, as Kind::TEMPLATE_FIELD names it.
  [&]<class... Kinds>(DebugItemKindList<Kinds...>) {
    (type.Field(Kinds::TEMPLATE_FIELD, &DebugItemTemplate<Kinds>::prefab), ...);
  }(DebugItemKinds{});
  // These templates belong to no kind, so the expansion above does not reach them and each is
  // named by hand. A new kind in the table needs no line here.
  type.Field("debugButtonPrefab", &DebugMenuFactory::debugButtonPrefab)
      .Field("debugDividerPrefab", &DebugMenuFactory::debugDividerPrefab)
      .Field("favouriteStarPrefab", &DebugMenuFactory::favouriteStarPrefab);
}
