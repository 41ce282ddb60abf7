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
  const float sum = c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a;
  return sum < 9.99999944e-11f ? Color::white() : c;
}

template <class Store>
Store OrDefault(Store given, const Store& fallback) {
  return given ? std::move(given) : fallback;
}

}  // namespace

DebugMenuFactory* DebugMenuFactory::Instance() { return instance.Get(); }

DebugMenuFactory::DebugMenuFactory()
    : colorPrefsDataGatherer(std::make_shared<ReziDozivGenericPrefsDataGatherer<Color>>()),
      stringPrefsDataGatherer(std::make_shared<ReziDozivLabelPrefsDataGatherer>()),
      floatPrefsDataGatherer(std::make_shared<ReziDozivFloatPrefsDataGatherer>()),
      boolPrefsDataGatherer(std::make_shared<ReziDozivBoolPrefsDataGatherer>()),
      intPrefsDataGatherer(std::make_shared<ReziDozivIntPrefsDataGatherer>()) {}

void DebugMenuFactory::Awake() { instance = this; }

template <class T>
T* DebugMenuFactory::InstantiateItem(const platform::Prefab& prefab, ReziDozivPage* page) {
  if (!page) return nullptr;
  T* item = platform::Instantiate<T>(prefab, page->PageOptionContainer());
  if (!item) platform::Log::Error("Debug menu: the item template '{}' did not build", prefab.name());
  return item;
}

ReziDozivPage* DebugMenuFactory::BuildPage(const std::string& categoryName, bool useScroll,
                                           platform::GameObject*& container) {
  container = platform::GameObject::Create("Debug Page Container " + categoryName, reziDozivPagesContainer.Get());
  auto* rect = container->AddComponent<platform::RectTransform>();
  rect->anchorMin = {0.0f, 0.0f};
  rect->anchorMax = {1.0f, 1.0f};
  rect->pivot = {0.5f, 0.5f};
  rect->SetOffsetMin({0.0f, 0.0f});
  rect->SetOffsetMax({0.0f, 0.0f});
  rect->SetLocalScale({1.0f, 1.0f, 1.0f});
  auto* page = platform::Instantiate<ReziDozivPage>(reziDozivPagePrefab, rect);
  if (!page) {
    platform::Log::Error("Debug menu: the page template '{}' did not build", reziDozivPagePrefab.name());
    platform::DestroyImmediate(container);
    container = nullptr;
    return nullptr;
  }
  page->Init(categoryName, useScroll);
  container->SetActive(false);
  return page;
}

ReziDozivPage* DebugMenuFactory::CreateDebugCategory(const std::string& categoryName, bool useScroll) {
  platform::GameObject* container = nullptr;
  ReziDozivPage* page = BuildPage(categoryName, useScroll, container);
  if (page) OnNewPageCreated.Raise(page, container);
  return page;
}

ReziDozivPage* DebugMenuFactory::CreateViewPage(const std::string& title, bool pages,
                                                platform::GameObject*& container) {
  ReziDozivPage* page = BuildPage(title, true, container);
  if (!page) return nullptr;
  page->MakeView(pages);
  page->gameObject()->AddComponent<DebugItemList>();
  return page;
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

DebugFloat* DebugMenuFactory::CreateDebugInput(ReziDozivPage* page, FloatStore store) {
  auto* item = InstantiateItem<DebugFloat>(debugFloatPrefab, page);
  if (!item) return nullptr;
  item->SetSaveDataStrategy(OrDefault(std::move(store), floatPrefsDataGatherer));
  page->RegisterFloatInput(item);
  Equip(item, page, true);
  return item;
}

DebugInt* DebugMenuFactory::CreateDebugInputInt(ReziDozivPage* page, IntStore store) {
  auto* item = InstantiateItem<DebugInt>(debugIntPrefab, page);
  if (!item) return nullptr;
  item->SetSaveDataStrategy(OrDefault(std::move(store), intPrefsDataGatherer));
  page->RegisterIntInput(item);
  Equip(item, page, true);
  return item;
}

DebugColor* DebugMenuFactory::CreateColorDebug(ReziDozivPage* page, ColorStore store) {
  auto* item = InstantiateItem<DebugColor>(colorPrefab, page);
  if (!item) return nullptr;
  item->SetSaveDataStrategy(OrDefault(std::move(store), colorPrefsDataGatherer));
  page->RegisterColor(item);
  Equip(item, page, true);
  return item;
}

DebugToggleGroup* DebugMenuFactory::CreateDebugToggleGroup(ReziDozivPage* page, IntStore store) {
  auto* item = InstantiateItem<DebugToggleGroup>(toggleGroupPrefab, page);
  if (!item) return nullptr;
  item->SetSaveDataStrategy(OrDefault(std::move(store), intPrefsDataGatherer));
  page->RegisterToggleGroup(item);
  Equip(item, page, true);
  return item;
}

DebugLabel* DebugMenuFactory::CreateDebugLabel(ReziDozivPage* page, LabelStore store) {
  auto* item = InstantiateItem<DebugLabel>(debugLabelPrefab, page);
  if (!item) return nullptr;
  item->SetSaveDataStrategy(OrDefault(std::move(store), stringPrefsDataGatherer));
  page->RegisterLabelInput(item);
  Equip(item, page, true);
  return item;
}

DebugToggle* DebugMenuFactory::CreateSwitchDebug(ReziDozivPage* page, BoolStore store) {
  auto* item = InstantiateItem<DebugToggle>(debugSwitchPrefab, page);
  if (!item) return nullptr;
  item->SetSaveDataStrategy(OrDefault(std::move(store), boolPrefsDataGatherer));
  page->RegisterToggle(item);
  Equip(item, page, true);
  return item;
}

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
  auto* item = InstantiateItem<ReziDozivCamera>(reziDozivCameraPrefab, page);
  if (!item) return nullptr;
  page->RegisterCameraSettings(item);
  item->Init(page->PageOptionContainer());
  Equip(item, page, true);
  return item;
}

DebugFloat* DebugMenuFactory::CreateDebugInput(ReziDozivPage* page, const std::string& valueName,
                                               platform::Callback<void(float)> onValueChanged, FloatStore saveStrategy,
                                               const std::string& prefKey, float incrementalValue, float minClamp,
                                               float maxClamp, float defaultValue, Color backgroundColor) {
  auto* item = InstantiateItem<DebugFloat>(debugFloatPrefab, page);
  if (!item) return nullptr;
  item->Init(valueName, prefKey, OrDefault(std::move(saveStrategy), floatPrefsDataGatherer), std::move(onValueChanged),
             WhiteUnlessGiven(backgroundColor), incrementalValue, minClamp, maxClamp, defaultValue);
  page->RegisterFloatInput(item);
  Equip(item, page, true);
  return item;
}

DebugInt* DebugMenuFactory::CreateDebugInputInt(ReziDozivPage* page, const std::string& valueName,
                                                platform::Callback<void(int)> onValueChanged, IntStore saveStrategy,
                                                const std::string& prefKey, int incrementalValue, int minClamp,
                                                int maxClamp, int defaultValue, Color backgroundColor) {
  auto* item = InstantiateItem<DebugInt>(debugIntPrefab, page);
  if (!item) return nullptr;
  item->Init(valueName, prefKey, OrDefault(std::move(saveStrategy), intPrefsDataGatherer), std::move(onValueChanged),
             WhiteUnlessGiven(backgroundColor), incrementalValue, minClamp, maxClamp, defaultValue);
  page->RegisterIntInput(item);
  Equip(item, page, true);
  return item;
}

DebugLabel* DebugMenuFactory::CreateDebugLabel(ReziDozivPage* page, const std::string& valueName,
                                               platform::Callback<void(std::string)> onValueChanged,
                                               LabelStore saveStrategy, const std::string& prefKey,
                                               const std::string& defaultValue, Color backgroundColor) {
  auto* item = InstantiateItem<DebugLabel>(debugLabelPrefab, page);
  if (!item) return nullptr;
  item->Init(valueName, prefKey, OrDefault(std::move(saveStrategy), stringPrefsDataGatherer), std::move(onValueChanged),
             WhiteUnlessGiven(backgroundColor), defaultValue);
  page->RegisterLabelInput(item);
  Equip(item, page, true);
  return item;
}

DebugToggle* DebugMenuFactory::CreateSwitchDebug(ReziDozivPage* page, const std::string& valueName,
                                                 platform::Callback<void(bool)> onValueChanged,
                                                 const std::string& prefKey, BoolStore saveStrategy,
                                                 bool defaultValue) {
  auto* item = InstantiateItem<DebugToggle>(debugSwitchPrefab, page);
  if (!item) return nullptr;
  item->Init(valueName, prefKey, OrDefault(std::move(saveStrategy), boolPrefsDataGatherer), std::move(onValueChanged),
             defaultValue);
  page->RegisterToggle(item);
  Equip(item, page, true);
  return item;
}

DebugColor* DebugMenuFactory::CreateColorDebug(ReziDozivPage* page, const std::string& valueName,
                                               platform::Callback<void(Color)> onColorChanged, Color defaultColor,
                                               const std::string& prefKey, ColorStore saveStrategy) {
  auto* item = InstantiateItem<DebugColor>(colorPrefab, page);
  if (!item) return nullptr;
  item->Init(valueName, prefKey, OrDefault(std::move(saveStrategy), colorPrefsDataGatherer), defaultColor,
             std::move(onColorChanged));
  page->RegisterColor(item);
  Equip(item, page, true);
  return item;
}

DebugToggleGroup* DebugMenuFactory::CreateDebugToggleGroup(ReziDozivPage* page, const std::string& valueName,
                                                           const std::string& prefKey, IntStore saveStrategy) {
  auto* item = InstantiateItem<DebugToggleGroup>(toggleGroupPrefab, page);
  if (!item) return nullptr;
  item->Init(valueName, prefKey, OrDefault(std::move(saveStrategy), intPrefsDataGatherer));
  page->RegisterToggleGroup(item);
  Equip(item, page, true);
  return item;
}

ReziDozivCamera* DebugMenuFactory::CreateCameraDebug(ReziDozivPage* page, const std::string& cameraDescription,
                                                     platform::Callback<void(platform::Vector3)> onPositionChanged,
                                                     platform::Callback<void(platform::Vector3)> onRotationChanged,
                                                     platform::Callback<void(float)> onFovChanged,
                                                     bool bottomCameraSetting) {
  auto* item = InstantiateItem<ReziDozivCamera>(reziDozivCameraPrefab, page);
  if (!item) return nullptr;
  item->Init(cameraDescription, page->PageOptionContainer(), std::move(onPositionChanged), std::move(onRotationChanged),
             std::move(onFovChanged), bottomCameraSetting);
  page->RegisterCameraSettings(item);
  Equip(item, page, true);
  return item;
}

DebugDivider* DebugMenuFactory::CreateDebugMenuDivider(ReziDozivPage* page, const std::string& description,
                                                       float spacing) {
  auto* item = InstantiateItem<DebugDivider>(debugDividerPrefab, page);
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
  Equip(item, page, false);
  return item;
}

DebugToggleGroupToken* DebugMenuFactory::CreateDebugToggleGroupToken(DebugToggleGroup* toggleGroup,
                                                                     const std::string& valueName,
                                                                     platform::Action onOptionEnabled) {
  return toggleGroup ? toggleGroup->CreateToggleOption(valueName, std::move(onOptionEnabled)) : nullptr;
}

void DebugMenuFactory::Describe(platform::TypeDescription<DebugMenuFactory>& type) {
  type.Required("reziDozivPagesContainer", &DebugMenuFactory::reziDozivPagesContainer)
      .Field("reziDozivPagePrefab", &DebugMenuFactory::reziDozivPagePrefab)
      .Field("toggleGroupPrefab", &DebugMenuFactory::toggleGroupPrefab)
      .Field("debugSwitchPrefab", &DebugMenuFactory::debugSwitchPrefab)
      .Field("debugButtonPrefab", &DebugMenuFactory::debugButtonPrefab)
      .Field("debugIntPrefab", &DebugMenuFactory::debugIntPrefab)
      .Field("debugFloatPrefab", &DebugMenuFactory::debugFloatPrefab)
      .Field("debugLabelPrefab", &DebugMenuFactory::debugLabelPrefab)
      .Field("debugDividerPrefab", &DebugMenuFactory::debugDividerPrefab)
      .Field("colorPrefab", &DebugMenuFactory::colorPrefab)
      .Field("reziDozivCameraPrefab", &DebugMenuFactory::reziDozivCameraPrefab)
      .Field("favouriteStarPrefab", &DebugMenuFactory::favouriteStarPrefab);
}
